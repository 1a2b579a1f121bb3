/*
 * Lets a dropped item fall, bounce to rest and be collected by a player who comes near. OnEnabled
 * resets the item, Init gives it a start point, a floor height and a launch velocity, and OnUpdate
 * then runs one of two phases chosen by _isActive: bouncing, or waiting for the player.
 * CollectItem grants the reward for the item's Type and returns the object to the effect pool,
 * except that a weapon is handled by the GayItem component on the same object.
 */
#include "game/fighters/DropItem.h"

#include <algorithm>
#include <cstdio>

#include "engine/anim/NameTable.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/EffectManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/core/GameHelper.h"
#include "game/core/GamePool.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/FightTrace.h"
#include "game/fighters/PlayerController.h"

namespace torvik {

void DropItem::OnCreated() {
  _transform = &GetTransform();
  _rigid = GetGameObject().GetComponent<eng::Rigidbody2D>();
  _shadow = GetGameObject().Find("Shadow");
}

void DropItem::OnEnabled() {
  _isActive = false;
  Landings = 0;
  // The last landing leaves the body Kinematic, so a reused item must be made Dynamic again to
  // fall.
  if (_rigid) _rigid->SetBodyType(eng::RigidbodyType2D::Dynamic);
}

eng::Transform* DropItem::Player() const {
  return PlayerController::Instance ? &PlayerController::Instance->GetTransform() : nullptr;
}

void DropItem::Init(eng::Vec3 startPosition, eng::Vec3 bottomPosition) {
  auto& rng = eng::Random::Global();
  if (_rigid) {
    _rigid->SetVelocity({0, 0});
    _rigid->SetVelocity({rng.Range(-2.f, 2.f), rng.Range(1.f, 2.f)});
  }
  float top = GameConfig::Instance ? GameConfig::Instance->TopY : 1.f;
  _bottomPosition = bottomPosition;
  // The floor is lowered to TopY when it lies above it: with TopY at 1, a requested height of 3
  // becomes 1.
  if (_bottomPosition.y > top) _bottomPosition.y = top;
  Power = 10;
  _transform->SetPosition({startPosition.x, startPosition.y, _bottomPosition.y / 100.f});
  _transform->SetRotation(0);
}

void DropItem::OnUpdate() {
  if (!_isActive) {
    // The item pulls itself down, so its fall does not depend on the world's gravity setting.
    if (_rigid) {
      eng::Vec2 v = _rigid->Velocity();
      _rigid->SetVelocity({v.x, v.y - Gravity * GetScene().Time().DeltaTime()});
    }
    eng::Vec3 p = _transform->Position();
    // Snapping to the floor height starts each bounce from the same level, however far the last
    // step sank below it.
    if (p.y <= _bottomPosition.y) {
      _transform->SetPosition({p.x, _bottomPosition.y, 0});
      GameHelper::OrderByY(*_transform);
      ++Landings;
      // Power starts at 10 and halves on each landing: the item leaves the floor at 10, 5, 2.5,
      // 1.25 and 0.625, then 0.3125 is cut to 0. The sixth landing therefore ends the fall and
      // opens the item for collection.
      if (Power > 0) {
        if (_rigid) _rigid->SetVelocity({_rigid->Velocity().x, Power});
        Power *= 0.5f;
        if (Power < 0.5f) Power = 0;
      } else {
        _isActive = true;
        if (_rigid) {
          _rigid->SetBodyType(eng::RigidbodyType2D::Kinematic);
          _rigid->SetVelocity({0, 0});
        }
      }
      if (_shadow)
        _shadow->GetTransform().SetPosition(
            {_transform->Position().x, _bottomPosition.y + _shadowOffsetY, 0});
    }
    return;
  }
  eng::Transform* player = Player();
  // Only x and y count, so the depth value in z cannot keep the item out of reach.
  if (player && player->Owner().IsActiveInHierarchy() &&
      eng::Vec2::Distance(player->Position().XY(), _transform->Position().XY()) < 1)
    CollectItem();
}

void DropItem::Despawn() {
  if (GamePool::EffectPool && GamePool::EffectPool->IsSpawned(&GetGameObject()))
    GamePool::EffectPool->Despawn(&GetGameObject());
}

void DropItem::CollectItem() {
  auto* em = EffectManager::Instance;
  auto* gc = GameController::Instance;
  eng::Vec3 p = _transform->Position();
  switch (Type) {
    case DropItemType::Coin:
      if (em) em->SpawnAt(em->HitCoin, 1.5f, p);
      if (gc) {
        gc->PlaySound(FightSound::HitCoin);
        if (gc->Seams.AddTotalCoin) gc->Seams.AddTotalCoin(2);
        gc->CurCoin += 2;
      }
      FightTrace::PickedUp(Type);
      Despawn();
      break;
    case DropItemType::Hp:
      if (em) em->SpawnAt(em->HitHpItem, 1.5f, p);
      // AddHp stops at the maximum, so a player at 80 of 100 ends at 100, and the item is used up
      // even at full hp.
      if (PlayerController::Instance && PlayerController::Instance->CharacterHp)
        PlayerController::Instance->CharacterHp->AddHp(50);
      FightTrace::PickedUp(Type);
      Despawn();
      break;
    case DropItemType::Gay:
      // A player who already holds a weapon leaves the item lying; the test repeats each frame
      // while the player is near. Collect does its own trace and despawn, so this case has
      // neither.
      if (PlayerController::Instance && !PlayerController::Instance->IsGay) {
        if (auto* g = GetGameObject().GetComponent<GayItem>()) g->Collect();
      }
      break;
    case DropItemType::Diamond:
      // Nothing gives diamonds in a fight yet; the item must not lie forever either.
      FightTrace::PickedUp(Type);
      Despawn();
      break;
  }
}

void GayItem::OnEnabled() { gayIndex = eng::Random::Global().Range(0, kWeaponCount); }

// Names count from one: index 0 gives weapon_01 and index 9 gives weapon_10. The returned view
// points into the caller's buffer, which must outlive it. snprintf returns a negative number on
// failure and the untruncated length when the text does not fit, hence the clamp to the 23
// characters the buffer can hold.
std::string_view GayItem::WeaponName(int index, char (&buffer)[24]) {
  const int n = std::snprintf(buffer, sizeof buffer, "weapon_%02d", index + 1);
  return {buffer, static_cast<std::size_t>(std::clamp(n, 0, 23))};
}

// Builds the names with WeaponName, as Collect does, so the interned spellings match the ones
// requested later.
void GayItem::InternWeaponNames() {
  char buffer[24];
  for (int i = 0; i < kWeaponCount; ++i) eng::NameTable::Intern(WeaponName(i, buffer));
}

void GayItem::Collect() {
  // Cleared before the player is looked up, so the flag drops even when there is no player to take
  // the weapon.
  GameController::HasGayInMap = false;
  PlayerController* player = PlayerController::Instance;
  if (player && player->AnimController && player->AnimController->Anim) {
    char name[24];
    player->AnimController->Anim->GetSkeleton().SetAttachment(GameConfig::AttackmentWeapon,
                                                              WeaponName(gayIndex, name));
  }
  if (player) player->SetGay();
  if (auto* em = EffectManager::Instance)
    em->SpawnAt(em->HitWeaponItem, 0.5f, GetTransform().Position());
  FightTrace::PickedUp(DropItemType::Gay);
  if (GamePool::EffectPool && GamePool::EffectPool->IsSpawned(&GetGameObject()))
    GamePool::EffectPool->Despawn(&GetGameObject());
}

}  // namespace torvik
