#pragma once
// A booted story fight on one level record of the test's own (plus an empty one after it), with
// the player placed by hand and the hazards' objects reachable: the shared fixture of the hazard
// scenario tests.
#include <cstdint>
#include <utility>
#include <vector>

#include "../GameHarness.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameController.h"
#include "game/core/GamePool.h"
#include "game/core/GameReferences.h"
#include "game/core/LevelInfor.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/PlayerController.h"
#include "game/hazards/HazardFeatures.h"
#include "game/levels/LevelManager.h"

namespace torvik::testing {

class HazardLevelFight {
 public:
  explicit HazardLevelFight(LevelInfor level, std::uint64_t seed = 1) : h(Options(), seed) {
    levels.push_back(std::move(level));
    levels.emplace_back();
    lm().Levels = &levels;
    lm().SetCurLevelIndex(0);
    h.World().Controller->StartGame();
  }
  static GameBootOptions Options() {
    GameBootOptions o;
    o.StoryLevel = 1;
    o.StartFight = false;
    o.Fighter = 1;
    return o;
  }
  LevelManager& lm() { return *h.World().Story; }
  HazardFeatures& hz() { return *HazardFeatures::Instance; }
  GameReferences& refs() { return *GameReferences::Instance; }
  float PlayerHp() { return h.Player().CharacterHp->CurHp; }
  void PlacePlayer(eng::Vec3 p) {
    h.Player().GetTransform().SetPosition(p);
    h.Tick();
  }
  // An object of `t` from `pool` at `p`, as the component the test looks at.
  template <class T>
  static T* SpawnFrom(eng::ObjectPool* pool, const eng::ObjectTemplate& t, eng::Vec3 p) {
    eng::GameObject* o = pool ? pool->Spawn(t, p) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
  }

  GameHarness h;
  std::vector<LevelInfor> levels;
};

}  // namespace torvik::testing
