#include "game/ui/ControlsPage.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/controls/KeyRemap.h"
#include "game/core/DesktopSettings.h"
#include "game/ui/ControlHints.h"
#include "game/ui/UiStyle.h"

namespace torvik {
namespace {

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// How the page names a button: "NormalSkill" reads as the touch button does.
std::string Shown(const std::string& button) {
  return button == "NormalSkill" ? "SKILL" : Upper(button);
}

constexpr float kRowSpacing = 94, kFirstRowY = -270;

}  // namespace

ControlsPage::ControlsPage(DesktopSettings* desktop) : PageBase("ControlsPage"), _desktop(desktop) {
  UseEscToBack = true;
  UiStyle::Dimmer(*this);
  UiStyle::Panel(*this, {0.5f, 0.5f}, {0, 20}, {1400, 980});
  UiStyle::Title(*this, "CONTROLS", {0.5f, 0.5f}, {0, -390}, {900, 140}, 120);
  float y = kFirstRowY;
  for (const std::string& name : KeyRemap::ButtonNames()) {
    eng::Button& row = UiStyle::BigButton(*this, "Key" + name, name, {0.5f, 0.5f}, {0, y},
                                          {1100, 92}, ButtonTone::Secondary);
    row.OnClick.Add([this, name] { StartWaiting(name); });
    _rows.emplace_back(name, &row);
    y += kRowSpacing;
  }
  _message = &UiStyle::Body(*this, "", {0.5f, 0.5f}, {0, y - 10}, {1200, 60}, 44,
                            eng::Color::Hex(0xFFE7A8));
  auto& reset = UiStyle::BigButton(*this, "ButtonResetKeys", "DEFAULTS", {0.5f, 0.5f}, {0, y + 70},
                                   {520, 96}, ButtonTone::Danger);
  reset.OnClick.Add([this] { ResetKeys(); });
  UiStyle::RoundButton(*this, "ButtonBack", IconKind::Back, {0.5f, 0.5f}, {-610, -390}, 120);
  WireBackButton();
  DefaultFocus = _rows.front().second;
}

void ControlsPage::Show() {
  _waiting.clear();
  if (_message) _message->SetText("Press a row, then the new key or pad button");
  Refresh();
  PageBase::Show();
}

void ControlsPage::ButtonBackClick() {
  if (!_waiting.empty()) {
    _waiting.clear();
    Refresh();
    return;
  }
  Hide();
}

void ControlsPage::StartWaiting(const std::string& button) {
  _waiting = button;
  _message->SetText("Press the new key or pad button for " + Shown(button) + " (Escape: keep it)");
  Refresh();
}

bool ControlsPage::TakeKey(SDL_Scancode key) {
  return Take(eng::InputDevice::Keyboard, SDL_GetScancodeName(key), key == SDL_SCANCODE_ESCAPE);
}

bool ControlsPage::TakePad(SDL_GameControllerButton button) {
  const char* name = SDL_GameControllerGetStringForButton(button);
  return Take(eng::InputDevice::Gamepad, name ? name : "",
              button == SDL_CONTROLLER_BUTTON_BACK || button == SDL_CONTROLLER_BUTTON_START);
}

bool ControlsPage::Take(eng::InputDevice device, const std::string& name, bool isCancel) {
  if (_waiting.empty() || !IsShown()) return false;
  const std::string button = _waiting;
  _waiting.clear();
  const std::string shown = KeyRemap::Shown(device, name);
  if (isCancel) {
    _message->SetText("Kept");
  } else if (name.empty() || KeyRemap::IsKept(device, name) || !_desktop) {
    _message->SetText(shown + " is kept for the game itself");
  } else {
    auto& remap = device == eng::InputDevice::Gamepad ? _desktop->PadButtons : _desktop->Keys;
    const std::string owner = KeyRemap::Assign(device, remap, button, name);
    const std::string whose = device == eng::InputDevice::Gamepad ? "'s pad button" : "'s key";
    _message->SetText(owner.empty() ? Shown(button) + " is now " + shown
                                    : shown + " was " + Shown(owner) + whose + ": now " +
                                          Shown(button) + "'s");
    Changed();
  }
  Refresh();
  return true;
}

void ControlsPage::ResetKeys() {
  _waiting.clear();
  if (_desktop) {
    _desktop->Keys.clear();
    _desktop->PadButtons.clear();
  }
  _message->SetText("The default keys and pad buttons are back");
  Changed();
  Refresh();
}

void ControlsPage::Changed() {
  if (_desktop) _desktop->Save();
  if (OnKeysChanged) OnKeysChanged();
}

std::string ControlsPage::RowText(const std::string& button) const {
  if (button == _waiting) return Shown(button) + "   PRESS A KEY OR PAD BUTTON...";
  return Shown(button) + "   " +
         ControlHints::Binding(eng::InputDevice::Keyboard, button, _desktop) + "   PAD " +
         ControlHints::Binding(eng::InputDevice::Gamepad, button, _desktop);
}

std::string ControlsPage::Message() const { return _message ? _message->String() : ""; }

void ControlsPage::Refresh() {
  for (const auto& [name, row] : _rows) {
    if (eng::Text* label = UiStyle::LabelOf(*row)) {
      label->SetText(RowText(name));
      const bool isLost =
          ControlHints::Binding(eng::InputDevice::Keyboard, name, _desktop) == "NONE" ||
          ControlHints::Binding(eng::InputDevice::Gamepad, name, _desktop) == "NONE";
      label->Tint = isLost ? eng::Color::Hex(0xFF8A8A) : eng::Color::White();
    }
  }
}

}  // namespace torvik
