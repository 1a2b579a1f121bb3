/*
 * Builds a square button with an icon, a label and a state text, and repaints background, outline,
 * icon and state text from one bool.
 */
#include "game/ui/OnOffButton.h"

#include "engine/ui/Text.h"
#include "game/ui/UiStyle.h"

namespace torvik {

OnOffButton::OnOffButton(std::string_view name, IconKind icon, std::string_view label) {
  Name = std::string(name);
  UiStyle::TraceClicks(*this);
  SizeDelta = {300, 300};
  CornerRadius = 60;
  OutlineWidth = 5;
  _icon = &UiStyle::Icon(*this, icon, {0.5f, 0.5f}, {0, -30}, 130);
  UiStyle::Title(*this, label, {0.5f, 1}, {0, -100}, {290, 60}, 46, eng::Color::White());
  _stateText =
      &UiStyle::Title(*this, "ON", {0.5f, 1}, {0, -46}, {290, 50}, 40, eng::Color::Hex(0xB8FF8A));
  // Comes last because SetState writes through _icon and _stateText, which are null until the
  // lines above have run.
  SetState(true);
}

// Changes `state` and the look but does not fire OnClick itself, so a click handler may call it.
void OnOffButton::SetState(bool isOn) {
  state = isOn;
  BackgroundTop = isOn ? eng::Color::Hex(0x3C7BD6) : eng::Color::Hex(0x3A3F4E);
  BackgroundBottom = isOn ? eng::Color::Hex(0x16306E) : eng::Color::Hex(0x1A1C24);
  OutlineColor = isOn ? eng::Color::Hex(0xA9D0FF) : eng::Color::Hex(0x6A6F80);
  _icon->IsCrossed = !isOn;
  _icon->Tint = isOn ? eng::Color::White() : eng::Color::Hex(0xB0B4C0);
  _stateText->SetText(isOn ? "ON" : "OFF");
  _stateText->Tint = isOn ? eng::Color::Hex(0xB8FF8A) : eng::Color::Hex(0xFF8A8A);
}

}  // namespace torvik
