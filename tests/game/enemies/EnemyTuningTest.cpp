/*
 * Checks the tuning table of the enemy kinds from both sides: the shipped file must load and get
 * harder kind by kind, and broken tables must be refused with a precise message. LoadTunings reads
 * enemies/kinds.json under a data directory, while ParseTunings takes the text and the name to
 * show in messages. Both report through the two vectors passed in.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/enemies/EnemyTemplates.h"

namespace torvik {
namespace {

using Json = nlohmann::json;

TEST(EnemyTuning, TheShippedFileTunesEveryKindHarderThanTheLast) {
  std::vector<EnemyKindTuning> tunings;
  std::vector<std::string> errors;
  ASSERT_TRUE(EnemyTemplates::LoadTunings(TORVIK_DATA_DIR, tunings, errors))
      << (errors.empty() ? "" : errors.front());
  ASSERT_EQ(tunings.size(), static_cast<size_t>(EnemyTemplates::kKindCount));
  EXPECT_EQ(tunings.front().Hp, 60);
  EXPECT_EQ(tunings.front().BossHp, 240);
  // Each kind needs more Hp than the one before, and its boss more than the kind itself. Bosses
  // are not compared with each other.
  for (size_t i = 1; i < tunings.size(); ++i) {
    EXPECT_GT(tunings[i].Hp, tunings[i - 1].Hp) << i;
    EXPECT_GT(tunings[i].BossHp, tunings[i].Hp) << i;
  }
  EXPECT_TRUE(tunings.back().IsFighterLook);
}

TEST(EnemyTuning, FaultsNameTheFileThePathAndWhatIsWrong) {
  // A valid table to break. Kind counts from 1, so index 4 must hold kind 5, hence "must be 5 to
  // 5" below.
  const Json good = [] {
    Json kinds = Json::array();
    for (int k = 0; k < EnemyTemplates::kKindCount; ++k)
      kinds.push_back({{"Kind", k + 1},
                       {"Hp", 10},
                       {"BossHp", 20},
                       {"Look", 0},
                       {"IsFighterLook", false},
                       {"BossLook", 1}});
    return Json{{"Kinds", kinds}};
  }();
  struct Case {
    const char* Pointer;
    const char* Value;  // null removes the field
    const char* Expected;
  };
  const Case cases[] = {
      {"/Kinds/2/Hp", "0", "kinds.json: /Kinds/2/Hp: must be 1"},
      {"/Kinds/4/Kind", "7", "kinds.json: /Kinds/4/Kind: must be 5 to 5"},
      {"/Kinds/0/BossLook", nullptr, R"(kinds.json: /Kinds/0: missing field "BossLook")"},
      {"/Kinds/1/Speed", "3", "kinds.json: /Kinds/1/Speed: unknown field"},
      {"/Kinds/9", nullptr, "kinds.json: /Kinds: expected 10 kinds, got 9"},
      {"/Kinds/3/IsFighterLook", "1", "kinds.json: /Kinds/3/IsFighterLook: expected true or false"},
  };
  for (const Case& c : cases) {
    // A fresh copy each time, so a case carries one fault only. Assigning through a pointer to an
    // absent field adds it, which is how "Speed" gets in.
    Json file = good;
    const Json::json_pointer at(c.Pointer);
    if (c.Value)
      file[at] = Json::parse(c.Value);
    else if (file[at.parent_pointer()].is_array())
      file[at.parent_pointer()].erase(std::stoul(at.back()));
    else
      file[at.parent_pointer()].erase(at.back());
    std::vector<EnemyKindTuning> tunings;
    std::vector<std::string> errors;
    EXPECT_FALSE(EnemyTemplates::ParseTunings(file.dump(), "kinds.json", tunings, errors));
    EXPECT_TRUE(tunings.empty());
    ASSERT_FALSE(errors.empty()) << c.Pointer;
    // A match at position 0 means that the message starts with the expected text; what follows is
    // left open.
    EXPECT_EQ(errors.front().rfind(c.Expected, 0), 0u) << errors.front();
  }
  std::vector<EnemyKindTuning> tunings;
  std::vector<std::string> errors;
  // The unbroken table passes, so the refusals above came from the edits.
  EXPECT_TRUE(EnemyTemplates::ParseTunings(good.dump(), "kinds.json", tunings, errors));
  EXPECT_FALSE(EnemyTemplates::LoadTunings("/nonexistent", tunings, errors));
  EXPECT_EQ(errors.back(), "/nonexistent/enemies/kinds.json: cannot be read");
}

}  // namespace
}  // namespace torvik
