#pragma once
// One painted node of the level map: the level's number on a round plate, locked (grey, with a
// padlock), open (gold) or a boss level (red), the stars won under it, and the head of the fighter
// the level grants above it. A button, so pointers press it and the keys' focus lands on it.
#include <string>

#include "engine/render/TextureId.h"
#include "engine/ui/Button.h"

namespace torvik {

class LevelItemUi : public eng::Button {
 public:
  static constexpr float kSize = 190;

  int Index = 0;
  int Level = 0;
  // Catalogue index of the fighter this level grants; 0 when none.
  int CharacterUnlockIndex = 0;
  bool isBossLevel = false;
  eng::TextureId FighterHead = eng::kNoTexture;

  void Init(int level);
  // Reads the level's record: open or not, and its stars (an open level shows at least one).
  // Returns whether the level is open.
  bool UpdateState();
  bool IsOpen() const { return _isOpen; }
  int NumStar() const { return _numStar; }
  void SetUnlocked() { _isOpen = true; }
  void SetLocked() { _isOpen = false; }

 protected:
  void OnDraw(eng::UiPainter& painter) override;

 private:
  bool _isOpen = false;
  int _numStar = 0;
  std::string _label = "1";
};

}  // namespace torvik
