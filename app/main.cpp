// torvik: the game in a window, or headless for tests, bots and benchmarks.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/RunOptions.h"
#include "app/Session.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Log.h"

int main(int argc, char** argv) {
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
  if (!parsed.Options.DataDir.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(parsed.Options.DataDir, ec)) {
      std::fprintf(stderr, "torvik: --data %s: not a folder\n", parsed.Options.DataDir.c_str());
      return 2;
    }
    eng::AppPaths::SetGameDataDir(parsed.Options.DataDir);
  }
  // Every line also goes to the log file, so what a player saw reported can be found later.
  eng::Log::OpenFile(eng::AppPaths::DefaultLogPath());
  return parsed.Options.Headless ? app::RunHeadless(parsed.Options)
                                 : app::RunWindow(parsed.Options);
}
