/*
 * Builds each picture as a stack of cairo paths and fills on the Pen it is handed, so a shape
 * drawn later covers the ones before it. A path is laid first and the fill that follows uses it
 * up, which makes the order of the calls part of the picture. Soft light comes from gradients
 * whose alpha falls towards the rim, through RadialFill or a linear pattern built in place. The
 * painters keep no state between calls; BeamCap alone builds on another painter, BeamMiddle.
 */
#include "game/art/EffectPainter.h"

#include <array>
#include <cmath>

namespace torvik {

namespace {

// Fills the path already on cr, so the caller must lay the shape first. Each stop is {offset, r,
// g, b, a}, and with an inner radius of 0 the offset is a plain fraction of r. Parts of the path
// beyond r take the last stop's colour, because cairo pads gradients by default.
void RadialFill(cairo_t* cr, double cx, double cy, double r,
                std::initializer_list<std::array<double, 5>> stops) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  for (const auto& s : stops) cairo_pattern_add_color_stop_rgba(g, s[0], s[1], s[2], s[3], s[4]);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context holds its own reference to the source, so only the local one is dropped here.
  cairo_pattern_destroy(g);
}

}  // namespace

// The staff lies along x with the origin 0.22 from its butt end, and all three variants share that
// length. Index 1 is the wooden staff, 2 the red one, and any other value falls through to the
// iron club.
void EffectPainter::Stick(Pen& pen, int index) {
  cairo_t* cr = pen.Cr();
  const double x0 = -0.22;
  const double x1 = 0.84;
  if (index == 1) {
    // Plain wooden staff with iron-banded ends.
    const Rgb wood{0.62, 0.4, 0.2};
    pen.RoundRect(x0, -0.03, x1, 0.03, 0.03);
    pen.FillShaded(wood, 0.3, 0.3);
    pen.StrokeInk();
    for (double x : {0.1, 0.35, 0.6})
      pen.Line2({x, 0.0}, {x + 0.12, 0.008}, wood.Shade(-0.4), 0.006);
    pen.Line2({x0 + 0.04, 0.012}, {x1 - 0.04, 0.012}, wood.Shade(0.45), 0.01, 0.6);
    // Both bands sit 0.02 in from their end: -0.20 to -0.13 on the left, 0.75 to 0.82 on the
    // right.
    for (double x : {x0 + 0.02, x1 - 0.09}) {
      pen.RoundRect(x, -0.036, x + 0.07, 0.036, 0.015);
      pen.FillInk({0.35, 0.35, 0.4}, 0.012);
    }
  } else if (index == 2) {
    // Red lacquered staff with gold caps and a black grip.
    const Rgb red{0.8, 0.1, 0.1};
    const Rgb gold{0.95, 0.75, 0.2};
    pen.RoundRect(x0, -0.032, x1, 0.032, 0.03);
    pen.FillShaded(red, 0.35, 0.3);
    pen.StrokeInk();
    pen.Line2({x0 + 0.05, 0.014}, {x1 - 0.05, 0.014}, red.Shade(0.6), 0.01, 0.7);
    pen.RoundRect(-0.08, -0.034, 0.08, 0.034, 0.01);
    pen.FillInk({0.12, 0.1, 0.12}, 0.012);
    for (double x = -0.07; x < 0.08; x += 0.035)
      pen.Line2({x, -0.03}, {x + 0.02, 0.03}, {0.35, 0.3, 0.35}, 0.006);
    // The caps overhang the shaft by 0.01 at each end, running from -0.23 to -0.12 and from 0.74
    // to 0.85, so they hide its rounded ends.
    for (double x : {x0 - 0.01, x1 - 0.1}) {
      pen.RoundRect(x, -0.045, x + 0.11, 0.045, 0.02);
      pen.FillShaded(gold, 0.4, 0.3);
      pen.StrokeInk(0.012);
    }
    pen.RoundRect(0.35, -0.04, 0.4, 0.04, 0.01);
    pen.FillInk(gold, 0.01);
  } else {
    // Iron club: thickening towards the end, studded, leather grip.
    const Rgb iron{0.45, 0.48, 0.55};
    pen.Poly({{x0, -0.028},
              {0.1, -0.034},
              {x1 - 0.02, -0.06},
              {x1, -0.04},
              {x1, 0.04},
              {x1 - 0.02, 0.06},
              {0.1, 0.034},
              {x0, 0.028}});
    pen.FillShaded(iron, 0.4, 0.35);
    pen.StrokeInk();
    pen.Line2({0.12, 0.02}, {x1 - 0.05, 0.035}, iron.Shade(0.6), 0.012, 0.7);
    for (double x : {0.4, 0.55, 0.7}) {
      for (double y : {-0.03, 0.03}) {
        // The factor grows with x so the two rows of studs spread as the club thickens: y is about
        // 0.025 at x = 0.4 and 0.031 at x = 0.7.
        pen.Circle(x, y * (0.6 + x * 0.6), 0.012);
        pen.FillInk({0.8, 0.82, 0.85}, 0.006);
      }
    }
    // Drawn after the club's outline and highlight, so the leather covers their inner part.
    pen.RoundRect(x0, -0.034, 0.1, 0.034, 0.015);
    pen.FillInk({0.4, 0.22, 0.1}, 0.012);
    for (double x = x0 + 0.02; x < 0.1; x += 0.04)
      pen.Line2({x, -0.03}, {x + 0.025, 0.03}, {0.22, 0.12, 0.05}, 0.007);
  }
  (void)cr;
}

// Alpha reaches 0 exactly at the circle's edge, so no rim shows when the glow is laid over
// something.
void EffectPainter::Glow(Pen& pen) {
  pen.Circle(0, 0, 0.5);
  RadialFill(
      pen.Cr(), 0, 0, 0.5,
      {{0.0, 1, 1, 1, 1.0}, {0.25, 1, 1, 1, 0.8}, {0.6, 1, 1, 1, 0.25}, {1.0, 1, 1, 1, 0.0}});
}

void EffectPainter::Spark(Pen& pen) {
  pen.Circle(0, 0, 0.32);
  RadialFill(pen.Cr(), 0, 0, 0.32, {{0.0, 1, 1, 1, 0.7}, {1.0, 1, 1, 1, 0.0}});
  std::vector<Pt> star;
  for (int i = 0; i < 16; ++i) {
    const double a = i * M_PI / 8.0 + M_PI / 2;
    // Points come every 22.5 degrees starting straight up. Every fourth is a long ray (up, left,
    // down, right), the other even ones are short diagonal rays, and the odd ones are the notches
    // between them.
    const double r = i % 4 == 0 ? 0.49 : (i % 2 == 0 ? 0.3 : 0.08);
    star.push_back({std::cos(a) * r, std::sin(a) * r});
  }
  pen.Poly(star);
  RadialFill(pen.Cr(), 0, 0, 0.49,
             {{0.0, 1, 1, 1, 1.0}, {0.5, 1, 1, 0.9, 1.0}, {1.0, 1, 1, 0.8, 0.6}});
  pen.Circle(0, 0, 0.1);
  pen.FillFlat({1, 1, 1});
}

void EffectPainter::Dust(Pen& pen) {
  struct Puff {
    double X, Y, R;
  };
  const Puff puffs[] = {{-0.25, -0.15, 0.2},
                        {0.0, -0.1, 0.26},
                        {0.25, -0.16, 0.19},
                        {-0.1, 0.1, 0.2},
                        {0.14, 0.08, 0.18}};
  for (const Puff& p : puffs) {
    pen.Circle(p.X, p.Y, p.R);
    // The gradient's centre is moved up and left by 0.3 R to light each puff from there. The near
    // rim lies at about 0.44 of the gradient and keeps an alpha near 0.67, while the far rim, 1.42
    // R away, is past the 1.3 R radius and fades out completely.
    RadialFill(
        pen.Cr(), p.X - p.R * 0.3, p.Y + p.R * 0.3, p.R * 1.3,
        {{0.0, 0.95, 0.92, 0.86, 0.85}, {0.6, 0.8, 0.76, 0.7, 0.6}, {1.0, 0.7, 0.66, 0.6, 0.0}});
  }
}

void EffectPainter::BeamMiddle(Pen& pen) {
  // Uniform along x so it tiles: a hot white core fading out at the edges.
  cairo_t* cr = pen.Cr();
  // The axis runs along y alone, so every column is the same. Offsets 0.38 and 0.62 are y = -0.12
  // and 0.12, the bounds of the bright core; the stops mirror each other about 0.5.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, -0.5, 0, 0.5);
  cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 0.2, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(g, 0.38, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 1.0);
  cairo_pattern_add_color_stop_rgba(g, 0.62, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 0.8, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 0.0);
  cairo_rectangle(cr, -0.5, -0.5, 1.0, 1.0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void EffectPainter::BeamCap(Pen& pen) {
  // The beam's head: the band ends in a round blazing front at the right.
  cairo_t* cr = pen.Cr();
  cairo_save(cr);
  // BeamMiddle fills the whole unit square, so the clip keeps only its left half. The restore must
  // come before the disc, or the disc would lose its right half.
  cairo_rectangle(cr, -0.5, -0.5, 0.5, 1.0);
  cairo_clip(cr);
  BeamMiddle(pen);
  cairo_restore(cr);
  pen.Ellipse(0.0, 0.0, 0.48, 0.48);
  RadialFill(
      cr, 0, 0, 0.48,
      {{0.0, 1, 1, 1, 1.0}, {0.45, 1, 1, 1, 0.85}, {0.75, 1, 1, 1, 0.35}, {1.0, 1, 1, 1, 0.0}});
}

void EffectPainter::FireOrb(Pen& pen) {
  cairo_t* cr = pen.Cr();
  pen.Circle(0, 0, 0.5);
  RadialFill(cr, 0, 0, 0.5, {{0.0, 1, 0.6, 0.1, 0.7}, {1.0, 1, 0.3, 0.0, 0.0}});
  std::vector<Pt> flame;
  for (int i = 0; i < 14; ++i) {
    const double a = i * 2 * M_PI / 14;
    // Fourteen points alternating between two radii give seven tongues. They are shifted 0.03 to
    // the left while the gradients below are centred to the right, which puts the hottest part on
    // the +x side.
    const double r = i % 2 == 0 ? 0.42 : 0.3;
    flame.push_back({std::cos(a) * r - 0.03, std::sin(a) * r});
  }
  pen.CurvyPoly(flame, 0.12);
  RadialFill(cr, 0.05, 0.0, 0.45,
             {{0.0, 1, 1, 0.85, 1},
              {0.35, 1, 0.85, 0.2, 1},
              {0.75, 1, 0.45, 0.05, 1},
              {1.0, 0.85, 0.15, 0.0, 1}});
  pen.Circle(0.04, 0.02, 0.16);
  RadialFill(cr, 0.04, 0.02, 0.16, {{0.0, 1, 1, 1, 1}, {1.0, 1, 0.95, 0.6, 0.0}});
}

void EffectPainter::Flame(Pen& pen) {
  // A flame tongue pointing up, white hot at the base; tinted per aura.
  const std::vector<Pt> tongue = {{-0.3, -0.35}, {0.3, -0.35}, {0.32, -0.05},
                                  {0.18, 0.15},  {0.12, 0.3},  {0.02, 0.48},
                                  {-0.08, 0.25}, {-0.2, 0.12}, {-0.3, -0.05}};
  pen.Smooth(tongue);
  cairo_t* cr = pen.Cr();
  // Alpha is 0 at both ends and peaks 15% of the way up, near y = -0.23, so the tongue fades in at
  // its base instead of ending in a hard line.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, -0.35, 0, 0.48);
  cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 0.15, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0.6);
  cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 0.0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void EffectPainter::Arrow(Pen& pen) {
  // Drawn white with an ink rim so the sprite's tint gives it its colour.
  pen.Poly({{-0.42, -0.11},
            {0.02, -0.11},
            {0.02, -0.3},
            {0.46, 0.0},
            {0.02, 0.3},
            {0.02, 0.11},
            {-0.42, 0.11}});
  pen.FillShaded({1, 1, 1}, 0.1, 0.25);
  pen.StrokeInk();
}

void EffectPainter::Coin(Pen& pen) {
  const Rgb gold{1.0, 0.8, 0.18};
  pen.Circle(0, 0, 0.44);
  pen.FillShaded(gold, 0.3, 0.3);
  pen.StrokeInk();
  pen.Circle(0, 0, 0.31);
  pen.StrokeInk(0.035, 0.55);
  std::vector<Pt> star;
  for (int i = 0; i < 10; ++i) {
    const double a = i * M_PI / 5.0 + M_PI / 2;
    // Ten points every 36 degrees, the first straight up, alternate between tip and notch to make
    // a five-pointed star.
    const double r = i % 2 == 0 ? 0.2 : 0.09;
    star.push_back({std::cos(a) * r, std::sin(a) * r});
  }
  pen.Poly(star);
  pen.FillFlat(gold.Shade(-0.35));
  pen.Ellipse(-0.16, 0.2, 0.1, 0.06);
  pen.FillFlat({1, 1, 1}, 0.7);
}

void EffectPainter::Heart(Pen& pen) {
  std::vector<Pt> heart;
  for (int i = 0; i < 48; ++i) {
    const double t = i * 2 * M_PI / 48;
    const double x = 16 * std::pow(std::sin(t), 3);
    // Samples the well-known parametric heart curve. At t = 0 y is 5, which scales to 0.17, the
    // notch at the top; at t = pi it is -17, giving the lower tip at about -0.40. The factor 0.026
    // makes the half width 0.416, inside the unit square.
    const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    heart.push_back({x * 0.026, y * 0.026 + 0.04});
  }
  pen.Poly(heart);
  pen.FillShaded({0.93, 0.18, 0.28}, 0.3, 0.3);
  pen.StrokeInk();
  // A white cross: it heals.
  pen.RoundRect(-0.05, -0.12, 0.05, 0.16, 0.02);
  pen.FillFlat({1, 1, 1}, 0.95);
  // Both strokes are centred on y = 0.02 and 0.28 long, so the cross has equal arms.
  pen.RoundRect(-0.14, -0.03, 0.14, 0.07, 0.02);
  pen.FillFlat({1, 1, 1}, 0.95);
  pen.Ellipse(-0.2, 0.22, 0.08, 0.05);
  pen.FillFlat({1, 1, 1}, 0.6);
}

void EffectPainter::Bar(Pen& pen) {
  pen.NewPath();
  // Covers the unit square edge to edge with no rim or fade, so stretching it distorts nothing.
  pen.AddRect(-0.5, -0.5, 0.5, 0.5);
  pen.SetColor({1, 1, 1});
  pen.Fill();
}

void EffectPainter::Ring(Pen& pen) {
  // Bright band with a soft glow inside and out; the middle stays clear so the feet show.
  pen.Circle(0, 0, 0.5);
  // Full alpha spans offsets 0.78 to 0.86, which is radius 0.39 to 0.43.
  RadialFill(pen.Cr(), 0, 0, 0.5,
             {{0.0, 1, 1, 1, 0.0},
              {0.55, 1, 1, 1, 0.12},
              {0.78, 1, 1, 1, 1.0},
              {0.86, 1, 1, 1, 1.0},
              {1.0, 1, 1, 1, 0.0}});
}

void EffectPainter::Shield(Pen& pen) {
  // A crescent: the outer arc bright, fading inward, thickest in the middle, thin at the tips.
  cairo_t* cr = pen.Cr();
  pen.NewPath();
  cairo_arc(cr, -0.55, 0, 0.98, -28 * M_PI / 180, 28 * M_PI / 180);
  // Runs back the opposite way so the two arcs form one loop. The outer arc reaches x = 0.43 and
  // this one x = 0.26, which makes the wall 0.17 thick in the middle; the gradient below ends at
  // that same 0.43.
  cairo_arc_negative(cr, -0.72, 0, 0.98, 26 * M_PI / 180, -26 * M_PI / 180);
  pen.ClosePath();
  cairo_pattern_t* g = cairo_pattern_create_linear(0.12, 0, 0.43, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 0.15);
  cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 1, 1, 0.75);
  cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 1.0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void EffectPainter::Bolt(Pen& pen) {
  cairo_t* cr = pen.Cr();
  // The tail: a teardrop from the head back to a point, fading towards the tip.
  pen.NewPath();
  pen.MoveTo(-0.49, 0);
  pen.CurveTo(-0.2, 0.08, 0.05, 0.2, 0.2, 0.2);
  // Goes from the top of the head to its bottom through x = 0.4. The curves on either side arrive
  // and leave horizontally, so the tail joins the round head without a corner.
  cairo_arc_negative(cr, 0.2, 0, 0.2, M_PI / 2, -M_PI / 2);
  pen.CurveTo(0.05, -0.2, -0.2, -0.08, -0.49, 0);
  pen.ClosePath();
  cairo_pattern_t* g = cairo_pattern_create_linear(-0.49, 0, 0.4, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0.7);
  cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 1.0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

}  // namespace torvik
