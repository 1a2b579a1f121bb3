/*
 * Holds the campaign documentation and the feature wording to what CampaignPlan produces. One test
 * builds the table from the loaded level data and compares it exactly with the text between two
 * markers in the doc; a mismatch fails or, in update mode, rewrites only that stretch. The other
 * sets up one level by hand and checks its wording.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/levels/CampaignPlan.h"
#include "game/levels/LevelCatalog.h"

namespace torvik {
namespace {

// docs/levels.md carries the campaign table made from data/; this fails when someone edits a
// level without the doc. Run with TORVIK_UPDATE_DOCS=1 to rewrite the table in place.
TEST(LevelDoc, CampaignTableMatchesTheLevelData) {
  LevelCatalog catalog;
  ASSERT_TRUE(catalog.Load(TORVIK_DATA_DIR));
  const std::string expected = CampaignPlan::GeneratedSection(
      catalog.Levels(), catalog.Backgrounds(), catalog.EnemyLevels());

  const std::filesystem::path path =
      std::filesystem::path(TORVIK_DATA_DIR).parent_path() / "docs" / "levels.md";
  std::ifstream in(path);
  ASSERT_TRUE(in.good()) << path << " is missing";
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string doc = buffer.str();
  in.close();

  // The begin marker is searched together with its newline, so the compared text starts on the
  // next line. A newline just before the end marker counts as table text.
  const std::string begin = std::string(CampaignPlan::kBeginMarker) + "\n";
  const std::string end = CampaignPlan::kEndMarker;
  const std::size_t from = doc.find(begin);
  const std::size_t to = doc.find(end);
  ASSERT_NE(from, std::string::npos) << path << " has no " << begin;
  ASSERT_NE(to, std::string::npos) << path << " has no " << end;
  // Both positions are unsigned, so with the markers swapped, to - from would wrap round to a huge
  // length.
  ASSERT_LT(from, to);
  const std::string actual = doc.substr(from + begin.size(), to - from - begin.size());
  if (actual == expected) return;

  if (std::getenv("TORVIK_UPDATE_DOCS")) {
    doc.replace(from + begin.size(), to - from - begin.size(), expected);
    std::ofstream(path, std::ios::binary) << doc;
    return;
  }
  ADD_FAILURE() << path << " does not match data/levels; rerun with TORVIK_UPDATE_DOCS=1 to "
                << "regenerate it. Expected:\n"
                << expected;
}

TEST(LevelDoc, FeatureWordsNameEverySwitchedOnFeature) {
  // With nothing switched on the text is a dash. The delay 9.5 keeps its decimal, while 4 and 7
  // print without one.
  LevelInfor l;
  EXPECT_EQ(CampaignPlan::Features(l), "-");
  l.IsSpikeTrapMap = true;
  l.AmoundOfSpikeTrap = 4;
  l.IsSurjaMap = true;
  l.MapSurjaType = MapSurjaType::FrizzeLaser;
  l.DelayTimeSurja = 9.5f;
  l.IsRollBarrel = true;
  l.MinBarrelFireRate = 4;
  l.MaxBarrelFireRate = 7;
  EXPECT_EQ(CampaignPlan::Features(l),
            "spike traps x4, freezing laser every 9.5s, rolling barrels every 4s-7s");
}

}  // namespace
}  // namespace torvik
