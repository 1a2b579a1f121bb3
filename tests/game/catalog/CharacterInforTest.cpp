// The player's private copy of a fighter definition: which fields it takes over and which it
// leaves alone, and how attacks are copied.
#include <gtest/gtest.h>

#include "game/core/CharacterInfor.h"

using namespace torvik;

namespace {

// Builds one fully filled fighter that the CharacterInforCopy tests copy from, each into a target
// prepared for its question: old values to keep, an empty target, or the source itself. Because
// the values are fixed, the tests can expect plain numbers. The last two tests stand apart and
// check the copying of a single attack and the part names made from a skin number.
CharacterInfor Source() {
  CharacterInfor s;
  s.Name = "Source";
  s.Attackment = CharacterAttackment::FromSkin(7);
  s.MaxHp = 310;
  s.MaxKI = 120;
  s.UltimateDam = 44;
  s.Attack123Dam = 11;
  s.Attack4Dam = 13;
  s.KiDam = 9;
  // Two attacks more than Copy takes, so the cut to four shows. Damage runs from 10 to 15 and
  // names from 01 to 06, which makes entry 3 "basic_attack_04" with damage 13.
  for (int i = 0; i < 6; ++i) {
    s.AttackInfors.push_back({});
    s.AttackInfors.back().AnimName = "basic_attack_0" + std::to_string(i + 1);
    s.AttackInfors.back().EndTime = 0.4f + 0.01f * i;
    s.AttackInfors.back().ChangeTime = 0.3f;
    s.AttackInfors.back().Dame = 10 + i;
  }
  // The opposite of what the first test sets in its target, so a copied flag would be noticed.
  s.FoldOut = false;
  s.NormalSkillKi = 11;
  s.UltimateKi = 55;
  s.CounterPerpareKi = 22;
  s.DashKi = 25;
  s.UltimateType = EUltimate::FireRed;
  s.CoinValue = 9000;
  s.AdsValue = 5;
  s.LevelUnlock = 12;
  s.IngameAvatar = "avatar_07";
  s.SelectAvatar = "avatar_select_07";
  s.ChampionAvatar = "avatar_champion_07";
  s.HeadAvatar = "avatar_head_07";
  s.Index = 6;
  s.AttackmentIndex = 7;
  return s;
}

TEST(CharacterInforCopy, TakesCombatFieldsAndFirstFourAttacksAndKeepsLooksPricesAndPictures) {
  CharacterInfor target;
  target.Attackment = CharacterAttackment::FromSkin(2);
  target.CoinValue = 1;
  target.AdsValue = 2;
  target.LevelUnlock = 3;
  target.IngameAvatar = "mine";
  target.SelectAvatar = "mine_select";
  target.ChampionAvatar = "mine_champion";
  target.HeadAvatar = "mine_head";
  target.FoldOut = true;
  target.AttackInfors.resize(9);  // an old list is replaced, not appended to
  // Taken before Copy runs, so the skin can be compared whole afterwards; the target wears skin 2
  // and the source skin 7.
  const CharacterInfor before = target;
  const CharacterInfor source = Source();

  target.Copy(source);

  EXPECT_EQ(target.Name, source.Name);
  EXPECT_EQ(target.MaxHp, 310);
  EXPECT_EQ(target.MaxKI, 120);
  EXPECT_EQ(target.UltimateDam, 44);
  EXPECT_EQ(target.Attack123Dam, 11);
  EXPECT_EQ(target.Attack4Dam, 13);
  EXPECT_EQ(target.KiDam, 9);
  EXPECT_EQ(target.NormalSkillKi, 11);
  EXPECT_EQ(target.UltimateKi, 55);
  EXPECT_EQ(target.CounterPerpareKi, 22);
  EXPECT_EQ(target.DashKi, 25);
  EXPECT_EQ(target.UltimateType, EUltimate::FireRed);
  EXPECT_EQ(target.Index, 6);
  EXPECT_EQ(target.AttackmentIndex, 7);
  // Neither the 9 old entries nor all 6 of the source may remain. The check must stop the test,
  // because the loop below indexes four entries.
  ASSERT_EQ(target.AttackInfors.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(target.AttackInfors[i], source.AttackInfors[i]);

  EXPECT_EQ(target.Attackment, before.Attackment);
  EXPECT_EQ(target.CoinValue, 1);
  EXPECT_EQ(target.AdsValue, 2);
  EXPECT_EQ(target.LevelUnlock, 3);
  EXPECT_EQ(target.IngameAvatar, "mine");
  EXPECT_EQ(target.SelectAvatar, "mine_select");
  EXPECT_EQ(target.ChampionAvatar, "mine_champion");
  EXPECT_EQ(target.HeadAvatar, "mine_head");
  EXPECT_TRUE(target.FoldOut);
}

// Changes the source after the copy: a target sharing the list or its strings would show 99 and
// "changed".
TEST(CharacterInforCopy, CopiedAttacksAreIndependentOfTheSource) {
  CharacterInfor source = Source();
  CharacterInfor target;
  target.Copy(source);
  source.AttackInfors[0].Dame = 99;
  source.AttackInfors[0].AnimName = "changed";
  EXPECT_EQ(target.AttackInfors[0].Dame, 10);
  EXPECT_EQ(target.AttackInfors[0].AnimName, "basic_attack_01");
}

// Source and target are one object here, so a Copy that emptied its own list before reading the
// other would lose every attack. The six entries are still cut to four.
TEST(CharacterInforCopy, CopyingFromItselfKeepsItsAttacks) {
  CharacterInfor self = Source();
  self.Copy(self);
  ASSERT_EQ(self.AttackInfors.size(), 4u);
  EXPECT_EQ(self.AttackInfors[3].AnimName, "basic_attack_04");
  EXPECT_EQ(self.AttackInfors[3].Dame, 13);
}

// Four is an upper limit, not a fixed size: two attacks in give two out, with no blank entries
// added.
TEST(CharacterInforCopy, ASourceWithFewerThanFourAttacksGivesWhatItHas) {
  CharacterInfor source = Source();
  source.AttackInfors.resize(2);
  CharacterInfor target;
  target.Copy(source);
  EXPECT_EQ(target.AttackInfors.size(), 2u);
}

// Covers both ways to copy, the Copy method and the copy constructor, by comparing whole objects.
TEST(AttackInforCopy, CopiesAllFourFields) {
  AttackInfor a;
  a.AnimName = "basic_attack_10";
  a.EndTime = 0.46f;
  a.ChangeTime = 0.35f;
  a.Dame = 14;
  AttackInfor b;
  b.Copy(a);
  EXPECT_EQ(b, a);
  AttackInfor c(a);
  EXPECT_EQ(c, a);
}

// 7 is padded to "07" while 24 stays as it is. The hair tail stays empty in FromSkin and its name
// comes from HairTailName, so a caller that wants one sets it separately.
TEST(CharacterAttackment, FromSkinWritesTwoDigitNumbersAndOneLegPictureForBothLegs) {
  CharacterAttackment a = CharacterAttackment::FromSkin(7);
  EXPECT_EQ(a.Dau, "Torvik_07_dau");
  EXPECT_EQ(a.Than, "Torvik_07_than");
  EXPECT_EQ(a.TayTrai, "Torvik_07_tr");
  EXPECT_EQ(a.TayPhai, "Torvik_07_tp");
  EXPECT_EQ(a.ChanTrai, "Torvik_07_ctr");
  EXPECT_EQ(a.ChanPhai, "Torvik_07_ctr");
  EXPECT_EQ(a.DuoiToc, "");
  EXPECT_EQ(a.Weapon, "");
  EXPECT_EQ(a.Duoi, "");
  EXPECT_EQ(CharacterAttackment::FromSkin(24).Dau, "Torvik_24_dau");
  EXPECT_EQ(CharacterAttackment::HairTailName(11), "Torvik_11_duoitoc");
}

}  // namespace
