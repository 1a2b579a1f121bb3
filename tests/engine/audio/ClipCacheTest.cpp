/*
 * Saves a small ClipLibrary through ClipCache, changes the file or the request, and checks what
 * loads back. A cache is addressed by a folder and a key, and Load also takes the list of clip
 * names and loop flags the caller expects. A load either yields the complete matching set or fails
 * and leaves the target library empty.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/audio/ClipCache.h"

using namespace eng;

namespace {

class ClipCacheTest : public ::testing::Test {
 protected:
  // The process id keeps test runs that overlap from sharing a folder. Clearing it first removes
  // leftovers from an earlier run that had the same id.
  void SetUp() override {
    _dir = std::filesystem::temp_directory_path() /
           ("torvik_clip_cache_" + std::to_string(::getpid()));
    std::filesystem::remove_all(_dir);
    // The samples include both 16-bit limits and negative values, which would expose a wrong width
    // or sign. The empty clip covers a length of zero.
    _source.Add("hit", {1, -2, 300, -32768, 32767}, false);
    _source.Add("empty", {}, false);
    _source.Add("music", std::vector<std::int16_t>(1001, 7), true);
  }
  void TearDown() override { std::filesystem::remove_all(_dir); }

  // Has to match the names, flags and order added in SetUp, or the loads meant to succeed would
  // fail.
  const std::vector<ClipCache::Expected> kExpected = {
      {"hit", false}, {"empty", false}, {"music", true}};

  std::string Bytes(const ClipCache& cache) const {
    std::ifstream in(cache.Path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void Write(const ClipCache& cache, const std::string& bytes) const {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the next Load.
    std::ofstream(cache.Path(), std::ios::binary | std::ios::trunc) << bytes;
  }

  std::filesystem::path _dir;
  ClipLibrary _source;
};

TEST_F(ClipCacheTest, SavedClipsLoadBackInOrderWithTheirLoopFlags) {
  const ClipCache cache(_dir, 0x1234);
  // SetUp removes the folder without creating it again, so Save has to create it too.
  ASSERT_TRUE(cache.Save(_source));
  ClipLibrary loaded;
  ASSERT_TRUE(cache.Load(kExpected, loaded));
  ASSERT_EQ(loaded.Count(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(loaded.Clips()[i].Name, _source.Clips()[i].Name);
    EXPECT_EQ(loaded.Clips()[i].Pcm, _source.Clips()[i].Pcm);
    EXPECT_EQ(loaded.Clips()[i].IsLoop, _source.Clips()[i].IsLoop);
  }
}

// A file that is not exactly what this key and clip list would write adds nothing.
TEST_F(ClipCacheTest, DamagedOrForeignFilesAreNotBelieved) {
  const ClipCache cache(_dir, 0x1234);
  ASSERT_TRUE(cache.Save(_source));
  const std::string good = Bytes(cache);
  struct Case {
    const char* What;
    std::function<void(std::string&)> Damage;
    std::vector<ClipCache::Expected> Expected;
  };
  // The first five cases damage the bytes. The last three leave the file intact and expect
  // different clips, so a sound file must still be refused when the list has changed.
  const std::vector<Case> cases = {
      {"one sample flipped", [](std::string& b) { b[b.size() / 2] ^= 0x10; }, kExpected},
      {"cut short", [](std::string& b) { b.resize(b.size() - 9); }, kExpected},
      {"cut to nothing", [](std::string& b) { b.clear(); }, kExpected},
      {"a byte added", [](std::string& b) { b.push_back('x'); }, kExpected},
      {"the magic changed", [](std::string& b) { b[0] = 'X'; }, kExpected},
      {"another clip list", [](std::string&) {}, {{"hit", false}, {"empty", false}}},
      {"a clip renamed", [](std::string&) {}, {{"hit", false}, {"empty", false}, {"song", true}}},
      {"a loop flag changed",
       [](std::string&) {},
       {{"hit", false}, {"empty", false}, {"music", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Starts again from the good bytes, so damage from one case does not carry into the next.
    std::string bytes = good;
    c.Damage(bytes);
    Write(cache, bytes);
    ClipLibrary loaded;
    EXPECT_FALSE(cache.Load(c.Expected, loaded));
    EXPECT_EQ(loaded.Count(), 0u);
  }
  // The same bytes under another key (another build's recipes) are not this key's sounds.
  Write(cache, good);
  // The copy sits at the path for 0x9999 but was written under 0x1234, so the file name alone must
  // not be enough. Nothing was put in place for 0x1235, which is a plain miss.
  std::filesystem::copy_file(cache.Path(), ClipCache(_dir, 0x9999).Path());
  ClipLibrary loaded;
  EXPECT_FALSE(ClipCache(_dir, 0x9999).Load(kExpected, loaded));
  EXPECT_FALSE(ClipCache(_dir, 0x1235).Load(kExpected, loaded));
}

TEST_F(ClipCacheTest, SavingReplacesOtherKeysFilesAndLeavesNoTemporary) {
  ASSERT_TRUE(ClipCache(_dir, 1).Save(_source));
  // A file the cache did not write must survive the cleanup that removes the file of key 1.
  std::ofstream(_dir / "notes.txt") << "kept";
  ASSERT_TRUE(ClipCache(_dir, 2).Save(_source));
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(_dir))
    names.push_back(e.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"notes.txt", ClipCache(_dir, 2).Path().filename()}));
}

TEST_F(ClipCacheTest, AMissingFolderOrFileIsACacheMiss) {
  ClipLibrary loaded;
  EXPECT_FALSE(ClipCache(_dir / "never", 1).Load(kExpected, loaded));
  EXPECT_EQ(loaded.Count(), 0u);
}

}  // namespace
