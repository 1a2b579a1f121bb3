// Cost of one behaviour-tree tick for a fighter-sized tree (about 20 tasks), and the heap
// allocations a tick makes (expected: none). Building a tree per owner is measured beside it.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/FieldSet.h"
#include "engine/bt/Task.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/bt/TreeLoader.h"
#include "support/AllocCounter.h"

namespace {

// Runs for Period ticks, then answers Success (or Failure with IsFailing), like an action that
// lasts a few frames.
class TimedTask : public eng::Task {
 public:
  // Counted in OnUpdate calls. A value of 1 or less answers on the first call.
  int Period = 1;
  bool IsFailing = false;
  static void DeclareFields(eng::FieldSet<TimedTask>& fields) {
    // These strings are the keys used under "fields" in kTree. A task that leaves one out keeps
    // the default above.
    fields.Int("Period", &TimedTask::Period);
    fields.Bool("IsFailing", &TimedTask::IsFailing);
  }

 protected:
  // Reloaded at each start, so a task that a Repeater or a new pass starts again runs its full
  // length.
  void OnStart() override { _left = Period; }
  eng::TaskStatus OnUpdate() override {
    // With Period 3 the count goes 2, 1, 0: two calls answer Running and the third gives the
    // result.
    if (--_left > 0) return eng::TaskStatus::Running;
    return IsFailing ? eng::TaskStatus::Failure : eng::TaskStatus::Success;
  }

 private:
  int _left = 0;
};

// Built so that a pass visits every task. The failing tasks inside the Succeeder and the Inverter
// come out as success, so the Sequence carries on to its last task. That one fails plainly, which
// fails the Sequence and sends the Selector on to its second child.
constexpr const char* kTree = R"({
  "root": {"type": "Selector", "children": [
    {"type": "Sequence", "children": [
      {"type": "Task", "name": "Timed"},
      {"type": "Succeeder", "child": {"type": "Task", "name": "Timed", "fields": {"IsFailing": true}}},
      {"type": "Parallel", "children": [
        {"type": "Task", "name": "Timed", "fields": {"Period": 3}},
        {"type": "Task", "name": "Timed", "fields": {"Period": 5}},
        {"type": "Task", "name": "Timed"}]},
      {"type": "Repeater", "fields": {"Count": 2}, "child": {"type": "Task", "name": "Timed"}},
      {"type": "Inverter", "child": {"type": "Task", "name": "Timed", "fields": {"IsFailing": true}}},
      {"type": "Task", "name": "Timed"},
      {"type": "Task", "name": "Timed"},
      {"type": "Task", "name": "Timed", "fields": {"Period": 2}},
      {"type": "Task", "name": "Timed"},
      {"type": "Task", "name": "Timed"},
      {"type": "Task", "name": "Timed"},
      {"type": "Task", "name": "Timed", "fields": {"Period": 4}},
      {"type": "Task", "name": "Timed"},
      {"type": "Task", "name": "Timed", "fields": {"IsFailing": true}}]},
    {"type": "Task", "name": "Timed", "fields": {"Period": 2}}]}
})";

std::shared_ptr<const eng::TreeAsset> LoadBenchTree() {
  // Static, so the task type is registered once for the process, however often the benchmarks call
  // this. The parse below still runs on every call.
  static eng::TaskRegistry registry;
  static bool isRegistered = false;
  if (!isRegistered) {
    registry.Register<TimedTask>("Timed");
    isRegistered = true;
  }
  eng::TreeLoader loader(registry);
  eng::TreeLoader::Result result = loader.Parse(kTree, "bench_bt");
  // The text is a constant, so a failure means that kTree no longer fits the loader or the
  // registered fields. Throwing stops the run instead of timing a null tree.
  if (!result.IsOk()) throw std::runtime_error(result.Error);
  return result.Asset;
}

void BM_TreeTick(benchmark::State& state) {
  auto asset = LoadBenchTree();
  // The tree only needs some address as its owner, and TimedTask never looks at it. It is declared
  // before the tree so that it outlives it.
  int owner = 0;
  eng::BehaviorTree tree(asset, &owner);
  for (int i = 0; i < 64; ++i) tree.Tick();  // every node has woken and run a few passes

  std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(tree.Tick());
  std::uint64_t allocs = bench::AllocationCount() - before;

  state.counters["nodes"] = static_cast<double>(tree.NodeCount());
  // kAvgIterations divides the total by the number of iterations, which here is the number of
  // ticks.
  state.counters["allocs/tick"] =
      benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TreeTick);

void BM_TreeBuildPerOwner(benchmark::State& state) {
  // Parsed outside the loop, since the owners share one asset. The tree is destroyed at the end of
  // each iteration, so the time covers building and tearing down.
  auto asset = LoadBenchTree();
  int owner = 0;
  for (auto _ : state) {
    eng::BehaviorTree tree(asset, &owner);
    benchmark::DoNotOptimize(&tree);
  }
}
BENCHMARK(BM_TreeBuildPerOwner);

void BM_TreeParse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoadBenchTree());
}
BENCHMARK(BM_TreeParse);

}  // namespace
