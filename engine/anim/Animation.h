#pragma once
// One animation clip of a skeleton, with its names already resolved to bone and slot indexes:
// keyed bone and slot timelines plus named events. Read-only once loaded.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/anim/NameTable.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/math/Vec.h"

namespace eng {

// How a key eases towards the next one.
enum class CurveType : std::uint32_t {
  Linear = 0,
  Stepped = 1,  // holds the key's value until the next key
  Smooth = 2,   // cubic smoothstep, easing in and out
};

struct FloatKey {
  float Time = 0;  // seconds from the animation's start
  float Value = 0;
  CurveType Curve = CurveType::Linear;
};
struct Vec2Key {
  float Time = 0;
  Vec2 Value;
  CurveType Curve = CurveType::Linear;
};
struct ColorKey {
  float Time = 0;
  Color Value;
  CurveType Curve = CurveType::Linear;
};
struct AttachmentKey {
  float Time = 0;
  NameId Attachment = kNoName;  // kNoName hides the slot
};
struct EventKey {
  float Time = 0;
  NameId Name = kNoName;
  std::string_view NameText;  // interned, valid forever
};

struct BoneTimeline {
  std::uint32_t Bone = 0;
  std::vector<FloatKey> Rotate;    // degrees added to the setup rotation
  std::vector<Vec2Key> Translate;  // offset added to the setup position
  std::vector<Vec2Key> Scale;      // factors multiplying the setup scale
};
struct SlotTimeline {
  std::uint32_t Slot = 0;
  std::vector<AttachmentKey> Attachment;
  std::vector<ColorKey> Colour;  // replaces the slot's setup colour
};

struct Animation {
  NameId Name = kNoName;
  std::string_view NameText;  // interned, valid forever
  float Duration = 0;         // seconds
  std::vector<BoneTimeline> Bones;
  std::vector<SlotTimeline> Slots;
  std::vector<EventKey> Events;  // sorted by time

  // Writes this animation's values at `time` (clamped to [0, Duration]) over `pose`, which holds
  // the setup pose beforehand; bones and slots without timelines are left as they are.
  // `cursors` (CursorCount() entries, any values) remembers where each timeline's key search
  // ended: a play head moving forward a tick at a time then finds its keys in a step or two
  // instead of bisecting every timeline each frame. The values written do not depend on it.
  void Sample(float time, const SkeletonPose& setup, SkeletonPose& pose,
              std::span<std::uint32_t> cursors = {}) const;
  // Key cursors Sample takes: one per bone channel and slot channel, used or not.
  std::size_t CursorCount() const { return Bones.size() * 3 + Slots.size() * 2; }
};

}  // namespace eng
