/*
 * Keeps a copy of one level's record and paints the map node from it. Init sets the level and must
 * come before the node is useful; UpdateState refreshes the copy from the profile and has to be
 * called again after progress, since drawing never looks at the profile.
 */
#include "game/ui/LevelItemUi.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/UiPainter.h"
#include "game/profile/GameData.h"

namespace torvik {

namespace {
using eng::Color;
using eng::Vec2;

// Starts at the top (-90 degrees) and steps by 36, alternating the full radius with 0.45 of it:
// for r = 22 the inner corners lie at 9.9.
void Star(eng::UiPainter& painter, Vec2 c, float r, Color fill) {
  std::array<Vec2, 10> points;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const float a = -1.5707963f + static_cast<float>(i) * 0.6283185f;
    const float radius = i % 2 == 0 ? r : r * 0.45f;
    points[i] = {c.x + std::cos(a) * radius, c.y + std::sin(a) * radius};
  }
  painter.FillPolygon(points, eng::UiPaint::Solid(fill));
}

}  // namespace

// Levels count from 0 but are labelled from 1, so level 4 reads "5".
void LevelItemUi::Init(int level) {
  Level = Index = level;
  _label = std::to_string(level + 1);
  Name = "Level " + _label;
  UpdateState();
}

bool LevelItemUi::UpdateState() {
  const GameData* profile = GameData::Instance;
  const auto* records = profile ? &profile->LevelUnlock.Levels : nullptr;
  // With no profile, or a level outside the records, the node is closed and has no stars.
  const bool hasRecord = records && Level >= 0 && Level < static_cast<int>(records->size());
  _isOpen = hasRecord && (*records)[static_cast<std::size_t>(Level)].IsOpen;
  _numStar = hasRecord ? (*records)[static_cast<std::size_t>(Level)].NumStar : 0;
  // An open level with 0 stars shows 1; the clamp then keeps a record of 5 within the three slots
  // drawn.
  if (_isOpen && _numStar == 0) _numStar = 1;
  _numStar = std::clamp(_numStar, 0, 3);
  if (_isOpen)
    SetUnlocked();
  else
    SetLocked();
  return _isOpen;
}

void LevelItemUi::OnDraw(eng::UiPainter& painter) {
  const eng::UiRect& r = Rect();
  // Measures below are for a node 190 wide; one 95 wide halves them.
  const float s = r.W / kSize;
  const Vec2 c{r.X + r.W * 0.5f, r.Y + r.H * 0.5f};
  const float radius = r.W * 0.42f;
  Color top, bottom, rim;
  if (!_isOpen) {
    top = Color::Hex(isBossLevel ? 0x6E4A52 : 0x5C6273);
    bottom = Color::Hex(isBossLevel ? 0x3A2228 : 0x2C303B);
    rim = Color::Hex(0x8A90A0);
  } else if (isBossLevel) {
    top = Color::Hex(0xFF6A4A);
    bottom = Color::Hex(0xA3190F);
    rim = Color::Hex(0xFFD5A0);
  } else {
    top = Color::Hex(0xFFE07A);
    bottom = Color::Hex(0xE08A14);
    rim = Color::Hex(0xFFF6D0);
  }
  // A shadow on the ground, the plate, its rim.
  painter.FillCircle({c.x, c.y + radius * 0.9f}, radius * 0.8f,
                     eng::UiPaint::Solid(Color::Hex(0x000000, 0.25f)));
  painter.FillCircle(c, radius, eng::UiPaint::Vertical(top, bottom, c.y - radius, c.y + radius));
  painter.Ring(c, radius - 8 * s, radius, rim);
  if (_isOpen) {
    painter.Text(_label, {c.x - radius, c.y - radius * 0.62f, radius * 2, radius * 1.2f}, 78 * s,
                 Color::White(), eng::FontFace::Title, eng::TextAlign::Center, true);
  } else {
    // A padlock: the shackle over the body.
    painter.Ring({c.x, c.y - 10 * s}, 18 * s, 27 * s, Color::Hex(0xD8DCE6));
    painter.FillRoundedRect({c.x - 34 * s, c.y - 8 * s, 68 * s, 52 * s}, 8 * s,
                            eng::UiPaint::Solid(Color::Hex(0xD8DCE6)));
    painter.FillCircle({c.x, c.y + 14 * s}, 7 * s, eng::UiPaint::Solid(Color::Hex(0x3A3F4C)));
  }
  // The stars won, in a row under the plate; empty slots stay dark.
  for (int i = 0; i < 3; ++i) {
    // Slots stand at -46, 0 and 46 from the centre, the middle one raised by 8.
    const Vec2 p{c.x + static_cast<float>(i - 1) * 46 * s,
                 c.y + radius + 22 * s - (i == 1 ? 8 * s : 0)};
    Star(painter, p, 22 * s, Color::Hex(0x1A1A22, 0.7f));
    // The smaller gold star leaves a dark rim of the slot showing.
    if (i < _numStar) Star(painter, p, 18 * s, Color::Hex(0xFFD23A));
  }
  if (FighterHead != eng::kNoTexture) {
    const float h = 120 * s;
    // The head starts 114 above the node's top and is 120 high, so it overlaps the node by 6 and
    // is mostly painted outside its rectangle.
    const eng::UiRect head{c.x - h * 0.5f, r.Y - h * 0.95f, h, h};
    painter.FillCircle({head.X + h * 0.5f, head.Y + h * 0.5f}, h * 0.52f,
                       eng::UiPaint::Solid(Color::Hex(0x1B2233, 0.85f)));
    painter.Picture(head, FighterHead, {}, Color::White());
  }
}

}  // namespace torvik
