#pragma once
// Chooses which colliders a query reports: by layer (only when UseLayerMask is set) and whether
// triggers count. The default reports every solid collider and no trigger.
#include "engine/physics/LayerMask.h"

namespace eng {

struct ContactFilter2D {
  LayerMask Mask = LayerMask::Everything();  // consulted only when UseLayerMask is true
  bool UseLayerMask = false;
  bool UseTriggers = false;  // false: trigger colliders are never reported

  static ContactFilter2D NoFilter() { return {LayerMask::Everything(), false, true}; }
  static ContactFilter2D ForLayers(LayerMask mask, bool useTriggers = false) {
    return {mask, true, useTriggers};
  }

  bool IsPassing(int layer, bool isTrigger) const {
    if (isTrigger && !UseTriggers) return false;
    return !UseLayerMask || Mask.Contains(layer);
  }
};

}  // namespace eng
