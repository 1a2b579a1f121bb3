/*
 * Keeps a ring of baked draw-list copies that fade out and are read back oldest first. Configure
 * has to size the ring before a ghost can appear; Update then ages the live snapshots, drops the
 * faded ones and, when a spawn is due, writes one more. GetGhost returns views into the shared
 * item storage, so a later Update or Configure can change what they show.
 */
#include "engine/anim/GhostTrail.h"

#include <algorithm>

namespace eng {

void GhostTrail::Configure(const GhostTrailSettings& settings, std::size_t slotCapacity) {
  _settings = settings;
  _slotCapacity = slotCapacity;
  _items.assign(static_cast<std::size_t>(settings.MaxGhosts) * slotCapacity, DrawItem{});
  _snapshots.assign(settings.MaxGhosts, Snapshot{});
  Clear();
}

void GhostTrail::SetEnabled(bool isEnabled) {
  // Starting a trail leaves a ghost straight away rather than one interval later.
  if (isEnabled && !_isEnabled) _sinceSpawn = _settings.SpawnInterval;
  _isEnabled = isEnabled;
}

void GhostTrail::Clear() {
  _oldest = _count = 0;
  _sinceSpawn = _settings.SpawnInterval;
}

void GhostTrail::Update(float dt, const Skeleton& skeleton, const Affine2& skeletonToWorld) {
  const std::size_t capacity = _snapshots.size();
  for (std::size_t i = 0; i < _count; ++i) {
    // Live ghosts may wrap past the end of the ring: with capacity 20, _oldest 18 and _count 3
    // they sit in slots 18, 19 and 0.
    Snapshot& s = _snapshots[(_oldest + i) % capacity];
    s.Alpha -= _settings.FadeSpeed * dt;
  }
  // All ghosts fade at one speed from one start, so the faded-out ones are always the oldest.
  while (_count > 0 && _snapshots[_oldest].Alpha <= 0.f) {
    _oldest = (_oldest + 1) % capacity;
    --_count;
  }
  if (!_isEnabled || capacity == 0) return;
  _sinceSpawn += dt;
  if (_sinceSpawn < _settings.SpawnInterval) return;
  // The surplus is dropped, so one update leaves at most one ghost: 0.1 s at an interval of 0.04
  // gives one, not two.
  _sinceSpawn = 0.f;

  std::size_t slot;
  if (_count == capacity) {
    slot = _oldest;
    _oldest = (_oldest + 1) % capacity;
  } else {
    slot = (_oldest + _count) % capacity;
    ++_count;
  }
  std::span<const DrawItem> source = skeleton.DrawList();
  const std::size_t n = std::min(source.size(), _slotCapacity);
  DrawItem* out = _items.data() + slot * _slotCapacity;
  for (std::size_t i = 0; i < n; ++i) {
    out[i] = source[i];
    out[i].Transform = skeletonToWorld * source[i].Transform;
    out[i].Colour = source[i].Colour * _settings.Colour;
  }
  _snapshots[slot] = {n, _settings.StartAlpha};
}

GhostTrail::Ghost GhostTrail::GetGhost(std::size_t index) const {
  if (index >= _count) return {};
  const std::size_t slot = (_oldest + index) % _snapshots.size();
  const Snapshot& s = _snapshots[slot];
  return {std::span<const DrawItem>(_items.data() + slot * _slotCapacity, s.ItemCount), s.Alpha};
}

}  // namespace eng
