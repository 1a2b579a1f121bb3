/*
 * Fills a level with its obstacles and timed attacks, and links other classes to them. OnCreated
 * installs the hooks that fighters, skills and the big ball call, and OnDestroyed removes them.
 * The Place methods spawn pooled objects once, while the Start methods and SpawnSpitFires run
 * routines on the level's routine host that spawn over time. Lists of pool references remember
 * much of what was spawned, and counters record the volleys. PlaceRandomBoxes empties many of
 * those lists, so it has to run before the methods that fill them.
 */
#include "game/hazards/HazardFeatures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/CameraController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "game/core/EffectManager.h"
#include "game/core/FightLevel.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/core/GameHelper.h"
#include "game/core/GamePool.h"
#include "game/core/GameReferences.h"
#include "game/core/LevelInfor.h"
#include "game/fighters/BaseEnemy.h"
#include "game/fighters/DropItem.h"
#include "game/fighters/PlayerController.h"
#include "game/hazards/BarrelObj.h"
#include "game/hazards/BaseBarrel.h"
#include "game/hazards/BigFireBall.h"
#include "game/hazards/BubblePudra.h"
#include "game/hazards/FireBulletFalling.h"
#include "game/hazards/SpitFireObj.h"
#include "game/skills/MapAttackObj.h"
#include "game/skills/ObjAttackFireOrb.h"
#include "game/skills/SkillSeams.h"

namespace torvik {

// Installs the static hooks through which other classes reach the hazards. Some of the callbacks
// go through Instance, so it is set first. Every hook set here has to be cleared in OnDestroyed,
// or it would outlive this object.
void HazardFeatures::OnCreated() {
  Instance = this;
  BaseEnemy::OnHitBox = &BaseBarrel::HitCollider;
  Boxes.reserve(8);
  Barrels.reserve(16);
  Traps.reserve(16);
  _places.reserve(32);
  // The player's big moves find the ball through these: whether this is a big-ball level, where
  // the ball is, and the ball that owns a collider their check struck.
  SkillSeams::IsBigBall = [] {
    const FightLevel* l = FightLevel::Current;
    return l && l->CurLevelInfor && l->CurLevelInfor->IsBigBall;
  };
  // Gives the aim point only while a live, active ball exists. Otherwise it returns false and
  // leaves target untouched, so the caller must check the result.
  SkillSeams::TargetOfUltimate = [](eng::Vec3& target) {
    const BigFireBall* b = BigFireBall::Instance;
    if (!b || !b->isLife || !b->GetGameObject().IsActiveInHierarchy()) return false;
    target = b->AimPoint();
    return true;
  };
  // The struck box may be a child of the ball, so the owner is looked up through the parents. A
  // collider that belongs to no ball is ignored.
  SkillSeams::OnHitBigBall = [](eng::BoxCollider2D& box, float power, bool isKnock) {
    if (auto* b = box.GetGameObject().GetComponentInParent<BigFireBall>())
      b->TakeDamage(power, isKnock);
  };
  BigFireBall::OnDestroyedBall = &HazardFeatures::OnBigBallDestroyed;
  ObjAttackFireOrb::OnThrownBall = &HazardFeatures::OnFireOrbBallThrown;
  // A fighter that is not a BaseEnemy fails the cast and is left alone.
  SkillSeams::FreezeFighter = [](BaseCharacter& fighter) {
    // What stops the blow (a guard, a dash, the invulnerability of a big move) stops the ice.
    if (auto* e = dynamic_cast<BaseEnemy*>(&fighter);
        e && !e->IsDead && !e->IsBlockAttack && !e->IsBlock && !e->IsDash)
      Freeze(*e);
  };
  Bubbles.reserve(20);
  MapAttacks.reserve(8);
  FallingFire.reserve(16);
  FireOrbBalls.reserve(8);
}

void HazardFeatures::OnDestroyed() {
  // If another object has taken over Instance, the hooks are now that object's and must stay.
  if (Instance != this) return;
  Instance = nullptr;
  BaseEnemy::OnHitBox = nullptr;
  SkillSeams::IsBigBall = {};
  SkillSeams::TargetOfUltimate = {};
  SkillSeams::OnHitBigBall = {};
  BigFireBall::OnDestroyedBall = nullptr;
  ObjAttackFireOrb::OnThrownBall = nullptr;
  SkillSeams::FreezeFighter = {};
}

// ---- places ----

eng::Vec3 HazardFeatures::GetRandomPosition(float leftBoxX, float rightBoxX, float bottomY,
                                            float topY, eng::Random& random) {
  // Keeps spots 1 unit clear of both side walls, 0.2 above the bottom and 0.3 below the top. Walls
  // at -10 and 10 allow x from -9 to 9.
  const float x = random.Range(leftBoxX + 1, rightBoxX - 1);
  const float y = random.Range(bottomY + 0.2f, topY - 0.3f);
  return {x, y, 0};
}

// Draws a distance from x = 0 and then a side, so it treats the map as symmetric about 0 and needs
// only the right wall. With that wall at 10.5, x lies between -10 and 10.
eng::Vec3 HazardFeatures::GetRandomPositionInMap(float rightBoxX, const GameConfig& config,
                                                 eng::Random& random) {
  const float d = random.Range(0.f, rightBoxX - 0.5f);
  const int side = random.Range(0, 2);
  const float y = config.GetVerticalRandomWithPadding(0.3f);
  return {side == 1 ? d : -d, y, 0};
}

// Compares x and y only. A spot exactly minDistance away is accepted, and so is any spot when
// nothing has been placed yet.
bool HazardFeatures::CheckPosition(std::span<const eng::Vec3> placed, eng::Vec3 position,
                                   float minDistance) {
  for (const eng::Vec3& p : placed) {
    const float dx = p.x - position.x, dy = p.y - position.y;
    if (std::sqrt(dx * dx + dy * dy) < minDistance) return false;
  }
  return true;
}

// Draws random spots and keeps those far enough from the earlier ones. Each of the count spots
// gets at most MaxPlacementAttempts draws and is then given up, so a crowded strip cannot loop
// forever. As a result out may grow by fewer than count, which PlaceTraps checks.
void HazardFeatures::PlaceApart(int count, float leftBoxX, float rightBoxX, float bottomY,
                                float topY, eng::Random& random, std::vector<eng::Vec3>& out) {
  // Only spots added by this call are compared; whatever out held before is ignored.
  const std::size_t first = out.size();
  for (int i = 0; i < count; ++i) {
    for (int attempt = 0; attempt < MaxPlacementAttempts; ++attempt) {
      const eng::Vec3 p = GetRandomPosition(leftBoxX, rightBoxX, bottomY, topY, random);
      if (CheckPosition(std::span<const eng::Vec3>(out).subspan(first), p, TrapSpacing)) {
        out.push_back(p);
        break;
      }
    }
  }
}

// Uses the wall object where there is one, else a point half a unit outside the bound: a LeftBound
// of -8 gives -8.5. RightBoxX mirrors this.
float HazardFeatures::LeftBoxX(const FightLevel& level) const {
  return level.LeftBoundBox ? level.LeftBoundBox->GetTransform().Position().x
                            : level.LeftBound - 0.5f;
}
float HazardFeatures::RightBoxX(const FightLevel& level) const {
  return level.RightBoundBox ? level.RightBoundBox->GetTransform().Position().x
                             : level.RightBound + 0.5f;
}

// ---- barrels and boxes ----

eng::GameObject* HazardFeatures::GetRandomBarrel(const eng::ObjectTemplate& recipe,
                                                 FightLevel& level) {
  // Returns null when the pool or the configuration is missing, or when the spawn fails, so
  // callers must test the result before they use it. A non-null result also means that ObjPool
  // exists, which is why they can call RefOf without checking the pool again.
  if (!GamePool::ObjPool || !GameConfig::Instance) return nullptr;
  const eng::Vec3 p =
      GetRandomPositionInMap(RightBoxX(level), *GameConfig::Instance, eng::Random::Global());
  eng::GameObject* o = GamePool::ObjPool->Spawn(recipe, p);
  if (!o) return nullptr;
  GameHelper::OrderByY(o->GetTransform());
  return o;
}

void HazardFeatures::SpawnBarrels(const eng::ObjectTemplate& recipe, int number, BarrelType type,
                                  FightLevel& level) {
  for (int i = 0; i < number; ++i) {
    eng::GameObject* o = GetRandomBarrel(recipe, level);
    // One failed spawn ends the whole batch, leaving the barrels already placed.
    if (!o) return;
    if (auto* b = o->GetComponent<BarrelObj>()) b->InitBarrel(type);
    Barrels.push_back(GamePool::ObjPool->RefOf(o));
  }
}

void HazardFeatures::PlaceRandomBoxes(FightLevel& level) {
  // Every story level starts here, so the record of the last level's objects starts afresh.
  Boxes.clear();
  // These records are filled by the later placing and launching methods, so calling this after
  // them would lose track of what they spawned. Bubbles is not among them: SpawnBubblePudra clears
  // it itself.
  Barrels.clear();
  Traps.clear();
  MapAttacks.clear();
  FallingFire.clear();
  FireOrbBalls.clear();
  TrapsShort = 0;
  auto* refs = GameReferences::Instance;
  if (!refs) return;
  eng::Random& random = eng::Random::Global();
  const int count = random.Range(1, 4);
  for (int i = 0; i < count; ++i) {
    const int a = random.Range(0, 5);
    eng::GameObject* o = nullptr;
    // Draws above 2 give a red barrel, the others a plain one. Here fire and ice barrels both come
    // from the RedBarrel recipe and differ by the type passed to InitBarrel, whereas PlaceBarrels
    // takes ice barrels from BlueBarrel.
    if (a > 2) {
      o = GetRandomBarrel(refs->RedBarrel, level);
      const BarrelType type = random.Range(0, 2) == 0 ? BarrelType::Fire : BarrelType::Ice;
      if (o)
        if (auto* b = o->GetComponent<BarrelObj>()) b->InitBarrel(type);
    } else {
      o = GetRandomBarrel(refs->NormalBarrel, level);
    }
    if (o) Boxes.push_back(GamePool::ObjPool->RefOf(o));
  }
}

// Adds the barrels the level asks for to those PlaceRandomBoxes scattered. They are recorded in
// Barrels, the random ones in Boxes.
void HazardFeatures::PlaceBarrels(FightLevel& level) {
  auto* refs = GameReferences::Instance;
  if (!refs || !level.CurLevelInfor) return;
  const LevelInfor& l = *level.CurLevelInfor;
  for (int i = 0; i < l.NumberOfNormalBarrel; ++i)
    if (eng::GameObject* o = GetRandomBarrel(refs->NormalBarrel, level))
      Barrels.push_back(GamePool::ObjPool->RefOf(o));
  SpawnBarrels(refs->RedBarrel, l.NumberOfRedBarrel, BarrelType::Fire, level);
  SpawnBarrels(refs->BlueBarrel, l.NumberOfBlueBarrel, BarrelType::Ice, level);
}

// Sticks are drop items from the effect pool, and unlike barrels and traps they are not recorded
// in a list here.
void HazardFeatures::PlaceSticks(FightLevel& level) {
  auto* refs = GameReferences::Instance;
  if (!refs || !level.CurLevelInfor || !GamePool::EffectPool || !GameConfig::Instance) return;
  for (int i = 0; i < level.CurLevelInfor->AmountOfStick; ++i) {
    const eng::Vec3 p =
        GetRandomPositionInMap(RightBoxX(level), *GameConfig::Instance, eng::Random::Global());
    eng::GameObject* o = GamePool::EffectPool->Spawn(refs->GayItem, p);
    if (!o) return;
    if (auto* d = o->GetComponent<DropItem>()) d->Init(p, p);
  }
}

// ---- traps ----

void HazardFeatures::PlaceTraps(const eng::ObjectTemplate& recipe, int count,
                                std::string_view field, FightLevel& level) {
  if (count <= 0 || !GamePool::ObjPool || !GameConfig::Instance) return;
  // The list is a scratch buffer kept between calls to reuse its memory. Clearing it also means
  // that the spacing holds among the traps of one call, not between fire traps and spike traps.
  _places.clear();
  const GameConfig& c = *GameConfig::Instance;
  PlaceApart(count, LeftBoxX(level), RightBoxX(level), c.BottomY, c.TopY, eng::Random::Global(),
             _places);
  // If 10 traps are asked for and 7 fit, 3 are missing. TrapsShort adds up over both kinds of trap
  // until PlaceRandomBoxes resets it.
  const int missing = count - static_cast<int>(_places.size());
  if (missing > 0) {
    TrapsShort += missing;
    eng::Log::Warn("level " + std::to_string(level.CurLevelIndex() + 1) + ": " +
                   std::string(field) + " asks for " + std::to_string(count) + " traps but only " +
                   std::to_string(_places.size()) + " fit 1 unit apart; the rest are left out");
  }
  for (const eng::Vec3& p : _places) {
    eng::GameObject* o = GamePool::ObjPool->Spawn(recipe, p);
    if (!o) return;
    GameHelper::OrderByY(o->GetTransform());
    Traps.push_back(GamePool::ObjPool->RefOf(o));
  }
}

// MaxAmountSpitFire is the number of traps here and also the upper limit of a volley in
// SpitFireRoutine, so changing its meaning for one affects the other.
void HazardFeatures::PlaceFireTraps(FightLevel& level) {
  auto* refs = GameReferences::Instance;
  if (refs && level.CurLevelInfor)
    PlaceTraps(refs->FireTrap, level.CurLevelInfor->MaxAmountSpitFire, "MaxAmountSpitFire", level);
}

void HazardFeatures::PlaceSpikeTraps(FightLevel& level) {
  auto* refs = GameReferences::Instance;
  if (refs && level.CurLevelInfor)
    PlaceTraps(refs->SpikeTrap, level.CurLevelInfor->AmoundOfSpikeTrap, "AmoundOfSpikeTrap", level);
}

// ---- rolling barrels ----

eng::Vec3 HazardFeatures::RollLaneStart(int lane, float rightBoxX, float topY) {
  // Lanes are numbered from the top. Each further lane starts RollLaneStepX more to the left and
  // RollLaneStepY lower, which staggers the barrels. With the right wall at 10, lane 0 starts at x
  // = 12, 2 units beyond it.
  const float top = topY - RollLaneTopBelowTop;
  return {rightBoxX - RollLaneStepX * static_cast<float>(lane) + 2,
          top - RollLaneStepY * static_cast<float>(lane), 0};
}

void HazardFeatures::StartRollingBarrels(FightLevel& level) {
  RollVolleys = RolledBarrels = 0;
  // Run by the level, so that clearing the level stops the volleys with the waves.
  level.RoutineHost().StartRoutine(RollVolleyRoutine(&level));
}

eng::Routine HazardFeatures::RollVolleyRoutine(FightLevel* level) {
  for (;;) {
    // Read again on every round, because the level may have changed during the wait. Without level
    // data the routine ends for good.
    const LevelInfor* l = level->CurLevelInfor;
    if (!l) co_return;
    co_await eng::WaitSeconds{
        eng::Random::Global().Range(l->MinBarrelFireRate, l->MaxBarrelFireRate)};
    auto* refs = GameReferences::Instance;
    if (!refs || !GamePool::ObjPool || !GameConfig::Instance) co_return;
    ++RollVolleys;
    for (int i = 0; i < 3; ++i) {
      // Each of the three lanes is drawn separately, so a volley can hold anything from no barrel
      // to three. RollVolleys counts the empty ones too, while RolledBarrels counts only barrels
      // that really spawned.
      if (eng::Random::Global().Range(0, 2) != 1) continue;
      const eng::Vec3 p = RollLaneStart(i, RightBoxX(*level), GameConfig::Instance->TopY);
      if (eng::GameObject* o = GamePool::ObjPool->Spawn(refs->RollBarrel, p)) {
        GameHelper::OrderByY(o->GetTransform());
        ++RolledBarrels;
      }
    }
  }
}

// ---- big fire ball ----

void HazardFeatures::StartBigBall(FightLevel& level) {
  // Forgets the ball of an earlier level; BigBall stays empty until BigBallRoutine has spawned the
  // new one.
  BigBall = {};
  BigBallsDestroyed = 0;
  if (auto* gc = GameController::Instance; gc && gc->Camera())
    gc->Camera()->OffsetX = BigBallCameraOffset;
  // The seams are optional hooks, so each is tested before it is called.
  if (level.Seams.ShowPowerBar) level.Seams.ShowPowerBar(true);
  if (level.Seams.ShowBossWarning) level.Seams.ShowBossWarning();
  level.RoutineHost().StartRoutine(BigBallRoutine(&level));
}

eng::Routine HazardFeatures::BigBallRoutine(FightLevel* level) {
  co_await eng::WaitSeconds{BigBallDelay};
  if (level->Seams.ShowHintMarker) level->Seams.ShowHintMarker(true);
  auto* refs = GameReferences::Instance;
  auto* gc = GameController::Instance;
  if (!refs || !GamePool::BulletPool || !level->CurLevelInfor) co_return;
  // Read after the wait, so the ball enters relative to where the camera is by then: a camera at x
  // = 3 puts it at 11.
  const float camX = gc && gc->Camera() ? gc->Camera()->Camera().Position.x : 0.f;
  eng::GameObject* o = GamePool::BulletPool->Spawn(
      refs->BigFireBall, {camX + BigFireBall::EntryAheadOfCamera, BigFireBall::EntryY, 0});
  if (!o) co_return;
  GameHelper::OrderByY(o->GetTransform());
  BigBall = GamePool::BulletPool->RefOf(o);
}

// Static so that it can serve as a plain function pointer; it reaches the list through Instance.
// Dead references are dropped before each addition, which keeps the list from growing with every
// ball thrown.
void HazardFeatures::OnFireOrbBallThrown(eng::GameObject& ball) {
  if (!Instance || !GamePool::ObjPool) return;
  std::erase_if(Instance->FireOrbBalls, [](const eng::PooledRef& r) { return !r.IsAlive(); });
  Instance->FireOrbBalls.push_back(GamePool::ObjPool->RefOf(&ball));
}

void HazardFeatures::OnBigBallDestroyed() {
  FightLevel* level = FightLevel::Current;
  if (!Instance || !level) return;
  ++Instance->BigBallsDestroyed;
  // Run by the level so a new load drops it; a player who is down when the ball bursts wins
  // once back on his feet, never while the game-over screen is up.
  level->RoutineHost().StartRoutine(Instance->BigBallWin(level));
}

// Both conditions must hold in the same check: the game is being played, and the player, if there
// is one, is not dead.
eng::Routine HazardFeatures::BigBallWin(FightLevel* level) {
  co_await eng::WaitUntil{[] {
    return GameController::GameState == GameState::Playing &&
           !(PlayerController::Instance && PlayerController::Instance->IsDead);
  }};
  level->ShowLevelComplete();
}

// ---- flying hazards ----

namespace {
// Without a controller or a camera, the spawn positions are taken around x = 0.
float CameraX() {
  auto* gc = GameController::Instance;
  return gc && gc->Camera() ? gc->Camera()->Camera().Position.x : 0.f;
}
}  // namespace

void HazardFeatures::SpawnBubblePudra(FightLevel& level) {
  // Cleared before the checks, so the list is empty even when nothing can be spawned.
  Bubbles.clear();
  auto* refs = GameReferences::Instance;
  if (!refs || !GamePool::EffectPool || !GameConfig::Instance) return;
  eng::Random& random = eng::Random::Global();
  const int count = random.Range(15, 20);
  for (int i = 0; i < count; ++i) {
    const eng::Vec3 p = GetRandomPositionInMap(RightBoxX(level), *GameConfig::Instance, random);
    eng::GameObject* o = GamePool::EffectPool->Spawn(refs->BubblePudra, p);
    if (!o) return;
    // Init has to get the spawn point, since the bubble bobs around the position given there.
    if (auto* b = o->GetComponent<BubblePudra>()) b->Init(p);
    Bubbles.push_back(GamePool::EffectPool->RefOf(o));
  }
}

void HazardFeatures::StartFallingFire(FightLevel& level) {
  FireVolleys = 0;
  // Built at load, so a volley in full fight builds nothing.
  if (auto* refs = GameReferences::Instance; refs && GamePool::BulletPool && level.CurLevelInfor) {
    // Enough for two full volleys and two spare balls: with 3 balls at a time, 2 * 3 + 2 = 8 are
    // built.
    GamePool::BulletPool->Prewarm(
        refs->FireBullet, 2 * level.CurLevelInfor->NumOfFireBulletsFallingAtTheSameTime + 2);
    if (EffectManager::Instance && GamePool::EffectPool) {
      GamePool::EffectPool->Prewarm(EffectManager::Instance->Tam, 8);
      GamePool::EffectPool->Prewarm(refs->HazardFireSplash, 6);
    }
  }
  level.RoutineHost().StartRoutine(SpawnFireBullets(&level));
}

// The first volley falls at once, as the wait comes at the end of the round. Settings are fetched
// again after each wait, and the routine ends if any of them, or the bullet pool, is gone.
eng::Routine HazardFeatures::SpawnFireBullets(FightLevel* level) {
  for (;;) {
    const LevelInfor* l = level->CurLevelInfor;
    auto* refs = GameReferences::Instance;
    if (!l || !refs || !GamePool::BulletPool || !GameConfig::Instance) co_return;
    const GameConfig& c = *GameConfig::Instance;
    eng::Random& random = eng::Random::Global();
    ++FireVolleys;
    for (int i = 0; i < l->NumOfFireBulletsFallingAtTheSameTime; ++i) {
      // Balls start up to one CamWidth to either side of the camera and 7 to 8 units above the top
      // of the strip. Each has its own start and landing height, so the balls of a volley do not
      // come down in step.
      const float x = CameraX() + random.Range(-GameConfig::CamWidth, GameConfig::CamWidth);
      const float y = c.TopY + random.Range(7.f, 8.f);
      const float landY = c.GetVerticalRandom();
      eng::GameObject* o = GamePool::BulletPool->Spawn(refs->FireBullet, {x, y, 0});
      // A failed spawn drops the rest of this volley only; the next one tries again.
      if (!o) break;
      if (auto* f = o->GetComponent<FireBulletFalling>())
        f->Init({x, y, 0}, landY, l->FireBulletFallDirrect);
      // Balls that have gone back to the pool are removed first, so the list holds roughly those
      // still in play.
      std::erase_if(FallingFire, [](const eng::PooledRef& r) { return !r.IsAlive(); });
      FallingFire.push_back(GamePool::BulletPool->RefOf(o));
    }
    co_await eng::WaitSeconds{l->DelayBetween2FireBulletFalling};
  }
}

// 0 means a random side for each launch, 1 means from the left, and any other value means from the
// right.
bool HazardFeatures::IsFromLeft(int direct, eng::Random& random) {
  const int side = direct == 0 ? random.Range(0, 2) : direct;
  return side == 1;
}

// Returns true only when an attack was spawned and started, and the callers count just those
// launches. The object is placed at the camera, and Init then receives the side it comes from.
bool HazardFeatures::LaunchMapAttack(const eng::ObjectTemplate& recipe, bool isFromLeft) {
  if (!GamePool::BulletPool) return false;
  eng::GameObject* o = GamePool::BulletPool->Spawn(recipe, {CameraX(), 0, 0});
  auto* a = o ? o->GetComponent<MapAttackObj>() : nullptr;
  if (!a) return false;
  std::erase_if(MapAttacks, [](const eng::PooledRef& r) { return !r.IsAlive(); });
  MapAttacks.push_back(GamePool::BulletPool->RefOf(o));
  a->Init(isFromLeft);
  return true;
}

void HazardFeatures::StartBeams(FightLevel& level) {
  Beams = 0;
  // Both kinds are built ahead, because the kind is read from the level at each launch.
  if (auto* refs = GameReferences::Instance; refs && GamePool::BulletPool) {
    GamePool::BulletPool->Prewarm(refs->ObjAttackSurja, 2);
    GamePool::BulletPool->Prewarm(refs->ObjAttackFrizzeLaser, 2);
  }
  level.RoutineHost().StartRoutine(SpawnObjSurja(&level));
}

eng::Routine HazardFeatures::SpawnObjSurja(FightLevel* level) {
  const LevelInfor* l = level->CurLevelInfor;
  if (!l) co_return;
  co_await eng::WaitSeconds{l->DelayFirstTimeSurja};
  for (;;) {
    // Fetched again each round, so a change to the kind, side or delay takes effect at the next
    // launch.
    l = level->CurLevelInfor;
    auto* refs = GameReferences::Instance;
    if (!l || !refs) co_return;
    const eng::ObjectTemplate& recipe = l->MapSurjaType == MapSurjaType::NormalSurja
                                            ? refs->ObjAttackSurja
                                            : refs->ObjAttackFrizzeLaser;
    if (LaunchMapAttack(recipe, IsFromLeft(l->SurjaDirect, eng::Random::Global()))) ++Beams;
    co_await eng::WaitSeconds{l->DelayTimeSurja};
  }
}

void HazardFeatures::StartFireOrbs(FightLevel& level) {
  FireOrbs = 0;
  if (auto* refs = GameReferences::Instance; refs && GamePool::BulletPool)
    GamePool::BulletPool->Prewarm(refs->ObjAttackFireOrb, 2);
  level.RoutineHost().StartRoutine(SpawnObjFireOrb(&level));
}

// Works like SpawnObjSurja: a first delay, then one orb per round. A launch that fails is not
// counted, but the routine still waits and tries again.
eng::Routine HazardFeatures::SpawnObjFireOrb(FightLevel* level) {
  const LevelInfor* l = level->CurLevelInfor;
  if (!l) co_return;
  co_await eng::WaitSeconds{l->DelayFirstTimeFireOrb};
  for (;;) {
    l = level->CurLevelInfor;
    auto* refs = GameReferences::Instance;
    if (!l || !refs) co_return;
    if (LaunchMapAttack(refs->ObjAttackFireOrb,
                        IsFromLeft(l->FireOrbDirect, eng::Random::Global())))
      ++FireOrbs;
    co_await eng::WaitSeconds{l->DelayTimeFireOrb};
  }
}

eng::Vec3 HazardFeatures::SpitFirePosition(float cameraX, float playerY, float bottomY, float topY,
                                           eng::Random& random) {
  const float x = cameraX + random.Range(-5.f, 5.f);
  // Stays within 1 unit of the player's height and on the strip: a player at 1 with an offset of
  // 0.8 and a top of 1.2 gives 1.2, not 1.8. Clamping needs bottomY to be no greater than topY.
  const float y = std::clamp(playerY + random.Range(-1.f, 1.f), bottomY, topY);
  return {x, y, 0};
}

void HazardFeatures::SpawnSpitFires(FightLevel& level) {
  SpitVolleys = 0;
  level.RoutineHost().StartRoutine(SpitFireRoutine(&level));
}

eng::Routine HazardFeatures::SpitFireRoutine(FightLevel* level) {
  const LevelInfor* l = level->CurLevelInfor;
  if (!l) co_return;
  co_await eng::WaitSeconds{l->DelayFirstSpitFire};
  for (;;) {
    l = level->CurLevelInfor;
    auto* refs = GameReferences::Instance;
    if (!l || !refs || !GamePool::BulletPool || !GameConfig::Instance) co_return;
    const GameConfig& c = *GameConfig::Instance;
    eng::Random& random = eng::Random::Global();
    // The + 1 lets the maximum itself be drawn: limits of 2 and 4 give 2, 3 or 4 fires.
    const int count = random.Range(l->MinAmountSpitFire, l->MaxAmountSpitFire + 1);
    // Read once per volley, so all its fires gather around the height the player had when it
    // began, or around 0 if there is no player.
    const float playerY =
        PlayerController::Instance ? PlayerController::Instance->GetTransform().Position().y : 0.f;
    ++SpitVolleys;
    for (int i = 0; i < count; ++i) {
      const eng::Vec3 p = SpitFirePosition(CameraX(), playerY, c.BottomY, c.TopY, random);
      eng::GameObject* o = GamePool::BulletPool->Spawn(refs->SpitFire, p);
      if (!o) break;
      if (auto* s = o->GetComponent<SpitFireObj>()) s->Init(p);
    }
    co_await eng::WaitSeconds{l->DelaySpitFire};
  }
}

// ---- freeze ----

void HazardFeatures::Freeze(BaseEnemy& fighter) {
  // Without the guard nothing would ever let the fighter go, so no guard, no freeze.
  if (!Instance) return;
  fighter.IsFreeze = true;
  // Identifies this particular spawn of the enemy, so it has to be taken now, before the wait, and
  // not when the guard wakes up.
  eng::PooledRef spawn =
      GamePool::ObjPool ? GamePool::ObjPool->RefOf(&fighter.GetGameObject()) : eng::PooledRef{};
  Instance->StartRoutine(Instance->ThawGuard(&fighter, spawn));
}

eng::Routine HazardFeatures::ThawGuard(BaseEnemy* fighter, eng::PooledRef spawn) {
  co_await eng::WaitSeconds{FreezeGuardSeconds};
  // A pooled enemy may have gone back and come out as another; the player is never pooled.
  if (spawn.Pool && !spawn.IsAlive()) co_return;
  fighter->IsFreeze = false;
}

}  // namespace torvik
