/*
 * Paints the fighters' and the monkey's heads, torsos, limbs and tails as stacked vector shapes,
 * with X pointing forward and Y up. Later shapes cover earlier ones, so the order of the calls is
 * the depth order. Lookup helpers first turn a skin's hair shape and build into points and width
 * factors, which the painters then apply. Limbs are drawn whole and cut in two at the joint by a
 * clip. Clips sit between save and restore so they don't reach the next layer, and the only thing
 * kept between calls is the constant face outline.
 */
#include "game/art/FighterPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/art/PartBox.h"

namespace torvik {

namespace {

// One hair spike in polar form. CrownOutline turns it into three points, so {38, 0.30, 12} becomes
// a valley at 26 degrees, a tip at 38 and a valley at 50.
struct Spike {
  double Angle;  // degrees around the crown centre, 0 = forward, 90 = up
  double Radius;
  double Half;  // half the spike's base, degrees
};

// The closed outline of a haircut: the spikes run from the forehead over the top to the nape, and
// the hairline leads back to the front.
struct HairStyle {
  std::vector<Spike> Spikes;
  // Radius of the dips between spikes. The spike radii in the tables all lie above it, and the
  // shine band in Hair is placed to fit under it, so a style that changes it needs both checked.
  double Valley = 0.168;
  std::vector<Pt> Hairline;  // back (nape) to front (fringe)
  double Bulge = 0.1;
};

// Shared centre for the spikes, the shine band, the bald highlight and the bandana; moving it
// shifts them all against the face, whose points are absolute.
constexpr Pt kCrown{0.0, 0.24};

// Converts an angle and radius around the crown into head coordinates: 90 degrees at 0.34 gives
// (0, 0.58).
Pt Polar(double angleDeg, double r) {
  const double a = angleDeg * M_PI / 180.0;
  return {kCrown.X + std::cos(a) * r, kCrown.Y + std::sin(a) * r};
}

// Even spikes from a0 to a1 degrees; radius grows with the sine of the angle so the top stands
// tallest.
std::vector<Spike> Fan(double a0, double a1, int count, double rSide, double rTop, double half) {
  std::vector<Spike> s;
  for (int i = 0; i < count; ++i) {
    // A lone spike sits midway, which also avoids dividing by count - 1 = 0. With 11 spikes from 6
    // to 200 degrees the step is 194 / 10 = 19.4 degrees.
    const double t = count == 1 ? 0.5 : double(i) / (count - 1);
    const double a = a0 + (a1 - a0) * t;
    // Clamped at zero so spikes below the horizontal keep rSide instead of shrinking under it; the
    // Afro fan, from -4 to 214 degrees, has such spikes at both ends.
    const double up = std::max(0.0, std::sin(a * M_PI / 180.0));
    s.push_back({a, rSide + (rTop - rSide) * up, half});
  }
  return s;
}

// Looks up the outline data for a hair shape, starting from the struct's defaults, so a case sets
// only what differs; Valley, for instance, is changed for the Afro alone.
HairStyle StyleFor(HairShape shape) {
  HairStyle h;
  switch (shape) {
    case HairShape::Spiky:
      h.Spikes = {{14, 0.25, 11},  {38, 0.30, 12},  {62, 0.33, 12},  {88, 0.34, 12},
                  {114, 0.32, 12}, {140, 0.30, 12}, {166, 0.28, 12}, {192, 0.24, 11}};
      h.Hairline = {{-0.15, 0.12}, {-0.08, 0.22},  {0.0, 0.29}, {0.05, 0.245},
                    {0.085, 0.30}, {0.125, 0.235}, {0.15, 0.30}};
      h.Bulge = 0.12;
      break;
    case HairShape::Swept:
      h.Spikes = {{22, 0.22, 14},  {58, 0.27, 16},  {98, 0.30, 17}, {136, 0.33, 17},
                  {166, 0.33, 15}, {194, 0.29, 13}, {214, 0.22, 10}};
      h.Hairline = {{-0.15, 0.10}, {-0.07, 0.22}, {0.04, 0.31}, {0.16, 0.32}};
      h.Bulge = 0.16;
      break;
    case HairShape::Crop:
      h.Spikes = Fan(6, 200, 11, 0.178, 0.2, 9);
      h.Hairline = {{-0.14, 0.15}, {-0.07, 0.24}, {0.04, 0.31}, {0.15, 0.31}};
      h.Bulge = 0.05;
      break;
    case HairShape::Long:
      h.Spikes = Fan(8, 200, 8, 0.19, 0.215, 13);
      h.Hairline = {{-0.16, 0.10}, {-0.07, 0.22}, {0.02, 0.215},
                    {0.06, 0.29},  {0.115, 0.17}, {0.15, 0.29}};
      h.Bulge = 0.12;
      break;
    case HairShape::Mohawk:
      h.Spikes = {{10, 0.17, 8},  {45, 0.26, 8},  {68, 0.32, 8},  {90, 0.34, 8},
                  {112, 0.33, 8}, {134, 0.31, 8}, {156, 0.24, 8}, {196, 0.17, 10}};
      h.Hairline = {{-0.145, 0.15}, {-0.07, 0.24}, {0.05, 0.31}, {0.15, 0.30}};
      h.Bulge = 0.08;
      break;
    case HairShape::Bob:
      h.Spikes = Fan(4, 204, 9, 0.19, 0.205, 11);
      h.Hairline = {{-0.17, 0.03}, {-0.11, 0.03}, {-0.075, 0.2}, {0.02, 0.245}, {0.16, 0.245}};
      h.Bulge = 0.06;
      break;
    case HairShape::Messy:
      h.Spikes = {{8, 0.24, 8},   {28, 0.27, 9},  {48, 0.25, 8},  {70, 0.30, 9},  {92, 0.27, 9},
                  {112, 0.31, 9}, {134, 0.26, 9}, {154, 0.29, 9}, {176, 0.25, 9}, {198, 0.22, 8}};
      h.Hairline = {{-0.15, 0.11}, {-0.085, 0.22}, {-0.01, 0.24}, {0.03, 0.29},
                    {0.07, 0.22},  {0.10, 0.30},   {0.14, 0.235}, {0.15, 0.30}};
      h.Bulge = 0.1;
      break;
    case HairShape::Bun:
      h.Spikes = Fan(6, 200, 10, 0.176, 0.186, 10);
      h.Hairline = {{-0.14, 0.14}, {-0.07, 0.23}, {0.05, 0.30}, {0.155, 0.30}};
      h.Bulge = 0.05;
      break;
    // Leaves spikes and hairline empty, which would give an empty outline. Hair returns for a bald
    // head before it gets here.
    case HairShape::Bald:
      break;
    case HairShape::Afro:
      h.Spikes = Fan(-4, 214, 13, 0.235, 0.27, 9);
      h.Valley = 0.225;
      h.Hairline = {{-0.17, 0.05}, {-0.09, 0.2}, {0.03, 0.29}, {0.16, 0.295}};
      h.Bulge = 0.18;
      break;
    case HairShape::Fringe:
      h.Spikes = Fan(6, 200, 9, 0.19, 0.215, 12);
      h.Hairline = {{-0.15, 0.12}, {-0.07, 0.23}, {-0.01, 0.30},
                    {0.08, 0.235}, {0.175, 0.17}, {0.16, 0.26}};
      h.Bulge = 0.1;
      break;
    case HairShape::Wild:
      h.Spikes = {{18, 0.25, 12},  {48, 0.30, 12},  {76, 0.32, 12},
                  {104, 0.35, 12}, {132, 0.36, 12}, {160, 0.36, 12},
                  {186, 0.35, 12}, {210, 0.32, 11}, {232, 0.28, 10}};
      h.Hairline = {{-0.12, 0.04},  {-0.08, 0.22}, {0.02, 0.28},
                    {0.065, 0.235}, {0.10, 0.30},  {0.15, 0.265}};
      h.Bulge = 0.13;
      break;
  }
  return h;
}

// Joins spikes and hairline into one loop. Spikes must be listed by rising angle and the hairline
// from back to front, or the outline crosses itself.
std::vector<Pt> CrownOutline(const HairStyle& h) {
  std::vector<Pt> pts;
  for (const Spike& s : h.Spikes) {
    pts.push_back(Polar(s.Angle - s.Half, h.Valley));
    pts.push_back(Polar(s.Angle, s.Radius));
    pts.push_back(Polar(s.Angle + s.Half, h.Valley));
  }
  pts.insert(pts.end(), h.Hairline.begin(), h.Hairline.end());
  return pts;
}

// Built once and handed out by reference, so the fill, the clips and the mask's redrawn edge in
// Face all follow exactly the same contour.
const std::vector<Pt>& FaceOutline() {
  static const std::vector<Pt> face = {
      {-0.135, 0.20}, {-0.075, 0.075}, {0.07, 0.03},  {0.135, 0.095},
      {0.158, 0.19},  {0.15, 0.29},    {0.03, 0.372}, {-0.105, 0.33},
  };
  return face;
}

// A soft shine band across the hair, clipped to whatever path was set as clip.
void HairShine(Pen& pen, const Rgb& hair, double r, double a0, double a1) {
  // The caller must set the clip and undo it afterwards, since the round-capped stroke is not
  // trimmed here. Angles use the same centre and direction as Polar.
  cairo_t* cr = pen.Cr();
  cairo_new_path(cr);
  cairo_arc(cr, kCrown.X, kCrown.Y, r, a0 * M_PI / 180.0, a1 * M_PI / 180.0);
  const Rgb hi = hair.Shade(0.45);
  cairo_set_source_rgba(cr, hi.R, hi.G, hi.B, 0.55);
  cairo_set_line_width(cr, 0.03);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// The sign of dir picks the side and its size the reach: after the 0.75 factor, dir -1 puts the
// farthest tail point at 0.19 * 0.75 = 0.1425 behind the knot.
void Knot(Pen& pen, Pt at, const Rgb& c, double dir) {
  dir *= 0.75;
  // Two fluttering cloth tails behind a knot; dir -1 trails backwards.
  pen.CurvyPoly({at,
                 {at.X + dir * 0.10, at.Y - 0.03},
                 {at.X + dir * 0.15, at.Y - 0.10},
                 {at.X + dir * 0.05, at.Y - 0.03}},
                0.08);
  pen.FillInk(c.Shade(-0.1), 0.012);
  pen.CurvyPoly({at,
                 {at.X + dir * 0.13, at.Y + 0.03},
                 {at.X + dir * 0.19, at.Y - 0.02},
                 {at.X + dir * 0.06, at.Y - 0.01}},
                0.08);
  pen.FillInk(c, 0.012);
  // The round knot goes on last because it hides the point where both tails start.
  pen.Circle(at.X, at.Y, 0.025);
  pen.FillInk(c, 0.012);
}

// Gloves replace the skin colour on the whole fist, thumb included, because WholeArm derives both
// from this one value.
Rgb FistColor(const SkinLook& s) { return s.HasGloves ? s.GloveColor : s.SkinTone; }

// How a build widens or narrows the parts, as factors on the regular body's widths.
struct BuildShape {
  double Shoulders = 1;  // torso width at the chest
  double Waist = 1;      // torso width at the belt
  double Belly = 0;      // how far the front bulges out between belt and chest
  double Arm = 1;        // limb thickness
  // Scales the trouser leg in full, while the boot follows it only up to 1.06.
  double Leg = 1;
  double Eye = 1;          // eye size: the kid's are big
  double BootTop = -0.82;  // where the boot shaft starts; tall builds wear long boots
};

// The values fill BuildShape in the order its fields are declared, so reordering or inserting a
// field there silently changes the meaning of these rows. A value outside the listed builds falls
// through to the regular shape.
BuildShape ShapeOf(BodyBuild build) {
  switch (build) {
    case BodyBuild::Regular:
      return {};
    case BodyBuild::Slim:
      return {0.86, 0.84, 0.0, 0.8, 0.82, 1.0, -0.82};
    case BodyBuild::Heavy:
      return {1.2, 1.26, 0.05, 1.12, 1.1, 0.95, -0.82};
    case BodyBuild::Tall:
      return {1.1, 0.82, 0.0, 0.88, 0.88, 1.0, -0.6};
    case BodyBuild::Kid:
      return {0.94, 1.0, 0.02, 0.9, 0.96, 1.22, -0.82};
  }
  return {};
}

// The torso outline stretched to a build: the chest by the shoulder factor, the belt line by the
// waist factor, blended in between, with the belly pushed forward.
std::vector<Pt> BuildTorso(std::vector<Pt> torso, const BuildShape& b) {
  for (Pt& p : torso) {
    // The blend is 0 at Y 0.05 and below, where the waist factor rules, and 1 at Y 0.5 and above,
    // where the shoulder factor does.
    const double t = std::clamp((p.Y - 0.05) / 0.45, 0.0, 1.0);
    p.X *= b.Waist + (b.Shoulders - b.Waist) * t;
    // Only front points between Y -0.05 and 0.4 move; the half sine is zero at both ends, so the
    // belly joins the outline without a step. On a heavy build (0.175, 0.30) is first scaled by
    // about 1.227 to 0.215, then pushed 0.05 * sin(140 degrees) = 0.032 further, ending near
    // 0.247.
    if (p.X > 0 && p.Y > -0.05 && p.Y < 0.4) p.X += b.Belly * std::sin((p.Y + 0.05) / 0.45 * M_PI);
  }
  return torso;
}

// One half of a limb that is painted whole in the upper bone's space by `draw`: cut at the
// joint with a round end of `radius`, so the two halves overlap in a disc and the joint stays
// closed however far it bends. The lower half is moved so the joint is its bone's origin.
template <class Draw>
void LimbHalf(Pen& pen, LimbPiece piece, double jointY, double radius, Draw draw) {
  // The shift and the clip both belong to this one half; Restore at the end drops them, so the
  // next part starts from the caller's state.
  pen.Save();
  pen.NewPath();
  if (piece == LimbPiece::Lower) {
    // Moves the drawing so that (0, jointY) lands on the origin. The clip shapes and draw() still
    // use the upper bone's coordinates, which lets both halves share one painting routine.
    pen.Translate(0, -jointY);
    // The cut keeps everything on the far side of the joint. The 2 and 3 unit margins only have to
    // exceed the limb's size, and no limb here reaches beyond 1 unit.
    pen.AddRect(-2, jointY - 3, 2, jointY);
  } else {
    pen.AddRect(-2, jointY, 2, jointY + 3);
  }
  // The disc joins the rectangle in the same path, so a single clip covers the half limb plus its
  // round end.
  pen.AddCircle(0, jointY, radius);
  // The clip is fixed before draw() applies any scaling of its own, so the radius passed in must
  // already include the build's width factor.
  pen.Clip();
  draw();
  pen.Restore();
}

// Half the limb's width at the joint, outline included.
constexpr double kBareElbow = 0.059 + Pen::Line / 2;
// These radii follow the drawn widths: the long sleeve narrows from 0.082 at the shoulder to about
// 0.07 at the cuff, and 0.076 lies between. If an outline in the Whole functions gets wider, raise
// its radius too, or the limb's edges stick out past the disc and a bent joint shows notches.
constexpr double kSleeveElbow = 0.076 + Pen::Line / 2;
constexpr double kTrouserKnee = 0.118 + Pen::Line / 2;
constexpr double kFurElbow = 0.076 + Pen::Line / 2;
constexpr double kFurKnee = 0.125 + Pen::Line / 2;

}  // namespace

// Builds an eye of width w and height h around (cx, cy) from four layers: the white, then iris,
// pupil and glint clipped to it, then the lash line, then a thin rim. All offsets are fractions of
// w and h, so an eye scales as a whole.
void FighterPainter::Eye(Pen& pen, double cx, double cy, double w, double h, const Rgb& iris) {
  cairo_t* cr = pen.Cr();
  const double x0 = cx - w / 2;
  const double x1 = cx + w / 2;
  // Kept as a lambda because cairo's clip consumes the path, and the same shape is needed again
  // for the clip and for the final rim. The forward corner sits 0.15 h above the rear one, which
  // gives the eye its slant.
  auto almond = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, cy);
    cairo_curve_to(cr, x0 + w * 0.25, cy + h * 0.95, x1 - w * 0.2, cy + h * 0.9, x1, cy + h * 0.15);
    cairo_curve_to(cr, x1 - w * 0.25, cy - h * 0.55, x0 + w * 0.2, cy - h * 0.5, x0, cy);
    cairo_close_path(cr);
  };
  almond();
  pen.FillFlat({0.98, 0.97, 0.95});
  cairo_save(cr);
  almond();
  cairo_clip(cr);
  // The iris is set 0.14 w forward of the centre, so the gaze points the way the fighter faces;
  // the pupil and the glint sit a little further forward still. The clip cuts off whatever crosses
  // the lids.
  pen.Circle(cx + w * 0.14, cy + h * 0.12, h * 0.5);
  pen.FillShaded(iris, 0.35, 0.35);
  cairo_new_path(cr);
  pen.Circle(cx + w * 0.16, cy + h * 0.12, h * 0.24);
  pen.FillFlat(Pen::Ink());
  pen.Circle(cx + w * 0.26, cy + h * 0.3, h * 0.14);
  pen.FillFlat({1, 1, 1});
  cairo_restore(cr);
  // Heavy upper lash line with a flick at the outer corner: the fierce fighter look.
  cairo_new_path(cr);
  // Follows the curve of the upper lid but starts 0.05 w behind the rear corner and ends 0.08 w
  // past the front one, which makes the flick. It is drawn after the clip is lifted, since it has
  // to leave the eye shape.
  cairo_move_to(cr, x0 - w * 0.05, cy - h * 0.05);
  cairo_curve_to(cr, x0 + w * 0.25, cy + h * 0.95, x1 - w * 0.2, cy + h * 0.9, x1 + w * 0.08,
                 cy + h * 0.3);
  const Rgb ink = Pen::Ink();
  cairo_set_source_rgb(cr, ink.R, ink.G, ink.B);
  cairo_set_line_width(cr, h * 0.32);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  almond();
  pen.StrokeInk(0.007);
}

// Called twice by Head, once on each side of Face: with backLayer for hair that hangs behind the
// head, then without it for the crown that covers the forehead. Only Long and Bun have anything in
// the back layer; other shapes draw nothing there.
void FighterPainter::Hair(Pen& pen, const SkinLook& skin, bool backLayer) {
  const Rgb& c = skin.HairColor;
  cairo_t* cr = pen.Cr();
  if (backLayer) {
    if (skin.Hair == HairShape::Long) {
      pen.CurvyPoly({{-0.02, 0.36},
                     {-0.17, 0.32},
                     {-0.24, 0.16},
                     {-0.27, -0.04},
                     {-0.21, 0.0},
                     {-0.18, -0.07},
                     {-0.12, 0.02},
                     {-0.09, 0.14}},
                    0.1);
      pen.FillShaded(c.Shade(-0.15));
      pen.StrokeInk();
    } else if (skin.Hair == HairShape::Bun) {
      // The bun's lower part ends up behind the crown, whose top in this style reaches a Y of
      // about 0.42, so just the upper part shows in the finished head.
      pen.Circle(-0.085, 0.43, 0.075);
      pen.FillShaded(c);
      pen.StrokeInk();
      pen.Line2({-0.13, 0.40}, {-0.045, 0.385}, skin.TrimColor, 0.02);
    }
    return;
  }
  // Has to return before the outline is built, as a bald style has no points.
  if (skin.Hair == HairShape::Bald) {
    // A shaved head still catches the light.
    cairo_new_path(cr);
    cairo_arc(cr, kCrown.X + 0.01, kCrown.Y, 0.11, 40 * M_PI / 180, 110 * M_PI / 180);
    const Rgb hi = skin.SkinTone.Shade(0.5);
    cairo_set_source_rgba(cr, hi.R, hi.G, hi.B, 0.7);
    cairo_set_line_width(cr, 0.02);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    return;
  }
  const HairStyle style = StyleFor(skin.Hair);
  if (skin.Hair == HairShape::Mohawk) {
    // Shaved sides: a stubble cap under the crest.
    pen.CurvyPoly(CrownOutline(StyleFor(HairShape::Crop)), 0.03);
    pen.FillFlat(skin.SkinTone.Mix(c, 0.35).Shade(-0.1));
  }
  const std::vector<Pt> outline = CrownOutline(style);
  pen.CurvyPoly(outline, style.Bulge);
  pen.FillShaded(c, 0.2, 0.3);
  // FillShaded leaves the outline as the current path, and the clip here depends on that. The clip
  // keeps the shine inside the hair.
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // The band is 0.03 wide, so at radius 0.15 it reaches 0.165 and stays under the usual 0.168
  // valley. The Afro has its valley at 0.225, which leaves room for 0.2.
  const double top = skin.Hair == HairShape::Afro ? 0.2 : 0.15;
  HairShine(pen, c, top, 45, 120);
  cairo_restore(cr);
  // HairShine replaced the path, and cairo's restore does not bring a path back, so the outline is
  // set again before it is inked.
  pen.CurvyPoly(outline, style.Bulge);
  pen.StrokeInk();
  // Inner strands give the mass some direction.
  const Rgb dark = c.Shade(-0.35);
  // Takes every second spike and skips the first and the last: with eight spikes, numbers 1, 3 and
  // 5. Writing i + 1 < size avoids the unsigned wrap that size - 1 would give for an empty list.
  for (size_t i = 1; i + 1 < style.Spikes.size(); i += 2) {
    const Spike& s = style.Spikes[i];
    const Pt from = Polar(s.Angle, style.Valley * 0.75);
    // Ends halfway between valley and tip, so the strand stays inside the spike: for a 0.30 spike
    // it runs from 0.126 to 0.234.
    const Pt to = Polar(s.Angle, (style.Valley + s.Radius) * 0.5);
    pen.Line2(from, to, dark, 0.008, 0.6);
  }
}

// Draws everything between the two hair layers: neck, face, ear, eyes, brows, nose and mouth, then
// the extras that lie directly on the skin. The neck comes first so that the jaw overlaps it.
void FighterPainter::Face(Pen& pen, const SkinLook& skin) {
  cairo_t* cr = pen.Cr();
  const Rgb& tone = skin.SkinTone;
  // Neck, in shadow under the jaw.
  pen.RoundRect(-0.075, -0.045, 0.05, 0.12, 0.03);
  pen.FillShaded(tone.Shade(-0.18));
  pen.StrokeInk();

  pen.Smooth(FaceOutline());
  pen.FillShaded(tone, 0.18, 0.12);
  pen.StrokeInk();
  // Jaw shadow and cheek blush.
  cairo_save(cr);
  // Set again as a clip because the jaw shadow reaches past the contour at the back of the jaw and
  // would otherwise spill over the outline.
  pen.Smooth(FaceOutline());
  cairo_clip(cr);
  pen.Ellipse(-0.06, 0.12, 0.09, 0.07);
  pen.FillFlat(tone.Shade(-0.3), 0.25);
  pen.Ellipse(0.115, 0.15, 0.028, 0.014);
  pen.FillFlat({0.95, 0.45, 0.45}, 0.25);
  cairo_restore(cr);

  // Ear.
  pen.Ellipse(-0.06, 0.19, 0.03, 0.043);
  pen.FillInk(tone, 0.012);
  pen.Line2({-0.065, 0.21}, {-0.055, 0.175}, tone.Shade(-0.4), 0.008);

  const bool shades = skin.Extra == FaceExtra::Shades;
  // The lenses cover the eyes later on, so the eyes are left out; the brows are still drawn above
  // the frame.
  if (!shades) {
    // Width and height take the same factor, so the shape is kept: a kid's front eye is 0.068 *
    // 1.22 = 0.083 wide. The centres stay where they are.
    const double e = ShapeOf(skin.Build).Eye;
    Eye(pen, 0.104, 0.205, 0.068 * e, 0.046 * e, skin.EyeColor);
    Eye(pen, 0.022, 0.205, 0.048 * e, 0.042 * e, skin.EyeColor);
  }
  // Brows angled down towards the nose.
  const Rgb brow = skin.Hair == HairShape::Bald ? tone.Shade(-0.55) : skin.HairColor.Shade(-0.4);
  pen.Poly({{0.066, 0.248}, {0.152, 0.272}, {0.15, 0.29}, {0.07, 0.268}});
  pen.FillInk(brow, 0.008);
  pen.Poly({{-0.008, 0.272}, {0.046, 0.25}, {0.05, 0.266}, {-0.004, 0.288}});
  pen.FillInk(brow, 0.008);
  // Nose and a set mouth.
  pen.Stroke({{0.16, 0.19}, {0.168, 0.155}, {0.15, 0.148}}, Pen::Ink(), 0.008);
  pen.Stroke({{0.078, 0.092}, {0.098, 0.088}, {0.122, 0.097}}, Pen::Ink(), 0.009);

  switch (skin.Extra) {
    case FaceExtra::Mask: {
      cairo_save(cr);
      pen.Smooth(FaceOutline());
      cairo_clip(cr);
      // The cloth is drawn far wider than the face, and the clip gives it the contour of cheeks
      // and jaw; only its slanted upper edge is visible as drawn.
      pen.Poly({{-0.2, -0.1}, {0.3, -0.1}, {0.3, 0.172}, {0.1, 0.165}, {-0.2, 0.15}});
      pen.FillShaded(skin.ExtraColor, 0.15, 0.3);
      pen.StrokeInk();
      pen.Stroke({{0.02, 0.12}, {0.12, 0.13}}, skin.ExtraColor.Shade(-0.4), 0.008);
      pen.Stroke({{0.0, 0.08}, {0.09, 0.07}}, skin.ExtraColor.Shade(-0.4), 0.008);
      cairo_restore(cr);
      // The mask's fill painted over the inner half of the face line, so the line is inked again
      // once the clip is gone.
      pen.Smooth(FaceOutline());
      pen.StrokeInk();
      break;
    }
    case FaceExtra::Scar:
      pen.Stroke({{0.085, 0.275}, {0.13, 0.15}}, skin.ExtraColor, 0.014);
      // Places three short stitches at 30, 55 and 80 percent of the scar. At 0.55 the stitch is
      // centred near (0.110, 0.206), right across the front eye, which is why the scar has to come
      // after the eyes.
      for (double t : {0.3, 0.55, 0.8}) {
        const double x = 0.085 + (0.13 - 0.085) * t;
        const double y = 0.275 + (0.15 - 0.275) * t;
        pen.Line2({x - 0.015, y - 0.004}, {x + 0.015, y + 0.004}, skin.ExtraColor.Shade(-0.3),
                  0.006);
      }
      break;
    case FaceExtra::Shades: {
      pen.Poly({{-0.005, 0.225}, {0.05, 0.23}, {0.045, 0.185}, {0.005, 0.185}});
      pen.FillInk(skin.ExtraColor, 0.01);
      pen.Poly({{0.065, 0.232}, {0.16, 0.236}, {0.15, 0.182}, {0.075, 0.18}});
      pen.FillShaded(skin.ExtraColor, 0.3, 0.2);
      pen.StrokeInk(0.01);
      pen.Line2({0.05, 0.228}, {0.065, 0.23}, Pen::Ink(), 0.01);
      // The side arm runs back to the ear at X -0.06; the front hair drawn later by Head can cover
      // it.
      pen.Line2({-0.005, 0.225}, {-0.06, 0.215}, Pen::Ink(), 0.01);
      pen.Line2({0.09, 0.222}, {0.12, 0.195}, {1, 1, 1}, 0.008, 0.6);
      break;
    }
    // Bandana and headband also end up here. They lie over the hair, so Head draws them after the
    // front layer.
    default:
      break;
  }
}

// Stacks the head from back to front: rear hair, face, front hair, then headgear. Swapping the
// calls would put the fringe behind the forehead or the headgear under the hair.
void FighterPainter::Head(Pen& pen, const SkinLook& skin) {
  Hair(pen, skin, true);
  Face(pen, skin);
  Hair(pen, skin, false);
  cairo_t* cr = pen.Cr();
  if (skin.Extra == FaceExtra::Bandana) {
    // A cloth cap knotted at the back: the street-thug look.
    std::vector<Pt> cap;
    // Gives 17 points, from -2 to 190 degrees in steps of 12. At radius 0.182 the cap covers the
    // scalp, while longer hair tips, already painted, stick out beyond it. The three points added
    // next close the cap along the forehead from back to front.
    for (double a = -2; a <= 200; a += 12) cap.push_back(Polar(a, 0.182));
    cap.push_back({-0.16, 0.2});
    cap.push_back({-0.02, 0.275});
    cap.push_back({0.17, 0.27});
    pen.CurvyPoly(cap, 0.02);
    pen.FillShaded(skin.ExtraColor, 0.2, 0.3);
    pen.StrokeInk();
    for (double a : {60.0, 110.0}) {
      pen.Circle(Polar(a, 0.12).X, Polar(a, 0.12).Y, 0.012);
      pen.FillFlat({1, 1, 1}, 0.7);
    }
    // Sits on the cap's rear edge, with the tails trailing behind the head.
    Knot(pen, {-0.17, 0.23}, skin.ExtraColor, -1);
  } else if (skin.Extra == FaceExtra::Headband) {
    cairo_new_path(cr);
    pen.Poly(
        {{-0.165, 0.25}, {0.0, 0.31}, {0.165, 0.30}, {0.165, 0.35}, {0.0, 0.36}, {-0.16, 0.30}});
    pen.FillShaded(skin.ExtraColor, 0.25, 0.25);
    pen.StrokeInk(0.012);
    pen.Circle(0.12, 0.325, 0.018);
    pen.FillFlat(skin.ExtraColor.Shade(0.6));
    Knot(pen, {-0.165, 0.275}, skin.ExtraColor, -1);
  }
}

// Draws the tail hanging from its tie near the origin. Whether a skin has a tail is for the caller
// to decide, because any value other than Braid gets the loose lock.
void FighterPainter::HairTailLock(Pen& pen, const SkinLook& skin) {
  const Rgb& c = skin.HairColor;
  if (skin.Tail == HairTail::Braid) {
    Pt p{-0.02, -0.02};
    double r = 0.05;
    // Six overlapping links in alternating shades, each 0.065 lower and 10 percent smaller than
    // the last. The backward shift shrinks from 0.022 to 0.002, so the braid curves and then hangs
    // straight. The end point is about (-0.092, -0.41), and the tuft below is placed relative to
    // it.
    for (int i = 0; i < 6; ++i) {
      pen.Ellipse(p.X, p.Y, r, r * 1.2);
      pen.FillInk(c.Shade(i % 2 ? -0.08 : 0.05), 0.012);
      p = {p.X - 0.022 + i * 0.004, p.Y - 0.065};
      r *= 0.9;
    }
    pen.CurvyPoly({{p.X + 0.02, p.Y + 0.03},
                   {p.X - 0.03, p.Y + 0.03},
                   {p.X - 0.04, p.Y - 0.08},
                   {p.X, p.Y - 0.03},
                   {p.X + 0.03, p.Y - 0.09}},
                  0.1);
    pen.FillInk(c);
  } else {
    const std::vector<Pt> lock = {{0.03, 0.03},   {-0.05, 0.05},  {-0.16, -0.02}, {-0.23, -0.16},
                                  {-0.22, -0.33}, {-0.17, -0.44}, {-0.16, -0.30}, {-0.12, -0.40},
                                  {-0.09, -0.24}, {-0.05, -0.12}};
    pen.CurvyPoly(lock, 0.1);
    pen.FillShaded(c, 0.25, 0.3);
    // Limits the highlight to the lock, using the path the fill left behind; the outline is then
    // built once more for the ink line.
    cairo_save(pen.Cr());
    cairo_clip_preserve(pen.Cr());
    pen.Stroke({{-0.04, 0.0}, {-0.14, -0.08}, {-0.18, -0.22}}, c.Shade(0.45), 0.025, 0.5);
    cairo_restore(pen.Cr());
    pen.CurvyPoly(lock, 0.1);
    pen.StrokeInk();
    pen.Stroke({{-0.08, -0.06}, {-0.15, -0.2}, {-0.15, -0.33}}, c.Shade(-0.4), 0.008, 0.7);
  }
  // The tie.
  pen.RoundRect(-0.05, -0.035, 0.035, 0.03, 0.015);
  // The tie goes on after either kind of tail to cover its root.
  pen.FillInk(skin.TrimColor, 0.012);
}

// Paints the torso in the order the clothes lie: hood, base colour, garment details clipped to the
// torso, outline, then trousers and belt. Only the torso outline follows the build; garment
// details have fixed coordinates and are trimmed to it.
void FighterPainter::Body(Pen& pen, const SkinLook& skin) {
  cairo_t* cr = pen.Cr();
  const std::vector<Pt> torso = BuildTorso({{-0.13, -0.11},
                                            {0.14, -0.11},
                                            {0.15, 0.08},
                                            {0.175, 0.30},
                                            {0.205, 0.50},
                                            {0.12, 0.585},
                                            {0.05, 0.61},
                                            {-0.05, 0.61},
                                            {-0.13, 0.585},
                                            {-0.2, 0.5},
                                            {-0.165, 0.30},
                                            {-0.13, 0.08}},
                                           ShapeOf(skin.Build));
  const Rgb& tone = skin.SkinTone;
  const bool bareChest = skin.Top == Outfit::Bare || skin.Top == Outfit::Vest;
  // The hood hangs behind the shoulders, so it is painted before the torso covers its front edge.
  if (skin.Top == Outfit::Hoodie) {
    pen.CurvyPoly({{-0.16, 0.52}, {0.02, 0.56}, {0.0, 0.66}, {-0.12, 0.68}, {-0.2, 0.6}}, 0.1);
    pen.FillInk(skin.OutfitColor.Shade(-0.2));
  }
  pen.CurvyPoly(torso, 0.04);
  // The base is whatever shows most: skin for Bare and Vest, the undershirt for Tank, the outfit
  // colour otherwise. The cases below add only what differs from it.
  pen.FillShaded(
      bareChest ? tone : (skin.Top == Outfit::Tank ? skin.UndershirtColor : skin.OutfitColor), 0.2,
      0.25);
  cairo_save(cr);
  // Many garment shapes run out to X 0.25 on purpose, and this clip cuts them off at the body's
  // edge, whatever its width. It uses the path left by FillShaded.
  cairo_clip(cr);
  // Shared by the two bare-chested outfits. alpha fades only the lines; the chest highlight keeps
  // its 0.35.
  auto muscles = [&](double alpha) {
    const Rgb line = tone.Shade(-0.45);
    pen.Stroke({{0.02, 0.40}, {0.1, 0.34}, {0.18, 0.36}}, line, 0.01, alpha);
    pen.Stroke({{0.09, 0.27}, {0.09, 0.08}}, line, 0.008, alpha);
    for (double y : {0.24, 0.17, 0.10})
      pen.Stroke({{0.05, y}, {0.13, y + 0.005}}, line, 0.007, alpha);
    pen.Ellipse(0.1, 0.45, 0.06, 0.03);
    pen.FillFlat(tone.Shade(0.35), 0.35);
  };
  switch (skin.Top) {
    case Outfit::Gi:
      pen.Poly({{-0.01, 0.62}, {0.13, 0.62}, {0.07, 0.33}});
      pen.FillShaded(skin.UndershirtColor);
      pen.StrokeInk(0.01);
      // The collar is a wide stroke in the trim colour with a thin ink line along the same points,
      // which reads as a fold down its middle.
      pen.Stroke({{-0.03, 0.62}, {0.075, 0.31}, {0.15, 0.58}}, skin.TrimColor, 0.04);
      pen.Stroke({{-0.03, 0.62}, {0.075, 0.31}, {0.15, 0.58}}, Pen::Ink(), 0.006, 0.5);
      pen.Stroke({{-0.12, 0.42}, {-0.05, 0.2}}, skin.OutfitColor.Shade(-0.35), 0.008, 0.6);
      pen.Stroke({{0.16, 0.3}, {0.12, 0.12}}, skin.OutfitColor.Shade(-0.35), 0.008, 0.6);
      break;
    case Outfit::Tank: {
      // Bare shoulders and chest scoop around the tank top.
      pen.CurvyPoly({{-0.25, 0.45},
                     {-0.12, 0.47},
                     {-0.02, 0.55},
                     {0.06, 0.48},
                     {0.16, 0.45},
                     {0.25, 0.46},
                     {0.25, 0.7},
                     {-0.25, 0.7}},
                    0.0);
      // Works in reverse: the base is already the tank top, so skin is painted over the shoulders,
      // and two strokes in the undershirt colour then put the straps back.
      pen.FillShaded(tone);
      pen.CurvyPoly({{-0.25, 0.45},
                     {-0.12, 0.47},
                     {-0.02, 0.55},
                     {0.06, 0.48},
                     {0.16, 0.45},
                     {0.25, 0.46},
                     {0.25, 0.7},
                     {-0.25, 0.7}},
                    0.0);
      pen.StrokeInk(0.012);
      pen.Stroke({{-0.1, 0.47}, {-0.08, 0.6}}, skin.UndershirtColor, 0.03);
      pen.Stroke({{0.12, 0.46}, {0.1, 0.59}}, skin.UndershirtColor, 0.03);
      pen.Stroke({{-0.15, 0.35}, {0.17, 0.28}}, skin.TrimColor, 0.03, 0.9);
      break;
    }
    case Outfit::Jacket:
      pen.Poly({{0.03, 0.62}, {0.13, 0.6}, {0.155, 0.04}, {0.06, 0.04}});
      pen.FillShaded(skin.UndershirtColor);
      pen.StrokeInk(0.012);
      pen.Poly({{-0.06, 0.62}, {0.03, 0.64}, {0.07, 0.42}, {0.0, 0.52}});
      pen.FillInk(skin.TrimColor, 0.01);
      pen.Poly({{0.14, 0.62}, {0.19, 0.56}, {0.13, 0.45}});
      pen.FillInk(skin.TrimColor, 0.01);
      pen.Stroke({{-0.16, 0.25}, {-0.06, 0.22}}, skin.OutfitColor.Shade(-0.4), 0.01);
      pen.Stroke({{-0.12, 0.5}, {-0.12, 0.3}}, skin.TrimColor, 0.015, 0.8);
      break;
    case Outfit::Vest:
      // The muscles must come first, as the two vest panels lie over them and leave only the strip
      // between the panels bare.
      muscles(0.8);
      pen.CurvyPoly({{-0.25, -0.1}, {0.0, -0.1}, {0.02, 0.3}, {-0.03, 0.6}, {-0.25, 0.6}}, 0.02);
      pen.FillShaded(skin.OutfitColor);
      pen.StrokeInk();
      pen.CurvyPoly({{0.16, -0.1}, {0.25, -0.1}, {0.25, 0.6}, {0.13, 0.58}, {0.17, 0.3}}, 0.02);
      pen.FillShaded(skin.OutfitColor);
      pen.StrokeInk();
      pen.Stroke({{0.0, -0.1}, {0.02, 0.3}, {-0.03, 0.6}}, skin.TrimColor, 0.02);
      break;
    case Outfit::Tunic:
      pen.Poly({{-0.07, 0.55}, {0.09, 0.55}, {0.1, 0.66}, {-0.07, 0.66}});
      pen.FillInk(skin.TrimColor, 0.012);
      pen.Stroke({{0.02, 0.55}, {0.13, 0.35}, {0.13, 0.05}}, skin.TrimColor, 0.03);
      for (double y : {0.45, 0.33, 0.21}) {
        // The top button, at Y 0.45, moves 0.03 back to X 0.09 because the slanted seam lies
        // further back there; the lower two stay at 0.12.
        pen.Circle(0.12 + (y > 0.4 ? -0.03 : 0.0), y, 0.016);
        pen.FillInk(skin.UndershirtColor, 0.008);
      }
      break;
    case Outfit::Hoodie:
      pen.CurvyPoly({{0.0, 0.08}, {0.16, 0.08}, {0.17, 0.24}, {0.03, 0.22}}, 0.05);
      pen.FillInk(skin.OutfitColor.Shade(-0.15), 0.012);
      pen.Stroke({{0.05, 0.57}, {0.06, 0.4}}, skin.TrimColor, 0.014);
      pen.Stroke({{0.1, 0.57}, {0.115, 0.42}}, skin.TrimColor, 0.014);
      pen.Stroke({{-0.15, 0.48}, {0.16, 0.42}}, skin.TrimColor, 0.03, 0.8);
      break;
    case Outfit::Bare:
      muscles(1.0);
      break;
  }
  cairo_restore(cr);
  // The garment fills covered the inner half of the outline, so it is inked again without a clip
  // to get its full width.
  pen.CurvyPoly(torso, 0.04);
  pen.StrokeInk();
  // Trousers top and the belt with its knot.
  cairo_save(cr);
  pen.CurvyPoly(torso, 0.04);
  cairo_clip(cr);
  // Trousers and belt are wider than the widest build, and the clip fits them to the torso. The
  // belt comes second because it overlaps the trousers between Y -0.02 and 0.01.
  pen.Poly({{-0.3, -0.2}, {0.3, -0.2}, {0.3, 0.01}, {-0.3, 0.0}});
  pen.FillShaded(skin.TrousersColor);
  pen.StrokeInk();
  pen.Poly({{-0.3, -0.02}, {0.3, -0.01}, {0.3, 0.07}, {-0.3, 0.06}});
  pen.FillShaded(skin.BeltColor, 0.3, 0.2);
  pen.StrokeInk();
  cairo_restore(cr);
  // The knot and its two ends are drawn after the clip is released, as they hang below the torso's
  // lower edge at -0.11.
  pen.CurvyPoly({{0.1, 0.02}, {0.16, -0.1}, {0.12, -0.13}, {0.09, 0.0}}, 0.05);
  pen.FillInk(skin.BeltColor.Shade(-0.1), 0.012);
  pen.CurvyPoly({{0.1, 0.02}, {0.08, -0.12}, {0.045, -0.12}, {0.08, 0.01}}, 0.05);
  pen.FillInk(skin.BeltColor, 0.012);
  pen.RoundRect(0.075, -0.005, 0.135, 0.075, 0.015);
  pen.FillInk(skin.BeltColor.Shade(0.1), 0.012);
}

namespace {

// Paints shoulder to fist in the upper bone's space with no regard for the elbow; LimbHalf picks
// the visible half. The bare arm is always drawn, and sleeves are laid over it.
void WholeArm(Pen& pen, const SkinLook& skin, bool isFront) {
  const Rgb& tone = skin.SkinTone;
  // The rear arm is slightly darker, so the two arms stay apart when they cross. The tint goes
  // into skin, cloth, wrist wrap and fist, but not into the trim bands on the sleeves.
  const double tint = isFront ? 0.0 : -0.06;
  // The build thickens or thins the whole limb about its bone.
  pen.Save();
  // Only X is scaled: the lengths stay the same for every build, so the elbow and the fist keep
  // their positions along the bone.
  pen.Scale(ShapeOf(skin.Build).Arm, 1.0);
  // Bare arm from shoulder to wrist.
  pen.Capsule({0, -0.01}, 0.072, {0.0, -0.5}, 0.05);
  pen.FillShaded(tone.Shade(tint), 0.2, 0.25);
  pen.StrokeInk();
  pen.Stroke({{0.035, -0.1}, {0.04, -0.28}}, tone.Shade(0.4), 0.015, 0.5);
  pen.Stroke({{-0.035, -0.28}, {-0.01, -0.3}, {0.03, -0.28}}, tone.Shade(-0.4), 0.007, 0.6);
  const Rgb cloth = skin.OutfitColor.Shade(tint);
  switch (skin.Top) {
    case Outfit::Gi:
      // This sleeve ends at Y -0.27 and leaves the forearm bare, unlike the long sleeves below,
      // whose cuffs reach -0.49.
      pen.CurvyPoly({{-0.085, 0.04}, {0.0, 0.09}, {0.085, 0.04}, {0.105, -0.26}, {-0.105, -0.26}},
                    0.04);
      pen.FillInk(cloth);
      pen.Poly({{-0.105, -0.22}, {0.105, -0.22}, {0.105, -0.27}, {-0.105, -0.27}});
      pen.FillInk(skin.TrimColor, 0.012);
      break;
    case Outfit::Tank:
    case Outfit::Bare:
    case Outfit::Vest:
      break;
    case Outfit::Jacket:
    case Outfit::Tunic:
    case Outfit::Hoodie:
      pen.CurvyPoly({{-0.082, 0.04}, {0.0, 0.088}, {0.082, 0.04}, {0.07, -0.47}, {-0.068, -0.47}},
                    0.03);
      pen.FillInk(cloth);
      pen.Stroke({{-0.03, -0.2}, {0.02, -0.24}}, cloth.Shade(-0.35), 0.008);
      pen.Poly({{-0.07, -0.42}, {0.072, -0.42}, {0.07, -0.49}, {-0.068, -0.49}});
      pen.FillInk(skin.TrimColor, 0.012);
      break;
  }
  // Wrist wrap, then the fist: knuckles forward, thumb across the front.
  const Rgb wrap = skin.HasGloves ? skin.GloveColor.Shade(-0.15) : skin.TrimColor;
  pen.Poly({{-0.055, -0.49}, {0.055, -0.49}, {0.058, -0.54}, {-0.058, -0.54}});
  pen.FillInk(wrap.Shade(tint), 0.012);
  const Rgb fist = FistColor(skin).Shade(tint);
  pen.RoundRect(-0.07, -0.69, 0.075, -0.525, 0.04);
  pen.FillShaded(fist, 0.25, 0.25);
  pen.StrokeInk();
  for (double y : {-0.575, -0.62}) pen.Line2({0.035, y}, {0.07, y}, fist.Shade(-0.45), 0.008);
  pen.Capsule({-0.01, -0.555}, 0.02, {0.05, -0.6}, 0.018);
  pen.FillInk(fist.Shade(0.05), 0.009);
  pen.Restore();
}

}  // namespace

namespace {

// Trousers and boot are two separately scaled layers, the boot second so that it covers the
// trouser end.
void WholeLeg(Pen& pen, const SkinLook& skin) {
  const Rgb& t = skin.TrousersColor;
  const BuildShape build = ShapeOf(skin.Build);
  pen.Save();
  pen.Scale(build.Leg, 1.0);
  const std::vector<Pt> trousers = {{-0.11, 0.025}, {-0.125, -0.35}, {-0.088, -0.81},
                                    {0.088, -0.81}, {0.13, -0.35},   {0.115, 0.025}};
  pen.CurvyPoly(trousers, 0.04);
  pen.FillShaded(t, 0.2, 0.25);
  pen.StrokeInk();
  pen.Stroke({{0.06, -0.1}, {0.03, -0.35}, {0.05, -0.6}}, t.Shade(-0.35), 0.008, 0.7);
  pen.Stroke({{-0.07, -0.42}, {-0.02, -0.5}}, t.Shade(-0.35), 0.008, 0.7);
  pen.Stroke({{0.08, -0.05}, {0.09, -0.3}}, t.Shade(0.4), 0.015, 0.45);
  // Ankle wrap.
  pen.Poly({{-0.088, -0.78}, {0.088, -0.78}, {0.085, -0.835}, {-0.085, -0.835}});
  pen.FillInk(skin.TrimColor, 0.012);
  pen.Restore();
  // Boot with the toe forward; the toe stays inside the picture whatever the build.
  pen.Save();
  // Limits how far the toe sticks out: at the heavy build's 1.1 it would reach 0.205 * 1.1 =
  // 0.226, while the cap holds it at 0.217. Narrower builds use their own factor.
  pen.Scale(std::min(build.Leg, 1.06), 1.0);
  const double top = build.BootTop;
  const std::vector<Pt> boot = {{-0.08, top},  {-0.095, -0.9}, {-0.09, -0.965},     {0.205, -0.965},
                                {0.2, -0.915}, {0.1, -0.875},  {0.085, top + 0.05}, {0.078, top}};
  pen.CurvyPoly(boot, 0.05);
  pen.FillShaded(skin.BootColor, 0.3, 0.2);
  pen.StrokeInk();
  pen.Poly({{-0.09, -0.94}, {0.205, -0.94}, {0.205, -0.965}, {-0.09, -0.965}});
  pen.FillFlat(skin.BootColor.Shade(-0.5));
  pen.Stroke({{0.0, -0.86}, {0.09, -0.89}}, skin.BootColor.Shade(0.5), 0.012, 0.6);
  // True only for the tall build, with its top at -0.6; the others start at -0.82. The band
  // replaces the ankle wrap, which the long shaft mostly covers.
  if (top > -0.8) pen.Line2({-0.075, top + 0.03}, {0.075, top + 0.03}, skin.TrimColor, 0.03);
  pen.Restore();
}

}  // namespace

// Three strokes along one path: ink at 0.085, fur at 0.06, which leaves a 0.0125 ink edge on both
// sides, and a narrow highlight shifted up and forward.
void FighterPainter::Tail(Pen& pen, const Rgb& fur) {
  const std::vector<Pt> path = {{0.0, 0.0},   {-0.14, -0.1}, {-0.3, -0.12}, {-0.44, -0.04},
                                {-0.48, 0.1}, {-0.42, 0.22}, {-0.33, 0.24}};
  pen.Stroke(path, Pen::Ink(), 0.085);
  pen.Stroke(path, fur, 0.06);
  std::vector<Pt> hi;
  for (const Pt& p : path) hi.push_back({p.X + 0.01, p.Y + 0.012});
  pen.Stroke(hi, fur.Shade(0.35), 0.018, 0.6);
  // The tuft is centred on the path's last point, so both must change together.
  pen.Circle(-0.33, 0.24, 0.045);
  pen.FillInk(fur.Shade(-0.1), 0.014);
}

// Takes no skin, so its colours and proportions are fixed. The mane hides the top of the neck, and
// the face is then built up in front of it.
void FighterPainter::MonkeyHead(Pen& pen) {
  const Rgb fur = FighterPainter::MonkeyFur();
  const Rgb face{0.9, 0.68, 0.5};
  pen.RoundRect(-0.07, -0.08, 0.06, 0.12, 0.03);
  pen.FillInk(fur.Shade(-0.2));
  // Shaggy mane.
  std::vector<Pt> mane;
  for (int i = 0; i < 18; ++i) {
    // Eighteen points 20 degrees apart alternate between radius 0.25 and 0.2, giving nine tufts.
    // The count has to stay even, or two equal radii would meet where the loop closes.
    const double a = i * 20.0 * M_PI / 180.0;
    const double r = (i % 2 == 0) ? 0.25 : 0.2;
    mane.push_back({-0.01 + std::cos(a) * r, 0.22 + std::sin(a) * r * 0.95});
  }
  pen.CurvyPoly(mane, 0.12);
  pen.FillInk(fur);
  // Ear.
  pen.Circle(-0.14, 0.26, 0.055);
  pen.FillInk(face.Shade(-0.15));
  // Face mask and muzzle.
  pen.Smooth({{-0.06, 0.18},
              {0.02, 0.09},
              {0.16, 0.08},
              {0.2, 0.16},
              {0.17, 0.3},
              {0.07, 0.34},
              {-0.03, 0.3}});
  pen.FillInk(face);
  pen.Ellipse(0.15, 0.13, 0.08, 0.06);
  pen.FillInk(face.Shade(0.1));
  pen.Circle(0.2, 0.15, 0.012);
  pen.FillFlat(Pen::Ink());
  pen.Stroke({{0.09, 0.1}, {0.2, 0.095}}, Pen::Ink(), 0.012);
  pen.Poly({{0.12, 0.1}, {0.135, 0.075}, {0.145, 0.1}});
  pen.FillInk({1, 1, 0.95}, 0.006);
  // Heavy brow and glowing red eyes.
  pen.Poly({{0.0, 0.26}, {0.19, 0.25}, {0.19, 0.29}, {0.0, 0.31}});
  pen.FillInk(fur.Shade(-0.3), 0.012);
  for (double x : {0.05, 0.14}) {
    // The front eye, at 0.14, is wider than the rear one: 0.03 against 0.022.
    pen.Ellipse(x, 0.225, x > 0.1 ? 0.03 : 0.022, 0.018);
    pen.FillShaded({0.95, 0.12, 0.08}, 0.5, 0.2);
    pen.StrokeInk(0.008);
    pen.Circle(x + 0.008, 0.23, 0.006);
    pen.FillFlat({1, 0.95, 0.6});
  }
}

// Uses a fixed torso without BuildTorso, because the monkey has no build.
void FighterPainter::MonkeyBody(Pen& pen) {
  const Rgb fur = FighterPainter::MonkeyFur();
  const std::vector<Pt> torso = {{-0.15, -0.11}, {0.16, -0.11}, {0.18, 0.1}, {0.22, 0.32},
                                 {0.24, 0.52},   {0.12, 0.62},  {0.0, 0.64}, {-0.14, 0.62},
                                 {-0.25, 0.52},  {-0.2, 0.3},   {-0.15, 0.1}};
  pen.CurvyPoly(torso, 0.05);
  pen.FillShaded(fur, 0.2, 0.25);
  pen.StrokeInk();
  // Bare chest and belly.
  pen.Smooth({{0.0, 0.05}, {0.15, 0.06}, {0.19, 0.3}, {0.16, 0.5}, {0.04, 0.52}, {-0.02, 0.3}});
  pen.FillInk({0.78, 0.55, 0.38});
  pen.Stroke({{0.03, 0.4}, {0.1, 0.36}, {0.17, 0.39}}, {0.45, 0.28, 0.18}, 0.01);
  for (double y : {0.26, 0.18}) pen.Stroke({{0.05, y}, {0.14, y}}, {0.45, 0.28, 0.18}, 0.008);
  for (double x : {-0.18, -0.1, 0.2})
    pen.Stroke({{x, 0.45}, {x + 0.02, 0.36}}, fur.Shade(-0.4), 0.008);
  pen.Poly({{-0.3, -0.02}, {0.3, -0.01}, {0.3, 0.06}, {-0.3, 0.05}});
  cairo_save(pen.Cr());
  // The red sash runs out to X 0.3 on both sides, so it is filled under a torso clip that trims
  // its ends to the body.
  pen.CurvyPoly(torso, 0.05);
  cairo_clip(pen.Cr());
  pen.Poly({{-0.3, -0.02}, {0.3, -0.01}, {0.3, 0.06}, {-0.3, 0.05}});
  pen.FillInk({0.75, 0.1, 0.1});
  cairo_restore(pen.Cr());
}

namespace {

// The same plan as WholeArm, but without a build scale or clothes; fur and hand both darken by
// 0.08 on the rear arm.
void WholeMonkeyArm(Pen& pen, bool isFront) {
  const Rgb fur = FighterPainter::MonkeyFur().Shade(isFront ? 0.0 : -0.08);
  pen.Capsule({0, -0.01}, 0.09, {0.0, -0.5}, 0.065);
  pen.FillShaded(fur, 0.2, 0.25);
  pen.StrokeInk();
  for (double y : {-0.12, -0.3, -0.45})
    pen.Stroke({{-0.06, y}, {-0.085, y - 0.04}}, fur.Shade(-0.4), 0.008);
  const Rgb hand{0.78, 0.55, 0.38};
  pen.RoundRect(-0.085, -0.7, 0.09, -0.5, 0.05);
  pen.FillShaded(hand.Shade(isFront ? 0.0 : -0.08), 0.25, 0.25);
  pen.StrokeInk();
  for (double y : {-0.56, -0.61, -0.66}) pen.Line2({0.045, y}, {0.085, y}, hand.Shade(-0.5), 0.008);
}

}  // namespace

namespace {

// One drawing serves both legs, as nothing here depends on the side. The foot comes after the fur
// and covers its lower edge.
void WholeMonkeyLeg(Pen& pen) {
  const Rgb fur = FighterPainter::MonkeyFur();
  pen.CurvyPoly(
      {{-0.12, 0.025}, {-0.13, -0.4}, {-0.09, -0.85}, {0.09, -0.85}, {0.14, -0.4}, {0.12, 0.025}},
      0.05);
  pen.FillShaded(fur, 0.2, 0.25);
  pen.StrokeInk();
  for (double y : {-0.2, -0.45, -0.7})
    pen.Stroke({{0.07, y}, {0.1, y - 0.05}}, fur.Shade(-0.4), 0.008);
  const Rgb foot{0.78, 0.55, 0.38};
  pen.CurvyPoly({{-0.08, -0.82}, {-0.1, -0.95}, {0.215, -0.95}, {0.2, -0.89}, {0.08, -0.84}}, 0.06);
  pen.FillInk(foot);
  for (double x : {0.12, 0.16}) pen.Line2({x, -0.965}, {x + 0.01, -0.93}, foot.Shade(-0.5), 0.008);
}

}  // namespace

void FighterPainter::Arm(Pen& pen, const SkinLook& skin, bool isFront, LimbPiece piece) {
  // The Gi counts as bare here, because its sleeve stops at -0.27 and the forearm below is skin.
  const bool sleeved =
      skin.Top == Outfit::Jacket || skin.Top == Outfit::Tunic || skin.Top == Outfit::Hoodie;
  // The radius is multiplied by the build's arm factor because LimbHalf clips before WholeArm
  // scales. For a heavy build the sleeve's 0.076 becomes about 0.085, before the outline's share.
  const double r = (sleeved ? kSleeveElbow : kBareElbow) * ShapeOf(skin.Build).Arm;
  LimbHalf(pen, piece, kElbowY, r, [&] { WholeArm(pen, skin, isFront); });
}

// Trousers are the only thing worn at the knee, so one radius is enough, widened by the same leg
// factor WholeLeg applies.
void FighterPainter::Leg(Pen& pen, const SkinLook& skin, LimbPiece piece) {
  LimbHalf(pen, piece, kKneeY, kTrouserKnee * ShapeOf(skin.Build).Leg,
           [&] { WholeLeg(pen, skin); });
}

// The fur radius needs no build factor, since WholeMonkeyArm draws at its natural width.
void FighterPainter::MonkeyArm(Pen& pen, bool isFront, LimbPiece piece) {
  LimbHalf(pen, piece, kElbowY, kFurElbow, [&] { WholeMonkeyArm(pen, isFront); });
}

void FighterPainter::MonkeyLeg(Pen& pen, LimbPiece piece) {
  LimbHalf(pen, piece, kKneeY, kFurKnee, [&] { WholeMonkeyLeg(pen); });
}

}  // namespace torvik
