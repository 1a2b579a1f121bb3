#include "app/ReplaySetup.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/store/SettingsStore.h"

namespace app {

namespace {

// The time of the last step of a replay, in script seconds (0 for none): how long a replay
// without its closing line (a run that died) plays.
double LastStepTime(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  double last = 0;
  while (std::getline(in, line)) {
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.contains("at") && j["at"].is_number())
      last = std::max(last, j["at"].get<double>());
  }
  return last;
}

}  // namespace

std::unique_ptr<ReplaySetup> ReplaySetup::Open(const RunOptions& given, std::string& error) {
  std::unique_ptr<ReplaySetup> setup(new ReplaySetup());
  if (!torvik::ReplayHeader::ReadFile(given.ReplayPath, setup->_header, error)) return nullptr;
  const torvik::ReplayHeader& h = setup->_header;
  if (h.Version != GameVersion()) {
    error = given.ReplayPath + ": a replay of version " + h.Version + "; this game is version " +
            GameVersion() + " and plays only the replays it recorded";
    return nullptr;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "torvik-replay-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    error = "cannot make a scratch folder for the replay's profile in " +
            std::filesystem::temp_directory_path().string();
    return nullptr;
  }
  setup->_scratch = pattern;
  const std::filesystem::path profile = setup->_scratch / "profile.db";
  {
    eng::SettingsStore store(profile, eng::SettingsStore::ForeignFile::Refuse);
    h.PutProfile(store);
    // The fight would read other values than it did: no replay rather than a wrong one.
    if (!store.IsPersistent() || store.HasPendingWrites()) {
      error = "cannot write the replay's profile values into " + profile.string();
      return nullptr;
    }
  }
  RunOptions& o = setup->_options;
  o = given;
  o.Seed = h.Seed;
  o.Dt = h.Dt;
  o.Mode = h.Mode;
  o.Level = h.Level;
  o.Fighter = h.Fighter;
  o.Ads = h.Ads;
  o.Autoplay = false;
  o.ScriptPath = given.ReplayPath;
  o.ProfilePath = profile.string();
  // The wall clock reads as it did when the fight began (the day decides the revives left).
  const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
  o.ClockOffset = h.StartedUnix - now;
  // Headless, the run ends at the closing step; one that died mid-fight has none and plays to its
  // last step. The window stays open on the last frame until the player leaves.
  if (o.Headless && !o.Seconds && !o.Frames)
    o.Seconds = std::min(24.0 * 60 * 60, LastStepTime(given.ReplayPath) + 2.0);
  return setup;
}

ReplaySetup::~ReplaySetup() {
  std::error_code ec;
  if (!_scratch.empty()) std::filesystem::remove_all(_scratch, ec);
}

}  // namespace app
