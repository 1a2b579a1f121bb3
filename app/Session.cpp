#include "app/Session.h"

#include "engine/input/GamepadHaptics.h"
#include "engine/input/GamepadSource.h"
#include "engine/input/KeyboardSource.h"
#include "engine/platform/Log.h"
#include "engine/platform/NullHaptics.h"
#include "engine/input/ScriptedSource.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TouchControlsView.h"

#include <SDL.h>
#include "engine/trace/Trace.h"
#include "game/core/GameBoot.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerBot.h"

#include <algorithm>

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
  _haptics = std::make_unique<eng::NullHaptics>();
  _canvas = &_scene.AddSystem(std::make_unique<eng::UiCanvas>(), {eng::FramePhase::Animation});
  if (!_options.Headless) {
    _input->AddSource(std::make_unique<eng::KeyboardSource>());
    _touch = &_input->AddSource(std::make_unique<eng::TouchControls>());
    _touch->Hide();  // the fight shows them when it starts
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      eng::Log::Warn(std::string("gamepads unavailable: ") + SDL_GetError());
    auto& pads = _input->AddSource(std::make_unique<eng::GamepadSource>());
    pads.OpenAttached();
    _haptics = std::make_unique<eng::GamepadHaptics>(pads);
    _canvas->Root().Add<eng::TouchControlsView>(*_touch);
  }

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
    // A story level: the one asked for, else the one last selected.
    game.StoryLevel = _options.Level > 0 ? _options.Level : 0;
    if (_options.Autoplay) _input->AddSource(std::make_unique<torvik::PlayerBot>(_input->Controls()));
    auto world = std::make_shared<torvik::GameWorld>();
    if (!torvik::GameBoot::Build(_scene, _store.get(), &_input->Controls(), game, *world, error))
      return false;
    if (torvik::LevelManager* story = world->Story) {
      if (_options.Headless) {
        // A headless run is one level: it ends with the win, or with a loss past the revive.
        story->Seams.OnLevelCompleted = [this] { Finish(); };
        story->Seams.OnGameOver = [this] { Finish(); };
      } else {
        // Until the popups exist, the complete popup's moment starts the next level.
        torvik::GameController* gc = world->Controller;
        story->Seams.ShowComplete = [story, gc] {
          int next = std::min(story->CurLevelIndex() + 1, torvik::GameConfig::MaxLevelIndex - 1);
          gc->StopGame();
          story->SetCurLevelIndex(next);
          gc->StartGame();
        };
      }
    }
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
  if (_canvas) {
    _uiList.Clear();
    _canvas->Draw(_uiList);
    renderer.Draw(_uiList, eng::PerspectiveCamera{});
  }
}

void Session::SetViewSize(int width, int height) {
  if (_canvas) _canvas->SetViewSize(width, height);
  if (_touch) _touch->SetViewSize(width, height);
}

void Session::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
    SetViewSize(event.window.data1, event.window.data2);
  if (_eventHandler && _eventHandler(event)) return;
  // The interface takes the pointers that land on its widgets; the rest reach the controls.
  if (_canvas && _canvas->HandleEvent(event)) return;
  if (_input) _input->HandleEvent(event);
}

}  // namespace app
