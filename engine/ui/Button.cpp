#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/ui/UiCanvas.h"

namespace eng {

bool Button::OnPointerDown(const PointerEvent&) {
  if (!CanInteract()) return false;
  ++_insideCount;
  return true;
}

void Button::OnPointerInside(const PointerEvent& e) { _insideCount += e.IsInside ? 1 : -1; }

void Button::OnPointerUp(const PointerEvent& e) {
  // IsInside is the state the pointer had before it let go.
  if (e.IsInside) _insideCount = std::max(0, _insideCount - 1);
}

void Button::OnPointerClick(const PointerEvent&) {
  if (!CanInteract()) return;
  if (UiCanvas* canvas = Canvas())
    if (canvas->OnButtonClicked) canvas->OnButtonClicked(*this);
  ++_clicks;
  OnClick.Invoke();
}

bool Button::Click() {
  if (!CanInteract() || !IsActiveInHierarchy()) return false;
  ++_clicks;
  // A short press look, so a key press reads like a tap.
  _pressAmount = 1;
  OnClick.Invoke();
  return true;
}

void Button::OnUpdate(float dt) {
  if (!CanInteract()) _insideCount = 0;
  const float target = IsPressed() ? 1.f : 0.f;
  const float step = PressSeconds > 0 ? dt / PressSeconds : 1.f;
  _pressAmount = _pressAmount < target ? std::min(target, _pressAmount + step)
                                       : std::max(target, _pressAmount - step);
  // Ease out: the button gives at once under the finger and settles softly.
  const float eased = 1 - (1 - _pressAmount) * (1 - _pressAmount);
  Scale = Lerp(1.f, PressedScale, eased) * RestScale;
}

void Button::SubtreeTint(Color& multiply, float& saturation) const {
  if (!CanInteract()) {
    saturation = 0.1f;
    multiply = {0.72f, 0.72f, 0.72f, 0.9f};
    return;
  }
  multiply = Lerp(Color::White(), PressedTint, _pressAmount);
}

void Button::OnDraw(UiPainter& painter) {
  if (BackgroundTop.a <= 0 && BackgroundBottom.a <= 0) return;
  const UiRect& r = Rect();
  const float radius = CornerRadius * WorldScale();
  painter.FillRoundedRect(r, radius,
                          UiPaint::Vertical(BackgroundTop, BackgroundBottom, r.Y, r.Y + r.H));
  if (OutlineWidth > 0)
    painter.StrokeRoundedRect(r, radius, OutlineWidth * WorldScale(), OutlineColor);
}

}  // namespace eng
