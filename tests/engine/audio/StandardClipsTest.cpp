/*
 * Checks the built-in synthesized clips for loudness, clean edges, pitch order and repeatable
 * output, then checks that the game's sound table resolves against them. The tests share one
 * library, because synthesis is slow, and only read from it. Measurements work directly on the
 * 16-bit samples. The last tests cover the id lookup of ClipLibrary and the error text of WavFile.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundTable.h"
#include "engine/audio/StandardClips.h"
#include "engine/audio/WavFile.h"

using namespace eng;

namespace {

// One synthesis for the whole suite: it is the slow part.
const ClipLibrary& Library() {
  // Built on the first call and kept until the process ends. The const reference stops one test
  // from changing the clips another will measure.
  static const ClipLibrary library = ClipLibrary::CreateStandard();
  return library;
}

// Root mean square as a fraction of full scale: a constant signal of 16384 gives 0.5. Summing in
// double avoids integer overflow, and the minimum divisor of 1 makes an empty clip give 0.
double Rms(const std::vector<std::int16_t>& pcm) {
  double sum = 0.0;
  for (const std::int16_t s : pcm) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / std::max<std::size_t>(1, pcm.size())) / 32768.0;
}

// Counts sign changes between neighbours, with zero taken as positive. The run -1, 0, 1 therefore
// counts once, not twice.
int ZeroCrossings(const std::vector<std::int16_t>& pcm) {
  int n = 0;
  for (std::size_t i = 1; i < pcm.size(); ++i) n += (pcm[i - 1] < 0) != (pcm[i] < 0);
  return n;
}

// 0.02 x 32768 is 655.36, rounded up.
constexpr int kNearZero = 656;  // 2 % of full scale

}  // namespace

TEST(StandardClips, EveryClipIsAudibleUnclippedAndEndsCleanly) {
  const auto dir = std::filesystem::temp_directory_path() / "torvik_audio_clips";
  std::filesystem::create_directories(dir);
  ASSERT_EQ(Library().Count(), StandardClipList().size());
  for (const AudioClip& clip : Library().Clips()) {
    SCOPED_TRACE(clip.Name);
    ASSERT_GT(clip.Pcm.size(), 1000u);
    EXPECT_GT(Rms(clip.Pcm), 0.01);  // louder than -40 dBFS on average
    int peak = 0;
    // Widening to int matters for -32768, whose absolute value does not fit in 16 bits.
    for (const std::int16_t s : clip.Pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 32767 * 0.95) << "within 0 dBFS with headroom";
    double mean = 0.0;
    for (const std::int16_t s : clip.Pcm) mean += s;
    // The average may sit at most about 164 steps from zero. A larger offset wastes headroom and
    // can click when the clip starts or stops.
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
    // A plain PCM WAV header takes 44 bytes and a mono 16-bit sample two, so 1000 samples would
    // make 2044 bytes.
    EXPECT_EQ(std::filesystem::file_size(path), 44 + clip.Pcm.size() * 2);
  }
}

TEST(StandardClips, AttackSwingsRiseInPitchWithTheComboStep) {
  int previous = 0;
  for (const char* name : {"atk_1", "atk_2", "atk_3", "atk_4"}) {
    const AudioClip& clip = Library().Get(Library().Find(name));
    // This is a count over the whole clip, not per second, so a change in a clip's length moves it
    // as well as a change in pitch.
    const int rate = ZeroCrossings(clip.Pcm);
    EXPECT_GT(rate, previous) << name;
    previous = rate;
  }
}

TEST(StandardClips, MusicLoopsAreLongAndLooped) {
  for (const char* name : {"music_fight", "music_menu"}) {
    const AudioClip& clip = Library().Get(Library().Find(name));
    EXPECT_TRUE(clip.IsLoop) << name;
    EXPECT_GE(clip.Seconds(), 16.0f) << name;
    EXPECT_LE(clip.Seconds(), 30.0f) << name;
  }
}

TEST(StandardClips, EverySoundTheGameNamesExists) {
  const char* required[] = {
      "atk_1",       "atk_2",          "atk_3",     "atk_4",       "hit_1",      "hit_2",
      "block",       "counter",        "dash",      "teleport",    "charge_hum", "ki_blast",
      "beam_roar",   "explosion",      "coin",      "hp_pickup",   "menu_click", "scroll_snap",
      "daily_bonus", "level_complete", "game_over", "music_fight", "music_menu"};
  for (const char* name : required) EXPECT_TRUE(Library().Find(name).IsValid()) << name;
  // These two must carry the loop flag, unlike the short sounds in the list above.
  for (const char* name : {"charge_hum", "beam_roar"}) {
    EXPECT_TRUE(Library().Get(Library().Find(name)).IsLoop) << name;
  }
}

TEST(StandardClips, SoundTableFillsEverySlotWithKnownClips) {
  SoundTable table;
  std::string error;
  // Reads the data file itself, so a table entry naming a clip the library lacks fails here.
  ASSERT_TRUE(SoundTable::Load(std::string(TORVIK_DATA_DIR) + "/audio/sounds.json", Library(),
                               table, error))
      << error;
  // Atk needs four entries because the loop below reads indexes 0 to 3.
  const struct {
    const char* Slot;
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
    // Index 0 must be atk_1, index 3 atk_4; reordering the data file breaks the rising pitch.
    EXPECT_EQ(Library().Get(table.Slot("Atk")[i].Clip).Name, "atk_" + std::to_string(i + 1));
  }
}

TEST(StandardClips, SynthesisIsTheSameOnOneThreadOrMany) {
  ClipLibrary single;
  // The result must match the shared library in clip order and in every sample, so neither may
  // depend on how the work is divided.
  AddStandardClips(single, 1);
  ASSERT_EQ(single.Count(), Library().Count());
  for (std::size_t i = 0; i < single.Count(); ++i) {
    EXPECT_EQ(single.Clips()[i].Name, Library().Clips()[i].Name);
    // Compared inside EXPECT_TRUE so that a mismatch prints the clip's name and not two long
    // sample lists.
    EXPECT_TRUE(single.Clips()[i].Pcm == Library().Clips()[i].Pcm) << single.Clips()[i].Name;
  }
}

TEST(ClipLibrary, NamesResolveToIdsOnce) {
  ClipLibrary lib;
  const ClipId a = lib.Add("a", {1, 2, 3}, false);
  const ClipId b = lib.Add("b", {4}, true);
  EXPECT_NE(a, b);
  EXPECT_EQ(lib.Find("b"), b);
  EXPECT_EQ(lib.Get(b).Pcm.size(), 1u);
  EXPECT_FALSE(lib.Find("missing").IsValid());
  EXPECT_EQ(lib.TryGet(ClipId{}), nullptr);
  EXPECT_EQ(lib.TryGet(ClipId{7}), nullptr);
  EXPECT_THROW(lib.Get(ClipId{7}), std::out_of_range);
  // The name is already taken, and adding it again throws instead of replacing the first clip.
  EXPECT_THROW(lib.Add("a", {}, false), std::invalid_argument);
}

TEST(WavFile, UnwritablePathNamesItself) {
  std::string error;
  // The parent folder does not exist, so opening the file fails, and the error must name the path.
  EXPECT_FALSE(WavFile::Write("/nonexistent-dir/x.wav", {0, 1}, kAudioSampleRate, error));
  EXPECT_NE(error.find("/nonexistent-dir/x.wav"), std::string::npos) << error;
}
