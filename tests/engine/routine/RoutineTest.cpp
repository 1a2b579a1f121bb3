/*
 * Drives coroutines through a real scene and checks in which frame each wait lets them go on. A
 * test starts a routine on the fixture's component, which runs the body up to its first wait, then
 * calls Tick by hand once per frame. Bodies leave a trace in frame marks, counters or a log, which
 * the test compares with the expected course. Nesting, stopping and the release of coroutine
 * frames are covered the same way.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"

using namespace eng;

namespace {

class Host : public Component {};

struct Fixture : ::testing::Test {
  Scene scene;
  // Members initialise in declaration order, so the scene must stay above the object and the
  // object above its component.
  GameObject* obj = scene.CreateObject("Host");
  Host* host = obj->AddComponent<Host>();
  std::vector<std::uint64_t> marks;
  void Mark() { marks.push_back(scene.Time().FrameCount()); }
};

}  // namespace

TEST_F(Fixture, BodyRunsAtOnceUntilTheFirstWait) {
  // The fixture comes in as a parameter because parameters are copied into the coroutine frame,
  // while captures stay in the lambda object.
  auto r = [](Fixture* f) -> Routine {
    f->Mark();
    co_await NextFrame{};
    f->Mark();
  };
  host->StartRoutine(r(this));
  EXPECT_EQ(marks, (std::vector<std::uint64_t>{0}));
  scene.Tick();
  EXPECT_EQ(marks, (std::vector<std::uint64_t>{0, 1}));
}

TEST_F(Fixture, WaitSecondsCountsScaledTimeAndFreezesAtScaleZero) {
  auto r = [](Fixture* f) -> Routine {
    co_await WaitSeconds{0.5f};
    f->Mark();
  };
  host->StartRoutine(r(this));
  for (int i = 0; i < 29; ++i) scene.Tick();
  EXPECT_TRUE(marks.empty());
  scene.Time().SetTimeScale(0);
  for (int i = 0; i < 100; ++i) scene.Tick();
  EXPECT_TRUE(marks.empty());
  scene.Time().SetTimeScale(1);
  scene.Tick();
  // The 100 ticks at scale zero raise the frame count but add no waiting time: 29 + 100 + 1 = 130,
  // with the wait ending on its 30th scaled tick.
  EXPECT_EQ(marks, (std::vector<std::uint64_t>{130}));
}

TEST_F(Fixture, RealSecondsIgnoreTheTimeScale) {
  auto r = [](Fixture* f) -> Routine {
    co_await WaitRealSeconds{0.5f};
    f->Mark();
  };
  scene.Time().SetTimeScale(0.1f);
  host->StartRoutine(r(this));
  for (int i = 0; i < 30; ++i) scene.Tick();
  // At scale 0.1, thirty ticks add up to only 0.05 scaled seconds, so a resume here proves that
  // the wait uses unscaled time.
  EXPECT_EQ(marks, (std::vector<std::uint64_t>{30}));
}

TEST_F(Fixture, WaitUntilTestsOncePerFrame) {
  int calls = 0;
  bool open = false;
  auto r = [](Fixture* f, int* calls, bool* open) -> Routine {
    co_await WaitUntil{[=] {
      ++*calls;
      return *open;
    }};
    f->Mark();
  };
  host->StartRoutine(r(this, &calls, &open));
  scene.Tick();
  scene.Tick();
  // Two ticks give two calls, so starting the routine does not itself test the condition.
  EXPECT_EQ(calls, 2);
  open = true;
  scene.Tick();
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(marks, (std::vector<std::uint64_t>{3}));
}

TEST_F(Fixture, EndOfFrameResumesAfterLateHooksOfTheSameFrame) {
  std::vector<std::string> log;
  class Late : public Component {
   public:
    std::vector<std::string>* Log;
    void OnLateUpdate() override { Log->push_back("late"); }
  };
  // Log has no initial value and must be set before the first Tick, since OnLateUpdate
  // dereferences it.
  obj->AddComponent<Late>()->Log = &log;
  auto r = [](std::vector<std::string>* log) -> Routine {
    co_await EndOfFrame{};
    log->push_back("end");
    co_await EndOfFrame{};
    log->push_back("end2");
  };
  scene.Tick();
  log.clear();
  host->StartRoutine(r(&log));
  scene.Tick();
  scene.Tick();
  // The second EndOfFrame is awaited while the first frame is ending, yet it must hold until the
  // next frame's end, hence the "late" between the two.
  EXPECT_EQ(log, (std::vector<std::string>{"late", "end", "late", "end2"}));
}

TEST_F(Fixture, NestedRoutinesRunToTheirEndBeforeTheOuterResumes) {
  auto inner = [](Fixture* f) -> Routine {
    co_await NextFrame{};
    f->Mark();
    co_await NextFrame{};
    f->Mark();
  };
  // The captured inner lives in this lambda object, not in the coroutine frame, so outer must
  // outlive the routine it creates.
  auto outer = [inner](Fixture* f) -> Routine {
    co_await inner(f);
    f->Mark();
  };
  host->StartRoutine(outer(this));
  for (int i = 0; i < 4; ++i) scene.Tick();
  // The repeated 2 shows that the outer routine resumes in the very frame in which the inner one
  // ends.
  EXPECT_EQ(marks, (std::vector<std::uint64_t>{1, 2, 2}));
  EXPECT_EQ(scene.Routines().ActiveCount(), 0u);
}

namespace {
Routine EndsAtOnce(int& count) {
  ++count;
  co_return;
}
Routine AwaitsMany(int& count, int n) {
  for (int i = 0; i < n; ++i) co_await EndsAtOnce(count);
}
Routine NestsDeep(int& count, int depth) {
  if (depth > 0) co_await NestsDeep(count, depth - 1);
  ++count;
}
}  // namespace

// The runner passes control between a routine and the ones it awaits itself (no tail calls, which
// the browser build cannot rely on): long chains that end at once must neither take a frame nor
// pile up on the stack.
TEST_F(Fixture, NestedRoutinesThatEndAtOnceTakeNoFrameAndNoStack) {
  int count = 0;
  host->StartRoutine(AwaitsMany(count, 200000));
  EXPECT_EQ(count, 200000);
  count = 0;
  host->StartRoutine(NestsDeep(count, 50000));
  // Depths 50000 down to 0 each add one, which makes 50001.
  EXPECT_EQ(count, 50001);
  EXPECT_EQ(scene.Routines().ActiveCount(), 0u);
}

TEST_F(Fixture, StopOneStopAllAndSwitchOffEndRoutines) {
  auto forever = [](int* n) -> Routine {
    for (;;) {
      ++*n;
      co_await NextFrame{};
    }
  };
  int a = 0, b = 0, c = 0;
  RoutineHandle ha = host->StartRoutine(forever(&a));
  host->StartRoutine(forever(&b));
  scene.Tick();
  host->StopRoutine(ha);
  EXPECT_FALSE(scene.Routines().IsRunning(ha));
  scene.Tick();
  // One step at the start and one in the first tick make 2; b gets another tick before it is
  // stopped, so it reaches 3.
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 3);
  host->StopAllRoutines();
  scene.Tick();
  EXPECT_EQ(b, 3);
  host->StartRoutine(forever(&c));
  obj->SetActive(false);
  scene.Tick();
  EXPECT_EQ(c, 1);
  EXPECT_EQ(scene.Routines().ActiveCount(), 0u);
  // An object that is switched off does not start routines at all.
  EXPECT_FALSE(host->StartRoutine(forever(&c)).IsValid());
  EXPECT_EQ(c, 1);
}

TEST_F(Fixture, RoutineCanStopItself) {
  int steps = 0;
  RoutineHandle self;
  auto r = [](Fixture* f, RoutineHandle* self, int* steps) -> Routine {
    for (;;) {
      ++*steps;
      // The handle is assigned only after StartRoutine returns, and step 1 runs inside that call.
      // Step 3 comes in the second tick, when the handle is set; the body then runs on to its wait
      // and is not resumed.
      if (*steps == 3) f->host->StopRoutine(*self);
      co_await NextFrame{};
    }
  };
  self = host->StartRoutine(r(this, &self, &steps));
  for (int i = 0; i < 6; ++i) scene.Tick();
  EXPECT_EQ(steps, 3);
}

TEST_F(Fixture, WarmFramesAreRecycled) {
  auto r = []() -> Routine { co_await NextFrame{}; };
  for (int i = 0; i < 10; ++i) host->StartRoutine(r());
  scene.Tick();
  // Each routine waits a single frame, so one Tick ends all ten and no coroutine frame may stay
  // live.
  EXPECT_EQ(FrameAllocator::LiveCount(), 0u);
}
