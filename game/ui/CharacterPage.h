#pragma once
// The fighter gallery from the home page: one fighter at a time, large and animated, with its
// name, its stats against the strongest of the catalogue (HP, damage, ki), the heads of its
// neighbours shrinking with their distance, and what can be done with it: equip an open fighter,
// buy a locked one with coins or videos, or read the story level it waits for. The arrows, the
// keys, the stick and a tap on a neighbour's head step through the catalogue.
#include "game/ui/PageBase.h"

namespace eng {
class SkeletonImage;
class Text;
}  // namespace eng

namespace torvik {

class UiManager;

class CharacterPage : public PageBase {
 public:
  // Set by whoever opens or equips fighters elsewhere; the gallery rereads the records when shown.
  static inline bool IsNeedUpdate = false;

  explicit CharacterPage(UiManager& ui);

  eng::SkeletonImage* Figure = nullptr;
  eng::Text* mTxtCharacterName = nullptr;
  eng::Text* TxtRequireLevel = nullptr;
  eng::Text* txtCoinValue = nullptr;
  eng::Text* txtRewardValue = nullptr;
  eng::Button* objButtonUnlockByCoin = nullptr;
  eng::Button* objButtonUnlockByReward = nullptr;
  eng::Button* ButtonEquip = nullptr;

  void Show() override;
  void ButtonBackClick() override;
  // Shows fighter `index` of the catalogue (wrapping round at the ends).
  void ViewInfor(int index);
  void Step(int direction);
  int CurIndex() const { return _index; }
  void ButtonUnlockByCoinClick();
  void ButtonUnlockByAdsClick();
  void ButtonEquitCharacterClick();
  void UpdateState();

 protected:
  void OnDraw(eng::UiPainter& painter) override;
  void OnDrawOver(eng::UiPainter& painter) override;
  void OnUpdate(float dt) override;

 private:
  void DrawDetails(eng::UiPainter& painter);
  void AfterUnlock();
  void PlayAttack();
  int Count() const;

  UiManager& _ui;
  int _index = 0;
  int _comboIndex = 0;
  float _slide = 0;  // eased distance of the heads' strip from the current fighter
};

}  // namespace torvik
