// The big bosses' data: every boss tree loads against the game's tasks, a malformed tree is
// refused naming its file and node, the boss catalogue names the file and field of a fault, and
// every picture the boss skeletons show is painted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/bt/TreeLoader.h"
#include "game/art/BossPainter.h"
#include "game/boot/FightTasks.h"
#include "game/bosses/BigBossCatalog.h"

namespace torvik {
namespace {

// Root of the game data, supplied by the build as a macro; the catalogue, tree and skeleton paths
// are joined onto it.
const std::string kData = TORVIK_DATA_DIR;

TEST(BossData, EveryBossOfTheCatalogueHasATreeThatLoads) {
  BigBossCatalog catalog;
  std::vector<std::string> errors;
  ASSERT_TRUE(catalog.LoadFile(BigBossCatalog::DefaultFile(kData), errors)) << errors.front();
  // A lower bound, so adding a boss to the catalogue does not break this test.
  ASSERT_GE(catalog.Bosses().size(), 4u);
  eng::TaskRegistry tasks;
  // Must come before any tree is loaded: a task name missing from the registry makes the loader
  // refuse the tree.
  RegisterFightTasks(tasks);
  eng::TreeLoader loader(tasks);
  for (const BigBossInfor& b : catalog.Bosses()) {
    // The catalogue stores tree paths relative to the data root. A failed tree does not stop the
    // loop, so one run reports every broken one.
    auto tree = loader.LoadFile(kData + "/" + b.Tree);
    EXPECT_TRUE(tree.IsOk()) << tree.Error;
  }
}

TEST(BossData, AMalformedBossTreeIsRefusedWithItsFileAndNode) {
  eng::TaskRegistry tasks;
  RegisterFightTasks(tasks);
  eng::TreeLoader loader(tasks);
  // Where is the path of the faulty node, with children counted from 0: /root/children/1 is the
  // second child.
  struct Case {
    const char* Text;
    const char* Where;
  };
  const Case cases[] = {
      // A field the idle task does not have.
      {R"({"root": {"type": "Selector", "children": [
          {"type": "Task", "name": "StartMonkeyBossAction"},
          {"type": "Task", "name": "BigBossIdle", "fields": {"isUseKnock": true}}]}})",
       "/root/children/1"},
      // A task nobody registered.
      {R"({"root": {"type": "Sequence", "children": [
          {"type": "Task", "name": "BigBossIdle"},
          {"type": "Task", "name": "BigBossDance"}]}})",
       "/root/children/1"},
      // A field of the wrong type.
      {R"({"root": {"type": "Task", "name": "BigBossHit", "fields": {"isUseKnock": 3}}})", "/root"},
  };
  for (const Case& c : cases) {
    // The text comes from memory and the file name is only a label, which the error must still
    // carry so that an author can find the tree.
    auto r = loader.Parse(c.Text, "bt/big_boss_broken.json");
    EXPECT_FALSE(r.IsOk());
    EXPECT_NE(r.Error.find("bt/big_boss_broken.json"), std::string::npos) << r.Error;
    EXPECT_NE(r.Error.find(c.Where), std::string::npos) << r.Error;
  }
}

TEST(BossData, TheCatalogueRefusesAFaultNamingTheFileAndField) {
  // Where is the path to the fault inside the JSON, with list entries counted from 0. It ends in
  // the field name, or at the entry itself when the whole entry is out of place.
  struct Case {
    const char* Text;
    const char* Where;
  };
  const Case cases[] = {
      {R"({"BigBosses": [{"Type": 0, "Class": "BossMonkey", "Name": "A", "Skeleton": "s", "Tree": "t",
          "MaxHp": "lots"}]})",
       "/BigBosses/0/MaxHp"},
      {R"({"BigBosses": [{"Type": 0, "Class": "BossDragon", "Name": "A", "Skeleton": "s", "Tree": "t",
          "MaxHp": 10}]})",
       "/BigBosses/0/Class"},
      {R"({"BigBosses": [{"Type": 0, "Class": "BossMonkey", "Name": "A", "Skeleton": "s", "Tree": "t",
          "MaxHp": 10, "Colour": 1}]})",
       "/BigBosses/0/Colour"},
      // The level's BigBossType indexes the list: Pudra must come second.
      {R"({"BigBosses": [{"Type": 0, "Class": "BossMonkey", "Name": "A", "Skeleton": "s", "Tree": "t",
          "MaxHp": 10}, {"Type": 3, "Class": "BossMonkey", "Name": "B", "Skeleton": "s", "Tree": "t",
          "MaxHp": 10}]})",
       "/BigBosses/1"},
  };
  for (const Case& c : cases) {
    BigBossCatalog catalog;
    std::vector<std::string> errors;
    EXPECT_FALSE(catalog.Parse(c.Text, "bosses/big_bosses.json", errors));
    // The parser may report several errors. One single entry must hold both the file and the path;
    // finding them in two different entries is not enough.
    bool isNamed = false;
    for (const std::string& e : errors)
      isNamed = isNamed || (e.find("bosses/big_bosses.json") != std::string::npos &&
                            e.find(c.Where) != std::string::npos);
    // With no errors at all front() would be undefined, hence the check before it is printed.
    EXPECT_TRUE(isNamed) << c.Where << ": " << (errors.empty() ? "" : errors.front());
  }
}

TEST(BossData, EveryPictureTheBossSkeletonsShowIsPaintedAtItsSlotSize) {
  for (const char* file : {"boss_monkey", "boss_pudra", "boss_skith"}) {
    std::string error;
    auto data = eng::SkeletonData::LoadFile(kData + "/anim/" + file + ".json", error);
    ASSERT_TRUE(data) << error;
    // Each skeleton must have all six animations. A missing one turns into 0 and fails without
    // ending the loop, so the others are still checked.
    for (const char* anim : {"hit", "idle", "precast", "precast_delay", "skill_cast_loop", "walk"})
      EXPECT_GT(data->FindAnimation(anim) ? 1 : 0, 0) << file << " " << anim;
    for (const eng::SlotData& slot : data->Slots()) {
      // The slot keeps its attachment as a key into the name table, while the painter looks
      // pictures up by text.
      const std::string_view name = eng::NameTable::Name(slot.Attachment);
      double cx = 0, cy = 0, w = 0, h = 0;
      // Stops here for an unknown picture, since the sizes compared below would still be the zeros
      // they started with.
      ASSERT_TRUE(BossPainter::BoxOf(name, cx, cy, w, h)) << file << " " << name;
      EXPECT_NEAR(slot.Placement.Width, w, 1e-3) << name;
      EXPECT_NEAR(slot.Placement.Height, h, 1e-3) << name;
      BakedImage image;
      ASSERT_TRUE(BossPainter::Bake(name, 60, image, error)) << error;
      EXPECT_FALSE(image.IsEmpty());
    }
  }
}

}  // namespace
}  // namespace torvik
