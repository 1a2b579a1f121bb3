/*
 * Draws one pictogram per kind from circles, polygons and thick lines, afresh at each OnDraw.
 * Shapes are placed by fractions of h, half the shorter side, around the centre c, with y growing
 * downwards, so an icon scales with its rectangle. They are painted back to front: dark or red
 * details go over the body and follow the tint's alpha, and the strike of a crossed icon comes
 * last. The coin and the diamond keep their own colours whatever the tint, while the star takes
 * just its alpha.
 */
#include "game/ui/PaintedIcon.h"

#include <array>
#include <cmath>

namespace torvik {

namespace {
using eng::Color;
using eng::UiPaint;
using eng::Vec2;
constexpr float kPi = 3.14159265f;
}  // namespace

void PaintedIcon::OnDraw(eng::UiPainter& painter) {
  const eng::UiRect& r = Rect();
  const Vec2 c = r.Center();
  // The shorter side rules, so a 120 by 80 rectangle gives s = 80 and h = 40 and the picture is
  // not stretched.
  const float s = std::min(r.W, r.H);
  const float h = s * 0.5f;
  const Color ink = Tint;
  switch (Kind) {
    case IconKind::Coin: {
      // The dark disc sits 4% of s lower and is painted first, so its lower edge shows as the
      // coin's rim.
      painter.FillCircle({c.x, c.y + s * 0.04f}, h, UiPaint::Solid(Color::Hex(0x9A4A05)));
      painter.FillCircle(
          c, h, UiPaint::Vertical(Color::Hex(0xFFF08A), Color::Hex(0xE08A12), c.y - h, c.y + h));
      painter.Ring(c, h * 0.68f, h * 0.8f, Color::Hex(0xB8620A, 0.85f));
      painter.FillCircle({c.x - h * 0.3f, c.y - h * 0.32f}, h * 0.18f,
                         UiPaint::Solid(Color::Hex(0xFFFFFF, 0.7f)));
      break;
    }
    case IconKind::Diamond: {
      // Runs from the left corner over the flat top to the right corner and down to the point;
      // both fill and outline rely on this order.
      std::array<Vec2, 5> gem{Vec2{c.x - h, c.y - h * 0.25f}, Vec2{c.x - h * 0.5f, c.y - h * 0.8f},
                              Vec2{c.x + h * 0.5f, c.y - h * 0.8f}, Vec2{c.x + h, c.y - h * 0.25f},
                              Vec2{c.x, c.y + h}};
      painter.FillPolygon(
          gem, UiPaint::Vertical(Color::Hex(0xC9F6FF), Color::Hex(0x2A7BFF), c.y - h, c.y + h));
      painter.Polyline(gem, s * 0.05f, Color::Hex(0x0B2E7A), true);
      painter.Line({c.x - h, c.y - h * 0.25f}, {c.x + h, c.y - h * 0.25f}, s * 0.04f,
                   Color::Hex(0x0B2E7A, 0.7f));
      break;
    }
    case IconKind::Star: {
      std::array<Vec2, 10> star{};
      for (std::size_t i = 0; i < star.size(); ++i) {
        // Ten points 36 degrees apart, clockwise from the top, swing between the outer radius h
        // and the inner 0.45h. The lower tips reach just 0.81h below the centre while the top one
        // reaches h above it, so 0.08h is added to y to balance the star.
        float a = static_cast<float>(i) * kPi / 5;
        float rad = i % 2 == 0 ? h : h * 0.45f;
        star[i] = {c.x + rad * std::sin(a), c.y - rad * std::cos(a) + h * 0.08f};
      }
      painter.FillPolygon(star, UiPaint::Vertical(Color::Hex(0xFFF6A8, ink.a),
                                                  Color::Hex(0xF0A010, ink.a), c.y - h, c.y + h));
      painter.Polyline(star, s * 0.05f, Color::Hex(0x7A3A02, ink.a), true);
      break;
    }
    case IconKind::Play:
    case IconKind::Next: {
      // Moves the triangle of Next left to make room for its bar: the tip goes from 0.75h to 0.4h,
      // and the bar stands at 0.72h.
      const float back = Kind == IconKind::Next ? h * 0.35f : 0.f;
      std::array<Vec2, 3> tri{Vec2{c.x - h * 0.55f - back, c.y - h * 0.75f},
                              Vec2{c.x + h * 0.75f - back, c.y},
                              Vec2{c.x - h * 0.55f - back, c.y + h * 0.75f}};
      painter.FillPolygon(tri, UiPaint::Solid(ink));
      if (Kind == IconKind::Next)
        painter.Line({c.x + h * 0.72f, c.y - h * 0.7f}, {c.x + h * 0.72f, c.y + h * 0.7f},
                     s * 0.16f, ink);
      break;
    }
    case IconKind::Replay: {
      const float rad = h * 0.62f;
      std::array<Vec2, 20> arc{};
      for (std::size_t i = 0; i < arc.size(); ++i) {
        // The angle goes clockwise from the top, from 0.9 to about 5.58 radians in 19 equal steps,
        // which leaves a gap of 1.6 radians across the top for the arrow head.
        float a = 0.9f + (2 * kPi - 1.6f) * static_cast<float>(i) / (arc.size() - 1);
        arc[i] = {c.x + rad * std::sin(a), c.y - rad * std::cos(a)};
      }
      painter.Polyline(arc, s * 0.14f, ink);
      // The head hangs on the arc's last point but has a fixed slant, so a new end angle would
      // move it without turning it.
      Vec2 tip = arc.back();
      std::array<Vec2, 3> head{Vec2{tip.x - h * 0.42f, tip.y - h * 0.05f},
                               Vec2{tip.x + h * 0.3f, tip.y - h * 0.4f},
                               Vec2{tip.x + h * 0.18f, tip.y + h * 0.38f}};
      painter.FillPolygon(head, UiPaint::Solid(ink));
      break;
    }
    case IconKind::Home: {
      std::array<Vec2, 3> roof{Vec2{c.x - h * 0.9f, c.y - h * 0.05f}, Vec2{c.x, c.y - h * 0.85f},
                               Vec2{c.x + h * 0.9f, c.y - h * 0.05f}};
      painter.FillPolygon(roof, UiPaint::Solid(ink));
      // The walls start 0.05h above the roof's base, so no seam shows between the two.
      painter.FillRect({c.x - h * 0.6f, c.y - h * 0.1f, h * 1.2f, h * 0.9f}, UiPaint::Solid(ink));
      painter.FillRect({c.x - h * 0.18f, c.y + h * 0.3f, h * 0.36f, h * 0.5f},
                       UiPaint::Solid(Color::Hex(0x1A2440, ink.a)));
      break;
    }
    case IconKind::Flash: {
      std::array<Vec2, 6> bolt{
          Vec2{c.x + h * 0.2f, c.y - h * 0.9f},   Vec2{c.x - h * 0.55f, c.y + h * 0.1f},
          Vec2{c.x - h * 0.02f, c.y + h * 0.1f},  Vec2{c.x - h * 0.25f, c.y + h * 0.9f},
          Vec2{c.x + h * 0.55f, c.y - h * 0.15f}, Vec2{c.x + h * 0.02f, c.y - h * 0.15f}};
      painter.FillPolygon(bolt, UiPaint::Solid(ink));
      break;
    }
    case IconKind::Fullscreen: {
      // Four corner brackets pointing out.
      for (int i = 0; i < 4; ++i) {
        // i picks the corner: 0 is top left, 1 top right, 2 bottom left, 3 bottom right. The arms
        // subtract the signs and so run back towards the centre, from -0.8h to -0.3h across for
        // corner 0.
        const float sx = i % 2 == 0 ? -1.f : 1.f, sy = i < 2 ? -1.f : 1.f;
        Vec2 corner{c.x + sx * h * 0.8f, c.y + sy * h * 0.7f};
        painter.Line(corner, {corner.x - sx * h * 0.5f, corner.y}, s * 0.12f, ink);
        painter.Line(corner, {corner.x, corner.y - sy * h * 0.45f}, s * 0.12f, ink);
      }
      break;
    }
    case IconKind::Vsync: {
      // A screen whose rows line up with the bars beside it.
      painter.FillRoundedRect({c.x - h * 0.9f, c.y - h * 0.7f, h * 1.8f, h * 1.2f}, h * 0.15f,
                              UiPaint::Solid(ink));
      for (int i = 0; i < 3; ++i) {
        const float y = c.y - h * 0.4f + static_cast<float>(i) * h * 0.3f;
        painter.Line({c.x - h * 0.6f, y}, {c.x + h * 0.6f, y}, s * 0.06f,
                     Color::Hex(0x1A2440, ink.a));
      }
      painter.FillRect({c.x - h * 0.5f, c.y + h * 0.7f, h, h * 0.14f}, UiPaint::Solid(ink));
      break;
    }
    case IconKind::Gear: {
      for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * kPi / 4;
        Vec2 d{std::sin(a), -std::cos(a)};
        // The teeth start at 0.45h, under the disc of 0.62h painted next, so their inner ends are
        // covered.
        painter.Line(c + d * (h * 0.45f), c + d * (h * 0.88f), s * 0.17f, ink);
      }
      painter.FillCircle(c, h * 0.62f, UiPaint::Solid(ink));
      painter.FillCircle(c, h * 0.26f, UiPaint::Solid(Color::Hex(0x1A2440, ink.a)));
      break;
    }
    case IconKind::Video: {
      painter.FillRoundedRect({c.x - h * 0.9f, c.y - h * 0.6f, h * 1.3f, h * 1.2f}, h * 0.2f,
                              UiPaint::Solid(ink));
      std::array<Vec2, 4> lens{
          Vec2{c.x + h * 0.45f, c.y - h * 0.15f}, Vec2{c.x + h * 0.95f, c.y - h * 0.5f},
          Vec2{c.x + h * 0.95f, c.y + h * 0.5f}, Vec2{c.x + h * 0.45f, c.y + h * 0.15f}};
      painter.FillPolygon(lens, UiPaint::Solid(ink));
      std::array<Vec2, 3> play{Vec2{c.x - h * 0.45f, c.y - h * 0.3f}, Vec2{c.x + h * 0.05f, c.y},
                               Vec2{c.x - h * 0.45f, c.y + h * 0.3f}};
      painter.FillPolygon(play, UiPaint::Solid(Color::Hex(0xB3261E, ink.a)));
      break;
    }
    case IconKind::Close: {
      painter.Line({c.x - h * 0.6f, c.y - h * 0.6f}, {c.x + h * 0.6f, c.y + h * 0.6f}, s * 0.18f,
                   ink);
      painter.Line({c.x + h * 0.6f, c.y - h * 0.6f}, {c.x - h * 0.6f, c.y + h * 0.6f}, s * 0.18f,
                   ink);
      break;
    }
    case IconKind::Back: {
      std::array<Vec2, 3> head{Vec2{c.x - h * 0.85f, c.y}, Vec2{c.x - h * 0.1f, c.y - h * 0.7f},
                               Vec2{c.x - h * 0.1f, c.y + h * 0.7f}};
      painter.FillPolygon(head, UiPaint::Solid(ink));
      // Starts inside the head, whose base is at -0.1h, so the two join without a gap.
      painter.Line({c.x - h * 0.3f, c.y}, {c.x + h * 0.8f, c.y}, s * 0.2f, ink);
      break;
    }
    case IconKind::Sound:
    case IconKind::Vibration: {
      if (Kind == IconKind::Sound) {
        std::array<Vec2, 6> horn{
            Vec2{c.x - h * 0.85f, c.y - h * 0.3f}, Vec2{c.x - h * 0.4f, c.y - h * 0.3f},
            Vec2{c.x + h * 0.1f, c.y - h * 0.8f},  Vec2{c.x + h * 0.1f, c.y + h * 0.8f},
            Vec2{c.x - h * 0.4f, c.y + h * 0.3f},  Vec2{c.x - h * 0.85f, c.y + h * 0.3f}};
        painter.FillPolygon(horn, UiPaint::Solid(ink));
      } else {
        painter.FillRoundedRect({c.x - h * 0.35f, c.y - h * 0.8f, h * 0.7f, h * 1.6f}, h * 0.15f,
                                UiPaint::Solid(ink));
        painter.FillRect({c.x - h * 0.22f, c.y - h * 0.6f, h * 0.44f, h * 1.1f},
                         UiPaint::Solid(Color::Hex(0x1A2440, ink.a)));
      }
      const float x0 = Kind == IconKind::Sound ? c.x + h * 0.35f : c.x + h * 0.55f;
      // Sound runs once with side 1; Vibration runs with -1 and 1 and mirrors x0 about the centre
      // for the left.
      for (int side = Kind == IconKind::Sound ? 1 : -1; side <= 1; side += 2) {
        for (int k = 0; k < 2; ++k) {
          float rad = h * (0.25f + 0.3f * static_cast<float>(k));
          std::array<Vec2, 7> wave{};
          for (std::size_t i = 0; i < wave.size(); ++i) {
            // Seven points from -0.8 to 0.8 radians make one arc; k gives radii of 0.25h and
            // 0.55h.
            float a = -0.8f + 1.6f * static_cast<float>(i) / (wave.size() - 1);
            float x = side > 0 ? x0 : 2 * c.x - x0;
            wave[i] = {x + side * rad * std::cos(a), c.y + rad * std::sin(a)};
          }
          painter.Polyline(wave, s * 0.07f, ink);
        }
      }
      break;
    }
    case IconKind::Music: {
      painter.FillCircle({c.x - h * 0.45f, c.y + h * 0.5f}, h * 0.3f, UiPaint::Solid(ink));
      painter.FillCircle({c.x + h * 0.5f, c.y + h * 0.35f}, h * 0.3f, UiPaint::Solid(ink));
      painter.Line({c.x - h * 0.2f, c.y + h * 0.5f}, {c.x - h * 0.2f, c.y - h * 0.65f}, s * 0.1f,
                   ink);
      painter.Line({c.x + h * 0.75f, c.y + h * 0.35f}, {c.x + h * 0.75f, c.y - h * 0.8f}, s * 0.1f,
                   ink);
      painter.Line({c.x - h * 0.2f, c.y - h * 0.65f}, {c.x + h * 0.75f, c.y - h * 0.8f}, s * 0.16f,
                   ink);
      break;
    }
  }
  // Painted after the switch so that it lies over any kind; it is red whatever the tint and takes
  // the tint's alpha.
  if (IsCrossed)
    painter.Line({c.x - h * 0.85f, c.y + h * 0.85f}, {c.x + h * 0.85f, c.y - h * 0.85f}, s * 0.12f,
                 Color::Hex(0xFF4D4D, ink.a));
}

}  // namespace torvik
