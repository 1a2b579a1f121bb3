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

class Pen {
 public:
  explicit Pen(cairo_t* cr) : _cr(cr) {}

  cairo_t* Cr() const { return _cr; }

  // Outline thickness in world units; about 2 px at the usual bake scale.
  static constexpr double Line = 0.017;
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

 private:
  cairo_t* _cr;
};

}  // namespace torvik
