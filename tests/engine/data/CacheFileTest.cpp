/*
 * Exercises a cache file on disk: a body is written under a kind, a format version and a key, and
 * reads back only when all of these match and the bytes are undamaged. The fixture gives each test
 * an empty place to work in. Tests make a new CacheFile for each call, so what is read comes from
 * the disk and not from an object that remembers it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/data/CacheFile.h"

namespace {

using eng::CacheFile;

constexpr CacheFile::Magic kMagic = {'T', 'E', 'S', 'T', 'F', 'I', 'L', 'E'};

class CacheFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    _dir = std::filesystem::temp_directory_path() /
           ("torvik_cache_file_" + std::to_string(::getpid()));
    // Clears what a broken-off run with the same id left. The folder is not made again here, so
    // the first Write has to create it.
    std::filesystem::remove_all(_dir);
  }
  void TearDown() override { std::filesystem::remove_all(_dir); }

  CacheFile File(std::uint64_t key, std::uint32_t version = 3, const char* prefix = "thing-",
                 CacheFile::Magic magic = kMagic) const {
    return CacheFile(_dir, prefix, magic, version, key);
  }
  std::string Bytes(const CacheFile& file) const {
    // Binary mode, so that no platform translates line ends and the bytes compare exactly.
    std::ifstream in(file.Path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(_dir))
      names.push_back(e.path().filename().string());
    // A directory iterator promises no order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path _dir;
};

TEST_F(CacheFileTest, ABodyWrittenReadsBackUnderItsKey) {
  // The length is given because the text holds a zero byte, at which a plain C string would end: 4
  // + 1 + 5 = 10.
  const std::string body("some\0bytes", 10);
  ASSERT_TRUE(File(0xABC).Write(body));
  // The key is written as 16 hex digits in lower case, padded with zeros.
  EXPECT_EQ(File(0xABC).Path().filename(), "thing-0000000000000abc.bin");
  std::string read;
  ASSERT_TRUE(File(0xABC).Read(read));
  EXPECT_EQ(read, body);
  // An empty body is a valid one: reading it succeeds and must clear what `read` held before.
  ASSERT_TRUE(File(0xABC).Write(""));
  ASSERT_TRUE(File(0xABC).Read(read));
  EXPECT_EQ(read, "");
}

// Anything but exactly what this kind, version and key would write reads as absent.
TEST_F(CacheFileTest, DamagedOrForeignFilesAreNotBelieved) {
  ASSERT_TRUE(File(0x1234).Write("the body of the file"));
  const std::string good = Bytes(File(0x1234));
  const std::vector<std::pair<const char*, std::function<void(std::string&)>>> damages = {
      {"a body byte flipped", [](std::string& b) { b[b.size() / 2] ^= 0x10; }},
      {"the checksum changed", [](std::string& b) { b.back() ^= 0x01; }},
      {"cut short", [](std::string& b) { b.resize(b.size() - 1); }},
      {"cut to the header", [](std::string& b) { b.resize(20); }},
      {"cut to nothing", [](std::string& b) { b.clear(); }},
      {"a byte added", [](std::string& b) { b.push_back('x'); }},
  };
  for (const auto& [what, damage] : damages) {
    SCOPED_TRACE(what);
    std::string bytes = good;
    damage(bytes);
    std::ofstream(File(0x1234).Path(), std::ios::binary | std::ios::trunc) << bytes;
    std::string body = "untouched";
    EXPECT_FALSE(File(0x1234).Read(body));
    // A refused file leaves the caller's string as it was.
    EXPECT_EQ(body, "untouched");
  }
  // Whole, but read as another format version or another kind of file (at the same path), or
  // copied to where another key's file would be.
  std::ofstream(File(0x1234).Path(), std::ios::binary | std::ios::trunc) << good;
  std::string body;
  EXPECT_FALSE(File(0x1234, 4).Read(body));
  EXPECT_FALSE(File(0x1234, 3, "thing-", {'O', 'T', 'H', 'E', 'R', 'K', 'I', 'N'}).Read(body));
  // The same bytes still read under their own version, kind and key, so the refusals above came
  // from the mismatch and did not remove the file.
  EXPECT_TRUE(File(0x1234).Read(body));
  // The copy has the right name for 0x9999 but the content written for 0x1234, so the name alone
  // is not enough.
  std::filesystem::copy_file(File(0x1234).Path(), File(0x9999).Path());
  EXPECT_FALSE(File(0x9999).Read(body));
  EXPECT_FALSE(File(0x1235).Read(body)) << "no file of that key";
}

// Writing removes this kind's files of other keys and nothing else: not another kind's, not a
// kind whose prefix merely starts the same, not other files.
TEST_F(CacheFileTest, WritingReplacesOnlyThisKindsOtherKeys) {
  ASSERT_TRUE(File(1).Write("old"));
  ASSERT_TRUE(File(7, 3, "thing-2-").Write("a longer prefix"));
  ASSERT_TRUE(File(8, 3, "other-").Write("another kind"));
  std::ofstream(_dir / "notes.txt") << "kept";
  // Has this kind's prefix and ending, but no key between them, so it stays.
  std::ofstream(_dir / "thing-notakey.bin") << "kept";
  ASSERT_TRUE(File(2).Write("new"));
  // In sorted order; the file of key 1 is the one that is gone.
  EXPECT_EQ(Names(), (std::vector<std::string>{
                         "notes.txt", File(8, 3, "other-").Path().filename().string(),
                         File(2).Path().filename().string(),
                         File(7, 3, "thing-2-").Path().filename().string(), "thing-notakey.bin"}));
}

TEST_F(CacheFileTest, AMissingFolderIsAMissAndAnUnwritableOneAFailure) {
  std::string body;
  EXPECT_FALSE(CacheFile(_dir / "never", "thing-", kMagic, 1, 1).Read(body));
  std::filesystem::create_directories(_dir);
  // A plain file in the path's middle makes creating the folder below it fail.
  std::ofstream(_dir / "file") << "a file where the folder would go";
  EXPECT_FALSE(CacheFile(_dir / "file" / "cache", "thing-", kMagic, 1, 1).Write("body"));
}

}  // namespace
