#pragma once
// Paints the big bosses with cairo: the giant stone ape, the horned sorcerer and the clawed
// beast part by part (body, head, limbs, cape, staff, tail), their projectiles (the molten
// boulder, the descending claw, the ground crack, the lightning segment) and the portraits of
// the big-boss bar. Pictures are named "bb_<thing>"; each is drawn in its bone's space around
// the joint, in the box its slot places it in (data/anim/boss_*.json use the same boxes).

#include <string>
#include <string_view>
#include <vector>

#include "game/art/BakedImage.h"

namespace torvik {

class BossPainter {
 public:
  static bool IsBoss(std::string_view name) { return name.substr(0, 3) == "bb_"; }
  static std::vector<std::string> Names();
  // Rasterises the named picture (RGBA8, not premultiplied); unknown names give false.
  static bool Bake(std::string_view name, double pixelsPerUnit, BakedImage& out,
                   std::string& error);
  // The picture's box in its bone's space (centre and size, world units); false when unknown.
  static bool BoxOf(std::string_view name, double& cx, double& cy, double& w, double& h);
};

}  // namespace torvik
