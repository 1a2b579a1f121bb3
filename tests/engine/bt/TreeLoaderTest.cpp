// Tree assets: fields set from the file, and every kind of bad file refused with a message that
// names the file, the place inside it and the fault.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "BtTestFixture.h"

using eng::TaskStatus;
using namespace bttest;

namespace {

// Fixtures are looked up beside this source file through __FILE__, so the sources must still be at
// the path the compiler was given when the test runs.
const std::filesystem::path kFixtures = std::filesystem::path(__FILE__).parent_path() / "fixtures";

TEST_F(BtTest, FieldsComeFromTheAssetAndKeepTheirDefaultsOtherwise) {
  auto tree = Make(Group(
      "Sequence",
      {R"({"type":"Task","name":"Scripted","fields":{"Id":"A","Speed":3,"Hits":7,"IsArmed":true}})",
       R"({"type":"Task","name":"Scripted","fields":{"Id":"B","Speed":-0.25}})",
       R"({"type":"Task","name":"Other"})"}));
  // Node 0 is the Sequence and its children follow in file order. The cast is unchecked, so these
  // indices must match the JSON above.
  auto* a = static_cast<ScriptedTask*>(&tree->NodeAt(1));
  auto* b = static_cast<ScriptedTask*>(&tree->NodeAt(2));
  EXPECT_EQ(a->Id, "A");
  EXPECT_FLOAT_EQ(a->Speed, 3.0f);  // an integer is a fine float
  EXPECT_EQ(a->Hits, 7);
  EXPECT_TRUE(a->IsArmed);
  EXPECT_FLOAT_EQ(b->Speed, -0.25f);
  // B's JSON does not name Hits or IsArmed, so both keep the initial values of the class members.
  EXPECT_EQ(b->Hits, 2);
  EXPECT_FALSE(b->IsArmed);
  EXPECT_FLOAT_EQ(tree->Find<OtherTask>()->Range, 4.0f);
}

TEST_F(BtTest, RegistryKnowsEachTasksFieldsAndDefaults) {
  auto kind = Registry.Find("Scripted");
  ASSERT_TRUE(kind);
  const eng::FieldInfo* speed = kind->FindField("Speed");
  ASSERT_TRUE(speed);
  EXPECT_EQ(speed->Type, eng::FieldType::Float);
  // std::get throws if the variant holds another type, so this checks the stored type as well as
  // the value. The default is the member's initial value in ScriptedTask.
  EXPECT_EQ(std::get<float>(speed->Default), 1.5f);
  EXPECT_EQ(std::get<int>(kind->FindField("Hits")->Default), 2);
  EXPECT_EQ(Registry.Find("Other")->FindField("Speed"), nullptr);
  // Names come back sorted, although MakeRegistry registers Scripted first.
  EXPECT_EQ(Registry.Names(), (std::vector<std::string_view>{"Other", "Scripted"}));
}

TEST_F(BtTest, RegisteringANameTwiceIsRefused) {
  // The fixture's registry already holds this name. The clash is on the name alone; that the task
  // type differs makes no difference.
  EXPECT_THROW(Registry.Register<OtherTask>("Scripted"), std::logic_error);
}

// One refused file: Text is the whole file content. Name becomes part of the test's name, so it
// must be unique and made of letters, digits and underscores.
struct BadAsset {
  const char* Name;
  std::string Text;
  std::string Fragment;  // must appear in the message, after "bad.json: "
};

void PrintTo(const BadAsset& c, std::ostream* os) { *os << c.Name; }

class BadAssets : public BtTest, public ::testing::WithParamInterface<BadAsset> {};

TEST_P(BadAssets, AreRefusedWithFileAndPath) {
  const BadAsset& c = GetParam();
  // The path is only a label for the message; the text comes from the table and no such file is
  // opened.
  eng::TreeLoader::Result result = Loader.Parse(c.Text, "data/bt/bad.json");
  ASSERT_FALSE(result.IsOk());
  // Searching backwards from position 0 can match only at the start, so the message must begin
  // with the file name.
  EXPECT_EQ(result.Error.rfind("data/bt/bad.json: ", 0), 0u) << result.Error;
  // The fragment may sit anywhere in the message, so a row can leave out the tail, as UnknownField
  // does by stopping its list of fields after Speed.
  EXPECT_NE(result.Error.find(c.Fragment), std::string::npos)
      << "message: " << result.Error << "\nexpected: " << c.Fragment;
}

// A tree whose third child (index 2) is the node under test.
std::string Third(const std::string& node) {
  return R"({"root":)" + Group("Sequence", {Leaf("A", "S"), Leaf("B", "S"), node}) + "}";
}
std::string Root(const std::string& node) { return R"({"root":)" + node + "}"; }
std::string ScriptedWith(const std::string& fields) {
  return R"({"type":"Task","name":"Scripted","fields":)" + fields + "}";
}
// Depth counts nodes, the leaf included: Nested(1) is a bare leaf and Nested(3) a leaf inside two
// Succeeders. That is why the loop starts at 1.
std::string Nested(int depth) {
  std::string node = Leaf("A", "S");
  for (int i = 1; i < depth; ++i) node = Wrap("Succeeder", node);
  return Root(node);
}

// Each fragment gives the place as a slash-separated path from the top of the file, with array
// positions counted from 0, so /root/children/2 is the node passed to Third. Inside a key, "~" is
// written ~0 and "/" is written ~1, which turns a/b~c into a~1b~0c. The Hits value 3000000000 is a
// whole number but above the 32-bit limit of 2147483647, so it gets its own message. The TooDeep
// row spells out 64, so a change to MaxDepth must be made in that text too.
const BadAsset kBadAssets[] = {
    {"BadJson", R"({"root": {"type": "Sequence",)", "not valid JSON"},
    {"BadJsonSaysWhere", "{\n  \"root\": nope\n}", "line 2"},
    {"NotAnObject", "[1, 2]", "/: expected an object, got an array"},
    {"NoRoot", R"({"comment": "empty"})", R"(/: a tree file needs a "root" node)"},
    {"UnknownTopKey", R"({"rot": {}, "root": )" + Leaf("A", "S") + "}",
     R"(/rot: unknown field "rot")"},
    {"LoopNotBool", R"({"loop": 1, "root": )" + Leaf("A", "S") + "}",
     "/loop: expected true or false, got 1"},
    {"NodeNotObject", Root("3"), "/root: expected an object, got 3"},
    {"NoType", Root(R"({"children": []})"), R"(/root: a node needs a "type")"},
    {"TypeNotString", Root(R"({"type": 5})"), "/root/type: expected a string, got 5"},
    {"UnknownType", Third(R"({"type":"Sequense","children":[]})"),
     R"(/root/children/2/type: unknown node type "Sequense")"},
    {"TaskWithoutName", Third(R"({"type":"Task"})"), R"(/root/children/2: a Task needs a "name")"},
    {"UnknownTask", Third(R"({"type":"Task","name":"PlayerInpt"})"),
     R"(/root/children/2/name: unknown task "PlayerInpt")"},
    {"CompositeWithoutChildren", Third(R"({"type":"Selector"})"),
     R"(/root/children/2: Selector has no "children")"},
    {"CompositeWithNoChildren", Third(R"({"type":"Parallel","children":[]})"),
     "/root/children/2/children: Parallel has no children"},
    {"ChildrenNotArray", Root(R"({"type":"Sequence","children":{}})"),
     "/root/children: expected an array, got an object"},
    {"DecoratorWithoutChild", Third(R"({"type":"Inverter"})"),
     R"(/root/children/2: Inverter needs one "child")"},
    {"DecoratorWithChildren", Root(R"({"type":"Repeater","children":[]})"),
     R"(/root/children: unknown field "children" (Repeater takes one "child"))"},
    {"TaskWithChildren", Root(R"({"type":"Task","name":"Other","children":[]})"),
     R"(/root/children: unknown field "children" (a Task has no children))"},
    {"MisspeltKey", Root(R"({"type":"Sequence","chidren":[]})"),
     R"(/root/chidren: unknown field "chidren")"},
    {"BadNodeDeepInside",
     Root(Group("Selector", {Leaf("A", "S"), Group("Sequence", {Leaf("B", "S"), "[]"})})),
     "/root/children/1/children/1: expected an object, got an array"},
    {"UnknownField", Third(ScriptedWith(R"({"Sped": 3})")),
     R"(/root/children/2/fields/Sped: unknown field "Sped" (fields of Scripted: Id, Script, Speed)"},
    {"FloatGivenString", Third(ScriptedWith(R"({"Speed": "fast"})")),
     R"(/root/children/2/fields/Speed: expected a number, got "fast")"},
    {"IntGivenFraction", Third(ScriptedWith(R"({"Hits": 2.5})")),
     "/root/children/2/fields/Hits: expected an integer, got 2.5"},
    {"IntOutOfRange", Root(ScriptedWith(R"({"Hits": 3000000000})")),
     "/root/fields/Hits: out of the integer range: 3000000000"},
    {"FloatOutOfRange", Root(ScriptedWith(R"({"Speed": 1e300})")),
     "/root/fields/Speed: out of the float range"},
    {"BoolGivenNumber", Root(ScriptedWith(R"({"IsArmed": 1})")),
     "/root/fields/IsArmed: expected true or false, got 1"},
    {"StringGivenNumber", Root(ScriptedWith(R"({"Id": 5})")),
     "/root/fields/Id: expected a string, got 5"},
    {"FieldsNotObject", Root(ScriptedWith(R"([1])")),
     "/root/fields: expected an object, got an array"},
    {"FieldOnKindWithoutFields",
     Root(R"({"type":"Sequence","fields":{"Count":1},"children":[)" + Leaf("A", "S") + "]}"),
     R"(/root/fields/Count: unknown field "Count" (Sequence has no fields))"},
    {"RepeaterFieldWrongType", Root(Wrap("Repeater", Leaf("A", "S"), R"({"Count": true})")),
     "/root/fields/Count: expected an integer, got true"},
    {"PathKeysAreEscaped", Root(ScriptedWith(R"({"a/b~c": 1})")),
     "/root/fields/a~1b~0c: unknown field"},
    {"CommentNotString", Root(R"({"type":"Task","name":"Other","comment":3})"),
     "/root/comment: expected a string, got 3"},
    {"TooDeep", Nested(eng::TreeLoader::MaxDepth + 1), "nodes nest deeper than 64"},
};

INSTANTIATE_TEST_SUITE_P(Bt, BadAssets, ::testing::ValuesIn(kBadAssets),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BtTest, NestingUpToTheLimitLoads) {
  // Together with the TooDeep row this pins the limit from both sides: MaxDepth nodes load, one
  // more is refused.
  EXPECT_TRUE(Loader.Parse(Nested(eng::TreeLoader::MaxDepth), "deep.json").IsOk());
}

TEST_F(BtTest, FileLoadsOnceAndRunsItsFallbackWhenAStepFails) {
  eng::TreeLoader::Result result = Loader.LoadFile(kFixtures / "decide_act_recover.json");
  ASSERT_TRUE(result.IsOk()) << result.Error;
  // The extra "." spells the same file differently. Getting the same asset pointer back shows that
  // the loader recognises the file and shares what it has loaded.
  EXPECT_EQ(Loader.LoadFile(kFixtures / "." / "decide_act_recover.json").Asset, result.Asset);

  eng::BehaviorTree tree(result.Asset, &Log);
  EXPECT_FLOAT_EQ(static_cast<ScriptedTask*>(tree.FindByName("Scripted"))->Speed, 1.5f);
  EXPECT_EQ(tree.Tick(), TaskStatus::Success);  // the failing move does not end the pass
  EXPECT_EQ(tree.Tick(), TaskStatus::Success);  // the act fails: recovery runs in the same tick
  // The first three ids belong to the first tick and the last four to the second, where Recover
  // follows the failed Act.
  EXPECT_EQ(Updated(), (std::vector<std::string>{"Decide", "Move", "Act", "Decide", "Move", "Act",
                                                 "Recover"}));
  // Index 6 depends on the node order in the fixture file; adding a node ahead of Recover shifts
  // it. The Id check below catches a wrong index.
  auto& recover = static_cast<ScriptedTask&>(tree.NodeAt(6));
  EXPECT_EQ(recover.Id, "Recover");
  EXPECT_FLOAT_EQ(recover.Speed, 2.25f);
}

TEST_F(BtTest, MissingOrBadFilesAreRefusedByName) {
  auto missing = Loader.LoadFile(kFixtures / "no_such_tree.json");
  EXPECT_FALSE(missing.IsOk());
  EXPECT_NE(missing.Error.find("no_such_tree.json: cannot be read"), std::string::npos);

  // The process id keeps test runs going on at the same time from writing to each other's file.
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("bt_loader_bad_tree-" + std::to_string(::getpid()) + ".json");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the loader reads it.
  std::ofstream(path) << R"({"root": {"type": "Task", "name": "Nope"}})";
  auto bad = Loader.LoadFile(path);
  // Removed before the checks, so the file does not stay behind if one fails; the result and the
  // path object remain usable.
  std::filesystem::remove(path);
  EXPECT_FALSE(bad.IsOk());
  // The whole message is compared here: the path as given, the place inside the file, then the
  // fault.
  EXPECT_EQ(bad.Error, path.string() + R"(: /root/name: unknown task "Nope")");
}

}  // namespace
