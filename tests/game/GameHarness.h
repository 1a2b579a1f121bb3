#pragma once
// Boots the whole game headless on a temporary profile, with a fixed frame time and seed, and
// drives the named controls: press "Attack", hold "Gong" for 2 s, run until something holds.
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedSource.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "game/boot/GameBoot.h"

namespace torvik {
class Enemy;
class PlayerController;
}  // namespace torvik

namespace torvik::testing {

class GameHarness {
 public:
  // `profileDir` keeps the profile in that folder (and leaves it there), so a second harness
  // can boot on what the first one saved; empty: a fresh folder removed afterwards.
  // A plain strip with `enemies` standing enemies, playing fighter `fighter`.
  static GameBootOptions Strip(int enemies, int fighter = 1) {
    GameBootOptions o;
    o.EnemyCount = enemies;
    o.Fighter = fighter;
    return o;
  }

  explicit GameHarness(GameBootOptions options = {}, std::uint64_t seed = 1, float dt = 1.f / 60.f,
                       std::filesystem::path profileDir = {});
  ~GameHarness();

  eng::Scene& Scene() { return *_scene; }
  GameWorld& World() { return _world; }
  PlayerController& Player() { return *_world.Player; }
  Enemy& EnemyAt(std::size_t i);

  void Press(std::string_view button);
  void Hold(std::string_view button, double seconds = -1);
  void Release(std::string_view button);
  void Axis(std::string_view axis, float value, double seconds = -1);

  // Clicks the named button of the topmost page (a run with pages); false when there is none.
  bool Tap(std::string_view name);
  eng::SettingsStore& Store() { return *_store; }
  const std::filesystem::path& Folder() const { return _dir; }

  // Lets the player's bot drive the controls beside the script.
  void EnableBot();

  // The player at the origin facing right, the first enemy `dx` ahead on the same line, with a
  // tick before (the fight's first frame places everyone) and one after.
  void FaceFirstEnemy(float dx);

  void Tick(int frames = 1);
  void RunSeconds(double seconds);
  // Ticks until `done` holds or `maxSeconds` of simulated time pass; true when it held.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds = 10);
  double UnscaledNow() const;

 private:
  std::filesystem::path _dir;
  bool _isOwnDir = true;
  std::unique_ptr<eng::Scene> _scene;
  std::unique_ptr<eng::SettingsStore> _store;
  eng::InputSystem* _input = nullptr;
  eng::ScriptedSource* _script = nullptr;
  GameWorld _world;
};

}  // namespace torvik::testing
