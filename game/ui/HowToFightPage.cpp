/*
 * Lays out a fixed card of empty text rows once, then refills them through ShowDevice whenever the
 * page is shown or the device changes. The rows are the only store of what is displayed, and Lines
 * and DeviceTitle read it back from them. Closing by button or back goes through ButtonGotItClick,
 * which hands over to OnClose.
 */
#include "game/ui/HowToFightPage.h"

#include "engine/ui/Text.h"
#include "game/ui/ControlHints.h"
#include "game/ui/UiStyle.h"

namespace torvik {

namespace {
using eng::Color;
// Eight rows run from -190 to -190 + 7 * 56 = 202 and end above the inner panel's edge at 250.
// More rows need a taller panel.
constexpr int kLines = 8;
constexpr float kLineHeight = 56, kFirstLineY = -190;
}  // namespace

HowToFightPage::HowToFightPage(const DesktopSettings* desktop)
    : PageBase("HowToFightPage"), _desktop(desktop) {
  UseEscToBack = true;
  UiStyle::Dimmer(*this, 0.8f);
  UiStyle::Panel(*this, {0.5f, 0.5f}, {0, 10}, {1300, 920});
  UiStyle::Title(*this, "HOW TO FIGHT", {0.5f, 0.5f}, {0, -380}, {1100, 130}, 118,
                 Color::Hex(0xFFD23A));
  UiStyle::Panel(*this, {0.5f, 0.5f}, {0, -30}, {1160, 560});
  _title = &UiStyle::Title(*this, "", {0.5f, 0.5f}, {0, -260}, {900, 80}, 70, Color::Hex(0x8FD8FF));
  float y = kFirstLineY;
  for (int i = 0; i < kLines; ++i) {
    eng::Text& action =
        UiStyle::Body(*this, "", {0.5f, 0.5f}, {-300, y}, {400, 52}, 38, Color::Hex(0xFFE7A8));
    action.Align = eng::TextAlign::Right;
    eng::Text& binding = UiStyle::Body(*this, "", {0.5f, 0.5f}, {240, y}, {620, 52}, 38);
    binding.Align = eng::TextAlign::Left;
    _lines.emplace_back(&action, &binding);
    y += kLineHeight;
  }
  _footer = &UiStyle::Body(*this, "", {0.5f, 0.5f}, {0, 278}, {1100, 44}, 30, Color::Hex(0xB8C4DA));
  ButtonGotIt =
      &UiStyle::BigButton(*this, "ButtonGotIt", "FIGHT!", {0.5f, 0.5f}, {0, 395}, {480, 130},
                          ButtonTone::Primary, static_cast<int>(IconKind::Play));
  ButtonGotIt->OnClick.Add([this] { ButtonGotItClick(); });
  DefaultFocus = ButtonGotIt;
  // Fills the rows now, so they can be read before the first Show.
  ShowDevice(_device);
}

void HowToFightPage::Show() {
  // Bindings may have changed since the last time, so they are fetched again.
  ShowDevice(_device);
  PageBase::Show();
}

void HowToFightPage::ShowDevice(eng::InputDevice device) {
  _device = device;
  _title->SetText(ControlHints::Title(device));
  const std::vector<ControlHint> hints = ControlHints::For(device, _desktop);
  // Walks the rows, not the hints: leftover rows are blanked, and hints past the eighth are
  // dropped.
  for (std::size_t i = 0; i < _lines.size(); ++i) {
    const bool has = i < hints.size();
    _lines[i].first->SetText(has ? hints[i].Action : "");
    _lines[i].second->SetText(has ? hints[i].Binding : "");
    _lines[i].second->Tint =
        has && hints[i].Binding == "NONE" ? Color::Hex(0xFF8A8A) : Color::White();
  }
  _footer->SetText(device == eng::InputDevice::Touch
                       ? "Press a key or a pad button to see their controls"
                       : "Change them in SETTINGS - CONTROLS");
}

std::vector<std::string> HowToFightPage::Lines() const {
  std::vector<std::string> out;
  for (const auto& [action, binding] : _lines)
    if (!action->String().empty()) out.push_back(action->String() + "  " + binding->String());
  return out;
}

std::string HowToFightPage::DeviceTitle() const { return _title->String(); }

void HowToFightPage::ButtonGotItClick() {
  // A second press after closing must not run the callback again.
  if (!IsShown()) return;
  Hide();
  // Emptied before the call, so it runs once and may itself set a new OnClose.
  auto close = std::move(OnClose);
  OnClose = nullptr;
  if (close) close();
}

}  // namespace torvik
