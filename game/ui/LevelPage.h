#pragma once
// The story's level map: a path of painted level nodes across scrolling scenery, joined by dots
// that light up between open levels, the marker on the highest open level, and the heads of the
// fighters some levels grant. Dragged by a pointer or the mouse wheel; the keys' focus walks the
// nodes and the map follows it. An open level starts its fight; a level that grants a fighter
// announces it first.
#include <vector>

#include "game/ui/PageBase.h"

namespace eng {
class ScrollView;
class Widget;
}  // namespace eng

namespace torvik {

class LevelItemUi;
class UiManager;

class LevelPage : public PageBase {
 public:
  static constexpr float kSpacing = 300;  // between two nodes along the map
  static constexpr const char* kScrollKey = "horizontalPosition";
  static inline LevelPage* Instance = nullptr;
  // Set by whoever changes level or fighter unlocks; the map rereads the records when shown.
  static inline bool IsNeedUpdate = false;

  explicit LevelPage(UiManager& ui);
  ~LevelPage() override;

  std::vector<LevelItemUi*> Levels;
  static bool IsBigBossLevel(int levelIndex);
  eng::ScrollView* Scroll = nullptr;

  void Show() override;
  void Hide() override;
  void ButtonBackClick() override;
  // A story win opened a new level: reread the records and bring the map to it when shown.
  void OnLevelMapNeedsUpdate();
  void UpdateInfors();
  void RunAppearAnim();
  void OnLevelClick(LevelItemUi& item);
  // The node the marker stands on: the highest open level (the last when all are open).
  int MarkerIndex() const { return _markerIndex; }
  // The map's scroll as a fraction of its length, 0 at level 1.
  float HorizontalPosition() const;

 protected:
  void OnDraw(eng::UiPainter& painter) override;
  void OnDrawOver(eng::UiPainter& painter) override;
  void OnUpdate(float dt) override;

 private:
  void Build();
  void EnterLevel(LevelItemUi& item);
  void PlaceMarker();
  void FollowFocus();
  void CentreOn(int k);
  void ApplyScroll();
  void StoreScroll();

  UiManager& _ui;
  bool _isInited = false;
  int _markerIndex = 0;
  bool _isNewLevelOpened = false;
  bool _isScrollPending = false;
  float _storedScroll = 0;  // the scroll kept when there is no store
  float _age = 0;
  eng::Button* _lastFocus = nullptr;
};

}  // namespace torvik
