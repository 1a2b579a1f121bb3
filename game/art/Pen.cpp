/*
 * Builds cairo paths and paints them: a caller first lays down an outline, then picks a fill or
 * stroke for it. The closed-shape builders clear the old path first, while AddCircle adds to it so
 * that several pieces can fill together. Whether a painting call keeps or consumes the path
 * decides what may follow, so FillInk fills with the path preserved and strokes last. Colours,
 * line widths, caps and joins stay set in the shared cairo context after a call.
 */
#include "game/art/Pen.h"

#include <cmath>

namespace torvik {

// The bowed point is a control point, so the curve itself reaches half as far. Edge (0,0) to (1,0)
// with bulge 0.2 gives control (0.5,-0.2) and a curve that dips to y = -0.1. Fewer than two points
// leave an empty path.
void Pen::CurvyPoly(const std::vector<Pt>& points, double bulge) {
  cairo_new_path(_cr);
  if (points.size() < 2) return;
  cairo_move_to(_cr, points[0].X, points[0].Y);
  for (size_t i = 0; i < points.size(); ++i) {
    const Pt a = points[i];
    const Pt b = points[(i + 1) % points.size()];
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    // Right-hand normal of the edge: outward for a counter-clockwise outline.
    const double mx = (a.X + b.X) * 0.5 + dy * bulge;
    const double my = (a.Y + b.Y) * 0.5 - dx * bulge;
    // Quadratic through (mx, my) as a cubic.
    const double c1x = a.X + (mx - a.X) * 2.0 / 3.0;
    const double c1y = a.Y + (my - a.Y) * 2.0 / 3.0;
    const double c2x = b.X + (mx - b.X) * 2.0 / 3.0;
    const double c2y = b.Y + (my - b.Y) * 2.0 / 3.0;
    cairo_curve_to(_cr, c1x, c1y, c2x, c2y, b.X, b.Y);
  }
  cairo_close_path(_cr);
}

void Pen::Smooth(const std::vector<Pt>& p) {
  cairo_new_path(_cr);
  const size_t n = p.size();
  if (n < 3) return;
  cairo_move_to(_cr, p[0].X, p[0].Y);
  for (size_t i = 0; i < n; ++i) {
    // Adding n before the modulo keeps the unsigned index from wrapping below zero at i = 0.
    const Pt p0 = p[(i + n - 1) % n];
    const Pt p1 = p[i];
    const Pt p2 = p[(i + 1) % n];
    const Pt p3 = p[(i + 2) % n];
    // The tangent at a point is half the span between its neighbours, and a cubic's handle is a
    // third of the tangent, hence the division by 6.
    cairo_curve_to(_cr, p1.X + (p2.X - p0.X) / 6.0, p1.Y + (p2.Y - p0.Y) / 6.0,
                   p2.X - (p3.X - p1.X) / 6.0, p2.Y - (p3.Y - p1.Y) / 6.0, p2.X, p2.Y);
  }
  cairo_close_path(_cr);
}

void Pen::Poly(const std::vector<Pt>& points) {
  cairo_new_path(_cr);
  for (size_t i = 0; i < points.size(); ++i) {
    if (i == 0)
      cairo_move_to(_cr, points[i].X, points[i].Y);
    else
      cairo_line_to(_cr, points[i].X, points[i].Y);
  }
  cairo_close_path(_cr);
}

void Pen::Ellipse(double cx, double cy, double rx, double ry) {
  cairo_new_path(_cr);
  // The scale applies only while the arc is built; restoring keeps the path but gives a later
  // stroke an even width. Both radii must be nonzero, or cairo's matrix becomes singular and the
  // context stops drawing.
  cairo_save(_cr);
  cairo_translate(_cr, cx, cy);
  cairo_scale(_cr, rx, ry);
  cairo_arc(_cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(_cr);
  cairo_close_path(_cr);
}

// cairo_arc joins each corner to the previous one with a straight line, which forms the sides. r
// should be at most half the shorter side, or the corners overlap.
void Pen::RoundRect(double x0, double y0, double x1, double y1, double r) {
  cairo_new_path(_cr);
  cairo_arc(_cr, x1 - r, y1 - r, r, 0, M_PI / 2);
  cairo_arc(_cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
  cairo_arc(_cr, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
  cairo_arc(_cr, x1 - r, y0 + r, r, 3 * M_PI / 2, 2 * M_PI);
  cairo_close_path(_cr);
}

void Pen::Capsule(Pt a, double ra, Pt b, double rb) {
  cairo_new_path(_cr);
  // Each end is a half circle facing away from the other. For a limb hanging straight down the
  // angle is -90 degrees, so b's arc runs from -180 to 0 through the bottom.
  const double ang = std::atan2(b.Y - a.Y, b.X - a.X);
  cairo_arc(_cr, b.X, b.Y, rb, ang - M_PI / 2, ang + M_PI / 2);
  cairo_arc(_cr, a.X, a.Y, ra, ang + M_PI / 2, ang + 3 * M_PI / 2);
  cairo_close_path(_cr);
}

void Pen::FillShaded(const Rgb& base, double light, double dark) {
  double x0, y0, x1, y1;
  cairo_path_extents(_cr, &x0, &y0, &x1, &y1);
  // The gradient runs from the top right of the path's bounds to the bottom left, so the shading
  // follows the size of each shape. With the defaults a 0.5 channel goes from 0.61 to 0.39.
  cairo_pattern_t* g = cairo_pattern_create_linear(x1, y1, x0, y0);
  const Rgb hi = base.Shade(light);
  const Rgb lo = base.Shade(-dark);
  cairo_pattern_add_color_stop_rgb(g, 0.0, hi.R, hi.G, hi.B);
  cairo_pattern_add_color_stop_rgb(g, 0.45, base.R, base.G, base.B);
  cairo_pattern_add_color_stop_rgb(g, 1.0, lo.R, lo.G, lo.B);
  cairo_set_source(_cr, g);
  cairo_fill_preserve(_cr);
  cairo_pattern_destroy(g);
}

void Pen::FillInk(const Rgb& base, double line) {
  FillShaded(base);
  StrokeInk(line);
}

void Pen::FillFlat(const Rgb& c, double alpha) {
  cairo_set_source_rgba(_cr, c.R, c.G, c.B, alpha);
  cairo_fill(_cr);
}

// The line is centred on the path, so half its width falls outside the shape: 0.0125 units for the
// default 0.025.
void Pen::StrokeInk(double line, double alpha) {
  cairo_set_source_rgba(_cr, _ink.R, _ink.G, _ink.B, alpha);
  cairo_set_line_width(_cr, line);
  cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(_cr);
}

void Pen::Line2(Pt a, Pt b, const Rgb& c, double width, double alpha) {
  Stroke({a, b}, c, width, alpha);
}

void Pen::Stroke(const std::vector<Pt>& points, const Rgb& c, double width, double alpha) {
  cairo_new_path(_cr);
  for (size_t i = 0; i < points.size(); ++i) {
    if (i == 0)
      cairo_move_to(_cr, points[i].X, points[i].Y);
    else
      cairo_line_to(_cr, points[i].X, points[i].Y);
  }
  cairo_set_source_rgba(_cr, c.R, c.G, c.B, alpha);
  cairo_set_line_width(_cr, width);
  cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(_cr);
}

// The alpha applies to the outline only; the fill is opaque.
void Pen::FillFlatInk(const Rgb& c, double line, double alpha) {
  SetColor(c);
  cairo_fill_preserve(_cr);
  StrokeInk(line, alpha);
}

void Pen::AddCircle(double cx, double cy, double r) {
  // Without a new sub-path cairo would draw a line from the current point to the start of the
  // circle.
  cairo_new_sub_path(_cr);
  cairo_arc(_cr, cx, cy, r, 0, 2 * M_PI);
}

namespace {

// Takes over the caller's reference to g: the context holds its own once the source is set, so
// dropping this one is what prevents a leak.
void SetGradient(cairo_t* cr, cairo_pattern_t* g, std::initializer_list<ColorStop> stops) {
  for (const ColorStop& s : stops)
    cairo_pattern_add_color_stop_rgba(g, s.T, s.C.R, s.C.G, s.C.B, s.A);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
}

}  // namespace

void Pen::SetLinear(double x0, double y0, double x1, double y1,
                    std::initializer_list<ColorStop> stops) {
  SetGradient(_cr, cairo_pattern_create_linear(x0, y0, x1, y1), stops);
}

// The first circle has radius 0, so T = 0 is the centre and T = 1 the rim. Past the rim cairo
// extends the last stop, so a glow has to end at alpha 0 to fade out.
void Pen::SetRadial(double cx, double cy, double r, std::initializer_list<ColorStop> stops) {
  SetGradient(_cr, cairo_pattern_create_radial(cx, cy, 0, cx, cy, r), stops);
}

}  // namespace torvik
