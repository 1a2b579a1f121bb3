#pragma once
// A cooldown laid over a button: once started, the button waits `MaxTime` seconds, showing the
// whole seconds left over its label, and comes back by itself. It lives only as long as the
// game runs (a restart ends any cooldown).
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace torvik {

class ButtonCountDown : public eng::Widget {
 public:
  // Covers `button` with the seconds left and keeps it unpressable while counting.
  explicit ButtonCountDown(eng::Button& button);

  eng::Text* Txt = nullptr;
  float MaxTime = 45;  // seconds
  float CountTime = 0;
  bool IsCount = false;
  bool CanUse = true;

  void ActiveCountDown();
  void ResetCountDown();

 protected:
  void OnUpdate(float dt) override;
  void OnDraw(eng::UiPainter& painter) override;

 private:
  void ShowSeconds();

  eng::Button& _button;
  int _shown = -1;
};

}  // namespace torvik
