// torvik: the game in a window, or headless for tests, bots and benchmarks.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/BalanceLab.h"
#include "app/ReplaySetup.h"
#include "app/RunOptions.h"
#include "app/Session.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/Log.h"
#include "game/art/AppIcon.h"

// Turns the command line into one run and its exit code. Requests that need no game, such as help,
// version, icons, settings and the lab, are answered on the way and return early; what is left
// goes to RunHeadless or RunWindow, with a replay opened first if one was named. The order
// matters: the data folder is set before the log opens, and the log and crash reporter are in
// place before any of the longer work starts. Bad usage and failed preparation return 2.
int main(int argc, char** argv) {
  // SDL's own messages go through the game's one log, not straight to the terminal.
  SDL_LogSetOutputFunction(
      [](void*, int, SDL_LogPriority priority, const char* message) {
        if (priority >= SDL_LOG_PRIORITY_ERROR)
          eng::Log::Error(message);
        else if (priority >= SDL_LOG_PRIORITY_WARN)
          eng::Log::Warn(message);
        else
          eng::Log::Info(message);
      },
      nullptr);
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.Error.empty()) {
    std::fprintf(stderr, "torvik: %s\n", parsed.Error.c_str());
    return 2;
  }
  if (parsed.Options.Help) {
    std::fputs(app::UsageText(), stdout);
    return 0;
  }
  if (parsed.Options.PrintVersion) {
    std::printf("torvik %s\n", app::VersionText());
    return 0;
  }
  if (!parsed.Options.DataDir.empty()) {
    // The error_code overload does not throw, so a missing or unreadable path just counts as not a
    // folder and ends the run here.
    std::error_code ec;
    if (!std::filesystem::is_directory(parsed.Options.DataDir, ec)) {
      std::fprintf(stderr, "torvik: --data %s: not a folder\n", parsed.Options.DataDir.c_str());
      return 2;
    }
    eng::AppPaths::SetGameDataDir(parsed.Options.DataDir);
  }
  // Every line also goes to the log file, so what a player saw reported can be found later.
  eng::Log::OpenFile(eng::AppPaths::DefaultLogPath());
  {
    std::string header = std::string("version: ") + app::VersionText() +
                         "\nseed: " + std::to_string(parsed.Options.Seed) + "\ncommand: torvik";
    for (const std::string& a : args) header += " " + a;
    eng::CrashReporter::Install(app::CrashFolder(parsed.Options), header + "\n");
  }
  if (!parsed.Options.IconsPath.empty()) {
    std::string error;
    if (!torvik::AppIcon::WriteAll(parsed.Options.IconsPath, error)) {
      std::fprintf(stderr, "torvik: %s\n", error.c_str());
      return 2;
    }
    return 0;
  }
  if (parsed.Options.PrintSettings) return app::PrintSettings(parsed.Options);
  if (parsed.Options.Lab.IsOn) return app::RunLab(parsed.Options);
  // Declared outside the block because the header pointer taken below points into it, so it has to
  // stay alive until the run returns.
  std::unique_ptr<app::ReplaySetup> replay;
  if (!parsed.Options.ReplayPath.empty()) {
    std::string error;
    replay = app::ReplaySetup::Open(parsed.Options, error);
    if (!replay) {
      std::fprintf(stderr, "torvik: %s\n", error.c_str());
      return 2;
    }
  }
  // A replay brings its own options, which take the place of the parsed ones, Headless included.
  // Without a replay the header stays null, and that is how the run knows there is none.
  const app::RunOptions& options = replay ? replay->Options() : parsed.Options;
  const torvik::ReplayHeader* header = replay ? &replay->Header() : nullptr;
  return options.Headless ? app::RunHeadless(options, header) : app::RunWindow(options, header);
}
