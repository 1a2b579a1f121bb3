/*
 * Puts a playable game together in a scene and hands it back as a GameWorld. Build clears the
 * statics, loads the catalogue, skeletons, trees and templates into one GameAssets component, sets
 * up camera and scenery, then wires the managers to each other through pointers and hooks before
 * switching them on. A story level number chooses between LevelManager and the plain strip.
 * Loading steps can stop the build with a text in error, so their order is also the order in which
 * problems are reported. WriteSummary later turns the finished world into JSON.
 */
#include "game/boot/GameBoot.h"

#include <cmath>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonLoader.h"
#include "engine/bt/TreeLoader.h"
#include "engine/camera/CameraController.h"
#include "engine/data/JsonFile.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AppPaths.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "game/background/BackgroundBuilder.h"
#include "game/background/BackgroundFeatures.h"
#include "game/boot/FightTasks.h"
#include "game/boot/GameAssets.h"
#include "game/boot/PlainStripLevel.h"
#include "game/boot/ReferenceTemplates.h"
#include "game/boot/UiBoot.h"
#include "game/bosses/BaseBigBoss.h"
#include "game/bosses/BossFeatures.h"
#include "game/bosses/BossHp.h"
#include "game/controls/FightControls.h"
#include "game/core/EffectManager.h"
#include "game/core/FightLevel.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/core/GamePool.h"
#include "game/core/GameReferences.h"
#include "game/core/Yielders.h"
#include "game/enemies/EnemyEntranceFeatures.h"
#include "game/enemies/EnemyNormalSkillAction.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/enemies/TournamentInfor.h"
#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/PlayerController.h"
#include "game/hazards/BaseBarrel.h"
#include "game/hazards/BigFireBall.h"
#include "game/hazards/HazardFeatures.h"
#include "game/levels/LevelCatalog.h"
#include "game/levels/LevelManager.h"
#include "game/profile/CatalogLoader.h"
#include "game/profile/GameData.h"
#include "game/skills/ObjAttackFireOrb.h"
#include "game/skills/SkillDirector.h"
#include "game/skills/SkillSeams.h"
#include "game/ui/PowerBar.h"
#include "game/ui/UiManager.h"

namespace torvik {

// Every static of the game that a game changes, in one place. Singletons clear themselves when
// their scene goes; what is listed here is state and hooks that outlive a scene. A new static
// belongs here, or (better) on an object of the scene.
bool GameBoot::FighterNamesBySkin(std::map<int, std::string>& names, std::string& error) {
  auto catalog = CatalogLoader::LoadDirectory(CatalogLoader::DefaultDirectory());
  if (!catalog.IsOk()) {
    error = catalog.Error;
    return false;
  }
  // Names are added to whatever the map already holds, and when two fighters share an
  // AttackmentIndex the later one in the catalogue wins.
  for (const CharacterInfor& c : catalog.Value->CharacterInfors.Items)
    names[c.AttackmentIndex] = c.Name;
  return true;
}

// Build calls this first because later steps fill some of what is cleared here, such as the
// SkillSeams hooks onto the power bar. Run after them, it would undo that wiring.
void GameBoot::ResetStatics() {
  GameController::ResetStatics();
  GameConfig::MoveSpeedRate = 1;
  GameConfig::CamWidth = 4;
  Yielders::Clear();
  SkillSeams::Reset();
  GameData::ResetStatics();
  UiBoot::ResetStatics();
  LevelManager::ResetStatics();
  BaseBarrel::ResetStatics();
  // A hook installed before Build is lost here; GameBootOptions::OnBuilt runs late enough to
  // install one.
  BaseEnemy::OnHitBox = nullptr;
  EnemyNormalSkillAction::OnFireBullet = nullptr;
  BigFireBall::OnDestroyedBall = nullptr;
  ObjAttackFireOrb::OnThrownBall = nullptr;
  BossFeatures::Instance = nullptr;
}

namespace {

// The opponents of the one-on-one modes fight by the tournament tree, which reads the round row
// of their TournamentInfor. The tournament and versus opponent shows on the boss bar; the
// training partner keeps the small bar over its head.
bool BuildModeOpponents(GameAssets& assets, eng::TreeLoader& loader, const std::string& dir,
                        std::string& error) {
  auto tree = loader.LoadFile(dir + "bt/tournament_enemy.json");
  if (!tree.IsOk()) {
    error = tree.Error;
    return false;
  }
  // A copy, so that the tournament tree goes to the mode opponents alone and assets.Fighters keeps
  // the standing enemy tree for the entrance features that receive it later.
  FighterAssets fighters = assets.Fighters;
  fighters.EnemyTree = tree.Asset;
  for (bool isBout : {true, false}) {
    eng::ObjectTemplate t;
    t.Name = isBout ? "TournamentEnemy" : "TrainingEnemy";
    eng::ObjectTemplate body = FighterTemplates::Enemy(fighters);
    // Captures body and isBout by value, because the finished template outlives this pass of the
    // loop.
    t.Build = [body, isBout](eng::GameObject& root) {
      // The enemy's own build comes first: CharacterHp can be found below only once it is on the
      // root.
      body.Build(root);
      root.AddComponent<TournamentInfor>();
      if (auto* hp = root.GetComponent<CharacterHp>()) hp->IsShowHpBar = isBout;
    };
    (isBout ? assets.TournamentEnemy : assets.TrainingEnemy) = std::move(t);
  }
  return true;
}

}  // namespace

// Returns false with a text in error at the first step that fails. world is filled after the last
// step that can fail, so a caller that gets false finds nothing new in it, while the scene may
// already hold a part-built game.
bool GameBoot::Build(eng::Scene& scene, eng::SettingsStore* store, eng::InputControls* controls,
                     const GameBootOptions& options, GameWorld& world, std::string& error) {
  ResetStatics();
  if (controls && !FightControls::Register(*controls)) {
    error = "the input controls hold other controls where the fight's belong";
    return false;
  }
  GameConfig::NameLayers();
  auto& physics = eng::PhysicsWorld::AddTo(scene);
  // Fighters walk through each other on the strip; blows find them by casts, not by contact.
  physics.SetLayerCollision(GameConfig::PlayerLayer, GameConfig::EnemyLayer, false);
  physics.SetLayerCollision(GameConfig::EnemyLayer, GameConfig::EnemyLayer, false);
  physics.SetLayerCollision(GameConfig::PlayerLayer, GameConfig::PlayerLayer, false);

  eng::GameObject* managers = scene.CreateObject("GameManager");
  // Stays switched off while the components are added and given their pointers, so that they start
  // with the wiring complete. It is switched on after the player and the controller's hooks are in
  // place.
  managers->SetActive(false);
  auto* assets = managers->AddComponent<GameAssets>();
  auto catalog = CatalogLoader::LoadDirectory(CatalogLoader::DefaultDirectory());
  if (!catalog.IsOk()) {
    error = catalog.Error;
    return false;
  }
  // Moved to its final place before addresses are taken: the profile, the skill director and the
  // level code borrow pointers into this catalogue, so it must not be replaced or resized
  // afterwards.
  assets->Catalogue = std::move(*catalog.Value);
  // A fighter asked for on the command line must exist; a stored one is clamped later instead.
  if (const int count = static_cast<int>(assets->Catalogue.CharacterInfors.Items.size());
      options.Fighter >= count) {
    // With 12 fighters, 12 is refused as outside 0 to 11. A negative number passes and is handed
    // on as ForcedFighterIndex.
    error = "--fighter " + std::to_string(options.Fighter) + ": the catalogue has " +
            std::to_string(count) + " fighters (0 to " + std::to_string(count - 1) + ")";
    return false;
  }
  // Ends in a slash because the paths below are joined by plain concatenation.
  const std::string dir = eng::AppPaths::GameDataDir().string() + "/";
  // The two big skeletons are most of the start-up's reading: read from the cache, or parsed
  // side by side.
  eng::SkeletonLoader skeletonFiles(options.SkeletonCacheDir);
  // The indices below rely on the order of this list, so a new file belongs at its end. Failure is
  // read from error alone, which should therefore be empty when Build is called.
  const auto skeletons = skeletonFiles.LoadMany(
      {dir + "anim/fighter.json", dir + "anim/kid.json", dir + "anim/ice_fx.json"}, error);
  if (!error.empty()) return false;
  assets->Fighters.Fighter = skeletons[0];
  assets->Fighters.Kid = skeletons[1];
  assets->Fighters.IceFx = skeletons[2];
  RegisterFightTasks(assets->Tasks);
  // Shared by the player, enemy, mode opponent and boss trees. The registry behind it lives in
  // assets, but the loader is a local, so the builders it is passed to may use it only while Build
  // runs.
  eng::TreeLoader loader(assets->Tasks);
  auto playerTree = loader.LoadFile(dir + "bt/player.json");
  if (!playerTree.IsOk()) {
    error = playerTree.Error;
    return false;
  }
  auto enemyTree = loader.LoadFile(dir + "bt/enemy_stand.json");
  if (!enemyTree.IsOk()) {
    error = enemyTree.Error;
    return false;
  }
  assets->Fighters.PlayerTree = playerTree.Asset;
  assets->Fighters.EnemyTree = enemyTree.Asset;
  assets->PlayerTemplate = FighterTemplates::Player(assets->Fighters);
  assets->EnemyTemplate = FighterTemplates::Enemy(assets->Fighters);
  assets->IndicatorTemplate = FighterTemplates::Indicator();
  // Below 0 builds the plain strip, 0 the story without choosing a level, and 1 to kLevelCount the
  // story at that level.
  const bool isStory = options.StoryLevel >= 0;
  if (isStory) {
    if (!assets->Levels.Load(eng::AppPaths::GameDataDir().string())) {
      error = assets->Levels.Errors().empty() ? "data/levels: the campaign is refused"
                                              : assets->Levels.Errors().front();
      return false;
    }
    if (options.StoryLevel > LevelCatalog::kLevelCount) {
      error = "--level " + std::to_string(options.StoryLevel) + ": the campaign has " +
              std::to_string(LevelCatalog::kLevelCount) + " levels";
      return false;
    }
    assets->BossAura = skeletonFiles.Load(dir + "anim/boss_aura.json", error);
    if (!assets->BossAura) return false;
    if (!EnemyTemplates::Build(assets->Fighters, eng::AppPaths::GameDataDir().string(), loader,
                               assets->BossAura, assets->EnemyKinds, assets->BossKinds, error))
      return false;
    if (!BuildModeOpponents(*assets, loader, dir, error)) return false;
    assets->BigBosses.Aura = assets->BossAura;
    if (!assets->BigBosses.Build(eng::AppPaths::GameDataDir().string(), loader, skeletonFiles,
                                 error))
      return false;
  }

  eng::GameObject* camObj = scene.CreateObject("MainCamera");
  auto* camera = camObj->AddComponent<eng::CameraController>();
  camera->Camera().SetViewport(options.ViewportWidth, options.ViewportHeight);
  camera->Camera().Position = {0, GameController::kCameraHeight, -10};
  camera->Camera().FieldOfView = 38;
  camera->SetStartPosition(camera->Camera().Position);
  camera->ResetStartSize();
  // Preset 0 a hit, 1 a knockdown; the constant shake is the ki charge.
  camera->ShakePresets = {{0.15f, {0.06f, 0.06f}, 18, 0.3f, false},
                          {0.35f, {0.16f, 0.12f}, 14, 0.3f, false}};
  camera->ConstantShakePresets = {{{0.025f, 0.025f}, 16, false}};
  camera->Seed = 7;

  // The scenery: after the camera, so that its groups follow where the camera went this frame.
  {
    const std::string path = dir + "backgrounds/backgrounds.json";
    std::string text;
    std::vector<BackgroundInfor> backgrounds;
    std::vector<std::string> errors;
    if (std::string readError; !eng::JsonFile::ReadText(path, text, readError))
      errors.push_back(std::move(readError));
    if (errors.empty() && LevelCatalog::ParseBackgrounds(text, path, backgrounds, errors)) {
      // Checks run only when the file was read and parsed. They go through the whole list and add
      // to the same errors, of which the first is reported; a fault in the third background is
      // placed at "/Backgrounds/2".
      for (std::size_t i = 0; i < backgrounds.size(); ++i)
        BackgroundBuilder::Check(backgrounds[i], path, "/Backgrounds/" + std::to_string(i), errors);
    }
    if (!errors.empty()) {
      error = errors.front();
      return false;
    }
    BackgroundBuilder::AddTo(scene, &camObj->GetTransform(), std::move(backgrounds));
  }

  auto* config = managers->AddComponent<GameConfig>();
  config->Camera = &camera->Camera();
  managers->AddComponent<GamePool>();
  FillReferenceTemplates(*managers->AddComponent<GameReferences>(), assets->Skills);
  managers->AddComponent<EffectManager>();
  auto* meter = managers->AddComponent<PowerBar>();
  // Off the big-ball level nothing shows the meter, and every big move hits with full power.
  SkillSeams::PowerBarFill = [meter] { return meter->IsShown() ? meter->Fill() : 1.f; };
  // These hooks sit in statics but hold a bare pointer to the meter, so they must not be called
  // once the managers' object is gone. The next Build clears them through ResetStatics.
  SkillSeams::PowerBarDone = [meter] { meter->Done(); };
  SkillSeams::PowerBarRestart = [meter] {
    if (meter->IsShown()) meter->Init();
  };
  SkillSeams::HideHintMarker = [meter] { meter->ShowHint(false); };
  managers->AddComponent<SkillDirector>()->Ultimates = &assets->Catalogue.UltimateData;
  // The profile comes before the level manager and the controller: both read it when they start.
  auto* profile = managers->AddComponent<GameData>();
  profile->Store = store;
  profile->CharacterInfors = &assets->Catalogue.CharacterInfors;
  profile->EnemyInfors = &assets->Catalogue.EnemyInfors;
  profile->TournamentData = &assets->Catalogue.TournamentData;
  profile->UltimateData = &assets->Catalogue.UltimateData;
  profile->NumLevel = LevelCatalog::kLevelCount;
  auto* gc = managers->AddComponent<GameController>();
  PlainStripLevel* level = nullptr;
  LevelManager* story = nullptr;
  if (isStory) {
    LevelManager::Store = store;
    story = managers->AddComponent<LevelManager>();
    story->Levels = &assets->Levels.Levels();
    story->EnemyLevels = &assets->Levels.EnemyLevels();
    // The level manager keeps the addresses of these elements, so nothing may be added to
    // EnemyKinds or BossKinds from here on.
    for (const auto& t : assets->EnemyKinds) story->EnemyPrefabs.push_back(&t);
    for (const auto& t : assets->BossKinds) story->BossPrefabs.push_back(&t);
    story->IndicatorPrefab = &assets->IndicatorTemplate;
    story->TournamentEnemyPrefab = &assets->TournamentEnemy;
    story->TrainingEnemyPrefab = &assets->TrainingEnemy;
    story->TournamentRows = &assets->Catalogue.TournamentData;
    // Asks the profile at the time of the call instead of copying now, so the level manager sees
    // the current opponent and round.
    story->TournamentTarget = [profile] { return profile->TournamentUnlock.GetTargetSkinName(); };
    story->TournamentRound = [profile] { return profile->TournamentUnlock.CurRound; };
    story->EnemyInfors = &assets->Catalogue.EnemyInfors.Items;
    story->CharacterInfors = &assets->Catalogue.CharacterInfors.Items;
    story->IsAutoRevive = options.IsAutoRevive;
    story->Seams.ShowPowerBar = [meter](bool isShown) { isShown ? meter->Init() : meter->Hide(); };
    story->Seams.ShowHintMarker = [meter](bool isShown) { meter->ShowHint(isShown); };
    story->NormalMapRadius = config->NormalMapRadius;
    story->BigBossMapRadius = config->BigBossMapRadius;
    // Level features: hazards (barrels, boxes, traps, sticks, rolling barrels) over the
    // background, with the enemy entrances (sitting groups, side walkers) in front of them.
    if (!story->Features) story->Features = managers->AddComponent<HazardFeatures>();
    // Each AddTo receives the features set so far, and its result takes their place: the hazards
    // are handed to the entrances, and those to the bosses. Swapping the calls changes which
    // features stand in front.
    story->Features =
        EnemyEntranceFeatures::AddTo(*managers, story->Features, assets->Fighters, loader);
    story->Features = BossFeatures::AddTo(*managers, story->Features, assets->BigBosses);
  } else {
    // From here on exactly one of level and story is set, and the code below and WriteSummary test
    // these pointers to tell the two kinds of game apart.
    level = managers->AddComponent<PlainStripLevel>();
    level->EnemyCount = options.EnemyCount;
    level->IsAutoRevive = options.IsAutoRevive;
    level->EnemyTemplate = &assets->EnemyTemplate;
    level->IndicatorTemplate = &assets->IndicatorTemplate;
    level->EnemyLooks = &assets->Catalogue.EnemyInfors.Items;
  }

  eng::GameObject* playerObj = scene.Instantiate(assets->PlayerTemplate);
  auto* player = playerObj->GetComponent<PlayerController>();
  gc->player = player;
  gc->SetCamera(camera);
  gc->Controls = controls;
  gc->CharacterInfors = &assets->Catalogue.CharacterInfors.Items;
  gc->ForcedFighterIndex = options.Fighter;
  gc->playerLayerMask = eng::LayerMask::Of({GameConfig::PlayerLayer});
  gc->enemyLayerMask = eng::LayerMask::Of({GameConfig::EnemyLayer});
  gc->Seams.CurPlayerIndex = [profile] { return profile->CurPlayerIndex(); };
  gc->Seams.TournamentPlayerIndex = [profile] { return profile->TournamentUnlock.CurPlayerIndex; };
  gc->Seams.AddTotalCoin = [](int coins) { GameData::AddTotalCoin(coins); };
  // The controller need not know which kind of level was built: this one hook leads its game-over
  // check to the right place.
  if (story)
    gc->Seams.CheckGameover = [story] { story->CheckGameover(); };
  else
    gc->Seams.CheckGameover = [level] { level->CheckGameover(); };
  managers->SetActive(true);
  // The option counts from 1 and the index from 0, so level 3 becomes index 2. With 0 the level
  // manager's own choice stands.
  if (story && options.StoryLevel > 0) story->SetCurLevelIndex(options.StoryLevel - 1);
  camera->SetFollowTarget(&playerObj->GetTransform());

  // Filled before the pages are built, because UiBoot::Build takes world and has to set world.Ui,
  // which is used right after it without a check.
  world.Controller = gc;
  world.Level = level;
  world.Story = story;
  world.Player = player;
  world.Camera = camera;
  world.Assets = assets;
  world.Meter = meter;
  if (options.Pages) {
    UiBoot::Build(scene, store, controls, *options.Pages, world);
    // A fight asked for by the runner starts at once, without the start-up pages.
    world.Ui->IsStartUpShown = !options.StartFight;
  }
  if (options.OnBuilt) options.OnBuilt(*gc);
  if (options.StartFight) {
    // The plain strip is played in story mode, so options.Mode counts only when the story was
    // built. With pages, story mode at level 3 ends in StartStoryLevel(2) and other modes in
    // StartMode. Without pages StartGame is called whatever the mode.
    gc->GameMode = story ? options.Mode : GameMode::StoryMode;
    if (world.Ui && gc->GameMode == GameMode::StoryMode)
      world.Ui->StartStoryLevel(story ? story->CurLevelIndex() : 0);
    else if (world.Ui)
      world.Ui->StartMode(gc->GameMode);
    else
      gc->StartGame();
  }
  return true;
}

namespace {
std::string StateName(CharacterState s) { return std::string(kCharacterStateNames.Name(s)); }
}  // namespace

// Writes nothing without a player. Otherwise enemies and big_bosses are written even when empty,
// while mode, tournament, bout, page, popup and level appear only when there is something behind
// them, so a reader has to test for those keys.
void GameWorld::WriteSummary(nlohmann::ordered_json& out) const {
  if (!Player) return;
  const PlayerController& p = *Player;
  out["player"] = {{"hp", p.CharacterHp->CurHp},
                   {"max_hp", p.CharacterHp->MaxHp},
                   {"ki", p.CharacterHp->CurKi},
                   {"max_ki", p.CharacterHp->MaxKi},
                   {"state", StateName(p.characterState)},
                   {"dead", p.IsDead},
                   {"fighter", Controller ? Controller->FightingIndex() : 0},
                   {"ComboIndex", p.ComboIndex},
                   {"combo_count", GameController::ComboCount()},
                   {"coins", Controller ? Controller->CurCoin : 0}};
  out["game_state"] = static_cast<int>(GameController::GameState);
  if (Controller) out["mode"] = std::string(ModeName(Controller->GameMode));
  if (Controller && Controller->GameMode == GameMode::Tournament && GameData::Instance) {
    TournamentUnlock& t = GameData::Instance->TournamentUnlock;
    // The bracket has to be there before its rounds are read. t is a reference, so this acts on
    // the profile's own data although the summary itself is const.
    t.EnsureBracket();
    // The player's line: who held entry 0 of each list, and whether the player won through.
    nlohmann::ordered_json line = nlohmann::ordered_json::array();
    for (int r = 0; r < TournamentUnlock::RoundCount; ++r) {
      const auto& round = t.Round(r);
      if (round.empty()) continue;
      line.push_back(
          {{"fighter", round[0].CharacterWin}, {"win_index", round[0].CharacterWinIndex}});
    }
    out["tournament"] = {{"round", t.CurRound},
                         {"player", t.CurPlayerIndex},
                         {"opponent", t.GetTargetSkinName()},
                         {"line", line}};
  }
  if (Story && Story->Mode() != GameMode::StoryMode)
    out["bout"] = {{"opponents", Story->OpponentsPlaced()},
                   {"won", Story->IsCompleted()},
                   {"lost", Story->IsGameOver()}};
  if (Ui) {
    out["page"] = Ui->VisiblePage();
    out["popup"] = Ui->VisiblePopup();
  }
  nlohmann::ordered_json enemies = nlohmann::ordered_json::array();
  // Build sets either Level or Story, so the enemies come from one of these two loops.
  if (Level) {
    for (const Enemy* e : Level->Spawned()) {
      enemies.push_back({{"hp", e->CharacterHp->CurHp},
                         {"state", StateName(e->characterState)},
                         {"dead", e->IsDead},
                         {"knocked_down", e->IsKnowdown || e->IsKnowdown2}});
    }
  }
  if (Story) {
    for (const Enemy* e : Story->Spawned()) {
      enemies.push_back({{"hp", e->CharacterHp->CurHp},
                         {"state", StateName(e->characterState)},
                         {"dead", e->IsDead},
                         {"knocked_down", e->IsKnowdown || e->IsKnowdown2}});
    }
    const LevelManager& s = *Story;
    // Levels are reported from 1, as the option counts them, so index 2 gives 3. Times are rounded
    // to thousandths: 12.34567 becomes 12.346.
    out["level"] = {
        {"level", s.CurLevelIndex() + 1},
        {"waves", s.CurLevelInfor ? s.CurLevelInfor->Waves.size() : 0},
        {"waves_released", s.WavesReleased()},
        {"killed", s.TotalEnemyKilled},
        {"total", s.TotalEnemiesOfLevel},
        {"completed", s.IsCompleted()},
        {"game_over", s.IsGameOver()},
        {"completed_at", std::round(s.CompletedAt() * 1000.0) / 1000.0},
        {"simulated_seconds", std::round(s.GetScene().Time().Time() * 1000.0) / 1000.0}};
  }
  out["enemies"] = enemies;
  nlohmann::ordered_json bosses = nlohmann::ordered_json::array();
  if (Story && BossFeatures::Instance) {
    for (const BaseBigBoss* b : BossFeatures::Instance->Spawned()) {
      // The names must stand in the order of the numbers behind Type: 2 gives "Kradd", and a value
      // outside 0 to 3 gives "?" instead of reading past the table.
      static const char* kinds[] = {"Monkey", "Pudra", "Kradd", "Skith"};
      const int type = static_cast<int>(b->Type);
      // Dead is tested before IsStarted, so a boss that died in the fight is not reported as
      // Fighting. Without a BossHp both hp values are 0.
      bosses.push_back({{"type", type >= 0 && type < 4 ? kinds[type] : "?"},
                        {"hp", b->BossHp ? b->BossHp->CurHp : 0.f},
                        {"max_hp", b->BossHp ? b->BossHp->MaxHp : 0.f},
                        {"state", b->IsDead ? "Dead" : (b->IsStarted ? "Fighting" : "Opening")},
                        {"dead", b->IsDead}});
    }
  }
  out["big_bosses"] = bosses;
}

}  // namespace torvik
