#pragma once
// The home page's gift: shows which free reward is ready (the daily reward wins over the free
// spin) and opens it. Hidden while neither is ready; it looks again whenever the home page
// shows and whenever either countdown completes. The state shown last is stored.
#include "engine/ui/Widget.h"
#include "game/core/Enums.h"

namespace eng {
class Button;
}

namespace torvik {

class UiManager;

class ButtonGift : public eng::Widget {
 public:
  static constexpr std::string_view kStateKey = "GiftStateIndex";
  static constexpr int kSteps = 30;

  explicit ButtonGift(UiManager& ui);

  eng::Button* Container = nullptr;   // the visible, pressable part
  eng::Widget* Transforms = nullptr;  // one child per state, named as the state
  ButtonGiftState State = ButtonGiftState::DailyReward;

  void Check();
  // After a reward was taken: on to the next ready one, or hidden when none is.
  void UpState();
  void OnClick();
  void Show(ButtonGiftState state);
  static std::string_view StateName(ButtonGiftState state);

 protected:
  void OnUpdate(float dt) override;
  void OnDrawOver(eng::UiPainter& painter) override;

 private:
  void Init();
  bool IsReady(ButtonGiftState state) const;
  void Store(ButtonGiftState state);

  UiManager& _ui;
  bool _isInited = false;
  int _count = 0;
  float _age = 0;
};

}  // namespace torvik
