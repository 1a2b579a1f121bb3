/*
 * Plays the fight's cues through a real audio system on SDL's dummy driver and checks which table
 * slot and clip each one reaches. The clip library is synthesised once for the suite, while the
 * sound table is loaded from the data directory again for each test, because its entries refer to
 * clips in that library. One test walks through all the cues; the other covers indices, unknown
 * cues and an empty table.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundTable.h"
#include "game/sound/FightSounds.h"
#include "game/sound/GameClips.h"

namespace torvik {
namespace {

class FightSoundsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Must be set before a test opens an AudioSystem; with the dummy driver no sound device is
    // needed.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Clips = new eng::ClipLibrary(GameClips::CreateLibrary());
  }
  static void TearDownTestSuite() {
    delete Clips;
    Clips = nullptr;
  }
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(eng::SoundTable::Load(std::string(TORVIK_DATA_DIR) + "/audio/sounds.json", *Clips,
                                      Table, error))
        << error;
  }
  static eng::ClipLibrary* Clips;
  eng::SoundTable Table;
};
eng::ClipLibrary* FightSoundsTest::Clips = nullptr;

// The energy wave's cue is the last one; a table short of a slot once dropped it without a word.
TEST_F(FightSoundsTest, EveryCueTheFightAsksForPlaysItsSlot) {
  eng::AudioSystem audio(*Clips);
  ASSERT_TRUE(audio.IsOpen());
  FightSounds sounds(audio, Table);
  const struct {
    FightSound Cue;
    const char* Slot;
    const char* Clip;  // index 0 of the slot
  } cues[] = {
      {FightSound::Atk, "Atk", "atk_1"},
      {FightSound::Hit, "Hit", "hit_1"},
      {FightSound::Teleport, "Teleport", "teleport"},
      {FightSound::ChargeKiStart, "ChargeKiStart", "charge_start"},
      {FightSound::HitCoin, "HitCoin", "coin"},
      {FightSound::Counter, "Counter", "ki_blast"},
      {FightSound::Surja, "Surja", "surja"},
  };
  // Forces a row for each cue: with values running from 0 to Surja at 6, seven rows are needed,
  // and a cue added before Surja fails here until it gets its own.
  ASSERT_EQ(std::size(cues), static_cast<std::size_t>(FightSound::Surja) + 1);
  for (const auto& c : cues) {
    SCOPED_TRACE(c.Slot);
    EXPECT_EQ(FightSounds::SlotOf(static_cast<int>(c.Cue)), c.Slot);
    const int before = audio.PlayingEffectCount();
    const eng::EffectHandle played = sounds.Play(c.Cue);
    EXPECT_TRUE(played.IsValid());
    EXPECT_TRUE(audio.IsEffectPlaying(played));
    // Cues from earlier rounds may still be sounding, so the count is compared with the one taken
    // just before.
    EXPECT_EQ(audio.PlayingEffectCount(), before + 1);
    ASSERT_FALSE(Table.Slot(c.Slot).empty());
    EXPECT_EQ(Clips->Get(Table.Slot(c.Slot)[0].Clip).Name, c.Clip);
  }
  audio.StopAllEffects();
}

TEST_F(FightSoundsTest, TheIndexPicksTheComboStepAndWrapsAndUnknownCuesAreSilent) {
  eng::AudioSystem audio(*Clips);
  FightSounds sounds(audio, Table);
  EXPECT_TRUE(sounds.Play(FightSound::Atk, 3).IsValid());
  EXPECT_TRUE(sounds.Play(FightSound::Atk, 9).IsValid());  // past the four swings: wraps
  EXPECT_TRUE(sounds.Play(FightSound::Hit, 2).IsValid());
  const int playing = audio.PlayingEffectCount();
  // Both ends are tried: one below the first cue and one past the last.
  EXPECT_FALSE(sounds.Play(-1).IsValid());
  EXPECT_FALSE(sounds.Play(static_cast<int>(FightSound::Surja) + 1).IsValid());
  EXPECT_EQ(FightSounds::SlotOf(99), "");
  EXPECT_EQ(audio.PlayingEffectCount(), playing);

  // A table without the slots plays nothing and fails nothing.
  eng::SoundTable empty;
  FightSounds none(audio, empty);
  EXPECT_FALSE(none.Play(FightSound::Surja).IsValid());
  audio.StopAllEffects();
}

}  // namespace
}  // namespace torvik
