/*
 * The tests feed JSON to SkeletonData, as text or through a file, and look at what comes out. The
 * first ones check good input: names turned into list indexes, defaults filled in, events in order
 * and durations worked out. The rest check refusals, where the loader has to return null and leave
 * one exact message made of the file name, the path to the fault inside the JSON and the fault
 * itself. Most refusals are rows of one table that a single parameterised test runs through.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>

#include "AnimFixture.h"
#include "engine/anim/SkeletonData.h"

namespace {

using eng::SkeletonData;

TEST(SkeletonData, ResolvesNamesToIndexesAtLoad) {
  auto data = animtest::LoadFixture();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->Name(), "fixture");
  // The fatal check comes first because the lines below index into the list; a shorter list ends
  // the test here instead of being read past its end.
  ASSERT_EQ(data->Bones().size(), 3u);
  EXPECT_EQ(data->Bones()[0].Parent, eng::kNoIndex);
  EXPECT_EQ(data->Bones()[2].Parent, 1);
  EXPECT_FLOAT_EQ(data->Bones()[2].Setup.ScaleX, 2.f);
  EXPECT_FLOAT_EQ(data->Bones()[2].Setup.ScaleY, 1.f);  // default

  ASSERT_EQ(data->Slots().size(), 3u);
  EXPECT_EQ(data->FindSlot("tp"), 1);
  EXPECT_EQ(data->Slots()[1].Bone, 2u);
  // A slot may start with no picture at all; that is stored as kNoName, not as an empty text.
  EXPECT_EQ(data->Slots()[1].Attachment, eng::kNoName);
  EXPECT_EQ(eng::NameTable::Name(data->Slots()[0].Attachment), "torso_pic");
  // The alpha byte is hex 80, which is 128 of 255, so about 0.502 and not exactly a half.
  EXPECT_NEAR(data->Slots()[0].SetupColor.a, 128.f / 255.f, 1e-6);
  EXPECT_FLOAT_EQ(data->Slots()[0].SetupColor.r, 1.f);
  EXPECT_EQ(data->FindSlot("nope"), eng::kNoIndex);
  EXPECT_EQ(data->FindBone("arm"), 2);

  const eng::Animation* attack = data->FindAnimation("attack");
  ASSERT_TRUE(attack);
  EXPECT_EQ(attack->NameText, "attack");
  ASSERT_EQ(attack->Bones.size(), 1u);
  // Timelines are a sparse list that holds only what the animation moves: the entry at position 0
  // belongs to bone 2. The Bone and Slot members give the target, never the position in the list.
  EXPECT_EQ(attack->Bones[0].Bone, 2u);
  ASSERT_EQ(attack->Slots.size(), 1u);
  EXPECT_EQ(attack->Slots[0].Slot, 1u);
  EXPECT_EQ(data->FindAnimation("missing"), nullptr);
}

TEST(SkeletonData, EventsAreSortedAndDurationDefaultsToLastKey) {
  auto data = animtest::LoadFixture();
  ASSERT_TRUE(data);
  const eng::Animation* idle = data->FindAnimation("idle");
  ASSERT_EQ(idle->Events.size(), 2u);
  EXPECT_EQ(idle->Events[0].NameText, "Start");
  EXPECT_EQ(idle->Events[1].NameText, "Mid");
  EXPECT_FLOAT_EQ(data->FindAnimation("walk")->Duration, 0.8f);
  // A duration of 0 is valid data, so code that uses Duration has to allow for it.
  EXPECT_FLOAT_EQ(data->FindAnimation("still")->Duration, 0.f);
  // This is the largest event count of any one animation, not the sum; "idle" with its two events
  // sets it.
  EXPECT_EQ(data->MaxEventsPerAnimation(), 2u);
}

TEST(SkeletonData, LoadFileReadsAFileAndNamesItInErrors) {
  const std::string path = ::testing::TempDir() + "anim_fixture.json";
  {
    // The inner block closes the stream, which flushes the text to disk before LoadFile opens the
    // same path.
    std::ofstream out(path);
    out << animtest::kFixture;
  }
  std::string error;
  EXPECT_TRUE(SkeletonData::LoadFile(path, error)) << error;

  {
    // An ofstream opened this way empties the file first, so the bad skeleton replaces the good
    // one completely.
    std::ofstream out(path);
    out << R"({"bones": [{"name": "a", "parent": "b"}]})";
  }
  EXPECT_FALSE(SkeletonData::LoadFile(path, error));
  EXPECT_EQ(error, path + ": /bones/0/parent: unknown parent bone \"b\"");
  // Besides tidying up, this sets the last case: the same path now names no file. The message
  // below has to match in full, so the error text must be replaced by each failing load and not
  // added to.
  std::remove(path.c_str());

  EXPECT_FALSE(SkeletonData::LoadFile(path, error));
  EXPECT_EQ(error, path + ": cannot be read");
}

// One row of the table. It holds bare pointers and owns nothing, so whatever they point at must
// outlive the test run.
struct BadFile {
  const char* What;
  const char* Json;
  const char* Expected;  // the whole message after "fixture.json: "
};

// Wraps one animation body into a valid skeleton, so each case shows only its fault.
std::string WithAnimation(const std::string& body) {
  // The body becomes the whole value of "idle", which is why the expected paths start with
  // /animations/idle. Only the bones "root" and "torso" and the slot "s" exist here; a case that
  // names another one is wrong on purpose. The closing braces added at the end finish the
  // animations object and the root.
  return R"({"bones": [{"name": "root"}, {"name": "torso", "parent": "root"}],
             "slots": [{"name": "s", "bone": "torso"}],
             "animations": {"idle": )" +
         body + "}}";
}

class SkeletonDataErrors : public ::testing::TestWithParam<BadFile> {};

// Parse gets text, so "fixture.json" is only the label put in front of the message. The comparison
// is exact: a change to the wording of an error has to be made in the table as well.
TEST_P(SkeletonDataErrors, AreRefusedWithFilePathAndFault) {
  const BadFile& c = GetParam();
  std::string error;
  auto data = SkeletonData::Parse(c.Json, "fixture.json", error);
  EXPECT_FALSE(data);
  EXPECT_EQ(error, std::string("fixture.json: ") + c.Expected);
}

// These strings sit at file scope because the table keeps only their c_str() pointers. In this one
// the third key steps back from 0.5 to 0.4, so the fault is reported at index 2.
const std::string kUnsorted = WithAnimation(
    R"({"bones": {"torso": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 4},
                                       {"time": 0.4, "value": 1}]}}})");
const std::string kUnknownTimelineBone =
    WithAnimation(R"({"bones": {"ghost": {"rotate": [{"time": 0}]}}})");
// A null name is allowed in an attachment key, which leaves the unknown slot as the only fault.
const std::string kUnknownTimelineSlot =
    WithAnimation(R"({"slots": {"nope": {"attachment": [{"time": 0, "name": null}]}}})");
const std::string kUnknownTimelineKind =
    WithAnimation(R"({"bones": {"torso": {"spin": [{"time": 0}]}}})");
const std::string kBadCurve =
    WithAnimation(R"({"bones": {"torso": {"rotate": [{"time": 0, "curve": "bouncy"}]}}})");
// An event counts as a key when the end is checked: the event at 0.8 lies after the stated
// duration of 0.5.
const std::string kShortDuration =
    WithAnimation(R"({"duration": 0.5, "events": [{"time": 0.8, "name": "Hit"}]})");
const std::string kEventWithoutTime = WithAnimation(R"({"events": [{"name": "Hit"}]})");
const std::string kNegativeTime =
    WithAnimation(R"({"bones": {"torso": {"scale": [{"time": -1, "x": 1}]}}})");
const std::string kBadKeyColour =
    WithAnimation(R"({"slots": {"s": {"color": [{"time": 0, "color": "white"}]}}})");
// Leaving the name out differs from giving null. Null hides the slot, so a missing name is refused
// instead of being taken for null.
const std::string kAttachmentKeyWithoutName =
    WithAnimation(R"({"slots": {"s": {"attachment": [{"time": 0}]}}})");

// Indexes in the expected paths count from zero, so /bones/1 is the second bone. A parent that
// comes later in the list gets a different message from one that does not exist, and the table has
// a row for each.
INSTANTIATE_TEST_SUITE_P(
    Table, SkeletonDataErrors,
    ::testing::Values(
        BadFile{"root not an object", "[]", "/: expected an object, got an array []"},
        BadFile{"no bones", R"({"slots": []})", "/bones: a skeleton needs a \"bones\" array"},
        BadFile{"empty bones", R"({"bones": []})", "/bones: a skeleton needs at least one bone"},
        BadFile{"unknown parent", R"({"bones": [{"name": "a"}, {"name": "b", "parent": "x"}]})",
                "/bones/1/parent: unknown parent bone \"x\""},
        BadFile{"child before parent",
                R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}, {"name": "c"}]})",
                "/bones/1/parent: bone listed before its parent \"c\""},
        BadFile{"duplicate bone", R"({"bones": [{"name": "a"}, {"name": "a"}]})",
                "/bones/1/name: duplicate bone name \"a\""},
        BadFile{"bone without name", R"({"bones": [{"x": 1}]})",
                "/bones/0: missing field \"name\""},
        BadFile{"number as text", R"({"bones": [{"name": "a", "x": "1"}]})",
                "/bones/0/x: expected a number, got \"1\""},
        BadFile{"misspelt field", R"({"bones": [{"name": "a", "rotaton": 3}]})",
                "/bones/0/rotaton: unknown field \"rotaton\""},
        BadFile{"slot on unknown bone",
                R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})",
                "/slots/0/bone: unknown bone \"b\""},
        BadFile{
            "duplicate slot",
            R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}, {"name": "s", "bone": "a"}]})",
            "/slots/1/name: duplicate slot name \"s\""},
        BadFile{
            "short colour",
            R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "FF00"}]})",
            "/slots/0/color: bad colour text \"FF00\" (expected RRGGBBAA)"},
        BadFile{
            "colour not hex",
            R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "GG0000FF"}]})",
            "/slots/0/color: bad colour text \"GG0000FF\" (expected RRGGBBAA)"},
        BadFile{
            "placement field",
            R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "placement": {"w": 1}}]})",
            "/slots/0/placement/w: unknown field \"w\""},
        BadFile{
            "unsorted keys", kUnsorted.c_str(),
            "/animations/idle/bones/torso/rotate/2/time: keys are not sorted by time (0.4 comes "
            "after 0.5)"},
        BadFile{"unknown bone in timeline", kUnknownTimelineBone.c_str(),
                "/animations/idle/bones/ghost: unknown bone \"ghost\""},
        BadFile{"unknown slot in timeline", kUnknownTimelineSlot.c_str(),
                "/animations/idle/slots/nope: unknown slot \"nope\""},
        BadFile{"unknown timeline kind", kUnknownTimelineKind.c_str(),
                "/animations/idle/bones/torso/spin: unknown field \"spin\""},
        BadFile{"unknown curve", kBadCurve.c_str(),
                "/animations/idle/bones/torso/rotate/0/curve: unknown curve \"bouncy\" (expected "
                "linear, stepped or smooth)"},
        BadFile{"duration before last key", kShortDuration.c_str(),
                "/animations/idle/duration: duration 0.5 ends before the last key at 0.8"},
        BadFile{"event without time", kEventWithoutTime.c_str(),
                "/animations/idle/events/0: missing field \"time\""},
        BadFile{"negative key time", kNegativeTime.c_str(),
                "/animations/idle/bones/torso/scale/0/time: negative time -1"},
        BadFile{"bad colour in a key", kBadKeyColour.c_str(),
                "/animations/idle/slots/s/color/0/color: bad colour text \"white\" (expected "
                "RRGGBBAA)"},
        BadFile{
            "attachment key without name", kAttachmentKeyWithoutName.c_str(),
            "/animations/idle/slots/s/attachment/0: missing field \"name\" (null hides the slot)"}),
    [](const ::testing::TestParamInfo<BadFile>& info) {
      // GoogleTest does not accept spaces in a test name, so they become underscores: "no bones"
      // turns into "no_bones". The names must also be unique, so two What texts may not differ in
      // punctuation alone.
      std::string name;
      for (const char* c = info.param.What; *c; ++c) name += std::isalnum(*c) ? *c : '_';
      return name;
    });

TEST(SkeletonData, InvalidJsonNamesTheFileAndTheLine) {
  std::string error;
  EXPECT_FALSE(SkeletonData::Parse("{\n  \"bones\": [\n", "broken.json", error));
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // message begins with that text. What follows is not compared as a whole.
  EXPECT_EQ(error.rfind("broken.json: not valid JSON: ", 0), 0u) << error;
  EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

}  // namespace
