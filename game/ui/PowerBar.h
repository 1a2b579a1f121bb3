#pragma once
// The timing meter of the big-ball level: a fill that runs from 0 to 1 and back over 2 s each way
// (easing in), for as long as it runs. The player's ultimate freezes it, and the fill it froze at
// is the power of that ultimate's blow: only a well-timed one breaks the ball. It also keeps the
// hint marker shown over the controls until that ultimate. Runs on the fight's scaled time, so a
// pause holds it; the HUD only draws it.
#include "engine/scene/Component.h"
#include "engine/tween/TweenManager.h"

namespace torvik {

class PowerBar : public eng::Component {
 public:
  static constexpr float LoopSeconds = 2;

  // Shown and started from empty.
  void Init();
  // Stops the meter where it is.
  void Done();
  void Hide();
  void ShowHint(bool isShown) { _isHintShown = isShown; }

  float Fill() const { return _fill; }
  bool IsShown() const { return _isShown; }
  bool IsRunning() const { return _isRunning; }
  bool IsHintShown() const { return _isHintShown; }

 protected:
  void OnDisabled() override;

 private:
  void Stop();
  eng::TweenHandle _tween;
  float _fill = 0;
  bool _isShown = false, _isRunning = false, _isHintShown = false;
};

}  // namespace torvik
