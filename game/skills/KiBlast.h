#pragma once
// One ki blast shot from a fighter's hands: a bullet of its side from the object pool, flying
// the way the fighter faces, with the flash at the muzzle.
#include "engine/math/Vec.h"

namespace eng {
class GameObject;
}

namespace torvik {

class BaseEnemy;

class KiBlast {
 public:
  // What a ki blast deals, whoever fires it.
  static constexpr float Damage = 10;
  // `scale` stretches the muzzle offset (bigger fighters). Null when no bullet could be made.
  static eng::GameObject* Fire(BaseEnemy& shooter, float dam, float scale = 1);
};

}  // namespace torvik
