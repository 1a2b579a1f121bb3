#pragma once
// The first page of the game: the title, the story level to play (any open level, picked with
// the arrows), the play button into that level, the settings, and the free-coins video. The
// full home screen with its modes and the level map comes with the meta-game pages.
#include "game/ui/PageBase.h"

namespace eng {
class Text;
}

namespace torvik {

class UiManager;

class HomePage : public PageBase {
 public:
  explicit HomePage(UiManager& ui);

  eng::Text* TxtLevel = nullptr;
  eng::Button* ButtonPlay = nullptr;
  eng::Button* ButtonFreeVoSo = nullptr;

  void Show() override;
  // Home has no back.
  void ButtonBackClick() override {}
  int SelectedLevelIndex() const { return _levelIndex; }
  // Steps the chosen level among the open ones.
  void StepLevel(int direction);
  void ButtonPlayClick();
  void ButtonSettingClick();
  void ButtonFreeVoSoClick();

 protected:
  void OnDraw(eng::UiPainter& painter) override;

 private:
  void RefreshLevel();
  int OpenLevelCount() const;

  UiManager& _ui;
  int _levelIndex = 0;
};

}  // namespace torvik
