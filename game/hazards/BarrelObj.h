#pragma once
// A coloured barrel of fire or ice: shakes when struck and, when its HP runs out, bursts and
// hurts every fighter in its blast box (fighters of both sides, never other barrels). Fire
// knocks them down; ice freezes them where they stand.
#include <string>

#include "engine/math/Vec.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Scene.h"
#include "game/hazards/BaseBarrel.h"

namespace eng {
class SpriteRenderer;
}

namespace torvik {

class BarrelObj : public BaseBarrel {
 public:
  static constexpr const char* fireBarrelExplode = "fire_barrel_explode";
  static constexpr const char* fireBarrelHitLeft = "fire_barrel_hit_left";
  static constexpr const char* fireBarrelHitRight = "fire_barrel_hit_right";
  static constexpr const char* fireBarrelHitIdle = "fire_barrel_idle";
  static constexpr const char* iceBarrelExplode = "ice_barrel_explode";
  static constexpr const char* iceBarrelHitLeft = "ice_barrel_hit_left";
  static constexpr const char* iceBarrelHitRight = "ice_barrel_hit_right";
  static constexpr const char* iceBarrelHitIdle = "ice_barrel_idle";
  static constexpr float BlastDamage = 15;
  static constexpr int MaxBlastResults = 10;

  BarrelType barelType = BarrelType::Fire;
  // The blast area, around the barrel's foot.
  eng::Vec2 BlastSize{3.2f, 2.4f};
  eng::Vec2 BlastOffset{0, 0.6f};
  // The fighters' bodies stand tall from their feet, so the box alone would reach far down the
  // strip; a fighter is caught only when the feet are also this close to the barrel's line.
  float BlastDepth = 0.9f;
  // Whom the blast reaches: the bodies of the player and of enemies. Barrels sit on a layer of
  // their own, so one blast never sets off the next.
  eng::ContactFilter2D _fillter;
  // The burst shown for each kind, and the drawn barrel.
  const eng::ObjectTemplate* FireBlast = nullptr;
  const eng::ObjectTemplate* IceBlast = nullptr;
  eng::SpriteRenderer* Picture = nullptr;

  BarrelObj();
  void InitBarrel(BarrelType type);
  void TakeDam(float dam, eng::Transform& damSource) override;

  // The animation it shows now and whether it loops ("" before a type is given).
  const std::string& CurrentAnim() const { return *_anim; }
  bool IsAnimLooping() const { return _isLooping; }
  // Fighters hurt by its last blast.
  int LastBlastCount() const { return _lastBlastCount; }

 protected:
  void OnEnabled() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void PlayAnim(const std::string& name, bool isLoop);
  eng::Routine IdleReset();
  eng::Routine BlastStep();
  eng::Routine Removal();
  void Blast();

  std::string _barrelExplode, _barrelHitLeft, _barrelHitRight, _barrelIdle;
  eng::RoutineHandle _coroutine;
  bool _isInit = false;
  // Points at one of the four names above (or an empty one), so playing copies nothing.
  static inline const std::string kNoAnim;
  const std::string* _anim = &kNoAnim;
  bool _isLooping = false;
  float _animTime = 0;
  int _lastBlastCount = 0;
};

}  // namespace torvik
