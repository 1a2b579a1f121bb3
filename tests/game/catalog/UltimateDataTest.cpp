// Looking an ultimate up by kind, and the tournament row for a round.
#include <gtest/gtest.h>

#include "game/profile/TournamentData.h"
#include "game/skills/UltimateData.h"

using namespace torvik;

namespace {

// Fills small tables by hand and checks what the lookups answer: a pointer to the matching entry,
// or null when there is none. Both lookups are also tried on an empty table, where null is the
// only answer.
TEST(UltimateData, GetInforByTypeAnswersTheFirstEntryOfTheKindOrNone) {
  UltimateData data;
  EXPECT_EQ(data.GetInforByType(EUltimate::SurjaBlue), nullptr);
  // FireRed appears twice with another kind between, so the test can tell the first match from the
  // last.
  for (auto [type, name] : {std::pair{EUltimate::FireRed, "first"},
                            {EUltimate::SurjaGreen, "g"},
                            {EUltimate::FireRed, "second"}}) {
    UltimateDataItem item;
    item.Type = type;
    item.UltimateName = name;
    data.Ultimates.push_back(item);
  }
  ASSERT_NE(data.GetInforByType(EUltimate::FireRed), nullptr);
  EXPECT_EQ(data.GetInforByType(EUltimate::FireRed)->UltimateName, "first");
  EXPECT_EQ(data.GetInforByType(EUltimate::SurjaGreen)->UltimateName, "g");
  EXPECT_EQ(data.GetInforByType(EUltimate::FireYellow), nullptr);
}

TEST(UltimateDataItem, DefaultsAreTheBlueSkillOfTwoPointOneSeconds) {
  UltimateDataItem item;
  EXPECT_EQ(item.Type, EUltimate::SurjaBlue);
  EXPECT_EQ(item.UltimateName, "skill_01_blue");
  EXPECT_FLOAT_EQ(item.UltimateDuration, 2.1f);
  EXPECT_TRUE(item.Projectiles.empty());
}

// Rounds outside the table are moved to its nearest end: with five rows, 9 answers row 4 and -2
// answers row 0.
TEST(TournamentData, RowForRoundKeepsAStoredRoundInsideTheTable) {
  TournamentData data;
  EXPECT_EQ(data.RowForRound(0), nullptr);
  for (int i = 0; i < 5; ++i) {
    data.Rows.push_back({});
    data.Rows.back().Combo = i;
  }
  EXPECT_EQ(data.RowForRound(3)->Combo, 3);
  EXPECT_EQ(data.RowForRound(9)->Combo, 4);
  EXPECT_EQ(data.RowForRound(-2)->Combo, 0);
}

}  // namespace
