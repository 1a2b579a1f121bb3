/*
 * Paints the pictures of barrels, crates, spikes, fire, bubbles and warning signs into pixel
 * images, one per call and picked by name. Bake finds the name in kPictures, makes a cairo image
 * of that size, sets up world units with y pointing up and hands a Pen to Paint, which calls the
 * matching painter. The painters draw back to front on one shared cairo context, so a clip or
 * scale one of them sets stays in force until it is restored. The table and the chain in Paint are
 * tied together only by the name strings, so a new picture needs an entry in both.
 */
#include "game/art/HazardPainter.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "game/art/Pen.h"

namespace torvik {

namespace {

// Width and Height are world units and set both the pixel size and the drawing scale, so whatever
// a painter draws beyond them is cut off at the image edge.
struct Picture {
  std::string_view Name;
  double Width;
  double Height;
  bool IsCentred;  // false: the foot is the bottom edge
};

// Each name here must also have a branch in Paint; without one, Bake would still succeed but give
// an empty, transparent picture. Sizes are chosen with the painters' coordinates in mind: the
// tallest spike is 0.72 high and fits in 0.74, and the longest ray of the blast reaches 0.48 of a
// half-width of 0.5.
const Picture kPictures[] = {
    {"hz_barrel_wood", 0.9, 1.15, false},  {"hz_barrel_fire", 0.9, 1.15, false},
    {"hz_barrel_ice", 0.9, 1.15, false},   {"hz_crate", 0.95, 0.95, false},
    {"hz_spikes", 1.0, 0.74, false},       {"hz_spike_base", 1.2, 0.42, true},
    {"hz_fire_vent", 1.1, 0.42, true},     {"hz_flame_column", 0.9, 2.2, false},
    {"hz_blast", 1.0, 1.0, true},          {"hz_shadow", 1.0, 0.3, true},
    {"hz_barrel_end", 0.9, 0.9, true},     {"hz_bigball_core", 2.4, 2.4, true},
    {"hz_bigball_glow", 4.4, 4.4, true},   {"hz_bigball_trail", 3.6, 2.2, true},
    {"hz_bigball_flames", 2.9, 3.4, true}, {"hz_bigball_blast", 5.0, 5.0, true},
    {"hz_fireball", 1.7, 0.85, true},      {"hz_fire_splash", 1.8, 1.8, true},
    {"hz_target", 1.3, 0.55, true},        {"hz_warn_line", 12.0, 0.9, true},
    {"hz_alert", 0.9, 0.8, true},          {"hz_bubble", 0.75, 0.75, true},
    {"hz_bubble_pop", 1.0, 1.0, true},     {"hz_spit_warning", 1.2, 0.5, true},
};

void SetRgba(cairo_t* cr, const Rgb& c, double a = 1.0) {
  cairo_set_source_rgba(cr, c.R, c.G, c.B, a);
}

// Round-looking fill: dark at both sides, light a little left of the middle.
void Cylinder(cairo_t* cr, double halfWidth, const Rgb& base) {
  // The gradient lies in user space and runs from -halfWidth to halfWidth, so the shape being
  // filled has to be centred on x = 0 or its light and dark sides will be off.
  cairo_pattern_t* g = cairo_pattern_create_linear(-halfWidth, 0, halfWidth, 0);
  const Rgb d = base.Shade(-0.55), m = base.Shade(-0.15), l = base.Shade(0.3);
  cairo_pattern_add_color_stop_rgb(g, 0.0, d.R, d.G, d.B);
  cairo_pattern_add_color_stop_rgb(g, 0.3, l.R, l.G, l.B);
  cairo_pattern_add_color_stop_rgb(g, 0.55, base.R, base.G, base.B);
  cairo_pattern_add_color_stop_rgb(g, 0.85, m.R, m.G, m.B);
  cairo_pattern_add_color_stop_rgb(g, 1.0, d.R, d.G, d.B);
  cairo_set_source(cr, g);
  // The path is kept after the fill so that the caller can go on to clip to it or outline it.
  cairo_fill_preserve(cr);
  // cairo_set_source holds its own reference to the pattern, so this gives up only the one made
  // here. The other painters rely on the same rule.
  cairo_pattern_destroy(g);
}

// The bulging barrel outline: foot at y0, lid at y1, widest in the middle.
void BarrelPath(cairo_t* cr, double y0, double y1, double endHalf, double midHalf) {
  const double h = y1 - y0;
  cairo_new_path(cr);
  cairo_move_to(cr, -endHalf, y0);
  // A Bezier curve does not reach its control points, so they are pushed 0.04 past midHalf. With
  // endHalf 0.33 and midHalf 0.4 the side comes out to 0.25 * 0.33 + 0.75 * 0.44 = 0.4125 at half
  // height.
  cairo_curve_to(cr, -midHalf - 0.04, y0 + h * 0.3, -midHalf - 0.04, y0 + h * 0.7, -endHalf, y1);
  cairo_line_to(cr, endHalf, y1);
  cairo_curve_to(cr, midHalf + 0.04, y0 + h * 0.7, midHalf + 0.04, y0 + h * 0.3, endHalf, y0);
  cairo_close_path(cr);
}

// Half-width of the barrel at height y (follows the bulge closely enough for bands and staves).
double BarrelHalfAt(double y, double y0, double y1, double endHalf, double midHalf) {
  // A parabola that adds nothing at the foot and lid and the full bulge halfway up; y0 and y1 must
  // differ. For the lower hoop, y = 0.19 between 0.03 and 1.06 gives t = 0.155, a factor of 0.525
  // and a half-width of 0.33 + 0.07 * 0.525 = 0.367.
  const double t = (y - y0) / (y1 - y0);
  return endHalf + (midHalf - endHalf) * 4 * t * (1 - t);
}

// Draws one iron band at height y, as wide as the barrel is there. Both long edges sag by the same
// 0.0225 in the middle, so the band keeps its thickness of 0.07 and looks wrapped round a barrel
// seen from a little above.
void Hoop(Pen& pen, double y, double y0, double y1, double endHalf, double midHalf,
          const Rgb& metal) {
  cairo_t* cr = pen.Cr();
  const double hw = BarrelHalfAt(y, y0, y1, endHalf, midHalf);
  cairo_new_path(cr);
  cairo_move_to(cr, -hw, y - 0.035);
  cairo_curve_to(cr, -hw * 0.4, y - 0.065, hw * 0.4, y - 0.065, hw, y - 0.035);
  cairo_line_to(cr, hw, y + 0.035);
  cairo_curve_to(cr, hw * 0.4, y + 0.005, -hw * 0.4, y + 0.005, -hw, y + 0.035);
  cairo_close_path(cr);
  Cylinder(cr, hw, metal);
  pen.StrokeInk(0.012);
  // Rivets catch the light.
  for (double x : {-hw * 0.55, hw * 0.1}) {
    pen.Circle(x, y - 0.025, 0.012);
    pen.FillFlat(metal.Shade(0.6));
  }
}

// Builds the barrel in layers: shaded body, stave seams, grain on bare wood only, hoops, then the
// lid. The body fill is opaque, so callers that add a plate or frost must do it after this
// returns.
void Barrel(Pen& pen, const Rgb& body, const Rgb& metal, bool isPainted) {
  cairo_t* cr = pen.Cr();
  const double y0 = 0.03, y1 = 1.06, endHalf = 0.33, midHalf = 0.4;
  BarrelPath(cr, y0, y1, endHalf, midHalf);
  Cylinder(cr, midHalf, body);
  // The clip keeps seams and grain inside the barrel's outline. It has to be lifted before the lid
  // is drawn, since the lid rises to 1.13 while the outline ends at 1.06.
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // Staves: curved seams following the bulge; on painted barrels they are faint.
  for (double f : {-0.66, -0.33, 0.0, 0.33, 0.66}) {
    cairo_new_path(cr);
    for (int i = 0; i <= 12; ++i) {
      const double y = y0 + (y1 - y0) * i / 12.0;
      // Each seam stays at a fixed fraction of the half-width, so it bends with the bulge: for f =
      // 0.66 it runs from 0.218 at the foot out to 0.264 in the middle and back again.
      const double x = f * BarrelHalfAt(y, y0, y1, endHalf, midHalf);
      if (i == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    SetRgba(cr, body.Shade(-0.6), isPainted ? 0.25 : 0.6);
    cairo_set_line_width(cr, 0.012);
    cairo_stroke(cr);
  }
  if (!isPainted) {
    // Wood grain flecks.
    for (int i = 0; i < 14; ++i) {
      const double y = y0 + 0.08 + 0.065 * i;
      // The remainder scatters the flecks without a random generator, so each bake gives the same
      // grain. For i = 3, 0.519 wraps to 0.019 and the fleck starts at x = -0.231; starts stay
      // from -0.25 up to 0.25.
      const double x = -0.25 + std::fmod(i * 0.173, 0.5);
      pen.Line2({x, y}, {x + 0.07, y + 0.01}, body.Shade(-0.45), 0.006, 0.6);
    }
  }
  cairo_restore(cr);
  pen.StrokeInk();
  Hoop(pen, y0 + 0.16, y0, y1, endHalf, midHalf, metal);
  Hoop(pen, y1 - 0.16, y0, y1, endHalf, midHalf, metal);
  // The lid seen a little from above.
  pen.Ellipse(0, y1, endHalf, 0.07);
  pen.FillInk(body.Shade(isPainted ? 0.1 : 0.15), 0.014);
  pen.Ellipse(0, y1, endHalf * 0.7, 0.045);
  SetRgba(cr, body.Shade(-0.35), 0.7);
  cairo_set_line_width(cr, 0.01);
  cairo_stroke(cr);
}

// Draws a teardrop with its point up, then a smaller one in the inner colour over it, both scaled
// about (cx, cy). On the fire barrel, cy = 0.52 and s = 1 put the point at 0.72, just at the top
// of the plate (0.55 + 0.17), and the round bottom near 0.4, just above the plate's lower edge.
void Flame(cairo_t* cr, double cx, double cy, double s, const Rgb& outer, const Rgb& inner) {
  auto tongue = [&](double k, const Rgb& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + 0.2 * s * k);
    cairo_curve_to(cr, cx - 0.05 * s * k, cy + 0.08 * s * k, cx - 0.12 * s * k, cy + 0.02 * s * k,
                   cx - 0.1 * s * k, cy - 0.07 * s * k);
    cairo_curve_to(cr, cx - 0.08 * s * k, cy - 0.14 * s * k, cx + 0.08 * s * k, cy - 0.14 * s * k,
                   cx + 0.1 * s * k, cy - 0.07 * s * k);
    cairo_curve_to(cr, cx + 0.12 * s * k, cy + 0.0, cx + 0.02 * s * k, cy + 0.05 * s * k, cx,
                   cy + 0.2 * s * k);
    cairo_close_path(cr);
    SetRgba(cr, c);
    cairo_fill(cr);
  };
  tongue(1.0, outer);
  tongue(0.55, inner);
}

void Snowflake(Pen& pen, double cx, double cy, double r, const Rgb& c) {
  for (int i = 0; i < 6; ++i) {
    const double a = i * M_PI / 3 + M_PI / 2;
    const Pt tip{cx + r * std::cos(a), cy + r * std::sin(a)};
    pen.Line2({cx, cy}, tip, c, 0.022);
    const Pt mid{cx + r * 0.6 * std::cos(a), cy + r * 0.6 * std::sin(a)};
    for (double side : {-1.0, 1.0}) {
      const double b = a + side * 0.7;
      pen.Line2(mid, {mid.X + r * 0.3 * std::cos(b), mid.Y + r * 0.3 * std::sin(b)}, c, 0.016);
    }
  }
  pen.Circle(cx, cy, r * 0.14);
  pen.FillFlat(c);
}

// The plate sits at 0.55, between the hoops at 0.19 and 0.9, so that neither band crosses it. The
// ice barrel puts its plate in the same place.
void FireBarrel(Pen& pen) {
  cairo_t* cr = pen.Cr();
  Barrel(pen, {0.78, 0.13, 0.08}, {0.28, 0.26, 0.3}, true);
  // A warning plate with a flame on it.
  pen.Ellipse(0, 0.55, 0.17, 0.17);
  pen.FillInk({0.98, 0.82, 0.22}, 0.014);
  Flame(cr, 0, 0.52, 1.0, {0.92, 0.3, 0.05}, {1.0, 0.75, 0.15});
  // Soot streaks over the lid.
  pen.Line2({-0.2, 0.93}, {-0.14, 0.86}, {0.2, 0.05, 0.03}, 0.02, 0.35);
}

void IceBarrel(Pen& pen) {
  cairo_t* cr = pen.Cr();
  Barrel(pen, {0.22, 0.5, 0.88}, {0.72, 0.8, 0.9}, true);
  pen.Ellipse(0, 0.55, 0.17, 0.17);
  pen.FillInk({0.88, 0.97, 1.0}, 0.014);
  Snowflake(pen, 0, 0.55, 0.13, {0.2, 0.55, 0.9});
  // Frost heaped on the lid, with icicles down the rim.
  cairo_new_path(cr);
  cairo_move_to(cr, -0.34, 1.05);
  for (int i = 0; i <= 8; ++i) {
    const double x = -0.34 + 0.085 * i;
    cairo_curve_to(cr, x + 0.01, 1.125, x + 0.07, 1.125, x + 0.085, 1.05);
  }
  cairo_line_to(cr, 0.34, 1.02);
  cairo_line_to(cr, -0.34, 1.02);
  cairo_close_path(cr);
  SetRgba(cr, {0.93, 0.98, 1.0});
  cairo_fill_preserve(cr);
  pen.StrokeInk(0.01, 0.5);
  // The icicles start at 1.03, just above the lower edge of the frost at 1.02, so no gap shows
  // between them. Those further out hang lower: the tip is at 0.882 for x = -0.24 but at 0.92 for
  // x = 0.05.
  for (double x : {-0.24, -0.1, 0.05, 0.2}) {
    pen.Poly({{x - 0.025, 1.03}, {x + 0.025, 1.03}, {x + 0.003, 0.93 - std::fabs(x) * 0.2}});
    pen.FillFlat({0.85, 0.95, 1.0}, 0.9);
  }
}

// Works from the back forwards: the shaded box, the plank seams, the frame strips, the brace and
// last the nail heads, each layer covering the ends of the one below.
void Crate(Pen& pen) {
  cairo_t* cr = pen.Cr();
  const Rgb wood{0.7, 0.48, 0.25};
  const double x0 = -0.42, x1 = 0.42, y0 = 0.03, y1 = 0.87;
  pen.RoundRect(x0, y0, x1, y1, 0.02);
  pen.FillShaded(wood, 0.2, 0.25);
  pen.StrokeInk();
  // Planks.
  for (double y : {0.24, 0.45, 0.66})
    pen.Line2({x0 + 0.08, y}, {x1 - 0.08, y}, wood.Shade(-0.5), 0.01, 0.7);
  // The frame and the brace across.
  const Rgb frame = wood.Shade(-0.2);
  // The bottom and top strips come first, so the upright ones lap over them at the corners.
  for (auto r :
       {std::array<double, 4>{x0, y0, x1, y0 + 0.08}, std::array<double, 4>{x0, y1 - 0.08, x1, y1},
        std::array<double, 4>{x0, y0, x0 + 0.08, y1},
        std::array<double, 4>{x1 - 0.08, y0, x1, y1}}) {
    pen.RoundRect(r[0], r[1], r[2], r[3], 0.01);
    pen.FillInk(frame, 0.012);
  }
  // The brace is a six-sided strip at 45 degrees whose two ends are cut to fit the inner corners
  // of the frame. Its points are offset by 0.08, the frame's width, so both numbers must change
  // together.
  pen.Poly({{x0 + 0.08, y0 + 0.08},
            {x0 + 0.18, y0 + 0.08},
            {x1 - 0.08, y1 - 0.18},
            {x1 - 0.08, y1 - 0.08},
            {x1 - 0.18, y1 - 0.08},
            {x0 + 0.08, y0 + 0.18}});
  pen.FillInk(frame.Shade(0.08), 0.012);
  for (double x : {x0 + 0.04, x1 - 0.04})
    for (double y : {y0 + 0.04, y1 - 0.04}) {
      // An offset of 0.04 is half the strip width, which puts each nail in the middle of the
      // corner where two strips meet.
      pen.Circle(x, y, 0.014);
      pen.FillFlat({0.3, 0.3, 0.32});
    }
  // Top edge in light: the crate is seen a little from above.
  pen.Line2({x0 + 0.02, y1 - 0.01}, {x1 - 0.02, y1 - 0.01}, wood.Shade(0.5), 0.012, 0.8);
  (void)cr;
}

// Draws five spikes standing on the bottom edge. Their x positions are the same as those of the
// holes in PlateWithHoles, so a change to one list needs the same change in the other to keep the
// two pictures in line.
void Spikes(Pen& pen) {
  cairo_t* cr = pen.Cr();
  const Rgb steel{0.7, 0.73, 0.78};
  const double xs[] = {-0.36, -0.18, 0.0, 0.18, 0.36};
  const double hs[] = {0.58, 0.68, 0.72, 0.66, 0.56};
  for (int i = 0; i < 5; ++i) {
    const double x = xs[i], h = hs[i];
    pen.Poly({{x - 0.075, 0.0}, {x + 0.075, 0.0}, {x, h}});
    // Each spike gets its own gradient because a pattern is fixed in user space; a single one
    // across the row would shade the five as one broad surface.
    cairo_pattern_t* g = cairo_pattern_create_linear(x - 0.075, 0, x + 0.075, 0);
    const Rgb d = steel.Shade(-0.5), l = steel.Shade(0.55);
    cairo_pattern_add_color_stop_rgb(g, 0.0, d.R, d.G, d.B);
    cairo_pattern_add_color_stop_rgb(g, 0.4, l.R, l.G, l.B);
    cairo_pattern_add_color_stop_rgb(g, 1.0, d.R, d.G, d.B);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    pen.StrokeInk(0.012);
    // A red-brown stain near the tip.
    pen.Poly({{x - 0.018, h - 0.09}, {x + 0.018, h - 0.09}, {x, h}});
    pen.FillFlat({0.55, 0.12, 0.08}, 0.6);
  }
}

// Draws a plate lying flat with a sunken middle, then either a glowing grate or five dark holes,
// then the bolts. The hole colour is used only when isGlowing is false, and the hole positions are
// fixed rather than scaled by halfW.
void PlateWithHoles(Pen& pen, const Rgb& plate, const Rgb& hole, double halfW, double halfH,
                    bool isGlowing) {
  cairo_t* cr = pen.Cr();
  pen.Ellipse(0, 0, halfW, halfH);
  pen.FillShaded(plate, 0.25, 0.35);
  pen.StrokeInk(0.014);
  pen.Ellipse(0, -0.01, halfW * 0.8, halfH * 0.62);
  SetRgba(cr, plate.Shade(-0.35));
  cairo_fill(cr);
  if (isGlowing) {
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, halfW * 0.7);
    cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.65, 0.15, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0.85, 0.2, 0.05, 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.4, 0.05, 0.02, 0.0);
    cairo_save(cr);
    // Squashing y turns the round glow into an ellipse of the plate's own shape, for the vent 0.19
    // / 0.53 = 0.36. The source must be set while the scale is in force, because cairo ties a
    // pattern to the coordinates current at that moment.
    cairo_scale(cr, 1, halfH / halfW);
    cairo_arc(cr, 0, 0, halfW * 0.72, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(g);
    // The grate over the glow.
    for (double x = -halfW * 0.6; x <= halfW * 0.61; x += halfW * 0.2)
      pen.Line2({x, -halfH * 0.5}, {x, halfH * 0.45}, {0.16, 0.14, 0.15}, 0.03);
    // This bar crosses the seven uprights drawn just before. Their loop runs to 0.61 rather than
    // 0.6 of halfW so that rounding in the repeated additions can't drop the last one.
    pen.Line2({-halfW * 0.7, 0}, {halfW * 0.7, 0}, {0.16, 0.14, 0.15}, 0.025);
  } else {
    for (double x : {-0.36, -0.18, 0.0, 0.18, 0.36}) {
      pen.Ellipse(x, -0.005, 0.06, 0.025);
      SetRgba(cr, hole);
      cairo_fill(cr);
    }
  }
  // Bolts on the rim.
  for (double a : {0.4, 2.7, 3.6, 5.8}) {
    pen.Circle(halfW * 0.9 * std::cos(a), halfH * 0.8 * std::sin(a), 0.018);
    pen.FillFlat(plate.Shade(0.5));
  }
}

// Paints three flames of the same crooked outline, each narrower, shorter and paler than the one
// before. They must go from widest to narrowest, or the red outer flame would cover the bright
// heart.
void FlameColumn(Pen& pen) {
  cairo_t* cr = pen.Cr();
  // Additive: colour adds to what is behind, so the core is white-hot and the edges fade out.
  auto column = [&](double halfW, double top, double a0, double a1, const Rgb& c0, const Rgb& c1) {
    cairo_new_path(cr);
    cairo_move_to(cr, -halfW, 0.02);
    cairo_curve_to(cr, -halfW * 1.15, top * 0.35, -halfW * 0.3, top * 0.6, -halfW * 0.45,
                   top * 0.8);
    cairo_curve_to(cr, -halfW * 0.5, top * 0.9, -halfW * 0.05, top * 0.95, 0.0, top);
    cairo_curve_to(cr, halfW * 0.15, top * 0.9, halfW * 0.55, top * 0.85, halfW * 0.4, top * 0.7);
    cairo_curve_to(cr, halfW * 0.25, top * 0.55, halfW * 1.2, top * 0.35, halfW, 0.02);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, top);
    cairo_pattern_add_color_stop_rgba(g, 0, c0.R, c0.G, c0.B, a0);
    // Just past halfway the opacity is the mean of foot and top. The middle flame goes from 0.95
    // at the foot to 0.5 at 0.55 * 1.75 = 0.96 up, and to 0.05 at its point.
    cairo_pattern_add_color_stop_rgba(g, 0.55, c1.R, c1.G, c1.B, (a0 + a1) * 0.5);
    cairo_pattern_add_color_stop_rgba(g, 1, c1.R, c1.G, c1.B, a1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  };
  column(0.42, 2.15, 0.9, 0.0, {0.95, 0.3, 0.05}, {0.7, 0.08, 0.02});
  column(0.3, 1.75, 0.95, 0.05, {1.0, 0.62, 0.12}, {0.95, 0.3, 0.05});
  column(0.16, 1.2, 1.0, 0.15, {1.0, 0.97, 0.8}, {1.0, 0.75, 0.2});
  // Embers.
  for (int i = 0; i < 9; ++i) {
    // Fixed remainders again stand in for chance. Ember 4 gets 1.64, which wraps to 0.04 and puts
    // it at y = 0.54; heights stay below 2.1, inside the picture's 2.2.
    const double x = -0.3 + std::fmod(i * 0.137, 0.6);
    const double y = 0.5 + std::fmod(i * 0.41, 1.6);
    pen.Circle(x, y, 0.018 + 0.008 * (i % 3));
    pen.FillFlat({1.0, 0.75, 0.3}, 0.8);
  }
}

// Draws within a radius of 0.48 round the origin. Paint uses it for two pictures, the larger one
// through a scale of 5, so a change here shows in both.
void Blast(Pen& pen) {
  cairo_t* cr = pen.Cr();
  // White so the game tints it: a soft disc with sharp rays.
  for (int i = 0; i < 14; ++i) {
    // Even rays are long and evenly spaced; odd ones are short and turned by another 0.12 radians,
    // which breaks up the regular star. Each ray is a thin triangle whose base, 0.1 wide, lies
    // across the centre where the soft disc then covers it.
    const double a = i * 2 * M_PI / 14 + (i % 2) * 0.12;
    const double r = i % 2 ? 0.34 : 0.48;
    pen.Poly({{0.05 * std::cos(a + 1.57), 0.05 * std::sin(a + 1.57)},
              {r * std::cos(a), r * std::sin(a)},
              {0.05 * std::cos(a - 1.57), 0.05 * std::sin(a - 1.57)}});
    pen.FillFlat({1, 1, 1}, 0.55);
  }
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 0.42);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 1, 1, 0.85);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_arc(cr, 0, 0, 0.42, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// A round gradient squashed to 0.3 of its height. The radius of 0.5 becomes 0.15 upwards, just
// half the picture's height of 0.3, and the black has faded to nothing by then, so no hard edge
// shows.
void Shadow(Pen& pen) {
  cairo_t* cr = pen.Cr();
  cairo_save(cr);
  cairo_scale(cr, 1, 0.3);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 0.5);
  cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.45);
  cairo_pattern_add_color_stop_rgba(g, 0.7, 0, 0, 0, 0.25);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
  cairo_arc(cr, 0, 0, 0.5, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  (void)pen;
}

// A barrel lying on its side, seen end on: the lid planks inside an iron rim. It turns as it
// rolls, so the planks and the bung show the turning.
void BarrelEnd(Pen& pen) {
  cairo_t* cr = pen.Cr();
  const Rgb wood{0.66, 0.43, 0.22};
  const Rgb iron{0.3, 0.28, 0.3};
  pen.Circle(0, 0, 0.43);
  pen.FillInk(iron, 0.016);
  pen.Circle(0, 0, 0.36);
  // The inner circle of the gradient is moved up and to the left, so the light falls off centre
  // and the lid looks slightly domed.
  cairo_pattern_t* g = cairo_pattern_create_radial(-0.1, 0.1, 0.02, 0, 0, 0.38);
  const Rgb l = wood.Shade(0.25), d = wood.Shade(-0.3);
  cairo_pattern_add_color_stop_rgb(g, 0, l.R, l.G, l.B);
  cairo_pattern_add_color_stop_rgb(g, 1, d.R, d.G, d.B);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_save(cr);
  // Uses up the path kept by the fill, so planks and batten are cut to the round lid. Without it
  // the seams, 0.8 long, would run out over the iron rim.
  cairo_clip(cr);
  for (double x = -0.27; x < 0.3; x += 0.135)
    pen.Line2({x, -0.4}, {x, 0.4}, wood.Shade(-0.55), 0.012, 0.8);
  // A cross batten holding the planks, and the bung.
  pen.RoundRect(-0.36, 0.12, 0.36, 0.2, 0.01);
  pen.FillInk(wood.Shade(-0.15), 0.012);
  cairo_restore(cr);
  pen.Circle(0.14, -0.16, 0.045);
  pen.FillInk(wood.Shade(-0.45), 0.01);
  // Light on the upper rim.
  cairo_new_path(cr);
  // Because y points up, angles grow anticlockwise on the picture: 1.9 to 2.9 radians is about 109
  // to 166 degrees, the upper left. A radius of 0.395 is the middle of the rim, between 0.36 and
  // 0.43, and the rivets sit on the same circle.
  cairo_arc(cr, 0, 0, 0.395, 1.9, 2.9);
  SetRgba(cr, iron.Shade(0.6), 0.8);
  cairo_set_line_width(cr, 0.02);
  cairo_stroke(cr);
  for (int i = 0; i < 6; ++i) {
    const double a = i * M_PI / 3;
    pen.Circle(0.395 * std::cos(a), 0.395 * std::sin(a), 0.013);
    pen.FillFlat(iron.Shade(0.55));
  }
}

// The big fire ball, seen as a sphere of molten fire: a white-hot heart, orange swirls of flame
// wrapping round it (they show the rolling as the core turns) and a dark crust of cinders on
// the rim.
void BigBallCore(Pen& pen) {
  cairo_t* cr = pen.Cr();
  const double r = 1.12;
  cairo_pattern_t* g = cairo_pattern_create_radial(-0.28, 0.3, 0.05, 0, 0, r);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.98, 0.82);
  cairo_pattern_add_color_stop_rgb(g, 0.25, 1.0, 0.86, 0.34);
  cairo_pattern_add_color_stop_rgb(g, 0.6, 0.98, 0.5, 0.08);
  cairo_pattern_add_color_stop_rgb(g, 0.88, 0.78, 0.2, 0.04);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.08, 0.03);
  cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_save(cr);
  // From here to the restore, drawing is limited to the ball. Both the spiral arms and the square
  // used for the shading reach past its edge and count on being cut here.
  cairo_clip(cr);
  // Swirling bands of flame: spiral arms from the middle out to the rim.
  for (int arm = 0; arm < 5; ++arm) {
    const double a0 = arm * 2 * M_PI / 5;
    std::vector<Pt> pts;
    for (int i = 0; i <= 14; ++i) {
      const double t = i / 14.0;
      const double a = a0 + t * 2.3;
      // The arm leaves the middle at 0.15 and ends at 1.15, beyond the ball's 1.12, so it runs off
      // at the rim rather than stopping short of it.
      const double rr = 0.15 + t * 1.0;
      pts.push_back({rr * std::cos(a), rr * std::sin(a)});
    }
    pen.Stroke(pts, {1.0, 0.93, 0.55}, 0.16, 0.55);
    pen.Stroke(pts, {1.0, 1.0, 0.9}, 0.05, 0.7);
  }
  // Dark cracks of cooling crust between the arms.
  for (int arm = 0; arm < 5; ++arm) {
    const double a0 = arm * 2 * M_PI / 5 + 0.6;
    std::vector<Pt> pts;
    for (int i = 0; i <= 8; ++i) {
      const double t = i / 8.0;
      const double a = a0 + t * 1.4;
      // The cracks turn along with the arms and so never cross them. At radius 0.62 an arm has
      // turned 1.08 radians and the crack is at 0.6; at 1.12 they are at 2.23 and 2.0. The next
      // arm is 1.26 radians away.
      const double rr = 0.62 + t * 0.5;
      pts.push_back({rr * std::cos(a), rr * std::sin(a)});
    }
    pen.Stroke(pts, {0.35, 0.05, 0.02}, 0.07, 0.55);
  }
  // A bright rim light on the upper left, shade on the lower right.
  cairo_pattern_t* shade = cairo_pattern_create_linear(-r, r, r, -r);
  cairo_pattern_add_color_stop_rgba(shade, 0, 1, 1, 0.85, 0.25);
  cairo_pattern_add_color_stop_rgba(shade, 0.5, 1, 0.8, 0.3, 0);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0.25, 0.02, 0.0, 0.5);
  cairo_rectangle(cr, -r, -r, 2 * r, 2 * r);
  cairo_set_source(cr, shade);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  cairo_restore(cr);
  cairo_new_path(cr);
  // Drawn once the clip is gone, with the radius taken in by 0.02: the line is 0.035 wide, so its
  // outer side ends at 1.1175, just within the ball.
  cairo_arc(cr, 0, 0, r - 0.02, 0, 2 * M_PI);
  SetRgba(cr, {0.42, 0.07, 0.02}, 0.9);
  cairo_set_line_width(cr, 0.035);
  cairo_stroke(cr);
}

// The heat round the ball: white, so the game's additive blend makes it a warm halo.
void BigBallGlow(Pen& pen) {
  cairo_t* cr = pen.Cr();
  // The stops are spread from radius 0.5 to 2.2, not from the centre, so the stop at 0.3 lies at
  // 0.5 + 0.3 * 1.7 = 1.01. Inside 0.5 the first colour simply carries on. The colours are orange
  // and reach zero opacity at 2.2, half the picture's size.
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0.5, 0, 0, 2.2);
  cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.62, 0.2, 0.75);
  cairo_pattern_add_color_stop_rgba(g, 0.3, 1.0, 0.45, 0.1, 0.42);
  cairo_pattern_add_color_stop_rgba(g, 0.65, 0.9, 0.25, 0.05, 0.14);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.8, 0.15, 0.0, 0);
  cairo_arc(cr, 0, 0, 2.2, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// A tongue of fire with its root at (x, y), licking towards `angle`, `len` long.
void FlameTongue(cairo_t* cr, double x, double y, double angle, double len, double width, double r,
                 double gr, double b, double alpha) {
  // (c, s) is one step along the flame and (px, py) the same step turned a quarter to the left, so
  // each point below is a distance along plus a distance sideways. For angle 0 these are (1, 0)
  // and (0, 1). Width is measured from the middle line to one side.
  const double c = std::cos(angle), s = std::sin(angle);
  const double px = -s, py = c;
  cairo_new_path(cr);
  cairo_move_to(cr, x + px * width, y + py * width);
  // The last control point lies on the far side of the middle line, while the return edge below
  // stays on its own side, which gives the tip a slight curl.
  cairo_curve_to(cr, x + c * len * 0.4 + px * width * 1.1, y + s * len * 0.4 + py * width * 1.1,
                 x + c * len * 0.75 - px * width * 0.2, y + s * len * 0.75 - py * width * 0.2,
                 x + c * len, y + s * len);
  cairo_curve_to(cr, x + c * len * 0.6 - px * width * 0.6, y + s * len * 0.6 - py * width * 0.6,
                 x + c * len * 0.3 - px * width * 1.1, y + s * len * 0.3 - py * width * 1.1,
                 x - px * width, y - py * width);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x + c * len, y + s * len);
  // Green and blue fall faster than red along the flame, so it reddens towards the tip, where it
  // is also fully clear.
  cairo_pattern_add_color_stop_rgba(g, 0, r, gr, b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.7, r, gr * 0.7, b * 0.5, alpha * 0.6);
  cairo_pattern_add_color_stop_rgba(g, 1, r, gr * 0.4, 0, 0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// The fire streaming behind the rolling ball: its root (x = 0) sits inside the ball, the tail
// runs to the right, wider and fainter as it goes, with embers flying off it.
void BigBallTrail(Pen& pen) {
  cairo_t* cr = pen.Cr();
  cairo_save(cr);
  // The picture reaches from -1.8 to 1.8. Moving the root to -1.5 leaves room for the longest
  // tongue, 3.2, which ends at about 1.7.
  cairo_translate(cr, -1.5, 0);
  const struct {
    double Y, Len, Width, R, G, B, A;
  } kTongues[] = {
      {0.0, 3.2, 0.9, 1.0, 0.55, 0.15, 0.75},  {0.45, 2.6, 0.55, 1.0, 0.45, 0.1, 0.6},
      {-0.45, 2.5, 0.5, 1.0, 0.45, 0.1, 0.55}, {0.75, 1.9, 0.3, 1.0, 0.6, 0.2, 0.5},
      {-0.7, 1.8, 0.3, 1.0, 0.55, 0.2, 0.45},  {0.1, 2.1, 0.42, 1.0, 0.9, 0.6, 0.7},
  };
  // Tongues are drawn in table order, so the pale, narrow last one lies on top as the hot heart.
  // They spread away from the middle: one rooted at 0.45 slants up by 0.1 * 1.45 = 0.145 radians,
  // and one at or below the middle slants down.
  for (const auto& t : kTongues)
    FlameTongue(cr, 0, t.Y, (t.Y > 0 ? 0.1 : -0.08) * (1 + std::fabs(t.Y)), t.Len, t.Width, t.R,
                t.G, t.B, t.A);
  const double embers[][3] = {{2.2, 0.7, 0.06},  {2.7, -0.3, 0.05},  {3.0, 0.35, 0.04},
                              {1.8, -0.8, 0.05}, {2.5, 0.95, 0.035}, {3.2, -0.6, 0.03},
                              {1.6, 0.95, 0.04}};
  for (const auto& e : embers) {
    pen.Circle(e[0], e[1], e[2]);
    pen.FillFlat({1.0, 0.75, 0.3}, 0.85);
  }
  cairo_restore(cr);
}

// Flames licking up off the top of the ball and round its sides, drawn over it.
void BigBallFlames(Pen& pen) {
  cairo_t* cr = pen.Cr();
  // The ball's middle is 0.3 of the way up the picture.
  cairo_save(cr);
  // The origin starts in the middle of the picture, 1.7 above its lower edge; this moves it down
  // by 0.68 to 1.02 above that edge. The 3.4 repeats the height in kPictures and has to follow it.
  cairo_translate(cr, 0, 3.4 * 0.3 - 1.7);
  const double r = 1.05;
  for (int i = 0; i < 11; ++i) {
    // Spreads the roots over the upper side only, from 0.08 to 0.92 of a half turn, about 14 to
    // 166 degrees. They lie at 0.9 * 1.05 = 0.945, inside the ball's radius of 1.12, so the flames
    // seem to grow out of it.
    const double a = M_PI * (0.08 + 0.84 * i / 10.0);
    // The squared sine gives uneven lengths from 0.55 to 1.0, and flames 1, 4, 7 and 10 get 0.3
    // more.
    const double len = 0.55 + 0.45 * std::sin(i * 1.7) * std::sin(i * 1.7) + (i % 3 == 1 ? 0.3 : 0);
    // Takes less than half of the outward slant and adds a fixed turn to the left. The top flame,
    // at 90 degrees, leans to about 104; the rightmost, at 14, stands at about 70.
    const double lean = 1.5707963 + (a - 1.5707963) * 0.45 + 0.25;  // up, and back with the roll
    FlameTongue(cr, r * 0.9 * std::cos(a), r * 0.9 * std::sin(a), lean, len, 0.17, 1.0, 0.62, 0.2,
                0.6);
    // A second, paler tongue from the same root, shorter and half as wide, makes the hot heart of
    // the flame and so must come after the first.
    FlameTongue(cr, r * 0.9 * std::cos(a), r * 0.9 * std::sin(a), lean, len * 0.55, 0.08, 1.0, 0.95,
                0.7, 0.7);
  }
  cairo_restore(cr);
}

// A ball of fire flying to the right (x > 0), its flames streaming out behind it to the left.
void FireBall(Pen& pen) {
  cairo_t* cr = pen.Cr();
  // The ball sits right of the middle to leave room for its tail: the longest tongue ends at 0.425
  // - 1.25 = -0.825, just inside the left edge at -0.85.
  const double cx = 0.425, r = 0.27;
  const struct {
    double Y, Len, Width, G, A;
  } kTongues[] = {{0.0, 1.25, 0.26, 0.5, 0.85},  {0.12, 1.0, 0.16, 0.4, 0.7},
                  {-0.12, 0.95, 0.15, 0.4, 0.7}, {0.2, 0.65, 0.09, 0.6, 0.6},
                  {-0.19, 0.6, 0.09, 0.6, 0.6},  {0.03, 0.8, 0.1, 0.9, 0.85}};
  // The tongues go down before the ball, which hides their roots. Tilting each by its own Y makes
  // them draw together: one starting at 0.12 slants downwards and one at -0.12 upwards.
  for (const auto& t : kTongues)
    FlameTongue(cr, cx, t.Y, M_PI + t.Y * 0.35, t.Len, t.Width, 1.0, t.G, 0.12, t.A);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx + 0.07, 0.07, 0.02, cx, 0, r);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 1.0, 0.85);
  cairo_pattern_add_color_stop_rgb(g, 0.35, 1.0, 0.85, 0.3);
  cairo_pattern_add_color_stop_rgb(g, 0.8, 0.95, 0.42, 0.06);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.6, 0.14, 0.03);
  cairo_arc(cr, cx, 0, r, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetRgba(cr, {0.45, 0.08, 0.02}, 0.9);
  cairo_set_line_width(cr, 0.02);
  cairo_stroke(cr);
  // A swirl of flame across the ball.
  std::vector<Pt> swirl;
  for (int i = 0; i <= 10; ++i) {
    // The spiral opens from 0.05 to 0.23 as it turns through 4.5 radians, so it stays within the
    // ball's radius of 0.27 without a clip.
    const double a = i * 0.45, rr = 0.05 + 0.018 * i;
    swirl.push_back({cx + rr * std::cos(a), rr * std::sin(a)});
  }
  pen.Stroke(swirl, {1.0, 0.95, 0.7}, 0.035, 0.8);
  for (const auto& e : {std::array<double, 3>{-0.35, 0.2, 0.03},
                        {-0.55, -0.14, 0.025},
                        {-0.7, 0.08, 0.02},
                        {-0.2, -0.22, 0.025}}) {
    pen.Circle(e[0], e[1], e[2]);
    pen.FillFlat({1.0, 0.8, 0.35}, 0.9);
  }
}

// Where a fire ball landed: a flat splash of fire on the ground with a few flames rising from it
// (white: the game tints it).
void FireSplash(Pen& pen) {
  cairo_t* cr = pen.Cr();
  cairo_save(cr);
  // Flattens the splash so that it seems to lie on the ground. The flames come after the restore,
  // since under this scale they would be squashed too.
  cairo_scale(cr, 1, 0.38);
  for (int i = 0; i < 16; ++i) {
    const double a = i * 2 * M_PI / 16 + (i % 2) * 0.1;
    const double rr = i % 2 ? 0.55 : 0.85;
    pen.Poly({{0.08 * std::cos(a + 1.57), 0.08 * std::sin(a + 1.57)},
              {rr * std::cos(a), rr * std::sin(a)},
              {0.08 * std::cos(a - 1.57), 0.08 * std::sin(a - 1.57)}});
    pen.FillFlat({1, 1, 1}, 0.5);
  }
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 0.7);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.6);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_arc(cr, 0, 0, 0.7, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  // Flames lean in towards the middle, those on the right to the left and the other way round. The
  // sine only varies the lengths: about 0.45 at x = -0.35 and 0.69 at x = 0.15.
  for (double x : {-0.35, -0.1, 0.15, 0.38})
    FlameTongue(cr, x, 0.0, M_PI / 2 + x * 0.4, 0.45 + 0.25 * std::fabs(std::sin(x * 9)), 0.08, 1,
                1, 1, 0.8);
}

// The spot where something will fall: a red ring with cross hairs, seen lying on the ground.
void Target(Pen& pen) {
  cairo_t* cr = pen.Cr();
  cairo_save(cr);
  cairo_scale(cr, 1, 0.42);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 0.6);
  cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.2, 0.1, 0.45);
  cairo_pattern_add_color_stop_rgba(g, 0.7, 1.0, 0.15, 0.1, 0.2);
  cairo_pattern_add_color_stop_rgba(g, 1, 1.0, 0.1, 0.1, 0);
  cairo_arc(cr, 0, 0, 0.6, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Each ring is stroked twice along the same path, first in ink and 0.05 wider, then in red,
  // which leaves a dark border of 0.025 on either side.
  for (auto [rr, w] : {std::pair{0.56, 0.09}, std::pair{0.3, 0.07}}) {
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, rr, 0, 2 * M_PI);
    SetRgba(cr, Pen::Ink(), 0.8);
    cairo_set_line_width(cr, w + 0.05);
    cairo_stroke_preserve(cr);
    SetRgba(cr, {1.0, 0.22, 0.12});
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 4; ++i) {
    const double a = i * M_PI / 2;
    pen.Line2({0.36 * std::cos(a), 0.36 * std::sin(a)}, {0.62 * std::cos(a), 0.62 * std::sin(a)},
              {1.0, 0.3, 0.15}, 0.08);
  }
  cairo_restore(cr);
}

// A warning laid across the strip: a soft band with chevrons pointing into the screen, strong at
// the edge the attack comes from and fading towards the far side (white: the game tints it).
void WarnLine(Pen& pen) {
  cairo_t* cr = pen.Cr();
  const double x0 = -6, x1 = 6;
  // The band and both edge lines use this one gradient, so they fade together along the strip; it
  // can only be released after the loop that draws the edges.
  cairo_pattern_t* fade = cairo_pattern_create_linear(x0, 0, x1, 0);
  cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(fade, 0.7, 1, 1, 1, 0.3);
  cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 1, 0);
  cairo_rectangle(cr, x0, -0.3, x1 - x0, 0.6);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  // Hard edges top and bottom.
  for (double y : {-0.32, 0.32}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1 - 1.5, y);
    cairo_set_source(cr, fade);
    cairo_set_line_width(cr, 0.05);
    cairo_stroke(cr);
  }
  cairo_pattern_destroy(fade);
  for (int i = 0; i < 14; ++i) {
    const double x = x0 + 0.4 + i * 0.75;
    // The last of the 14 chevrons still has 0.95 - 13 * 0.07 = 0.04 opacity. The lower limit of 0
    // matters only if more are added, as the next one would come to -0.03.
    const double a = std::max(0.0, 0.95 - i * 0.07);
    pen.Poly(
        {{x, 0.22}, {x + 0.24, 0.22}, {x + 0.46, 0}, {x + 0.24, -0.22}, {x, -0.22}, {x + 0.22, 0}});
    pen.FillFlat({1, 1, 1}, a);
  }
}

// The danger sign shown at the screen edge before a beam: a yellow triangle with an exclamation
// mark.
void AlertSign(Pen& pen) {
  // The smaller, lighter triangle on top leaves the first one showing as a border. The mark's dot
  // ends 0.035 below its bar, so the two stay apart.
  pen.Poly({{-0.4, -0.34}, {0.4, -0.34}, {0, 0.36}});
  pen.FillInk({1.0, 0.82, 0.15}, 0.04);
  pen.Poly({{-0.27, -0.26}, {0.27, -0.26}, {0, 0.22}});
  pen.FillFlat({1.0, 0.9, 0.35});
  pen.RoundRect(-0.045, -0.1, 0.045, 0.16, 0.03);
  pen.FillFlat(Pen::Ink());
  pen.Circle(0, -0.18, 0.045);
  pen.FillFlat(Pen::Ink());
}

// A soap bubble: nearly clear, with a rainbow sheen round its rim and a bright window of light.
void Bubble(Pen& pen) {
  cairo_t* cr = pen.Cr();
  const double r = 0.34;
  // The opacity climbs from 0.08 in the middle to 0.55 at the rim, which makes the bubble look
  // hollow and lets what is behind it show through.
  cairo_pattern_t* body = cairo_pattern_create_radial(0, 0, r * 0.2, 0, 0, r);
  cairo_pattern_add_color_stop_rgba(body, 0, 0.8, 0.95, 1.0, 0.08);
  cairo_pattern_add_color_stop_rgba(body, 0.75, 0.7, 0.9, 1.0, 0.18);
  cairo_pattern_add_color_stop_rgba(body, 1, 0.9, 0.97, 1.0, 0.55);
  cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
  const Rgb sheen[] = {{1.0, 0.55, 0.8}, {1.0, 0.9, 0.4}, {0.5, 1.0, 0.7}, {0.45, 0.7, 1.0}};
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    // Four arcs, each starting where the last one ended, cover 3.6 to 5.4 radians. With y pointing
    // up that is the lower side of the rim, across from the bright window at the upper left.
    cairo_arc(cr, 0, 0, r - 0.03, 3.6 + i * 0.45, 3.6 + (i + 1) * 0.45);
    SetRgba(cr, sheen[i], 0.55);
    cairo_set_line_width(cr, 0.035);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
  SetRgba(cr, {0.25, 0.45, 0.6}, 0.6);
  cairo_set_line_width(cr, 0.014);
  cairo_stroke(cr);
  pen.Ellipse(-0.12, 0.14, 0.085, 0.05);
  pen.FillFlat({1, 1, 1}, 0.9);
  pen.Circle(0.15, -0.15, 0.025);
  pen.FillFlat({1, 1, 1}, 0.7);
}

// The pop of a bubble: a ring of droplets flying apart and short streaks (white: tinted).
void BubblePop(Pen& pen) {
  for (int i = 0; i < 10; ++i) {
    // The ten directions are 36 degrees apart, turned a little so that none is level. In each, a
    // streak ends at 0.33 and a droplet follows at 0.42; the larger ones reach 0.46, inside the
    // picture's half-width of 0.5.
    const double a = i * 2 * M_PI / 10 + 0.2;
    const double c = std::cos(a), sn = std::sin(a);
    pen.Line2({0.2 * c, 0.2 * sn}, {0.33 * c, 0.33 * sn}, {1, 1, 1}, 0.025, 0.8);
    pen.Circle(0.42 * c, 0.42 * sn, 0.03 + 0.01 * (i % 2));
    pen.FillFlat({1, 1, 1}, 0.85);
  }
}

// The ground about to spit fire: a glowing crack in the earth, hot in its heart.
void SpitWarning(Pen& pen) {
  cairo_t* cr = pen.Cr();
  cairo_save(cr);
  // Only the round glow is flattened. The crack coordinates below are already those of a flat
  // shape, so the scale is restored before they are drawn.
  cairo_scale(cr, 1, 0.4);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 0.58);
  cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.85, 0.3, 0.95);
  cairo_pattern_add_color_stop_rgba(g, 0.45, 1.0, 0.35, 0.05, 0.7);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.6, 0.05, 0.0, 0);
  cairo_arc(cr, 0, 0, 0.58, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  const double cracks[][4] = {{-0.05, 0.0, -0.42, 0.06}, {0.02, 0.01, 0.4, -0.05},
                              {0.0, 0.0, 0.12, 0.17},    {-0.02, 0.0, -0.15, -0.16},
                              {0.2, -0.02, 0.3, 0.1},    {-0.25, 0.03, -0.3, -0.09}};
  // Each crack is a broad ink line with a thin bright one on top, which leaves a dark lip on both
  // sides of the glow.
  for (const auto& c : cracks) {
    pen.Line2({c[0], c[1]}, {c[2], c[3]}, Pen::Ink(), 0.05, 0.85);
    pen.Line2({c[0], c[1]}, {c[2], c[3]}, {1.0, 0.8, 0.3}, 0.02);
  }
}

// Picks the painter for a name by comparing strings one after another. A name that matches none
// draws nothing and reports nothing, so Bake has to turn down unknown names first.
void Paint(std::string_view name, Pen& pen) {
  if (name == "hz_fireball")
    FireBall(pen);
  else if (name == "hz_fire_splash")
    FireSplash(pen);
  else if (name == "hz_target")
    Target(pen);
  else if (name == "hz_warn_line")
    WarnLine(pen);
  else if (name == "hz_alert")
    AlertSign(pen);
  else if (name == "hz_bubble")
    Bubble(pen);
  else if (name == "hz_bubble_pop")
    BubblePop(pen);
  else if (name == "hz_spit_warning")
    SpitWarning(pen);
  else if (name == "hz_bigball_core")
    BigBallCore(pen);
  else if (name == "hz_bigball_glow")
    BigBallGlow(pen);
  else if (name == "hz_bigball_trail")
    BigBallTrail(pen);
  else if (name == "hz_bigball_flames")
    BigBallFlames(pen);
  else if (name == "hz_bigball_blast") {
    // The blast flash, baked at the size the ball's burst shows it so it stays sharp.
    cairo_scale(pen.Cr(), 5, 5);
    // The scale of 5 turns the blast's 1.0 square into the 5.0 square listed for this picture. It
    // is not undone, which does no harm because nothing is drawn after it.
    Blast(pen);
  } else if (name == "hz_barrel_end")
    BarrelEnd(pen);
  else if (name == "hz_barrel_wood")
    Barrel(pen, {0.66, 0.43, 0.22}, {0.3, 0.28, 0.3}, false);
  else if (name == "hz_barrel_fire")
    FireBarrel(pen);
  else if (name == "hz_barrel_ice")
    IceBarrel(pen);
  else if (name == "hz_crate")
    Crate(pen);
  else if (name == "hz_spikes")
    Spikes(pen);
  else if (name == "hz_spike_base")
    PlateWithHoles(pen, {0.42, 0.4, 0.4}, {0.06, 0.05, 0.06}, 0.58, 0.19, false);
  else if (name == "hz_fire_vent")
    PlateWithHoles(pen, {0.38, 0.32, 0.3}, {0.06, 0.05, 0.06}, 0.53, 0.19, true);
  else if (name == "hz_flame_column")
    FlameColumn(pen);
  else if (name == "hz_blast")
    Blast(pen);
  else if (name == "hz_shadow")
    Shadow(pen);
}

}  // namespace

// Returns the names in table order as strings of their own; each is a name that Bake accepts.
std::vector<std::string> HazardPainter::Names() {
  std::vector<std::string> names;
  for (const Picture& p : kPictures) names.emplace_back(p.Name);
  return names;
}

// Paints one picture at the given resolution into out. It returns false with a reason in error
// when the name is unknown or the resolution out of range; since out is cleared first, it then
// holds no earlier image. On success error is left as it was.
bool HazardPainter::Bake(std::string_view name, double pixelsPerUnit, BakedImage& out,
                         std::string& error) {
  out = BakedImage{};
  const Picture* pic = nullptr;
  for (const Picture& p : kPictures)
    if (p.Name == name) pic = &p;
  if (!pic) {
    error = "no picture is named \"" + std::string(name) + "\"";
    return false;
  }
  // Written as a negated comparison so that NaN, which fails every comparison, is refused as well;
  // infinity is caught by the upper limit.
  if (!(pixelsPerUnit > 0.0) || pixelsPerUnit > 4096.0) {
    error = "pixels per unit must be above 0 and at most 4096";
    return false;
  }
  // Sizes are rounded up so no part of a pixel is lost, then held between 1 and 4096. At 64 pixels
  // per unit a height of 0.42 gives 26.88, so 27. Each side is limited by itself: hz_warn_line at
  // 400 would need 4800 by 360 and gets 4096 by 360.
  const int w = std::clamp(static_cast<int>(std::ceil(pic->Width * pixelsPerUnit)), 1, 4096);
  const int h = std::clamp(static_cast<int>(std::ceil(pic->Height * pixelsPerUnit)), 1, 4096);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  // World units, y up; x = 0 in the middle, y = 0 at the foot (or the middle when centred).
  cairo_translate(cr, w * 0.5, pic->IsCentred ? h * 0.5 : h);
  // Scales by the real pixel size instead of pixelsPerUnit, so the picture fills the rounded or
  // limited image exactly: 27 / 0.42 is 64.3 rather than 64. The minus sign makes y point up. The
  // move above has to come first because it is given in pixels.
  cairo_scale(cr, w / pic->Width, -h / pic->Height);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Pen pen(cr);
  Paint(name, pen);
  cairo_destroy(cr);
  // Completes any pending drawing before the pixels are copied out; the surface may be released
  // only after FromCairo is done with it.
  cairo_surface_flush(surface);
  BakedImage::FromCairo(surface, out);
  cairo_surface_destroy(surface);
  return true;
}

}  // namespace torvik
