#pragma once
// The player's fighter: one object for the whole game, switched on for each fight, set up from
// the chosen fighter, counting the combo, and turned into the giant ape by a revive.
#include "game/fighters/BaseEnemy.h"

namespace torvik {

class PlayerController : public BaseEnemy {
 public:
  static inline PlayerController* Instance = nullptr;
  eng::GameObject* Shadow = nullptr;
  float CountTotalComboCountDown = 0;
  bool IsRevive = false;

  void SetInfor(const torvik::CharacterInfor& characterInfor);
  void CheckSlowMap();
  void SetToMonkey();
  void HitDamage(float f) { (void)f; }

  void TakeDam(float dam, bool isKnowdown, eng::Vec3 damDirect, BaseCharacter* ower,
               DamSource damSource) override;
  using BaseEnemy::TakeDam;
  void MoveOnHit(bool isDamLeft, DamSource damSource) override;
  void OnComboHit() override;
  void SetDefaultBox() override;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  eng::RoutineHandle _slowMap;
};

}  // namespace torvik
