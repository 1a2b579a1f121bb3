#pragma once
// A fatal signal (a crash, an abort) writes a report before the process dies: what the game
// is and how it was started, the last log lines and a backtrace, into `crash-DATE.txt` in the
// folder given (the state folder). The next start asks for the newest report not yet shown, so
// the player hears of it once.
#include <filesystem>
#include <optional>
#include <string_view>

namespace eng {

class CrashReporter {
 public:
  // `header` heads every report (version, build, seed: whatever the game wants known).
  // Handles SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT; the signal then ends the process as it
  // would have.
  static void Install(const std::filesystem::path& folder, std::string_view header);
  // A line added under the header while it holds ("replay: PATH" while a fight is recorded);
  // empty takes it away. Long notes are cut at 1 KiB.
  static void SetNote(std::string_view note);
  // The newest report in `folder` that no earlier call returned; remembered in the folder.
  static std::optional<std::filesystem::path> TakeNewReport(const std::filesystem::path& folder);
};

}  // namespace eng
