#pragma once
// The fighter gallery from the home page: a carousel of the fighters standing large and idling,
// the one in the centre full size and its neighbours shrinking with their distance; a drag or a
// flick of the mouse or a finger moves it an item at a time and it always comes to rest on one
// fighter, as do the arrow buttons, the keys and the stick. Beside it the fighter's name, its
// stats against the strongest of the catalogue (HP, damage, ki), and what can be done with it:
// equip an open fighter, buy a locked one with coins or videos, or read the story level it waits
// for.
#include <vector>

#include "game/ui/PageBase.h"

namespace eng {
class Text;
}  // namespace eng

namespace torvik {

class CharacterItemUi;
class MyScroll1;
class UiManager;

class CharacterPage : public PageBase {
 public:
  // Set by whoever opens or equips fighters elsewhere; the gallery rereads the records when shown.
  static inline bool IsNeedUpdate = false;

  explicit CharacterPage(UiManager& ui);

  MyScroll1* Carousel = nullptr;
  // Index = catalogue index.
  std::vector<CharacterItemUi*> Items;
  CharacterItemUi* mCurrentCharacterItemUi = nullptr;
  eng::Text* mTxtCharacterName = nullptr;
  eng::Text* TxtRequireLevel = nullptr;
  eng::Text* txtCoinValue = nullptr;
  eng::Text* txtRewardValue = nullptr;
  eng::Button* objButtonUnlockByCoin = nullptr;
  eng::Button* objButtonUnlockByReward = nullptr;
  eng::Button* ButtonEquip = nullptr;
  // The item last come to rest in the centre; -1 before the first.
  int CurWeaponIndex = -1;

  void Show() override;
  void ButtonBackClick() override;
  // Shows fighter `index` of the catalogue and moves the carousel to it.
  void ViewInfor(int index);
  // The neighbour on that side (the carousel stops at either end).
  void Step(int direction);
  int CurIndex() const { return _index; }
  void OnCharacterItemUiClick(CharacterItemUi& item);
  void ButtonUnlockByCoinClick();
  void ButtonUnlockByAdsClick();
  void ButtonEquitCharacterClick();
  void UpdateState();

 protected:
  void OnDraw(eng::UiPainter& painter) override;
  void OnDrawOver(eng::UiPainter& painter) override;

 private:
  void Init();
  void ShowDetails(int index);
  void UpdateItemSizes();
  void DrawDetails(eng::UiPainter& painter);
  void AfterUnlock();
  int Count() const;

  UiManager& _ui;
  bool _isInited = false;
  int _index = 0;
};

}  // namespace torvik
