#pragma once
// A pick-up dropped by a dying enemy (coin, HP, the stick): thrown up, bounces five times with
// halving strength, then lies still and is collected when the player's fighter comes within 1.
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace eng {
class Rigidbody2D;
class Transform;
class GameObject;
}  // namespace eng

namespace torvik {

class DropItem : public eng::Component {
 public:
  DropItemType Type = DropItemType::Coin;
  eng::Vec3 _bottomPosition{};
  float Power = 0;
  eng::Rigidbody2D* _rigid = nullptr;
  eng::Transform* _transform = nullptr;
  bool _isActive = false;
  eng::GameObject* _shadow = nullptr;
  float _shadowOffsetY = -0.237f;
  // Number of landings so far (for tests and the trace).
  int Landings = 0;
  float Gravity = 30;  // units/s^2 while it flies

  void Init(eng::Vec3 startPosition, eng::Vec3 bottomPosition);
  void CollectItem();
  bool IsActive() const { return _isActive; }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  eng::Transform* Player() const;
  void Despawn();
};

// The stick weapon lying on the ground: one of three sticks, picked up into the weapon slot.
class GayItem : public eng::Component {
 public:
  // The stick picked up is one of this many weapons, drawn when the item comes on.
  static constexpr int kWeaponCount = 3;
  int gayIndex = 0;
  void Collect();
  // The weapons' picture name ("weapon_01"), written into `buffer`.
  static std::string_view WeaponName(int index, char (&buffer)[24]);
  // Interns every weapon's picture name, so picking one up adds no name mid-fight.
  static void InternWeaponNames();

 protected:
  void OnEnabled() override;
};

}  // namespace torvik
