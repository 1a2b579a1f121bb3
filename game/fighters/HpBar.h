#pragma once
// The small bar floating over a fighter's head: HP fill, ki fill and the HP number. Drawn as
// two strips of sprites; the HUD of the player's fighter hides both and shows its own.
#include "engine/scene/Component.h"

namespace eng {
class SpriteRenderer;
}

namespace torvik {

class HpBar : public eng::Component {
 public:
  float HpFill = 1;
  float KiFill = 0.5f;
  int Number = 0;
  bool IsHpShown = true;
  bool IsKiShown = true;
  // An enemy's bar stays out of the way until the first blow lands.
  bool IsHiddenWhenFull = false;

  void SetHp(float fraction, int number);
  void SetKi(float fraction);
  void ShowHp(bool isShown);
  void ShowKi(bool isShown);

  // The sprites that draw the fills (set by the fighter template; may be null headless).
  eng::SpriteRenderer* HpSprite = nullptr;
  eng::SpriteRenderer* KiSprite = nullptr;
  eng::SpriteRenderer* HpBack = nullptr;
  eng::SpriteRenderer* KiBack = nullptr;
  float Width = 1.1f;
  // How high over the feet the bar floats on a body as rigged, clear of the hair.
  static constexpr float kOverHead = 2.097f;
  // Floats the bar over a body of this height (1 as rigged), so a tall fighter's head stays
  // under it.
  void StandOver(float height);

 private:
  void Refresh();
};

}  // namespace torvik
