#pragma once
// A booted story fight on one level record of the test's own (plus an empty one after it), with
// the player placed by hand and the hazards' objects reachable: the shared fixture of the hazard
// scenario tests.
#include <cstdint>
#include <utility>

#include "../LevelFight.h"
#include "engine/scene/GameObject.h"
#include "game/core/GamePool.h"
#include "game/core/GameReferences.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/PlayerController.h"
#include "game/hazards/HazardFeatures.h"

namespace torvik::testing {

// A level whose only enemy comes far too late to matter, for the features a test adds to it.
inline LevelInfor QuietLevel() {
  LevelInfor l;
  WaveInfor w{true, {}};
  EnemyInfor e;
  e.Delay = 1000;
  w.Enemies.push_back(e);
  l.Waves.push_back(w);
  return l;
}

class HazardLevelFight : public LevelFight {
 public:
  explicit HazardLevelFight(LevelInfor level, std::uint64_t seed = 1)
      : LevelFight(std::move(level), seed) {
    Start();
  }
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
};

}  // namespace torvik::testing
