#pragma once
// The animatable state of a skeleton: each bone's local pose and each slot's colour and
// animation-chosen attachment. Animations are sampled into it and blended between two of them.
#include <cstdint>
#include <vector>

#include "engine/anim/NameTable.h"
#include "engine/math/Vec.h"

namespace eng {

struct BonePose {
  float X = 0, Y = 0;            // units, in the parent bone's space
  float Rotation = 0;            // degrees, counter-clockwise
  float ScaleX = 1, ScaleY = 1;  // factors
};

// Marks a slot whose attachment no timeline chose, so the slot shows its own attachment.
inline constexpr NameId kUnkeyedAttachment = 0xFFFFFFFFu;

struct SkeletonPose {
  std::vector<BonePose> Bones;
  std::vector<Color> SlotColors;
  std::vector<NameId> SlotAttachments;  // kUnkeyedAttachment, kNoName (hidden) or a picture

  void Resize(std::size_t boneCount, std::size_t slotCount) {
    Bones.resize(boneCount);
    SlotColors.resize(slotCount);
    SlotAttachments.resize(slotCount, kUnkeyedAttachment);
  }
};

}  // namespace eng
