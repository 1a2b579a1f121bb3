#pragma once
// A fighter drawn large on a page: the figure made the same way on every page that shows one,
// and its show-off move (one of the four basic attacks, then back to idle).
#include "engine/ui/SkeletonImage.h"

namespace torvik {

struct CharacterInfor;
class UiManager;

class FighterFigure {
 public:
  // A figure of `size` reference pixels under `parent`, its feet near the bottom; null when the
  // game has no fighter skeleton (a test without art).
  static eng::SkeletonImage* Make(eng::Widget& parent, UiManager& ui, eng::Vec2 anchor,
                                  eng::Vec2 position, float size, float pixelsPerUnit);
  // Dresses the figure as `fighter`.
  static void Dress(eng::SkeletonImage& figure, const CharacterInfor& fighter);
  // Plays `fighter`'s attack `comboIndex` (0..3) once, then loops idle; idle alone when the
  // fighter has no such attack.
  static void PlayAttack(eng::SkeletonImage& figure, const CharacterInfor& fighter, int comboIndex);
  // The unlock offers' show-off: attack `comboIndex` (wrapped above 3 to 0, then moved on) of a
  // fighter drawn from the whole catalogue, on this figure's body.
  static void PlayAnyFightersMove(eng::SkeletonImage& figure, int& comboIndex);
};

}  // namespace torvik
