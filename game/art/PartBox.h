#pragma once
// Where a picture of each body part sits in its bone's space (world units, y up, facing +x). The
// rig in data/anim uses the same boxes as slot placements, so a picture drawn around its pivot
// lands on the joint.

#include <cstddef>
#include <cstdint>

namespace torvik {

enum class PartKind : int32_t {
  Head = 0,      // pivot: the neck
  Body = 1,      // pivot: the waist
  Arm = 2,       // pivot: the shoulder, upper arm hanging down to the elbow
  Leg = 3,       // pivot: the hip, thigh down to the knee
  HairTail = 4,  // pivot: the tie at the back of the head
  Tail = 5,      // pivot: the base of the spine
  Weapon = 6,    // pivot: the fist gripping it, stick along +x
  Effect = 7,    // centred
  Forearm = 8,   // pivot: the elbow, fist at the bottom
  Shin = 9,      // pivot: the knee, boot toe pointing +x
};

inline constexpr std::size_t kPartKindCount = 10;

// Where the joints sit along the limbs, in the upper bone's space: the lower part's pivot.
inline constexpr double kElbowY = -0.30;
inline constexpr double kKneeY = -0.48;

struct PartBox {
  double CenterX = 0.0;
  double CenterY = 0.0;
  double Width = 1.0;
  double Height = 1.0;

  static constexpr PartBox For(PartKind kind) {
    switch (kind) {
      case PartKind::Head:
        return {0.0, 0.235, 0.74, 0.75};
      case PartKind::Body:
        return {0.0, 0.28, 0.62, 0.86};
      case PartKind::Arm:
        return {0.0, -0.14, 0.26, 0.56};
      case PartKind::Leg:
        return {0.04, -0.275, 0.40, 0.72};
      case PartKind::Forearm:
        return {0.0, -0.15, 0.26, 0.56};
      case PartKind::Shin:
        return {0.04, -0.20, 0.40, 0.70};
      case PartKind::HairTail:
        return {-0.10, -0.20, 0.38, 0.72};
      case PartKind::Tail:
        return {-0.24, 0.06, 0.62, 0.54};
      case PartKind::Weapon:
        return {0.30, 0.0, 1.20, 0.16};
      case PartKind::Effect:
        return {0.0, 0.0, 1.0, 1.0};
    }
    return {};
  }
};

}  // namespace torvik
