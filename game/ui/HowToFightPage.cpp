#include "game/ui/HowToFightPage.h"

#include "engine/ui/Text.h"
#include "game/ui/UiStyle.h"

namespace torvik {

namespace {
using eng::Color;

struct Column {
  const char* Title;
  const char* Lines[7];
};

// The keys are those of the fight's key and pad maps; the touch buttons sit on the right.
constexpr Column kColumns[] = {
    {"KEYBOARD",
     {"MOVE  arrows or WASD", "ATTACK  J or Space", "DASH  K or Shift", "GUARD  L",
      "CHARGE KI  hold I", "KI BLAST  O", "ULTIMATE  U"}},
    {"GAMEPAD",
     {"MOVE  stick or d-pad", "ATTACK  A", "DASH  B", "GUARD  left shoulder", "CHARGE KI  hold Y",
      "KI BLAST  X", "ULTIMATE  right shoulder"}},
    {"TOUCH",
     {"MOVE  drag on the left", "ATTACK  the big button", "DASH  its neighbour",
      "GUARD  the shield", "CHARGE KI  hold the orb", "KI BLAST  costs 20 ki",
      "ULTIMATE  costs 50 ki"}},
};
}  // namespace

HowToFightPage::HowToFightPage() : PageBase("HowToFightPage") {
  UseEscToBack = true;
  UiStyle::Dimmer(*this, 0.8f);
  UiStyle::Panel(*this, {0.5f, 0.5f}, {0, 10}, {1800, 900});
  UiStyle::Title(*this, "HOW TO FIGHT", {0.5f, 0.5f}, {0, -370}, {1200, 130}, 118,
                 Color::Hex(0xFFD23A));
  float x = -580;
  for (const Column& column : kColumns) {
    UiStyle::Panel(*this, {0.5f, 0.5f}, {x, -10}, {560, 560});
    UiStyle::Title(*this, column.Title, {0.5f, 0.5f}, {x, -240}, {520, 80}, 70,
                   Color::Hex(0x8FD8FF));
    float y = -160;
    for (const char* line : column.Lines) {
      UiStyle::Body(*this, line, {0.5f, 0.5f}, {x, y}, {520, 60}, 34);
      y += 66;
    }
    x += 580;
  }
  ButtonGotIt =
      &UiStyle::BigButton(*this, "ButtonGotIt", "FIGHT!", {0.5f, 0.5f}, {0, 350}, {480, 150},
                          ButtonTone::Primary, static_cast<int>(IconKind::Play));
  ButtonGotIt->OnClick.Add([this] { ButtonGotItClick(); });
  DefaultFocus = ButtonGotIt;
}

void HowToFightPage::ButtonGotItClick() {
  if (!IsShown()) return;
  Hide();
  auto close = std::move(OnClose);
  OnClose = nullptr;
  if (close) close();
}

}  // namespace torvik
