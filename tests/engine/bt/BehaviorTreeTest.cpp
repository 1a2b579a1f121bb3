// Task lifecycle (awake once, start each run, end or abort), restart and abort, the owner, and
// per-owner instances of one shared asset.
#include <gtest/gtest.h>

#include "BtTestFixture.h"

using eng::TaskStatus;
using namespace bttest;

namespace {

using Events = std::vector<std::string>;

// A tree loops unless told otherwise, so three ticks are three full passes. Awake belongs to the
// task object and comes once before its first start, while start, update and end come back on each
// pass.
TEST_F(BtTest, AwakeOnceStartEachRun) {
  auto tree = Make(Group("Sequence", {Leaf("A", "S")}));
  for (int i = 0; i < 3; ++i) tree->Tick();
  EXPECT_EQ(Log.Events, (Events{"A.awake", "A.start", "A.update", "A.end", "A.start", "A.update",
                                "A.end", "A.start", "A.update", "A.end"}));
}

TEST_F(BtTest, TaskOnABranchThatNeverRunsNeverWakes) {
  // A succeeds on both ticks, so the Selector never reaches B, and the empty "B." log shows that B
  // did not even wake.
  auto tree = Make(Group("Selector", {Leaf("A", "S"), Leaf("B", "S")}));
  tree->Tick();
  tree->Tick();
  EXPECT_TRUE(Log.Of("B.").empty());
  EXPECT_FALSE(tree->FindByName("Scripted") == nullptr);
}

TEST_F(BtTest, RestartAbortsRunningTasksAndBeginsAgainWithoutReawaking) {
  auto tree = Make(Group("Sequence", {Leaf("A", "S"), Leaf("B", "R")}));
  tree->Tick();
  tree->Tick();
  // B is running by now. Clearing the log leaves only what Restart itself writes, and A, already
  // finished, must add nothing.
  Log.Events.clear();
  tree->Restart();
  EXPECT_EQ(Log.Events, (Events{"B.abort"}));
  EXPECT_EQ(tree->LastStatus(), TaskStatus::Inactive);
  EXPECT_EQ(tree->Root().Status(), TaskStatus::Inactive);
  EXPECT_FALSE(tree->IsStopped());
  Log.Events.clear();
  EXPECT_EQ(tree->Tick(), TaskStatus::Running);
  // The sequence began again at A; nobody woke a second time.
  EXPECT_EQ(Log.Events, (Events{"A.start", "A.update", "A.end", "B.start", "B.update"}));
}

TEST_F(BtTest, AbortEndsEveryRunningTaskAndStopsTheTree) {
  auto tree = Make(
      Group("Parallel", {Leaf("A", "R"), Group("Sequence", {Leaf("B", "R")}), Leaf("C", "S")}));
  tree->Tick();
  Log.Events.clear();
  tree->Abort();
  // C had finished: only running tasks see the abort, and each sees it once.
  EXPECT_EQ(Log.Events, (Events{"A.abort", "B.abort"}));
  EXPECT_TRUE(tree->IsStopped());
  for (std::size_t i = 0; i < tree->NodeCount(); ++i) {
    EXPECT_FALSE(tree->NodeAt(i).IsRunning()) << i;
  }
  // An aborted tree answers Inactive without touching its tasks: the log still holds just the two
  // abort entries. Only Restart makes it tick again.
  EXPECT_EQ(tree->Tick(), TaskStatus::Inactive);
  EXPECT_EQ(Log.Events.size(), 2u);
  Log.Events.clear();
  tree->Restart();
  EXPECT_EQ(tree->Tick(), TaskStatus::Running);
  EXPECT_EQ(Log.Count("A.start"), 1);
  EXPECT_EQ(Log.Count("B.start"), 1);
}

TEST_F(BtTest, AbortAfterAFinishedPassEndsNothing) {
  auto tree = Make(Group("Sequence", {Leaf("A", "S")}));
  tree->Tick();
  Log.Events.clear();
  tree->Abort();
  EXPECT_TRUE(Log.Events.empty());
}

TEST_F(BtTest, AbortFromInsideATaskWaitsForThePassToReturn) {
  auto tree = Make(
      Group("Sequence",
            {Leaf("A", "R"),
             R"({"type":"Task","name":"Scripted","fields":{"Id":"B","IsAbortingTree":true}})"}));
  // A keeps running in pass 1; make it finish so B gets its update in pass 2.
  tree->Find<ScriptedTask>()->Script = "RS";
  EXPECT_EQ(tree->Tick(), TaskStatus::Running);
  Log.Events.clear();
  // A reads its second letter, S, so B runs and calls Abort from its own update. The pass still
  // completes, which is why B logs "end" and not "abort", and only then does the tick answer
  // Inactive.
  EXPECT_EQ(tree->Tick(), TaskStatus::Inactive);
  EXPECT_EQ(Log.Events, (Events{"A.update", "A.end", "B.awake", "B.start", "B.update", "B.end"}));
  EXPECT_TRUE(tree->IsStopped());
}

TEST_F(BtTest, NonLoopingTreeStopsWithTheRootsAnswer) {
  auto tree = Make(Leaf("A", "F"), R"("loop":false)");
  EXPECT_EQ(tree->Tick(), TaskStatus::Failure);
  // The second tick repeats the stored Failure without running A, so the update count stays at 1
  // until Restart.
  EXPECT_EQ(tree->Tick(), TaskStatus::Failure);
  EXPECT_TRUE(tree->IsStopped());
  EXPECT_EQ(Log.Count("A.update"), 1);
  tree->Restart();
  tree->Tick();
  EXPECT_EQ(Log.Count("A.update"), 2);
}

TEST_F(BtTest, InstancesOfOneAssetHaveTheirOwnTasks) {
  auto asset = Asset(Group("Sequence", {Leaf("A", "RRS")}));
  // Each tree gets its own log as owner, so an update made through the wrong instance would show
  // up in the wrong log.
  EventLog otherLog;
  eng::BehaviorTree first(asset, &Log);
  eng::BehaviorTree second(asset, &otherLog);
  first.Tick();
  first.Tick();
  second.Tick();
  EXPECT_NE(first.Find<ScriptedTask>(), second.Find<ScriptedTask>());
  EXPECT_EQ(first.Find<ScriptedTask>()->Updates, 2);
  EXPECT_EQ(second.Find<ScriptedTask>()->Updates, 1);
  EXPECT_EQ(Log.Count("A.update"), 2);
  EXPECT_EQ(otherLog.Count("A.update"), 1);
  EXPECT_EQ(&first.Asset(), &second.Asset());
}

TEST_F(BtTest, OwnerIsTypedAndMovesWithTheTree) {
  auto tree = Make(Leaf("A", "R"));
  auto* task = tree->Find<ScriptedTask>();
  EXPECT_EQ(task->Owner<EventLog>(), &Log);
  EXPECT_EQ(task->Owner<const EventLog>(), &Log);
  EXPECT_EQ(task->Owner<int>(), nullptr);  // asked as the wrong type

  // The task pointer was taken before the move and is used after it, so moving a tree must keep
  // its nodes at their addresses and point them back at the new tree.
  eng::BehaviorTree moved(std::move(*tree));
  EXPECT_EQ(task->Tree(), &moved);
  moved.Tick();
  EXPECT_EQ(Log.Count("A.update"), 1);
}

TEST_F(BtTest, TreeWithoutOwnerStillRuns) {
  eng::BehaviorTree tree(Asset(Leaf("A", "S")));
  // With no owner, ScriptedTask finds no log and writes nothing, so only the tree's answer can be
  // checked.
  EXPECT_EQ(tree.Find<ScriptedTask>()->Owner<EventLog>(), nullptr);
  EXPECT_EQ(tree.Tick(), TaskStatus::Success);
}

}  // namespace
