#pragma once
// The lucky spin: the prize is drawn by weight before the wheel turns, then the wheel turns two
// laps and ten more with an ease-out so that the drawn segment stops under the pointer. One
// spin is free whenever its countdown has run out; further spins cost a rewarded video each.
// The prize is paid the moment it is drawn; the popup shows it and, after another video, pays
// its amount once more (coins and diamonds only: a fighter or the end of ads is never swapped
// for coins).
#include "engine/tween/TweenManager.h"
#include "game/profile/CasinoRewardConfigs.h"
#include "game/ui/PageBase.h"

namespace eng {
class Text;
}

namespace torvik {

class SpinWheel;
class UiManager;

class CasinoPage : public PageBase {
 public:
  explicit CasinoPage(UiManager& ui);

  SpinWheel* RotateObj = nullptr;
  eng::Button* ButtonFree = nullptr;
  eng::Button* WatchAds = nullptr;
  eng::Text* TxtTime = nullptr;
  // The prize popup and its parts.
  eng::Widget* PopupDoubleReward = nullptr;
  eng::Widget* GroupGoldDiamond = nullptr;
  eng::Widget* GroupRemoveAds = nullptr;
  eng::Widget* GroupCharacter = nullptr;
  eng::Text* TxtContent = nullptr;
  eng::Button* ButtonOk = nullptr;
  eng::Button* ButtonX2Reward = nullptr;

  CasinoRewardConfigs Configs;
  bool IsRunning = false;
  int rewardId = 0;

  void Show() override;
  void ButtonBackClick() override;
  void InitSpin();
  void RotateSpin();
  void ButtonFreeClick();
  void ButtonRewardClick();
  void ButtonOkClick();
  void ButtonX2RewardClick();
  bool IsPrizeShown() const;
  // Seconds a spin of segment `id` lasts at the table's speed.
  float SpinSeconds(int id) const;

 private:
  // Pays the drawn prize into the profile.
  void PayPrize();
  void ShowPrize();
  void HidePrize();
  void RefreshButtons();
  const CasinoRewardConfig* Prize() const;

  UiManager& _ui;
  bool _isInited = false;
  eng::TweenHandle _tween1{}, _tween2{};
};

}  // namespace torvik
