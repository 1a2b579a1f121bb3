// Tracking as it reaches this machine: the events of a fight written as JSON lines with their
// names, keys and values once the readiness check is through; the file capped and rotated; an
// unwritable place that costs the game nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "../ui/PagesFixture.h"
#include "game/services/AnalyticsEventFile.h"
#include "game/services/AnalyticsServiceAnalytics.h"
#include "game/services/AnalyticsServiceInstance.h"
#include "game/services/TrackingManager.h"

namespace torvik::testing {
namespace {

// Follows events from the running game, or from direct calls to the line writer and the event
// file, to the text that ends up on disk. The game tests first wait for the readiness check, then
// cause events and parse the file back line by line. The remaining ones feed the formatter and the
// file by hand, where escaping, number types, size limits and failed opening can be checked
// exactly.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
  std::vector<nlohmann::json> out;
  // A file that cannot be opened gives an empty list, so the checks on its content fail instead of
  // this helper. A malformed line makes the parser throw.
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(nlohmann::json::parse(line));
  return out;
}

// The readiness check runs on a worker thread: wait for it in real time, a frame at a time.
bool WaitForCheck(GameHarness& h) {
  // Allows 400 frames with 5 ms of sleep each, so at least two seconds of real time. True means
  // only that the check has ended, whether it passed or not; callers ask IsReady for the outcome.
  for (int i = 0; i < 400; ++i) {
    h.Tick();
    if (!AnalyticsServiceInstance::IsInitializing()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

bool Has(const std::vector<nlohmann::json>& lines, const std::string& event, const std::string& key,
         const std::string& value) {
  // The key is looked for before it is read, because indexing a const JSON object with a missing
  // key is undefined. Values are compared as text, so a numeric 1 would not match "1".
  for (const auto& l : lines)
    if (l["event"] == event && l["params"].contains(key) && l["params"][key] == value) return true;
  return false;
}

TEST(Tracking, AFightsEventsAreWrittenWithTheirNamesKeysAndValues) {
  PagesFight f(AdsFill::None);
  TrackingManager& t = *TrackingManager::Instance;
  ASSERT_TRUE(WaitForCheck(f.h));
  ASSERT_TRUE(AnalyticsServiceInstance::IsReady());
  ASSERT_TRUE(f.RunUntilPlaying());
  // Events of the fight start went out before the service was ready: lost, as designed.
  f.gc().StopGame();
  // Starts a second fight now that the service is ready. Level index 0 is reported as "1" in the
  // events checked below.
  f.ui().StartStoryLevel(0);
  ASSERT_TRUE(f.RunUntilPlaying());
  ASSERT_TRUE(f.KillPlayer());
  ASSERT_TRUE(f.RunUntilGroup(PopupGroup::Gameover));
  const auto lines = ReadLines(t.File().Path());
  EXPECT_TRUE(Has(lines, "Playing", "StoryMode", "1"));
  EXPECT_TRUE(Has(lines, "PLAY_MODE", "MODE", "StoryMode"));
  EXPECT_TRUE(Has(lines, "PLAY_STAGE", "STATE", "1"));
  EXPECT_TRUE(Has(lines, "LOSE_STAGE", "STATE", "1"));
  EXPECT_TRUE(Has(lines, "Gameover", "Level", "1"));
  for (const auto& l : lines) {
    EXPECT_EQ(l["user"], t.InstallId()) << "an install id, never a device id";
    EXPECT_EQ(l["channel"], "analytics");
  }
  EXPECT_EQ(t.InstallId().size(), 32u);
  // The id on each line is the one kept in the settings store, not one made up per event.
  EXPECT_EQ(f.h.Store().GetString(TrackingManager::kInstallIdKey), t.InstallId());
}

TEST(Tracking, AnAdShownAndTappedIsRecordedAsAViewAndAClick) {
  PagesFight f(AdsFill::Fill, {}, false);
  ASSERT_TRUE(WaitForCheck(f.h));
  ASSERT_TRUE(f.h.RunUntil([&] { return f.ads().IsInterstitialAvailabie(); }, 10));
  ASSERT_TRUE(f.ads().ShowInterstitial(nullptr));
  ASSERT_TRUE(f.h.Tap("ButtonAdBody"));
  EXPECT_TRUE(f.ui().AdCards->IsAdCardShown()) << "a tap on the ad keeps it up";
  const auto lines = ReadLines(TrackingManager::Instance->File().Path());
  // Exact counts matter here: the tap must add one click without recording the view a second time.
  int views = 0, clicks = 0;
  for (const auto& l : lines) {
    views += l["event"] == "ADS_INTERSTITIAL";
    clicks += l["event"] == "ADS_INTERSTITIAL_CLICK";
  }
  EXPECT_EQ(views, 1);
  EXPECT_EQ(clicks, 1);
}

TEST(Tracking, ParametersKeepNumbersAndTurnBooleansIntoText) {
  TrackParameters p = TrackParameters::object();
  p["power"] = 1.5;
  p["count"] = 3;
  p["won"] = true;
  // The quote, the newline and the control byte all need escaping. A raw newline would also split
  // one event over two lines of the file, which ReadLines parses separately.
  p["name"] = "Kid \"K\"\n\x01";
  const TrackingManager::FieldsOf fields(p);
  std::string text;
  // The flag before the output string decides the number format: with true, 3 stays a number, and
  // with false it becomes "3". The boolean is expected as text here even with true.
  AnalyticsServiceAnalytics::Line("analytics", "u", "E", fields.View(), true, text);
  auto line = nlohmann::json::parse(text);
  EXPECT_EQ(line["event"], "E");
  EXPECT_EQ(line["params"]["power"].get<double>(), 1.5);
  EXPECT_EQ(line["params"]["count"].get<int>(), 3);
  EXPECT_EQ(line["params"]["won"], "true");
  EXPECT_EQ(line["params"]["name"], "Kid \"K\"\n\x01");
  // The attribution channel takes every value as text.
  AnalyticsServiceAnalytics::Line("attribution", "u", "E", fields.View(), false, text);
  line = nlohmann::json::parse(text);
  EXPECT_EQ(line["params"]["count"], "3");
  EXPECT_EQ(line["params"]["power"], "1.5");
}

TEST(EventFile, AFullFileIsMovedAsideAndANewOneStarted) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("torvik-events-rotate-" + std::to_string(::getpid()));
  // Clears leftovers from an earlier process with the same id, whose bytes could otherwise count
  // towards the limit.
  std::filesystem::remove_all(dir);
  AnalyticsEventFile file;
  ASSERT_TRUE(file.Open(dir / "events.jsonl", 100));
  const std::string line(30, 'x');
  // Three lines make 90 characters and a fourth would pass 100, so the file has to be moved aside
  // on the way. The ten lines total 300, more than the two files may hold together, yet each
  // append must still succeed.
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(file.Append(line));
  EXPECT_TRUE(std::filesystem::exists(file.RotatedPath()));
  EXPECT_LE(std::filesystem::file_size(file.Path()), 100u);
  EXPECT_LE(std::filesystem::file_size(file.RotatedPath()), 100u);
  std::filesystem::remove_all(dir);
}

TEST(EventFile, AnUnwritablePlaceDropsEventsAndNeverStopsTheGame) {
  const auto blocker = std::filesystem::temp_directory_path() /
                       ("torvik-events-blocker-" + std::to_string(::getpid()));
  std::filesystem::remove_all(blocker);
  // An ordinary file standing where a folder is needed makes opening fail whatever the user's
  // permissions. The temporary stream closes at the end of this statement.
  std::ofstream(blocker) << "a file where the folder should be";
  AnalyticsEventFile file;
  EXPECT_FALSE(file.Open(blocker / "events.jsonl"));
  // Appending after a failed open reports false rather than throwing.
  EXPECT_FALSE(file.Append("{}"));

  UiBootOptions pages;
  pages.EventsPath = blocker / "events.jsonl";
  GameBootOptions o;
  o.StoryLevel = 1;
  o.Pages = &pages;
  // The options hold a pointer to pages, so pages is declared first and outlives the harness.
  GameHarness h(o);
  ASSERT_TRUE(WaitForCheck(h));
  h.RunSeconds(2);
  EXPECT_FALSE(AnalyticsServiceInstance::IsReady()) << "the readiness check fails";
  TrackingManager::Instance->TrackEvent("Gameover", "Level", "1");  // dropped, quietly
  EXPECT_EQ(GameController::GameState, GameState::Playing) << "the fight goes on";
  std::filesystem::remove_all(blocker);
}

}  // namespace
}  // namespace torvik::testing
