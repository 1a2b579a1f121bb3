// A slow map's walk-with-stick episode: the player is held for half a second of "walk_stick",
// then takes the controls again (before this task existed the fighter stayed stuck for good).
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "game/GameHarness.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/PlayerController.h"

namespace torvik::testing {

TEST(WalkStick, AnEpisodeLastsHalfASecondThenTheControlsAnswerAgain) {
  GameBootOptions o;
  o.EnemyCount = 1;
  o.Fighter = 1;
  GameHarness h(o);
  h.Tick();
  PlayerController& p = h.Player();
  p.IsWalkStick = true;
  h.Tick(2);
  EXPECT_EQ(p.characterState, CharacterState::WalkStick);
  EXPECT_EQ(p.AnimController->Anim->GetState().CurrentName(), "walk_stick");
  // Held: the stick moves nothing during the episode.
  float x = p.GetTransform().Position().x;
  h.Axis("MoveX", 1, 0.3);
  h.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(p.GetTransform().Position().x, x);
  h.RunSeconds(0.4);
  EXPECT_FALSE(p.IsWalkStick);
  EXPECT_NE(p.characterState, CharacterState::WalkStick);
  h.Axis("MoveX", 1, 0.5);
  h.RunSeconds(0.5);
  EXPECT_GT(p.GetTransform().Position().x, x + 0.5f);
}

}  // namespace torvik::testing
