#pragma once
// A big boss built on the ordinary fighter skeleton, dressed in the look of a fighter of the
// catalogue and striking with its basic attacks through an attack box: the base of Kradd (look
// 14) and Torvik (look 13).
#include "engine/physics/ContactFilter2D.h"
#include "game/bosses/BaseBigBoss.h"

namespace eng {
class BoxCollider2D;
}

namespace torvik {

class FighterLookBoss : public BaseBigBoss {
 public:
  eng::BoxCollider2D* attackBox = nullptr;
  eng::ContactFilter2D boxContactFilter2D;
  // Index into the fighter catalogue of the look it wears.
  int LookIndex = 14;

 protected:
  // Dressed as soon as it comes out, so its warning already shows the look's head.
  void OnEnabled() override;
  void OnStart() override;
};

}  // namespace torvik
