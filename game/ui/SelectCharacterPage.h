#pragma once
// The step before every fight: a vertical list of the fighters (open ones first, the most
// recently opened on top), the chosen one large and animated beside it, and the main button that
// goes on to the fight (or, in the tournament, to the bracket). A locked fighter opens the unlock
// popup: coins, videos, or in the story one fight for a watched video.
#include <string_view>
#include <vector>

#include "game/core/Enums.h"
#include "game/ui/PageBase.h"

namespace eng {
class ScrollView;
class SkeletonImage;
class Text;
}  // namespace eng

namespace torvik {

class SelectCharacterItem;
class SelectCharacterUnlockPopup;
class UiManager;

class SelectCharacterPage : public PageBase {
 public:
  static inline SelectCharacterPage* Instance = nullptr;
  // Set by whoever opens fighters elsewhere; consumed whenever the page is shown.
  static inline bool IsNeedUpdate = false;

  explicit SelectCharacterPage(UiManager& ui);
  ~SelectCharacterPage() override;

  bool IsInited = false;
  SelectCharacterUnlockPopup* UnlockPopup = nullptr;
  // The item shown as chosen, and the one last tapped (locked or not).
  SelectCharacterItem* CurCharacterItem = nullptr;
  SelectCharacterItem* TempCharacterItem = nullptr;
  eng::SkeletonImage* Figure = nullptr;
  eng::ScrollView* Scroll = nullptr;
  eng::Text* TxtName = nullptr;
  eng::Text* TxtButton = nullptr;
  eng::Button* ButtonFight = nullptr;
  // Index = catalogue index.
  std::vector<SelectCharacterItem*> Items;

  // Shows the selection for the controller's game mode (a story fight plays the level manager's
  // current level).
  void Show() override;
  // Sets the game mode, then shows the selection for it; a story fight plays `levelIndex`
  // (0-based; -1: the current level).
  void ShowFor(GameMode mode, int levelIndex = -1);
  void ButtonBackClick() override;
  void UpdateState();
  void OnItemClick(SelectCharacterItem& item);
  // The main button, whatever its text: on to the fight, or to the bracket.
  void ButtonJoinTournamentClick();
  void ButtonUnlockByCoinClick();
  void ButtonUnlockByAdsClick();
  void ButtonTryClick();
  // The items from the top of the list down.
  const std::vector<SelectCharacterItem*>& Order() const { return _order; }

 protected:
  void OnDraw(eng::UiPainter& painter) override;
  void OnDrawOver(eng::UiPainter& painter) override;
  void OnUpdate(float dt) override;

 private:
  void Init();
  void UnlockCharacter();
  void Choose(SelectCharacterItem& item);
  void MoveToFront(SelectCharacterItem& item);
  void ArrangeList();
  void SetButtonText(std::string_view text);
  void StartFight();
  GameMode Mode() const;

  UiManager& _ui;
  std::vector<SelectCharacterItem*> _order;
  eng::Text* _buttonLine2 = nullptr;
  eng::Button* _lastFocus = nullptr;
  float _idleFor = 0;
  int _comboIndex = 0;
  int _levelIndex = -1;
};

}  // namespace torvik
