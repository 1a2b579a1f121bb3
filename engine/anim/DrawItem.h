#pragma once
// One picture to draw for a skeleton: which attachment, where its quad lies and its colour.
#include <cstdint>
#include <string_view>

#include "engine/anim/NameTable.h"
#include "engine/math/Affine.h"
#include "engine/math/Vec.h"

namespace eng {

struct DrawItem {
  std::uint32_t Slot = 0;
  NameId Attachment = kNoName;
  std::string_view AttachmentName;  // interned, valid forever
  // Maps the unit square centred on the origin ([-0.5, 0.5] on both axes) onto the picture, in
  // the skeleton's space (or in world space inside a ghost snapshot).
  Affine2 Transform;
  Color Colour;  // slot colour x skeleton tint
};

}  // namespace eng
