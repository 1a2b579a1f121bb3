#pragma once
// A fighter of the gallery's carousel, standing large and idling: a dark shape with a padlock
// while locked, a glow under it while it is the one looked at, and its name plate while it is
// near the centre.
#include <string>

#include "game/ui/BaseScrollItemUi.h"

namespace eng {
class SkeletonImage;
class Text;
}  // namespace eng

namespace torvik {

struct CharacterInfor;
class UiManager;

class CharacterItemUi : public BaseScrollItemUi {
 public:
  static constexpr float kWidth = 320, kHeight = 560;

  explicit CharacterItemUi(UiManager& ui);

  eng::Widget* ObjLock = nullptr;
  eng::Widget* SelectObj = nullptr;
  eng::SkeletonImage* Figure = nullptr;
  const CharacterInfor* Infor = nullptr;
  int Index = 0;

  void SetInfor(const CharacterInfor& infor, int index);
  // Rereads whether the fighter is open.
  void UpdateLock();
  bool IsOpen() const { return _isOpen; }

 private:
  eng::Text* _name = nullptr;
  bool _isOpen = false;
};

}  // namespace torvik
