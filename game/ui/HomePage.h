#pragma once
// The title screen: the game's name over a layered night scene that tilts with the phone (the
// mouse or the right stick on a desktop), the player's fighter idling large, and the big mode
// buttons: story (into the level map), versus and tournament (each greyed until its story level
// is open, and then telling what is needed), training, the settings and the free-coins video.
#include <memory>

#include "engine/math/Vec.h"
#include "game/core/Enums.h"
#include "game/ui/PageBase.h"

namespace eng {
class SkeletonImage;
class Text;
}  // namespace eng

namespace torvik {

class ButtonCountDown;
class ButtonGift;
class TiltSource;
class UiManager;

class HomePage : public PageBase {
 public:
  // The story level (1-based) that must be open before a mode can be played.
  static constexpr int kVersusLevel = 5;
  static constexpr int kTournamentLevel = 10;
  // Set by the pages that change fighters; the home page redresses its fighter when shown.
  static inline bool IsNeedUpdate = false;

  explicit HomePage(UiManager& ui);

  eng::Button* ButtonStory = nullptr;
  eng::Button* ButtonVernus = nullptr;
  eng::Button* ButtonTour = nullptr;
  eng::Button* ButtonTraining = nullptr;
  eng::Button* ButtonFreeVoSo = nullptr;
  ButtonCountDown* FreeCoinsCountDown = nullptr;
  // The free rewards: the gift that opens whichever is ready, the lucky spin and its marker.
  ButtonGift* ButtonFreeGift = nullptr;
  eng::Button* ButtonSpin = nullptr;
  eng::Widget* SpinNotify = nullptr;
  eng::Button* ButtonCharacter = nullptr;
  eng::SkeletonImage* Figure = nullptr;
  // Where the layers lean, each axis in [-1, 1]; read from `Source` every frame when there is one.
  eng::Vec2 Tilt;
  TiltSource* Source = nullptr;

  void Show() override;
  // Home has no back.
  void ButtonBackClick() override {}
  void ButtonStorClick();
  void ButtonVersusClick();
  void ButtonTourClick();
  void ButtonTrainingClick();
  void ButtonGoClick(GameMode mode);
  void ButtonCharacterClick();
  void ButtonSettingClick();
  void ButtonFreeVoSoClick();
  void ButtonSpinClick();
  // The spin's marker shows while a free spin is ready.
  void UpdateNotify();
  // Greys the versus and tournament buttons while their story level is closed.
  void UpdateButtonState();
  static bool IsModeOpen(int storyLevel);

 protected:
  void OnDraw(eng::UiPainter& painter) override;
  void OnUpdate(float dt) override;

 private:
  void DressFigure();

  UiManager& _ui;
  eng::Vec2 _lean;  // the layers' eased lean
  float _age = 0;
};

}  // namespace torvik
