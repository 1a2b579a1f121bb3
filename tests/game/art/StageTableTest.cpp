/*
 * Checks that stage tables load, paint what they describe, and are refused with a precise message
 * when faulty. A minimal valid table is the base for most of it: one test bakes its picture and
 * reads a pixel back, and each parameterised case breaks it in one place and looks for the
 * matching error. Other tests cover the shipped table, text that is not JSON and a file that
 * cannot be read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/art/ScenePainter.h"
#include "game/art/StageTable.h"

namespace torvik {
namespace {

using Json = nlohmann::json;

// A one-stage table: a sky painted as one flat colour (all three gradient stops the same).
Json SmallTable() {
  // With the stage named "test", the picture pattern gives bg_test_sky. The stops write the same
  // blue in three ways: a palette name, raw channels, and a name with shade 0.
  return Json::parse(R"({
    "Layers": [{"Name": "sky", "Picture": "bg_{stage}_sky", "Width": 4, "Height": 2, "Depth": 0}],
    "Stages": [{
      "Name": "test",
      "Palette": {"Blue": [0, 0, 1]},
      "Layers": {"sky": [{"Shape": "SkyGradient", "Top": "Blue", "Middle": [0, 0, 1],
                          "Low": ["Blue", 0]}]}
    }]
  })");
}

TEST(StageTable, TheShippedTableGivesEveryStageEveryLayer) {
  // Checked first so that a load failure prints its own message instead of a wrong stage count.
  ASSERT_EQ(StageTable::DefaultError(), "");
  const StageTable& table = StageTable::Default();
  ASSERT_EQ(table.StageCount(), 6);
  for (const char* name : {"bg_bamboo_sky", "bg_temple_near", "bg_frozen_floor", "bg_ember_prop",
                           "bg_storm_fore", "bg_marsh_far", "bg_mask_1", "bg_mask_6"}) {
    const ScenePicture* picture = table.Find(name);
    ASSERT_NE(picture, nullptr) << name;
    EXPECT_FALSE(table.ItemsOf(*picture).empty()) << name;
  }
  // This total spans all stages, so adding or dropping a picture in the shipped table changes it.
  EXPECT_EQ(table.Pictures().size(), 60u);
}

TEST(StageTable, PaintsWhatTheTableSays) {
  StageTable table;
  std::string error;
  ASSERT_TRUE(table.LoadFromText(SmallTable().dump(), "small.json", error)) << error;
  BakedImage img;
  ASSERT_TRUE(ScenePainter::Bake(table, "bg_test_sky", 20, img, error)) << error;
  ASSERT_FALSE(img.Rgba.empty());
  const uint32_t px = img.Rgba[img.Rgba.size() / 2];
  // Going through bytes tests red, green and blue in memory order. The sky is flat, so the pixel
  // chosen does not matter.
  const auto* c = reinterpret_cast<const uint8_t*>(&px);
  EXPECT_EQ(c[0], 0);
  EXPECT_EQ(c[1], 0);
  EXPECT_EQ(c[2], 255);
  // Bake looks in the table it is given, so a picture of the shipped table is unknown here.
  EXPECT_FALSE(ScenePainter::Bake(table, "bg_bamboo_sky", 20, img, error));
}

// Name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct BadCase {
  const char* Name;
  const char* Pointer;  // where in SmallTable() the change goes
  const char* Value;    // JSON to put there; null removes the field
  const char* Expected;
};

class StageTableFaults : public testing::TestWithParam<BadCase> {};

TEST_P(StageTableFaults, NameTheFileThePathAndTheFault) {
  const BadCase& c = GetParam();
  Json table = SmallTable();
  const Json::json_pointer at(c.Pointer);
  // Writing through a pointer creates what is not there: /Stages/1 grows the list by a second
  // stage, and /Count adds a new field.
  if (c.Value)
    table[at] = Json::parse(c.Value);
  else
    table[at.parent_pointer()].erase(at.back());
  StageTable loaded;
  std::string error;
  EXPECT_FALSE(loaded.LoadFromText(table.dump(), "stages.json", error));
  EXPECT_NE(error.find(std::string("stages.json: ") + c.Expected), std::string::npos) << error;
  // A refused load must leave no pictures behind, not a partly filled table.
  EXPECT_TRUE(loaded.Pictures().empty());
}

// A missing shape parameter is reported at the item that lacks it, but a missing layer at its own
// path. In TwoStagesOneName both stages are called "test", so both would produce bg_test_sky.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageTableFaults,
    testing::Values(
        BadCase{"UnknownShape", "/Stages/0/Layers/sky/0/Shape", R"("Rainbow")",
                R"(/Stages/0/Layers/sky/0/Shape: no shape is named "Rainbow")"},
        BadCase{"MissingParameter", "/Stages/0/Layers/sky/0/Top", nullptr,
                R"(/Stages/0/Layers/sky/0: missing field "Top")"},
        BadCase{"UnknownParameter", "/Stages/0/Layers/sky/0/Count", "3",
                "/Stages/0/Layers/sky/0/Count: unknown field"},
        BadCase{"UnknownPaletteColour", "/Stages/0/Layers/sky/0/Top", R"("Red")",
                R"(/Stages/0/Layers/sky/0/Top: no palette colour is named "Red")"},
        BadCase{"ChannelOutOfRange", "/Stages/0/Palette/Blue", "[0, 0, 255]",
                "/Stages/0/Palette/Blue: colour channels must be numbers 0 to 1"},
        BadCase{"ShadeOutOfRange", "/Stages/0/Layers/sky/0/Low", R"(["Blue", 2])",
                "/Stages/0/Layers/sky/0/Low: a shade must be -1 to 1"},
        BadCase{"UnknownLayer", "/Stages/0/Layers/roof", R"([{"Shape": "Idol"}])",
                R"(/Stages/0/Layers/roof: no layer is named "roof")"},
        BadCase{"MissingLayer", "/Stages/0/Layers/sky", nullptr, "/Stages/0/Layers/sky: missing"},
        BadCase{"EmptyLayer", "/Stages/0/Layers/sky", "[]",
                "/Stages/0/Layers/sky: expected a list of items"},
        BadCase{"BadSize", "/Layers/0/Width", "0", "/Layers/0/Width: must be 0.01 to 1000"},
        BadCase{"SameNameForEveryStage", "/Layers/0/Picture", R"("bg_sky")",
                "/Layers/0/Picture: must hold {stage} or {number}"},
        BadCase{"TwoStagesOneName", "/Stages/1",
                R"({"Name": "test", "Palette": {}, "Layers": {"sky": [{"Shape": "Idol"}]}})",
                R"(/Stages/1/Name: picture "bg_test_sky" is named twice)"},
        BadCase{"CountNotWhole", "/Stages/0/Layers/sky/0", R"({"Shape": "Stars", "Count": 2.5})",
                "/Stages/0/Layers/sky/0/Count: expected an integer"}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.Name); });

TEST(StageTable, TextThatIsNotJsonIsRefusedByName) {
  StageTable table;
  std::string error;
  EXPECT_FALSE(table.LoadFromText("{", "broken.json", error));
  // Finding the text at position 0 means the message starts with it; what the parser adds after
  // that is not fixed here.
  EXPECT_EQ(error.rfind("broken.json: not valid JSON: parse error at line 1", 0), 0u) << error;
  EXPECT_FALSE(table.Load("/nonexistent/stages.json", error));
  EXPECT_EQ(error, "/nonexistent/stages.json: cannot be read");
}

}  // namespace
}  // namespace torvik
