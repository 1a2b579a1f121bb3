#pragma once
// Draws the on-screen controls (TouchControls) inside a canvas: the movement stick's base and
// knob while a finger holds it, otherwise a faint hint at its resting place; the buttons as round
// glassy buttons with a coloured rim, an icon and a small label, brighter and a little smaller
// while pressed, with an optional charge ring and cooldown shade. The game gives each button its
// style (label, accent, the code that draws its icon). It follows the controls' Show/Hide at once.
// It takes no pointers: the controls handle their own.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/DeviceInUse.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/Widget.h"

namespace eng {

// Draws an icon around `centre` with half-size `s`: `fill` for the shape, `ink` for the details
// cut into it.
using TouchIconDrawer =
    std::function<void(UiPainter& painter, Vec2 centre, float s, Color fill, Color ink)>;

struct TouchButtonStyle {
  std::string Label;
  Color Accent = Color::White();
  TouchIconDrawer Icon;  // unset: a plain dot
};

class TouchControlsView : public Widget {
 public:
  explicit TouchControlsView(const TouchControls& controls);

  float PressedScale = 0.92f;
  bool IsStickHintShown = true;
  Color StickAccent = Color::Hex(0x58D6FF);

  // Styles of buttons the controls do not have are ignored.
  void SetStyle(ButtonId button, TouchButtonStyle style);
  void SetLabel(ButtonId button, std::string_view label);
  void SetIcon(ButtonId button, TouchIconDrawer icon);
  void SetAccent(ButtonId button, Color accent);
  // 0..1 draws a ring around the button filled that far; negative hides it.
  void SetCharge(ButtonId button, float amount);
  // 0..1 of a cooldown still to run, shaded over the button; 0 hides it.
  void SetCooldown(ButtonId button, float remaining);

  // The buttons are drawn only while touch is the input in use: a key or gamepad press hides
  // them, the next touch (or left click, which works them too) shows them again. Hidden from
  // view they still work, so the touch that brings them back is not lost. Sees every event.
  // True when the event changed the device in use.
  bool NoteInput(const SDL_Event& event) { return _device.NoteInput(event); }
  bool IsTouchInUse() const { return _device.Current() == InputDevice::Touch; }
  DeviceInUse& Device() { return _device; }

 protected:
  void OnDraw(UiPainter& painter) override;

 private:
  struct Style {
    ButtonId Button;
    TouchButtonStyle Look;
    float Charge = -1;
    float Cooldown = 0;
  };
  Style* StyleOf(ButtonId button);
  DeviceInUse _device{InputDevice::Touch};
  void DrawStick(UiPainter& painter, const TouchStickView& stick) const;
  void DrawButton(UiPainter& painter, const TouchButtonView& button, const Style& style) const;
  static void DrawIcon(UiPainter& painter, const TouchIconDrawer& icon, Vec2 centre, float s,
                       Color fill, Color ink);

  const TouchControls& _controls;
  std::vector<Style> _styles;
};

}  // namespace eng
