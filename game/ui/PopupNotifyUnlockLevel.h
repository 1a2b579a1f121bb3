#pragma once
// The fighter a won story level has just granted: the fighter large and showing off, "<name>
// unlocked", and the choice to take it into the next fight at once (EQUIP) or keep the one in
// use (GET). It comes up over the complete popup, which goes on under it.
#include "game/ui/PageBase.h"

namespace eng {
class SkeletonImage;
class Text;
}  // namespace eng

namespace torvik {

class UiManager;

class PopupNotifyUnlockLevel : public PageBase {
 public:
  explicit PopupNotifyUnlockLevel(UiManager& ui);

  eng::SkeletonImage* ImgPreview = nullptr;
  eng::Text* TxtContent = nullptr;
  eng::Button* ButtonGet = nullptr;
  eng::Button* ButtonEquip = nullptr;

  void ShowPopup(int characterIndex);
  void ButtonGetClick();
  void ButtonEquipClick();
  void ButtonBackClick() override { ButtonGetClick(); }
  int CharacterIndex() const { return _characterIndex; }

 protected:
  void OnUpdate(float dt) override;

 private:
  UiManager& _ui;
  int _characterIndex = -1;
  int _comboIndex = 0;
  float _idleFor = 0;
};

}  // namespace torvik
