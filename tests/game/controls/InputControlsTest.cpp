/*
 * Checks how raw input becomes the pressed, held, released and axis values the game reads. Sources
 * put their state into an InputFrame on each poll, InputSystem merges them, and InputControls
 * answers by id or by name. The earlier tests set a FakeSource and call Poll by hand; the later
 * ones feed key events to a KeyboardSource, two of them inside a Scene that polls in its input
 * phase. Edges compare one poll with the one before, so a test polls or ticks once for each state
 * it wants to see.
 */
#include <gtest/gtest.h>

#include "engine/input/InputControls.h"
#include "engine/input/InputEvents.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyboardSource.h"
#include "engine/scene/Scene.h"
#include "game/controls/FightInput.h"

namespace eng {
namespace {

using namespace test;

// A source whose state the test sets directly.
class FakeSource : public InputSource {
 public:
  std::array<bool, InputFrame::kMaxButtons> Down{};
  std::array<float, InputFrame::kMaxAxes> Axes{};
  void Contribute(InputFrame& frame) override {
    for (int i = 0; i < InputFrame::kMaxButtons; ++i)
      if (Down[i]) frame.HoldButton(ButtonId{i});
    // Each axis is offered even at rest; a zero must not hide what the other source gives, as the
    // case 0 against 0.5 below checks.
    for (int i = 0; i < InputFrame::kMaxAxes; ++i) frame.OfferAxis(AxisId{i}, Axes[i]);
  }
};

struct Edges {
  bool Pressed, Held, Released;
  bool operator==(const Edges&) const = default;
};
// GoogleTest finds this through the namespace of Edges and prints it when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Edges& e) {
  return os << "{pressed " << e.Pressed << ", held " << e.Held << ", released " << e.Released
            << "}";
}
Edges Read(const InputControls& c, ButtonId id) {
  return {c.IsPressed(id), c.IsHeld(id), c.IsReleased(id)};
}

TEST(InputControls, FightNamesResolveToTheFixedIds) {
  InputControls controls;
  WithFightControls(controls);
  const std::pair<const char*, ButtonId> buttons[] = {
      {"Attack", Attack}, {"Dash", Dash},         {"Guard", Guard},
      {"Gong", Gong},     {"Ultimate", Ultimate}, {"NormalSkill", NormalSkill}};
  for (auto [name, id] : buttons) {
    // The result is dereferenced next, so an unknown name has to end the test here.
    ASSERT_TRUE(controls.FindButton(name)) << name;
    EXPECT_EQ(*controls.FindButton(name), id) << name;
    EXPECT_EQ(controls.ButtonName(id), name);
  }
  EXPECT_EQ(controls.FindAxis("MoveX"), MoveX);
  EXPECT_EQ(controls.FindAxis("MoveY"), MoveY);
  EXPECT_FALSE(controls.FindButton("MoveX"));  // an axis is not a button
  EXPECT_FALSE(controls.FindAxis("Attack"));
  EXPECT_FALSE(controls.FindButton("attack"));  // names are exact

  ButtonId pause = controls.AddButton("Pause");
  // The fight buttons hold 0 to 5, so the next new name gets 6; adding it again gives back the
  // same id.
  EXPECT_EQ(pause.Index, 6);
  EXPECT_EQ(controls.AddButton("Pause"), pause);
  // Buttons and axes share one set of names: a name the other kind has taken yields an invalid id.
  EXPECT_FALSE(controls.AddButton("MoveX").IsValid());
  EXPECT_FALSE(controls.AddAxis("Attack").IsValid());
}

TEST(InputControls, EdgesAcrossTicksAndLookupByName) {
  InputSystem input;
  WithFightControls(input.Controls());
  auto& fake = input.AddSource(std::make_unique<FakeSource>());
  const InputControls& c = input.Controls();
  // Each row: what the source holds in the tick, what the game then reads.
  const std::pair<bool, Edges> ticks[] = {
      {false, {false, false, false}}, {true, {true, true, false}},    {true, {false, true, false}},
      {false, {false, false, true}},  {false, {false, false, false}}, {true, {true, true, false}},
  };
  int n = 0;
  for (auto [down, expected] : ticks) {
    fake.Down[Gong.Index] = down;
    // One poll per row, so each row's edges are measured against the row before: up then down
    // reads as pressed and held, down twice as held only.
    input.Poll(n / 60.0, 1 / 60.f);
    EXPECT_EQ(Read(c, Gong), expected) << "tick " << n;
    EXPECT_EQ(c.IsHeld("Gong"), expected.Held) << "tick " << n;
    EXPECT_EQ(c.IsPressed("Gong"), expected.Pressed) << "tick " << n;
    EXPECT_EQ(c.IsReleased("Gong"), expected.Released) << "tick " << n;
    EXPECT_FALSE(c.IsHeld(Attack));
    ++n;
  }
  // An unknown name reads as up, or as zero for an axis, instead of failing.
  EXPECT_FALSE(c.IsHeld("NoSuchButton"));
  EXPECT_EQ(c.Axis("NoSuchAxis"), 0.f);
}

TEST(InputControls, TwoSourcesMergeButtonsAndAxes) {
  InputSystem input;
  WithFightControls(input.Controls());
  auto& a = input.AddSource(std::make_unique<FakeSource>());
  auto& b = input.AddSource(std::make_unique<FakeSource>());
  const InputControls& c = input.Controls();

  a.Down[Attack.Index] = true;
  input.Poll(0, 0);
  EXPECT_TRUE(c.IsPressed(Attack));
  // The second source joining in neither re-presses nor releases.
  b.Down[Attack.Index] = true;
  // Time and step are both zero here: edges count polls, not elapsed time.
  input.Poll(0, 0);
  EXPECT_EQ(Read(c, Attack), (Edges{false, true, false}));
  // Held while either holds it.
  a.Down[Attack.Index] = false;
  input.Poll(0, 0);
  EXPECT_EQ(Read(c, Attack), (Edges{false, true, false}));
  b.Down[Attack.Index] = false;
  input.Poll(0, 0);
  EXPECT_EQ(Read(c, Attack), (Edges{false, false, true}));

  // Axes: the value of largest magnitude wins, whatever its sign or source order; clamped.
  struct Case {
    float A, B, Expected;
  };
  const Case cases[] = {{0.3f, -0.8f, -0.8f}, {-0.9f, 0.2f, -0.9f}, {0.f, 0.5f, 0.5f},
                        {2.5f, 0.1f, 1.f},    {-7.f, 0.f, -1.f},    {0.f, 0.f, 0.f}};
  for (const Case& k : cases) {
    a.Axes[MoveX.Index] = k.A;
    b.Axes[MoveX.Index] = k.B;
    input.Poll(0, 0);
    EXPECT_FLOAT_EQ(c.Axis(MoveX), k.Expected) << k.A << " vs " << k.B;
    EXPECT_FLOAT_EQ(c.Axis("MoveX"), k.Expected);
    EXPECT_FLOAT_EQ(c.Axis(MoveY), 0.f);
  }
}

// The input phase runs before every component, so the whole frame sees the same edges.
class PressRecorder : public Component {
 public:
  std::vector<int> PressedFrames;
  int Frame = 0;
  // Set by the test before the first tick, because OnUpdate reads through it.
  InputControls* Controls = nullptr;

 protected:
  void OnUpdate() override {
    // Counted before the check, so the first tick is frame 1.
    ++Frame;
    if (Controls->IsPressed(Attack)) PressedFrames.push_back(Frame);
  }
};

TEST(InputSystem, RunsInTheInputPhaseAndLatchesATapShorterThanATick) {
  Scene scene;
  auto& input = scene.AddSystem(std::make_unique<InputSystem>(), {FramePhase::Input});
  WithFightControls(input.Controls());
  auto& keys = input.AddSource(std::make_unique<KeyboardSource>(torvik::FightControls::Keys()));
  auto* recorder = scene.CreateObject("recorder")->AddComponent<PressRecorder>();
  recorder->Controls = &input.Controls();

  scene.Tick();  // frame 1
  keys.HandleEvent(test::KeyEvent(SDL_SCANCODE_J, true));
  keys.HandleEvent(test::KeyEvent(SDL_SCANCODE_J, false));  // released before the next tick
  scene.Tick();                                             // frame 2: one press
  EXPECT_TRUE(input.Controls().IsHeld(Attack));
  scene.Tick();  // frame 3: and its release
  EXPECT_TRUE(input.Controls().IsReleased(Attack));
  EXPECT_FALSE(input.Controls().IsHeld(Attack));
  scene.Tick();
  // Frame 2 is the tick that took in the tap. Had the input phase run after the components, the
  // recorder would have seen the press on frame 3.
  EXPECT_EQ(recorder->PressedFrames, std::vector<int>{2});
}

TEST(InputSystem, ReadsControlsWhileTimeIsFrozen) {
  Scene scene;
  auto& input = scene.AddSystem(std::make_unique<InputSystem>(), {FramePhase::Input});
  WithFightControls(input.Controls());
  auto& keys = input.AddSource(std::make_unique<KeyboardSource>(torvik::FightControls::Keys()));
  // Scaled time stands still, yet the tick must still poll, or a paused game could not hear its
  // keys.
  scene.Time().SetTimeScale(0);
  keys.HandleEvent(test::KeyEvent(SDL_SCANCODE_L, true));
  scene.Tick();
  EXPECT_TRUE(input.Controls().IsPressed(Guard));
}

TEST(InputSystem, ReleaseAllLetsGoOfEverySource) {
  InputSystem input;
  WithFightControls(input.Controls());
  auto& keys = input.AddSource(std::make_unique<KeyboardSource>(torvik::FightControls::Keys()));
  keys.HandleEvent(test::KeyEvent(SDL_SCANCODE_K, true));
  keys.HandleEvent(test::KeyEvent(SDL_SCANCODE_D, true));
  input.Poll(0, 0);
  EXPECT_TRUE(input.Controls().IsHeld(Dash));
  EXPECT_EQ(input.Controls().Axis(MoveX), 1.f);
  input.ReleaseAll();
  // No key-up event was sent; the release shows as an ordinary edge on the poll after ReleaseAll.
  input.Poll(0, 0);
  EXPECT_TRUE(input.Controls().IsReleased(Dash));
  EXPECT_EQ(input.Controls().Axis(MoveX), 0.f);
}

}  // namespace
}  // namespace eng
