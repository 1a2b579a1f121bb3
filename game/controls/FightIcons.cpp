/*
 * Paints the fight icons from simple painter shapes placed around a centre, with offsets written
 * as fractions of the half-size `s` and y growing downwards. A name from a data file becomes an
 * icon through FromName, Drawer wraps that icon in a callback, and the callback ends in Draw,
 * which picks the shape. Later shapes cover earlier ones, so the order of the paint calls is part
 * of each picture.
 */
#include "game/controls/FightIcons.h"

#include <array>
#include <cmath>
#include <iterator>

namespace torvik {

using eng::Color;
using eng::kPi;
using eng::UiPaint;
using eng::UiPainter;
using eng::UiRect;
using eng::Vec2;

namespace {

// Unit vector for an angle in radians measured clockwise from straight up: 0 gives (0, -1), a
// quarter turn gives (1, 0).
Vec2 Dir(float angle) { return {std::sin(angle), -std::cos(angle)}; }

// A rectangle from two corners given in units of `s` from the centre: with `s` 50, x0 = -0.42 lies
// 21 left of `c`.
UiRect Box(Vec2 c, float s, float x0, float y0, float x1, float y1) {
  return UiRect::FromMinMax(c + Vec2{x0, y0} * s, c + Vec2{x1, y1} * s);
}

// None has no row, so the text "None" is answered like an unknown name.
constexpr std::pair<std::string_view, FightIcon> kNames[] = {
    {"Fist", FightIcon::Fist},   {"Speed", FightIcon::Speed}, {"Shield", FightIcon::Shield},
    {"Flame", FightIcon::Flame}, {"Star", FightIcon::Star},   {"Ball", FightIcon::Ball},
};

}  // namespace

std::optional<FightIcon> FightIcons::FromName(std::string_view name) {
  for (const auto& [text, icon] : kNames)
    if (text == name) return icon;
  return std::nullopt;
}

// The icon is captured by value, so the drawer can be kept after this call has returned.
eng::TouchIconDrawer FightIcons::Drawer(FightIcon icon) {
  return [icon](UiPainter& painter, Vec2 centre, float s, Color fill, Color ink) {
    Draw(painter, icon, centre, s, fill, ink);
  };
}

void FightIcons::Draw(UiPainter& painter, FightIcon icon, Vec2 centre, float s, Color fill,
                      Color ink) {
  switch (icon) {
    case FightIcon::Fist:
      Fist(painter, centre, s, fill, ink);
      break;
    case FightIcon::Speed:
      Speed(painter, centre, s, fill);
      break;
    case FightIcon::Shield:
      Shield(painter, centre, s, fill, ink);
      break;
    case FightIcon::Flame:
      Flame(painter, centre, s, fill, ink);
      break;
    case FightIcon::Star:
      Star(painter, centre, s, fill, ink);
      break;
    case FightIcon::Ball:
      Ball(painter, centre, s, fill, ink);
      break;
    // None, or a number outside the enum, still gets a plain dot, so the button is not left blank.
    default:
      painter.FillCircle(centre, s * 0.3f, UiPaint::Solid(fill));
      break;
  }
}

// Builds one polygon from the tip and 39 points along the round end. It relies on `tip` lying
// outside the circle; otherwise a plain circle is painted instead.
void FightIcons::Teardrop(UiPainter& painter, Vec2 tip, Vec2 centre, float radius,
                          const UiPaint& paint) {
  Vec2 toTip = tip - centre;
  float d = toTip.Length();
  std::array<Vec2, 40> points;
  // From inside the circle there are no tangents, and acos of a ratio above 1 is not a number. The
  // extra 1% also catches a tip so close to the rim that the point would not show.
  if (d <= radius * 1.01f) {
    painter.FillCircle(centre, radius, paint);
    return;
  }
  // The outline leaves the tip along the two tangents of the round end.
  const float heading = std::atan2(toTip.x, -toTip.y);
  // The angle at the centre between the tip and a tangent point, whose cosine is radius / d. With
  // d twice the radius it is 60 degrees, so the arc covers the other 240.
  const float beta = std::acos(radius / d);
  const int arc = static_cast<int>(points.size()) - 1;
  points[0] = tip;
  // `arc` is 39 and k ends at 38; dividing by arc - 1 puts the last point exactly on the second
  // tangent, where the outline closes back to the tip.
  for (int k = 0; k < arc; ++k) {
    float a =
        heading + beta + (2 * kPi - 2 * beta) * static_cast<float>(k) / static_cast<float>(arc - 1);
    points[static_cast<std::size_t>(k + 1)] = centre + Dir(a) * radius;
  }
  painter.FillPolygon(points, paint);
}

void FightIcons::Fist(UiPainter& p, Vec2 c, float s, Color fill, Color ink) {
  const UiPaint white = UiPaint::Solid(fill);
  // Back of the hand and wrist, then four knuckles with gaps between them, then the thumb.
  p.FillRoundedRect(Box(c, s, -0.42f, 0.55f, 0.42f, 0.98f), 0.1f * s, white);
  p.FillRoundedRect(Box(c, s, -0.78f, -0.2f, 0.74f, 0.68f), 0.3f * s, white);
  // Knuckles are 0.355 wide at steps of 0.385, which leaves gaps of 0.03. Their tops differ: -0.5
  // for the first, -0.66 for the middle two and -0.56 for the last.
  for (int i = 0; i < 4; ++i) {
    float x0 = -0.78f + 0.385f * static_cast<float>(i);
    float top = i == 0 ? -0.5f : -0.66f + (i == 3 ? 0.1f : 0.f);
    p.FillRoundedRect(Box(c, s, x0, top, x0 + 0.355f, 0.05f), 0.17f * s, white);
  }
  for (int i = 1; i < 4; ++i) {
    // The middle of the gap left of knuckle i: for i = 1 the gap runs from -0.425 to -0.395 and x
    // is -0.41.
    float x = -0.78f + 0.385f * static_cast<float>(i) - 0.015f;
    p.Line(c + Vec2{x, -0.5f} * s, c + Vec2{x, -0.05f} * s, 0.06f * s, ink);
  }
  // The thumb folded across the fingers.
  p.FillRoundedRect(Box(c, s, -0.82f, 0.02f, 0.22f, 0.36f), 0.17f * s, UiPaint::Solid(ink));
  // Slightly smaller than the ink shape beneath it, so a rim of about 0.05 stays visible and sets
  // the thumb off from the white hand.
  p.FillRoundedRect(Box(c, s, -0.76f, 0.07f, 0.17f, 0.31f), 0.12f * s, white);
  p.Line(c + Vec2{0.36f, 0.3f} * s, c + Vec2{0.55f, 0.22f} * s, 0.06f * s, ink);
}

void FightIcons::Speed(UiPainter& p, Vec2 c, float s, Color fill) {
  // Each row is a height, then the line's left and right ends; the height comes first, so the
  // points below read l[1] and l[2] as x.
  const float lines[3][3] = {
      {-0.42f, -0.95f, -0.25f}, {0.f, -1.0f, 0.05f}, {0.42f, -0.85f, -0.25f}};
  Color faded = fill;
  for (const auto& l : lines) {
    // Worked out from `fill.a` on each pass, so the fading does not build up from line to line.
    faded.a = fill.a * (l[0] == 0 ? 1.f : 0.8f);
    p.Line(c + Vec2{l[1], l[0]} * s, c + Vec2{l[2], l[0]} * s, 0.16f * s, faded);
  }
  // A bold arrowhead pointing the way of the dash.
  const float t = 0.26f * s;
  p.Line(c + Vec2{0.25f, -0.62f} * s, c + Vec2{0.85f, 0.f} * s, t, fill);
  p.Line(c + Vec2{0.85f, 0.f} * s, c + Vec2{0.25f, 0.62f} * s, t, fill);
}

void FightIcons::Shield(UiPainter& p, Vec2 c, float s, Color fill, Color ink) {
  // Writes the shield scaled by `k` and shifted by `offset`. The points fill the array exactly: 5
  // for the shoulders, 11 for the right side and 10 for the left make 26, so a change to `curve`
  // needs a new array size too.
  auto outline = [&](float k, Vec2 offset, std::array<Vec2, 26>& out) {
    // Flat shoulders, a slight crown, straight sides that curve into a point.
    std::size_t n = 0;
    out[n++] = {-0.74f, -0.68f};
    out[n++] = {-0.36f, -0.76f};
    out[n++] = {0.f, -0.88f};
    out[n++] = {0.36f, -0.76f};
    out[n++] = {0.74f, -0.68f};
    const int curve = 10;
    for (int i = 0; i <= curve;
         ++i) {  // right side: (0.74,-0.2) -> (0, 0.95), control (0.72, 0.55)
      float t = static_cast<float>(i) / curve;
      Vec2 a{0.74f, -0.2f}, b{0.72f, 0.55f}, e{0.f, 0.95f};
      out[n++] = a * ((1 - t) * (1 - t)) + b * (2 * t * (1 - t)) + e * (t * t);
    }
    // Starts at curve - 1 because the bottom point lies on the centre line and is already written.
    // The right side begins at index 5, after the shoulders.
    for (int i = curve - 1; i >= 0; --i) {  // the mirror image back up the left side
      Vec2 q = out[5 + static_cast<std::size_t>(i)];
      out[n++] = {-q.x, q.y};
    }
    // Scaling comes last: the mirroring above flips x around 0, which holds only while the points
    // are still relative to the centre.
    for (auto& v : out) v = c + (v * k + offset) * s;
  };
  std::array<Vec2, 26> path;
  outline(1, {}, path);
  p.FillPolygon(path, UiPaint::Solid(fill));
  // Three nested shields, the full one, 0.7 and 0.46, leave an ink band between a white rim and a
  // white core.
  outline(0.7f, {0, 0.02f}, path);
  p.FillPolygon(path, UiPaint::Solid(ink));
  outline(0.46f, {0, 0.03f}, path);
  p.FillPolygon(path, UiPaint::Solid(fill));
}

void FightIcons::Flame(UiPainter& p, Vec2 c, float s, Color fill, Color ink) {
  const UiPaint white = UiPaint::Solid(fill);
  // The two side tongues go first so that the tall middle one covers their inner edges; the ink
  // hollow and its small white core then go on top.
  Teardrop(p, c + Vec2{-0.78f, -0.42f} * s, c + Vec2{-0.38f, 0.45f} * s, 0.36f * s, white);
  Teardrop(p, c + Vec2{0.8f, -0.3f} * s, c + Vec2{0.4f, 0.47f} * s, 0.34f * s, white);
  Teardrop(p, c + Vec2{0.08f, -1.0f} * s, c + Vec2{0.f, 0.35f} * s, 0.6f * s, white);
  Teardrop(p, c + Vec2{-0.1f, -0.3f} * s, c + Vec2{0.f, 0.5f} * s, 0.32f * s, UiPaint::Solid(ink));
  Teardrop(p, c + Vec2{0.02f, 0.08f} * s, c + Vec2{0.f, 0.6f} * s, 0.15f * s, white);
}

void FightIcons::Star(UiPainter& p, Vec2 c, float s, Color fill, Color ink) {
  std::array<Vec2, 16> points;
  // Sixteen points, 22.5 degrees apart: i = 0, 4, 8, 12 reach 1.0 on the axes, i = 2, 6, 10, 14
  // reach 0.72 on the diagonals, and the odd ones fall back to 0.4.
  for (std::size_t i = 0; i < points.size(); ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(points.size());
    // Long rays on the diagonals and axes alternate with short ones: a burst, not a badge.
    float r = i % 2 == 1 ? 0.4f : (i % 4 == 0 ? 1.0f : 0.72f);
    points[i] = c + Dir(a) * (r * s);
  }
  p.FillPolygon(points, UiPaint::Solid(fill));
  p.FillCircle(c, 0.3f * s, UiPaint::Solid(ink));
  p.FillCircle(c, 0.16f * s, UiPaint::Solid(fill));
}

void FightIcons::Ball(UiPainter& p, Vec2 c, float s, Color fill, Color ink) {
  // The ball sits right of the centre to leave room for its trail on the left.
  Vec2 ball = c + Vec2{0.22f, 0} * s;
  for (int i = -1; i <= 1; ++i) {
    float y = 0.36f * static_cast<float>(i) * s;
    Color trail = fill;
    trail.a *= i == 0 ? 0.9f : 0.6f;
    // The outer trails start 0.25 later than the middle one, at -0.9 against -1.15. All three end
    // inside the ball's radius of 0.62, so the disc painted afterwards hides their ends.
    p.Line(ball + Vec2{-1.15f * s + std::abs(static_cast<float>(i)) * 0.25f * s, y},
           ball + Vec2{-0.35f * s, y}, 0.14f * s, trail);
  }
  p.Glow(ball, 0.62f * s, 0.85f * s, Color{fill.r, fill.g, fill.b, fill.a * 0.45f});
  p.FillCircle(ball, 0.62f * s, UiPaint::Solid(fill));
  p.Ring(ball, 0.36f * s, 0.46f * s, ink);
  p.FillCircle(ball + Vec2{-0.16f, -0.16f} * s, 0.13f * s, UiPaint::Solid(ink));
}

}  // namespace torvik
