/*
 * Turns a player's map of control names and key names into bindings on a keyboard or gamepad
 * source. Names are translated into codes and targets, and keys are compared by code, not by text.
 * Apply resolves a copy of the map and then changes the source, while KeysOf, Assign and
 * LeavesNoConfirm work on the map alone, so a change can be tried before anything is bound. The
 * defaults come from FightControls and are rebuilt at each use.
 */
#include "game/controls/KeyRemap.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/input/GamepadSource.h"
#include "engine/input/KeyboardSource.h"
#include "engine/input/PadInput.h"
#include "game/controls/FightControls.h"

namespace torvik {

// Each name here and in MoveNames needs its row in TargetOf: DefaultOwner goes from a key back to
// a name through both, and Resolve drops a name without a row.
const std::vector<std::string>& KeyRemap::ButtonNames() {
  static const std::vector<std::string> names = {"Attack", "Dash",     "Guard",
                                                 "Gong",   "Ultimate", "NormalSkill"};
  return names;
}

const std::vector<std::string>& KeyRemap::MoveNames() {
  static const std::vector<std::string> names = {"MoveUp", "MoveDown", "MoveLeft", "MoveRight"};
  return names;
}

bool KeyRemap::IsMove(const std::string& control) {
  return std::find(MoveNames().begin(), MoveNames().end(), control) != MoveNames().end();
}

namespace {

using eng::InputDevice;

// Stands for a name without a key or button on either device, so callers need one test for both.
constexpr int kUnknown = -1;

// What a key or pad button drives: a fight button, or a push on a move axis.
struct Target {
  // One of the two ids is set and the other left as made; Bind tells a button from a movement by
  // whether this one is valid.
  eng::ButtonId Button;
  eng::AxisId Axis;
  float Value = 0;
  // Compares the value as well, which is what keeps MoveUp and MoveDown apart on their shared
  // axis.
  bool operator==(const Target&) const = default;
};

std::optional<Target> TargetOf(const std::string& name) {
  static const std::pair<const char*, Target> targets[] = {
      {"Attack", {FightControls::Attack, {}, 0}},
      {"Dash", {FightControls::Dash, {}, 0}},
      {"Guard", {FightControls::Guard, {}, 0}},
      {"Gong", {FightControls::Gong, {}, 0}},
      {"Ultimate", {FightControls::Ultimate, {}, 0}},
      {"NormalSkill", {FightControls::NormalSkill, {}, 0}},
      {"MoveUp", {{}, FightControls::MoveY, 1}},
      {"MoveDown", {{}, FightControls::MoveY, -1}},
      {"MoveLeft", {{}, FightControls::MoveX, -1}},
      {"MoveRight", {{}, FightControls::MoveX, 1}}};
  for (const auto& [n, target] : targets)
    if (name == n) return target;
  return std::nullopt;
}

// A key's scancode or a pad button's or trigger's number (PadInput), by the name the settings
// file holds.
int CodeOf(InputDevice device, const std::string& name) {
  // The two devices number their inputs separately, so a code means something only together with
  // its device.
  if (device == InputDevice::Gamepad) {
    const int input = eng::PadInput::FromName(name);
    return input == eng::PadInput::kNone ? kUnknown : input;
  }
  const SDL_Scancode key = SDL_GetScancodeFromName(name.c_str());
  return key == SDL_SCANCODE_UNKNOWN ? kUnknown : static_cast<int>(key);
}

std::string NameOf(InputDevice device, int code) {
  if (device == InputDevice::Gamepad) return eng::PadInput::Name(code);
  const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
  return name ? name : "";
}

// Tests the code by its device's own numbering; Resolve refuses what this accepts, and IsKept
// tells the same by name.
bool IsKeptCode(InputDevice device, int code) {
  if (device == InputDevice::Gamepad) {
    switch (code) {
      case SDL_CONTROLLER_BUTTON_BACK:
      case SDL_CONTROLLER_BUTTON_START:
      case SDL_CONTROLLER_BUTTON_GUIDE:
      case SDL_CONTROLLER_BUTTON_DPAD_UP:
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return true;
      default:
        return false;
    }
  }
  return code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_F11 || code == SDL_SCANCODE_F12;
}

// The default keys or pad buttons, as (code, what it drives) in the maps' order. A pad's moves
// are its stick and d-pad, which are not remapped.
std::vector<std::pair<int, Target>> Defaults(InputDevice device) {
  std::vector<std::pair<int, Target>> out;
  if (device == InputDevice::Gamepad) {
    for (const eng::PadBinding& b : FightControls::Pad().Buttons)
      out.emplace_back(static_cast<int>(b.Button), Target{b.Control, {}, 0});
  } else {
    for (const eng::KeyBinding& b : FightControls::Keys())
      out.emplace_back(static_cast<int>(b.Key), Target{b.Button, b.Axis, b.Value});
  }
  return out;
}

// The control that `code` drives by default, or "" when none does: the scancode of J gives
// "Attack", that of the left arrow "MoveLeft". It compares whole targets, since the default maps
// hold ids and not names.
std::string DefaultOwner(InputDevice device, int code) {
  for (const auto& [c, target] : Defaults(device))
    if (c == code)
      for (const auto* names : {&KeyRemap::ButtonNames(), &KeyRemap::MoveNames()})
        for (const std::string& name : *names)
          if (TargetOf(name) == target) return name;
  return {};
}

void Bind(eng::KeyboardSource& keys, int code, const Target& target) {
  const auto key = static_cast<SDL_Scancode>(code);
  if (target.Button.IsValid())
    keys.Bind(key, target.Button);
  else
    keys.BindAxis(key, target.Axis, target.Value);
}

// Uses the button alone: Resolve has already dropped movements from a pad's map, so no axis target
// arrives here.
void Bind(eng::GamepadSource& pads, int code, const Target& target) {
  pads.Bind(code, target.Button);
}

// The characters go through unsigned char because toupper is undefined for negative values, which
// plain char can give for letters beyond ASCII.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// Every named control's defaults go, then the new ones come: a key given to one control is not
// taken away again by another's defaults. `remap` is resolved already.
template <typename Source, typename Code>
void ApplyTo(Source& source, InputDevice device, const KeyRemap::Remap& remap) {
  const auto defaults = Defaults(device);
  std::vector<std::pair<Target, int>> accepted;
  // TargetOf is read without a test, which holds only for a resolved map: Resolve keeps no name it
  // cannot find.
  for (const auto& [name, keyName] : remap)
    accepted.emplace_back(*TargetOf(name), CodeOf(device, keyName));
  // With Attack on K and Dash on J, J, Space, K and both Shifts are all released before K and J
  // are bound. Done one control at a time, releasing Dash's defaults would take K from Attack
  // again.
  for (const auto& [target, code] : accepted)
    for (const auto& [c, t] : defaults)
      if (t == target) source.Unbind(static_cast<Code>(c));
  for (const auto& [target, code] : accepted) Bind(source, code, target);
}

}  // namespace

// A control named in `remap` has just the key given there; any other has its defaults less those
// given away. With Attack on K, Dash still answers Left Shift and Right Shift.
std::vector<std::string> KeyRemap::KeysOf(InputDevice device, const std::string& button,
                                          const Remap& remap) {
  for (const auto& [name, key] : remap)
    if (name == button) return {key};
  std::vector<std::string> keys;
  const auto target = TargetOf(button);
  for (const auto& [code, owner] : Defaults(device)) {
    if (!target || owner != *target) continue;
    bool isTaken = false;
    // Looks through the whole map, since any entry may have taken this default. A name without a
    // code gives kUnknown, which equals no default and so takes nothing.
    for (const auto& [name, key] : remap) isTaken |= CodeOf(device, key) == code;
    if (!isTaken) keys.push_back(NameOf(device, code));
  }
  return keys;
}

// `remap` ends with one entry for `button`, placed last. With an empty map, giving K to Attack
// answers "Dash"; giving J to Dash next answers "", because Attack is in the map by then and no
// longer holds J. Kept keys are not refused here; IsKept tells them.
std::string KeyRemap::Assign(InputDevice device, Remap& remap, const std::string& button,
                             const std::string& key) {
  const int code = CodeOf(device, key);
  std::string owner;
  for (const auto& [name, k] : remap)
    if (name != button && CodeOf(device, k) == code) owner = name;
  // Clears the button's own earlier entry too, so a control does not appear twice; an owner that
  // loses its entry falls back to its defaults.
  std::erase_if(remap, [&](const auto& e) { return e.first == button || e.first == owner; });
  if (owner.empty()) {
    // A default key is taken from its owner only while that owner still has its defaults.
    owner = DefaultOwner(device, code);
    const bool isOwnerNamed =
        std::any_of(remap.begin(), remap.end(), [&](const auto& e) { return e.first == owner; });
    if (owner == button || isOwnerNamed) owner.clear();
  }
  remap.emplace_back(button, key);
  return owner;
}

// Tries the change on a copy, so `pad` stays as it is. With an empty map, giving "a" to Dash
// answers true; if Attack already has "x", the same change answers false.
bool KeyRemap::LeavesNoConfirm(const Remap& pad, const std::string& button,
                               const std::string& key) {
  Remap tried = pad;
  Assign(InputDevice::Gamepad, tried, button, key);
  return KeysOf(InputDevice::Gamepad, "Attack", tried).empty();
}

// A name that no key or button has is not kept; Resolve reports it as unknown instead.
bool KeyRemap::IsKept(InputDevice device, const std::string& key) {
  const int code = CodeOf(device, key);
  return code != kUnknown && IsKeptCode(device, code);
}

// Pad buttons outside the table fall through to their own name in capitals, so "a" shows as "A".
std::string KeyRemap::Shown(InputDevice device, const std::string& key) {
  if (device != InputDevice::Gamepad) return Upper(key);
  // The pad's buttons by the names printed on most pads.
  static const std::pair<int, const char*> names[] = {
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LB"}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RB"},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, "L3"},    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "R3"},
      {SDL_CONTROLLER_BUTTON_MISC1, "SHARE"},     {SDL_CONTROLLER_BUTTON_PADDLE1, "P1"},
      {SDL_CONTROLLER_BUTTON_PADDLE2, "P2"},      {SDL_CONTROLLER_BUTTON_PADDLE3, "P3"},
      {SDL_CONTROLLER_BUTTON_PADDLE4, "P4"},      {eng::PadInput::kLeftTrigger, "LT"},
      {eng::PadInput::kRightTrigger, "RT"},
  };
  const int code = CodeOf(device, key);
  for (const auto& [button, name] : names)
    if (code == button) return name;
  return Upper(key);
}

// Rebuilds the map entry by entry, checking each against those already accepted, so on a clash the
// earlier one wins. Afterwards `remap` holds known controls with known keys, no control and no key
// twice, which ApplyTo relies on.
std::vector<std::string> KeyRemap::Resolve(InputDevice device, Remap& remap) {
  const bool isPad = device == InputDevice::Gamepad;
  const std::string what = isPad ? "/pad/" : "/keys/";
  const char* thing = isPad ? "pad button" : "key";
  std::vector<std::string> faults;
  const auto defaults = Defaults(device);
  Remap kept;
  for (const auto& [name, keyName] : remap) {
    const std::string at = what + name + ": ";
    const auto target = TargetOf(name);
    // A control counts as on the device when some default there drives it. The pad's defaults hold
    // buttons alone, so this is what refuses the four movements on a pad.
    const bool isOnDevice =
        target && std::any_of(defaults.begin(), defaults.end(),
                              [&](const auto& d) { return d.second == *target; });
    const int code = CodeOf(device, keyName);
    // Finds an accepted entry with the same control or the same key; the tests below tell the two
    // cases apart by its name. An unknown key matches nothing, as accepted entries all have real
    // codes.
    const auto first = std::find_if(kept.begin(), kept.end(), [&](const auto& e) {
      return e.first == name || CodeOf(device, e.second) == code;
    });
    if (!target)
      faults.push_back(at + "'" + name + "' is not a fight button");
    else if (!isOnDevice)
      faults.push_back(at + "moving is the stick and the d-pad");
    else if (code == kUnknown)
      faults.push_back(at + "unknown " + thing + " '" + keyName + "'");
    else if (IsKeptCode(device, code))
      faults.push_back(at + keyName + " is kept for the game itself");
    else if (first != kept.end() && first->first == name)
      faults.push_back(at + "named twice: the first, " + first->second + ", is kept");
    else if (first != kept.end())
      faults.push_back(at + keyName + " is " + first->first + "'s already (" + what + first->first +
                       "): " + name + " keeps its own");
    else
      kept.emplace_back(name, keyName);
  }
  // On a pad only Attack confirms on the menus: a map taking all its buttons gives them back.
  if (isPad && KeysOf(device, "Attack", kept).empty())
    std::erase_if(kept, [&](const auto& e) {
      // Attack itself cannot be in `kept` here, or KeysOf would have answered its key. The entries
      // to drop are those holding its default buttons: with {"Dash": "a"}, Dash's entry goes and A
      // drives Attack again.
      const bool isAttacks = DefaultOwner(device, CodeOf(device, e.second)) == "Attack";
      if (isAttacks)
        faults.push_back(what + e.first + ": " + e.second +
                         " is the one pad button that confirms on the menus: it stays Attack's, " +
                         e.first + " keeps its own");
      return isAttacks;
    });
  remap = std::move(kept);
  return faults;
}

// Works on a copy, so the caller's map keeps even the dropped entries. Only default keys are
// released, so the source must start from the default map: keys bound by an earlier remap would
// stay.
std::vector<std::string> KeyRemap::Apply(eng::KeyboardSource& keys, const Remap& remap) {
  Remap resolved = remap;
  auto faults = Resolve(InputDevice::Keyboard, resolved);
  ApplyTo<eng::KeyboardSource, SDL_Scancode>(keys, InputDevice::Keyboard, resolved);
  return faults;
}

std::vector<std::string> KeyRemap::Apply(eng::GamepadSource& pads, const Remap& remap) {
  Remap resolved = remap;
  auto faults = Resolve(InputDevice::Gamepad, resolved);
  // Codes stay plain ints here because PadInput's numbers cover the triggers as well as SDL's
  // buttons.
  ApplyTo<eng::GamepadSource, int>(pads, InputDevice::Gamepad, resolved);
  return faults;
}

}  // namespace torvik
