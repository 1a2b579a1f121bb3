#pragma once
// The common part of everything on the strip that breaks when struck (coloured barrels, plain
// boxes): its HP, a live flag so it breaks once, and the drops and effects of a break.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace eng {
class BoxCollider2D;
class Transform;
struct ObjectTemplate;
}  // namespace eng

namespace torvik {

class BaseBarrel : public eng::Component {
 public:
  float hp = 30;
  float curHp = 0;

  // A blow of `dam` from whoever stands at `damSource`.
  virtual void TakeDam(float dam, eng::Transform& damSource) { (void)dam, (void)damSource; }
  bool IsLive() const { return _isLive; }

  // What the fighters' attack boxes and skills call for each barrel collider they strike:
  // passes the blow to the barrel that owns the collider, if any.
  static void HitCollider(eng::BoxCollider2D& box, float dam, eng::Transform& source);

  // Coins (and sticks) dropped by breaks since the scene started, for the run record.
  static inline int DroppedCoins = 0;
  static inline int DroppedSticks = 0;
  // Back to the values a fresh game starts with, hooks included.
  static void ResetStatics();

 protected:
  void OnEnabled() override;
  void ShowHitBox() const;
  // One pick-up from the effect pool, thrown from 1.5 above the barrel onto 0.5 above it.
  void Drop(const eng::ObjectTemplate& item, DropItemType type) const;
  // Back into the pool that holds it, or destroyed when no pool does.
  void ReturnToPool();
  // How opaque the prop is drawn this frame: it fades while it stands in front of the player
  // and over him, so he is never lost behind it, and comes back once he steps clear.
  float CoverAlpha(float dt);

  bool _isLive = true;
  float _coverAlpha = 1;
};

}  // namespace torvik
