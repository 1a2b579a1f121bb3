#pragma once
// Paints the body parts of a skin (and of the giant ape) with cairo, each in its part's bone
// space as laid out by PartBox.

#include <cstdint>

#include "game/art/Pen.h"
#include "game/art/SkinLook.h"

namespace torvik {

// Which half of a jointed limb a picture shows: above the elbow or knee, or below it (drawn in
// the lower bone's space, pivot at the joint).
enum class LimbPiece : int32_t { Upper = 0, Lower = 1 };

class FighterPainter {
 public:
  static void Head(Pen& pen, const SkinLook& skin);
  static void Body(Pen& pen, const SkinLook& skin);
  static void Arm(Pen& pen, const SkinLook& skin, bool isFront, LimbPiece piece);
  static void Leg(Pen& pen, const SkinLook& skin, LimbPiece piece);
  static void HairTailLock(Pen& pen, const SkinLook& skin);
  static void Tail(Pen& pen, const Rgb& fur);

  static void MonkeyHead(Pen& pen);
  static void MonkeyBody(Pen& pen);
  static void MonkeyArm(Pen& pen, bool isFront, LimbPiece piece);
  static void MonkeyLeg(Pen& pen, LimbPiece piece);

  static Rgb MonkeyFur() { return {0.42, 0.25, 0.13}; }

 private:
  static void Hair(Pen& pen, const SkinLook& skin, bool backLayer);
  static void Face(Pen& pen, const SkinLook& skin);
  static void Eye(Pen& pen, double cx, double cy, double w, double h, const Rgb& iris);
};

}  // namespace torvik
