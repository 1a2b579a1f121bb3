#pragma once
// A strip along the bottom of the fight naming what to press, with the player's own keys or pad
// buttons: shown while the keyboard or a gamepad is in use (the touch screen has its buttons on
// show instead). Its text is built only when the device or the bindings change.
#include <string>
#include <vector>

#include "engine/input/DeviceInUse.h"
#include "engine/ui/Widget.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace torvik {

class DesktopSettings;

class ControlsLegend : public eng::Widget {
 public:
  explicit ControlsLegend(const DesktopSettings* desktop);

  // The device in use; the bindings are read again. Touch hides the strip.
  void ShowDevice(eng::InputDevice device);
  eng::InputDevice Device() const { return _device; }
  // "J  ATTACK     K  DASH ...", empty while hidden.
  const std::string& String() const { return _text; }
  // Each hint's first key, then its action, as the strip shows them.
  static std::string TextFor(eng::InputDevice device, const DesktopSettings* desktop);

 private:
  const DesktopSettings* _desktop;
  eng::InputDevice _device = eng::InputDevice::Keyboard;
  struct Slot {
    eng::Text* Key = nullptr;
    eng::Text* Action = nullptr;
  };
  eng::Image* _back = nullptr;
  std::vector<Slot> _slots;
  std::string _text;
};

}  // namespace torvik
