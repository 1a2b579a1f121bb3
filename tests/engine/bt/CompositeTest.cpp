// The return rules of every composite and decorator, and how running children resume.
#include <gtest/gtest.h>

#include "BtTestFixture.h"

using eng::TaskStatus;
using namespace bttest;

namespace {

// The same letters as in the scripts, so a table row reads alike on both sides.
constexpr TaskStatus S = TaskStatus::Success;
constexpr TaskStatus F = TaskStatus::Failure;
constexpr TaskStatus R = TaskStatus::Running;

// One row of the rule table. Name also becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores. Ticks needs at least one entry, because the test
// reads its last one.
struct RuleCase {
  const char* Name;
  std::string Root;
  std::vector<TaskStatus> Ticks;     // the tree's answer on each tick, one tick per entry
  std::vector<std::string> Updated;  // the tasks updated over all those ticks, in order
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.Name; }

class CompositeRules : public BtTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(CompositeRules, AnswersAndRunsChildrenAsDocumented) {
  const RuleCase& c = GetParam();
  auto tree = Make(c.Root);
  // Make returns null when the JSON is refused, so stop here rather than tick through a null
  // pointer.
  ASSERT_TRUE(tree);
  std::vector<TaskStatus> answers;
  for (std::size_t i = 0; i < c.Ticks.size(); ++i) answers.push_back(tree->Tick());
  EXPECT_EQ(answers, c.Ticks);
  EXPECT_EQ(Updated(), c.Updated);
  EXPECT_EQ(tree->LastStatus(), c.Ticks.back());
}

// Updated runs across all ticks of a row. In SequenceResumesAtRunningChild, tick 1 updates A and B
// (running), tick 2 only B, and tick 3 B (success) and then C, giving A, B, B, B, C. A Repeater
// makes at most one run of its child per tick, so Count 3 takes three ticks; with the script "RS"
// and Count 2, the first run alone takes two ticks and the second takes one.
const RuleCase kRuleCases[] = {
    {"SequenceAllSucceedInOneTick",
     Group("Sequence", {Leaf("A", "S"), Leaf("B", "S"), Leaf("C", "S")}),
     {S},
     {"A", "B", "C"}},
    {"SequenceStopsAtFirstFailure",
     Group("Sequence", {Leaf("A", "S"), Leaf("B", "F"), Leaf("C", "S")}),
     {F},
     {"A", "B"}},
    {"SequenceResumesAtRunningChild",
     Group("Sequence", {Leaf("A", "S"), Leaf("B", "RRS"), Leaf("C", "S")}),
     {R, R, S},
     {"A", "B", "B", "B", "C"}},
    {"SelectorStopsAtFirstSuccess",
     Group("Selector", {Leaf("A", "F"), Leaf("B", "S"), Leaf("C", "S")}),
     {S},
     {"A", "B"}},
    {"SelectorFailsWhenAllFail",
     Group("Selector", {Leaf("A", "F"), Leaf("B", "F")}),
     {F},
     {"A", "B"}},
    {"SelectorResumesAtRunningChild",
     Group("Selector", {Leaf("A", "F"), Leaf("B", "RF"), Leaf("C", "S")}),
     {R, S},
     {"A", "B", "B", "C"}},
    {"ParallelTicksAllAndSucceedsWhenAllSucceed",
     Group("Parallel", {Leaf("A", "S"), Leaf("B", "RS"), Leaf("C", "RRS")}),
     {R, R, S},
     {"A", "B", "C", "B", "C", "C"}},
    {"InverterTurnsSuccessToFailure", Wrap("Inverter", Leaf("A", "S")), {F}, {"A"}},
    {"InverterTurnsFailureToSuccess", Wrap("Inverter", Leaf("A", "F")), {S}, {"A"}},
    {"InverterPassesRunning", Wrap("Inverter", Leaf("A", "RS")), {R, F}, {"A", "A"}},
    {"SucceederHidesFailure", Wrap("Succeeder", Leaf("A", "F")), {S}, {"A"}},
    {"SucceederPassesRunning", Wrap("Succeeder", Leaf("A", "RF")), {R, S}, {"A", "A"}},
    {"RepeaterRunsCountTimesOneRunPerTick",
     Wrap("Repeater", Leaf("A", "S"), R"({"Count":3})"),
     {R, R, S},
     {"A", "A", "A"}},
    {"RepeaterIgnoresFailureWithoutUntilFail",
     Wrap("Repeater", Leaf("A", "F"), R"({"Count":2})"),
     {R, S},
     {"A", "A"}},
    {"RepeaterUntilFailSucceedsOnFailure",
     Wrap("Repeater", Leaf("A", "SSF"), R"({"RepeatUntilFail":true})"),
     {R, R, S},
     {"A", "A", "A"}},
    {"RepeaterCountsOnlyFinishedRuns",
     Wrap("Repeater", Leaf("A", "RS"), R"({"Count":2})"),
     {R, R, S},
     {"A", "A", "A"}},
    // The move-then-act shape: a failing optional step must not end the pass.
    {"SucceederKeepsSequenceGoing",
     Group("Sequence", {Leaf("A", "S"), Wrap("Succeeder", Leaf("Move", "F")), Leaf("B", "S")}),
     {S},
     {"A", "Move", "B"}},
};

INSTANTIATE_TEST_SUITE_P(Bt, CompositeRules, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BtTest, StatusNumbersAreFixed) {
  // The numbers are pinned one by one, so reordering the enum or inserting a value in its middle
  // fails here.
  EXPECT_EQ(static_cast<int>(TaskStatus::Inactive), 0);
  EXPECT_EQ(static_cast<int>(TaskStatus::Failure), 1);
  EXPECT_EQ(static_cast<int>(TaskStatus::Success), 2);
  EXPECT_EQ(static_cast<int>(TaskStatus::Running), 3);
}

TEST_F(BtTest, RunningChildIsNotRestartedWhenResumed) {
  auto tree = Make(Group("Sequence", {Leaf("A", "S"), Leaf("B", "RRS")}));
  for (int i = 0; i < 3; ++i) tree->Tick();
  // B stays in one run over three ticks: one start, three updates, one end. A is not started
  // again, because the Sequence resumes at B.
  EXPECT_EQ(Log.Of("B."), (std::vector<std::string>{"B.awake", "B.start", "B.update", "B.update",
                                                    "B.update", "B.end"}));
  EXPECT_EQ(Log.Count("A.start"), 1);
}

TEST_F(BtTest, ParallelFailureAbortsTheOthersAndSkipsLaterChildren) {
  auto tree = Make(Group("Parallel", {Leaf("A", "R"), Leaf("B", "RF"), Leaf("C", "R")}));
  EXPECT_EQ(tree->Tick(), R);
  Log.Events.clear();
  // On tick 2, A is still running and B reads its second letter, F. C gets no update in this tick,
  // yet it is still running from tick 1, so it is aborted along with A. B finished by itself and
  // logs "end", before the aborts.
  EXPECT_EQ(tree->Tick(), F);
  EXPECT_EQ(Log.Events,
            (std::vector<std::string>{"A.update", "B.update", "B.end", "A.abort", "C.abort"}));
}

TEST_F(BtTest, ParallelNewRunTicksEveryChildAgain) {
  auto tree = Make(Group("Parallel", {Leaf("A", "S"), Leaf("B", "RS")}));
  EXPECT_EQ(tree->Tick(), R);
  EXPECT_EQ(tree->Tick(), S);
  // B's script cursor is past the end of "RS" by now, so it repeats S and the new pass finishes in
  // one tick. On tick 2 only B ran, since A had already succeeded.
  EXPECT_EQ(tree->Tick(), S);  // looping tree: a fresh pass, both children run again
  EXPECT_EQ(Updated(), (std::vector<std::string>{"A", "B", "B", "A", "B"}));
}

TEST_F(BtTest, ForeverRepeaterRunsOncePerTickAndNeverEnds) {
  auto tree = Make(Wrap("Repeater", Leaf("A", "SF")));
  // With no Count the Repeater has no last run. The script succeeds once and then fails 49 times,
  // and those failures do not end it either, because RepeatUntilFail is not set.
  for (int i = 0; i < 50; ++i) ASSERT_EQ(tree->Tick(), R);
  EXPECT_EQ(Log.Count("A.update"), 50);
  EXPECT_EQ(Log.Count("A.start"), 50);
}

TEST_F(BtTest, SequenceStartsOverAfterFailure) {
  auto tree = Make(Group("Sequence", {Leaf("A", "S"), Leaf("B", "FS"), Leaf("C", "S")}));
  EXPECT_EQ(tree->Tick(), F);
  // The cursor of B carries over between passes, so it fails in the first and succeeds in the
  // second. The second pass begins at A, not at the child that failed.
  EXPECT_EQ(tree->Tick(), S);
  EXPECT_EQ(Updated(), (std::vector<std::string>{"A", "B", "A", "B", "C"}));
}

}  // namespace
