#pragma once
// The screen that covers the start of a fight: a bar slides in from the left over one second
// while the percentage counts to 100, then the screen fades in 0.2 s and the fight begins. Its
// tweens run on the fight's time (the fight has set the time scale to 1 before).
#include <functional>

#include "game/ui/PageBase.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace torvik {

class LoadingPage : public PageBase {
 public:
  static constexpr float kFillSeconds = 1;
  static constexpr float kFadeSeconds = 0.2f;

  LoadingPage();
  eng::Image* Progress = nullptr;
  eng::Text* TxtPercent = nullptr;

  // `onComplete` runs when the fade ends, just before the page goes.
  void ShowLoading(std::function<void()> onComplete);

 private:
  std::function<void()> _onComplete;
};

}  // namespace torvik
