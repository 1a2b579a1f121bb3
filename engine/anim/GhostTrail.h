#pragma once
// Fading copies of a skeleton left behind while enabled (dashes, hits). Snapshots of the draw
// list are baked into world space, so ghosts stay where they were left as the body moves on;
// the renderer draws them, oldest first, under the skeleton. Storage is sized once.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/anim/DrawItem.h"
#include "engine/anim/Skeleton.h"
#include "engine/math/Affine.h"
#include "engine/math/Vec.h"

namespace eng {

struct GhostTrailSettings {
  bool IsAdditive = false;        // blend mode the renderer uses for the ghosts
  std::uint32_t MaxGhosts = 20;   // the oldest ghost is reused once this many are alive
  float FadeSpeed = 5.f;          // alpha lost per second
  float SpawnInterval = 0.04f;    // seconds between snapshots while enabled
  float StartAlpha = 0.6f;        // alpha of a fresh ghost, 0..1
  Color Colour = Color::White();  // multiplies the snapshot's colours
};

class GhostTrail {
 public:
  struct Ghost {
    std::span<const DrawItem> Items;  // world space, colour already multiplied by Colour
    float Alpha = 0;                  // multiply each item's alpha by this
  };

  GhostTrail() = default;
  // Allocates room for MaxGhosts snapshots of up to `slotCapacity` pictures and drops ghosts.
  void Configure(const GhostTrailSettings& settings, std::size_t slotCapacity);
  const GhostTrailSettings& Settings() const { return _settings; }

  // Turning off stops new snapshots; the ghosts already left fade out on their own.
  void SetEnabled(bool isEnabled);
  bool IsEnabled() const { return _isEnabled; }

  // Fades the ghosts by dt, then snapshots `skeleton` (placed in the world by `skeletonToWorld`)
  // when enabled and the interval has passed. The first snapshot comes on the first update.
  void Update(float dt, const Skeleton& skeleton,
              const Affine2& skeletonToWorld = Affine2::Identity());
  void Clear();

  std::size_t GhostCount() const { return _count; }
  // 0 is the oldest (faintest) ghost.
  Ghost GetGhost(std::size_t index) const;

 private:
  struct Snapshot {
    std::size_t ItemCount = 0;
    float Alpha = 0;
  };

  GhostTrailSettings _settings;
  std::size_t _slotCapacity = 0;
  std::vector<DrawItem> _items;      // MaxGhosts blocks of _slotCapacity items
  std::vector<Snapshot> _snapshots;  // ring of MaxGhosts
  std::size_t _oldest = 0, _count = 0;
  float _sinceSpawn = 0;
  bool _isEnabled = false;
};

}  // namespace eng
