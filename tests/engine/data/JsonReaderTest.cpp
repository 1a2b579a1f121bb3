/*
 * Reads small JSON texts through JsonReader and compares the fields and the exact fault messages.
 * Text goes first through the parser, then through a reader that takes fields one by one, checks
 * type and range, and notes which keys were asked for, so that the rest can be refused at the end.
 * Faults go into a list when the reader is given one; without a list the first is thrown. The
 * table of bad inputs pins each message whole, so changing a wording in the reader means changing
 * it here. File loading and the enum name tables are checked at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/EnumNames.h"
#include "engine/data/JsonFault.h"
#include "engine/data/JsonFile.h"
#include "engine/data/JsonReader.h"

namespace {

using eng::JsonReader;
using Json = JsonReader::Json;

// The fixed underlying type makes it well defined to cast numbers outside the list, such as 7 and
// -1, to Shape, as the EnumNames test does.
enum class Shape : std::int32_t { Round = 0, Square = 1, Star = 2 };
constexpr auto kShapeNames = eng::MakeEnumNames<Shape>({
    {Shape::Round, "round"},
    {Shape::Square, "square"},
    {Shape::Star, "star"},
});
// Dense up to 3 means that the values 0, 1 and 2 each have a name.
static_assert(kShapeNames.IsDense(3));

// A small record with one field of every kind the reader knows, nested one level deep.
struct Part {
  // The defaults differ from the values in kAllFields, so a field that was not read shows up as a
  // failed comparison.
  bool IsOn = false;
  int Count = 1;
  float Speed = 0.5f;
  std::string Name = "part";
  Shape Look = Shape::Round;
  eng::Vec3 At;
  std::vector<int> Sizes;
  int InnerDepth = 0;
};

// Reads in a fixed order, which is also the order of the faults in the list. `isRequired` decides
// whether an absent field is a fault or leaves the default standing.
void ReadPart(JsonReader& r, Part& p, bool isRequired) {
  r.SetRequired(isRequired);
  r.Bool("IsOn", p.IsOn);
  // Both limits belong to the range: 10 is accepted and 11 is not.
  r.Int("Count", p.Count, 0, 10);
  // A lower limit alone; the message then says "0 or more".
  r.Float("Speed", p.Speed, 0);
  r.String("Name", p.Name);
  r.Named("Look", p.Look, kShapeNames);
  r.Vec3("At", p.At);
  // Null when the field is absent or is no array; in the second case the fault has already been
  // reported.
  if (const Json* sizes = r.Array("Sizes")) {
    for (std::size_t i = 0; i < sizes->size(); ++i) {
      int size = 0;
      // A bad item is reported under its own index and left out. [4, 0] gives one fault at
      // /Sizes/1 and a list holding just 4.
      if (r.ReadInt((*sizes)[i], r.PointerOf("Sizes", i), size, 1)) p.Sizes.push_back(size);
    }
  }
  if (const Json* inner = r.Object("Inner")) {
    // The nested reader reports to the same list, with "/Inner" before its own pointers. It does
    // not take over the required setting: an empty Inner passes in the MissingRequiredField case.
    JsonReader in = r.Nested(*inner, r.PointerOf("Inner"));
    in.Int("Depth", p.InnerDepth, 0);
    // Each reader knows just the keys of its own object, so the nested one has to refuse its
    // unknown fields itself.
    in.RefuseUnknownFields();
  }
  // Has to come after all the reads, as a key not yet asked for would count as unknown.
  r.RefuseUnknownFields();
}

// Parses `text` as "part.json" and reads one Part, listing every fault.
std::vector<std::string> FaultsOf(const std::string& text, bool isRequired = false) {
  std::vector<std::string> errors;
  Json root;
  std::string error;
  // Text that does not parse gives a list with that one error, so syntax errors fit the same table
  // as field faults.
  if (!eng::JsonFile::Parse(text, "part.json", root, error)) return {error};
  JsonReader r(root, "part.json", "", errors);
  Part p;
  ReadPart(r, p, isRequired);
  return errors;
}

const char* const kAllFields = R"({"IsOn": true, "Count": 3, "Speed": 2, "Name": "arm",
    "Look": "star", "At": [1, 2, 3], "Sizes": [4, 5], "Inner": {"Depth": 2}})";

TEST(JsonReader, ReadsEveryKindOfFieldAndKeepsDefaultsForAbsentOnes) {
  Json root = Json::parse(kAllFields);
  std::vector<std::string> errors;
  JsonReader r(root, "part.json", "", errors);
  Part p;
  ReadPart(r, p, true);
  // The message after << is evaluated only if the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_TRUE(p.IsOn);
  EXPECT_EQ(p.Count, 3);
  EXPECT_FLOAT_EQ(p.Speed, 2.f);  // an integer is a fine number
  EXPECT_EQ(p.Name, "arm");
  EXPECT_EQ(p.Look, Shape::Star);
  EXPECT_EQ(p.At, eng::Vec3(1, 2, 3));
  EXPECT_EQ(p.Sizes, (std::vector<int>{4, 5}));
  EXPECT_EQ(p.InnerDepth, 2);

  EXPECT_TRUE(FaultsOf("{}").empty());
  Json empty = Json::object();
  JsonReader quiet(empty, "part.json", "", errors);
  Part defaults;
  ReadPart(quiet, defaults, false);
  EXPECT_EQ(defaults.Count, 1);
  EXPECT_EQ(defaults.Name, "part");
}

struct BadCase {
  const char* Name;
  std::string Text;
  // Compared for equality, so file name, pointer and wording all count.
  std::string Message;  // the whole message
  bool IsRequired = false;
};

class JsonReaderFaults : public ::testing::TestWithParam<BadCase> {};

// {"Sizes": [1, 1, ...]} with `count` items.
std::string SizesOf(std::size_t count) {
  std::string text = R"({"Sizes": [)";
  // The comma goes before each item but the first: a count of 3 gives [1,1,1].
  for (std::size_t i = 0; i < count; ++i) text += i ? ",1" : "1";
  return text + "]}";
}

TEST_P(JsonReaderFaults, NameTheFileThePointerAndTheFault) {
  const BadCase& c = GetParam();
  const std::vector<std::string> faults = FaultsOf(c.Text, c.IsRequired);
  // Stops here unless there is exactly one fault, as the next line needs an entry. In the message
  // a list that is not empty has at least two, so faults[1] exists.
  ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "accepted" : faults[1]);
  EXPECT_EQ(faults[0], c.Message);
}

// Some neighbouring cases fail at different stages. 1e300 fits a double, so it parses and the
// reader refuses it as a float, while 5e555 fits no double and already fails in the parser.
// 3000000000 is above the largest int, 2147483647, and is reported as such before the field's own
// range matters. A missing field is reported at the object that lacks it, here the root "/". In
// pointers "~" is written "~0" and "/" is written "~1", so the key a/b~c becomes a~1b~0c.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonReaderFaults,
    ::testing::Values(
        BadCase{"BoolAsNumber", R"({"IsOn": 1})",
                "part.json: /IsOn: expected true or false, got 1"},
        BadCase{"IntAsFraction", R"({"Count": 2.5})",
                "part.json: /Count: expected an integer, got 2.5"},
        BadCase{"IntAsText", R"({"Count": "3"})",
                R"(part.json: /Count: expected an integer, got "3")"},
        BadCase{"IntAboveItsRange", R"({"Count": 11})",
                "part.json: /Count: must be 0 to 10, got 11"},
        BadCase{"IntBeyondInt", R"({"Count": 3000000000})",
                "part.json: /Count: out of the integer range: 3000000000"},
        BadCase{"FloatBelowItsRange", R"({"Speed": -0.25})",
                "part.json: /Speed: must be 0 or more, got -0.25"},
        BadCase{"FloatBeyondFloat", R"({"Speed": 1e300})",
                "part.json: /Speed: out of the float range: 1e+300"},
        BadCase{"StringAsObject", R"({"Name": {"a": 1}})",
                R"(part.json: /Name: expected a string, got an object {"a":1})"},
        BadCase{"UnknownName", R"({"Look": "oval"})",
                R"(part.json: /Look: unknown value "oval" (allowed: round, square, star))"},
        BadCase{"ShortVector", R"({"At": [1, 2]})",
                "part.json: /At: expected [x, y, z], got an array [1,2]"},
        BadCase{"ListAsObject", R"({"Sizes": {}})",
                "part.json: /Sizes: expected an array, got an object {}"},
        BadCase{"BadListItem", R"({"Sizes": [4, 0]})",
                "part.json: /Sizes/1: must be 1 or more, got 0"},
        BadCase{"UnknownField", R"({"Cuont": 3})", R"(part.json: /Cuont: unknown field "Cuont")"},
        BadCase{"UnknownNestedField", R"({"Inner": {"Dept": 1}})",
                R"(part.json: /Inner/Dept: unknown field "Dept")"},
        BadCase{"KeysAreEscapedInPointers", R"({"Inner": {"a/b~c": 1}})",
                R"(part.json: /Inner/a~1b~0c: unknown field "a/b~c")"},
        BadCase{"NestedNotAnObject", R"({"Inner": 3})",
                "part.json: /Inner: expected an object, got 3"},
        BadCase{"RootNotAnObject", "[1, 2]",
                "part.json: /: expected an object, got an array [1,2]"},
        BadCase{"MissingRequiredField",
                R"({"IsOn": true, "Count": 3, "Speed": 2, "Look": "star", "At": [1, 2, 3],
                    "Sizes": [], "Inner": {}})",
                R"(part.json: /: missing field "Name")", true},
        BadCase{"MalformedText", "{\n  \"Count\": 3,\n}",
                "part.json: not valid JSON: parse error at line 3, column 1: syntax error while "
                "parsing object key - unexpected '}'; expected string literal"},
        BadCase{"NumberTooLargeForADouble", R"({"Speed": 5e555})",
                "part.json: not valid JSON: number overflow parsing '5e555'"},
        BadCase{"ListLongerThanAnyList", SizesOf(JsonReader::MaxArraySize + 1),
                "part.json: /Sizes: a list of 1025 items, more than the 1024 it may hold"},
        BadCase{"EmptyText", "",
                "part.json: not valid JSON: parse error at line 1, column 1: syntax error while "
                "parsing value - unexpected end of input; expected '[', '{', or a literal"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(JsonReader, ListsEveryFaultOfAFileInOnePass) {
  const auto faults = FaultsOf(R"({"IsOn": 1, "Count": -1, "Extra": 0})");
  // Unknown fields come last, as they are looked for after the known ones have been read.
  ASSERT_EQ(faults.size(), 3u);
  EXPECT_EQ(faults[0], "part.json: /IsOn: expected true or false, got 1");
  EXPECT_EQ(faults[1], "part.json: /Count: must be 0 to 10, got -1");
  EXPECT_EQ(faults[2], R"(part.json: /Extra: unknown field "Extra")");
}

TEST(JsonReader, WithoutAListTheFirstFaultThrowsAndLeavesTheBadFieldAlone) {
  Json root = Json::parse(R"({"Count": 4, "Name": 7, "Look": "oval"})");
  // No list is passed here, which is what makes faults throw.
  JsonReader r(root, "part.json");
  Part p;
  try {
    ReadPart(r, p, false);
    FAIL() << "accepted";
  } catch (const eng::JsonFault& fault) {
    EXPECT_STREQ(fault.what(), "part.json: /Name: expected a string, got 7");
  }
  // Count was read before the fault and keeps its new value: what came before the throw is not
  // undone.
  EXPECT_EQ(p.Count, 4);
  EXPECT_EQ(p.Name, "part");
  EXPECT_EQ(p.Look, Shape::Round);  // never reached
  // A root that is no object is refused by the constructor, before any field is asked for.
  EXPECT_THROW(JsonReader(Json::array(), "part.json"), eng::JsonFault);
}

TEST(JsonReader, NotesAreAllowedOnlyWhereAsked) {
  Json root = Json::parse(R"({"_why": "for people", "Count": 2})");
  std::vector<std::string> errors;
  JsonReader strict(root, "part.json", "", errors);
  int count = 0;
  strict.Int("Count", count);
  strict.RefuseUnknownFields();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], R"(part.json: /_why: unknown field "_why")");

  errors.clear();
  JsonReader notes(root, "part.json", "", errors);
  // Has to be set before RefuseUnknownFields, which is where "_why" would be reported.
  notes.AllowNotes();
  notes.Int("Count", count);
  notes.RefuseUnknownFields();
  EXPECT_TRUE(errors.empty());
}

TEST(JsonFile, MissingAndMalformedFilesNameTheFile) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "json_file_test";
  std::filesystem::create_directories(dir);
  Json json;
  std::string error;
  EXPECT_FALSE(eng::JsonFile::Load(dir / "absent.json", json, error));
  EXPECT_EQ(error, (dir / "absent.json").string() + ": cannot be read");

  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before Load opens it.
  std::ofstream(dir / "broken.json") << "{\"a\": [1, 2}";
  EXPECT_FALSE(eng::JsonFile::Load(dir / "broken.json", json, error));
  // rfind from position 0 finds a match only at the very start, so this checks a prefix and leaves
  // the rest of the parser's message open.
  EXPECT_EQ(
      error.rfind((dir / "broken.json").string() + ": not valid JSON: parse error at line 1", 0),
      0u)
      << error;

  std::ofstream(dir / "good.json") << R"({"a": [1, 2]})";
  ASSERT_TRUE(eng::JsonFile::Load(dir / "good.json", json, error)) << error;
  EXPECT_EQ(json["a"][1], 2);
}

TEST(EnumNames, NamesValuesFindsNamesAndFallsBackOutsideTheTable) {
  EXPECT_EQ(kShapeNames.Name(Shape::Square), "square");
  EXPECT_EQ(kShapeNames.Name(static_cast<Shape>(7)), "?");
  // The second argument replaces the "?" for values without a name.
  EXPECT_EQ(kShapeNames.Name(static_cast<Shape>(-1), "round"), "round");
  EXPECT_EQ(kShapeNames.Find("star"), Shape::Star);
  EXPECT_EQ(kShapeNames.Find("Star"), std::nullopt);  // names are exact
  EXPECT_EQ(kShapeNames.Known(), "round, square, star");
  // Square, value 1, has no name here, and the gap spoils density for 2 as well as for 3.
  constexpr auto kGappy = eng::MakeEnumNames<Shape>({{Shape::Round, "a"}, {Shape::Star, "c"}});
  static_assert(!kGappy.IsDense(2) && !kGappy.IsDense(3));
}

}  // namespace
