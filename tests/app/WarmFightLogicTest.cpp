// A warm fight's logic touches no heap: a story level booted as the game boots it, played by
// the bot without drawing, its pools built at the fight's start. Allocations are counted at
// malloc, so Box2D and SQLite count as much as our own code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/RunOptions.h"
#include "app/Session.h"
#include "engine/platform/Log.h"
#include "support/AllocCounter.h"

namespace {

struct Window {
  int Level;
  std::uint64_t Seed;
  double From, To;  // seconds of the fight
};

class WarmFightLogic : public ::testing::TestWithParam<Window> {};

TEST_P(WarmFightLogic, AllocatesNothing) {
  const Window w = GetParam();
  eng::Log::SetSilent(true);
  const auto dir = std::filesystem::temp_directory_path() /
                   (std::string("torvik_warm_fight_logic_test") + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  app::RunOptions options;
  options.Headless = true;
  options.Level = w.Level;
  options.Autoplay = true;
  options.Seed = w.Seed;
  options.ProfilePath = (dir / "profile.db").string();
  app::Session session(options);
  std::string error;
  ASSERT_TRUE(session.Boot(error)) << error;

  const int from = static_cast<int>(w.From * 60), to = static_cast<int>(w.To * 60);
  for (int i = 0; i < from; ++i) session.Tick();
  ASSERT_FALSE(session.IsFinished());
  bench::StartRecordingSites();
  const std::uint64_t before = bench::AllocationCount();
  int ticks = 0;
  for (int i = from; i < to && !session.IsFinished(); ++i, ++ticks) session.Tick();
  const std::uint64_t allocations = bench::AllocationCount() - before;
  bench::StopRecordingSites();
  EXPECT_GT(ticks, 60 * 10);
  EXPECT_EQ(allocations, 0u) << "over " << ticks << " ticks of level " << w.Level << ", from:\n"
                             << (allocations ? bench::DescribeSites() : std::string());
  std::filesystem::remove_all(dir);
}

// Waves coming in, enemies guarding and dying, drops picked up; a big boss's arena with its
// falling attacks; coins picked up, each written to the profile as it is taken (level 10 from
// 31 s: two coins and an HP item, ki blasts both ways, enemies walking in from the sides); a
// fall and a revive (level 20 from 25 s: the player goes down at 35 s, the coins it dropped on
// are taken, the revive offer comes up with its tracked events, the video plays, the kid comes
// back as the ape and fights on).
INSTANTIATE_TEST_SUITE_P(StoryLevels, WarmFightLogic,
                         ::testing::Values(Window{14, 1, 15, 45}, Window{27, 3, 15, 45},
                                           Window{10, 1, 31, 45}, Window{20, 1, 25, 60}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                           return "Level" + std::to_string(info.param.Level);
                         });

}  // namespace
