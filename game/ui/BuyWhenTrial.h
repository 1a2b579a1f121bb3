#pragma once
// After a fight with a tried fighter: the offer to keep it for good. The fighter shows off its
// attacks live; it can be bought with coins or with rewarded videos (each video counts at once,
// in the profile) when its level requirement is met, and otherwise the popup only shows the
// requirement. Closing it, or unlocking, lets the result flow go on.
#include <functional>

#include "engine/ui/Widget.h"

namespace eng {
class Button;
class SkeletonImage;
class Text;
}  // namespace eng

namespace torvik {

class UiManager;

class BuyWhenTrial : public eng::Widget {
 public:
  explicit BuyWhenTrial(UiManager& ui);

  eng::SkeletonImage* Figure = nullptr;
  eng::Text* TxtName = nullptr;
  eng::Text* TxtAds = nullptr;
  eng::Text* TxtCoin = nullptr;
  eng::Text* TxtRequireLevel = nullptr;
  eng::Button* BtnCoinUnlock = nullptr;
  eng::Button* BtnAdsUnlock = nullptr;
  eng::Widget* BtnRequireLevelUnlock = nullptr;
  eng::Button* BtnClose = nullptr;
  eng::Button* FigureTap = nullptr;  // a tap on the fighter replays a move (pointers only)
  int comboIndex = 0;

  // The offer for fighter `characterIndex` of the catalogue; `callBackWhenClose` runs once,
  // when the popup is done (closed or the fighter unlocked).
  void ShowPopup(int characterIndex, std::function<void()> callBackWhenClose);
  void ButtonCoinClick();
  void ButtonRewardClick();
  void ButtonCloseClick();
  void OnFigureClick();
  int CharacterIndex() const { return _index; }

 private:
  void UnlockCharacter();
  void Done();
  void PlayAttack();
  void RefreshAds();

  UiManager& _ui;
  int _index = -1;
  std::function<void()> _callBack;
};

}  // namespace torvik
