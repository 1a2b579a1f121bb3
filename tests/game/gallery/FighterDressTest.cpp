/*
 * Checks how a skeleton is dressed to match a fighter's look: which picture each slot shows, what
 * a second dressing removes, and what a refused one leaves in place. The fixture loads the assets
 * for each test, skeletons are built on that data, and results are read back by slot name. The
 * stick rules at the end need no assets, so they run without the fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Skeleton.h"
#include "game/gallery/FighterDress.h"
#include "game/gallery/GalleryAssets.h"

namespace torvik {
namespace {

std::string Shown(const eng::Skeleton& s, std::string_view slot) {
  return std::string(s.VisibleAttachmentName(s.FindSlot(slot)));
}

class FighterDressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure in SetUp skips the test body, so the tests can use the assets without
    // checking them again.
    ASSERT_TRUE(_assets.Load(error)) << error;
  }
  GalleryAssets _assets;
};

TEST_F(FighterDressTest, EverySlotShowsThePictureOfTheLook) {
  struct Case {
    FighterLook Look;
    const char* Head;
    const char* BackLeg;
    const char* HairTail;
    const char* Tail;
    const char* Weapon;
  };
  // The last number of a look picks the stick: 3 shows weapon_03, 0 leaves the slot empty. With
  // the flag set, look 12 wears the monkey pictures and the tail of 30 instead of its own.
  const Case cases[] = {
      {{7, false, 0}, "Torvik_07_dau", "Torvik_07_ctr", "", "", ""},
      {{4, false, 0}, "Torvik_04_dau", "Torvik_04_ctr", "Torvik_04_duoitoc", "", ""},  // ponytail
      {{30, false, 3},
       "Torvik_30_dau",
       "Torvik_30_ctr",
       "",
       "Torvik_30_tail",
       "weapon_03"},  // owns a tail
      {{12, true, 1}, "Torvik_monkey_dau", "Torvik_monkey_ctr", "", "Torvik_30_tail", "weapon_01"},
  };
  for (GalleryBody body : {GalleryBody::Fighter, GalleryBody::Kid}) {
    for (const Case& c : cases) {
      eng::Skeleton s(_assets.Skeleton(body));
      ASSERT_TRUE(FighterDress::Apply(s, c.Look, _assets.Skins()));
      s.UpdateWorldTransform();
      EXPECT_EQ(Shown(s, "dau"), c.Head);
      EXPECT_EQ(Shown(s, "ctr"), c.BackLeg);
      EXPECT_EQ(Shown(s, "ctr2"), c.BackLeg) << "both legs wear the one leg picture";
      EXPECT_EQ(Shown(s, "Torvik_11_duoitoc"), c.HairTail);
      EXPECT_EQ(Shown(s, "Torvik_30_tail"), c.Tail);
      EXPECT_EQ(Shown(s, "weapon_01"), c.Weapon);
    }
  }
}

TEST_F(FighterDressTest, RedressingTakesOffWhatTheLastLookHad) {
  eng::Skeleton s(_assets.Skeleton(GalleryBody::Fighter));
  ASSERT_TRUE(FighterDress::Apply(s, {12, true, 2}, _assets.Skins()));
  ASSERT_TRUE(FighterDress::Apply(s, {1, false, 0}, _assets.Skins()));
  EXPECT_EQ(Shown(s, "than"), "Torvik_01_than");
  EXPECT_EQ(Shown(s, "Torvik_30_tail"), "");
  EXPECT_EQ(Shown(s, "weapon_01"), "");
  // Look 31 is refused, and the refusal must come before anything changes: the body picture of
  // look 1 stays on.
  EXPECT_FALSE(FighterDress::Apply(s, {31, false, 0}, _assets.Skins()));
  EXPECT_EQ(Shown(s, "than"), "Torvik_01_than");
}

TEST(FighterDressRules, OnlyStickAnimationsHoldAStick) {
  for (const char* name :
       {"weapon_basic_attack_01", "weapon_idle", "weapon_hit_knock_fall", "walk_stick"}) {
    EXPECT_TRUE(FighterDress::NeedsStick(name)) << name;
    EXPECT_EQ(FighterDress::ForAnimation({4, false, 0}, name, 2).Stick, 2) << name;
  }
  for (const char* name :
       {"idle", "walk_02", "basic_attack_01", "monkey_basic_attack_01", "torvik_skill"}) {
    EXPECT_FALSE(FighterDress::NeedsStick(name)) << name;
    // The look arrives with stick 3 already set, so this shows the stick is cleared and not just
    // left unset.
    EXPECT_EQ(FighterDress::ForAnimation({4, false, 3}, name, 2).Stick, 0) << name;
  }
  // Stick 9 falls back to 1; it is neither passed through nor cut down to 3.
  EXPECT_EQ(FighterDress::ForAnimation({4, false, 0}, "weapon_idle", 9).Stick, 1);
}

}  // namespace
}  // namespace torvik
