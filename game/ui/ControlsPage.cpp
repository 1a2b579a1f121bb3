#include "game/ui/ControlsPage.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/controls/KeyRemap.h"
#include "game/core/DesktopSettings.h"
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
  auto& reset = UiStyle::BigButton(*this, "ButtonResetKeys", "DEFAULT KEYS", {0.5f, 0.5f},
                                   {0, y + 70}, {520, 96}, ButtonTone::Danger);
  reset.OnClick.Add([this] { ResetKeys(); });
  UiStyle::RoundButton(*this, "ButtonBack", IconKind::Back, {0.5f, 0.5f}, {-610, -390}, 120);
  WireBackButton();
  DefaultFocus = _rows.front().second;
}

void ControlsPage::Show() {
  _waiting.clear();
  if (_message) _message->SetText("Press a row, then the new key");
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
  _message->SetText("Press the new key for " + Shown(button) + " (Escape: keep it)");
  Refresh();
}

bool ControlsPage::TakeKey(SDL_Scancode key) {
  if (_waiting.empty() || !IsShown()) return false;
  const std::string button = _waiting;
  _waiting.clear();
  if (key == SDL_SCANCODE_ESCAPE) {
    _message->SetText("Kept");
  } else if (key == SDL_SCANCODE_F11 || key == SDL_SCANCODE_F12 || !_desktop) {
    _message->SetText(std::string(SDL_GetScancodeName(key)) + " is kept for the game itself");
  } else {
    const std::string keyName = SDL_GetScancodeName(key);
    const std::string owner = KeyRemap::Assign(_desktop->Keys, button, keyName);
    _message->SetText(owner.empty() ? Shown(button) + " is now " + Upper(keyName)
                                    : Upper(keyName) + " was " + Shown(owner) + "'s key: now " +
                                          Shown(button) + "'s");
    Changed();
  }
  Refresh();
  return true;
}

void ControlsPage::ResetKeys() {
  _waiting.clear();
  if (_desktop) _desktop->Keys.clear();
  _message->SetText("The default keys are back");
  Changed();
  Refresh();
}

void ControlsPage::Changed() {
  if (_desktop) _desktop->Save();
  if (OnKeysChanged) OnKeysChanged();
}

std::string ControlsPage::RowText(const std::string& button) const {
  if (button == _waiting) return Shown(button) + "   PRESS A KEY...";
  const std::vector<std::string> keys =
      KeyRemap::KeysOf(button, _desktop ? _desktop->Keys : KeyRemap::Remap{});
  std::string text = Shown(button) + "   ";
  if (keys.empty()) return text + "NONE";
  for (std::size_t i = 0; i < keys.size(); ++i) text += (i ? " / " : "") + Upper(keys[i]);
  return text;
}

std::string ControlsPage::Message() const { return _message ? _message->String() : ""; }

void ControlsPage::Refresh() {
  for (const auto& [name, row] : _rows) {
    if (eng::Text* label = UiStyle::LabelOf(*row)) {
      label->SetText(RowText(name));
      const bool isLost =
          KeyRemap::KeysOf(name, _desktop ? _desktop->Keys : KeyRemap::Remap{}).empty();
      label->Tint = isLost ? eng::Color::Hex(0xFF8A8A) : eng::Color::White();
    }
  }
}

}  // namespace torvik
