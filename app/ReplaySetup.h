#pragma once
// A replay run (--replay FILE): the recorded fight's header read and checked against this
// game's version, a scratch profile holding the values the fight read (the player's own profile
// is never touched), and the run's options turned into the recorded fight's.
#include <filesystem>
#include <memory>
#include <string>

#include "app/RunOptions.h"
#include "game/replay/ReplayHeader.h"

namespace app {

class ReplaySetup {
 public:
  // Null with one line in `error` when the file cannot be read, is not a replay, or was
  // recorded by another version of the game (both versions named).
  static std::unique_ptr<ReplaySetup> Open(const RunOptions& given, std::string& error);
  // Removes the scratch profile.
  ~ReplaySetup();
  ReplaySetup(const ReplaySetup&) = delete;
  ReplaySetup& operator=(const ReplaySetup&) = delete;

  // The options of the recorded fight: its seed, tick, mode, level, fighter and clock, the file
  // as the script, the scratch profile.
  const RunOptions& Options() const { return _options; }
  const torvik::ReplayHeader& Header() const { return _header; }

 private:
  ReplaySetup() = default;

  RunOptions _options;
  torvik::ReplayHeader _header;
  std::filesystem::path _scratch;
};

}  // namespace app
