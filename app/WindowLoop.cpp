#include "app/WindowLoop.h"

#include <SDL.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "app/ReplayControls.h"
#include "app/Session.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/core/DesktopSettings.h"
#include "game/ui/GameSettings.h"
#include "game/ui/NotifyManager.h"
#include "game/ui/UiManager.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace app {

namespace {

// A long stall (a dragged window, a tab in the background) is not caught up in full.
constexpr int kMaxTicksPerFrame = 8;
// A replay at 4x runs four times the ticks of a frame.
constexpr int kMaxReplayTicksPerFrame = 32;

std::string ScreenshotName() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "torvik-%Y%m%d-%H%M%S.png", &tm);
  return buf;
}

}  // namespace

WindowLoop::WindowLoop(const RunOptions& options, std::unique_ptr<eng::Window> window,
                       std::unique_ptr<eng::Renderer> renderer, std::unique_ptr<Session> session,
                       std::unique_ptr<ReplayControls> replayBar, double replayOrigin)
    : _options(options),
      _window(std::move(window)),
      _renderer(std::move(renderer)),
      _session(std::move(session)),
      _replayBar(std::move(replayBar)),
      _replayOrigin(replayOrigin),
      _settings(_session->Settings()),
      _last(Clock::now()),
      _limit(options.Frames.value_or(
          options.Seconds ? static_cast<std::uint64_t>(*options.Seconds / options.Dt) : 0)) {}

WindowLoop::~WindowLoop() {
  _replayBar.reset();
  _session.reset();
  _renderer.reset();
}

bool WindowLoop::Step() {
  if (!_isRunning || _session->IsFinished()) return false;
  bool screenshot = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) _isRunning = false;
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
      if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
        if (_settings)
          _settings->Set("fullscreen", _window->IsFullscreen() ? 0 : 1);
        else
          _window->ToggleFullscreen();
        continue;
      }
      if (e.key.keysym.scancode == SDL_SCANCODE_F12) {
        screenshot = true;
        continue;
      }
    }
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
      RememberWindow();
    _session->HandleEvent(e);
  }
  // The simulation steps on its fixed tick whatever the display's rate; each presented frame
  // shows the latest simulated one.
  const auto now = Clock::now();
  double elapsed = std::chrono::duration<double>(now - _last).count();
  _last = now;
  if (_replayBar) {
    if (_replayBar->IsLeaving()) _isRunning = false;
    elapsed = _replayBar->IsPaused() ? 0 : elapsed * _replayBar->Speed();
    for (int n = _replayBar->TakeSteps(); n > 0 && !_session->IsScriptEnded(); --n) {
      _session->Tick();
      ++_ticks;
    }
  }
  _accumulator += elapsed;
  const double tick = _options.Dt;
  const int maxTicks = _replayBar ? kMaxReplayTicksPerFrame : kMaxTicksPerFrame;
  // A replay stands still on its last recorded tick.
  auto isReplayOver = [&] { return _replayBar && _session->IsScriptEnded(); };
  int stepped = 0;
  while (_accumulator >= tick && stepped < maxTicks && !isReplayOver()) {
    _session->Tick();
    _accumulator -= tick;
    ++stepped;
    ++_ticks;
  }
  if (stepped == maxTicks || isReplayOver()) _accumulator = 0;
  if (_replayBar) {
    if (isReplayOver()) _replayBar->SetOver();
    _replayBar->Show(_session->Scene().Time().UnscaledTime() - _replayOrigin);
  }
  if (_limit && _ticks >= _limit) _isRunning = false;

  _session->Present(*_renderer);
  if (screenshot) TakeScreenshot();
  if (!_options.ScreenshotPath.empty() && !_isRunning) {
    std::string error;
    if (!_window->SavePng(_options.ScreenshotPath, &error)) eng::Log::Warn(error);
  }
  _renderer->EndFrame();
  if (_startTimes) {
    _startTimes->Mark("first frame");
    _startTimes->Log();
    _startTimes.reset();
  }
  return _isRunning && !_session->IsFinished();
}

void WindowLoop::Finish() {
  // Closing the window is leaving: the profile is written on every change; the window's place
  // is written now.
  RememberWindow();
  _session->Desktop().Save();
}

// F12: a picture of the window into the pictures folder, never the current one; a toast names
// the file.
void WindowLoop::TakeScreenshot() {
  std::filesystem::path dir = eng::AppPaths::PicturesDir();
  std::string error;
  std::string message;
  if (!eng::AppPaths::EnsureDir(dir)) {
    message = "Screenshot failed: cannot create " + dir.string();
  } else {
    std::filesystem::path path = dir / ScreenshotName();
    for (int n = 2; std::filesystem::exists(path) && n < 100; ++n)
      path = dir / (path.stem().string().substr(0, 22) + "-" + std::to_string(n) + ".png");
    if (_window->SavePng(path.string(), &error)) {
      eng::Log::Info("screenshot written to " + path.string());
      message = "Screenshot saved: " + path.filename().string();
    } else {
      eng::Log::Warn("screenshot failed: " + error);
      message = "Screenshot failed";
    }
  }
  if (torvik::UiManager* ui = _session->Ui())
    if (ui->NotifyManager) ui->NotifyManager->ShowNotify(message);
}

// Where the window was, for the next start (not while fullscreen: the size to come back to).
void WindowLoop::RememberWindow() {
  if (_window->IsFullscreen()) return;
  SDL_Window* w = _window->NativeWindow();
  if (SDL_GetWindowFlags(w) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
  int width = 0, height = 0, x = 0, y = 0;
  SDL_GetWindowSize(w, &width, &height);
  SDL_GetWindowPosition(w, &x, &y);
  torvik::DesktopSettings& desktop = _session->Desktop();
  if (width >= torvik::DesktopSettings::kMinWindowSize &&
      height >= torvik::DesktopSettings::kMinWindowSize) {
    desktop.WindowWidth = width;
    desktop.WindowHeight = height;
  }
  desktop.WindowX = x;
  desktop.WindowY = y;
}

#ifdef __EMSCRIPTEN__
namespace {
void StepInPage(void* context) {
  auto* loop = static_cast<WindowLoop*>(context);
  if (loop->Step()) return;
  emscripten_cancel_main_loop();
  loop->Finish();
  delete loop;
  // The page offers to start again (the player quit, or the run's frame limit was reached).
  EM_ASM({
    if (Module.onGameEnded) Module.onGameEnded();
  });
}
}  // namespace

void WindowLoop::Run(std::unique_ptr<WindowLoop> loop) {
  // Frames at the display's rate (requestAnimationFrame); the page holds the loop from now on.
  emscripten_set_main_loop_arg(StepInPage, loop.release(), 0, 0);
}
#else
void WindowLoop::Run(std::unique_ptr<WindowLoop> loop) {
  while (loop->Step()) {
  }
  loop->Finish();
}
#endif

}  // namespace app
