#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "AnimFixture.h"
#include "SkeletonSame.h"
#include "engine/anim/SkeletonBinary.h"
#include "engine/platform/AppPaths.h"

namespace {

using eng::SkeletonBinary;
using eng::SkeletonData;

std::shared_ptr<const SkeletonData> LoadData(const std::string& file) {
  std::string error;
  auto data =
      SkeletonData::LoadFile((eng::AppPaths::GameDataDir() / "anim" / file).string(), error);
  EXPECT_TRUE(data) << error;
  return data;
}

// The game's own skeletons and the small fixture come back exactly as parsed: every bone, slot,
// key and event, the derived placement matrices, setup pose and animation index.
TEST(SkeletonBinary, ReadingBackGivesTheParsedSkeleton) {
  std::vector<std::pair<std::string, std::shared_ptr<const SkeletonData>>> cases = {
      {"fixture.json", animtest::LoadFixture()}};
  for (const char* file : {"fighter.json", "kid.json", "boss_monkey.json", "boss_fx.json"})
    cases.emplace_back(file, LoadData(file));
  for (const auto& [source, parsed] : cases) {
    SCOPED_TRACE(source);
    ASSERT_TRUE(parsed);
    const std::string bytes = SkeletonBinary::Write(*parsed, source);
    ASSERT_FALSE(bytes.empty());
    const auto read = SkeletonBinary::Read(bytes, source);
    ASSERT_TRUE(read);
    animtest::ExpectSameSkeleton(*read, *parsed);
    EXPECT_EQ(SkeletonBinary::Write(*read, source), bytes) << "written again, the same bytes";
  }
}

// A skeleton that had no name of its own is named after what it is read back as.
TEST(SkeletonBinary, AnUnnamedSkeletonTakesTheNameOfItsSource) {
  std::string error;
  const auto parsed = SkeletonData::Parse(R"({"bones": [{"name": "root"}]})", "a.json", error);
  ASSERT_TRUE(parsed) << error;
  const std::string bytes = SkeletonBinary::Write(*parsed, "a.json");
  EXPECT_EQ(SkeletonBinary::Read(bytes, "b.json")->Name(), "b.json");
  EXPECT_EQ(
      SkeletonBinary::Read(SkeletonBinary::Write(*animtest::LoadFixture(), "a.json"), "b.json")
          ->Name(),
      "fixture");
}

// Bytes that are not a whole skeleton give none, never a crash or a half skeleton: cut short
// anywhere, a byte added, an index past its list.
TEST(SkeletonBinary, BrokenBytesGiveNoSkeleton) {
  const std::string good = SkeletonBinary::Write(*animtest::LoadFixture(), "fixture.json");
  for (std::size_t size = 0; size < good.size(); ++size)
    ASSERT_FALSE(SkeletonBinary::Read(good.substr(0, size), "fixture.json")) << "cut to " << size;
  EXPECT_FALSE(SkeletonBinary::Read(good + '\0', "fixture.json"));
  // Every 32-bit word in turn set to a value past any list: what still reads is a skeleton
  // whose every index is inside its lists (a float that became another float, say).
  for (std::size_t at = 0; at + 4 <= good.size(); ++at) {
    std::string bytes = good;
    const std::uint32_t huge = 0x7FFFFFF0u;
    std::memcpy(bytes.data() + at, &huge, sizeof huge);
    if (const auto read = SkeletonBinary::Read(bytes, "fixture.json")) {
      EXPECT_TRUE(animtest::IsConsistent(*read)) << "word at " << at;
    }
  }
}

}  // namespace
