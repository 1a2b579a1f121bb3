// Cost of one input tick with every kind of source attached and busy, and its heap allocations
// (expected 0 once running).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/input/GamepadSource.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyboardSource.h"
#include "engine/input/ScriptedSource.h"
#include "engine/input/TouchControls.h"
#include "game/controls/FightControls.h"
#include "game/controls/TouchLayoutFile.h"
#include "support/AllocCounter.h"

namespace {

// Zero-initialises the event, then fills in only the type and scancode. The repeat flag therefore
// stays 0, and a key-down built here reads as a fresh press, not as auto-repeat.
SDL_Event Key(SDL_Scancode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = key;
  return e;
}

void BM_InputTick(benchmark::State& state) {
  using torvik::FightControls;
  eng::InputSystem input;
  torvik::TouchLayoutFile layout;
  std::vector<std::string> errors;
  // Registration has to come first: the layout is loaded against the same control set, and the ||
  // stops before loading if registering fails.
  if (!FightControls::Register(input.Controls()) ||
      !torvik::TouchLayoutFile::Load(FightControls::TouchLayoutPath(), input.Controls(), layout,
                                     errors)) {
    state.SkipWithError("the fight's controls did not load");
    return;
  }
  auto& keys = input.AddSource(std::make_unique<eng::KeyboardSource>(FightControls::Keys()));
  auto& touch = input.AddSource(std::make_unique<eng::TouchControls>(layout.Layout));
  input.AddSource(std::make_unique<eng::GamepadSource>(FightControls::Pad()));
  auto& script = input.AddSource(std::make_unique<eng::ScriptedSource>(input.Controls()));
  // A press, a hold and an axis step every tenth of a second, for an hour.
  std::string text;
  // 36000 steps of 0.1 s make 3600 s, or 216000 ticks of 1/60 s. Each hold and axis push lasts
  // 0.05 s, half a step, so it ends before the next one starts.
  for (int i = 0; i < 36000; ++i) {
    std::string at = std::to_string(i * 0.1);
    text += "{\"at\":" + at + ",\"press\":\"Attack\"}\n";
    text += "{\"at\":" + at + ",\"hold\":\"Gong\",\"for\":0.05}\n";
    text += "{\"at\":" + at + ",\"axis\":\"MoveX\",\"value\":-1,\"for\":0.05}\n";
  }
  if (auto error = script.LoadFromString(text)) state.SkipWithError(error->ToString().c_str());
  // Pointer 1 goes down once and is never lifted, so each move in the loop drags a finger that is
  // already touching.
  touch.PointerDown(1, {300, 700});

  double time = 0;
  const float tick = 1 / 60.f;
  int frame = 0;
  // Read after the script text is built and parsed, so that set-up stays out of the count.
  auto before = bench::AllocationCount();
  for (auto _ : state) {
    // J alternates by tick, starting with a key-up at frame 0. The increment happens here, so the
    // first touch x below is 301; the 100th tick wraps it to 300.
    bool down = (frame++ & 1) != 0;
    keys.HandleEvent(Key(SDL_SCANCODE_J, down));
    touch.PointerMove(1, {300.f + (frame % 100), 700});
    time += tick;
    input.Poll(time, tick);
    benchmark::DoNotOptimize(input.Controls().Axis(FightControls::MoveX));
  }
  state.counters["allocs/tick"] = benchmark::Counter(double(bench::AllocationCount() - before),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_InputTick);

}  // namespace
