// The enemy behaviour-tree files: each loads against the game's tasks, is wired as the decision
// loop expects, and the kinds differ in recipe; and one kind fought end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "EnemyTestWorld.h"
#include "game/boot/FightTasks.h"
#include "game/core/GameController.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/PlayerController.h"

namespace torvik::testing {
namespace {

// The number is padded to two digits, so TreePath("enemy", 3) gives "bt/enemy_03.json" and 10
// gives "bt/enemy_10.json". The path is relative to the data directory, as the tree loader call
// and Read both put TORVIK_DATA_DIR in front. The buffer holds 31 characters; a longer stem would
// be cut short by snprintf.
std::string TreePath(const char* stem, int n) {
  char name[32];
  std::snprintf(name, sizeof name, "bt/%s_%02d.json", stem, n);
  return name;
}

// Parses the raw file without the tree loader, so a test can look at task names, order and fields
// as written. A missing file leaves the parser with no input, and it throws, which fails the test.
nlohmann::json Read(const std::string& path) {
  std::ifstream in(std::string(TORVIK_DATA_DIR) + "/" + path);
  return nlohmann::json::parse(in);
}

// Ten enemy trees, ten boss trees and the tournament one, 21 paths in all. A new tree file has to
// be added here to be checked.
std::vector<std::string> AllTrees() {
  std::vector<std::string> all;
  for (int i = 1; i <= 10; ++i) all.push_back(TreePath("enemy", i));
  for (int i = 1; i <= 10; ++i) all.push_back(TreePath("boss", i));
  all.push_back("bt/tournament_enemy.json");
  return all;
}

TEST(EnemyTrees, EveryTreeLoadsAndRunsTheDecisionLoop) {
  eng::TaskRegistry tasks;
  RegisterFightTasks(tasks);
  EnsureUltimateTask(tasks);
  // Tasks that may stand first in the decision loop. A new recipe must be listed here before a
  // tree can use it.
  const std::set<std::string> recipes = {"Enemy1Input",
                                         "Enemy3Input",
                                         "Enemy4Input",
                                         "Enemy5Input",
                                         "Enemy6Input",
                                         "EnemyInput",
                                         "EnemyKraddInputAction",
                                         "Boss1Input",
                                         "Boss2Input",
                                         "Boss3Input",
                                         "Boss4Input",
                                         "Boss5Input",
                                         "Boss6Input",
                                         "Boss7Input",
                                         "TournamentEnemyInputAction"};
  // Tasks each loop must contain after its decision, whatever the kind.
  const std::set<std::string> mustServe = {
      "EnemyMoveAction",  "EnemyNormalSkillAction", "EnemyAttackCombo",    "EnemyJumpAction",
      "EnemyTeleAction",  "EnemyUpKiAction",        "EnemyBlockDamAction", "PlayerDashAction",
      "TeleAttackAction", "UltimateAction",         "EnemyIdleAction"};
  for (const std::string& path : AllTrees()) {
    eng::TreeLoader loader(tasks);
    auto result = loader.LoadFile(std::string(TORVIK_DATA_DIR) + "/" + path);
    ASSERT_TRUE(result.IsOk()) << result.Error;
    // The same file is read twice: the loader proves that it is valid, the raw JSON shows how it
    // is wired.
    const auto j = Read(path);
    const auto& all = j["root"]["children"];
    // The freeze and candy status tasks hold the fighter ahead of everything else.
    ASSERT_EQ(all.size(), 5u) << path;
    EXPECT_EQ(all[0]["name"], "FreezeAction") << path;
    EXPECT_EQ(all[1]["name"], "CandyAction") << path;
    // Dropping the two status tasks shifts the indexes: top[0] is root child 2, top[1] is child 3
    // (the decision loop) and top[2] is child 4.
    const nlohmann::json top(all.begin() + 2, all.end());
    EXPECT_EQ(top[0]["name"], "CheckTarget") << path;
    EXPECT_EQ(top[2]["name"], "CharacterHit") << path;
    const auto& loop = top[1]["children"];
    EXPECT_TRUE(recipes.count(loop[0]["name"].get<std::string>()))
        << path << " starts with a decision";
    // The set answers whether a task is present, the vector where it stands. Both start from child
    // 1, since child 0 is the decision itself.
    std::set<std::string> served;
    std::vector<std::string> order;
    for (std::size_t i = 1; i < loop.size(); ++i) {
      served.insert(loop[i]["name"].get<std::string>());
      order.push_back(loop[i]["name"].get<std::string>());
    }
    for (const std::string& t : mustServe) EXPECT_TRUE(served.count(t)) << path << " lacks " << t;
    // Moving and the volley end in Idle, which the idle task serves in the same pass.
    auto at = [&](const char* n) {
      // Gives the position in the loop, or the loop's length for an absent name. An absent
      // EnemyIdleAction would therefore pass the order checks, and it is the mustServe check above
      // that catches it.
      return std::find(order.begin(), order.end(), n) - order.begin();
    };
    EXPECT_LT(at("EnemyMoveAction"), at("EnemyIdleAction")) << path;
    EXPECT_LT(at("EnemyNormalSkillAction"), at("EnemyIdleAction")) << path;
    EXPECT_LT(at("PlayerDashAction"), at("TeleAttackAction")) << path;
  }
}

TEST(EnemyTrees, TheTenKindsAndTheirBossesEachHaveTheirOwnRecipe) {
  for (const char* stem : {"enemy", "boss"}) {
    // Starts empty for each stem, so an enemy and a boss may share a recipe, but two enemies may
    // not.
    std::set<std::string> seen;
    for (int i = 1; i <= 10; ++i) {
      const auto j = Read(TreePath(stem, i));
      const auto& decision = j["root"]["children"][3]["children"][0];
      // The key is the recipe's name plus its field overrides as text. Two trees may name the same
      // recipe as long as their overrides differ.
      std::string key = decision["name"].get<std::string>();
      if (decision.contains("fields")) key += decision["fields"].dump();
      // The key equals the bare name only when the tree has no overrides, so a Boss3Input with
      // fields is still compared by them.
      if (std::string(stem) == "boss" && (key == "Boss3Input" || key == "Boss6Input"))
        key += std::to_string(i);  // the same decision as Boss1Input under its own name
      if (std::string(stem) == "boss" && key == "Boss5Input") key += "5";
      EXPECT_TRUE(seen.insert(key).second) << TreePath(stem, i) << " repeats " << key;
    }
  }
  EXPECT_EQ(Read("bt/tournament_enemy.json")["root"]["children"][3]["children"][0]["name"],
            "TournamentEnemyInputAction");
}

// The first kind end to end: it stays put without an attack slot, and with one it walks in and
// its blows reach the player.
TEST(EnemyTrees, TheFirstKindAttacksOnlyWithASlotAndItsBlowsLand) {
  // Runs at 1/60 s a frame instead of the fixture's default 1/64, with a fixed seed so that the
  // enemy's rolls repeat.
  EnemyTestWorld w(11, 1.f / 60);
  auto& foe = w.Foe();
  auto& player = w.Harness.Player();
  w.UseTreeFile("bt/enemy_01.json");
  foe.EnemyLevel.DelayIdle = 3;
  foe.EnemyLevel.IdleTime = 1;
  foe.CanMoveOnIdle = false;
  player.SetPosition({0, 0, 0});
  // The enemy starts 3.5 units away, well outside the 1.2 asserted at the end, so a blow can land
  // only after a walk.
  foe.SetPosition({3.5f, 0.4f, 0});
  float hp = player.CharacterHp->CurHp;
  bool attacked = false;
  // The condition returns false every time, so the run lasts the full 4 seconds and serves to
  // sample each frame. The |= keeps an attack that starts and ends in between.
  w.Harness.RunUntil(
      [&] {
        attacked |= foe.characterState == CharacterState::AttackCombo;
        return false;
      },
      4);
  EXPECT_FALSE(attacked) << "no slot, no attack";
  EXPECT_EQ(player.CharacterHp->CurHp, hp);
  EXPECT_NEAR(foe.GetTransform().Position().x, 3.5f, 0.05f) << "nor does it walk in";

  float nearest = 100;
  // A slot is requested again whenever the enemy has none, as it may give it up before landing a
  // blow. The count is checked first so that the limit on attackers holds.
  bool hit = w.Harness.RunUntil(
      [&] {
        if (!foe.IsInAttack &&
            GameController::NumEnemyInAttack < GameController::MaxEnemiesCanAttack)
          foe.SetCharacterToAttackState();
        // Sampled ahead of the hit check, so the frame in which the blow lands is measured too.
        nearest = std::min(nearest, std::fabs(foe.GetTransform().Position().x -
                                              player.GetTransform().Position().x));
        return player.CharacterHp->CurHp < hp;
      },
      12);
  EXPECT_TRUE(hit) << "with a slot it strikes the player";
  EXPECT_LT(nearest, 1.2f) << "after walking into striking position";
  EXPECT_LT(std::fabs(foe.GetTransform().Position().y - player.GetTransform().Position().y), 0.5f);
}

}  // namespace
}  // namespace torvik::testing
