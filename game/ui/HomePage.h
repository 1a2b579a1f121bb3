#pragma once
// The first page of the game: the title, the story level to play (any open level, picked with
// the arrows), the play button into that level, the settings, and the free-coins video. The
// full home screen with its modes and the level map comes with the meta-game pages.
#include "game/ui/PageBase.h"

namespace eng {
class Text;
}

namespace torvik {

class ButtonGift;
class UiManager;

class HomePage : public PageBase {
 public:
  explicit HomePage(UiManager& ui);

  eng::Text* TxtLevel = nullptr;
  eng::Button* ButtonPlay = nullptr;
  eng::Button* ButtonFreeVoSo = nullptr;
  // The free rewards: the gift that opens whichever is ready, the lucky spin and its marker.
  ButtonGift* ButtonFreeGift = nullptr;
  eng::Button* ButtonSpin = nullptr;
  eng::Widget* SpinNotify = nullptr;

  void Show() override;
  // Home has no back.
  void ButtonBackClick() override {}
  int SelectedLevelIndex() const { return _levelIndex; }
  // Steps the chosen level among the open ones.
  void StepLevel(int direction);
  void ButtonPlayClick();
  void ButtonSettingClick();
  void ButtonFreeVoSoClick();
  void ButtonSpinClick();
  // The spin's marker shows while a free spin is ready.
  void UpdateNotify();

 protected:
  void OnDraw(eng::UiPainter& painter) override;

 private:
  void RefreshLevel();
  int OpenLevelCount() const;

  UiManager& _ui;
  int _levelIndex = 0;
};

}  // namespace torvik
