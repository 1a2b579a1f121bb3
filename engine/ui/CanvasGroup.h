#pragma once
// A group of widgets faded and switched together (a page, a popup): its alpha multiplies the
// alpha of everything below it; when it does not block raycasts pointers pass through the whole
// subtree; when it is not interactable the buttons below it grey out and take no clicks.
// It fills its parent unless placed otherwise.
#include "engine/ui/Widget.h"

namespace eng {

class CanvasGroup : public Widget {
 public:
  CanvasGroup() { Stretch(); }

  float Alpha = 1;
  bool IsInteractable = true;
  bool IsBlockingRaycasts = true;

 protected:
  void SubtreeTint(Color& multiply, float&) const override { multiply.a *= Clamp01(Alpha); }
  bool BlocksRaycasts() const override { return IsBlockingRaycasts; }
  bool AllowsInteraction() const override { return IsInteractable; }
};

}  // namespace eng
