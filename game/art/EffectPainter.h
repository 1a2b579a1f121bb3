#pragma once
// Paints the stick weapons and the effect pictures (glows, sparks, dust, beams, fire) with cairo.
// Effects are drawn white or near-white where the game tints them.

#include "game/art/Pen.h"

namespace torvik {

class EffectPainter {
 public:
  static void Stick(Pen& pen, int index);  // 1..3
  static void Glow(Pen& pen);
  static void Spark(Pen& pen);
  static void Dust(Pen& pen);
  static void BeamMiddle(Pen& pen);
  static void BeamCap(Pen& pen);
  static void FireOrb(Pen& pen);
  static void Flame(Pen& pen);
  static void Arrow(Pen& pen);  // points along +x
  static void Coin(Pen& pen);
  static void Heart(Pen& pen);
  static void Bar(Pen& pen);  // a flat white strip, stretched and tinted into gauges
  static void Ring(Pen& pen);
  static void Shield(Pen& pen);  // a curved wall of light on the +x side, the guard's barrier
  static void Bolt(Pen& pen);    // a ki bolt flying +x: a round head and a tapering tail  // a
                                 // soft-edged ring, squashed flat as a marker on the ground
};

}  // namespace torvik
