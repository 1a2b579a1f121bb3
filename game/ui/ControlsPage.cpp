/*
 * Lists the fight's moves and buttons as rows and lets the player rebind one at a time. Pressing a
 * row stores its name in _waiting; the next key or pad input arrives through TakeKey or TakePad,
 * and both end in Take, which refuses it or hands it to KeyRemap. _waiting is the whole state of a
 * wait: empty means presses are not for this page. An accepted change is saved and announced
 * through OnKeysChanged, and Refresh then rewrites the rows from the settings.
 */
#include "game/ui/ControlsPage.h"

#include "engine/input/PadInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/controls/KeyRemap.h"
#include "game/core/DesktopSettings.h"
#include "game/ui/ControlHints.h"
#include "game/ui/UiStyle.h"

namespace torvik {
namespace {

std::string Shown(const std::string& button) { return ControlHints::ActionName(button); }

constexpr float kRowSpacing = 66, kRowHeight = 60, kFirstRowY = -295, kFont = 38;
// Where the keyboard's and the gamepad's columns sit on a row (the button's name is at its left).
constexpr float kKeysX = 90, kKeysWidth = 560, kPadX = 445, kPadWidth = 170;
const eng::Color kLost = eng::Color::Hex(0xFF8A8A);

}  // namespace

ControlsPage::ControlsPage(DesktopSettings* desktop) : PageBase("ControlsPage"), _desktop(desktop) {
  UseEscToBack = true;
  UiStyle::Dimmer(*this);
  UiStyle::Panel(*this, {0.5f, 0.5f}, {0, 10}, {1400, 1040});
  UiStyle::Title(*this, "CONTROLS", {0.5f, 0.5f}, {0, -430}, {900, 120}, 104);
  const eng::Color head = eng::Color::Hex(0x8FD8FF);
  UiStyle::Title(*this, "KEYBOARD", {0.5f, 0.5f}, {kKeysX, kFirstRowY - 58}, {kKeysWidth, 44},
                 kFont, head);
  UiStyle::Title(*this, "GAMEPAD", {0.5f, 0.5f}, {kPadX, kFirstRowY - 58}, {kPadWidth + 60, 44},
                 kFont, head);
  float y = kFirstRowY;
  std::vector<std::string> names = KeyRemap::MoveNames();
  // A copy, so the fight buttons can be added after the moves; the rows appear in this order.
  names.insert(names.end(), KeyRemap::ButtonNames().begin(), KeyRemap::ButtonNames().end());
  for (const std::string& name : names) {
    eng::Button& row = UiStyle::BigButton(*this, "Key" + name, Shown(name), {0.5f, 0.5f}, {0, y},
                                          {1100, kRowHeight}, ButtonTone::Secondary);
    // The name is captured by value because the list it comes from is gone once the constructor
    // returns.
    row.OnClick.Add([this, name] { StartWaiting(name); });
    Row r{name, &row};
    if (eng::Text* label = UiStyle::LabelOf(row)) {
      label->Align = eng::TextAlign::Left;
      label->Position.x += 20;
      label->FontSize = kFont;
    }
    r.Keys = &UiStyle::Title(row, "", {0.5f, 0.5f}, {kKeysX, 2}, {kKeysWidth, kRowHeight}, kFont,
                             eng::Color::White());
    r.Pad = &UiStyle::Title(row, "", {0.5f, 0.5f}, {kPadX, 2}, {kPadWidth, kRowHeight}, kFont,
                            eng::Color::White());
    _rows.push_back(r);
    y += kRowSpacing;
  }
  _message = &UiStyle::Body(*this, "", {0.5f, 0.5f}, {0, y + 4}, {1200, 50}, 38,
                            eng::Color::Hex(0xFFE7A8));
  // Up by the title, clear of the banner a menu may carry along the bottom.
  auto& reset = UiStyle::BigButton(*this, "ButtonResetKeys", "DEFAULTS", {0.5f, 0.5f}, {545, -430},
                                   {260, 86}, ButtonTone::Danger);
  reset.OnClick.Add([this] { ResetKeys(); });
  UiStyle::RoundButton(*this, "ButtonBack", IconKind::Back, {0.5f, 0.5f}, {-610, -420}, 110);
  WireBackButton();
  // Needs at least one row: front() on an empty list is undefined.
  DefaultFocus = _rows.front().Button;
}

void ControlsPage::Show() {
  // Drops a wait left over from the last time the page was open, before the rows are drawn.
  _waiting.clear();
  if (_message) _message->SetText("Press a row, then the new key or pad button");
  Refresh();
  PageBase::Show();
}

void ControlsPage::ButtonBackClick() {
  // While a row is waiting, Back ends the wait and leaves the page open; a second press closes it.
  if (!_waiting.empty()) {
    _waiting.clear();
    Refresh();
    return;
  }
  Hide();
}

void ControlsPage::StartWaiting(const std::string& button) {
  // Pressing another row during a wait just moves the wait there, and Refresh restores the first
  // row's bindings.
  _waiting = button;
  _message->SetText((KeyRemap::IsMove(button) ? "Press the new key for "
                                              : "Press the new key or pad button for ") +
                    Shown(button) + " (Escape: keep it)");
  Refresh();
}

bool ControlsPage::TakeKey(SDL_Scancode key) {
  // SDL gives an empty name for a scancode it has no name for, which Take then refuses.
  return Take(eng::InputDevice::Keyboard, SDL_GetScancodeName(key), key == SDL_SCANCODE_ESCAPE);
}

bool ControlsPage::TakePad(int input) {
  return Take(eng::InputDevice::Gamepad, eng::PadInput::Name(input),
              input == SDL_CONTROLLER_BUTTON_BACK || input == SDL_CONTROLLER_BUTTON_START);
}

bool ControlsPage::Take(eng::InputDevice device, const std::string& name, bool isCancel) {
  // False leaves the press to the caller. Once a wait is on, the answer is true even for a refused
  // press, so the caller can tell that it was used here.
  if (_waiting.empty() || !IsShown()) return false;
  const std::string button = _waiting;
  // Each outcome below ends the wait, so a refused press means choosing the row again. The name is
  // copied first because the messages and the assignment still need it.
  _waiting.clear();
  const std::string shown = KeyRemap::Shown(device, name);
  // The cancel inputs are tested before anything else, so Escape, Back and Start can't be bound
  // from this page.
  if (isCancel) {
    _message->SetText("Kept");
  } else if (KeyRemap::IsMove(button) && device == eng::InputDevice::Gamepad) {
    _message->SetText("A pad walks with its stick and d-pad");
  } else if (name.empty() || KeyRemap::IsKept(device, name) || !_desktop) {
    _message->SetText(shown + " is kept for the game itself");
  } else if (device == eng::InputDevice::Gamepad &&
             KeyRemap::LeavesNoConfirm(_desktop->PadButtons, button, name)) {
    _message->SetText(shown + " confirms on the menus: give ATTACK another button first");
  } else {
    // Assign returns the button that held this input before, or an empty string. Giving DASH the J
    // of ATTACK reads "J was ATTACK's key: now DASH's"; with no earlier owner it reads "DASH is
    // now J".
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
  // Empty maps stand for the defaults, so clearing them is the whole reset, for both devices at
  // once.
  if (_desktop) {
    _desktop->Keys.clear();
    _desktop->PadButtons.clear();
  }
  _message->SetText("The default keys and pad buttons are back");
  Changed();
  Refresh();
}

void ControlsPage::Changed() {
  // Saved before the listener runs; without settings there is nothing to save, but the listener is
  // still told.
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
  for (const Row& row : _rows) {
    // At most one row matches, since the names differ and _waiting holds one. That row shows
    // prompts in white; the others show their bindings, with a lost one in red.
    const bool isWaiting = row.Name == _waiting;
    const std::string keys = ControlHints::Binding(eng::InputDevice::Keyboard, row.Name, _desktop);
    const std::string pad = ControlHints::Binding(eng::InputDevice::Gamepad, row.Name, _desktop);
    row.Keys->SetText(isWaiting ? "PRESS A KEY..." : keys);
    // A move's row offers no pad button, as Take refuses one for it.
    row.Pad->SetText(!isWaiting ? pad : KeyRemap::IsMove(row.Name) ? "" : "...OR BUTTON");
    row.Keys->Tint = !isWaiting && keys == "NONE" ? kLost : eng::Color::White();
    row.Pad->Tint = !isWaiting && pad == "NONE" ? kLost : eng::Color::White();
  }
}

}  // namespace torvik
