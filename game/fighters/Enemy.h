#pragma once
// A normal enemy: pooled, walking at one of two speeds, always turning to the player, carrying
// an off-screen arrow and dropping an item when it dies.
#include "game/fighters/BaseEnemy.h"

namespace torvik {

class Indicator;

class Enemy : public BaseEnemy {
 public:
  bool IsReadyOnMap = false;
  bool CanSit = true;
  eng::Transform* Player = nullptr;
  torvik::Indicator* Indicator = nullptr;

  void RandomMoveAnim();
  void SetMoveWithWaking1();
  void SetMoveWithWaking2();
  void UpdateIndicator();
  void RemoveIndicator();
  void UpdateFacing() override;
  void UpdateFacing2();

  void TakeDam(float dam, bool isKnowdown, eng::Vec3 damDirect, BaseCharacter* ower,
               DamSource damSource) override;
  using BaseEnemy::TakeDam;
  void SetDead() override;
  void MoveOnHit(bool isDamLeft, DamSource damSource) override;
  void DropItem() override;

 protected:
  void OnEnabled() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisabled() override;
};

}  // namespace torvik
