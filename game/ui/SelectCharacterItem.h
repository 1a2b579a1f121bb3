#pragma once
// One row of the fighter selection list: the fighter's head on a plate, its name, and a padlock
// while it is locked (shown in the story only). Gold while it is the chosen fighter.
#include <string>

#include "engine/render/TextureId.h"
#include "engine/ui/Button.h"

namespace torvik {

struct CharacterInfor;
class PaintedIcon;

class SelectCharacterItem : public eng::Button {
 public:
  static constexpr float kWidth = 500, kHeight = 130;

  SelectCharacterItem();

  eng::TextureId Icon = eng::kNoTexture;
  PaintedIcon* Lock = nullptr;
  int Index = 0;
  // Already moved to the front of the list, the first time it was seen open.
  bool isOrder = false;
  const CharacterInfor* Infor = nullptr;

  void Init(const CharacterInfor& infor, int index, eng::TextureId icon);
  // Rereads the fighter's record; true when it has just been seen open for the first time (the
  // list moves it to the front).
  bool UpdateState(bool isLockShown);
  bool IsOpen() const { return _isOpen; }
  void SetSelectState() { _isSelected = true; }
  void SetDeselectState() { _isSelected = false; }
  bool IsSelected() const { return _isSelected; }

 protected:
  void OnDraw(eng::UiPainter& painter) override;

 private:
  bool _isOpen = false;
  bool _isSelected = false;
  std::string _name;
};

}  // namespace torvik
