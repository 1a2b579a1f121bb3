/*
 * Boots the game into a scene of its own and drives it through a scripted input source. Button and
 * axis calls turn a name into a control id and queue an action stamped with the scene's unscaled
 * time; the tick and run calls then advance that clock. Construction order matters: folder, seed,
 * scene, controls, store, then the game built on them.
 */
#include "GameHarness.h"

#include <unistd.h>

#include <stdexcept>
#include <string>

#include "engine/platform/Random.h"
#include "game/boot/PlainStripLevel.h"
#include "game/boot/PlayerBot.h"
#include "game/boot/UiBoot.h"
#include "game/controls/FightControls.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/PlayerController.h"
#include "game/ui/UiManager.h"

namespace torvik::testing {

namespace {
int Counter() {
  static int n = 0;
  return ++n;
}
}  // namespace

GameHarness::GameHarness(GameBootOptions options, std::uint64_t seed, float dt,
                         std::filesystem::path profileDir) {
  // Read before `profileDir` is moved from below; it also decides whether the destructor deletes
  // the folder.
  _isOwnDir = profileDir.empty();
  _dir =
      _isOwnDir
          ? std::filesystem::temp_directory_path() /
                ("torvik-harness-" + std::to_string(::getpid()) + "-" + std::to_string(Counter()))
          : std::move(profileDir);
  std::filesystem::create_directories(_dir);
  // The generator is global, so it is seeded before the build draws on it, and a second harness
  // reseeds it for the first one too.
  eng::Random::Global().Seed(seed);
  _scene = std::make_unique<eng::Scene>(dt);
  _input = &_scene->AddSystem(std::make_unique<eng::InputSystem>(), {eng::FramePhase::Input});
  if (!FightControls::Register(_input->Controls()))
    throw std::runtime_error("the fight's controls could not be registered");
  _script = &_input->AddSource(std::make_unique<eng::ScriptedSource>(_input->Controls()));
  _store = std::make_unique<eng::SettingsStore>(_dir / "profile.db");
  std::string error;
  // Pages keep their tracked events in the harness's folder, never in the user's.
  UiBootOptions pages;
  if (options.Pages) {
    pages = *options.Pages;
    if (pages.EventsPath.empty()) pages.EventsPath = _dir / "events.jsonl";
    // Points at the local copy, so the caller's page options stay unchanged; the pointer is good
    // only until this constructor returns.
    options.Pages = &pages;
  }
  if (!GameBoot::Build(*_scene, _store.get(), &_input->Controls(), options, _world, error))
    throw std::runtime_error(error);
  if (_world.Ui) {
    UiManager* ui = _world.Ui;
    _script->OnTap = [ui](const std::string& name) { ui->Tap(name); };
  }
}

bool GameHarness::Tap(std::string_view name) { return _world.Ui && _world.Ui->Tap(name); }

GameHarness::~GameHarness() {
  // The scene goes before the store, since the build was handed a raw store pointer; the folder
  // goes last.
  _scene.reset();
  _store.reset();
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  if (_isOwnDir) std::filesystem::remove_all(_dir, ec);
}

Enemy& GameHarness::EnemyAt(std::size_t i) { return *_world.Level->Spawned().at(i); }

double GameHarness::UnscaledNow() const { return _scene->Time().UnscaledTime(); }

void GameHarness::Press(std::string_view button) {
  auto id = _input->Controls().FindButton(button);
  if (!id) throw std::invalid_argument(std::string(button));
  _script->Add(eng::ScriptAction::Press(*id, UnscaledNow()));
}

void GameHarness::Hold(std::string_view button, double seconds) {
  auto id = _input->Controls().FindButton(button);
  if (!id) throw std::invalid_argument(std::string(button));
  _script->Add(eng::ScriptAction::Hold(*id, UnscaledNow(), seconds));
}

void GameHarness::Release(std::string_view button) {
  auto id = _input->Controls().FindButton(button);
  if (!id) throw std::invalid_argument(std::string(button));
  _script->Add(eng::ScriptAction::Release(*id, UnscaledNow()));
}

void GameHarness::Axis(std::string_view axis, float value, double seconds) {
  auto id = _input->Controls().FindAxis(axis);
  if (!id) throw std::invalid_argument(std::string(axis));
  _script->Add(eng::ScriptAction::SetAxis(*id, value, UnscaledNow(), seconds));
}

void GameHarness::EnableBot() {
  _input->AddSource(std::make_unique<PlayerBot>(_input->Controls()));
}

void GameHarness::FaceFirstEnemy(float dx) {
  Tick();
  Player().SetPosition({0, 0, 0});
  Player().SetFacingRight();
  EnemyAt(0).SetPosition({dx, 0, 0});
  Tick();
}

void GameHarness::Tick(int frames) {
  for (int i = 0; i < frames; ++i) _scene->Tick();
}

void GameHarness::RunSeconds(double seconds) {
  // The small slack stops a clock that sums to just under the target from running one extra tick.
  double end = UnscaledNow() + seconds - 1e-6;
  while (UnscaledNow() < end) _scene->Tick();
}

bool GameHarness::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  double end = UnscaledNow() + maxSeconds;
  while (UnscaledNow() < end) {
    if (done()) return true;
    _scene->Tick();
  }
  // Sees the result of the last tick, which the loop ended without checking.
  return done();
}

}  // namespace torvik::testing
