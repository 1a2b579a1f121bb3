/*
 * Checks scripted input from text to controls: JSON lines are parsed into timed actions, a
 * ScriptedSource plays them as the scene ticks, and a ControlRecorder writes a run back out as
 * lines that play again. Parse tests look at errors, line numbers and order; timing tests count
 * the ticks on which a control is seen. An action starts on the first tick at or after its time,
 * measured in unscaled seconds from the script's origin. At a tick of 1/60 s an action at 2 s
 * therefore starts on tick 120, counting from 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/input/ControlRecorder.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedSource.h"
#include "engine/scene/Scene.h"
#include "game/controls/FightInput.h"
#include "support/AllocCounter.h"

namespace eng {
namespace {

using namespace test;

TEST(ScriptParse, ErrorsNameTheFileTheLineAndTheFault) {
  struct Case {
    const char* Text;
    int Line;
    const char* Message;  // expected to appear in the message
  };
  const Case cases[] = {
      {R"({"at":1,"press":"Atack"})", 1, "unknown control \"Atack\""},
      {"# header\n\n{\"at\":1,\"press\":\"Attack\"}\n{\"press\":\"Attack\"}", 4, "missing \"at\""},
      {R"({"at":1,"press":"Attack")", 1, "bad JSON"},
      {"not json at all", 1, "bad JSON"},
      {R"([1,2])", 1, "expected a JSON object"},
      {"{\"at\":1,\"press\":\"Dash\"}\n{\"at\":-0.5,\"press\":\"Dash\"}", 2,
       "\"at\" is negative (-0.5)"},
      {R"({"at":"soon","press":"Dash"})", 1, "\"at\" must be a number"},
      {R"({"at":3,"axis":"MoveX","value":1.5})", 1, "\"value\" 1.5 is outside [-1, 1]"},
      {R"({"at":3,"axis":"MoveX","value":-1.01,"for":1})", 1, "outside [-1, 1]"},
      {R"({"at":3,"axis":"MoveX"})", 1, "needs a \"value\""},
      {R"({"at":3,"axis":"MoveX","value":"left"})", 1, "\"value\" must be a number"},
      {R"({"at":3,"axis":"Attack","value":1})", 1, "\"Attack\" is a button"},
      {R"({"at":3,"press":"MoveY"})", 1, "\"MoveY\" is an axis"},
      {R"({"at":3,"hold":"Gong","for":0})", 1, "\"for\" must be a positive number"},
      {R"({"at":3,"hold":"Gong","for":-2})", 1, "\"for\" must be a positive number"},
      {R"({"at":3,"press":"Gong","for":1})", 1, "\"for\" does not apply to \"press\""},
      {R"({"at":3,"release":"Gong","for":1})", 1, "\"for\" does not apply to \"release\""},
      {R"({"at":3,"hold":"Gong","fro":1})", 1, "unknown key \"fro\""},
      {R"({"at":3,"press":"Attack","hold":"Gong"})", 1, "more than one action"},
      {R"({"at":3})", 1, "no action"},
      {R"({"at":3,"press":7})", 1, "\"press\" must be a control name"},
      {R"({"at":3,"press":"Attack","value":1})", 1, "\"value\" belongs to \"axis\" only"},
      {"{\"at\":1,\"press\":\"Attack\"}\n{\"replay\":{\"version\":\"1.0.0\"}}", 2,
       "a replay header belongs alone on the first line"},
      {R"({"replay":{"version":"1.0.0"},"at":1,"press":"Attack"})", 1, "replay header"},
      {R"({"at":3,"end":false})", 1, "\"end\" takes true"},
      {R"({"at":3,"end":true,"for":1})", 1, "\"end\" takes no"},
      {R"({"at":3,"ad":""})", 1, "\"ad\" needs an outcome"},
      {R"({"at":3,"ad":"banner loaded","for":1})", 1, "\"ad\" takes no \"value\" or \"for\""},
      {R"({"at":3,"ad":7})", 1, "\"ad\" must be"},
      {R"({"at":3,"click":""})", 1, "\"click\" needs the name of an element"},
  };
  InputControls controls;
  WithFightControls(controls);
  for (const Case& k : cases) {
    ScriptedSource script(controls);
    auto error = script.LoadFromString(k.Text, "fight.script");
    ASSERT_TRUE(error) << k.Text;
    EXPECT_EQ(error->File, "fight.script") << k.Text;
    EXPECT_EQ(error->Line, k.Line) << k.Text;
    EXPECT_NE(error->Message.find(k.Message), std::string::npos)
        << "text: " << k.Text << "\nmessage: " << error->Message;
    EXPECT_TRUE(script.Actions().empty()) << "a bad script must not half load: " << k.Text;
  }
}

TEST(ScriptParse, LoadReadsAFileAndReportsItsPath) {
  // The process id keeps test processes running side by side out of each other's files.
  auto dir =
      std::filesystem::temp_directory_path() / ("torvik_script_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto good = (dir / "good.script").string();
  auto bad = (dir / "bad.script").string();
  // The temporary stream closes at the end of the statement, so the file is complete before Load
  // opens it. The carriage returns check that such line ends parse too.
  std::ofstream(good) << "# warm-up\r\n{\"at\":0.5,\"press\":\"Attack\"}\r\n\r\n";
  std::ofstream(bad)
      << "{\"at\":0.5,\"press\":\"Attack\"}\n  \n{\"at\":1,\"hold\":\"Gong\",\"for\":\"long\"}\n";

  InputControls controls;
  WithFightControls(controls);
  ScriptedSource script(controls);
  EXPECT_FALSE(script.Load(good));
  EXPECT_EQ(script.Actions().size(), 1u);

  auto error = script.Load(bad);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->File, bad);
  EXPECT_EQ(error->Line, 3);
  EXPECT_EQ(error->ToString(), bad + ":3: \"for\" must be a positive number of seconds");
  // The step read from the good file is gone as well: a failed load leaves the source empty.
  EXPECT_TRUE(script.Actions().empty());

  auto missing = script.Load((dir / "nope.script").string());
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->Line, 0);
  EXPECT_NE(missing->ToString().find("nope.script: cannot open"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(ScriptParse, SkipsCommentsAndSortsByTimeKeepingFileOrderForTies) {
  InputControls controls;
  WithFightControls(controls);
  ScriptedSource script(controls);
  auto error = script.LoadFromString(
      "# a comment\n"
      "{\"at\":4,\"release\":\"Guard\"}\n"
      "   # an indented comment\n"
      "\n"
      "{\"at\":2,\"hold\":\"Guard\"}\n"
      "{\"at\":2,\"axis\":\"MoveX\",\"value\":-1,\"for\":0.5}\n"
      "{\"at\":1.5,\"press\":\"Attack\"}\n");
  // The streamed part is evaluated only when the assertion fails, so error is set whenever
  // ToString is called.
  ASSERT_FALSE(error) << error->ToString();
  auto actions = script.Actions();
  ASSERT_EQ(actions.size(), 4u);
  EXPECT_EQ(actions[0].Line, 7);
  EXPECT_EQ(actions[1].Line, 5);
  EXPECT_EQ(actions[2].Line, 6);
  EXPECT_EQ(actions[3].Line, 2);
  EXPECT_EQ(actions[2].Verb, ScriptVerb::Axis);
  EXPECT_EQ(actions[2].Axis, MoveX);
  EXPECT_FLOAT_EQ(actions[2].Value, -1);
  EXPECT_DOUBLE_EQ(actions[2].For, 0.5);
  EXPECT_LT(actions[1].For, 0);  // open-ended hold
}

// Runs a scene at a fixed tick with a script and records, per tick, what the game reads.
struct ScriptRun {
  // The scene owns the input system, which owns the script source, so both pointers stay good as
  // long as this run does.
  explicit ScriptRun(float tick) : SceneUnderTest(tick) {
    Input = &SceneUnderTest.AddSystem(std::make_unique<InputSystem>(), {FramePhase::Input});
    WithFightControls(Input->Controls());
    Script = &Input->AddSource(std::make_unique<ScriptedSource>(Input->Controls()));
  }
  void Load(const char* text) {
    auto error = Script->LoadFromString(text);
    ASSERT_FALSE(error) << error->ToString();
  }
  // Ticks (1-based) on which the predicate held, over the first `ticks` ticks.
  template <class F>
  std::vector<int> TicksWhere(int ticks, F predicate) {
    std::vector<int> out;
    // Numbers count from the start of this call, not of the scene, so a later call begins again at
    // 1.
    for (int i = 1; i <= ticks; ++i) {
      SceneUnderTest.Tick();
      if (predicate(Input->Controls())) out.push_back(i);
    }
    return out;
  }
  Scene SceneUnderTest;
  InputSystem* Input;
  ScriptedSource* Script;
};

// What a recorder writes of one run, played as a script, drives the controls tick for tick as
// the run did: its header is skipped, its end step ends it.
TEST(ScriptRecording, RecordedLinesReplayEveryTickOfTheRun) {
  // At 0.04 s the step at 0.3 s falls between ticks 7 and 8, while at 1/60 s it falls on tick 18,
  // so both cases are replayed.
  for (float tick : {1 / 60.f, 1 / 144.f, 0.04f}) {
    ScriptRun original(tick);
    original.Load(
        "{\"at\":0,\"press\":\"Attack\"}\n"
        "{\"at\":0.3,\"hold\":\"Guard\",\"for\":0.41}\n"
        "{\"at\":0.3,\"axis\":\"MoveX\",\"value\":0.3337,\"for\":0.2}\n"
        "{\"at\":0.45,\"axis\":\"MoveY\",\"value\":-0.71}\n"
        "{\"at\":0.5,\"press\":\"Dash\"}\n"
        "{\"at\":0.517,\"press\":\"Dash\"}\n"
        "{\"at\":0.9,\"hold\":\"Gong\"}\n"
        "{\"at\":1.2,\"release\":\"Gong\"}\n"
        "{\"at\":1.25,\"axis\":\"MoveY\",\"value\":0}\n");
    std::string recorded = "{\"replay\":{\"version\":\"test\"}}\n";
    ControlRecorder recorder(original.Input->Controls());
    // Each line comes without its line end and is copied at once, as the view need not outlive the
    // call.
    recorder.Begin(0, [&](std::string_view line) {
      recorded.append(line);
      recorded.push_back('\n');
    });
    // Each frame is handed to the recorder while the scene ticks, so the notes made after Tick
    // below come after that tick's controls.
    original.Input->OnFrameApplied = [&](const InputFrame& f) { recorder.Observe(f); };
    using Snapshot = std::vector<float>;
    // Floats are compared exactly, so an axis value such as 0.3337 has to survive being written as
    // text and parsed again.
    auto snapshot = [](const InputControls& c) {
      Snapshot s;
      for (ButtonId b : {Attack, Guard, Dash, Gong})
        s.insert(s.end(), {c.IsHeld(b) ? 1.f : 0.f, c.IsPressed(b) ? 1.f : 0.f});
      s.insert(s.end(), {c.Axis(MoveX), c.Axis(MoveY)});
      return s;
    };
    // The cast drops a part tick: 1.5 / 0.04 is 37.5, giving 37 ticks.
    const int ticks = static_cast<int>(1.5f / tick);
    // Something outside the controls decided in the middle of the run, after that tick's
    // controls: its step comes back on that tick.
    const int decidedOn = ticks / 2;
    std::vector<Snapshot> before;
    for (int i = 0; i < ticks; ++i) {
      original.SceneUnderTest.Tick();
      before.push_back(snapshot(original.Input->Controls()));
      if (i + 1 == decidedOn) recorder.NoteOutcome("ad", "interstitial loaded");
      // A pointer's click between this tick and the next.
      if (i + 1 == decidedOn + 3) recorder.NoteClick("ButtonPause");
    }
    // End writes the closing step that makes OnEnd fire in the replay.
    recorder.End();
    EXPECT_FALSE(recorder.IsRecording());

    ScriptRun replay(tick);
    replay.Load(recorded.c_str());
    int endedOn = 0;
    // Called during a tick, when FrameCount already gives that tick's number.
    replay.Script->OnEnd = [&] {
      endedOn = static_cast<int>(replay.SceneUnderTest.Time().FrameCount());
    };
    std::vector<std::pair<int, std::string>> outcomes;
    replay.Script->OnAd = [&](const std::string& text) {
      outcomes.emplace_back(static_cast<int>(replay.SceneUnderTest.Time().FrameCount()), text);
    };
    std::vector<int> clickedAfter;
    // Called from RunClicksDue between ticks, so FrameCount is still the number of the tick
    // before.
    replay.Script->OnTap = [&](const std::string&) {
      clickedAfter.push_back(static_cast<int>(replay.SceneUnderTest.Time().FrameCount()));
    };
    for (int i = 0; i < ticks; ++i) {
      const Clock& clock = replay.SceneUnderTest.Time();
      // Has to come before Tick and look one tick ahead: a click noted between two ticks is due by
      // the time the coming tick will reach, and must run before that tick does.
      replay.Script->RunClicksDue(clock.UnscaledTime() + clock.FixedTick());
      replay.SceneUnderTest.Tick();
      ASSERT_EQ(snapshot(replay.Input->Controls()), before[static_cast<std::size_t>(i)])
          << "tick " << tick << ", tick number " << i + 1 << "\n"
          << recorded;
    }
    EXPECT_EQ(endedOn, ticks) << "the end step runs on the last recorded tick";
    EXPECT_EQ(outcomes,
              (std::vector<std::pair<int, std::string>>{{decidedOn, "interstitial loaded"}}))
        << recorded;
    EXPECT_EQ(clickedAfter, std::vector<int>{decidedOn + 3}) << "between the same two ticks";
  }
}

// A window records every fight: recording a tick, taps included, allocates nothing.
TEST(ScriptRecording, RecordingATickAllocatesNothing) {
  InputControls controls;
  WithFightControls(controls);
  ControlRecorder recorder(controls);
  std::size_t lines = 0, bytes = 0;
  // The callback only counts; storing the lines would allocate and spoil the measurement.
  recorder.Begin(0, [&](std::string_view line) {
    ++lines;
    bytes += line.size();
  });
  InputFrame frame;
  auto tick = [&](int i) {
    frame.Time = i / 60.0;
    // The button flips on every tick and the axis moves by sevenths, so no tick is without a
    // change to write.
    frame.Down[static_cast<std::size_t>(Attack.Index)] = i % 2 == 0;
    frame.Axes[static_cast<std::size_t>(MoveX.Index)] = static_cast<float>(i % 7) / 7.f;
    if (i % 5 == 0) recorder.NoteTap("ButtonPause");
    recorder.Observe(frame);
  };
  // Played before the count is read, so work done once on the first tick is left out.
  tick(0);
  const std::uint64_t before = bench::AllocationCount();
  for (int i = 1; i <= 600; ++i) tick(i);
  EXPECT_EQ(bench::AllocationCount() - before, 0u);
  // Shows that the recorder did write: with no output, a count of zero allocations would prove
  // nothing.
  EXPECT_GT(lines, 1000u);
  EXPECT_GT(bytes, 0u);
}

TEST(ScriptTiming, PressIsDownForExactlyOneTickAtTheFirstTickAtOrAfterItsTime) {
  struct Case {
    float Tick;
    int ExpectedTick;
  };
  // 1/50 s sums a little short of 1.5 in float; 0.04 s does not divide 1.5 (tick 38 is at 1.52).
  const Case cases[] = {
      {1 / 60.f, 90}, {1 / 50.f, 75}, {1 / 30.f, 45}, {0.04f, 38}, {1 / 144.f, 216}};
  for (const Case& k : cases) {
    ScriptRun run(k.Tick);
    run.Load(R"({"at":1.5,"press":"Attack"})");
    std::vector<int> held, pressed, released;
    for (int i = 1; i <= k.ExpectedTick + 5; ++i) {
      run.SceneUnderTest.Tick();
      const InputControls& c = run.Input->Controls();
      if (c.IsHeld(Attack)) held.push_back(i);
      if (c.IsPressed(Attack)) pressed.push_back(i);
      if (c.IsReleased(Attack)) released.push_back(i);
    }
    EXPECT_EQ(pressed, std::vector<int>{k.ExpectedTick}) << "tick " << k.Tick;
    EXPECT_EQ(held, std::vector<int>{k.ExpectedTick}) << "tick " << k.Tick;
    // The press ends by itself after one tick, so the release edge comes on the next.
    EXPECT_EQ(released, std::vector<int>{k.ExpectedTick + 1}) << "tick " << k.Tick;
    EXPECT_TRUE(run.Script->IsFinished());
  }
}

TEST(ScriptTiming, HoldForLastsItsDurationAndOpenHoldLastsUntilReleased) {
  ScriptRun run(1 / 60.f);
  run.Load(
      "{\"at\":2,\"hold\":\"Gong\",\"for\":1.2}\n"
      "{\"at\":1,\"hold\":\"Guard\"}\n"
      "{\"at\":4,\"release\":\"Guard\"}\n"
      "{\"at\":5,\"hold\":\"Dash\",\"for\":0.001}\n");  // shorter than a tick: still one tick
  std::vector<int> gong, guard, dash;
  for (int i = 1; i <= 400; ++i) {
    run.SceneUnderTest.Tick();
    const InputControls& c = run.Input->Controls();
    if (c.IsHeld(Gong)) gong.push_back(i);
    if (c.IsHeld(Guard)) guard.push_back(i);
    if (c.IsHeld(Dash)) dash.push_back(i);
    // 2 s is tick 120; with 1.2 s added, the end at 3.2 s is tick 192, which already reads as
    // released.
    if (i == 120) {
      EXPECT_TRUE(c.IsPressed(Gong));
    }
    if (i == 192) {
      EXPECT_TRUE(c.IsReleased(Gong));
    }
    if (i == 240) {
      EXPECT_TRUE(c.IsReleased(Guard));
    }
  }
  ASSERT_FALSE(gong.empty());
  EXPECT_EQ(gong.front(), 120);  // 2.0 s
  EXPECT_EQ(gong.back(), 191);   // last tick before 3.2 s
  EXPECT_EQ(gong.size(), 72u);   // 1.2 s of 60 Hz ticks, no gaps
  ASSERT_FALSE(guard.empty());
  EXPECT_EQ(guard.front(), 60);
  EXPECT_EQ(guard.back(), 239);
  EXPECT_EQ(guard.size(), 180u);
  EXPECT_EQ(dash, std::vector<int>{300});
  EXPECT_TRUE(run.Script->IsFinished());
}

TEST(ScriptTiming, AxisStepsHoldTheirValueThenReturnToZero) {
  ScriptRun run(1 / 60.f);
  run.Load(
      "{\"at\":3,\"axis\":\"MoveX\",\"value\":-1,\"for\":0.5}\n"
      "{\"at\":1,\"axis\":\"MoveY\",\"value\":0.25}\n"
      "{\"at\":2,\"axis\":\"MoveY\",\"value\":0}\n");
  auto left = run.TicksWhere(300, [](const InputControls& c) { return c.Axis(MoveX) == -1.f; });
  // 0.5 s is 30 ticks, 180 to 209; on tick 210 the axis is back at zero with no step asking for
  // it.
  ASSERT_EQ(left.size(), 30u);
  EXPECT_EQ(left.front(), 180);
  EXPECT_EQ(left.back(), 209);

  // A second scene is needed: the first has already ticked past both MoveY steps.
  ScriptRun second(1 / 60.f);
  second.Load(
      "{\"at\":1,\"axis\":\"MoveY\",\"value\":0.25}\n"
      "{\"at\":2,\"axis\":\"MoveY\",\"value\":0}\n");
  auto up = second.TicksWhere(300, [](const InputControls& c) { return c.Axis(MoveY) == 0.25f; });
  ASSERT_EQ(up.size(), 60u);
  EXPECT_EQ(up.front(), 60);
}

TEST(ScriptTiming, RunsOnUnscaledTimeSoItDrivesAPausedGame) {
  ScriptRun run(1 / 60.f);
  run.SceneUnderTest.Time().SetTimeScale(0);
  run.Load(R"({"at":0.5,"press":"Guard"})");
  auto pressed = run.TicksWhere(60, [](const InputControls& c) { return c.IsPressed(Guard); });
  // Unscaled seconds go on while the scale is 0, so 0.5 s still comes on tick 30.
  EXPECT_EQ(pressed, std::vector<int>{30});
}

TEST(ScriptTiming, OriginShiftsTheScriptAndStepsAddedInCodeJoinInOrder) {
  ScriptRun run(1 / 60.f);
  run.TicksWhere(60, [](const InputControls&) { return false; });  // one second in
  run.Load(R"({"at":0.5,"press":"Attack"})");
  // Makes the current time, 1 s, the script's zero: the step at 0.5 s is due at 1.5 s, tick 90.
  // Without it that time would already have passed.
  run.Script->StartNow();
  run.Script->Add(ScriptAction::Hold(Gong, 0.25, 0.25));
  // The last two arguments are start and duration: 0.1 s gives 6 ticks from tick 75.
  run.Script->Add(ScriptAction::SetAxis(MoveX, 0.5f, 0.25, 0.1));
  EXPECT_FALSE(run.Script->IsFinished());
  std::vector<int> attack, gong, moving;
  for (int i = 61; i <= 120; ++i) {
    run.SceneUnderTest.Tick();
    const InputControls& c = run.Input->Controls();
    if (c.IsPressed(Attack)) attack.push_back(i);
    if (c.IsHeld(Gong)) gong.push_back(i);
    if (c.Axis(MoveX) == 0.5f) moving.push_back(i);
  }
  EXPECT_EQ(attack, std::vector<int>{90});
  ASSERT_EQ(gong.size(), 15u);
  EXPECT_EQ(gong.front(), 75);
  ASSERT_EQ(moving.size(), 6u);
  EXPECT_EQ(moving.front(), 75);
  EXPECT_TRUE(run.Script->IsFinished());

  // A step added after its time has passed still runs, on the next tick.
  run.Script->Add(ScriptAction::Press(Dash, 0.1));
  run.SceneUnderTest.Tick();
  EXPECT_TRUE(run.Input->Controls().IsPressed(Dash));
}

}  // namespace
}  // namespace eng
