#pragma once
// Builds the game's fight scene into a scene: physics, camera, the managers, the player's
// fighter, the plain strip, and starts a fight. The window, the headless runner, the tests and
// the benchmarks all boot through here.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/Enums.h"

namespace eng {
class Scene;
class SettingsStore;
class InputControls;
class CameraController;
}  // namespace eng

namespace torvik {

class GameController;
class LevelManager;
class PlainStripLevel;
class PlayerController;
class PowerBar;
struct GameAssets;
struct UiBootOptions;
class UiManager;

struct GameBootOptions {
  int Fighter = -1;    // fighter index to play, -1 the profile's
  int EnemyCount = 3;  // enemies on the plain strip
  bool StartFight = true;
  bool IsAutoRevive = true;
  // The story level to play (1-based); 0 the stored one; -1 the plain strip instead of a level.
  int StoryLevel = -1;
  // The mode of the fight StartFight starts (the one-on-one modes need a story level manager:
  // StoryLevel >= 0).
  GameMode Mode = GameMode::StoryMode;
  // The fight camera's frame: how much of the strip the fight sees, which places walk-ins,
  // falling fire and where enemies idle. The game's own shape, never the window's, so a fight
  // plays the same in any window; the picture is fitted around it when drawn. Tests narrow it
  // to reach the camera-bound rules.
  int ViewportWidth = 1280, ViewportHeight = 720;
  // The pages, popups and services; null: a bare fight with none of them.
  const UiBootOptions* Pages = nullptr;
  // Called once the scene is built, before StartFight starts the fight (a recorder hooks in).
  std::function<void(GameController&)> OnBuilt;
  // Where skeletons are kept in binary form between runs; empty parses every one.
  std::filesystem::path SkeletonCacheDir;
};

struct GameWorld {
  GameController* Controller = nullptr;
  PlainStripLevel* Level = nullptr;  // the plain strip, when no story level is played
  LevelManager* Story = nullptr;     // the story level, when one is played
  PowerBar* Meter = nullptr;         // the big-ball level's timing meter
  PlayerController* Player = nullptr;
  eng::CameraController* Camera = nullptr;
  GameAssets* Assets = nullptr;
  UiManager* Ui = nullptr;  // with pages

  // The player and every enemy of the fight, for the run summary.
  void WriteSummary(nlohmann::ordered_json& out) const;
};

class GameBoot {
 public:
  // False with a message naming the file and the fault when a data file is refused.
  static bool Build(eng::Scene& scene, eng::SettingsStore* store, eng::InputControls* controls,
                    const GameBootOptions& options, GameWorld& world, std::string& error);
  // The game-wide statics back to a fresh start (several games may boot in one process).
  static void ResetStatics();
  // The fighter catalogue's names by skin number: the one place a fighter's shown name comes from.
  // False with the catalogue's fault when it does not load.
  static bool FighterNamesBySkin(std::map<int, std::string>& names, std::string& error);
};

}  // namespace torvik
