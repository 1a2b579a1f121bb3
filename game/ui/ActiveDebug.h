#pragma once
// The hidden way into the developer page, laid over one menu element (the home page's title):
// ten quick taps on it (each within 0.3 s of the one before) or a 6 s press. Only taps on the
// element count, and it never sits on a fight's screen, so a player does not open it by chance.
#include <functional>

#include "engine/ui/Widget.h"

namespace torvik {

class ActiveDebug : public eng::Widget {
 public:
  static constexpr float kQuickTap = 0.3f;
  static constexpr int kTaps = 10;
  static constexpr float kPressSeconds = 6;

  ActiveDebug();

  std::function<void()> OnActivate;
  // A pointer went down on the element.
  void Touch();
  int numTouch = 0;
  bool IsPress = false;

 protected:
  bool HandlesPress() const override { return true; }
  bool OnPointerDown(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;
  void OnUpdate(float dt) override;

 private:
  float _now = 0;
  float lastTimeTouch = -100;
  float StartTime = 0;
};

}  // namespace torvik
