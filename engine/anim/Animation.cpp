#include "engine/anim/Animation.h"

#include <algorithm>
#include <iterator>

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

// Finds the key in force at `time` and how far (eased, 0..1) the value has moved towards the
// next key. Before the first key the first key holds; after the last the last one holds.
template <typename Key>
std::pair<std::size_t, float> Locate(const std::vector<Key>& keys, float time) {
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& k) { return t < k.Time; });
  if (next == keys.begin()) return {0, 0.f};
  const std::size_t i = static_cast<std::size_t>(next - keys.begin()) - 1;
  if (next == keys.end()) return {i, 0.f};
  const float span = next->Time - keys[i].Time;
  if (span <= 0.f) return {i, 0.f};
  return {i, Ease(keys[i].Curve, (time - keys[i].Time) / span)};
}

float SampleFloat(const std::vector<FloatKey>& keys, float time) {
  auto [i, t] = Locate(keys, time);
  return t > 0.f ? Lerp(keys[i].Value, keys[i + 1].Value, t) : keys[i].Value;
}
Vec2 SampleVec2(const std::vector<Vec2Key>& keys, float time) {
  auto [i, t] = Locate(keys, time);
  return t > 0.f ? Lerp(keys[i].Value, keys[i + 1].Value, t) : keys[i].Value;
}
Color SampleColor(const std::vector<ColorKey>& keys, float time) {
  auto [i, t] = Locate(keys, time);
  return t > 0.f ? Lerp(keys[i].Value, keys[i + 1].Value, t) : keys[i].Value;
}

}  // namespace

void Animation::Sample(float time, const SkeletonPose& setup, SkeletonPose& pose) const {
  time = Clamp(time, 0.f, Duration);
  for (const BoneTimeline& tl : Bones) {
    const BonePose& base = setup.Bones[tl.Bone];
    BonePose& bone = pose.Bones[tl.Bone];
    if (!tl.Rotate.empty()) bone.Rotation = base.Rotation + SampleFloat(tl.Rotate, time);
    if (!tl.Translate.empty()) {
      const Vec2 offset = SampleVec2(tl.Translate, time);
      bone.X = base.X + offset.x;
      bone.Y = base.Y + offset.y;
    }
    if (!tl.Scale.empty()) {
      const Vec2 factor = SampleVec2(tl.Scale, time);
      bone.ScaleX = base.ScaleX * factor.x;
      bone.ScaleY = base.ScaleY * factor.y;
    }
  }
  for (const SlotTimeline& tl : Slots) {
    if (!tl.Colour.empty()) pose.SlotColors[tl.Slot] = SampleColor(tl.Colour, time);
    // An attachment key changes the picture from its time on; before the first key the slot
    // keeps whatever the skeleton shows.
    if (!tl.Attachment.empty() && time >= tl.Attachment.front().Time) {
      auto next = std::upper_bound(tl.Attachment.begin(), tl.Attachment.end(), time,
                                   [](float t, const AttachmentKey& k) { return t < k.Time; });
      pose.SlotAttachments[tl.Slot] = std::prev(next)->Attachment;
    }
  }
}

}  // namespace eng
