// The enemies' side of the big moves, end to end on a story level: a full ki bar turns into an
// ultimate that the enemy actually fires.
#include <gtest/gtest.h>

#include "game/GameHarness.h"
#include "game/core/FightLevel.h"
#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"

using namespace torvik;
using torvik::testing::GameHarness;

TEST(EnemyBigMoves, AnEnemyWithAFullKiBarFiresItsUltimate) {
  GameBootOptions o;
  o.StoryLevel = 3;
  o.Fighter = 1;
  GameHarness h(o, 5);
  ASSERT_TRUE(
      h.RunUntil([] { return FightLevel::Current && !FightLevel::Current->Enemies.empty(); }, 30));
  auto* e = dynamic_cast<BaseEnemy*>(FightLevel::Current->Enemies.front());
  ASSERT_NE(e, nullptr);
  bool used = h.RunUntil(
      [&] {
        if (e->IsDead) return false;
        if (e->characterState != CharacterState::Ulitimate)
          e->CharacterHp->CurKi = e->CharacterHp->MaxKi;
        return e->characterState == CharacterState::Ulitimate;
      },
      40);
  EXPECT_TRUE(used);
  // The ultimate spends its ki.
  if (used) {
    EXPECT_LT(e->CharacterHp->CurKi, e->CharacterHp->MaxKi);
  }
}
