#include "game/levels/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/NameTable.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/camera/CameraController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/store/SettingsStore.h"
#include "engine/trace/Trace.h"
#include "game/core/EffectManager.h"
#include "game/core/EnemyKind.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/core/GameHelper.h"
#include "game/core/GamePool.h"
#include "game/core/GameReferences.h"
#include "game/core/Indicator.h"
#include "game/core/Yielders.h"
#include "game/enemies/FightView.h"
#include "game/enemies/TournamentInfor.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/DropItem.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/FightTrace.h"
#include "game/fighters/PlayerController.h"
#include "game/levels/LevelCatalog.h"
#include "game/profile/GameData.h"
#include "game/profile/TournamentData.h"

namespace torvik {

namespace {

constexpr const char* kCurLevelKey = "_curLevelIndex";
constexpr const char* kNumReviveKey = "NumReviveInDay";
constexpr const char* kReviveDayKey = "ReviveDay";

eng::Trace& Tr() { return eng::Trace::Global(); }
bool IsPlaying() { return GameController::GameState == GameState::Playing; }
// The player's fighter is out of the fight for now: fallen dead, its game-over check pending.
bool IsPlayerDead() { return PlayerController::Instance && PlayerController::Instance->IsDead; }

const LevelInfor& EmptyLevel() {
  static const LevelInfor empty;
  return empty;
}

}  // namespace

// ---- stored keys ----

int LevelManager::NumRevive() { return Store ? Store->GetInt(kNumReviveKey, 0) : 0; }
void LevelManager::SetNumRevive(int value) {
  if (Store) Store->SetInt(kNumReviveKey, value);
}
std::string LevelManager::ReviveDay() {
  std::string today = eng::LocalClock::Global().ShortDate();
  return Store ? Store->GetString(kReviveDayKey, today) : today;
}
void LevelManager::SetReviveDay(const std::string& day) {
  if (Store) Store->SetString(kReviveDayKey, day);
}

int LevelManager::CurLevelIndex() const {
  // A stored index the level list no longer has is brought back into range.
  int count = Levels ? static_cast<int>(Levels->size()) : 0;
  if (count <= 0) return 0;
  return std::clamp(_curLevelIndex, 0, count - 1);
}

void LevelManager::SetCurLevelIndex(int index) {
  _curLevelIndex = index;
  if (Store) Store->SetInt(kCurLevelKey, index);
}

// ---- lifecycle ----

void LevelManager::ResetStatics() {
  MaxTimeCanAddEnemyAttack = 0.3f;
  Store = nullptr;
  _instance = nullptr;
}

void LevelManager::OnCreated() {
  _instance = this;
  Current = this;
  if (!Features) Features = &_noFeatures;
  if (Store) _curLevelIndex = Store->GetInt(kCurLevelKey, 0);
  CheckDailyRevive();
  for (eng::GameObject** wall : {&LeftBoundBox, &RightBoundBox}) {
    *wall = GetScene().CreateObject(wall == &LeftBoundBox ? "LeftBoundBox" : "RightBoundBox");
    (*wall)->AddComponent<eng::BoxCollider2D>(eng::Vec2{1, 40});
    (*wall)->SetLayerRecursive(BoundLayer);
  }
  GayItem::InternWeaponNames();
  Enemies.reserve(64);
  BigBosses.reserve(4);
  _spawned.reserve(128);
  _candidates.reserve(64);
}

void LevelManager::OnDestroyed() {
  if (_instance == this) _instance = nullptr;
  if (Current == this) Current = nullptr;
}

void LevelManager::CheckDailyRevive() {
  const std::string today = eng::LocalClock::Global().ShortDate();
  if (ReviveDay() != today) {
    SetReviveDay(today);
    SetNumRevive(0);
    eng::Log::Info("reset number of revive");
  } else {
    SetReviveDay(today);
  }
}

float LevelManager::CameraX() const {
  auto* gc = GameController::Instance;
  return gc && gc->Camera() ? gc->Camera()->GetTransform().Position().x : 0.f;
}

// ---- loading ----

void LevelManager::LoadMap(GameMode mode) {
  StopAllRoutines();
  auto* gc = GameController::Instance;
  if (gc && gc->Camera()) gc->Camera()->OffsetX = 0;
  if (Seams.ShowProgressBar) Seams.ShowProgressBar(false);
  if (Seams.ShowHintMarker) Seams.ShowHintMarker(false);
  if (Seams.ShowPowerBar) Seams.ShowPowerBar(false);
  GameConfig::MoveSpeedRate = 1;
  SetBounds({0, 0, 0}, NormalMapRadius, static_cast<float>(normalCamSize1),
            static_cast<float>(zoomCamSize1));

  Enemies.clear();
  BigBosses.clear();
  CurWaveIndex = 0;
  IsEndWave = false;
  TotalEnemiesInScene = 0;
  // Every mode starts its counters afresh, so the bar never divides by another fight's total.
  TotalEnemiesOfLevel = 0;
  TotalEnemyKilled = 0;
  _spawned.clear();
  _wavesReleased = 0;
  _nextFieldTraceAt = 0;
  _isCompletionWaiting = _isCompleted = _isGameOver = false;
  _completedAt = 0;
  _mode = mode;
  _opponentsPlaced = 0;
  LastTimeEnemyAttack = 0;

  CurLevelInfor = (Levels && !Levels->empty())
                      ? &(*Levels)[static_cast<std::size_t>(CurLevelIndex())]
                      : &EmptyLevel();
  IsIceMap = CurLevelInfor->IsIceMap;
  IsSlowMap = CurLevelInfor->IsSlowMap;
  IsEnemyFastMove = CurLevelInfor->IsEnemyFastMove;

  PrewarmFight();
  switch (mode) {
    case GameMode::StoryMode:
      LoadStoryMode();
      break;
    case GameMode::Tournament:
      LoadTournamentMode();
      break;
    case GameMode::Venus:
      LoadVenusMode();
      break;
    case GameMode::Training:
      LoadTrainingMode();
      break;
  }
  if (Features) Features->LoadBackground(*this);
  PrewarmMovers();
}

void LevelManager::SetBounds(eng::Vec3 center, float radius, float normalCamSize, float zoomCamSize,
                             float pastWall) {
  auto* gc = GameController::Instance;
  LeftBound = center.x - radius;
  RightBound = center.x + radius;
  // The walls stand just outside the area; switched off and on so their bodies take the move.
  if (LeftBoundBox && RightBoundBox) {
    LeftBoundBox->SetActive(false);
    RightBoundBox->SetActive(false);
    LeftBoundBox->GetTransform().SetPosition({LeftBound - 0.5f, 0, 0});
    RightBoundBox->GetTransform().SetPosition({RightBound + 0.5f, 0, 0});
    LeftBoundBox->SetActive(true);
    RightBoundBox->SetActive(true);
  }
  if (!gc) return;
  gc->DefaulCamera = normalCamSize;
  gc->ZoomCamera = zoomCamSize;
  eng::CameraController* cam = gc->Camera();
  if (!cam) return;
  cam->Camera().FieldOfView = normalCamSize;
  cam->ResetStartSize();
  // Back to the usual height, should a big boss's arena have framed the last fight higher.
  eng::Vec3 rest = cam->StartPosition();
  rest.y = GameController::kCameraHeight;
  cam->SetStartPosition(rest);
  cam->Reset(true, true, true);
  cam->UseLeftBoundary = cam->UseRightBoundary = true;
  cam->LeftBoundary = LeftBound - pastWall;
  cam->RightBoundary = RightBound + pastWall;
}

void LevelManager::PrewarmFight() {
  // What every fight uses comes from the pools warm, so a fight in full swing builds nothing:
  // the arrows, the drops, the effects of blows, the skins' names, the tweens and routines.
  // Nothing here draws at random. What moves and hits by itself comes later (PrewarmMovers).
  if (GamePool::EffectPool) {
    eng::ObjectPool& fx = *GamePool::EffectPool;
    if (IndicatorPrefab) fx.Prewarm(*IndicatorPrefab, 8);
    if (auto* refs = GameReferences::Instance) {
      fx.Prewarm(refs->CoinItem, 8);
      fx.Prewarm(refs->HpItem, 4);
      fx.Prewarm(refs->GayItem, 3);
    }
    if (auto* em = EffectManager::Instance) em->Prewarm(fx);
  }
  for (const std::vector<CharacterInfor>* list : {CharacterInfors, EnemyInfors})
    if (list)
      for (const CharacterInfor& c : *list) GameHelper::InternAttackmentNames(c.Attackment);
  // The ape a revive turns the kid into.
  GameHelper::InternAttackmentNames(CharacterAttackment::Ape());
  eng::NameTable::Intern(CharacterAttackment::kApeTail);
  Enemies.reserve(64);
  GetScene().Tweens().Reserve(128);
  GetScene().Routines().Reserve(128);
}

void LevelManager::PrewarmMovers() {
  // Ki blasts and rolling barrels update themselves and hit fighters. Built once every fighter
  // of the fight's start exists, they update after them each frame, as ones built at the first
  // shot or volley did, so their hits land on the same frame.
  auto* refs = GameReferences::Instance;
  if (!refs || !GamePool::ObjPool) return;
  eng::ObjectPool& pool = *GamePool::ObjPool;
  if (refs->PlayerBulletPrefab) pool.Prewarm(*refs->PlayerBulletPrefab, 3);
  pool.Prewarm(refs->BulletPrefab, 6);
  if (_mode == GameMode::StoryMode && CurLevelInfor->IsRollBarrel)
    pool.Prewarm(refs->RollBarrel, 9);
}

void LevelManager::LoadStoryMode() {
  const LevelInfor& l = *CurLevelInfor;
  const int number = CurLevelIndex() + 1;
  if (auto* gc = GameController::Instance; gc && gc->Seams.TrackEvent)
    gc->Seams.TrackEvent("PLAY_STAGE", "STATE", std::to_string(number));
  TotalEnemiesOfLevel = GetTotalEnemiesOfLevel();
  TotalEnemyKilled = 0;
  if (Seams.ShowProgressBar) Seams.ShowProgressBar(true);
  UpdateLevelProgress();
  if (Tr().IsOn())
    Tr().Event("level_loaded", {{"level", number},
                                {"waves", l.Waves.size()},
                                {"enemies", TotalEnemiesOfLevel},
                                {"big_boss", l.IsBigBoss},
                                {"big_ball", l.IsBigBall}});

  // Enemies come from the pool warm, so a wave in full swing builds nothing.
  if (GamePool::ObjPool) {
    std::vector<int> perKind(EnemyPrefabs.size() + BossPrefabs.size(), 0);
    for (const WaveInfor& w : l.Waves)
      for (const EnemyInfor& e : w.Enemies) {
        std::size_t k = static_cast<std::size_t>(e.Type);
        std::size_t slot = e.IsBoss ? EnemyPrefabs.size() + k : k;
        if (slot < perKind.size()) ++perKind[slot];
      }
    for (std::size_t i = 0; i < perKind.size(); ++i) {
      if (perKind[i] == 0) continue;
      const eng::ObjectTemplate* t =
          i < EnemyPrefabs.size() ? EnemyPrefabs[i] : BossPrefabs[i - EnemyPrefabs.size()];
      if (t) GamePool::ObjPool->Prewarm(*t, std::min(perKind[i], 6));
    }
  }

  LevelFeatures& f = *Features;
  if (l.IsSlowMap) {
    GameConfig::MoveSpeedRate = 0.6f;
    f.SpawnBubbles(*this);
  } else {
    GameConfig::MoveSpeedRate = 1;
  }
  f.PlaceRandomBoxes(*this);
  if (l.IsNgoiSanMap) f.PlaceSittingGroups(*this);
  if (l.IsMoveFrom2Side) f.StartSideWalkers(*this);
  if (l.IsBigBoss) {
    if (Seams.ShowProgressBar) Seams.ShowProgressBar(false);
    SetBounds({0, 0, 0}, BigBossMapRadius, static_cast<float>(normalCamSize2),
              static_cast<float>(zoomCamSize2), kBigBossCameraPastWall);
    SpawnBigBoss();
  }
  if (l.IsFireBullet) f.StartFallingFire(*this);
  if (l.IsBarrel) f.PlaceBarrels(*this);
  if (l.IsSurjaMap) f.StartBeams(*this);
  if (l.IsFireOrbMap) f.StartFireOrbs(*this);
  if (l.IsStick) f.PlaceSticks(*this);
  if (l.IsSpitFire) f.PlaceFireTraps(*this);
  if (l.IsSpikeTrapMap) f.PlaceSpikeTraps(*this);
  if (l.IsBigBall) f.StartBigBall(*this);
  if (l.IsRollBarrel) f.StartRollingBarrels(*this);
  SpawnEnemy();
}

// ---- the one-on-one modes ----

void LevelManager::LoadTournamentMode() {
  SetBounds({0, 0, 0}, BigBossMapRadius, static_cast<float>(normalCamSize2),
            static_cast<float>(zoomCamSize2));
  const int count = CharacterInfors ? static_cast<int>(CharacterInfors->size()) : 0;
  int target = TournamentTarget ? TournamentTarget() : -1;
  if (count > 0 && (target < 0 || target >= count)) {
    // A record with no bout left (or naming a fighter the catalogue lacks) still gives a fight,
    // never an empty arena that can be neither won nor lost.
    eng::Log::Warn("tournament: no opponent for this bout (" + std::to_string(target) +
                   "); a random fighter steps in");
    target = eng::Random::Global().Range(0, count);
  }
  const int round = TournamentRound ? TournamentRound() : 0;
  StartRoutine(BoutRoutine(target, GameConfig::TournamentModeHp, round));
}

void LevelManager::LoadVenusMode() {
  SetBounds({0, 0, 0}, BigBossMapRadius, static_cast<float>(normalCamSize2),
            static_cast<float>(zoomCamSize2));
  auto& rng = eng::Random::Global();
  const int count = CharacterInfors ? static_cast<int>(CharacterInfors->size()) : 0;
  const int target = count > 0 ? rng.Range(0, count) : -1;
  const int row = rng.Range(0, 4);
  StartRoutine(BoutRoutine(target, GameConfig::VenusModeHp, row));
}

void LevelManager::LoadTrainingMode() {
  SetBounds({0, 0, 0}, BigBossMapRadius, static_cast<float>(normalCamSize2),
            static_cast<float>(zoomCamSize2));
  StartRoutine(TrainingRoutine());
}

eng::Vec3 LevelManager::TrainingSpawnPosition(float playerX, float bottomY, float topY,
                                              eng::Random& random) {
  const float x = std::clamp(playerX + random.Range(-5.f, 5.f), -10.f, 10.f);
  const float y = random.Range(bottomY, topY);
  return {x, y, 0};
}

Enemy* LevelManager::PlaceOpponent(const eng::ObjectTemplate* prefab, eng::Vec3 pos,
                                   int playerIndex, float hp, int row) {
  eng::GameObject* o =
      (prefab && GamePool::ObjPool) ? GamePool::ObjPool->Spawn(*prefab, {0, 0, 0}) : nullptr;
  Enemy* e = o ? o->GetComponent<Enemy>() : nullptr;
  if (!e) {
    eng::Log::Error(std::string(ModeFlag(_mode)) + ": the scene has no opponent template");
    return nullptr;
  }
  e->IsReadyOnMap = false;
  // The row goes on before the look: placing a look may name the boss bar, which reads the HP.
  if (auto* infor = o->GetComponent<TournamentInfor>(); infor && TournamentRows)
    if (const TournamentRownData* r = TournamentRows->RowForRound(row)) infor->Data = *r;
  const EnemyInfor entry;
  InitEnemies(*e, pos, entry, playerIndex);
  // The mode decides the opponent's strength, whatever its template says.
  if (e->CharacterHp) {
    e->CharacterHp->MaxHp = e->CharacterHp->CurHp = hp;
    e->CharacterHp->UpdateHp();
  }
  Enemies.push_back(e);
  _spawned.push_back(e);
  ++TotalEnemiesInScene;
  if (Tr().IsOn())
    Tr().Event(_opponentsPlaced == 0 ? "mode_started" : "partner_spawned",
               {{"mode", ModeFlag(_mode)},
                {"opponent", playerIndex},
                {"name", e->CharacterInfor.Name},
                {"hp", hp},
                {"row", row},
                {"x", pos.x},
                {"y", pos.y}});
  ++_opponentsPlaced;
  return e;
}

eng::Routine LevelManager::BoutRoutine(int playerIndex, float hp, int row) {
  const float top = GameConfig::Instance ? GameConfig::Instance->TopY : 1.f;
  const float bottom = GameConfig::Instance ? GameConfig::Instance->BottomY : -1.f;
  const float y = eng::Random::Global().Range(bottom, top);
  if (!PlaceOpponent(TournamentEnemyPrefab, {5, y, 0}, playerIndex, hp, row)) co_return;
  // Only while the player fights: a knock-out that comes with the player down waits for the
  // revive rather than winning behind the game-over popup.
  co_await eng::WaitUntil{[this] { return IsPlaying() && Enemies.empty(); }};
  ShowLevelComplete();
}

eng::Routine LevelManager::TrainingRoutine() {
  const float top = GameConfig::Instance ? GameConfig::Instance->TopY : 1.f;
  const float bottom = GameConfig::Instance ? GameConfig::Instance->BottomY : -1.f;
  for (;;) {
    const float playerX =
        PlayerController::Instance ? PlayerController::Instance->GetTransform().Position().x : 0.f;
    auto& rng = eng::Random::Global();
    const eng::Vec3 pos = TrainingSpawnPosition(playerX, bottom, top, rng);
    const int row = rng.Range(0, 4);
    Enemy* e = PlaceOpponent(TrainingEnemyPrefab, pos, -1, GameConfig::TrainingModeHp, row);
    if (!e) co_return;
    e->UpdateFacing();
    if (auto* em = EffectManager::Instance) em->CreateTeleEffect(pos);
    co_await eng::WaitUntil{[this] { return Enemies.empty(); }};
  }
}

void LevelManager::TraceBoutResult(bool isWon) const {
  if (_mode == GameMode::StoryMode || !Tr().IsOn()) return;
  Tr().Event("bout_result", {{"mode", ModeFlag(_mode)}, {"won", isWon}});
}

int LevelManager::GetTotalEnemiesOfLevel() const {
  return CurLevelInfor ? LevelCatalog::TotalEnemies(*CurLevelInfor) : 0;
}

void LevelManager::SpawnBigBoss() {
  if (Features) Features->SpawnBigBoss(*this);
}

// ---- waves ----

void LevelManager::SpawnEnemy() {
  // Nothing new comes once the level is won.
  if (GameController::GameState == GameState::Complete || !CurLevelInfor) return;
  if (CurWaveIndex < static_cast<int>(CurLevelInfor->Waves.size())) {
    if (Seams.SetWave) Seams.SetWave(CurWaveIndex + 1);
    ++_wavesReleased;
    if (Tr().IsOn()) Tr().Event("wave_started", {{"index", CurWaveIndex}});
    StartRoutine(WaveRoutine(CurWaveIndex));
    return;
  }
  // The wait starts whatever the state, and fires only while the player fights: a win never
  // comes behind the game-over popup, and a revive resumes it.
  if (_isCompletionWaiting) return;
  _isCompletionWaiting = true;
  StartRoutine(CompletionWait());
}

eng::Routine LevelManager::WaveRoutine(int waveIndex) {
  IsEndWave = false;
  const WaveInfor& wave = CurLevelInfor->Waves[static_cast<std::size_t>(waveIndex)];
  for (const EnemyInfor& entry : wave.Enemies) {
    StartRoutine(EntryRoutine(&entry));
    if (entry.IsWait) co_await eng::WaitUntil{[this] { return TotalEnemiesInScene <= 0; }};
  }
  co_await eng::NextFrame{};
  ++CurWaveIndex;
  IsEndWave = true;
  // A wave whose enemies were all gone before this moment (a last entry with IsWait, an empty
  // wave, a sudden kill) would otherwise wait for a death that never comes.
  if (TotalEnemiesInScene <= 0) SpawnEnemy();
}

eng::Vec3 LevelManager::EntrySpawnPosition(float cameraX, float halfView, float left, float right,
                                           float bottomY, float topY, eng::Random& random) {
  // Just past the edge of the view, so a wave walks into sight at once instead of crossing
  // several units of empty ground off screen while the player waits.
  float u = halfView + random.Range(1.f, 2.f);
  float s = static_cast<float>(random.Sign());
  float x = cameraX + s * u;
  float y = random.Range(bottomY, topY);
  if (x > right)
    x = std::max(cameraX - u, left + 1);
  else if (x < left)
    x = std::min(cameraX + u, right - 1);
  return {x, y, 0};
}

eng::Routine LevelManager::EntryRoutine(const EnemyInfor* infor) {
  ++TotalEnemiesInScene;
  co_await Yielders::Get(infor->Delay);
  const std::size_t type = static_cast<std::size_t>(infor->Type);
  const eng::ObjectTemplate* t = nullptr;
  if (infor->IsBoss) {
    if (Seams.ShowBossWarning) Seams.ShowBossWarning();
    co_await Yielders::Get(1.2f);
    t = type < BossPrefabs.size() ? BossPrefabs[type] : nullptr;
  } else {
    t = type < EnemyPrefabs.size() ? EnemyPrefabs[type] : nullptr;
  }
  eng::GameObject* o = (t && GamePool::ObjPool) ? GamePool::ObjPool->Spawn(*t, {0, 0, 0}) : nullptr;
  Enemy* e = o ? o->GetComponent<Enemy>() : nullptr;
  if (!e) {
    // Levels are checked at load, so this is a scene without templates: the entry is spent.
    --TotalEnemiesInScene;
    if (TotalEnemiesInScene <= 0 && IsEndWave) SpawnEnemy();
    co_return;
  }
  e->IsReadyOnMap = false;
  const float top = GameConfig::Instance ? GameConfig::Instance->TopY : 1.f;
  const float bottom = GameConfig::Instance ? GameConfig::Instance->BottomY : -1.f;
  eng::Vec3 pos = EntrySpawnPosition(CameraX(), FightView::HalfViewWidth(), LeftBound, RightBound,
                                     bottom, top, eng::Random::Global());
  InitEnemies(*e, pos, *infor, -1);
  Enemies.push_back(e);
  _spawned.push_back(e);
  if (Tr().IsOn())
    Tr().Event("enemy_spawned", {{"kind", static_cast<int>(infor->Type)},
                                 {"boss", infor->IsBoss},
                                 {"x", pos.x},
                                 {"y", pos.y},
                                 {"hp", e->CharacterHp ? e->CharacterHp->MaxHp : 0.f},
                                 {"in_scene", TotalEnemiesInScene}});
}

void LevelManager::InitEnemies(Enemy& enemy, eng::Vec3 pos, const EnemyInfor& enemyInfor,
                               int playerIndex) {
  enemy.SetPosition(pos);
  GameHelper::OrderByY(enemy.GetTransform());
  const CharacterInfor* def = nullptr;
  auto pick = [](const std::vector<CharacterInfor>* list, int i) -> const CharacterInfor* {
    if (!list || i < 0 || i >= static_cast<int>(list->size())) return nullptr;
    return &(*list)[static_cast<std::size_t>(i)];
  };
  if (playerIndex >= 0) {
    def = pick(CharacterInfors, playerIndex);
  } else if (auto* kind = enemy.GetGameObject().GetComponent<EnemyKind>();
             kind && kind->LookIndex >= 0) {
    def = pick(kind->IsFighterLook ? CharacterInfors : EnemyInfors, kind->LookIndex);
  }
  if (!def && EnemyInfors && !EnemyInfors->empty())
    def = pick(EnemyInfors, eng::Random::Global().Range(0, static_cast<int>(EnemyInfors->size())));
  if (def) {
    enemy.CharacterInfor = *def;
    if (enemyInfor.IsBoss)
      enemy.UpdateUltimateData(enemyInfor.UltimateType);
    else
      enemy.UpdateUltimateData();
    enemy.AnimController->InitAttackInfor(*def);
    if (enemy.AnimController->Anim)
      GameHelper::SetCharacterAttackments(enemy.AnimController->Anim->GetSkeleton(),
                                          def->Attackment);
    enemy.RemoveGay();
  }
  if (PlayerController::Instance) {
    enemy.Player = &PlayerController::Instance->GetTransform();
    enemy.Target = PlayerController::Instance;
  }
  if (enemy.CharacterHp && enemy.CharacterHp->IsShownAsBoss() && def && Seams.ShowBossAvatar)
    Seams.ShowBossAvatar(def->IngameAvatar);
  const std::size_t type = static_cast<std::size_t>(enemyInfor.Type);
  if (EnemyLevels && type < EnemyLevels->size()) enemy.EnemyLevel = (*EnemyLevels)[type];
  AddIndicator(enemy);
}

void LevelManager::AddIndicator(Enemy& enemy) {
  if (!IndicatorPrefab || !GamePool::EffectPool) return;
  if (enemy.Indicator) return;
  eng::GameObject* io =
      GamePool::EffectPool->Spawn(*IndicatorPrefab, enemy.GetTransform().Position());
  if (!io) return;
  enemy.Indicator = io->GetComponent<Indicator>();
  enemy.UpdateIndicator();
}

void LevelManager::OnEnemyDead(Enemy& enemy) {
  Forget(&enemy);
  if (!enemy.IsReadyOnMap) --TotalEnemiesInScene;
  if (Tr().IsOn())
    Tr().Event("enemy_dead",
               {{"map_enemy", enemy.IsReadyOnMap}, {"in_scene", TotalEnemiesInScene}});
  if (TotalEnemiesInScene <= 0 && IsEndWave) SpawnEnemy();
  ++TotalEnemyKilled;
  UpdateLevelProgress();
}

float LevelManager::Progress() const {
  if (TotalEnemiesOfLevel <= 0) return 0;
  return std::clamp(static_cast<float>(TotalEnemyKilled) / static_cast<float>(TotalEnemiesOfLevel),
                    0.f, 1.f);
}

void LevelManager::UpdateLevelProgress() {
  float p = Progress();
  if (Seams.SetProgress) Seams.SetProgress(p);
  if (Tr().IsOn() && TotalEnemyKilled > 0)
    Tr().Event("progress",
               {{"killed", TotalEnemyKilled}, {"total", TotalEnemiesOfLevel}, {"fraction", p}});
}

// ---- completion ----

bool LevelManager::IsWinHeldByFeature() const {
  // On these levels the win is the boss's death or the ball's destruction (ShowLevelComplete),
  // never an empty strip: the ball is not an enemy, and the boss may not be out yet.
  return CurLevelInfor && (CurLevelInfor->IsBigBall || CurLevelInfor->IsBigBoss);
}

eng::Routine LevelManager::CompletionWait() {
  co_await eng::WaitUntil{[this] {
    return IsPlaying() && !IsPlayerDead() && Enemies.empty() && BigBosses.empty() &&
           !IsWinHeldByFeature();
  }};
  ShowLevelComplete();
  CheckUnlockLevel();
}

void LevelManager::ShowLevelComplete() {
  // Once per fight, and never for a player who is down or dead.
  if (!IsPlaying() || IsPlayerDead()) return;
  GameController::GameState = GameState::Complete;
  CheckUnlockLevel();
  _isCompleted = true;
  _completedAt = GetScene().Time().Time();
  if (Tr().IsOn())
    Tr().Event("level_complete", {{"level", CurLevelIndex() + 1},
                                  {"killed", TotalEnemyKilled},
                                  {"total", TotalEnemiesOfLevel},
                                  {"waves", _wavesReleased}});
  TraceBoutResult(true);
  StartRoutine(CompletionSequence());
  if (Seams.OnLevelCompleted) Seams.OnLevelCompleted();
}

eng::Routine LevelManager::CompletionSequence() {
  // Real time: the slow motion of the last blow must not hold the banner and the popup back.
  co_await eng::WaitRealSeconds{2};
  StopAllRoutines();
  if (Seams.ShowPreComplete) Seams.ShowPreComplete();
  StartRoutine(PopupDelay());
}

eng::Routine LevelManager::PopupDelay() {
  co_await eng::WaitRealSeconds{3};
  if (auto* gc = GameController::Instance; gc && gc->Seams.ShowControls)
    gc->Seams.ShowControls(false);
  if (Tr().IsOn()) Tr().Event("complete_popup", {{"level", CurLevelIndex() + 1}});
  if (Seams.ShowComplete) Seams.ShowComplete();
}

void LevelManager::CheckUnlockLevel() {
  const int next = _curLevelIndex + 1;
  auto* gc = GameController::Instance;
  // A win in the other modes opens the next story level only after an open one, so a closed
  // level picked on the map cannot be skipped by a bout.
  auto* profile = GameData::Instance;
  if (gc && gc->GameMode != GameMode::StoryMode && profile &&
      !profile->LevelUnlock.IsOpen(CurLevelIndex()))
    return;
  bool isNew = false;
  if (Seams.UnlockLevel)
    isNew = Seams.UnlockLevel(next);
  else if (profile)
    isNew = profile->LevelUnlock.UnlockLevel(next);
  if (isNew && Seams.OnLevelMapNeedsUpdate) Seams.OnLevelMapNeedsUpdate();
}

void LevelManager::ClearLevel() {
  StopAllRoutines();
  _isCompletionWaiting = false;
}

void LevelManager::CheckGameover() {
  GameController::GameState = GameState::Gameover;
  if (Tr().IsOn()) Tr().Event("game_over", {{"can_revive", CanRevive && IsAutoRevive}});
  // The big-ball level offers no revive.
  const bool isBigBall = CurLevelInfor && CurLevelInfor->IsBigBall;
  if (IsAutoRevive && CanRevive && !isBigBall) {
    CanRevive = false;
    SetNumRevive(NumRevive() + 1);
    StartRoutine([]() -> eng::Routine {
      co_await eng::WaitRealSeconds{2};
      if (GameController::Instance && GameController::GameState == GameState::Gameover)
        GameController::Instance->RevivePlayer();
    }());
    return;
  }
  _isGameOver = true;
  TraceBoutResult(false);
  if (Seams.OnGameOver) Seams.OnGameOver();
}

// ---- attack slots ----

void LevelManager::OnUpdate() {
  if (!IsPlaying()) return;
  const double now = GetScene().Time().Time();
  if (Tr().IsOn() && now >= _nextFieldTraceAt) TraceField(now);
  if (now - LastTimeEnemyAttack >= MaxTimeCanAddEnemyAttack &&
      GameController::NumEnemyInAttack < GameController::MaxEnemiesCanAttack)
    AddRandomEnemyToAttackState();
}

void LevelManager::TraceField(double now) {
  _nextFieldTraceAt = now + 1;
  const PlayerController* player = PlayerController::Instance;
  const float halfView = FightView::HalfViewWidth();
  const float cameraX = CameraX();
  int alive = 0, seen = 0, near = 0, entering = 0, spawned = 0;
  auto count = [&](const BaseCharacter& c, bool isEntering) {
    ++alive;
    entering += isEntering;
    const eng::Vec3 p = c.GetTransform().Position();
    seen += std::fabs(p.x - cameraX) <= halfView;
    if (player) {
      const eng::Vec3 q = player->GetTransform().Position();
      // A step or two from trading blows: the player can reach it, and it the player.
      near += std::fabs(p.x - q.x) < 2.f && std::fabs(p.y - q.y) < 0.6f;
    }
  };
  for (const BaseCharacter* c : Enemies) {
    if (!c || c->IsDead) continue;
    // A big boss among them is a fighter of another kind.
    const auto* e = dynamic_cast<const Enemy*>(c);
    spawned += e && !e->IsReadyOnMap;
    // Still sitting on the map or walking in from the side: not fighting yet.
    count(*c, e && e->IsReadyOnMap && e->CanSit);
  }
  // A big boss that is also an enemy is already counted.
  for (const BaseCharacter* b : BigBosses)
    if (b && !b->IsDead && std::find(Enemies.begin(), Enemies.end(), b) == Enemies.end())
      count(*b, false);
  Tr().Event("field", {{"alive", alive},
                       {"seen", seen},
                       {"near", near},
                       {"entering", entering},
                       {"attacking", GameController::NumEnemyInAttack},
                       // Wave entries counted in the scene whose delay has not run out yet.
                       {"due", std::max(0, TotalEnemiesInScene - spawned)},
                       {"wave", CurWaveIndex},
                       {"camera_x", cameraX},
                       {"half_view", halfView},
                       {"player_x", player ? player->GetTransform().Position().x : 0.f}});
}

void LevelManager::AddRandomEnemyToAttackState() {
  _candidates.clear();
  for (BaseCharacter* c : Enemies)
    if (c && !c->CheckIsInAttack()) _candidates.push_back(c);
  if (_candidates.empty()) return;
  BaseCharacter* chosen = _candidates[static_cast<std::size_t>(
      eng::Random::Global().Range(0, static_cast<int>(_candidates.size())))];
  const int before = GameController::NumEnemyInAttack;
  chosen->SetCharacterToAttackState();
  if (GameController::NumEnemyInAttack != before) FightTrace::AttackSlotGiven(*chosen, "level");
}

}  // namespace torvik
