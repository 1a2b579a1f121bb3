/*
 * Plays a session without a visible window for a set number of frames and prints the outcome as
 * one line of JSON on stdout; errors go to stderr with exit code 2. The session owns the game,
 * while the code here decides how many ticks it gets and when the single optional screenshot is
 * drawn. The balance lab starts its runs through the headless mode and parses that line, so its
 * keys are shared with LabRun.
 */
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "app/Session.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/trace/Trace.h"
#include "game/boot/GameBoot.h"
#include "game/core/DesktopSettings.h"
#include "game/gallery/ContactSheet.h"
#include "game/ui/GameSettings.h"

namespace app {

// Boots a headless session on the home screen just to load the settings, then prints them with the
// path of their file. The caller's options are copied, so the overrides stay local.
int PrintSettings(const RunOptions& given) {
  RunOptions options = given;
  options.Headless = true;
  options.Gallery = false;
  options.Screen = "home";  // the menus: no fight is started for this
  Session session(options);
  std::string error;
  if (!session.Boot(error)) {
    std::fprintf(stderr, "torvik: %s\n", error.c_str());
    return 2;
  }
  torvik::GameSettings* settings = session.Settings();
  if (!settings) {
    std::fprintf(stderr, "torvik: this run has no settings\n");
    return 2;
  }
  nlohmann::ordered_json out = settings->ToJson();
  out["settings_file"] = session.Desktop().Path().string();
  std::cout << out.dump() << std::endl;
  return 0;
}

int RunHeadless(const RunOptions& options, const torvik::ReplayHeader* replay) {
  auto wallStart = std::chrono::steady_clock::now();
  if (options.Gallery) {
    // The contact sheet is a still picture: nothing to simulate.
    std::string error;
    if (options.ScreenshotPath.empty()) {
      std::fprintf(stderr, "torvik: --headless --gallery needs --screenshot FILE\n");
      return 2;
    }
    std::map<int, std::string> names;
    if (!torvik::GameBoot::FighterNamesBySkin(names, error) ||
        !torvik::RenderContactSheet(options.ScreenshotPath, std::move(names), error)) {
      std::fprintf(stderr, "torvik: gallery: %s\n", error.c_str());
      return 2;
    }
    return 0;
  }
  std::string error;
  // A screenshot draws exactly one frame, through the same code as the window.
  std::unique_ptr<eng::Window> surface;
  // Window and renderer are declared before the session, which is handed the renderer: locals are
  // destroyed in reverse order, so the session goes first.
  std::unique_ptr<eng::Renderer> renderer;
  if (!options.ScreenshotPath.empty()) {
    surface = eng::Window::OpenHeadless(options.WindowWidth, options.WindowHeight, &error);
    if (!surface) {
      std::fprintf(stderr, "torvik: cannot render headless: %s\n", error.c_str());
      return 2;
    }
    renderer = std::make_unique<eng::Renderer>(*surface);
  }
  Session session(options);
  if (replay) session.SetReplay(*replay);
  if (renderer) {
    session.AttachRenderer(*renderer);
    session.SetViewSize(options.WindowWidth, options.WindowHeight);
  }
  if (!session.Boot(error)) {
    std::fprintf(stderr, "torvik: %s\n", error.c_str());
    return 2;
  }
  // An explicit frame count wins over seconds. Ten seconds at a step of 1/60 give 600 frames;
  // rounding keeps a quotient like 599.9999 from losing one.
  std::uint64_t frames = options.Frames.value_or(
      static_cast<std::uint64_t>(std::llround(options.Seconds.value_or(10.0) / options.Dt)));
  eng::Scene& scene = session.Scene();
  // Without a set time the shot falls on the frame after the last tick, which the loop never
  // reaches, so it is taken below.
  std::uint64_t shotFrame =
      options.ScreenshotAt
          ? static_cast<std::uint64_t>(std::llround(*options.ScreenshotAt / options.Dt))
          : frames;
  bool shotTaken = false;
  auto takeShot = [&]() -> bool {
    shotTaken = true;
    session.Present(*renderer);
    if (!surface->SavePng(options.ScreenshotPath, &error)) {
      std::fprintf(stderr, "torvik: %s\n", error.c_str());
      return false;
    }
    return true;
  };
  std::uint64_t ran = 0;
  while (ran < frames && !session.IsFinished()) {
    // Tested before the tick, so a shot at time 0 shows the state right after boot.
    if (renderer && !shotTaken && ran >= shotFrame && !takeShot()) return 2;
    session.Tick();
    ++ran;
  }
  // Also covers a session that finished before its shot was due.
  if (renderer && !shotTaken && !takeShot()) return 2;
  eng::Trace::Global().Event("run_ended", {{"frames", ran}});

  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  nlohmann::ordered_json summary;
  summary["frames"] = ran;
  // Game time as the scene counted it, rounded to milliseconds; it falls short of the asked time
  // when the session finishes early.
  summary["seconds"] = std::round(scene.Time().UnscaledTime() * 1000.0) / 1000.0;
  summary["wall_seconds"] = std::round(wall * 1000.0) / 1000.0;
  summary["seed"] = options.Seed;
  session.WriteSummary(summary);
  std::cout << summary.dump() << std::endl;
  return 0;
}

}  // namespace app
