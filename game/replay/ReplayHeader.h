#pragma once
// The first line of a recorded fight: what a replay needs to start the same fight again. The
// game's version (a replay plays only on the version that recorded it), the run's seed and
// where the one generator stood when the fight began, the mode, story level and fighter, the
// tick, the wall-clock moment it began and the profile values the fight reads.
//
//   {"replay":{"format":1,"version":"1.0.0","seed":1,"rng":[N,N],
//              "clock":{"frame":0,"time":0,"unscaled":0,"delta":0,"unscaled_delta":0},"mode":"story","level":3,
//              "fighter":0,"dt":0.016666668,"started":1766642400,"profile":{"TotalCoin":120},
//              "desktop":{"shake_strength":100,"flash_reduction":false,"ui_scale":100,
//                         "window":{"width":1280,"height":720}},
//              "ad_network":{"banner":"ready","banner_wanted":true,"interstitial":"loading",
//                            "rewarded_video":"ready","showing":"none","rewarded":false,
//                            "insurance":0}}}
//
// The rest of the file is control steps in the script format (ScriptedSource), so a replay
// is also a script, with the ad network's outcomes on their ticks as "ad" steps.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/core/DesktopSettings.h"
#include "game/services/AdsTypes.h"

namespace eng {
class SettingsStore;
}

namespace torvik {

struct ReplayHeader {
  static constexpr int kFormat = 1;

  std::string Version;  // the game's version that recorded the fight ("1.0.0")
  std::uint64_t Seed = 1;
  eng::Random::State Rng;
  // The scene's clock when the fight began; the steps' times count from its unscaled time.
  eng::Clock::State Clock;
  // The step of the tick the fight began in (a page's button pressed by key or pad begins it
  // in the components' update); Idle when it began between ticks. A replay plays the rest of
  // that tick before its first, so what counts frames from the start counts them alike.
  eng::Scene::TickStage Stage = eng::Scene::TickStage::Idle;
  std::string Mode = "story";  // story, tournament, venus or training
  int Level = 1;               // 1-based story level (the map of every mode's bout)
  int Fighter = 0;             // the fighter that fought
  float Dt = 1.f / 60.f;
  std::string Ads = "fill";   // the local ad network's mode (--ads)
  long long StartedUnix = 0;  // seconds since 1970 by the game's clock when the fight began
  // The stored profile keys the fight may read, by name: ints, floats and texts.
  nlohmann::ordered_json Profile = nlohmann::ordered_json::object();
  // The desktop settings that change what the fight shows: shake strength, flash reduction,
  // interface scale and window size (the rest, keys and window position, left at their
  // defaults). Absent in a replay recorded before they were kept.
  std::optional<DesktopSettings> Desktop;
  // Where the ad network stood when the fight began; its outcomes follow as "ad" steps, and the
  // replay's network answers from them. Absent in a replay recorded before they were kept: that
  // network runs on its own timers.
  std::optional<AdNetworkState> AdNetwork;

  // The drawn settings of `settings`, as Desktop keeps them.
  void TakeDesktop(const DesktopSettings& settings);
  // Writes the kept drawn settings (if any) into `settings`, leaving its other fields.
  void PutDesktop(DesktopSettings& settings) const;

  // The profile values of `store` that a fight reads (the countdowns' keys are left out).
  void TakeProfile(const eng::SettingsStore& store);
  // Writes those values into `store`.
  void PutProfile(eng::SettingsStore& store) const;

  // The header line, without its newline.
  std::string ToLine() const;
  // Reads a header line; false with "<source>: /replay/<field>: what is wrong" in `error`.
  static bool FromLine(std::string_view line, std::string_view source, ReplayHeader& out,
                       std::string& error);
  // The header of a replay file (its first line that is not blank or a comment).
  static bool ReadFile(const std::filesystem::path& path, ReplayHeader& out, std::string& error);
};

}  // namespace torvik
