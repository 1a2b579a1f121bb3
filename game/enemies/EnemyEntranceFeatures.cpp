/*
 * Puts map enemies into a level in two ways: seated groups placed in one go, and pairs released at
 * both edges by a timed routine. AddTo builds the two templates, so it comes before either step.
 * Both steps then go through CreateInMapEnemy, which spawns from the shared pool and enters the
 * fighter in the level's Enemies list. Without a CurLevelInfor neither step does anything. The
 * remaining steps are passed along the Next chain.
 */
#include "game/enemies/EnemyEntranceFeatures.h"

#include <algorithm>

#include "engine/platform/AppPaths.h"
#include "engine/platform/Random.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/trace/Trace.h"
#include "game/core/EffectManager.h"
#include "game/core/EnemyInfor.h"
#include "game/core/FightLevel.h"
#include "game/core/GameConfig.h"
#include "game/core/GamePool.h"
#include "game/core/LevelInfor.h"
#include "game/core/Yielders.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/Enemy.h"

namespace torvik {

namespace {

// The wall object's current position wins; the stored bound serves only when the level has no wall
// object. RightX follows the same rule.
float LeftX(const FightLevel& level) {
  return level.LeftBoundBox ? level.LeftBoundBox->GetTransform().Position().x : level.LeftBound;
}
float RightX(const FightLevel& level) {
  return level.RightBoundBox ? level.RightBoundBox->GetTransform().Position().x : level.RightBound;
}

void TraceSpawn(const char* kind, const Enemy& e) {
  auto& tr = eng::Trace::Global();
  // Leaves before the event's values are gathered, so a spawn costs almost nothing while tracing
  // is off.
  if (!tr.IsOn()) return;
  const eng::Vec3 p = e.GetTransform().Position();
  tr.Event("map_enemy_spawned", {{"entrance", kind},
                                 {"x", p.x},
                                 {"y", p.y},
                                 {"hp", e.CharacterHp ? e.CharacterHp->MaxHp : 0.f}});
}

}  // namespace

EnemyEntranceFeatures* EnemyEntranceFeatures::AddTo(eng::GameObject& managers, LevelFeatures* next,
                                                    const FighterAssets& assets,
                                                    eng::TreeLoader& loader) {
  // The component belongs to `managers`; the returned pointer is only a handle to it.
  auto* f = managers.AddComponent<EnemyEntranceFeatures>();
  f->Next = next;
  f->InMapEnemy = EnemyTemplates::MapEnemy(assets, eng::AppPaths::GameDataDir().string(), loader,
                                           "bt/enemy_sit.json", "InMapEnemy");
  f->EnemyMoveFormSidePrefab =
      EnemyTemplates::MapEnemy(assets, eng::AppPaths::GameDataDir().string(), loader,
                               "bt/enemy_side.json", "EnemyMoveFormSidePrefab");
  return f;
}

Enemy* EnemyEntranceFeatures::CreateInMapEnemy(FightLevel& level, const eng::ObjectTemplate& prefab,
                                               eng::Vec3 position, bool isFacingLeft) {
  if (!GamePool::ObjPool) return nullptr;
  eng::GameObject* o = GamePool::ObjPool->Spawn(prefab, position);
  Enemy* e = o ? o->GetComponent<Enemy>() : nullptr;
  // A failed spawn, or an object without an Enemy component, ends here before the level is
  // touched, so callers need only test for null.
  if (!e) return nullptr;
  e->IsReadyOnMap = true;
  if (isFacingLeft)
    e->SetFacingLeft();
  else
    e->SetFacingRight();
  // Facing and IsReadyOnMap are set before this call, and the fighter joins Enemies only after it,
  // so the list receives it already initialised.
  level.InitEnemies(*e, position, EnemyInfor{}, -1);
  level.Enemies.push_back(e);
  return e;
}

void EnemyEntranceFeatures::PlaceSittingGroups(FightLevel& level) {
  const LevelInfor* l = level.CurLevelInfor;
  if (!l) return;
  // Each count is clamped on its own, because two negatives would multiply to a positive: -2
  // groups of -3 members would otherwise pass the test below as 6.
  const int groups = std::max(0, l->SoNhomTrenMap), members = std::max(0, l->SoLuongMoiNhom);
  if (groups * members <= 0) return;
  // Prewarms for the full head count before the first spawn: 3 groups of 4 ask for 12.
  if (GamePool::ObjPool) GamePool::ObjPool->Prewarm(InMapEnemy, groups * members);
  const float left = LeftX(level), right = RightX(level);
  const float top = GameConfig::Instance ? GameConfig::Instance->TopY : 1.f;
  const float bottom = GameConfig::Instance ? GameConfig::Instance->BottomY : -1.f;
  auto& rng = eng::Random::Global();
  for (int g = 0; g < groups; ++g) {
    // The centre lies on y 0 and may fall right at a wall; the clamp on each member pulls the
    // group back inside.
    const eng::Vec3 centre{rng.Range(left, right), 0, 0};
    for (int m = 0; m < members; ++m) {
      const float ox = rng.Range(-GroupSpread, GroupSpread),
                  oy = rng.Range(-GroupSpread, GroupSpread);
      // Members stay on the ground strip and inside the side walls, where they can be reached.
      eng::Vec3 p{std::clamp(centre.x + ox, left + 1, right - 1),
                  std::clamp(centre.y + oy, bottom, top), 0};
      // Members turn towards the group's centre: with the centre at 5, one at 6 faces left and one
      // at 4 faces right. The comparison uses the clamped position, and a member exactly at the
      // centre's x faces right.
      if (const Enemy* e = CreateInMapEnemy(level, InMapEnemy, p, centre.x < p.x))
        TraceSpawn("sit", *e);
    }
  }
}

void EnemyEntranceFeatures::StartSideWalkers(FightLevel& level) {
  if (!level.CurLevelInfor) return;
  const int pairs = std::max(0, level.CurLevelInfor->NumEnemyMoveFromSide);
  // Pairs arrive over time, so the prewarm is capped at 6: one pair asks for 2, five pairs ask for
  // 6 instead of 10.
  if (GamePool::ObjPool && pairs > 0)
    GamePool::ObjPool->Prewarm(EnemyMoveFormSidePrefab, std::min(2 * pairs, 6));
  level.RoutineHost().StartRoutine(SpawnEnemiesMoveFrom2Sides(&level));
}

// Needs a non-null CurLevelInfor, which StartSideWalkers checks before starting it. Delay, pair
// count and both entry points are read once before the loop, so later changes to the level's data
// or walls do not affect a running routine. `level` is a plain pointer and must stay valid across
// every wait.
eng::Routine EnemyEntranceFeatures::SpawnEnemiesMoveFrom2Sides(FightLevel* level) {
  const float wait = static_cast<float>(level->CurLevelInfor->DelaySpawnMoveFromSide);
  const int pairs = level->CurLevelInfor->NumEnemyMoveFromSide;
  const eng::Vec3 leftPoint{LeftX(*level) + 1, 0, 0}, rightPoint{RightX(*level) - 1, 0, 0};
  for (int i = 0; i < pairs; ++i) {
    // Each fighter enters one unit inside its wall and faces inward: the left one looks right, the
    // right one looks left.
    for (const auto& [p, isFacingLeft] :
         {std::pair{leftPoint, false}, std::pair{rightPoint, true}}) {
      const Enemy* e = CreateInMapEnemy(*level, EnemyMoveFormSidePrefab, p, isFacingLeft);
      // Skips only this side; the other side still gets its fighter and the wait below still
      // follows.
      if (!e) continue;
      if (EffectManager::Instance) EffectManager::Instance->CreateTeleEffect(p);
      TraceSpawn(isFacingLeft ? "right" : "left", *e);
    }
    // The wait comes after a pair, so the first pair appears without delay.
    co_await Yielders::Get(wait);
  }
}

// ---- the other steps belong to the next set ----

void EnemyEntranceFeatures::SpawnBubbles(FightLevel& l) {
  // Like the other plain forwards below, this step does nothing when no further set is chained.
  if (Next) Next->SpawnBubbles(l);
}
void EnemyEntranceFeatures::PlaceRandomBoxes(FightLevel& l) {
  if (Next) Next->PlaceRandomBoxes(l);
}
void EnemyEntranceFeatures::SpawnBigBoss(FightLevel& l) {
  if (Next) Next->SpawnBigBoss(l);
}
void EnemyEntranceFeatures::StartFallingFire(FightLevel& l) {
  if (Next) Next->StartFallingFire(l);
}
void EnemyEntranceFeatures::PlaceBarrels(FightLevel& l) {
  if (Next) Next->PlaceBarrels(l);
}
void EnemyEntranceFeatures::StartBeams(FightLevel& l) {
  if (Next) Next->StartBeams(l);
}
void EnemyEntranceFeatures::StartFireOrbs(FightLevel& l) {
  if (Next) Next->StartFireOrbs(l);
}
void EnemyEntranceFeatures::PlaceSticks(FightLevel& l) {
  if (Next) Next->PlaceSticks(l);
}
void EnemyEntranceFeatures::PlaceFireTraps(FightLevel& l) {
  if (Next) Next->PlaceFireTraps(l);
}
void EnemyEntranceFeatures::PlaceSpikeTraps(FightLevel& l) {
  if (Next) Next->PlaceSpikeTraps(l);
}
void EnemyEntranceFeatures::StartBigBall(FightLevel& l) {
  if (Next) Next->StartBigBall(l);
}
void EnemyEntranceFeatures::StartRollingBarrels(FightLevel& l) {
  if (Next) Next->StartRollingBarrels(l);
}
// Unlike the other forwards, this one falls back to the base class, so a level whose chain ends
// here still gets its background.
void EnemyEntranceFeatures::LoadBackground(FightLevel& l) {
  if (Next)
    Next->LoadBackground(l);
  else
    BackgroundFeatures::LoadBackground(l);
}

}  // namespace torvik
