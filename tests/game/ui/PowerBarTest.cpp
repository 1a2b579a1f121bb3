// The big-ball level's timing meter: its yoyo, its freeze on the player's big move (and on a
// pause), the HUD showing it, and what the frozen fill does to the ball: a weak blow only sends
// it back, a strong one breaks it.
#include <gtest/gtest.h>

#include <vector>

#include "../LevelFight.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiCanvas.h"
#include "game/core/GameController.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/PlayerController.h"
#include "game/hazards/BigFireBall.h"
#include "game/levels/LevelManager.h"
#include "game/ui/GamePage.h"
#include "game/ui/PowerBar.h"

namespace torvik::testing {
namespace {

LevelInfor BigBallLevel() {
  LevelInfor l;
  l.IsBigBall = true;
  return l;
}

// The big-ball level with the HUD bound before it starts.
class MeterFight : public LevelFight {
 public:
  explicit MeterFight(int fighter = 1) : LevelFight(BigBallLevel(), 1, fighter) {
    page = &canvas.Root().Add<GamePage>();
    page->Bind(*h.World().Controller, &lm(), h.World().Meter);
    Start();
  }
  PowerBar& meter() { return *h.World().Meter; }
  void Frame() {
    h.Tick();
    canvas.Update(1.f / 60.f);
  }
  eng::UiCanvas canvas;
  GamePage* page = nullptr;
};

TEST(PowerBar, RunsUpAndBackEveryTwoSecondsEasingIn) {
  MeterFight f;
  ASSERT_TRUE(f.meter().IsShown());
  EXPECT_FLOAT_EQ(f.meter().Fill(), 0);
  f.h.RunSeconds(1);
  EXPECT_NEAR(f.meter().Fill(), 0.25f, 0.03f);  // in-quad: half the time, a quarter of the way
  f.h.RunSeconds(0.98);
  EXPECT_GT(f.meter().Fill(), 0.95f);
  f.h.RunSeconds(1);
  EXPECT_LT(f.meter().Fill(), 0.8f);  // on its way back
  f.h.RunSeconds(1);
  EXPECT_LT(f.meter().Fill(), 0.05f);
}

TEST(PowerBar, DoneFreezesItAndAPauseHoldsIt) {
  MeterFight f;
  f.h.RunSeconds(0.7);
  f.meter().Done();
  const float v = f.meter().Fill();
  f.h.RunSeconds(1.3);
  EXPECT_FLOAT_EQ(f.meter().Fill(), v);
  f.meter().Init();
  f.h.RunSeconds(0.5);
  const float before = f.meter().Fill();
  f.h.Scene().Time().SetTimeScale(0);
  f.h.RunSeconds(1);
  EXPECT_FLOAT_EQ(f.meter().Fill(), before);
  f.h.Scene().Time().SetTimeScale(1);
}

TEST(PowerBar, TheHudShowsItsFillAndTheHintMarkerIsLitFromThreeSeconds) {
  MeterFight f;
  f.Frame();
  EXPECT_TRUE(f.page->PowerBarObj().IsActive());
  EXPECT_FALSE(f.meter().IsHintShown());
  for (int i = 0; i < 190; ++i) f.Frame();
  EXPECT_TRUE(f.meter().IsHintShown());
  EXPECT_NEAR(f.page->PowerBarProgress().FillAmount(), f.meter().Fill(), 0.02f);
  // Off the big-ball level it is gone.
  f.h.World().Controller->StopGame();
  f.levels[0].IsBigBall = false;
  f.h.World().Controller->StartGame();
  f.Frame();
  EXPECT_FALSE(f.page->PowerBarObj().IsActive());
  EXPECT_FALSE(f.meter().IsHintShown());
}

// The player's big move let go at the ball with the meter at a weak or a strong fill.
struct Timing {
  const char* Name;
  float From, To;  // the meter's fill at the press
  bool IsBroken;
};

class PowerBarTiming : public ::testing::TestWithParam<Timing> {};

TEST_P(PowerBarTiming, AWeakBlowSendsTheBallBackAStrongOneBreaksIt) {
  const Timing c = GetParam();
  MeterFight f;
  ASSERT_TRUE(
      f.h.RunUntil([] { return BigFireBall::Instance && BigFireBall::Instance->isLife; }, 5));
  BigFireBall& ball = *BigFireBall::Instance;
  PlayerController& p = f.h.Player();
  // Far enough that the ball, set rolling faster by the blow, bursts before it reaches him.
  p.SetPosition({ball.GetTransform().Position().x - 9, 0, 0});
  p.SetFacingRight();
  p.CharacterHp->AddKi(100);
  f.h.Tick();
  ASSERT_TRUE(f.h.RunUntil(
      [&] { return f.meter().Fill() >= c.From && f.meter().Fill() <= c.To && !p.IsMove; }, 8));
  f.h.Press("Ultimate");
  f.h.Tick(2);
  const float frozen = f.meter().Fill();
  EXPECT_GE(frozen, c.From - 0.05f);
  EXPECT_LE(frozen, c.To + 0.05f);
  ASSERT_TRUE(f.h.RunUntil(
      [&] { return ball.isDamaged || p.characterState != CharacterState::Ulitimate; }, 6));
  f.h.RunSeconds(2.5);
  EXPECT_EQ(f.lm().IsCompleted(), c.IsBroken)
      << "frozen at " << frozen << ", ball hit " << ball.isDamaged << ", state "
      << static_cast<int>(p.characterState) << " dead " << p.IsDead << " game "
      << static_cast<int>(GameController::GameState) << " life " << ball.isLife;
  // After the move the meter runs again for the next try.
  if (!c.IsBroken) {
    EXPECT_TRUE(f.meter().IsRunning());
  }
}

INSTANTIATE_TEST_SUITE_P(Ball, PowerBarTiming,
                         ::testing::Values(Timing{"Weak", 0.02f, 0.2f, false},
                                           Timing{"Strong", 0.8f, 1.f, true}),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace torvik::testing
