/*
 * Parses JSON sound tables against a three-clip library and checks the slots or the error text
 * that results. Parsing turns clip names into ids at once, so an unknown name fails the load
 * instead of a later playback. Errors give the file, the place inside the JSON and the problem.
 */
#include <gtest/gtest.h>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundTable.h"

using namespace eng;

namespace {

ClipLibrary SmallLibrary() {
  ClipLibrary lib;
  lib.Add("punch", {0, 100, 0}, false);
  lib.Add("kick", {0, -100, 0}, false);
  lib.Add("song", {0, 50, 0}, true);
  return lib;
}

}  // namespace

TEST(SoundTable, ResolvesSingleSoundsAndListsToIds) {
  const ClipLibrary lib = SmallLibrary();
  SoundTable table;
  std::string error;
  // A slot may hold one object or a list of them; both are read back as a list, so Music has size
  // 1.
  ASSERT_TRUE(SoundTable::Parse(R"({"Atk": [{"Clip": "punch", "Volume": 0.5}, {"Clip": "kick"}],
                                   "Music": {"Clip": "song"}})",
                                "sounds.json", lib, table, error))
      << error;
  EXPECT_EQ(table.SlotCount(), 2u);
  ASSERT_EQ(table.Slot("Atk").size(), 2u);
  EXPECT_EQ(table.Slot("Atk")[0].Clip, lib.Find("punch"));
  EXPECT_FLOAT_EQ(table.Slot("Atk")[0].Volume, 0.5f);
  // The kick entry gives no volume, and the default is full.
  EXPECT_FLOAT_EQ(table.Slot("Atk")[1].Volume, 1.0f);
  ASSERT_EQ(table.Slot("Music").size(), 1u);
  EXPECT_EQ(table.Slot("Music")[0].Clip, lib.Find("song"));
  // An unknown slot reads as an empty list, so callers can look one up without checking HasSlot
  // first.
  EXPECT_TRUE(table.Slot("Nothing").empty());
  EXPECT_FALSE(table.HasSlot("Nothing"));
}

TEST(SoundTable, BadTablesSayWhereAndWhat) {
  const ClipLibrary lib = SmallLibrary();
  // List positions in the paths count from zero: the second Atk entry lacks its clip and is
  // reported as /Atk/1. An unknown field is an error too, which catches the misspelled "Volum".
  const struct {
    const char* Text;
    const char* Message;
  } cases[] = {
      {R"({"Atk": [)", "sounds.json: not valid JSON"},
      {R"([1, 2])", "sounds.json: /: expected an object, got an array"},
      {R"({"Atk": []})", "sounds.json: /Atk: an empty list"},
      {R"({"Atk": "punch"})", "sounds.json: /Atk: expected an object, got \"punch\""},
      {R"({"Atk": [{"Clip": "punch"}, {"Volume": 1}]})",
       R"(sounds.json: /Atk/1: missing field "Clip")"},
      {R"({"Hit": {"Clip": 3}})", "sounds.json: /Hit/Clip: expected a string, got 3"},
      {R"({"Hit": {"Clip": "slap"}})", "sounds.json: /Hit/Clip: unknown clip 'slap'"},
      {R"({"Hit": {"Clip": "punch", "Volume": 1.5}})",
       "sounds.json: /Hit/Volume: must be 0 to 1, got 1.5"},
      {R"({"Hit": {"Clip": "punch", "Volume": "loud"}})", "/Hit/Volume: expected a number"},
      {R"({"Hit": {"Clip": "punch", "Volum": 1}})",
       R"(sounds.json: /Hit/Volum: unknown field "Volum")"},
  };
  for (const auto& c : cases) {
    SoundTable table;
    std::string error;
    EXPECT_FALSE(SoundTable::Parse(c.Text, "sounds.json", lib, table, error)) << c.Text;
    // Matches part of the text, so a case may leave out the file name or the end of the message.
    EXPECT_NE(error.find(c.Message), std::string::npos) << c.Text << " gave: " << error;
  }
}

TEST(SoundTable, FailedLoadKeepsTheOldTableAndNamesTheFile) {
  const ClipLibrary lib = SmallLibrary();
  SoundTable table;
  std::string error;
  ASSERT_TRUE(SoundTable::Parse(R"({"Hit": {"Clip": "punch"}})", "a.json", lib, table, error));
  // The table already holds a good result here. A failed parse must leave it untouched, so a bad
  // edit does not silence sounds that worked.
  EXPECT_FALSE(SoundTable::Parse(R"({"Hit": {"Clip": "nope"}})", "b.json", lib, table, error));
  EXPECT_EQ(table.Slot("Hit")[0].Clip, lib.Find("punch"));
  EXPECT_FALSE(SoundTable::Load("/no/such/sounds.json", lib, table, error));
  EXPECT_NE(error.find("/no/such/sounds.json"), std::string::npos) << error;
}
