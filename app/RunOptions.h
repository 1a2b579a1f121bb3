#pragma once
// The command line of `torvik`, shared by the window and the headless runner.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/LabOptions.h"

namespace app {

struct RunOptions {
  bool Headless = false;
  bool Help = false;
  std::uint64_t Seed = 1;
  std::optional<double> Seconds;        // simulated seconds to run
  std::optional<std::uint64_t> Frames;  // or a number of frames
  float Dt = 1.f / 60.f;                // simulation tick
  std::string ProfilePath;              // empty: the default profile
  std::string DataDir;                  // empty: AppPaths::GameDataDir()
  std::string ScriptPath;
  std::string TracePath;
  std::string ScreenshotPath;
  std::optional<double> ScreenshotAt;  // simulated seconds; default the end of the run
  int WindowWidth = 1280, WindowHeight = 720;
  bool IsWindowGiven = false;  // --window: the stored window size is not used
  bool Fullscreen = false;
  bool Mute = false;
  bool Gallery = false;
  int Fighter = -1;  // fighter index to play, -1 the profile's
  int Level = -1;    // 1-based story level, -1 none
  std::string Mode;  // story, tournament, venus or training; empty: none asked for
  bool Autoplay = false;
  std::string Screen;             // a page or popup to open for a picture; empty none
  std::vector<std::string> Sets;  // --set KEY=VALUE, in order
  bool PrintSettings = false;     // --settings
  bool PrintVersion = false;      // --version
  std::string IconsPath;          // --icons DIR: paint the desktop icons there and exit
  std::string Ads = "fill";       // the local ad network: fill/always, none/never, fail/flaky
  long long ClockOffset = 0;      // seconds added to the wall clock (a later day for countdowns)
  std::string ReplayPath;         // --replay FILE: play a recorded fight again
  std::string RecordDir;          // --record DIR: keep this run's fights as replays there
  LabOptions Lab;                 // --lab and its grid
};

struct ParseResult {
  RunOptions Options;
  std::string Error;  // one line naming the flag and what is wrong; empty when fine
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();
// The version and how this binary was built ("1.0.0 (RelWithDebInfo)").
const char* VersionText();
// The version alone ("1.0.0"): what a replay must match.
const char* GameVersion();

}  // namespace app
