/*
 * Finds the catalogue's highest HP, damage and ki, turns the given fighter's values into fractions
 * of those, and paints one labelled bar per stat downwards from the first row. Nothing is kept
 * between calls, so the maxima are worked out again on every draw.
 */
#include "game/ui/FighterStats.h"

#include <algorithm>

#include "game/core/CharacterInfor.h"
#include "game/profile/GameData.h"

namespace torvik {

using eng::Color;

eng::Vec2 FighterStats::Draw(eng::UiPainter& painter, eng::Vec2 firstRow, float scale,
                             const CharacterInfor& fighter) {
  const float s = scale;
  // Against the strongest of the catalogue.
  int maxHp = 1, maxDam = 1, maxKi = 1;
  // The maxima start at 1, so a missing or empty catalogue cannot lead to a division by zero.
  if (const GameData* p = GameData::Instance; p && p->CharacterInfors)
    for (const CharacterInfor& c : p->CharacterInfors->Items) {
      maxHp = std::max(maxHp, c.MaxHp);
      maxDam = std::max(maxDam, c.Attack123Dam + c.Attack4Dam);
      maxKi = std::max(maxKi, c.MaxKI);
    }
  struct Stat {
    const char* Label;
    float Fill;
    Color Tint;
  } stats[] = {
      {"HP", static_cast<float>(fighter.MaxHp) / static_cast<float>(maxHp), Color::Hex(0x4ADE6A)},
      {"DAMAGE",
       static_cast<float>(fighter.Attack123Dam + fighter.Attack4Dam) / static_cast<float>(maxDam),
       Color::Hex(0xFF6A4A)},
      {"KI", static_cast<float>(fighter.MaxKI) / static_cast<float>(maxKi), Color::Hex(0x4AA8FF)}};
  const float px = firstRow.x;
  float y = firstRow.y;
  for (const Stat& st : stats) {
    painter.Text(st.Label, {px - 320 * s, y - 30 * s, 220 * s, 60 * s}, 48 * s, Color::White(),
                 eng::FontFace::Title, eng::TextAlign::Left, true);
    const eng::UiRect bar{px - 100 * s, y - 18 * s, 420 * s, 36 * s};
    painter.FillRoundedRect(bar, 18 * s, eng::UiPaint::Solid(Color::Hex(0x000000, 0.5f)));
    eng::UiRect fill = bar;
    // A ratio of 0.5 fills 210 of the 420 units. The floor of 0.05 leaves a 21-unit sliver even at
    // zero, and the cap keeps the fill inside the bar.
    fill.W = bar.W * std::clamp(st.Fill, 0.05f, 1.f);
    painter.FillRoundedRect(fill, 18 * s, eng::UiPaint::Solid(st.Tint));
    y += kRowHeight * s;
  }
  return {px, y};
}

}  // namespace torvik
