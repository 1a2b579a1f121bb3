#pragma once
// How one numbered skin looks: the choices the painters read to draw its head, body, arms and legs.

#include <cstdint>
#include <string>

#include "game/art/Rgb.h"

namespace torvik {

enum class HairShape : int32_t {
  Spiky = 0,
  Swept = 1,
  Crop = 2,
  Long = 3,
  Mohawk = 4,
  Bob = 5,
  Messy = 6,
  Bun = 7,
  Bald = 8,
  Afro = 9,
  Fringe = 10,
  Wild = 11,
};

enum class HairTail : int32_t {
  None = 0,
  Ponytail = 1,
  Braid = 2,
};

enum class Outfit : int32_t {
  Gi = 0,
  Tank = 1,
  Jacket = 2,
  Vest = 3,
  Tunic = 4,
  Hoodie = 5,
  Bare = 6,
};

// Face pieces that set rivals and thugs apart from the heroes.
enum class FaceExtra : int32_t {
  None = 0,
  Mask = 1,
  Bandana = 2,
  Scar = 3,
  Shades = 4,
  Headband = 5,
};

// The build a skin is drawn with: how broad its shoulders, limbs and waist are, so a roster
// reads as different people at thumbnail size and not only by hair.
enum class BodyBuild : int32_t {
  Regular = 0,
  Slim = 1,
  Heavy = 2,
  Tall = 3,  // long and lean: narrow waist, broad shoulders, long boots
  Kid = 4,   // small and round: soft limbs, big eyes
};

struct SkinLook {
  int Number = 0;
  std::string Name;
  HairShape Hair = HairShape::Spiky;
  Rgb HairColor;
  HairTail Tail = HairTail::None;
  Rgb SkinTone;
  Rgb EyeColor;
  Outfit Top = Outfit::Gi;
  Rgb OutfitColor;
  Rgb TrimColor;
  Rgb UndershirtColor;
  Rgb BeltColor;
  Rgb TrousersColor;
  Rgb BootColor;
  bool HasGloves = false;
  Rgb GloveColor;
  FaceExtra Extra = FaceExtra::None;
  Rgb ExtraColor;
  BodyBuild Build = BodyBuild::Regular;
  // How tall the body stands against the shared rig (1 = the rig as authored). The head keeps its
  // size, so a tall fighter is a longer frame, not a bigger one, and a kid a big head on a small
  // one.
  float Height = 1;
  // The colour of the fighter's ki: the tail of its bolts. Without one the bolt takes the colour
  // of its side (player blue, enemy red).
  bool HasKiColor = false;
  Rgb KiColor;
  bool HasMonkeyTail = false;  // the skin also owns a "Torvik_NN_tail" picture
};

}  // namespace torvik
