#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "AnimFixture.h"
#include "SkeletonSame.h"
#include "engine/anim/SkeletonBinary.h"
#include "engine/anim/SkeletonLoader.h"

namespace {

using eng::SkeletonData;
using eng::SkeletonLoader;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class SkeletonLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _root = std::filesystem::temp_directory_path() /
            ("torvik_skeleton_loader_" + std::to_string(::getpid()));
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root / "data");
    _good = (_root / "data" / "good.json").string();
    _bad = (_root / "data" / "bad.json").string();
    _missing = (_root / "data" / "missing.json").string();
    std::ofstream(_good) << animtest::kFixture;
    std::ofstream(_bad) << R"({"bones": [{"name": "a", "parent": "b"}]})";
  }
  void TearDown() override { std::filesystem::remove_all(_root); }

  std::filesystem::path CacheDir() const { return _root / "cache"; }
  eng::CacheFile CacheOfGood() const {
    return SkeletonLoader(CacheDir()).CacheFor(_good, ReadAll(_good));
  }
  std::vector<std::string> CacheFiles() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(CacheDir(), ec))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path _root;
  std::string _good, _bad, _missing;
};

// Files loaded together give what loading them one by one gives, each file once, and the first
// bad one is named.
TEST_F(SkeletonLoaderTest, LoadsEachFileOnceAndNamesTheFirstBadOne) {
  std::string error;
  const auto one = SkeletonData::LoadFile(_good, error);
  ASSERT_TRUE(one) << error;
  SkeletonLoader loader;
  auto all = loader.LoadMany({_good, _good}, error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(all.size(), 2u);
  ASSERT_TRUE(all[0]);
  animtest::ExpectSameSkeleton(*all[0], *one);
  EXPECT_EQ(all[1], all[0]) << "one file, one skeleton";
  EXPECT_EQ(loader.Load(_root.string() + "/data/../data//good.json", error), all[0])
      << "the same file by another spelling of its path";

  all = SkeletonLoader().LoadMany({_good, _bad, _missing}, error);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_TRUE(all[0]);
  EXPECT_FALSE(all[1]);
  EXPECT_FALSE(all[2]);
  EXPECT_EQ(error, _bad + ": /bones/0/parent: unknown parent bone \"b\"");
  all = SkeletonLoader().LoadMany({_missing, _good}, error);
  EXPECT_EQ(error, _missing + ": cannot be read");
  EXPECT_TRUE(all[1]);
  EXPECT_FALSE(SkeletonLoader(CacheDir()).Load(_bad, error)) << "a bad file is bad, cache or not";
  EXPECT_TRUE(CacheFiles().empty()) << "nothing cached of it";
}

// A loaded file is written to the cache, and a later start reads the cache instead of the JSON.
TEST_F(SkeletonLoaderTest, ALaterLoadReadsTheCache) {
  std::string error;
  const auto parsed = SkeletonLoader(CacheDir()).Load(_good, error);
  ASSERT_TRUE(parsed) << error;
  const eng::CacheFile cache = CacheOfGood();
  ASSERT_TRUE(std::filesystem::exists(cache.Path()));
  EXPECT_EQ(CacheFiles(), std::vector<std::string>{cache.Path().filename().string()});
  EXPECT_EQ(cache.Path().filename().string().rfind("skeleton-good-", 0), 0u);
  const auto written = std::filesystem::last_write_time(cache.Path());
  const auto read = SkeletonLoader(CacheDir()).Load(_good, error);
  ASSERT_TRUE(read) << error;
  EXPECT_NE(read, parsed);
  animtest::ExpectSameSkeleton(*read, *parsed);
  EXPECT_EQ(std::filesystem::last_write_time(cache.Path()), written) << "a good cache stays";

  // Proof that the second load came from the cache: a cache holding another skeleton under this
  // file's key is what a load gives.
  const auto other =
      SkeletonData::Parse(R"({"name": "other", "bones": [{"name": "x"}]})", "other.json", error);
  ASSERT_TRUE(other);
  ASSERT_TRUE(cache.Write(eng::SkeletonBinary::Write(*other, "other.json")));
  EXPECT_EQ(SkeletonLoader(CacheDir()).Load(_good, error)->Name(), "other");
}

// A cache that is damaged, of another format or of other bytes is not believed: the JSON is
// loaded and the cache written afresh.
TEST_F(SkeletonLoaderTest, ADamagedCacheIsParsedAgainAndRewritten) {
  std::string error;
  const auto parsed = SkeletonLoader(CacheDir()).Load(_good, error);
  ASSERT_TRUE(parsed) << error;
  const eng::CacheFile cache = CacheOfGood();
  const std::string good = ReadAll(cache.Path());
  struct Case {
    const char* What;
    std::function<void(std::string&)> Damage;
  };
  const std::vector<Case> cases = {
      {"one byte flipped", [](std::string& b) { b[b.size() / 2] ^= 0x10; }},
      {"cut short", [](std::string& b) { b.resize(b.size() - 9); }},
      {"cut to nothing", [](std::string& b) { b.clear(); }},
      {"a byte added", [](std::string& b) { b.push_back('x'); }},
      {"the magic changed", [](std::string& b) { b[0] = 'X'; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    std::string bytes = good;
    c.Damage(bytes);
    std::ofstream(cache.Path(), std::ios::binary | std::ios::trunc) << bytes;
    const auto loaded = SkeletonLoader(CacheDir()).Load(_good, error);
    ASSERT_TRUE(loaded) << error;
    animtest::ExpectSameSkeleton(*loaded, *parsed);
    EXPECT_EQ(ReadAll(cache.Path()), good) << "rewritten";
  }
  // A body that passes the checks but is not a whole skeleton (what only a writer fault could
  // leave) is parsed again too.
  ASSERT_TRUE(cache.Write("not a skeleton"));
  const auto loaded = SkeletonLoader(CacheDir()).Load(_good, error);
  ASSERT_TRUE(loaded) << error;
  animtest::ExpectSameSkeleton(*loaded, *parsed);
  EXPECT_EQ(ReadAll(cache.Path()), good) << "rewritten";
}

// An edited file is another key: its old cache is not believed, and is replaced.
TEST_F(SkeletonLoaderTest, AnEditedFileReplacesItsCache) {
  std::string error;
  ASSERT_TRUE(SkeletonLoader(CacheDir()).Load(_good, error)) << error;
  const std::string before = CacheOfGood().Path().filename().string();
  std::ofstream(_good) << R"({"name": "edited", "bones": [{"name": "root"}]})";
  const auto edited = SkeletonLoader(CacheDir()).Load(_good, error);
  ASSERT_TRUE(edited) << error;
  EXPECT_EQ(edited->Name(), "edited");
  const std::string after = CacheOfGood().Path().filename().string();
  EXPECT_NE(after, before);
  EXPECT_EQ(CacheFiles(), std::vector<std::string>{after});
  EXPECT_EQ(SkeletonLoader(CacheDir()).Load(_good, error)->Name(), "edited");
}

TEST_F(SkeletonLoaderTest, ACacheFolderThatCannotBeMadeOnlyCostsTheCache) {
  std::ofstream(_root / "file") << "a file where the folder would go";
  std::string error;
  const auto loaded = SkeletonLoader(_root / "file" / "cache").Load(_good, error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->Name(), "fixture");
}

}  // namespace
