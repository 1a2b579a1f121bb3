#pragma once
// A booted story game on one level record of the test's own (plus an empty one after it, the
// next level to unlock), for the tests that build the level they need by hand. The fight starts
// with Start(), so a fixture can wire what must see the level's first frame before it.
#include <cstdint>
#include <utility>
#include <vector>

#include "GameHarness.h"
#include "game/core/GameController.h"
#include "game/core/LevelInfor.h"
#include "game/levels/LevelManager.h"

namespace torvik::testing {

class LevelFight {
 public:
  explicit LevelFight(LevelInfor level, std::uint64_t seed = 1, int fighter = 1)
      : h(Options(fighter), seed) {
    levels.push_back(std::move(level));
    levels.emplace_back();
    lm().Levels = &levels;
    lm().SetCurLevelIndex(0);
  }
  static GameBootOptions Options(int fighter = 1) {
    GameBootOptions o;
    o.StoryLevel = 1;
    o.StartFight = false;
    o.Fighter = fighter;
    return o;
  }
  void Start() { h.World().Controller->StartGame(); }
  LevelManager& lm() { return *h.World().Story; }

  GameHarness h;
  std::vector<LevelInfor> levels;
};

}  // namespace torvik::testing
