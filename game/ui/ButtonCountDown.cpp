#include "game/ui/ButtonCountDown.h"

#include <string>

#include "engine/ui/UiPainter.h"

namespace torvik {

ButtonCountDown::ButtonCountDown(eng::Button& button) : _button(button) {
  Name = "ButtonCountDown";
  Stretch();
  Txt = &Add<eng::Text>("");
  Txt->Name = "Txt";
  Txt->Stretch();
  Txt->FontSize = 64;
  Txt->Face = eng::FontFace::Title;
  Txt->Align = eng::TextAlign::Center;
  Txt->HasOutline = true;
  Txt->Tint = eng::Color::White();
  SetActive(false);
}

void ButtonCountDown::ActiveCountDown() {
  CountTime = MaxTime;
  IsCount = true;
  CanUse = false;
  _button.IsInteractable = false;
  SetActive(true);
  ShowSeconds();
}

void ButtonCountDown::ResetCountDown() {
  CountTime = 0;
  IsCount = false;
  CanUse = true;
  _button.IsInteractable = true;
  _shown = -1;
  Txt->SetText("");
  SetActive(false);
}

void ButtonCountDown::ShowSeconds() {
  // Truncated: the text reads 0 only in the last fraction of a second.
  const int seconds = static_cast<int>(CountTime);
  if (seconds == _shown) return;
  _shown = seconds;
  Txt->SetText(std::to_string(seconds));
}

void ButtonCountDown::OnUpdate(float dt) {
  if (!IsCount) return;
  CountTime -= dt;
  if (CountTime <= 0) {
    ResetCountDown();
    return;
  }
  ShowSeconds();
}

void ButtonCountDown::OnDraw(eng::UiPainter& painter) {
  // A dark veil over the button's face, so only the seconds read: "not yet".
  const eng::UiRect& r = Rect();
  painter.FillRoundedRect(r, r.H * 0.32f, eng::UiPaint::Solid(eng::Color::Hex(0x1A1C2A, 0.94f)));
}

}  // namespace torvik
