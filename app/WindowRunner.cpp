#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#include "app/ReplayControls.h"
#include "app/Session.h"
#include "engine/input/ScriptedSource.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/boot/GameBoot.h"
#include "game/core/DesktopSettings.h"
#include "game/gallery/Gallery.h"
#include "game/ui/GameSettings.h"
#include "game/ui/NotifyManager.h"
#include "game/ui/UiManager.h"

namespace app {
namespace {

std::string ScreenshotName() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "torvik-%Y%m%d-%H%M%S.png", &tm);
  return buf;
}

// F12: a picture of the window into the pictures folder, never the current one; a toast names
// the file.
void TakeScreenshot(eng::Window& window, Session& session) {
  std::filesystem::path dir = eng::AppPaths::PicturesDir();
  std::string error;
  std::string message;
  if (!eng::AppPaths::EnsureDir(dir)) {
    message = "Screenshot failed: cannot create " + dir.string();
  } else {
    std::filesystem::path path = dir / ScreenshotName();
    for (int n = 2; std::filesystem::exists(path) && n < 100; ++n)
      path = dir / (path.stem().string().substr(0, 22) + "-" + std::to_string(n) + ".png");
    if (window.SavePng(path.string(), &error)) {
      eng::Log::Info("screenshot written to " + path.string());
      message = "Screenshot saved: " + path.filename().string();
    } else {
      eng::Log::Warn("screenshot failed: " + error);
      message = "Screenshot failed";
    }
  }
  if (torvik::UiManager* ui = session.Ui())
    if (ui->NotifyManager) ui->NotifyManager->ShowNotify(message);
}

// Where the window was, for the next start (not while fullscreen: the size to come back to).
void RememberWindow(eng::Window& window, torvik::DesktopSettings& desktop) {
  if (window.IsFullscreen()) return;
  SDL_Window* w = window.NativeWindow();
  if (SDL_GetWindowFlags(w) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
  int width = 0, height = 0, x = 0, y = 0;
  SDL_GetWindowSize(w, &width, &height);
  SDL_GetWindowPosition(w, &x, &y);
  if (width >= torvik::DesktopSettings::kMinWindowSize &&
      height >= torvik::DesktopSettings::kMinWindowSize) {
    desktop.WindowWidth = width;
    desktop.WindowHeight = height;
  }
  desktop.WindowX = x;
  desktop.WindowY = y;
}

}  // namespace

int RunWindow(const RunOptions& options, const torvik::ReplayHeader* replay) {
  std::string error;
  eng::WindowOptions wo;
  wo.Width = options.WindowWidth;
  wo.Height = options.WindowHeight;
  wo.IsFullscreen = options.Fullscreen;
  if (options.Gallery) {
    std::unique_ptr<eng::Window> window = eng::Window::Open(wo, &error);
    if (!window) {
      std::fprintf(stderr, "torvik: cannot open a window (%s)\n", error.c_str());
      return 1;
    }
    std::map<int, std::string> names;
    if (!torvik::GameBoot::FighterNamesBySkin(names, error) ||
        !torvik::RunGalleryWindow(*window, std::move(names), error)) {
      std::fprintf(stderr, "torvik: gallery: %s\n", error.c_str());
      return 2;
    }
    return 0;
  }
  // The session first: it reads the desktop settings the window opens with.
  auto session = std::make_unique<Session>(options);
  if (replay) session->SetReplay(*replay);
  torvik::DesktopSettings& desktop = session->Desktop();
  if (!options.IsWindowGiven) {
    wo.Width = desktop.WindowWidth;
    wo.Height = desktop.WindowHeight;
  }
  wo.IsFullscreen = options.Fullscreen || desktop.IsFullscreen;
  wo.IsVsync = desktop.IsVsync;
  std::unique_ptr<eng::Window> window = eng::Window::Open(wo, &error);
  if (!window) {
    std::fprintf(stderr, "torvik: cannot open a window (%s); try --headless\n", error.c_str());
    return 1;
  }
  if (!options.IsWindowGiven && desktop.WindowX && desktop.WindowY)
    SDL_SetWindowPosition(window->NativeWindow(), *desktop.WindowX, *desktop.WindowY);
  eng::Renderer renderer(*window);
  // The session draws through the renderer: it goes before the renderer does.
  struct EndSessionFirst {
    std::unique_ptr<Session>& Ended;
    ~EndSessionFirst() { Ended.reset(); }
  } endSessionFirst{session};
  session->AttachRenderer(renderer);
  if (!session->Boot(error)) {
    std::fprintf(stderr, "torvik: %s\n", error.c_str());
    return 2;
  }
  {
    int w = 0, h = 0;
    SDL_GetWindowSize(window->NativeWindow(), &w, &h);
    session->SetViewSize(w, h);
  }
  torvik::GameSettings* settings = session->Settings();
  if (settings) {
    eng::Window* win = window.get();
    settings->OnChanged = [win, settings](std::string_view name) {
      if (name == "fullscreen") win->SetFullscreen(settings->IsOn(name));
      if (name == "vsync") SDL_RenderSetVSync(win->Native(), settings->IsOn(name) ? 1 : 0);
    };
    // --set fullscreen=on given this run (the window opened as stored).
    if (window->IsFullscreen() != settings->IsOn("fullscreen") && !options.Fullscreen)
      window->SetFullscreen(settings->IsOn("fullscreen"));
  }

  // A replay plays under its own bar; the player's input reaches only the bar.
  std::unique_ptr<ReplayControls> replayBar;
  double replayOrigin = 0;  // the scene time the recording counts from
  if (replay) {
    double duration = 0;
    if (auto* script = session->Input().GetSource<eng::ScriptedSource>()) {
      replayOrigin = script->Origin();
      if (!script->Actions().empty()) duration = script->Actions().back().At;
    }
    replayBar = std::make_unique<ReplayControls>(session->Canvas(), duration);
    ReplayControls* bar = replayBar.get();
    session->SetEventHandler([bar](const SDL_Event& e) { return bar->HandleEvent(e); });
  }

  // The simulation steps on its fixed tick whatever the display's rate; each presented frame
  // shows the latest simulated one. A long stall (a dragged window) is not caught up in full.
  using Clock = std::chrono::steady_clock;
  const double tick = options.Dt;
  // A replay at 4x runs four times the ticks of a frame.
  const int maxTicksPerFrame = replay ? 32 : 8;
  double accumulator = 0;
  auto last = Clock::now();
  std::uint64_t ticks = 0;
  const std::uint64_t limit = options.Frames.value_or(
      options.Seconds ? static_cast<std::uint64_t>(*options.Seconds / tick) : 0);
  bool running = true;
  while (running && !session->IsFinished()) {
    bool screenshot = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
          if (settings)
            settings->Set("fullscreen", window->IsFullscreen() ? 0 : 1);
          else
            window->ToggleFullscreen();
          continue;
        }
        if (e.key.keysym.scancode == SDL_SCANCODE_F12) {
          screenshot = true;
          continue;
        }
      }
      if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_MOVED ||
                                        e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
        RememberWindow(*window, desktop);
      session->HandleEvent(e);
    }
    auto now = Clock::now();
    double elapsed = std::chrono::duration<double>(now - last).count();
    last = now;
    if (replayBar) {
      if (replayBar->IsLeaving()) running = false;
      elapsed = replayBar->IsPaused() ? 0 : elapsed * replayBar->Speed();
      for (int n = replayBar->TakeSteps(); n > 0 && !session->IsScriptEnded(); --n) {
        session->Tick();
        ++ticks;
      }
    }
    accumulator += elapsed;
    int stepped = 0;
    // A replay stands still on its last recorded tick.
    auto isReplayOver = [&] { return replayBar && session->IsScriptEnded(); };
    while (accumulator >= tick && stepped < maxTicksPerFrame && !isReplayOver()) {
      session->Tick();
      accumulator -= tick;
      ++stepped;
      ++ticks;
    }
    if (stepped == maxTicksPerFrame || isReplayOver()) accumulator = 0;
    if (replayBar) {
      if (isReplayOver()) replayBar->SetOver();
      replayBar->Show(session->Scene().Time().UnscaledTime() - replayOrigin);
    }
    if (limit && ticks >= limit) running = false;

    session->Present(renderer);
    if (screenshot) TakeScreenshot(*window, *session);
    if (!options.ScreenshotPath.empty() && !running)
      window->SavePng(options.ScreenshotPath, &error);
    renderer.EndFrame();
  }
  // Closing the window is leaving: the profile is written on every change; the window's place
  // is written now.
  RememberWindow(*window, desktop);
  desktop.Save();
  return 0;
}

}  // namespace app
