#pragma once
// The player's fighter: one object for the whole game, switched on for each fight, set up from
// the chosen fighter, counting the combo, and turned into the giant ape by a revive.
#include "game/core/FightPlayer.h"
#include "game/core/GameController.h"
#include "game/fighters/BaseEnemy.h"

namespace torvik {

class PlayerController : public BaseEnemy, public FightPlayer {
 public:
  static inline PlayerController* Instance = nullptr;
  // The controller's player as the fighter it is; null when there is none.
  static PlayerController* Of(const GameController* controller) {
    return controller ? static_cast<PlayerController*>(controller->player) : nullptr;
  }
  eng::GameObject* Shadow = nullptr;
  float CountTotalComboCountDown = 0;
  bool IsRevive = false;

  void SetInfor(const torvik::CharacterInfor& characterInfor);
  void CheckSlowMap() override;
  void SetToMonkey();

  eng::GameObject& PlayerObject() override { return GetGameObject(); }
  void SetModeHp(float hp) override;
  void PrepareForFight(const torvik::CharacterInfor& infor, bool isKid) override;
  void Revive() override;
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
  // Whether a fighter nearer the camera stands over the player's body, so only his outline
  // would be seen; the outline fades in and out over a few frames.
  bool IsHiddenByAnyone() const;
  void UpdateSilhouette(float dt);

  eng::RoutineHandle _slowMap;
  float _silhouette = 0;
};

}  // namespace torvik
