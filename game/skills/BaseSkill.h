#pragma once
// Base of the projectiles of ultimates and map attacks: once started they find and hurt their
// targets by themselves. Holds the owner (none for map skills), the side it hurts and the shared
// strikes on the big fire ball and on barrels, and returns itself to its pool when done.
#include <array>
#include <span>

#include "engine/math/Vec.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "game/fighters/BaseEnemy.h"

namespace eng {
class BoxCollider2D;
}

namespace torvik {

class BaseSkill : public eng::Component {
 public:
  float Power = 0;        // 0..1, the HUD timing meter's fill when spawned
  float DefaultDam = 10;  // damage per blow without an owner
  eng::LayerMask TargetMask;
  BaseEnemy* Owner = nullptr;

  virtual void StartSkill(BaseEnemy* owner);
  // Part of the fight's named operations; nothing calls it yet.
  virtual void SetHitData(int hit, bool multi) { (void)hit, (void)multi; }
  // Part of the fight's named operations; nothing calls it yet.
  virtual void OwnerPushSpeed(float speed) { (void)speed; }
  // Part of the fight's named operations; nothing calls it yet.
  virtual void OppenentPushSpeed(float speed) { (void)speed; }
  // Part of the fight's named operations; nothing calls it yet.
  virtual bool CanHitOppenent() { return false; }
  // Part of the fight's named operations; nothing calls it yet.
  virtual void GetDestroy() {}
  virtual void SetDirect(eng::Vec3 direct) { (void)direct; }

  // The owner while that spawn of it lives (a pooled enemy that died and came back as another
  // is no longer the owner).
  BaseEnemy* GetOwner() const { return _owner.Get(); }
  // On big-ball levels: the first big fire ball in the box takes the skill's power.
  void CheckFireBall(eng::Vec2 center, eng::Vec2 boxSize, float angleDegrees, bool isKnock);
  // Every barrel or box in the box (not turned) takes 5.
  void CheckHitBarrell(eng::Vec2 center, eng::Vec2 boxSize);
  // Back to the object pool that holds it, else destroyed. Only while active.
  void RemoveSkill();

  // Damage of one blow: the owner's ultimate damage, or DefaultDam without an owner.
  float UltimateDamage() const;
  // The fighters of the target side whose body lies in the box, without duplicates; the result
  // lives until the next query of any skill.
  std::span<BaseCharacter* const> FindTargets(eng::Vec2 center, eng::Vec2 size, float angleDegrees);
  // One blow with the trace of the tick; false when it passed over a player who is down.
  bool Strike(BaseCharacter& victim, float dam, bool isKnock, eng::Vec3 point, int tick);

 protected:
  double Now() const;
  float DeltaTime() const;
  float CameraX() const;

 private:
  FighterRef _owner;
};

}  // namespace torvik
