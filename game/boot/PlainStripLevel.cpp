/*
 * Runs a fight without a story level, acting as the current FightLevel from creation to
 * destruction. Loading sets the camera limits and background, then spawns the enemies into two
 * lists: Enemies holds the current foes, while _spawned keeps every one until the next load, for
 * the summary. A player's death enters through CheckGameover, which can start a delayed revive.
 */
#include "game/boot/PlainStripLevel.h"

#include "engine/camera/CameraController.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/background/BackgroundBuilder.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/core/GameHelper.h"
#include "game/core/GamePool.h"
#include "game/core/Indicator.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/Enemy.h"

namespace torvik {

void PlainStripLevel::OnCreated() { Current = this; }
void PlainStripLevel::OnDestroyed() {
  // A newer level may already have taken over Current, and that one must stay.
  if (Current == this) Current = nullptr;
}

void PlainStripLevel::LoadMap(GameMode) {
  GameConfig::MoveSpeedRate = 1;
  KilledCount = 0;
  Enemies.clear();
  _spawned.clear();
  if (auto* gc = GameController::Instance; gc && gc->Camera()) {
    auto* cam = gc->Camera();
    cam->UseLeftBoundary = cam->UseRightBoundary = true;
    cam->LeftBoundary = -Radius;
    cam->RightBoundary = Radius;
  }
  // The plain strip always fights in front of the first stage.
  if (BackgroundBuilder* bg = BackgroundBuilder::Instance) {
    std::string error;
    if (!bg->LoadBackground(0, false, error)) eng::Log::Warn("background: " + error);
  }
  for (int i = 0; i < EnemyCount; ++i) {
    // Lanes repeat in threes: with the default spacing, enemies 0, 1 and 2 stand at (3, 0), (5.5,
    // 0.7) and (8, -0.7).
    float y = (i % 3 == 0) ? 0.f : (i % 3 == 1 ? 0.7f : -0.7f);
    SpawnEnemy(FirstEnemyX + EnemySpacing * static_cast<float>(i), y, i);
  }
}

Enemy* PlainStripLevel::SpawnEnemy(float x, float y, int look) {
  if (!EnemyTemplate || !GamePool::ObjPool) return nullptr;
  eng::GameObject* o = GamePool::ObjPool->Spawn(*EnemyTemplate, {x, y, 0});
  auto* e = o ? o->GetComponent<Enemy>() : nullptr;
  if (!e) return nullptr;
  e->SetPosition(e->CorrectPosition({x, y, 0}));
  GameHelper::OrderByY(e->GetTransform());
  if (EnemyLooks && !EnemyLooks->empty()) {
    // Looks wrap round: with two looks, enemy 2 gets look 0 again.
    const CharacterInfor& infor =
        (*EnemyLooks)[static_cast<std::size_t>(look) % EnemyLooks->size()];
    e->CharacterInfor = infor;
    e->AnimController->InitAttackInfor(infor);
    e->UpdateUltimateData();
  }
  e->CharacterHp->MaxHp = EnemyHp;
  e->CharacterHp->CurHp = EnemyHp;
  e->CharacterHp->UpdateHp();
  e->RemoveGay();
  if (IndicatorTemplate && GamePool::EffectPool) {
    if (eng::GameObject* io = GamePool::EffectPool->Spawn(*IndicatorTemplate, {x, y, 0})) {
      e->Indicator = io->GetComponent<Indicator>();
      e->UpdateIndicator();
    }
  }
  Enemies.push_back(e);
  _spawned.push_back(e);
  return e;
}

void PlainStripLevel::OnEnemyDead(Enemy& enemy) {
  ++KilledCount;
  Forget(&enemy);
}

void PlainStripLevel::ClearLevel() {
  // Also drops a revive still waiting out its delay; _spawned is left alone.
  StopAllRoutines();
  Enemies.clear();
}

void PlainStripLevel::CheckGameover() {
  GameController::GameState = GameState::Gameover;
  if (!IsAutoRevive || !CanRevive) return;
  CanRevive = false;
  StartRoutine([]() -> eng::Routine {
    co_await eng::WaitRealSeconds{2};
    // The state may have changed during the wait, so both the controller and the game-over state
    // are checked again.
    if (GameController::Instance && GameController::GameState == GameState::Gameover)
      GameController::Instance->RevivePlayer();
  }());
}

}  // namespace torvik
