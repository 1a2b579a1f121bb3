// The single ki blast any fighter's tree can carry: one blast for 20 ki that hurts the other
// side, then the state the tree asks for; nothing at all on too little ki.
#include <gtest/gtest.h>

#include "EnemyTestWorld.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/PlayerController.h"

namespace torvik::testing {
namespace {

TEST(ShootBullet, OneBlastFor20KiHitsThePlayerThenWritesTheNextState) {
  struct Case {
    float ki;
    bool fires;
  };
  for (Case c : {Case{100, true}, Case{20, true}, Case{19, false}}) {
    EnemyTestWorld w;
    Enemy& e = w.Foe();
    w.UseTreeText(
        R"({"root": {"type": "Task", "name": "ShootBulletAction", "fields": {"NextStateWhenFinish": 6}}})");
    e.SetPosition(w.Harness.Player().GetTransform().Position() + eng::Vec3{3, 0, 0});
    e.SetFacingLeft();
    e.CharacterHp->CurKi = c.ki;
    e.characterState = CharacterState::NormalSkill;
    const float hp = w.Harness.Player().CharacterHp->CurHp;
    w.Harness.Tick();
    if (!c.fires) {
      w.Harness.RunSeconds(1);
      EXPECT_EQ(e.CharacterHp->CurKi, c.ki) << c.ki;
      EXPECT_EQ(e.characterState, CharacterState::NormalSkill) << "nothing to do, nothing written";
      EXPECT_EQ(w.Harness.Player().CharacterHp->CurHp, hp);
      continue;
    }
    EXPECT_EQ(e.AnimController->CurrentAnimName(), e.anim.skill0);
    EXPECT_FLOAT_EQ(e.CharacterHp->CurKi, c.ki - 20);
    EXPECT_TRUE(w.Harness.RunUntil([&] { return e.characterState == CharacterState::Idle; }, 3))
        << c.ki;
    w.Harness.RunSeconds(1.5);
    EXPECT_LT(w.Harness.Player().CharacterHp->CurHp, hp)
        << "the blast flies at the player it faces";
    EXPECT_FLOAT_EQ(e.CharacterHp->CurKi, c.ki - 20) << "one blast only";
  }
}

}  // namespace
}  // namespace torvik::testing
