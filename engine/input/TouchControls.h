#pragma once
// The on-screen movement stick and buttons (where they sit: TouchLayout), driven by the mouse (one
// pointer) or by touch (several fingers at once). This is the logic and the drawable state; the UI
// layer draws Stick() and Buttons() and calls Show/Hide. Hidden controls report nothing and ignore
// pointers.
//
// Each pointer owns what it first landed on until it lifts: a button stays held even if the
// finger slides off it; a landing in the left half (not on a button) places the stick there,
// and the knob follows that finger, clamped to the stick radius. The window size given to
// SetViewSize must be in the units of the mouse coordinates (window points).
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/PointerInput.h"
#include "engine/input/TouchLayout.h"

namespace eng {

struct TouchStickView {
  bool IsActive = false;  // a finger holds the stick; otherwise draw it idle at Base
  Vec2 Base;              // window pixels
  Vec2 Knob;              // window pixels, within Radius of Base
  float Radius = 0;       // window pixels
  TouchRect Region;       // where a landing finger places the stick, window pixels
};

struct TouchButtonView {
  ButtonId Button;
  Vec2 Center;  // window pixels
  float Radius = 0;
  bool IsPressed = false;
};

class TouchControls : public InputSource {
 public:
  static constexpr std::int64_t kMousePointer = PointerInput::kMousePointer;
  static constexpr int kMaxPointers = 10;

  explicit TouchControls(TouchLayout layout = {});

  void SetViewSize(int width, int height);
  int ViewWidth() const { return _viewWidth; }
  int ViewHeight() const { return _viewHeight; }
  float Scale() const { return _scale; }

  // Immediate, no animation. Hiding lets go of everything held; those releases show next tick.
  void Show() { _isVisible = true; }
  void Hide();
  bool IsVisible() const { return _isVisible; }

  const TouchStickView& Stick() const { return _stick; }
  std::span<const TouchButtonView> Buttons() const { return _buttons; }
  // Current stick value, +x right, +y up, each in [-1, 1]; zero when the stick is idle.
  Vec2 StickValue() const;

  // Pointer input in window pixels; the event handler calls these, tools and tests may too.
  // Answer true when the pointer landed on (or owns) a control.
  bool PointerDown(std::int64_t pointer, Vec2 position);
  bool PointerMove(std::int64_t pointer, Vec2 position);
  bool PointerUp(std::int64_t pointer);

  bool HandleEvent(const SDL_Event& event) override;
  void Contribute(InputFrame& frame) override;
  void ReleaseAll() override;

 private:
  enum class Grip : std::int32_t { None = 0, Stick = 1, Button = 2 };
  struct Pointer {
    bool IsDown = false;
    std::int64_t Id = 0;
    Grip Holds = Grip::None;
    int ButtonIndex = -1;
  };
  Pointer* FindPointer(std::int64_t id);
  void Layout();
  void RefreshButton(int index);

  TouchLayout _layout;
  int _viewWidth = static_cast<int>(TouchLayout::kReferenceWidth);
  int _viewHeight = static_cast<int>(TouchLayout::kReferenceHeight);
  float _scale = 1;
  bool _isVisible = true;
  TouchStickView _stick;
  Vec2 _restCenter;
  std::vector<TouchButtonView> _buttons;
  std::vector<bool> _struck;  // per button: went down since the last tick
  std::array<Pointer, kMaxPointers> _pointers{};
};

}  // namespace eng
