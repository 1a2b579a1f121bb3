#pragma once
// Walks a new player through the first levels and the gift: a mask that dims the screen but
// for a see-through hole over one button, with a pointing hand. A level step points at the home
// page's STORY button, then at the level's node on the map. A tap anywhere on the mask (or
// the confirm key) presses that button for the player. Which step comes next is kept in stored
// flags, consulted when a story level is won; the other modes never hand off.
#include "engine/tween/TweenManager.h"
#include "game/core/Enums.h"
#include "game/ui/PageBase.h"

namespace eng {
class SettingsStore;
class Text;
}  // namespace eng

namespace torvik {

class LevelItemUi;
class UiManager;

class TutorialController : public PageBase {
 public:
  static inline TutorialController* Instance = nullptr;
  static constexpr float kMoveSeconds = 0.5f;
  static constexpr float kOpenSize = 2000;

  explicit TutorialController(UiManager& ui);
  ~TutorialController() override;

  TutorialMode Mode = TutorialMode::None;
  eng::Button* ObjMask = nullptr;  // the full-screen tap area
  eng::Text* TxtHint = nullptr;

  // The stored flags ("t_FirstPlay" defaults to true, the others to false).
  bool FirstPlay() const;
  bool PlayLevel2() const;
  bool PlayLevel3() const;
  bool FreeGift() const;

  // A story level was won: the next step of the walk-through takes over from the complete
  // popup. False when there is none (and in every other mode).
  bool HandOffWin();
  void ShowMask(eng::Widget& target, float size);
  void HideMask();
  void OnClick();
  // Writes the hint again for the device in use ("TAP", "PRESS ENTER", "PRESS A").
  void RefreshHint();
  // The hole, in screen pixels.
  eng::UiRect Hole() const;

 protected:
  void OnDraw(eng::UiPainter& painter) override;
  // The hole's own rim shows what a press does; no focus ring round the whole screen.
  void OnDrawOver(eng::UiPainter& painter) override { (void)painter; }
  void OnUpdate(float dt) override;

 private:
  bool Flag(std::string_view key, bool fallback) const;
  void SetFlag(std::string_view key);
  void Enter(TutorialMode mode, int levelIndex);
  LevelItemUi* LevelNode() const;

  UiManager& _ui;
  eng::Widget* _target = nullptr;
  // The level a level step leads to, and whether the mask has moved on to the level map.
  int _levelIndex = -1;
  bool _isOnMap = false;
  eng::Vec2 _holeFrom{}, _holeTo{};  // centres relative to the mask's own centre, reference px
  float _sizeFrom = kOpenSize, _sizeTo = kOpenSize, _progress = 1;
  bool _isClosing = false;
  float _age = 0;
};

}  // namespace torvik
