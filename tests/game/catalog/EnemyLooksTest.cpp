// The enemy-look rule: skins 21 to 29 fighting with the attacks of fighters 1 to 9.
#include <gtest/gtest.h>

#include "game/profile/CharacterDataInfors.h"

using namespace torvik;

namespace {

// Makes a roster of any size in which every fighter can be told apart, then lets UpdateEnemyInfor
// build the enemy looks from it. The tests compare each look with an expected one built from
// defaults, and try the smallest roster that works and the one just below it.
CharacterDataInfors Roster(int count) {
  CharacterDataInfors roster;
  for (int i = 0; i < count; ++i) {
    CharacterInfor c;
    c.Name = "F" + std::to_string(i);
    c.Attackment = CharacterAttackment::FromSkin(i + 1);
    c.Attackment.DuoiToc = CharacterAttackment::HairTailName(i + 1);
    // This and the other fields outside skin and attacks are filled so that any of them leaking
    // into a look breaks the comparison.
    c.MaxHp = 200 + i;
    c.UltimateType = EUltimate::FireGreen;
    c.CoinValue = 1000;
    c.IngameAvatar = "a";
    c.Index = i;
    // Fighters at odd positions get five attacks, the others four, so a cut to four would show.
    for (int k = 0; k < 4 + i % 2; ++k) {
      AttackInfor a;
      a.AnimName = "atk_" + std::to_string(i) + "_" + std::to_string(k);
      a.EndTime = 0.4f + k * 0.01f;
      a.ChangeTime = 0.3f;
      a.Dame = i * 10 + k;
      c.AttackInfors.push_back(a);
    }
    roster.Items.push_back(c);
  }
  return roster;
}

TEST(UpdateEnemyInfor, BuildsNineLooksFromFightersOneToNine) {
  CharacterDataInfors roster = Roster(12);
  CharacterDataInfors enemies;
  enemies.Items.resize(3);  // an old list is replaced
  ASSERT_TRUE(UpdateEnemyInfor(roster, enemies));
  ASSERT_EQ(enemies.Items.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    const CharacterInfor& look = enemies.Items[static_cast<std::size_t>(i)];
    // Look i takes its attacks from fighter i + 1; fighter 0 is not used.
    const CharacterInfor& source = roster.Items[static_cast<std::size_t>(i + 1)];
    CharacterInfor expected;  // everything but skin and attacks keeps its default
    expected.Attackment = CharacterAttackment::FromSkin(21 + i);
    expected.AttackInfors = source.AttackInfors;  // all of them, not just four
    EXPECT_EQ(look, expected) << i;
  }
  EXPECT_EQ(enemies.Items[0].Attackment.Dau, "Torvik_21_dau");
  EXPECT_EQ(enemies.Items[8].Attackment.ChanPhai, "Torvik_29_ctr");
  EXPECT_EQ(enemies.Items[8].AttackInfors[0].AnimName, "atk_9_0");
  EXPECT_EQ(enemies.Items[1].AttackInfors.size(), 4u);
  EXPECT_EQ(enemies.Items[0].AttackInfors.size(), 5u);
}

// Nine fighters end at position 8, so fighter 9 is absent; the call fails and still empties the
// old list. Ten are enough.
TEST(UpdateEnemyInfor, ACatalogueWithoutFighterNineBuildsNothing) {
  CharacterDataInfors enemies;
  enemies.Items.resize(2);
  EXPECT_FALSE(UpdateEnemyInfor(Roster(9), enemies));
  EXPECT_TRUE(enemies.Items.empty());
  EXPECT_TRUE(UpdateEnemyInfor(Roster(10), enemies));
}

}  // namespace
