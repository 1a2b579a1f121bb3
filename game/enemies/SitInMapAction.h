#pragma once
// Entrance of an enemy placed sitting on the map: it sits down in the style of its walk, then
// loops "sit_loop" until it is hurt, frozen or the player comes within 1 unit; then it is
// released (CanSit cleared) and the rest of its tree takes over for good.
#include <cstdint>

#include "game/enemies/EntranceAction.h"

namespace torvik {

class SitInMapAction : public EntranceAction {
 public:
  enum class EnemyState : std::int32_t { None = 0, Sitting = 1, SitLoop = 2, StandUp = 3 };

  static constexpr const char* WalkToSit01 = "walk_to_sit_01";
  static constexpr const char* WalkToSit02 = "walk_to_sit_02";
  static constexpr const char* WalkToSit03 = "walk_to_sit_03";
  static constexpr const char* SitLoop = "sit_loop";
  // How near the player must come to wake a sitter.
  static constexpr float WakeDistance = 1;

  // The sit-down animation that matches a walk animation's name ("" when none does).
  static const char* SitAnimFor(const char* walkAnim);
  EnemyState State() const { return _enemyState; }
  void ActiveEnemy() override;

 protected:
  void OnStart() override;
  eng::TaskStatus Enter() override;

 private:
  EnemyState _enemyState = EnemyState::None;
  float _duration = 0;
};

}  // namespace torvik
