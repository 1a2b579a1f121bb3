#pragma once
// A fighter's stats as the fighter pages show them: HP, damage and ki as bars against the
// strongest fighter of the catalogue, one under the other.
#include "engine/ui/UiPainter.h"

namespace torvik {

struct CharacterInfor;

class FighterStats {
 public:
  static constexpr float kRowHeight = 110;  // reference pixels between two bars

  // The three rows, the first centred on `firstRow` (screen pixels), `scale` screen pixels per
  // reference pixel; returns the centre of the row after the last.
  static eng::Vec2 Draw(eng::UiPainter& painter, eng::Vec2 firstRow, float scale,
                        const CharacterInfor& fighter);
};

}  // namespace torvik
