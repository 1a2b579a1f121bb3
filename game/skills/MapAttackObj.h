#pragma once
// Base of the map's attack launchers (the energy beam, the freezing laser, the fire orb): put
// just beyond one edge of the screen at the player's height, it keeps that place on the screen
// while the camera moves, warns, fires across the screen and goes back to its pool.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace torvik {

class MapAttackObj : public eng::Component {
 public:
  // How far beyond the screen edge the launcher waits, and where its warning sits from it.
  static constexpr float EdgeMargin = 1;
  static constexpr float WarningOffset = 2;
  static constexpr float WarningSeconds = 1.5f;
  // What it fires: a wave skill (beams) or a fire-ball bullet (orbs).
  const eng::ObjectTemplate* SurjaPrefab = nullptr;

  // Starts the attack from the left edge or the right one.
  void Init(bool isFromLeft);
  bool IsFromLeft() const { return _isFromLeft; }
  eng::Vec3 Offset() const { return _offset; }
  // Seconds since it was started.
  float Age() const { return _age; }

 protected:
  void OnEnabled() override {
    _isPlaced = false;
    _age = 0;
  }
  void OnUpdate() override;
  virtual eng::Routine AttackRoutine() = 0;
  // The warning (an effect with `life` seconds) as a child at the warning offset, turned into
  // the screen.
  eng::GameObject* ShowWarning(const eng::ObjectTemplate& recipe, float life);
  static void ReturnToEffectPool(eng::GameObject* effect);
  void ReturnToPool();
  static float CameraX();
  float Side() const { return _isFromLeft ? 1.f : -1.f; }

 private:
  bool _isFromLeft = false;
  bool _isPlaced = false;
  eng::Vec3 _offset{};
  float _age = 0;
};

}  // namespace torvik
