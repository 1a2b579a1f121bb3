/*
 * Turns the current key and button assignments into the texts shown to the player. Binding does
 * the lookup for one action; For builds the whole list from it, and PressWord shortens its result
 * for a prompt. A null settings pointer means that nothing has been remapped.
 */
#include "game/ui/ControlHints.h"

#include "game/controls/KeyRemap.h"
#include "game/core/DesktopSettings.h"

namespace torvik {

using eng::InputDevice;

std::string ControlHints::Binding(InputDevice device, const std::string& button,
                                  const DesktopSettings* desktop) {
  if (device == InputDevice::Gamepad && KeyRemap::IsMove(button)) return "STICK";
  // Static, so the reference below can bind to an empty remap that outlives the choice.
  static const KeyRemap::Remap kNone;
  const KeyRemap::Remap& remap =
      !desktop ? kNone : (device == InputDevice::Gamepad ? desktop->PadButtons : desktop->Keys);
  const std::vector<std::string> keys = KeyRemap::KeysOf(device, button, remap);
  // For compares against this exact word, so the two must change together.
  if (keys.empty()) return "NONE";
  std::string text;
  // Two keys shown as J and X give "J / X"; PressWord cuts at the same separator.
  for (std::size_t i = 0; i < keys.size(); ++i)
    text += (i ? " / " : "") + KeyRemap::Shown(device, keys[i]);
  return text;
}

namespace {

// The keyboard's ways to walk: the defaults by their usual names, else the player's keys for
// up, left, down and right ("Z Q S D"), each the last of its keys (a letter before an arrow).
std::string Walking(const DesktopSettings* desktop) {
  const KeyRemap::Remap none;
  const KeyRemap::Remap& keys = desktop ? desktop->Keys : none;
  bool isRemapped = false;
  // One remapped direction is enough to spell out all four; remapping other actions keeps the
  // default text.
  for (const auto& [name, key] : keys) isRemapped |= KeyRemap::IsMove(name);
  if (!isRemapped) return "ARROWS / WASD";
  std::string text;
  for (const char* move : {"MoveUp", "MoveLeft", "MoveDown", "MoveRight"}) {
    const std::vector<std::string> of = KeyRemap::KeysOf(InputDevice::Keyboard, move, keys);
    text += (text.empty() ? "" : " ") +
            (of.empty() ? "NONE" : KeyRemap::Shown(InputDevice::Keyboard, of.back()));
  }
  return text;
}

}  // namespace

std::string ControlHints::ActionName(const std::string& button) {
  static const std::pair<const char*, const char*> names[] = {
      {"Attack", "ATTACK"},       {"Dash", "DASH"},          {"Guard", "GUARD"},
      {"Gong", "CHARGE KI"},      {"Ultimate", "ULTIMATE"},  {"NormalSkill", "KI BLAST"},
      {"MoveUp", "MOVE UP"},      {"MoveDown", "MOVE DOWN"}, {"MoveLeft", "MOVE LEFT"},
      {"MoveRight", "MOVE RIGHT"}};
  for (const auto& [name, shown] : names)
    if (button == name) return shown;
  // An action missing from the table is shown under its own identifier.
  return button;
}

std::vector<ControlHint> ControlHints::For(InputDevice device, const DesktopSettings* desktop) {
  // The on-screen buttons by the labels they carry.
  if (device == InputDevice::Touch)
    return {{"MOVE", "drag on the left"},
            {"ATTACK", "the big ATTACK button"},
            {"DASH", "DASH"},
            {"GUARD", "GUARD"},
            {"CHARGE KI", "hold GONG"},
            {"KI BLAST", "SKILL, with 20 ki"},
            {"ULTIMATE", "ULTIMATE, with 50 ki"},
            {"PAUSE", "the pause button on top"}};
  const bool isPad = device == InputDevice::Gamepad;
  auto of = [&](const char* button) { return Binding(device, button, desktop); };
  // Kept in a variable so that an unbound action reads "NONE" and not "HOLD NONE".
  const std::string gong = of("Gong");
  return {{"MOVE", isPad ? "STICK / D-PAD" : Walking(desktop)},
          {ActionName("Attack"), of("Attack")},
          {ActionName("Dash"), of("Dash")},
          {ActionName("Guard"), of("Guard")},
          {ActionName("Gong"), gong == "NONE" ? gong : "HOLD " + gong},
          {ActionName("NormalSkill"), of("NormalSkill")},
          {ActionName("Ultimate"), of("Ultimate")},
          {"PAUSE", isPad ? "START" : "ESC / P"}};
}

std::string ControlHints::PressWord(InputDevice device, const DesktopSettings* desktop) {
  if (device == InputDevice::Touch) return "TAP";
  if (device == InputDevice::Keyboard) return "PRESS ENTER";
  const std::string attack = Binding(device, "Attack", desktop);
  // Keeps the first key alone: "J / X" becomes "PRESS J". With a single key find returns npos, and
  // substr then takes the whole text.
  return "PRESS " + attack.substr(0, attack.find(" / "));
}

const char* ControlHints::Title(InputDevice device) {
  switch (device) {
    case InputDevice::Gamepad:
      return "GAMEPAD";
    case InputDevice::Touch:
      return "TOUCH";
    // Breaks out to the final return, which also gives any value outside the listed cases a title.
    case InputDevice::Keyboard:
      break;
  }
  return "KEYBOARD";
}

}  // namespace torvik
