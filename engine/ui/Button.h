#pragma once
// A pressable widget: while a pointer holds it (and is over it) it and its children shrink
// towards PressedScale and darken; a release over it clicks and fires OnClick; a release
// elsewhere, a drag that takes the pointer, or a button that is not interactable (itself or
// through a canvas group) gives no click. Not interactable also greys it. It may draw a rounded
// background itself; labels and icons are children. Feedback runs on unscaled time.
#include "engine/ui/UiCallbackList.h"
#include "engine/ui/Widget.h"

namespace eng {

class Button : public Widget {
 public:
  Button() { IsRaycastTarget = true; }

  UiCallbackList OnClick;
  bool IsInteractable = true;
  float PressedScale = 0.92f;
  // The scale at rest (a row of smaller switches); the press scales from it.
  float RestScale = 1;
  Color PressedTint{0.78f, 0.78f, 0.78f, 1};
  float PressSeconds = 0.07f;  // time to reach the full pressed look, and to come back
  // Background (alpha 0: none): a vertical gradient in a rounded rectangle with an outline.
  Color BackgroundTop = Color::Clear();
  Color BackgroundBottom = Color::Clear();
  float CornerRadius = 24;
  float OutlineWidth = 0;
  Color OutlineColor = Color::Black();

  bool CanInteract() const { return IsInteractable && IsGroupInteractable(); }
  // A click without a pointer (keyboard, gamepad, a script): fires OnClick when the button can
  // be used and is on screen; true when it fired.
  bool Click();
  // A pointer holds it and is over it.
  bool IsPressed() const { return _insideCount > 0; }
  // 0 at rest, 1 fully pressed: where the feedback animation is.
  float PressAmount() const { return _pressAmount; }
  std::uint32_t ClickCount() const { return _clicks; }

 protected:
  void OnUpdate(float dt) override;
  void OnDraw(UiPainter& painter) override;
  void SubtreeTint(Color& multiply, float& saturation) const override;
  bool HandlesPress() const override { return true; }
  bool OnPointerDown(const PointerEvent& e) override;
  void OnPointerInside(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;

 private:
  int _insideCount = 0;
  float _pressAmount = 0;
  std::uint32_t _clicks = 0;
};

}  // namespace eng
