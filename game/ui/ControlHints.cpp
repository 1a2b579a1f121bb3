#include "game/ui/ControlHints.h"

#include "game/controls/KeyRemap.h"
#include "game/core/DesktopSettings.h"

namespace torvik {

using eng::InputDevice;

std::string ControlHints::Binding(InputDevice device, const std::string& button,
                                  const DesktopSettings* desktop) {
  static const KeyRemap::Remap kNone;
  const KeyRemap::Remap& remap =
      !desktop ? kNone : (device == InputDevice::Gamepad ? desktop->PadButtons : desktop->Keys);
  const std::vector<std::string> keys = KeyRemap::KeysOf(device, button, remap);
  if (keys.empty()) return "NONE";
  std::string text;
  for (std::size_t i = 0; i < keys.size(); ++i)
    text += (i ? " / " : "") + KeyRemap::Shown(device, keys[i]);
  return text;
}

std::string ControlHints::ActionName(const std::string& button) {
  static const std::pair<const char*, const char*> names[] = {
      {"Attack", "ATTACK"},  {"Dash", "DASH"},         {"Guard", "GUARD"},
      {"Gong", "CHARGE KI"}, {"Ultimate", "ULTIMATE"}, {"NormalSkill", "KI BLAST"}};
  for (const auto& [name, shown] : names)
    if (button == name) return shown;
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
  const std::string gong = of("Gong");
  return {{"MOVE", isPad ? "STICK / D-PAD" : "ARROWS / WASD"},
          {ActionName("Attack"), of("Attack")},
          {ActionName("Dash"), of("Dash")},
          {ActionName("Guard"), of("Guard")},
          {ActionName("Gong"), gong == "NONE" ? gong : "HOLD " + gong},
          {ActionName("NormalSkill"), of("NormalSkill")},
          {ActionName("Ultimate"), of("Ultimate")},
          {"PAUSE", isPad ? "START" : "ESC / P"}};
}

const char* ControlHints::Title(InputDevice device) {
  switch (device) {
    case InputDevice::Gamepad:
      return "GAMEPAD";
    case InputDevice::Touch:
      return "TOUCH";
    case InputDevice::Keyboard:
      break;
  }
  return "KEYBOARD";
}

}  // namespace torvik
