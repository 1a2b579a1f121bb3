#pragma once
// Drawing helpers over a cairo context set up in a part's bone space (world units, y up): the
// flat-fill, dark-outline, soft-highlight vocabulary every painter shares.

#include <cairo.h>

#include <initializer_list>
#include <vector>

#include "game/art/Rgb.h"

namespace torvik {

struct Pt {
  double X = 0.0;
  double Y = 0.0;
};

// One colour of a gradient: where it sits (0..1 along the gradient), the colour and its alpha.
struct ColorStop {
  double T = 0.0;
  Rgb C;
  double A = 1.0;
};

class Pen {
 public:
  explicit Pen(cairo_t* cr) : _cr(cr), _ink(Ink()) {}
  // A pen whose outlines use `ink` instead of the usual one.
  Pen(cairo_t* cr, const Rgb& ink) : _cr(cr), _ink(ink) {}

  cairo_t* Cr() const { return _cr; }

  // Outline thickness in world units; about 2.5 px at the usual bake scale, thick enough to hold a
  // figure together on a phone screen.
  static constexpr double Line = 0.025;
  static Rgb Ink() { return {0.09, 0.05, 0.09}; }

  // Closed path through the points where every edge bows outward by `bulge` x its length
  // (points counter-clockwise, y up); corners stay sharp, which gives anime hair its spikes.
  void CurvyPoly(const std::vector<Pt>& points, double bulge);
  // Closed smooth curve through the points (Catmull-Rom).
  void Smooth(const std::vector<Pt>& points);
  void Poly(const std::vector<Pt>& points);
  void Ellipse(double cx, double cy, double rx, double ry);
  void Circle(double cx, double cy, double r) { Ellipse(cx, cy, r, r); }
  void RoundRect(double x0, double y0, double x1, double y1, double r);
  // Limb-like outline from a to b with radii ra and rb (rounded ends).
  void Capsule(Pt a, double ra, Pt b, double rb);

  // Fills the current path with `base`, lighter towards the top front and darker at the bottom
  // back, then strokes it with the ink outline; the path is consumed.
  void FillInk(const Rgb& base, double line = Line);
  void FillShaded(const Rgb& base, double light = 0.22, double dark = 0.22);  // keeps the path
  void FillFlat(const Rgb& c, double alpha = 1.0);                            // consumes the path
  void StrokeInk(double line = Line, double alpha = 1.0);                     // consumes the path
  void Line2(Pt a, Pt b, const Rgb& c, double width, double alpha = 1.0);
  // Thick polyline with round caps.
  void Stroke(const std::vector<Pt>& points, const Rgb& c, double width, double alpha = 1.0);
  // Fills the current path flat with `c` and strokes the ink outline over it; consumes the path.
  void FillFlatInk(const Rgb& c, double line = Line, double alpha = 1.0);

  // Path building for free-form shapes: these add to the current path, they do not start a new
  // one, so several pieces can be filled at once.
  void NewPath() { cairo_new_path(_cr); }
  void MoveTo(double x, double y) { cairo_move_to(_cr, x, y); }
  void LineTo(double x, double y) { cairo_line_to(_cr, x, y); }
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    cairo_curve_to(_cr, x1, y1, x2, y2, x3, y3);
  }
  void ClosePath() { cairo_close_path(_cr); }
  void AddRect(double x0, double y0, double x1, double y1) {
    cairo_rectangle(_cr, x0, y0, x1 - x0, y1 - y0);
  }
  void AddCircle(double cx, double cy, double r);

  // The drawing space, saved and restored around a change.
  void Save() { cairo_save(_cr); }
  void Restore() { cairo_restore(_cr); }
  void Translate(double x, double y) { cairo_translate(_cr, x, y); }
  void Scale(double sx, double sy) { cairo_scale(_cr, sx, sy); }
  void Rotate(double radians) { cairo_rotate(_cr, radians); }
  void Clip() { cairo_clip(_cr); }  // to the current path, until Restore

  // Paint for the next fill or stroke: a flat colour, or a gradient through the stops.
  void SetColor(const Rgb& c, double alpha = 1.0) {
    cairo_set_source_rgba(_cr, c.R, c.G, c.B, alpha);
  }
  void SetLinear(double x0, double y0, double x1, double y1,
                 std::initializer_list<ColorStop> stops);
  void SetRadial(double cx, double cy, double r, std::initializer_list<ColorStop> stops);
  void SetLineWidth(double width) { cairo_set_line_width(_cr, width); }
  void SetRoundCap() { cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND); }
  void Fill() { cairo_fill(_cr); }
  void FillPreserve() { cairo_fill_preserve(_cr); }
  void StrokePath() { cairo_stroke(_cr); }  // with the paint set last; consumes the path
  void StrokePreserve() { cairo_stroke_preserve(_cr); }

 private:
  cairo_t* _cr;
  Rgb _ink;
};

}  // namespace torvik
