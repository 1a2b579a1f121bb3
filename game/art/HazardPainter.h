#pragma once
// Paints the strip's breakable objects and traps with cairo: wooden, fire and ice barrels, the
// crate, ground spikes with their plate, the fire vent with its flame column, the blast flash,
// the soft shadow under them, the big fire ball (core, glow, trail, flames), the flying hazards
// (falling fire ball, its splash and target, warning band and sign, spit-fire crack) and the
// soap bubbles of slow maps. Pictures are named
// "hz_<thing>"; standing pictures have their foot on the bottom edge.

#include <string>
#include <string_view>
#include <vector>

#include "game/art/BakedImage.h"

namespace torvik {

class HazardPainter {
 public:
  static bool IsHazard(std::string_view name) { return name.substr(0, 3) == "hz_"; }
  static std::vector<std::string> Names();
  // Rasterises the named picture (RGBA8, not premultiplied); unknown names give false.
  static bool Bake(std::string_view name, double pixelsPerUnit, BakedImage& out,
                   std::string& error);
};

}  // namespace torvik
