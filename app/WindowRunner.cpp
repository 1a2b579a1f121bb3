#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#include "app/Session.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/boot/GameBoot.h"
#include "game/gallery/Gallery.h"

namespace app {
namespace {

std::string ScreenshotName() {
  std::time_t now = std::time(nullptr);
  char buf[64];
  std::strftime(buf, sizeof buf, "torvik-%Y%m%d-%H%M%S.png", std::localtime(&now));
  return buf;
}

}  // namespace

int RunWindow(const RunOptions& options) {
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
  std::unique_ptr<eng::Window> window = eng::Window::Open(wo, &error);
  if (!window) {
    std::fprintf(stderr, "torvik: cannot open a window (%s); try --headless\n", error.c_str());
    return 1;
  }
  eng::Renderer renderer(*window);
  Session session(options);
  session.AttachRenderer(renderer);
  if (!session.Boot(error)) {
    std::fprintf(stderr, "torvik: %s\n", error.c_str());
    return 2;
  }
  {
    int w = 0, h = 0;
    SDL_GetWindowSize(window->NativeWindow(), &w, &h);
    session.SetViewSize(w, h);
  }

  // The simulation steps on its fixed tick whatever the display's rate; each presented frame
  // shows the latest simulated one. A long stall (a dragged window) is not caught up in full.
  using Clock = std::chrono::steady_clock;
  const double tick = options.Dt;
  const int maxTicksPerFrame = 8;
  double accumulator = 0;
  auto last = Clock::now();
  std::uint64_t ticks = 0;
  const std::uint64_t limit = options.Frames.value_or(
      options.Seconds ? static_cast<std::uint64_t>(*options.Seconds / tick) : 0);
  bool running = true;
  while (running && !session.IsFinished()) {
    bool screenshot = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
          window->ToggleFullscreen();
          continue;
        }
        if (e.key.keysym.scancode == SDL_SCANCODE_F12) {
          screenshot = true;
          continue;
        }
      }
      session.HandleEvent(e);
    }
    auto now = Clock::now();
    accumulator += std::chrono::duration<double>(now - last).count();
    last = now;
    int stepped = 0;
    while (accumulator >= tick && stepped < maxTicksPerFrame) {
      session.Tick();
      accumulator -= tick;
      ++stepped;
      ++ticks;
    }
    if (stepped == maxTicksPerFrame) accumulator = 0;
    if (limit && ticks >= limit) running = false;

    session.Present(renderer);
    if (screenshot) {
      std::string path = ScreenshotName();
      if (window->SavePng(path, &error))
        eng::Log::Info("screenshot written to " + path);
      else
        eng::Log::Warn("screenshot failed: " + error);
    }
    if (!options.ScreenshotPath.empty() && !running)
      window->SavePng(options.ScreenshotPath, &error);
    renderer.EndFrame();
  }
  return 0;
}

}  // namespace app
