#include "engine/anim/Animation.h"

#include <algorithm>

namespace eng {
namespace {

float Ease(CurveType curve, float t) {
  switch (curve) {
    case CurveType::Stepped:
      return 0.f;
    case CurveType::Smooth:
      return t * t * (3.f - 2.f * t);
    case CurveType::Linear:
      break;
  }
  return t;
}

// How many keys lie at or before `time` (the index upper_bound gives). `cursor` holds the count
// the last search found, or anything: it is used only when the keys before it are still at or
// before `time`, so the answer is always the bisection's.
template <typename Key>
std::size_t KeysUpTo(const std::vector<Key>& keys, float time, std::uint32_t* cursor) {
  const auto later = [](float t, const Key& k) { return t < k.Time; };
  std::size_t n = cursor ? *cursor : 0;
  if (!cursor || n > keys.size() || (n > 0 && later(time, keys[n - 1]))) {
    n = static_cast<std::size_t>(std::upper_bound(keys.begin(), keys.end(), time, later) -
                                 keys.begin());
  } else {
    while (n < keys.size() && !later(time, keys[n])) ++n;
  }
  if (cursor) *cursor = static_cast<std::uint32_t>(n);
  return n;
}

// Finds the key in force at `time` and how far (eased, 0..1) the value has moved towards the
// next key. Before the first key the first key holds; after the last the last one holds.
template <typename Key>
std::pair<std::size_t, float> Locate(const std::vector<Key>& keys, float time,
                                     std::uint32_t* cursor) {
  const std::size_t upTo = KeysUpTo(keys, time, cursor);
  if (upTo == 0) return {0, 0.f};
  const std::size_t i = upTo - 1;
  if (upTo == keys.size()) return {i, 0.f};
  const float span = keys[upTo].Time - keys[i].Time;
  if (span <= 0.f) return {i, 0.f};
  return {i, Ease(keys[i].Curve, (time - keys[i].Time) / span)};
}

template <typename Key>
auto SampleKeys(const std::vector<Key>& keys, float time, std::uint32_t* cursor) {
  auto [i, t] = Locate(keys, time, cursor);
  return t > 0.f ? Lerp(keys[i].Value, keys[i + 1].Value, t) : keys[i].Value;
}

}  // namespace

void Animation::Sample(float time, const SkeletonPose& setup, SkeletonPose& pose,
                       std::span<std::uint32_t> cursors) const {
  time = Clamp(time, 0.f, Duration);
  const bool hasCursors = cursors.size() >= CursorCount();
  auto cursor = [&](std::size_t i) { return hasCursors ? &cursors[i] : nullptr; };
  for (std::size_t b = 0; b < Bones.size(); ++b) {
    const BoneTimeline& tl = Bones[b];
    const BonePose& base = setup.Bones[tl.Bone];
    BonePose& bone = pose.Bones[tl.Bone];
    if (!tl.Rotate.empty())
      bone.Rotation = base.Rotation + SampleKeys(tl.Rotate, time, cursor(b * 3));
    if (!tl.Translate.empty()) {
      const Vec2 offset = SampleKeys(tl.Translate, time, cursor(b * 3 + 1));
      bone.X = base.X + offset.x;
      bone.Y = base.Y + offset.y;
    }
    if (!tl.Scale.empty()) {
      const Vec2 factor = SampleKeys(tl.Scale, time, cursor(b * 3 + 2));
      bone.ScaleX = base.ScaleX * factor.x;
      bone.ScaleY = base.ScaleY * factor.y;
    }
  }
  const std::size_t slotCursors = Bones.size() * 3;
  for (std::size_t s = 0; s < Slots.size(); ++s) {
    const SlotTimeline& tl = Slots[s];
    if (!tl.Colour.empty())
      pose.SlotColors[tl.Slot] = SampleKeys(tl.Colour, time, cursor(slotCursors + s * 2));
    // An attachment key changes the picture from its time on; before the first key the slot
    // keeps whatever the skeleton shows.
    if (tl.Attachment.empty()) continue;
    const std::size_t upTo = KeysUpTo(tl.Attachment, time, cursor(slotCursors + s * 2 + 1));
    if (upTo > 0) pose.SlotAttachments[tl.Slot] = tl.Attachment[upTo - 1].Attachment;
  }
}

}  // namespace eng
