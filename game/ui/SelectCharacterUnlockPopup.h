#pragma once
// The offer for a locked fighter tapped on the selection list: the fighter showing off its
// moves, and how it opens: coins, a number of videos, the story level it waits for, or, in the
// story, one fight for a watched video. Close goes back to the list.
#include "game/ui/PageBase.h"

namespace eng {
class SkeletonImage;
class Text;
}  // namespace eng

namespace torvik {

struct CharacterInfor;
class SelectCharacterPage;
class UiManager;

class SelectCharacterUnlockPopup : public PageBase {
 public:
  SelectCharacterUnlockPopup(UiManager& ui, SelectCharacterPage& page);

  eng::SkeletonImage* Figure = nullptr;
  eng::Text* TxtName = nullptr;
  eng::Text* TxtAds = nullptr;
  eng::Text* TxtCoin = nullptr;
  eng::Text* TxtRequireLevel = nullptr;
  eng::Button* BtnCoinUnlock = nullptr;
  eng::Button* BtnAdsUnlock = nullptr;
  eng::Button* BtnTry = nullptr;
  int comboIndex = 0;

  // Shows the offer for fighter `index` of the catalogue.
  void ShowPopup(int index);
  // Redraws the offer (a video counted, the coins changed).
  void UpdateOffer();
  void RunAnim();
  void OnFigureClick() { RunAnim(); }
  int Index() const { return _index; }
  void ButtonBackClick() override;

 protected:
  void OnUpdate(float dt) override;

 private:
  UiManager& _ui;
  SelectCharacterPage& _page;
  int _index = -1;
  float _idleFor = 0;  // seconds until the next show-off move
};

}  // namespace torvik
