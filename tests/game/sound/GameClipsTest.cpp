/*
 * Checks the game's synthesised clips as signals, as a named and ordered set, and as files in the
 * sound cache. Most tests share one library that is built on first use and then only read. The
 * threading test makes a second set and the cache test loads several, and both compare them with
 * the shared one sample by sample. Clips are matched by position as well as by name, so their
 * order is part of what is tested.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/ClipCache.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundTable.h"
#include "engine/audio/WavFile.h"
#include "game/sound/GameClips.h"

using namespace eng;
using torvik::GameClips;

namespace {

// One synthesis for the whole suite: it is the slow part.
const ClipLibrary& Library() {
  static const ClipLibrary library = GameClips::CreateLibrary();
  return library;
}

// Average loudness as a fraction of full scale: a constant 16384 gives 0.5. The divisor is at
// least 1, so an empty clip gives 0 instead of dividing by zero.
double Rms(const std::vector<std::int16_t>& pcm) {
  double sum = 0.0;
  for (const std::int16_t s : pcm) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / std::max<std::size_t>(1, pcm.size())) / 32768.0;
}

// Counts sign changes, with zero taken as positive: -5, 0, 3, -1 gives 2. Clips with fewer than
// two samples give 0.
int ZeroCrossings(const std::vector<std::int16_t>& pcm) {
  int n = 0;
  for (std::size_t i = 1; i < pcm.size(); ++i) n += (pcm[i - 1] < 0) != (pcm[i] < 0);
  return n;
}

constexpr int kNearZero = 656;  // 2 % of full scale

}  // namespace

TEST(GameClips, EveryClipIsAudibleUnclippedAndEndsCleanly) {
  // The process id in the name keeps test runs that go on at the same time out of each other's
  // files.
  const auto dir = std::filesystem::temp_directory_path() /
                   (std::string("torvik_audio_clips") + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  ASSERT_EQ(Library().Count(), GameClips::List().size());
  for (const AudioClip& clip : Library().Clips()) {
    SCOPED_TRACE(clip.Name);
    // Stops the test on a short clip, which also keeps the division and the front and back reads
    // below away from an empty one.
    ASSERT_GT(clip.Pcm.size(), 1000u);
    EXPECT_GT(Rms(clip.Pcm), 0.01);  // louder than -40 dBFS on average
    int peak = 0;
    // Widened to int first, since the size of -32768 does not fit in 16 bits.
    for (const std::int16_t s : clip.Pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 32767 * 0.95) << "within 0 dBFS with headroom";
    double mean = 0.0;
    for (const std::int16_t s : clip.Pcm) mean += s;
    EXPECT_LT(std::fabs(mean / static_cast<double>(clip.Pcm.size())), 0.005 * 32768) << "DC offset";
    EXPECT_LE(std::abs(clip.Pcm.front()), kNearZero);
    EXPECT_LE(std::abs(clip.Pcm.back()), kNearZero);
    if (clip.IsLoop) {
      // The seam is one more step of the signal, no jump.
      EXPECT_LE(std::abs(clip.Pcm.back() - clip.Pcm.front()), kNearZero);
    }
    std::string error;
    const auto path = dir / (clip.Name + ".wav");
    ASSERT_TRUE(WavFile::Write(path.string(), clip.Pcm, kAudioSampleRate, error)) << error;
    // A 44-byte header and two bytes per sample: the 11466 samples of atk_1 make a file of 22976
    // bytes.
    EXPECT_EQ(std::filesystem::file_size(path), 44 + clip.Pcm.size() * 2);
  }
}

TEST(GameClips, AttackSwingsRiseInPitchWithTheComboStep) {
  int previous = 0;
  for (const char* name : {"atk_1", "atk_2", "atk_3", "atk_4"}) {
    const AudioClip& clip = Library().Get(Library().Find(name));
    // The count stands for pitch only because the four swings have the same length. A longer clip
    // would score higher at the same pitch.
    const int rate = ZeroCrossings(clip.Pcm);
    EXPECT_GT(rate, previous) << name;
    previous = rate;
  }
}

TEST(GameClips, MusicLoopsAreLongAndLooped) {
  for (const char* name : {"music_fight", "music_menu"}) {
    const AudioClip& clip = Library().Get(Library().Find(name));
    EXPECT_TRUE(clip.IsLoop) << name;
    EXPECT_GE(clip.Seconds(), 16.0f) << name;
    EXPECT_LE(clip.Seconds(), 30.0f) << name;
  }
}

TEST(GameClips, EverySoundTheGameNamesExists) {
  const char* required[] = {
      "atk_1",       "atk_2",          "atk_3",     "atk_4",       "hit_1",      "hit_2",
      "block",       "counter",        "dash",      "teleport",    "charge_hum", "ki_blast",
      "beam_roar",   "explosion",      "coin",      "hp_pickup",   "menu_click", "scroll_snap",
      "daily_bonus", "level_complete", "game_over", "music_fight", "music_menu"};
  // Uses EXPECT, so one run reports all the missing names and not just the first.
  for (const char* name : required) EXPECT_TRUE(Library().Find(name).IsValid()) << name;
  for (const char* name : {"charge_hum", "beam_roar"}) {
    EXPECT_TRUE(Library().Get(Library().Find(name)).IsLoop) << name;
  }
}

TEST(GameClips, SoundTableFillsEverySlotWithKnownClips) {
  SoundTable table;
  std::string error;
  ASSERT_TRUE(SoundTable::Load(std::string(TORVIK_DATA_DIR) + "/audio/sounds.json", Library(),
                               table, error))
      << error;
  const struct {
    const char* Slot;
    // Atk needs four entries because the loop at the end of this test reads indices 0 to 3.
    std::size_t MinCount;
  } slots[] = {{"Atk", 4},
               {"Hit", 1},
               {"ChargeKiStart", 1},
               {"Counter", 1},
               {"GroundMask", 1},
               {"Surja", 1},
               {"Teleport", 1},
               {"HitCoin", 1},
               {"MenuBackgroundSound", 1},
               {"ShowDailyBonus", 1},
               {"ScrollSnap", 1}};
  for (const auto& s : slots) EXPECT_GE(table.Slot(s.Slot).size(), s.MinCount) << s.Slot;
  EXPECT_TRUE(Library().Get(table.Slot("MenuBackgroundSound")[0].Clip).IsLoop);
  // The combo steps keep their rising pitch order.
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Library().Get(table.Slot("Atk")[i].Clip).Name, "atk_" + std::to_string(i + 1));
  }
}

TEST(GameClips, SynthesisIsTheSameOnOneThreadOrMany) {
  ClipLibrary single;
  // Builds the set on one thread; the shared library is made with the default setting. Names are
  // compared too, so clips that land in a different order also fail.
  GameClips::AddTo(single, 1);
  ASSERT_EQ(single.Count(), Library().Count());
  for (std::size_t i = 0; i < single.Count(); ++i) {
    EXPECT_EQ(single.Clips()[i].Name, Library().Clips()[i].Name);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the sample data; the clip's name
    // is shown instead.
    EXPECT_TRUE(single.Clips()[i].Pcm == Library().Clips()[i].Pcm) << single.Clips()[i].Name;
  }
}

// The recipes are the game's sound: a change to one shows here as a changed length (or a clip
// gone, added or moved, which shifts every id after it).
TEST(GameClips, TheSetIsTheOneTheGameShipsWith) {
  const struct {
    const char* Name;
    std::size_t Samples;
    bool IsLoop;
  } expected[] = {
      {"atk_1", 11466, false},           {"atk_2", 11466, false},
      {"atk_3", 11466, false},           {"atk_4", 11466, false},
      {"hit_1", 14994, false},           {"hit_2", 14994, false},
      {"hit_3", 14994, false},           {"block", 22050, false},
      {"counter", 22050, false},         {"dash", 18522, false},
      {"teleport", 15876, false},        {"charge_start", 37485, false},
      {"charge_hum", 88200, true},       {"ki_blast", 26460, false},
      {"beam_roar", 88200, true},        {"surja", 74970, false},
      {"explosion", 61740, false},       {"explosion_small", 26460, false},
      {"ground_thump", 19845, false},    {"coin", 22050, false},
      {"hp_pickup", 30870, false},       {"menu_click", 3087, false},
      {"scroll_snap", 2646, false},      {"daily_bonus", 83790, false},
      {"level_complete", 105840, false}, {"game_over", 114659, false},
      {"music_fight", 1128960, true},    {"music_menu", 882000, true},
  };
  // Both sizes are asserted before the loop, which uses one index for the table, the library and
  // the list.
  ASSERT_EQ(Library().Count(), std::size(expected));
  ASSERT_EQ(GameClips::List().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const AudioClip& clip = Library().Clips()[i];
    EXPECT_EQ(clip.Name, expected[i].Name) << "clip " << i;
    EXPECT_EQ(GameClips::List()[i].Name, expected[i].Name) << "clip " << i;
    EXPECT_EQ(clip.Pcm.size(), expected[i].Samples) << clip.Name;
    EXPECT_EQ(clip.IsLoop, expected[i].IsLoop) << clip.Name;
  }
}

// The sound cache gives back exactly what synthesis makes; a damaged cache is made again and
// rewritten, never played.
TEST(GameClips, CachedSoundsAreTheSynthesisedOnesAndADamagedCacheIsRemade) {
  const auto dir = std::filesystem::temp_directory_path() /
                   (std::string("torvik_sound_cache_test") + "-" + std::to_string(::getpid()));
  // Clears anything left under this name, so the first load below has to synthesise.
  std::filesystem::remove_all(dir);
  // An ASSERT in here leaves only the lambda, so the test goes on with its next step after a
  // failed count.
  auto expectSame = [](const ClipLibrary& library) {
    ASSERT_EQ(library.Count(), Library().Count());
    for (std::size_t i = 0; i < library.Count(); ++i) {
      EXPECT_EQ(library.Clips()[i].Name, Library().Clips()[i].Name);
      EXPECT_EQ(library.Clips()[i].IsLoop, Library().Clips()[i].IsLoop);
      EXPECT_TRUE(library.Clips()[i].Pcm == Library().Clips()[i].Pcm) << library.Clips()[i].Name;
    }
  };
  // The file's path depends on the directory and the recipe key, so both must match what
  // LoadOrCreateLibrary uses for the checks below to look at the right file.
  const std::filesystem::path file = ClipCache(dir, GameClips::RecipeKey()).Path();
  expectSame(GameClips::LoadOrCreateLibrary(dir));  // synthesised, then written
  ASSERT_TRUE(std::filesystem::exists(file));
  const auto written = std::filesystem::last_write_time(file);
  expectSame(GameClips::LoadOrCreateLibrary(dir));  // read back
  EXPECT_EQ(std::filesystem::last_write_time(file), written) << "a good cache is not rewritten";
  {
    // Opening for both reading and writing keeps the existing content. The enclosing block closes
    // the stream, so the changed byte is on disk before the next load.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    const auto at = static_cast<std::streamoff>(std::filesystem::file_size(file) / 3);
    f.seekg(at);
    const char old = static_cast<char>(f.get());
    // Reading moved the position on by one, so this goes back to the same byte; a file stream also
    // needs a seek between a read and a write.
    f.seekp(at);
    // Inverting all the bits guarantees a different value, whatever the byte was.
    f.put(static_cast<char>(~old));
  }
  expectSame(GameClips::LoadOrCreateLibrary(dir));
  ClipLibrary reread;
  std::vector<ClipCache::Expected> expected;
  for (const auto& info : GameClips::List()) expected.push_back({info.Name, info.IsLoop});
  // Reads the cache directly, with no synthesis to fall back on. The comparison above would pass
  // even if the repaired set had never been written to disk.
  EXPECT_TRUE(ClipCache(dir, GameClips::RecipeKey()).Load(expected, reread)) << "rewritten";
  std::filesystem::remove_all(dir);
}
