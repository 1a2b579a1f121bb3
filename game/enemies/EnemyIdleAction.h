#pragma once
// State Idle: a short stand (0.1 to 0.8 s), or, for a fighter allowed to wander, a walk to and
// fro for its pacing row's IdleTime that turns back at the camera edge and at the level bounds.
// A tournament opponent idling too long after its last combo is sent to the player instead.
#include "engine/bt/FieldSet.h"
#include "engine/math/Vec.h"
#include "game/actions/BaseAction.h"

namespace torvik {

class Enemy;
class TournamentInfor;

enum class IdleState : std::int32_t { Stand = 0, MoveAround = 1 };

class EnemyIdleAction : public BaseAction {
 public:
  torvik::IdleState IdleState = torvik::IdleState::Stand;
  bool IsRunning = false;
  bool IsRunning1 = false;
  bool IsTournamentEnemy = false;
  TournamentInfor* tournamentInfor = nullptr;

  static void DeclareFields(eng::FieldSet<EnemyIdleAction>& f) {
    f.Bool("IsTournamentEnemy", &EnemyIdleAction::IsTournamentEnemy);
  }

 protected:
  void OnAwake() override;
  void OnStart() override { IsRunning1 = false; }
  eng::TaskStatus OnUpdate() override;

 private:
  eng::TaskStatus MoveAround();
  void ResetMove();
  void NewMoveTime();

  Enemy* _enemy = nullptr;
  float _curTime = 0;
  float _moveTime = 0;
  eng::Vec3 _moveDirect{};
};

}  // namespace torvik
