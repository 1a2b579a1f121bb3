#pragma once
// One projectile an ultimate spawns: which template, where relative to the spawn point, when,
// and whether it removes itself or lives until the ultimate ends.
#include <string>

#include "engine/math/Vec.h"

namespace torvik {

struct PrefabInfor {
  std::string Prefab;    // name of the pooled template, e.g. "SurjaBlue"
  eng::Vec3 Offset;      // world units from the fighter's spawn point, for a fighter facing right
  float timeCreate = 0;  // s after the ultimate starts; below the ultimate's duration
  bool IsAutoDestroy = false;

  bool operator==(const PrefabInfor&) const = default;
};

}  // namespace torvik
