#pragma once
// The root of an interface: a 1920x1080 reference screen scaled uniformly to fit the window and
// centred (the renderer maps the screen layer the same way), with the root widget covering the
// whole window, so widgets anchored to an edge of the root stay on that edge of any window.
//
// Pointers: the canvas turns SDL mouse and finger events into presses, clicks, drags and wheel
// scrolls for its widgets, several fingers at once. Ask it first and hand an event on to the
// input sources (the on-screen controls) only when it answers false:
//     if (!canvas.HandleEvent(e)) input.HandleEvent(e);
// A pointer that lands on a raycast target belongs to the canvas until it lifts; any other
// pointer is left alone, so a finger on the stick keeps steering while another taps a button.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>

#include "engine/input/PointerInput.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/Widget.h"

namespace eng {

class Button;

class UiCanvas : public SceneSystem {
 public:
  static constexpr float kReferenceWidth = 1920;
  static constexpr float kReferenceHeight = 1080;
  static constexpr std::int64_t kMousePointer = PointerInput::kMousePointer;
  static constexpr int kMaxPointers = 10;

  float DragThreshold = 16;      // reference pixels a press may wander before it becomes a drag
  float WheelStep = 90;          // reference pixels per wheel notch
  std::int32_t SortOrder = 100;  // screen-layer order of everything the canvas draws

  UiCanvas();
  ~UiCanvas() override;

  // Told of each click a pointer gives a button, just before the button acts on it (a recorder
  // of the run keeps it as a tap by name).
  std::function<void(const Button&)> OnButtonClicked;

  Widget& Root() { return *_root; }

  // Window size in the units of mouse coordinates (window points).
  void SetViewSize(int width, int height);
  int ViewWidth() const { return _viewWidth; }
  int ViewHeight() const { return _viewHeight; }
  // Window points per reference pixel.
  float ScaleFactor() const { return _scale; }
  // The player's interface scale: 1 fits the reference screen to the window; less leaves the
  // widgets smaller (anchored ones stay at their edges), more makes them larger.
  void SetUiScale(float scale);
  float UiScale() const { return _uiScale; }
  Vec2 ViewToReference(Vec2 p) const { return (p - _offset) / _scale; }
  Vec2 ReferenceToView(Vec2 p) const { return _offset + p * _scale; }
  // The whole window in reference pixels (wider than 1920 on a wide phone).
  UiRect VisibleRect() const;

  bool HandleEvent(const SDL_Event& event);
  // Pointers in window points; true when the canvas takes (or owns) the pointer.
  bool PointerDown(std::int64_t pointer, Vec2 viewPosition);
  bool PointerMove(std::int64_t pointer, Vec2 viewPosition);
  bool PointerUp(std::int64_t pointer);
  bool Scroll(Vec2 viewPosition, Vec2 amount);
  bool IsPointerOwned(std::int64_t pointer) const;
  // Lets go of every pointer without clicks (a page swap, focus lost).
  void CancelPointers();

  // Topmost raycast target under a reference point, or null.
  Widget* Raycast(Vec2 referencePosition);

  // Layout and time-based feedback; unscaled seconds.
  void Update(float unscaledDelta);
  void Layout();
  // Appends the interface to the screen layer of `list`.
  void Draw(DrawList& list);
  void Step(Scene& scene, FramePhase phase) override;

 private:
  friend class Widget;
  struct Pointer {
    bool IsDown = false;
    std::int64_t Id = 0;
    Vec2 Position, PressPosition;
    Widget* Press = nullptr;  // takes the click
    Widget* Drag = nullptr;   // may take over once the pointer wanders
    bool IsInside = false;
    bool IsDragging = false;
  };
  Pointer* Find(std::int64_t id);
  void Forget(Widget& widget);
  void Release(Pointer& p, bool isCancelled);
  PointerEvent MakeEvent(const Pointer& p, Vec2 delta) const;
  bool IsInside(const Pointer& p, Widget* target);

  // Declared before the root: widgets that die with the canvas still find these alive.
  std::array<Pointer, kMaxPointers> _pointers{};
  float _uiScale = 1;
  int _viewWidth = static_cast<int>(kReferenceWidth);
  int _viewHeight = static_cast<int>(kReferenceHeight);
  float _scale = 1;
  Vec2 _offset;
  UiPainter _painter;
  std::unique_ptr<Widget> _root;
};

}  // namespace eng
