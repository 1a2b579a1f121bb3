#pragma once
// The minimal face of anything that can be hit on the strip: the player's fighter, enemies and
// big bosses.
#include <functional>
#include <vector>

#include "engine/camera/PerspectiveCamera.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace eng {
class Transform;
}

namespace torvik {

class BaseEnemy;

class BaseCharacter : public eng::Component {
 public:
  std::vector<std::function<void()>> OnDie;
  BaseCharacter* Target = nullptr;
  eng::Transform* CharacterTransform = nullptr;
  bool IsKnowdown = false;
  bool IsDead = false;
  torvik::CharacterType CharacterType = torvik::CharacterType::NormalEnemy;

  // This character as an enemy, or null (the player). The fight's loops over its characters ask
  // this of every one every tick: a call, where a dynamic_cast would search the class tree.
  virtual BaseEnemy* AsEnemy() { return nullptr; }
  virtual const BaseEnemy* AsEnemy() const { return nullptr; }
  // Where on the fighting plane its body is drawn, generously: what the HUD keeps clear of.
  virtual eng::WorldRect DrawnArea() const;
  virtual bool CheckIsInAttack() { return false; }
  virtual void SetCharacterToAttackState() {}
  virtual void SetDead() {}
  virtual void TakeDam(float dam, bool isKnowdown, eng::Vec3 damDirect, BaseCharacter* ower,
                       DamSource damSource) {
    (void)dam, (void)isKnowdown, (void)damDirect, (void)ower, (void)damSource;
  }
  virtual void TakeDam(float dam, bool isKnowdown, eng::Vec3 damDirect, eng::Transform* ower,
                       DamSource damSource) {
    (void)dam, (void)isKnowdown, (void)damDirect, (void)ower, (void)damSource;
  }

 protected:
  void OnCreated() override;
};

}  // namespace torvik
