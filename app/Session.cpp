#include "app/Session.h"

#include "engine/input/KeyboardSource.h"
#include "engine/input/ScriptedSource.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "engine/trace/Trace.h"
#include "game/core/GameBoot.h"

namespace app {

Session::Session(const RunOptions& options) : _options(options), _scene(options.Dt) {}

Session::~Session() { eng::Trace::Global().Close(); }

bool Session::Boot(std::string& error) {
  _input = &_scene.AddSystem(std::make_unique<eng::InputSystem>(), {eng::FramePhase::Input});
  if (!_options.ScriptPath.empty()) {
    auto& script = _input->AddSource(std::make_unique<eng::ScriptedSource>(_input->Controls()));
    if (auto err = script.Load(_options.ScriptPath)) {
      error = err->ToString();
      return false;
    }
  }
  if (!_options.Headless) _input->AddSource(std::make_unique<eng::KeyboardSource>());

  eng::Trace& trace = eng::Trace::Global();
  trace.SetClock(&_scene.Time());
  if (!_options.TracePath.empty() && !trace.Open(_options.TracePath, error)) return false;
  trace.Event("run_started", {{"seed", _options.Seed}, {"dt", _options.Dt}});
  eng::Random::Global().Seed(_options.Seed);
  _store = _options.ProfilePath.empty()
               ? std::make_unique<eng::SettingsStore>()
               : std::make_unique<eng::SettingsStore>(std::filesystem::path(_options.ProfilePath));
  // --- game hook: the fight scene (the gallery shows art only) ---
  if (!_options.Gallery) {
    torvik::GameBootOptions game;
    game.Fighter = _options.Fighter;
    game.ViewportWidth = _options.WindowWidth;
    game.ViewportHeight = _options.WindowHeight;
    auto world = std::make_shared<torvik::GameWorld>();
    if (!torvik::GameBoot::Build(_scene, _store.get(), &_input->Controls(), game, *world, error))
      return false;
    AddSummary([world](nlohmann::ordered_json& out) { world->WriteSummary(out); });
  }
  // --- end of game hook ---
  return true;
}

}  // namespace app

namespace app {

void Session::Present(eng::Renderer& renderer) {
  renderer.BeginFrame(eng::Color::Hex(0x1B2233));
  if (_presenter) _presenter(renderer);
}

void Session::HandleEvent(const SDL_Event& event) {
  if (_eventHandler && _eventHandler(event)) return;
  if (_input) _input->HandleEvent(event);
}

}  // namespace app
