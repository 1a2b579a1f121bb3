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

std::vector<ControlHint> ControlHints::For(InputDevice device, const DesktopSettings* desktop) {
  if (device == InputDevice::Touch)
    return {{"MOVE", "drag on the left"},  {"ATTACK", "the big button"},
            {"DASH", "its neighbour"},     {"GUARD", "the shield"},
            {"CHARGE KI", "hold the orb"}, {"KI BLAST", "costs 20 ki"},
            {"ULTIMATE", "costs 50 ki"},   {"PAUSE", "the pause button"}};
  const bool isPad = device == InputDevice::Gamepad;
  auto of = [&](const char* button) { return Binding(device, button, desktop); };
  const std::string gong = of("Gong");
  return {{"MOVE", isPad ? "STICK / D-PAD" : "ARROWS / WASD"},
          {"ATTACK", of("Attack")},
          {"DASH", of("Dash")},
          {"GUARD", of("Guard")},
          {"CHARGE KI", gong == "NONE" ? gong : "HOLD " + gong},
          {"KI BLAST", of("NormalSkill")},
          {"ULTIMATE", of("Ultimate")},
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
