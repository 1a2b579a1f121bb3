#pragma once
// The fighter gallery from the home page: one fighter at a time, large and animated, with its
// name, its stats against the strongest of the catalogue (HP, damage, ki), the heads of its
// neighbours shrinking with their distance, and what can be done with it: equip an open fighter,
// buy a locked one with coins or videos, or read the story level it waits for. The arrows, the
// keys and the stick step through the catalogue. Before a fight the same page is the fighter
// selection: an open fighter goes into the fight, a locked one is bought there or, in the story,
// tried for one fight after a watched video.
#include "game/core/Enums.h"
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
  eng::Button* ButtonFight = nullptr;
  eng::Button* BtnTry = nullptr;

  void Show() override;
  // The selection before a fight of `mode` (story level `levelIndex`, 0-based).
  void ShowBeforeFight(GameMode mode, int levelIndex = 0);
  bool IsBeforeFight() const { return _isBeforeFight; }
  void ButtonFightClick();
  void ButtonTryClick();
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
  void ShowPage();
  void DrawDetails(eng::UiPainter& painter);
  void AfterUnlock();
  void StartFight();
  void PlayAttack();
  int Count() const;

  UiManager& _ui;
  int _index = 0;
  int _comboIndex = 0;
  float _slide = 0;
  bool _isBeforeFight = false;
  GameMode _mode = GameMode::StoryMode;
  int _levelIndex = 0;
  eng::Text* _title = nullptr;  // eased distance of the heads' strip from the current fighter
};

}  // namespace torvik
