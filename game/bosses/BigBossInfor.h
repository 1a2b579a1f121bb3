#pragma once
// One big boss as the data describes it (data/bosses/big_bosses.json): its kind, class, look,
// tree, pools of HP and ki, pacing, projectile and the size of its body.
#include <string>

#include "engine/math/Vec.h"
#include "game/core/Enums.h"

namespace torvik {

enum class BigBossClass : std::int32_t {
  BossMonkey = 0,
  BossPudra = 1,
  BossKradd = 2,
  BossSkith = 3,
  BossTorvik = 4
};
inline constexpr int kBigBossClassCount = 5;

// The projectile a boss's attack takes from its pool.
enum class BigBossBulletKind : std::int32_t { Boulder = 0, Claw = 1, Lightning = 2 };
inline constexpr int kBigBossBulletKindCount = 3;

struct BigBossInfor {
  torvik::BigBossType Type = torvik::BigBossType::Monkey;
  BigBossClass Class = BigBossClass::BossMonkey;
  std::string Name;
  std::string Avatar;    // picture of the portrait
  std::string Skeleton;  // file under data/
  std::string Tree;      // file under data/
  float Scale = 1;       // of the drawn body (a fighter skeleton grown to a boss)
  float MaxHp = 1000;
  float MaxKi = 100;
  float IdleDuration = 3;
  bool MoveOnUltimate = false;
  BigBossBulletKind Bullet = BigBossBulletKind::Boulder;
  int NumLine = 3;  // bolts of a lightning strike
  eng::Vec2 AttackPoint{1, 2};
  eng::Vec2 Body{1.6f, 3.6f};
  // The world height the top of its body reaches in its tallest phase (a leap, a float, a staff
  // raised): the arena is framed so that the whole boss stays in view.
  float Reach = 5;
  std::string Eyes;  // bone the eyes follow the player with; none when empty
  // Animation names, for a boss built on another skeleton.
  std::string Hit = "hit", Idle = "idle", Precast = "precast", PrecastDelay = "precast_delay",
              SkillCastLoop = "skill_cast_loop", Walk = "walk";
};

}  // namespace torvik
