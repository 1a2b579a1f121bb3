/*
 * Paints stage pictures from a table of named shapes. StageShapes::All pairs each name with a
 * painter function and the parameters it reads, and Find looks a shape up. A painter gets a canvas
 * and a StageItem, asks the item for colours and numbers by key, and draws with the canvas pen,
 * often through shared motifs such as trees and roofs. Scatter comes from Hash and not from a
 * running generator, so the same input gives the same picture. Ridges use whole waves per width
 * and many scattered things go through Wrapped, which lets the left and right edges meet.
 */
#include "game/art/StageShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "game/art/StageItem.h"

namespace torvik {

// Runs f three times: one picture width to the left, in place, and one width to the right. A cloud
// that crosses the right edge then shows its missing part at the left one, through the copy
// shifted by -W. f must draw the same thing each time, so it may not change variables it captures.
// Save and Restore bracket each run, or the shifts would add up.
void StageCanvas::Wrapped(const std::function<void()>& f) const {
  for (double dx : {-W, 0.0, W}) {
    P.Save();
    P.Translate(dx, 0);
    f();
    P.Restore();
  }
}

// Exact match, first hit wins. -1 means no such key, which StageItem::Number and Color turn into 0
// and black.
int StageShape::ParamIndex(std::string_view key) const {
  for (size_t i = 0; i < Params.size(); ++i)
    if (Params[i].Key == key) return static_cast<int>(i);
  return -1;
}

namespace {

constexpr double kPi = 3.14159265358979323846;

// A fixed scatter for decoration: the same picture every bake, no generator state involved.
double Hash(int i, int salt) {
  // Unsigned arithmetic wraps by definition, so big products give the same bits everywhere. Salt
  // picks another series of values for the same i, which lets one thing draw its place, size and
  // shade separately.
  uint32_t h = static_cast<uint32_t>(i) * 0x9E3779B1u ^ static_cast<uint32_t>(salt) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // Keeps the low 24 bits and divides by 2^24, so the result runs from 0 up to, but not including,
  // 1.
  return (h & 0xFFFFFF) / double(0x1000000);
}

// A skyline that repeats every picture width: whole numbers of waves across it.
struct Wave {
  double Amplitude;
  // Whole waves in one picture width; an int, so that x = 0 and x = w give the same height.
  int Count;
  // In radians; slides the wave sideways without spoiling the repeat.
  double Phase;
};

// Adds up the waves at x and returns the offset from a base line that the caller adds. For a
// sharpness from 0 to 1 each wave stays within its Amplitude, so {{0.5, 2, 0.3}, {0.25, 5, 1.1}}
// stays between -0.75 and 0.75. A sharpness of 0.5 takes half of the plain sine and half of the
// folded one.
double Ridge(double x, double w, std::initializer_list<Wave> waves, double sharpness = 0.0) {
  double y = 0;
  for (const Wave& v : waves) {
    double s = std::sin(2 * kPi * v.Count * x / w + v.Phase);
    // Folding the wave makes peaks pointed and valleys round.
    if (sharpness > 0)
      s = s * (1 - sharpness) +
          sharpness * (1 - 2 * std::abs(std::cos(kPi * v.Count * x / w + v.Phase * 0.5)));
    y += v.Amplitude * s;
  }
  return y;
}

// Builds, but does not paint, the area between the level line `bottom` and the curve top(x); the
// caller fills it or clips to it. The line may also lie above the curve: ceilings pass c.H, and
// the area hangs down from there.
void RidgePath(const StageCanvas& c, double bottom, const std::function<double(double)>& top) {
  Pen& p = c.P;
  p.NewPath();
  p.MoveTo(0, bottom);
  // One point for every 3 * Px of width, but at least 64. With W = 40 and Px = 0.02 that is 40 /
  // 0.06, cut to 666 steps.
  const int steps = std::max(64, static_cast<int>(c.W / (c.Px * 3)));
  // Runs up to and including steps, so the last point sits at c.W and no sliver stays open at the
  // right edge.
  for (int i = 0; i <= steps; ++i) {
    const double x = c.W * i / steps;
    p.LineTo(x, top(x));
  }
  p.LineTo(c.W, bottom);
  p.ClosePath();
}

void Puff(Pen& p, double x, double y, double w, double h, int seed) {
  // A cloud: a flat base and round lumps on top.
  p.NewPath();
  // Hash stays below 1, so the product stays below 3 and a cloud has 4, 5 or 6 lumps.
  const int lumps = 4 + static_cast<int>(Hash(seed, 1) * 3);
  for (int i = 0; i < lumps; ++i) {
    const double t = (i + 0.5) / lumps;
    // The sine makes the middle lumps the biggest. With four lumps t is 0.125, 0.375, 0.625 and
    // 0.875, which gives 0.52, 0.77, 0.77 and 0.52 of h before the random factor of 0.8 to 1.2.
    const double r = h * (0.35 + 0.45 * std::sin(kPi * t)) * (0.8 + 0.4 * Hash(seed, i + 2));
    p.AddCircle(x - w / 2 + w * t, y + r * 0.55, r);
  }
  // Joins the lumps from below. Only the path is left behind: the caller sets the paint and fills
  // lumps and base in one go, so a see-through cloud does not get darker where they overlap.
  p.AddRect(x - w / 2 + h * 0.3, y, x + w / 2 - h * 0.3, y + h * 0.45);
}

// ----------------------------------------------------------------- motifs the shapes share

void PineTree(const StageCanvas& c, double x, double y, double h, const Rgb& col, bool hasSnow) {
  // y is the foot of the trunk. The rectangle is added without NewPath, so the pen has to arrive
  // with an empty path; the painters here end on a fill or a stroke.
  Pen& p = c.P;
  p.AddRect(x - h * 0.03, y, x + h * 0.03, y + h * 0.25);
  p.SetColor({0.2, 0.13, 0.1});
  p.Fill();
  for (int t = 0; t < 3; ++t) {
    // Tiers go from the bottom up, each over the tip of the one below. They start at 0.15, 0.40
    // and 0.65 of h with half widths of 0.34, 0.26 and 0.18 of h, so the top tip stands at 1.07 *
    // h, a little over the given height.
    const double y0 = y + h * (0.15 + t * 0.25), w = h * (0.34 - t * 0.08);
    p.NewPath();
    p.MoveTo(x - w, y0);
    p.LineTo(x + w, y0);
    p.LineTo(x, y0 + h * 0.42);
    p.ClosePath();
    c.FillInk(col.Shade(-0.05 * t), 2);
    if (hasSnow) {
      // The cap reaches from the tip down to 0.24 of h over the tier's foot. There the tier is
      // 0.43 * w wide to each side, so 0.45 * w lets the snow hang just over its edge.
      p.NewPath();
      p.MoveTo(x - w * 0.45, y0 + h * 0.24);
      p.LineTo(x, y0 + h * 0.42);
      p.LineTo(x + w * 0.45, y0 + h * 0.24);
      p.CurveTo(x + w * 0.2, y0 + h * 0.2, x - w * 0.2, y0 + h * 0.28, x - w * 0.45, y0 + h * 0.24);
      p.SetColor({0.95, 0.97, 1.0});
      p.Fill();
    }
  }
}

void RoundTree(const StageCanvas& c, double x, double y, double h, const Rgb& col, int seed) {
  Pen& p = c.P;
  p.AddRect(x - h * 0.04, y, x + h * 0.04, y + h * 0.5);
  p.SetColor({0.25, 0.16, 0.12});
  p.Fill();
  p.NewPath();
  for (int i = 0; i < 5; ++i) {
    // Five circle centres on a flattened arc from 18 to 162 degrees, so none lies below the line
    // at 0.62 * h.
    const double a = kPi * (0.1 + 0.8 * i / 4.0);
    p.AddCircle(x + std::cos(a) * h * 0.28, y + h * 0.62 + std::sin(a) * h * 0.18,
                h * (0.2 + 0.06 * Hash(seed, i)));
  }
  // Closes the hollow between the five circles before the crown is filled as one shape.
  p.AddCircle(x, y + h * 0.6, h * 0.26);
  p.SetColor(col);
  p.Fill();
  p.AddCircle(x - h * 0.1, y + h * 0.75, h * 0.12);
  p.SetColor(col.Shade(0.25), 0.7);
  p.Fill();
}

void DeadTree(const StageCanvas& c, double x, double y, double h, const Rgb& col, int seed) {
  Pen& p = c.P;
  p.SetRoundCap();
  p.SetColor(col);
  // Widths in this tree are shares of h and not of c.Px, so small and large trees keep the same
  // proportions.
  p.SetLineWidth(h * 0.07);
  p.MoveTo(x, y);
  p.CurveTo(x + h * 0.05, y + h * 0.4, x - h * 0.08, y + h * 0.7, x + h * 0.02, y + h);
  p.StrokePath();
  for (int b = 0; b < 4; ++b) {
    // Branches leave the trunk at 0.45, 0.59, 0.73 and 0.87 of h and switch sides, the first to
    // the left. Hash varies only their reach, from 0.6 to 1, so the same seed gives the same tree
    // again; MidDeadMarsh relies on that for its reflections.
    const double by = y + h * (0.45 + b * 0.14),
                 dir = (b % 2 ? 1 : -1) * (0.6 + Hash(seed, b) * 0.4);
    p.SetLineWidth(h * 0.03);
    p.MoveTo(x, by);
    p.CurveTo(x + dir * h * 0.15, by + h * 0.05, x + dir * h * 0.25, by + h * 0.1,
              x + dir * h * 0.32, by + h * 0.2);
    p.StrokePath();
  }
  // Roots standing in the water.
  for (int r = -2; r <= 2; ++r) {
    p.SetLineWidth(h * 0.025);
    // r = 0 gives a root straight down; the outer two spread 0.28 * h to each side. They end 0.02
    // * h below y.
    p.MoveTo(x, y + h * 0.12);
    p.CurveTo(x + r * h * 0.06, y + h * 0.08, x + r * h * 0.1, y + h * 0.02, x + r * h * 0.14,
              y - h * 0.02);
    p.StrokePath();
  }
}

void Roof(const StageCanvas& c, double x, double y, double w, const Rgb& tile, const Rgb& wall) {
  // A curved temple roof over a short wall.
  Pen& p = c.P;
  // w scales everything: the wall is 0.76 * w wide, the eaves span 1.24 * w, and the ridge lies
  // 0.52 * w above y.
  p.AddRect(x - w * 0.38, y, x + w * 0.38, y + w * 0.22);
  c.FillInk(wall, 2);
  const double ry = y + w * 0.22;
  p.NewPath();
  p.MoveTo(x - w * 0.62, ry + w * 0.06);
  p.CurveTo(x - w * 0.45, ry + w * 0.02, x - w * 0.35, ry + w * 0.1, x - w * 0.22, ry + w * 0.3);
  p.LineTo(x + w * 0.22, ry + w * 0.3);
  p.CurveTo(x + w * 0.35, ry + w * 0.1, x + w * 0.45, ry + w * 0.02, x + w * 0.62, ry + w * 0.06);
  // The underside lies 0.02 * w below the wall's top, so no gap opens between wall and roof.
  p.LineTo(x + w * 0.5, ry - w * 0.02);
  p.LineTo(x - w * 0.5, ry - w * 0.02);
  p.ClosePath();
  c.FillInk(tile, 2);
}

void Torii(const StageCanvas& c, const Rgb& red) {
  Pen& p = c.P;
  // Sizes are fixed picture units around the middle, so the gate does not grow with c.W. It takes
  // 5.9 units of width and 4.55 of height.
  const double cx = c.W / 2;
  for (double x : {cx - 1.7, cx + 1.7}) {
    p.NewPath();
    p.MoveTo(x - 0.18, 0.2);
    p.LineTo(x + 0.18, 0.2);
    p.LineTo(x + 0.13, 4.0);
    p.LineTo(x - 0.13, 4.0);
    p.ClosePath();
    c.FillInk(red, 2.5);
    // Painted after the post, whose foot starts at 0.2 and so disappears behind this block.
    p.AddRect(x - 0.26, 0.0, x + 0.26, 0.35);
    c.FillInk({0.12, 0.1, 0.1}, 2);
  }
  p.AddRect(cx - 2.2, 3.3, cx + 2.2, 3.55);
  c.FillInk(red, 2.5);
  p.NewPath();
  p.MoveTo(cx - 2.8, 4.05);
  p.CurveTo(cx - 1, 3.95, cx + 1, 3.95, cx + 2.8, 4.05);
  p.LineTo(cx + 2.95, 4.55);
  p.CurveTo(cx + 1, 4.3, cx - 1, 4.3, cx - 2.95, 4.55);
  p.ClosePath();
  c.FillInk({0.14, 0.1, 0.1}, 2.5);
  // The short strut between the beams, from the top of the lower one at 3.55 to the upper one. It
  // comes last because it touches both.
  p.AddRect(cx - 0.25, 3.55, cx + 0.25, 4.05);
  c.FillInk(red.Shade(-0.2), 2);
}

void Pagoda(const StageCanvas& c, const Rgb& roof, const Rgb& wall, bool hasSnow) {
  Pen& p = c.P;
  const double cx = c.W / 2;
  p.AddRect(cx - 1.4, 0, cx + 1.4, 0.3);
  c.FillInk({0.45, 0.42, 0.45}, 2);
  for (int t = 0; t < 4; ++t) {
    // Storeys stand 1 unit apart and each is 0.38 narrower: y is 0.3, 1.3, 2.3, 3.3 and w is 2.4,
    // 2.02, 1.64, 1.26.
    const double y = 0.3 + t * 1.0, w = 2.4 - t * 0.38;
    p.AddRect(cx - w * 0.35, y, cx + w * 0.35, y + 0.62);
    c.FillInk(wall, 2);
    // Three windows, at -0.22, 0 and 0.22 of w. The limit is 0.23, so that rounding in the
    // repeated sum cannot drop the last one.
    for (double wx = -w * 0.22; wx <= w * 0.23; wx += w * 0.22) {
      p.AddRect(cx + wx - 0.06, y + 0.12, cx + wx + 0.06, y + 0.45);
      p.SetColor({1.0, 0.82, 0.4}, 0.9);
      p.Fill();
    }
    p.NewPath();
    p.MoveTo(cx - w * 0.62, y + 0.8);
    p.CurveTo(cx - w * 0.45, y + 0.62, cx - w * 0.3, y + 0.66, cx - w * 0.2, y + 0.98);
    p.LineTo(cx + w * 0.2, y + 0.98);
    p.CurveTo(cx + w * 0.3, y + 0.66, cx + w * 0.45, y + 0.62, cx + w * 0.62, y + 0.8);
    // The roof's underside at y + 0.58 lies below the wall's top at y + 0.62 and covers that edge.
    p.LineTo(cx + w * 0.4, y + 0.58);
    p.LineTo(cx - w * 0.4, y + 0.58);
    p.ClosePath();
    c.FillInk(roof, 2.5);
    if (hasSnow) {
      p.AddRect(cx - w * 0.22, y + 0.9, cx + w * 0.22, y + 0.99);
      p.SetColor({0.96, 0.98, 1.0});
      p.Fill();
    }
  }
  // The spire starts just over the last roof, whose ridge lies at 3.3 + 0.98 = 4.28.
  p.MoveTo(cx, 4.3);
  p.LineTo(cx, 4.95);
  p.SetLineWidth(c.Px * 4);
  p.SetColor({0.9, 0.7, 0.25});
  p.StrokePath();
}

void PropIdol(const StageCanvas& c, const StageItem& item) {
  // An obsidian obelisk with a burning rune, fire bowls on each side.
  Pen& p = c.P;
  const double cx = c.W / 2;
  p.NewPath();
  p.MoveTo(cx - 0.7, 0);
  p.LineTo(cx + 0.7, 0);
  p.LineTo(cx + 0.45, 3.9);
  p.LineTo(cx, 4.5);
  p.LineTo(cx - 0.45, 3.9);
  p.ClosePath();
  p.SetLinear(cx - 0.7, 0, cx + 0.7, 0,
              {{0, item.Color("StoneLit")}, {1, item.Color("StoneShade")}});
  // Keeps the path, so that Ink can trace the same outline; after a plain Fill there would be
  // nothing left to trace.
  p.FillPreserve();
  c.Ink(2.5);
  // The radius of 0.9 is more than the stone's half width at this height, about 0.53, so light
  // spills past the edges. The outer stop has alpha 0, which hides the circle's rim.
  p.AddCircle(cx, 2.6, 0.9);
  p.SetRadial(cx, 2.6, 0.9, {{0, item.Color("Glow"), 0.7}, {1, item.Color("GlowEdge"), 0}});
  p.Fill();
  // Painted over the glow and centred with it: the rune spans 2.1 to 3.1 around 2.6.
  p.MoveTo(cx, 3.1);
  p.LineTo(cx - 0.22, 2.6);
  p.LineTo(cx, 2.1);
  p.LineTo(cx + 0.22, 2.6);
  p.ClosePath();
  p.SetColor(item.Color("Rune"));
  p.Fill();
  for (double x : {cx - 2.0, cx + 2.0}) {
    p.AddRect(x - 0.12, 0, x + 0.12, 1.1);
    c.FillInk(item.Color("Stand"), 2);
    p.NewPath();
    p.MoveTo(x - 0.45, 1.1);
    p.LineTo(x + 0.45, 1.1);
    p.LineTo(x + 0.3, 0.9);
    p.LineTo(x - 0.3, 0.9);
    p.ClosePath();
    c.FillInk(item.Color("Bowl"), 2);
    p.NewPath();
    p.MoveTo(x - 0.35, 1.1);
    p.CurveTo(x - 0.3, 1.6, x - 0.05, 1.7, x, 2.2);
    p.CurveTo(x + 0.1, 1.7, x + 0.35, 1.5, x + 0.35, 1.1);
    p.ClosePath();
    // The colours run from the flame's tip at 2.2 down to the bowl's rim at 1.1, its whole height.
    p.SetLinear(0, 2.2, 0, 1.1, {{0, item.Color("FlameTop")}, {1, item.Color("FlameFoot")}});
    p.Fill();
  }
}

void PropHut(const StageCanvas& c, const StageItem& item) {
  // A fisher's hut on stilts with a lit window.
  Pen& p = c.P;
  const double cx = c.W / 2;
  // Parts go on from the ground up, each over the one before. The stilts end at 1.6 and the deck
  // starts at 1.5, so no gap shows between them.
  for (double x : {cx - 1.4, cx - 0.5, cx + 0.5, cx + 1.4}) {
    p.AddRect(x - 0.08, 0, x + 0.08, 1.6);
    c.FillInk(item.Color("Stilt"), 2);
  }
  p.AddRect(cx - 1.8, 1.5, cx + 1.8, 1.7);
  c.FillInk(item.Color("Deck"), 2);
  p.AddRect(cx - 1.5, 1.7, cx + 1.5, 3.2);
  c.FillInk(item.Color("Wall"), 2.5);
  // Five lines, from 1.95 to 3.15, gathered in one path and stroked once below.
  for (double y = 1.95; y < 3.2; y += 0.3) {
    p.MoveTo(cx - 1.5, y);
    p.LineTo(cx + 1.5, y);
  }
  p.SetColor(item.Color("Boards"), 0.6);
  p.SetLineWidth(c.Px * 1.5);
  p.StrokePath();
  // Comes after the boards, or their lines would run across the window.
  p.AddRect(cx + 0.3, 2.2, cx + 0.9, 2.8);
  c.FillInk(item.Color("Window"), 2);
  p.NewPath();
  p.MoveTo(cx - 2.1, 3.0);
  p.LineTo(cx, 4.4);
  p.LineTo(cx + 2.1, 3.0);
  p.ClosePath();
  c.FillInk(item.Color("Thatch"), 2.5);
  for (int i = 0; i < 8; ++i) {
    const double t = (i + 0.5) / 8;
    // Starts each straw on the roof's slope. For i = 0, t is 0.0625, so the straw starts 1.84 left
    // of the middle at a height of 3.0 + 1.4 * 0.125 = 3.175, and ends at 2.9, just under the
    // eaves.
    p.MoveTo(cx - 2.1 + 4.2 * t, 3.0 + 1.4 * (1 - std::abs(2 * t - 1)));
    p.LineTo(cx - 2.1 + 4.2 * t + 0.05, 2.9);
  }
  p.SetColor(item.Color("Straw"), 0.7);
  p.SetLineWidth(c.Px * 1.5);
  p.StrokePath();
}

// Three leaves from a stalk's side at height y, leaning towards dir (1 right, -1 left).
void LeafSpray(const StageCanvas& c, double x, double y, double dir, const Rgb& col) {
  Pen& p = c.P;
  for (int l = 0; l < 3; ++l) {
    // The tilt grows per leaf: 0.25, 0.55 and 0.85 radians. dir flips the tilt as well as the
    // leaf's x values, so a left spray is the mirror image of a right one.
    const double ang = dir * (0.25 + l * 0.3);
    p.Save();
    p.Translate(x, y);
    p.Rotate(-ang);
    p.NewPath();
    p.MoveTo(0, 0);
    p.CurveTo(dir * 0.3, 0.12, dir * 0.6, 0.08, dir * 0.85, -0.05);
    p.CurveTo(dir * 0.55, -0.06, dir * 0.3, -0.05, 0, 0);
    p.Restore();
    c.FillInk(col.Mix({0.2, 0.45, 0.15}, 0.5).Shade(0.1 * l), 1.5);
  }
}

// A stalk from the ground up to `top`; one that ends inside the picture ends in a crown of
// leaves, so a view from higher up sees a grove, not stalks cut off by the picture's edge.
void Bamboo(const StageCanvas& c, double x, double w, double top, const Rgb& col, int seed) {
  Pen& p = c.P;
  p.AddRect(x - w / 2, 0, x + w / 2, top);
  p.SetLinear(x - w / 2, 0, x + w / 2, 0,
              {{0, col.Shade(0.25)}, {0.4, col}, {1, col.Shade(-0.35)}});
  p.FillPreserve();
  c.Ink(2.5);
  // The first joint sits 0.4 to 0.9 up. The gap of 0.9 to 1.2 is the same along the whole stalk,
  // as its hash depends on the seed alone.
  for (double y = 0.4 + Hash(seed, 1) * 0.5; y < top; y += 0.9 + Hash(seed, 2) * 0.3) {
    p.AddRect(x - w / 2 - c.Px, y, x + w / 2 + c.Px, y + w * 0.12);
    p.SetColor(col.Shade(-0.45));
    p.Fill();
    // A leaf spray at some joints.
    if (Hash(seed, static_cast<int>(y * 10)) > 0.6) {
      // The joint's own height serves as the salt here and in the test above, so joints of one
      // stalk differ without any stored state. Values over 0.6 pass that test, roughly two joints
      // in five.
      const double dir = Hash(seed, static_cast<int>(y * 7)) > 0.5 ? 1 : -1;
      LeafSpray(c, x + dir * w * 0.5, y, dir, col);
    }
  }
  // The crown needs 0.3 of room under the picture's top edge; with H = 12, a stalk that ends below
  // 11.7 gets one.
  if (top < c.H - 0.3) {
    LeafSpray(c, x, top - 0.05, 1, col);
    LeafSpray(c, x, top - 0.05, -1, col);
    LeafSpray(c, x, top - 0.35, Hash(seed, 3) > 0.5 ? 1 : -1, col);
  }
}

void Lantern(const StageCanvas& c, double x, double y, double s, const Rgb& paper) {
  Pen& p = c.P;
  // x and y give the middle of the paper body, which is s wide and 1.24 * s high. Cord and glow
  // come first, so that the body covers them.
  p.MoveTo(x, y + s * 0.6);
  p.LineTo(x, y + s * 1.4);
  p.SetLineWidth(c.Px * 2);
  p.SetColor({0.1, 0.06, 0.06});
  p.StrokePath();
  p.AddCircle(x, y, s * 2.2);
  p.SetRadial(x, y, s * 2.2, {{0, paper, 0.45}, {1, paper, 0}});
  p.Fill();
  p.Save();
  p.Translate(x, y);
  // Squashes a unit circle into the body's oval. Restore follows before the paint is set, so the
  // gradient below is given in plain picture units.
  p.Scale(s * 0.5, s * 0.62);
  p.AddCircle(0, 0, 1);
  p.Restore();
  p.SetRadial(x, y, s * 0.62, {{0, paper.Shade(0.6)}, {1, paper}});
  p.FillPreserve();
  c.Ink(2);
  // The two caps run from 0.55 to 0.68 of s and so cover the oval's ends at 0.62.
  p.AddRect(x - s * 0.25, y + s * 0.55, x + s * 0.25, y + s * 0.68);
  p.AddRect(x - s * 0.25, y - s * 0.68, x + s * 0.25, y - s * 0.55);
  p.SetColor({0.12, 0.08, 0.08});
  p.Fill();
}
// ----------------------------------------------------------------------------------- skies

void SkyGradient(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  p.AddRect(0, 0, c.W, c.H);
  // Offset 0 is the top of the sky, because the gradient runs from c.H down to 0. The last two
  // stops share a colour, so the lowest 14 percent is even: with H = 12, everything below 1.68.
  p.SetLinear(0, c.H, 0, 0,
              {{0, item.Color("Top")},
               {0.55, item.Color("Middle")},
               {0.86, item.Color("Low")},
               {1, item.Color("Low")}});
  p.Fill();
}

void SkyStars(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  // Count drops a fraction, and 0 or less paints nothing. Star i does not depend on the count, so
  // a higher one adds stars and leaves the old ones in place.
  for (int i = 0; i < item.Count("Count"); ++i) {
    const double x = Hash(i, 11) * c.W;
    // Keeps the stars in the upper 55 percent, clear of the horizon.
    const double y = c.H * (0.45 + 0.55 * Hash(i, 12));
    const double r = c.Px * (1.0 + 1.6 * Hash(i, 13));
    // Alpha starts at 0.35 and can grow with height: up to 0.65 halfway up the sky and up to 0.95
    // at the very top.
    const double a = 0.35 + 0.6 * Hash(i, 14) * (y / c.H);
    c.Wrapped([&] {
      p.AddCircle(x, y, r);
      p.SetColor({1, 1, 0.95}, a);
      p.Fill();
    });
  }
}

void SkyAurora(const StageCanvas& c, const StageItem& item) {
  // Soft ribbons that wave along the whole sky, the middle one brighter.
  Pen& p = c.P;
  for (int band = 0; band < 3; ++band) {
    // The ribbons sit at 8.5, 9.8 and 11.1. The band number also goes into the phases, so they do
    // not wave in step.
    const double base = 8.5 + band * 1.3;
    const Rgb col = band == 1 ? item.Color("Bright") : item.Color("Color");
    RidgePath(c, base - 1.6, [&](double x) {
      return base + Ridge(x, c.W, {{0.9, 2, band * 1.7}, {0.4, 5, band * 0.6}});
    });
    // The lower stop is clear, so the ribbon's foot has no hard edge. The brightest line, at 0.55,
    // lies at base + 1.2 - 0.55 * 2.8, that is 0.34 under the base.
    p.SetLinear(0, base + 1.2, 0, base - 1.6, {{0, col, 0.0}, {0.55, col, 0.28}, {1, col, 0.0}});
    p.Fill();
  }
}

void SkyCaveCeiling(const StageCanvas& c, const StageItem& item) {
  // The ceiling hangs down with stalactites, lit from below.
  Pen& p = c.P;
  RidgePath(c, c.H, [&](double x) {
    // The sixth power flattens the sine between its peaks and leaves 14 narrow teeth, each up to
    // 1.6 long. 14 is whole, so the teeth repeat at the picture's edge.
    const double tooth = std::pow(std::abs(std::sin(kPi * 14 * x / c.W + 0.4)), 6.0) * 1.6;
    return c.H - 2.4 + Ridge(x, c.W, {{0.9, 3, 0.2}, {0.4, 7, 1.1}}) - tooth;
  });
  p.SetLinear(0, c.H, 0, c.H - 5, {{0, item.Color("Top")}, {1, item.Color("Lit")}});
  p.FillPreserve();
  c.Ink(2.5);
}

void SkyBody(const StageCanvas& c, const StageItem& item) {
  // Sun or moon with a wide halo; a hidden disc leaves only the glow.
  Pen& p = c.P;
  const double bx = item.Number("X"), by = item.Number("Y"), r = item.Number("R");
  const Rgb body = item.Color("Body"), halo = item.Color("Halo");
  const double haloAlpha = item.Number("HaloAlpha");
  // The halo is ten radii wide, so it easily crosses a side edge even where the disc does not.
  c.Wrapped([&] {
    p.AddCircle(bx, by, r * 5);
    // The halo fades fast: at 0.3 of its radius, which is 1.5 * r, only 0.4 of HaloAlpha is left.
    // With 0.5 that is 0.2 there and 0 at the rim.
    p.SetRadial(bx, by, r * 5, {{0, halo, haloAlpha}, {0.3, halo, haloAlpha * 0.4}, {1, halo, 0}});
    p.Fill();
    // Leaves only this run of the lambda; Wrapped still restores the pen and goes on to the next
    // copy. Craters therefore show only together with the disc.
    if (!item.Flag("Disc")) return;
    p.AddCircle(bx, by, r);
    // The gradient's centre sits up and to the left of the disc's, which makes the disc look like
    // a ball.
    p.SetRadial(bx - r * 0.3, by + r * 0.3, r * 1.3, {{0, body.Shade(0.5)}, {1, body}});
    p.Fill();
    if (!item.Flag("Craters")) return;
    for (int i = 0; i < 5; ++i) {
      p.AddCircle(bx + (Hash(i, 31) - 0.5) * r * 1.2, by + (Hash(i, 32) - 0.5) * r * 1.2,
                  r * (0.1 + 0.12 * Hash(i, 33)));
      p.SetColor(body.Shade(-0.15), 0.5);
      p.Fill();
    }
  });
}

void SkyStreaks(const StageCanvas& c, const StageItem& item) {
  // Streaks of lit cloud across a low sun.
  Pen& p = c.P;
  for (int i = 0; i < 7; ++i) {
    const double y = 3.5 + i * 0.9 + Hash(i, 41) * 0.5;
    // w scales a unit circle, so it is half the streak's length: end to end a streak is 12 to 32
    // units long.
    const double x = Hash(i, 42) * c.W, w = 6 + Hash(i, 43) * 10;
    c.Wrapped([&] {
      p.Save();
      p.Translate(x, y);
      p.Scale(w, 0.14 + 0.1 * Hash(i, 44));
      p.AddCircle(0, 0, 1);
      p.Restore();
      p.SetColor(item.Color("Color"), item.Number("Alpha"));
      p.Fill();
    });
  }
}

void SkyStormClouds(const StageCanvas& c, const StageItem& item) {
  // Heavy clouds over the top of the sky.
  Pen& p = c.P;
  for (int i = 0; i < 14; ++i) {
    // One cloud per fourteenth of the width, moved by less than half a slot, so the clouds spread
    // without large gaps.
    const double x = (i + Hash(i, 51) * 0.5) * c.W / 14, y = c.H - 1.2 - Hash(i, 52) * 2.5;
    c.Wrapped([&] {
      // Seeds run from 60 to 73 here and from 80 to 86 in Clouds, so the two never share a seed.
      Puff(p, x, y, 5 + 3 * Hash(i, 53), 1.6, i + 60);
      p.SetLinear(0, y + 2, 0, y, {{0, item.Color("Light")}, {1, item.Color("Shade")}});
      p.Fill();
    });
  }
}

void Clouds(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  const Rgb light = item.Color("Light"), shade = item.Color("Shade");
  const double alpha = item.Number("Alpha");
  const int count = 7;
  for (int i = 0; i < count; ++i) {
    // A cloud's centre stays within 0.2 to 0.8 of its own slot, so neighbours are at least 0.4 of
    // a slot apart.
    const double x = (i + 0.2 + Hash(i, 71) * 0.6) * c.W / count;
    const double y = 0.5 + Hash(i, 72) * 1.6;
    const double w = 3.5 + Hash(i, 73) * 4.0, h = 0.9 + Hash(i, 74) * 0.8;
    c.Wrapped([&] {
      Puff(p, x, y, w, h, i + 80);
      p.SetLinear(0, y + h * 1.6, 0, y, {{0, light, alpha}, {1, shade, alpha}});
      p.Fill();
    });
  }
}

void Band(const StageCanvas& c, const StageItem& item) {
  // A level band across the picture, fading from one colour at its top to another at its
  // bottom: the glow of lava below the rocks, mist over a shore, a strip of still water.
  Pen& p = c.P;
  // Needs no Wrapped, as a band from 0 to c.W looks the same at both edges. Bottom defaults to 0
  // and both alphas to 1 in All.
  const double bottom = item.Number("Bottom"), top = item.Number("Top");
  p.AddRect(0, bottom, c.W, top);
  p.SetLinear(0, top, 0, bottom,
              {{0, item.Color("High"), item.Number("HighAlpha")},
               {1, item.Color("Low"), item.Number("LowAlpha")}});
  p.Fill();
}

void Haze(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  const Rgb col = item.Color("Color");
  const double alpha = item.Number("Alpha");
  // The two waves add at most 0.4, so the crest stays between 0.9 and 1.7.
  RidgePath(c, 0, [&](double x) { return 1.3 + Ridge(x, c.W, {{0.25, 2, 0.3}, {0.15, 5, 1.2}}); });
  p.SetLinear(0, c.H, 0, 0, {{0, col, 0.0}, {0.45, col, alpha}, {1, col, alpha * 0.6}});
  p.Fill();
}

// --------------------------------------------------------------------------- far mountains

void FarKarst(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  const double W = c.W;
  // Karst pillars fading into the haze, two rows.
  for (int row = 0; row < 2; ++row) {
    // The back row is painted first, so the front one covers it.
    const Rgb col = row == 0 ? item.Color("Back") : item.Color("Front");
    const int n = row == 0 ? 9 : 7;
    for (int i = 0; i < n; ++i) {
      // Adding row to the salt gives each row its own scatter for the same i.
      const double x = (i + Hash(i, 100 + row) * 0.8) * W / n;
      const double h = (row == 0 ? 5.5 : 4.2) + Hash(i, 110 + row) * 1.8,
                   w = 1.6 + Hash(i, 120 + row) * 1.6;
      c.Wrapped([&] {
        p.NewPath();
        p.MoveTo(x - w, 0);
        // The control points next to the top lie at height h as well, so both sides arrive level
        // and the pillar gets a round head instead of a point.
        p.CurveTo(x - w * 0.9, h * 0.7, x - w * 0.6, h, x, h);
        p.CurveTo(x + w * 0.6, h, x + w * 0.85, h * 0.7, x + w, 0);
        p.ClosePath();
        p.SetLinear(0, h, 0, 0, {{0, col.Shade(0.15)}, {1, col.Mix(item.Color("Mist"), 0.4)}});
        p.Fill();
      });
    }
  }
}

void FarSunsetRidges(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  const double W = c.W;
  RidgePath(c, 0, [&](double x) {
    return 4.4 + Ridge(x, W, {{1.3, 3, 0.5}, {0.6, 7, 2.0}, {0.25, 17, 0.3}}, 0.5);
  });
  p.SetLinear(0, 6, 0, 0, {{0, item.Color("BackTop")}, {1, item.Color("BackFoot")}});
  p.Fill();
  // These waves are repeated below to find the pagoda's foot. Change them in both places, or the
  // pagoda leaves the ridge.
  RidgePath(c, 0, [&](double x) {
    return 2.8 + Ridge(x, W, {{0.9, 4, 1.5}, {0.4, 9, 0.8}, {0.15, 23, 0.1}}, 0.5);
  });
  p.SetLinear(0, 4, 0, 0, {{0, item.Color("FrontTop")}, {1, item.Color("FrontFoot")}});
  p.Fill();
  // A far pagoda on a ridge.
  const double px = 30.5,
               py =
                   2.8 + Ridge(30.5, W, {{0.9, 4, 1.5}, {0.4, 9, 0.8}, {0.15, 23, 0.1}}, 0.5) - 0.2;
  // The pagoda stands at a fixed x of 30.5, so only a wider canvas shows it. Roof and wall of a
  // storey share one path and one fill, as both are a silhouette in the same colour; the half
  // width shrinks from 0.55 to 0.28.
  for (int t = 0; t < 4; ++t) {
    const double y = py + t * 0.42, w = 0.55 - t * 0.09;
    p.NewPath();
    p.MoveTo(px - w - 0.12, y + 0.1);
    p.LineTo(px + w + 0.12, y + 0.1);
    p.LineTo(px + w * 0.6, y + 0.32);
    p.LineTo(px - w * 0.6, y + 0.32);
    p.ClosePath();
    p.AddRect(px - w * 0.5, y - 0.05, px + w * 0.5, y + 0.12);
    p.SetColor(item.Color("Pagoda"));
    p.Fill();
  }
}

void FarSnowRidges(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  const double W = c.W;
  for (int row = 0; row < 2; ++row) {
    const double base = row == 0 ? 4.8 : 3.0;
    // One lambda for the rock and for the snow's clip, which must follow the same line. `row`
    // changes height, wave count and phase: 3 waves of 1.4 behind, 4 of 1.0 in front.
    auto top = [&](double x) {
      return base +
             Ridge(x, W,
                   {{1.4 - row * 0.4, 3 + row, 0.3 + row}, {0.6, 8, 1.7 + row}, {0.2, 19, 0.5}},
                   0.7);
    };
    RidgePath(c, 0, top);
    const Rgb rock = row == 0 ? item.Color("Back") : item.Color("Front");
    p.SetLinear(0, base + 1.5, 0, 0,
                {{0, rock.Shade(0.2)}, {1, rock.Mix(item.Color("Mist"), 0.5)}});
    p.Fill();
    // Snow caps: the top of the ridge in white, cut off by a second, lower wavy line.
    p.Save();
    RidgePath(c, 0, top);
    // Limits the next fill to the ridge. That fill covers everything above the snow line, so what
    // remains is the ridge's upper part.
    p.Clip();
    RidgePath(c, c.H, [&](double x) {
      // The snow line moves between base - 0.05 and base + 1.05. 11 and 29 are whole, so it
      // repeats with the picture as the ridge does.
      return base + 0.5 + 0.35 * std::sin(2 * kPi * 11 * x / W + row) +
             0.2 * std::sin(2 * kPi * 29 * x / W);
    });
    p.SetColor(item.Color("Snow"), 0.92);
    p.Fill();
    // Lifts the clip; otherwise the front ridge would be cut to the shape of the back one.
    p.Restore();
  }
}

void FarLavaSpires(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  const double W = c.W;
  // Rock spires with glowing lava falls.
  RidgePath(c, 0, [&](double x) {
    return 3.2 + Ridge(x, W, {{1.0, 5, 0.5}, {0.5, 11, 1.0}}, 0.8);
  });
  p.SetLinear(0, 4.5, 0, 0, {{0, item.Color("RockTop")}, {1, item.Color("RockFoot")}});
  p.Fill();
  for (int i = 0; i < 4; ++i) {
    const double x = (i + 0.5) * W / 4 + Hash(i, 130) * 3;
    // The same waves as the ridge above, less 0.2, so each fall starts just inside the rock. The
    // two have to change together.
    const double top = 3.2 + Ridge(x, W, {{1.0, 5, 0.5}, {0.5, 11, 1.0}}, 0.8) - 0.2;
    c.Wrapped([&] {
      p.NewPath();
      p.MoveTo(x - 0.12, top);
      // The fall widens on its way down, from 0.24 at the top to 1.1 at the foot.
      p.CurveTo(x - 0.2, top * 0.6, x - 0.4, top * 0.3, x - 0.6, 0);
      p.LineTo(x + 0.5, 0);
      p.CurveTo(x + 0.3, top * 0.3, x + 0.15, top * 0.6, x + 0.12, top);
      p.ClosePath();
      p.SetLinear(0, top, 0, 0, {{0, item.Color("FallTop")}, {1, item.Color("FallFoot")}});
      p.Fill();
    });
  }
  // Comes after the falls, so that these rocks stand in front of their feet.
  RidgePath(c, 0, [&](double x) {
    return 1.8 + Ridge(x, W, {{0.7, 7, 2.0}, {0.3, 15, 0.4}}, 0.9);
  });
  p.SetColor(item.Color("Front"));
  p.Fill();
}

void FarMoonlitRidges(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  const double W = c.W;
  auto back = [&](double x) {
    return 5.0 + Ridge(x, W, {{1.5, 3, 2.2}, {0.7, 7, 0.4}, {0.3, 21, 1.0}}, 0.9);
  };
  RidgePath(c, 0, back);
  p.SetLinear(0, 7, 0, 0, {{0, item.Color("BackTop")}, {1, item.Color("BackFoot")}});
  p.Fill();
  auto front = [&](double x) {
    return 3.0 + Ridge(x, W, {{1.1, 4, 0.7}, {0.5, 10, 2.5}, {0.2, 27, 0.2}}, 0.9);
  };
  RidgePath(c, 0, front);
  p.SetColor(item.Color("Front"));
  // Keeps the path for the stroke below, so the rim runs exactly along the ridge.
  p.FillPreserve();
  // Moonlit rims.
  p.SetColor(item.Color("Rim"), 0.5);
  p.SetLineWidth(c.Px * 2);
  p.StrokePath();
}

void FarTreeline(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  const double W = c.W;
  // A treeline across the far shore.
  for (int row = 0; row < 2; ++row) {
    const double base = row == 0 ? 3.6 : 2.4;
    const Rgb col = row == 0 ? item.Color("Back") : item.Color("Front");
    p.NewPath();
    const int n = row == 0 ? 40 : 30;
    for (int i = 0; i < n; ++i) {
      const double x = (i + Hash(i, 140 + row) * 0.5) * W / n;
      const double r = 0.6 + Hash(i, 150 + row) * 0.6;
      c.Wrapped([&] {
        // Each crown reaches the strip painted below. The highest centre stays under base + 0.8
        // and the smallest radius is 0.6, so the lower end of a crown is never above base + 0.2,
        // the strip's top.
        p.AddCircle(x, base + Hash(i, 160 + row) * 0.8, r);
        p.SetColor(col);
        p.Fill();
      });
    }
    p.AddRect(0, 0, W, base + 0.2);
    p.SetColor(col);
    p.Fill();
  }
}

// ------------------------------------------------------------------------------ the middle

void MidGroveHill(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  const double W = c.W;
  // Gives both the hill's outline and the height of the trees' feet, so the trees stay on the
  // ground when the waves change.
  auto hill = [&](double x) { return 1.6 + Ridge(x, W, {{0.5, 2, 0.3}, {0.25, 5, 1.1}}); };
  RidgePath(c, 0, hill);
  p.SetLinear(0, 2.4, 0, 0, {{0, item.Color("HillTop")}, {1, item.Color("HillFoot")}});
  p.FillPreserve();
  c.Ink(2.5);
  for (int i = 0; i < 9; ++i) {
    const double x = (i + Hash(i, 200) * 0.7) * W / 9;
    const double h = 1.3 + Hash(i, 201) * 1.1;
    c.Wrapped([&] {
      // Sunk by 0.15, so that no gap shows under a trunk on a slope. i % 3 is 0 for trees 0, 3 and
      // 6, which take the light colour.
      RoundTree(c, x, hill(x) - 0.15, h, i % 3 ? item.Color("Tree") : item.Color("TreeLight"), i);
    });
  }
}

void MidTempleWall(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  const double W = c.W;
  RidgePath(c, 0, [&](double x) { return 1.2 + Ridge(x, W, {{0.3, 2, 1.0}, {0.15, 6, 0.2}}); });
  p.SetColor(item.Color("Hill"));
  p.Fill();
  // A long temple wall with roofs behind it.
  for (int i = 0; i < 3; ++i) {
    const double x = (i + 0.5) * W / 3 + (Hash(i, 210) - 0.5) * 2;
    const double w = 3.2 + Hash(i, 211);
    c.Wrapped([&] {
      // The upper roof comes first and the lower one covers its foot. For w = 3.2 the lower ridge
      // lies at 1.2 + 0.52 * 3.2 = 2.86, and the upper one, at 0.7 of that width, at 1.9 + 0.52 *
      // 2.24 = 3.06.
      Roof(c, x, 1.9, w * 0.7, item.Color("UpperRoof"), item.Color("UpperWall"));
      Roof(c, x, 1.2, w, item.Color("Roof"), item.Color("Wall"));
    });
  }
  // The front wall is 1.35 high and hides the buildings' feet at 1.2, which sets them behind it.
  p.AddRect(0, 0, W, 1.35);
  c.FillInk(item.Color("Front"), 2.5);
  p.AddRect(0, 1.3, W, 1.5);
  c.FillInk(item.Color("Coping"), 2);
  for (int i = 0; i < 8; ++i) {
    const double x = (i + 0.5) * W / 8;
    RoundTree(c, x + 1.1, 0.9, 1.9 + Hash(i, 212) * 0.6, item.Color("Tree"), i + 300);
  }
}

// A snow bank or a cliff edge with a row of pines standing along its top.
struct PineRow {
  // The picture's width is cut into this many slots, one tree in each.
  int Count = 0;
  int Salt = 0;         // x scatter from Salt, heights from Salt + 1
  double Jitter = 0.0;  // how far a tree may stray from its slot, in slots
  double Height = 0.0;  // the smallest tree
  double Spread = 0.0;  // how much taller the tallest is
  double Sink = 0.0;    // how deep the trunks stand below the ridge line
  bool HasSnow = false;
};

// Paints the bank and then its trees, both from the one ridge function. That function must repeat
// every c.W, or the copies made by Wrapped would not meet the line at the edges. shadeTop is the
// height where the HillTop colour starts. The item's shape has to own HillTop, HillFoot and Pine,
// as those keys are read here.
void PinesOnRidge(const StageCanvas& c, const StageItem& item,
                  const std::function<double(double)>& ridge, double shadeTop, const PineRow& row) {
  Pen& p = c.P;
  const double W = c.W;
  RidgePath(c, 0, ridge);
  p.SetLinear(0, shadeTop, 0, 0, {{0, item.Color("HillTop")}, {1, item.Color("HillFoot")}});
  p.FillPreserve();
  c.Ink(2.5);
  for (int i = 0; i < row.Count; ++i) {
    // With W = 40, 16 trees and a Jitter of 0.8, a slot is 2.5 wide and tree 3 stands between 7.5
    // and 9.5.
    const double x = (i + Hash(i, row.Salt) * row.Jitter) * W / row.Count;
    const double h = row.Height + Hash(i, row.Salt + 1) * row.Spread;
    c.Wrapped([&] { PineTree(c, x, ridge(x) - row.Sink, h, item.Color("Pine"), row.HasSnow); });
  }
}

void MidSnowPines(const StageCanvas& c, const StageItem& item) {
  const double W = c.W;
  // The braces below fill PineRow in field order: 16 trees, salts 220 and 221, jitter 0.8, heights
  // from 1.2 to 2.6, sunk by 0.2, with snow.
  PinesOnRidge(c, item,
               [&](double x) {
                 return 1.3 + Ridge(x, W, {{0.4, 2, 0.4}, {0.2, 7, 2.1}});
               },
               2, {16, 220, 0.8, 1.2, 1.4, 0.2, true});
}

void MidLavaSpikes(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  const double W = c.W;
  for (int row = 0; row < 2; ++row) {
    const int n = row == 0 ? 7 : 9;
    for (int i = 0; i < n; ++i) {
      // The salts for place, height and width are two apart (230, 232, 234), which leaves room for
      // + row without one series meeting another.
      const double x = (i + Hash(i, 230 + row) * 0.7) * W / n;
      const double h = (row == 0 ? 3.6 : 2.2) + Hash(i, 232 + row) * 1.2,
                   w = 0.4 + Hash(i, 234 + row) * 0.4;
      c.Wrapped([&] {
        p.NewPath();
        p.MoveTo(x - w, 0);
        // The sides bend inwards on the way up and meet in a sharp tip.
        p.CurveTo(x - w * 0.6, h * 0.5, x - w * 0.2, h * 0.9, x, h);
        p.CurveTo(x + w * 0.2, h * 0.9, x + w * 0.6, h * 0.5, x + w, 0);
        p.ClosePath();
        p.SetLinear(x - w, 0, x + w, 0,
                    {{0, row ? item.Color("FrontLit") : item.Color("BackLit")},
                     {1, row ? item.Color("FrontShade") : item.Color("BackShade")}});
        p.FillPreserve();
        c.Ink(2);
        // A glowing vein.
        p.MoveTo(x - w * 0.2, h * 0.15);
        p.CurveTo(x + w * 0.2, h * 0.35, x - w * 0.15, h * 0.55, x + w * 0.05, h * 0.75);
        p.SetColor(item.Color("Vein"), 0.8);
        // The vein's width follows c.Px and not w, so it is equally thick on thin and broad
        // spikes.
        p.SetLineWidth(c.Px * 2.5);
        p.StrokePath();
      });
    }
  }
}

void MidCliffPines(const StageCanvas& c, const StageItem& item) {
  const double W = c.W;
  // Uses salts 240 and 241, so the scatter differs from MidSnowPines: 6 trees from 1.3 to 2.2
  // high, without snow.
  PinesOnRidge(c, item,
               [&](double x) {
                 return 2.0 + Ridge(x, W, {{0.7, 2, 1.4}, {0.35, 5, 0.5}, {0.12, 13, 0.1}}, 0.6);
               },
               3, {6, 240, 0.6, 1.3, 0.9, 0.1, false});
}

void MidDeadMarsh(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  const double W = c.W;
  // Still water with dead trees and their reflections.
  for (int i = 0; i < 7; ++i) {
    const double x = (i + Hash(i, 250) * 0.7) * W / 7;
    const double h = 2.0 + Hash(i, 251) * 1.6;
    c.Wrapped([&] {
      DeadTree(c, x, 1.25, h, item.Color("Tree"), i);
      p.Save();
      // Together with the scale this maps y to 2.5 - 0.5 * y. The foot at 2.5 lands on 1.25, where
      // the real tree stands, and the top of a tree with h = 2 lands on 0.25: upside down and half
      // as high.
      p.Translate(0, 2.5);
      p.Scale(1, -0.5);
      // Takes the same x, h and seed as the tree above, or its branches would not match.
      DeadTree(c, x, 2.5, h, item.Color("Reflection"), i);
      p.Restore();
    });
  }
  for (int i = 0; i < 10; ++i) {
    const double y = 0.2 + Hash(i, 252) * 1.1, x = Hash(i, 253) * W;
    c.Wrapped([&] {
      p.AddRect(x, y, x + 1 + Hash(i, 254) * 2, y + c.Px * 2);
      p.SetColor(item.Color("Ripple"), 0.4);
      p.Fill();
    });
  }
}

// -------------------------------------------------------------------------- the near layer

void NearBamboo(const StageCanvas& c, const StageItem& item) {
  const double W = c.W, H = c.H;
  // Bamboo stalks in two depths, the far ones paler.
  for (int i = 0; i < 7; ++i) {
    const double x = (i + Hash(i, 300) * 0.8) * W / 7;
    c.Wrapped([&] {
      // With H = 12 these stalks end between 8.64 and 11.04 and the near ones between 9.84 and
      // 11.28. That is low enough for Bamboo to give each one a crown.
      Bamboo(c, x, 0.16 + Hash(i, 301) * 0.06, H * (0.72 + Hash(i, 304) * 0.2), item.Color("Far"),
             i + 10);
    });
  }
  for (int i = 0; i < 4; ++i) {
    const double x = (i + Hash(i, 302) * 0.8) * W / 4;
    c.Wrapped([&] {
      Bamboo(c, x, 0.26 + Hash(i, 303) * 0.08, H * (0.82 + Hash(i, 305) * 0.12), item.Color("Near"),
             i + 20);
    });
  }
}

void NearVeranda(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  const double W = c.W, H = c.H;
  // A temple veranda: red columns, a beam across the top and paper lanterns.
  p.AddRect(0, H - 0.75, W, H - 0.35);
  c.FillInk(item.Color("Beam"), 3);
  p.AddRect(0, H - 0.35, W, H);
  c.FillInk(item.Color("Eave"), 3);
  for (int i = 0; i < 2; ++i) {
    // Columns stand at W / 8 and 5 * W / 8 and each lantern W / 4 further on, midway between
    // columns once the picture repeats. With W = 40 the columns are at 5 and 25, the lanterns at
    // 15 and 35, clear of the side edges, so Wrapped is not needed.
    const double x = (i + 0.25) * W / 2;
    p.AddRect(x - 0.5, 0.1, x + 0.5, 0.45);
    c.FillInk(item.Color("Base"), 2.5);
    p.AddRect(x - 0.28, 0.45, x + 0.28, H - 0.75);
    p.SetLinear(x - 0.28, 0, x + 0.28, 0,
                {{0, item.Color("ColumnLit")},
                 {0.35, item.Color("Column")},
                 {1, item.Color("ColumnShade")}});
    p.FillPreserve();
    c.Ink(3);
    Lantern(c, x + W / 4, H - 1.6, 0.35, item.Color("Lantern"));
  }
}

void NearIcePillars(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  const double W = c.W, H = c.H;
  // Ice pillars and icicles hanging from an ice ledge.
  for (int i = 0; i < 3; ++i) {
    // The centre stays within 0.3 to 0.7 of its slot and the half width below 0.65, so on a
    // picture wider than 6.5 no pillar crosses a side edge.
    const double x = (i + 0.3 + Hash(i, 310) * 0.4) * W / 3, w = 0.35 + Hash(i, 311) * 0.3;
    const double top = 2.0 + Hash(i, 312) * 2.0;
    p.NewPath();
    p.MoveTo(x - w, 0);
    p.LineTo(x - w * 0.8, top);
    p.LineTo(x, top + w * 1.4);
    p.LineTo(x + w * 0.8, top);
    p.LineTo(x + w, 0);
    p.ClosePath();
    p.SetLinear(
        x - w, 0, x + w, 0,
        {{0, item.Color("IceLit")}, {0.45, item.Color("Ice")}, {1, item.Color("IceShade")}});
    p.FillPreserve();
    c.Ink(2.5);
    p.MoveTo(x - w * 0.4, 0.2);
    p.LineTo(x - w * 0.3, top);
    p.SetColor({1, 1, 1}, 0.7);
    p.SetLineWidth(c.Px * 3);
    p.StrokePath();
  }
  RidgePath(c, H, [&](double x) {
    // The eighth power leaves 18 thin icicles. At x = W / 36 the sine is 1 and the drip 0.9;
    // halfway there, at W / 72, it is only 0.06.
    const double drip = std::pow(std::abs(std::sin(kPi * 18 * x / W)), 8.0) * 0.9;
    return H - 0.5 + 0.1 * std::sin(2 * kPi * 3 * x / W) - drip;
  });
  p.SetLinear(0, H, 0, H - 1.2, {{0, item.Color("LedgeTop")}, {1, item.Color("LedgeFoot")}});
  p.FillPreserve();
  c.Ink(2.5);
}

void NearRockColumns(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  const double W = c.W, H = c.H;
  // Rock columns with burning veins and braziers.
  for (int i = 0; i < 2; ++i) {
    const double x = (i + 0.3 + Hash(i, 320) * 0.3) * W / 2, w = 0.7 + Hash(i, 321) * 0.3;
    p.NewPath();
    p.MoveTo(x - w, 0);
    // The two sides bend at different heights, 0.4 and 0.7 of H here against 0.6 and 0.3 on the
    // right, so the column looks uneven.
    p.CurveTo(x - w * 0.7, H * 0.4, x - w * 0.9, H * 0.7, x - w * 0.6, H);
    p.LineTo(x + w * 0.7, H);
    p.CurveTo(x + w * 0.9, H * 0.6, x + w * 0.6, H * 0.3, x + w, 0);
    p.ClosePath();
    p.SetLinear(x - w, 0, x + w, 0, {{0, item.Color("RockLit")}, {1, item.Color("RockShade")}});
    p.FillPreserve();
    c.Ink(3);
    for (int v = 0; v < 3; ++v) {
      // The veins start at 0.6, 2.1 and 3.6. Each climbs 1.1, so one ends before the next begins.
      const double y0 = 0.6 + v * 1.5;
      p.MoveTo(x - w * 0.5, y0);
      p.CurveTo(x, y0 + 0.3, x - w * 0.2, y0 + 0.8, x + w * 0.4, y0 + 1.1);
      p.SetColor(item.Color("Vein"), 0.9);
      p.SetLineWidth(c.Px * 3);
      p.StrokePath();
    }
  }
}

void NearBannerFence(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  const double W = c.W, H = c.H;
  // A wooden fence with war banners that whip in the wind.
  p.AddRect(0, 0.9, W, 1.05);
  c.FillInk(item.Color("Rail"), 2.5);
  p.AddRect(0, 0.35, W, 0.5);
  c.FillInk(item.Color("Rail"), 2.5);
  for (int i = 0; i < 8; ++i) {
    // Posts stand in the middle of their slots, so the gap across the picture's edge is as wide as
    // the others: with W = 40 they run from 2.5 to 37.5, 5 apart.
    const double x = (i + 0.5) * W / 8;
    p.AddRect(x - 0.07, 0, x + 0.07, 1.3);
    c.FillInk(item.Color("Post"), 2);
  }
  for (int i = 0; i < 2; ++i) {
    // Poles stand at 0.15 and 0.65 of W and the cloth reaches only 1.3 to the right, so it stays
    // inside the picture.
    const double x = (i + 0.3) * W / 2;
    p.AddRect(x - 0.06, 0, x + 0.06, H - 0.3);
    c.FillInk(item.Color("Pole"), 2);
    p.NewPath();
    p.MoveTo(x + 0.06, H - 0.5);
    p.CurveTo(x + 0.5, H - 0.3, x + 0.9, H - 0.7, x + 1.3, H - 0.55);
    p.LineTo(x + 1.15, H - 2.8);
    p.CurveTo(x + 0.8, H - 2.9, x + 0.4, H - 2.6, x + 0.06, H - 2.8);
    p.ClosePath();
    p.SetLinear(x, 0, x + 1.3, 0, {{0, item.Color("Banner")}, {1, item.Color("BannerShade")}});
    p.FillPreserve();
    c.Ink(2.5);
    // The middle of the cloth: half of its 1.3 width, and halfway between H - 0.5 and H - 2.8.
    p.AddCircle(x + 0.65, H - 1.65, 0.3);
    c.FillInk(item.Color("Emblem"), 2);
  }
}

void NearPier(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  const double W = c.W, H = c.H;
  // Pier posts with a sagging rope and a lantern.
  for (int i = 0; i < 2; ++i) {
    const double x = (i + 0.25) * W / 2;
    p.AddRect(x - 0.2, 0, x + 0.2, 2.9 + i * 0.3);
    p.SetLinear(x - 0.2, 0, x + 0.2, 0, {{0, item.Color("PostLit")}, {1, item.Color("PostShade")}});
    p.FillPreserve();
    c.Ink(2.5);
    // The circle's radius equals the post's half width, so the post ends in a round head.
    p.AddCircle(x, 2.9 + i * 0.3, 0.2);
    c.FillInk(item.Color("PostTop"), 2);
  }
  c.Wrapped([&] {
    for (int i = 0; i < 2; ++i) {
      // The second rope runs from 5 * W / 8 to 9 * W / 8, past the right edge. Its copy shifted by
      // -W reaches the first post at W / 8 from the left, so the rope has no gap.
      const double x0 = (i + 0.25) * W / 2, x1 = x0 + W / 2;
      p.MoveTo(x0, 2.6);
      // With both ends at 2.6 and both control points at 1.9, the rope hangs at 2.075 in its
      // middle.
      p.CurveTo(x0 + 2, 1.9, x1 - 2, 1.9, x1, 2.6);
    }
    p.SetLineWidth(c.Px * 4);
    p.SetColor(item.Color("Rope"));
    p.StrokePath();
  });
  Lantern(c, 0.25 * W / 2 + 0.45, 2.2, 0.28, item.Color("Lantern"));
  // Fireflies.
  for (int i = 0; i < 14; ++i) {
    const double x = Hash(i, 330) * W, y = 0.8 + Hash(i, 331) * (H - 1.5);
    c.Wrapped([&] {
      p.AddCircle(x, y, 0.12);
      p.SetRadial(x, y, 0.12,
                  {{0, item.Color("FireflyCore"), 0.9}, {1, item.Color("FireflyGlow"), 0}});
      p.Fill();
    });
  }
}
// ------------------------------------------------------------------------------- landmarks

void PropTorii(const StageCanvas& c, const StageItem& item) { Torii(c, item.Color("Red")); }

void PropPagoda(const StageCanvas& c, const StageItem& item) {
  Pagoda(c, item.Color("Roof"), item.Color("Wall"), item.Flag("Snow"));
}

// --------------------------------------------------------------------------------- grounds

constexpr double kGroundEdge = 0.3;  // the back edge of the stage

// Row lines of a ground strip, front to back; rows get narrower towards the back, which reads as
// depth on a flat strip.
struct GroundRows {
  // Row 0 is the back edge, with the highest y; later rows come forward towards 0. Only the first
  // Count entries hold rows.
  std::array<double, 12> Y{};
  int Count = 0;

  // The step grows before it is used, so the first gap is 0.3 * 1.28 = 0.384. With h = 3 the rows
  // are 2.7, 2.32, 1.82, 1.20 and 0.39; the next would lie below 0, so Count is 5. A tall strip
  // stops at 12 rows, the size of the array, and one no higher than 0.3 has none.
  explicit GroundRows(double h) {
    for (double y = h - kGroundEdge, step = 0.3; y > 0 && Count < 12; step *= 1.28, y -= step)
      Y[static_cast<size_t>(Count++)] = y;
  }
  double At(int r) const { return Y[static_cast<size_t>(r)]; }
  // The front border of row r: the next line, or the picture's bottom after the last one.
  double Below(int r) const { return r + 1 < Count ? At(r + 1) : 0; }
};

void GroundBase(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  p.AddRect(0, 0, c.W, c.H);
  // In a ground strip a high y is the back of the stage, so the gradient starts with Far.
  p.SetLinear(0, c.H, 0, 0, {{0, item.Color("Far")}, {1, item.Color("Near")}});
  p.Fill();
}

void GroundStones(const StageCanvas& c, const StageItem& item) {
  // Packed earth (or wet rock) with scattered stones.
  Pen& p = c.P;
  const double W = c.W, H = c.H;
  for (int i = 0; i < 40; ++i) {
    const double y = Hash(i, 400) * (H - 0.6), x = Hash(i, 401) * W;
    // Stones shrink with distance. With H = 3 the factor is 1.2 at the front and near 0.4 at the
    // highest place, y = 2.4.
    const double s = (0.05 + Hash(i, 402) * 0.12) * (1.2 - y / H);
    c.Wrapped([&] {
      p.Save();
      p.Translate(x, y);
      p.Scale(s * 1.6, s);
      p.AddCircle(0, 0, 1);
      p.Restore();
      p.SetColor(item.Color("Color"), 0.8);
      p.Fill();
    });
  }
}

void GroundRowLines(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  const GroundRows rows(c.H);
  for (int r = 0; r < rows.Count; ++r) {
    p.AddRect(0, rows.At(r) - c.Px, c.W, rows.At(r) + c.Px);
    p.SetColor(item.Color("Color"), item.Number("Alpha"));
    p.Fill();
  }
}

void GroundPuddles(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  for (int i = 0; i < 6; ++i) {
    // The top margin leaves a puddle, 0.12 high to each side of y, clear of the back edge at H -
    // 0.3.
    const double y = 0.4 + Hash(i, 403) * (c.H - 1.2), x = Hash(i, 404) * c.W,
                 w = 0.8 + Hash(i, 405) * 1.2;
    c.Wrapped([&] {
      p.Save();
      p.Translate(x, y);
      p.Scale(w, 0.12);
      p.AddCircle(0, 0, 1);
      p.Restore();
      p.SetColor(item.Color("Color"), 0.45);
      p.Fill();
    });
  }
}

void GroundPlanks(const StageCanvas& c, const StageItem& item) {
  // Boardwalk planks running along the strip, nailed to cross beams.
  Pen& p = c.P;
  const double W = c.W;
  const Rgb line = item.Color("Color");
  const GroundRows rows(c.H);
  for (int r = 0; r < rows.Count; ++r) {
    p.AddRect(0, rows.At(r) - c.Px * 1.5, W, rows.At(r) + c.Px * 1.5);
    p.SetColor(line);
    p.Fill();
    // One offset per row, with three joints a third of the width apart. fmod brings a joint past
    // the right edge back in: W = 30, off = 25 and k = 1 give 35, which becomes 5.
    const double off = Hash(r, 410) * W;
    for (int k = 0; k < 3; ++k) {
      const double x = std::fmod(off + k * W / 3, W);
      const double y0 = rows.At(r), y1 = rows.Below(r);
      c.Wrapped([&] {
        p.AddRect(x - c.Px * 1.5, y1, x + c.Px * 1.5, y0);
        p.SetColor(line);
        p.Fill();
      });
    }
  }
}

// Tiles or slabs: rows with staggered joints; slabs show dark seams only.
void GroundJoints(const StageCanvas& c, const StageItem& item, bool isSlab) {
  Pen& p = c.P;
  const double W = c.W;
  const Rgb line = item.Color("Color");
  const GroundRows rows(c.H);
  for (int r = 0; r < rows.Count; ++r) {
    if (!isSlab) {
      p.AddRect(0, rows.At(r) - c.Px * 1.2, W, rows.At(r) + c.Px * 1.2);
      p.SetColor(line, 0.9);
      p.Fill();
    }
    const double y0 = rows.At(r), y1 = rows.Below(r);
    // A tile is 3.2 times as wide as its row is deep, so tiles shrink towards the back together
    // with the rows.
    const double tile = (y0 - y1) * 3.2;
    // Only a whole number of tiles lets the pattern close at the picture's edge. A row 0.384 deep
    // wants tiles of 1.23; with W = 40 that is 32.55 tiles, so 33 are laid, each 1.21 wide. A very
    // deep row still gets one.
    const int n = std::max(1, static_cast<int>(std::round(W / tile)));
    for (int k = 0; k < n; ++k) {
      // Odd rows move by half a tile, which staggers the joints like brickwork.
      const double x = (k + (r % 2) * 0.5) * W / n;
      c.Wrapped([&] {
        if (isSlab) {
          p.AddRect(x - c.Px * 1.5, y1, x + c.Px * 1.5, y0);
          p.SetColor(line, 0.9);
          p.Fill();
        } else {
          p.AddRect(x - c.Px * 1.2, y1, x + c.Px * 1.2, y0);
          p.SetColor(line, 0.9);
          p.Fill();
          // A light top edge on each tile.
          p.AddRect(x + c.Px * 1.2, y0 - c.Px * 3.5, x + W / n - c.Px * 1.2, y0 - c.Px * 1.2);
          p.SetColor(item.Color("Light"), 0.5);
          p.Fill();
        }
      });
    }
    if (isSlab) {
      p.AddRect(0, y0 - c.Px * 1.5, W, y0 + c.Px * 1.5);
      p.SetColor(line, 0.9);
      p.Fill();
    }
  }
}

void GroundTiles(const StageCanvas& c, const StageItem& item) { GroundJoints(c, item, false); }

void GroundSlabs(const StageCanvas& c, const StageItem& item) { GroundJoints(c, item, true); }

void GroundCracks(const StageCanvas& c, const StageItem& item) {
  // Glowing cracks that wander across the slabs.
  Pen& p = c.P;
  const double W = c.W, H = c.H;
  for (int i = 0; i < 16; ++i) {
    double x = Hash(i, 440) * W, y = 0.3 + Hash(i, 441) * (H - 1.0);
    // Cracks are full size at the front and shrink towards half size at y = H, in length as well
    // as in line width.
    const double scale = 0.5 + 0.5 * (1 - y / H);
    c.Wrapped([&] {
      // Copies, because the lambda runs three times: if it moved x and y themselves, the second
      // copy would start where the first one ended.
      double px = x, py = y;
      p.MoveTo(px, py);
      for (int k = 0; k < 5; ++k) {
        // k stays below 7, so i * 7 + k is a different number for each step of each crack. A step
        // goes right by 0.25 to 0.6 and up or down by at most 0.09, both before scaling.
        px += (0.25 + Hash(i * 7 + k, 442) * 0.35) * scale;
        py += (Hash(i * 7 + k, 443) - 0.5) * 0.18 * scale;
        p.LineTo(px, py);
      }
      p.SetRoundCap();
      p.SetColor(item.Color("Glow"), 0.35);
      p.SetLineWidth(c.Px * 9 * scale);
      // Keeps the path, so the thin core runs along the middle of the wide, faint glow.
      p.StrokePreserve();
      p.SetColor(item.Color("Core"), 0.95);
      p.SetLineWidth(c.Px * 2.5 * scale);
      p.StrokePath();
    });
  }
}

void GroundGlints(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  for (int i = 0; i < 8; ++i) {
    const double x = Hash(i, 420) * c.W, y = 0.3 + Hash(i, 421) * (c.H - 1.2);
    c.Wrapped([&] {
      p.MoveTo(x, y);
      p.LineTo(x + 0.5, y + 0.02);
      p.SetColor(item.Color("Color"), 0.8);
      p.SetLineWidth(c.Px * 2);
      p.StrokePath();
    });
  }
}

void GroundEdge(const StageCanvas& c, const StageItem& item) {
  // The back edge of the stage: a curb, a grass line or a snow bank, with a dark line under it.
  Pen& p = c.P;
  const double W = c.W, H = c.H;
  const Rgb edge = item.Color("Color");
  p.AddRect(0, H - kGroundEdge, W, H);
  p.SetLinear(0, H, 0, H - kGroundEdge, {{0, edge.Shade(-0.2)}, {1, edge}});
  p.Fill();
  if (item.Flag("Tufts")) {
    for (int i = 0; i < 60; ++i) {
      const double x = (i + Hash(i, 430)) * W / 60, h = 0.12 + Hash(i, 431) * 0.18;
      c.Wrapped([&] {
        p.MoveTo(x - 0.05, H - kGroundEdge);
        // The tips point down, which is forward in this strip, so the tufts hang 0.12 to 0.3 over
        // the ground.
        p.LineTo(x, H - kGroundEdge - h);
        p.LineTo(x + 0.05, H - kGroundEdge);
        p.ClosePath();
        p.SetColor(edge);
        p.Fill();
      });
    }
  }
  // Painted last, so that the line also covers the tufts' roots.
  p.AddRect(0, H - kGroundEdge - c.Px * 1.5, W, H - kGroundEdge + c.Px * 1.5);
  p.SetColor({0.07, 0.04, 0.08}, 0.6);
  p.Fill();
}

void GroundBackShade(const StageCanvas& c, const StageItem&) {
  // Shade towards the back so the fighters stand out on the lit front.
  Pen& p = c.P;
  p.AddRect(0, 0, c.W, c.H - kGroundEdge);
  // Darkest at the back, clear in the middle and slightly dark again at the front. It only darkens
  // what is already there, so a stage has to paint its ground first. No item value is read, and
  // All lists no parameters for it.
  p.SetLinear(0, c.H - kGroundEdge, 0, 0,
              {{0, {0, 0, 0}, 0.28}, {0.5, {0, 0, 0}, 0.0}, {1, {0, 0, 0}, 0.12}});
  p.Fill();
}

// ----------------------------------------------------------------------------- foregrounds

void ForeDrifts(const StageCanvas& c, const StageItem& item) {
  // Snow drifts (rounded) or rocks along the front.
  Pen& p = c.P;
  const Rgb col = item.Color("Color");
  const bool isRounded = item.Flag("Rounded");
  for (int i = 0; i < 5; ++i) {
    const double x = (i + Hash(i, 500) * 0.6) * c.W / 5, w = 0.9 + Hash(i, 501) * 0.9;
    const double h = 0.35 + Hash(i, 502) * 0.45;
    c.Wrapped([&] {
      p.NewPath();
      p.MoveTo(x - w, 0);
      if (isRounded) {
        // The curve does not reach its control points: a drift's top lies at about 0.79 of h,
        // while a rock's peak reaches h.
        p.CurveTo(x - w * 0.7, h, x + w * 0.6, h * 1.1, x + w, 0);
      } else {
        p.LineTo(x - w * 0.6, h * 0.7);
        p.LineTo(x - w * 0.1, h);
        p.LineTo(x + w * 0.5, h * 0.8);
        p.LineTo(x + w, 0);
      }
      p.ClosePath();
      c.FillInk(col, 3);
    });
  }
}

void ForeEmbers(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  for (int i = 0; i < 12; ++i) {
    const double x = Hash(i, 510) * c.W, y = 0.2 + Hash(i, 511) * 1.1;
    c.Wrapped([&] {
      p.AddCircle(x, y, 0.06);
      p.SetRadial(x, y, 0.06, {{0, item.Color("Core"), 1}, {1, item.Color("Glow"), 0}});
      p.Fill();
    });
  }
}

void ForeBlades(const StageCanvas& c, const StageItem& item) {
  // Grass and reeds: tall thin blades leaning in the wind.
  Pen& p = c.P;
  const Rgb col = item.Color("Color");
  const double tall = item.Number("Height");
  // Count is the number of tries and not of blades. The test below skips about 35 in 100, so a
  // Count of 100 leaves about 65.
  for (int i = 0; i < item.Count("Count"); ++i) {
    const double x = Hash(i, 520) * c.W;
    if (Hash(i, 525) < 0.35) continue;  // gaps between tufts
    // The lean runs from -0.105 to 0.245, so more blades bend right than left, as if under one
    // wind.
    const double h = tall + Hash(i, 521) * 0.45, lean = (Hash(i, 522) - 0.3) * 0.35;
    c.Wrapped([&] {
      p.NewPath();
      p.MoveTo(x - 0.05, 0);
      p.CurveTo(x - 0.02, h * 0.5, x + lean * 0.5, h * 0.8, x + lean, h);
      p.CurveTo(x + lean * 0.4, h * 0.75, x + 0.04, h * 0.45, x + 0.06, 0);
      p.ClosePath();
      p.SetColor(col.Shade(Hash(i, 523) * 0.15));
      p.Fill();
    });
  }
}

void ForeStrip(const StageCanvas& c, const StageItem& item) {
  Pen& p = c.P;
  p.AddRect(0, 0, c.W, item.Number("Height"));
  p.SetColor(item.Color("Color"));
  p.Fill();
}

// ----------------------------------------------------------------------------------- masks

void Mask(const StageCanvas& c, const StageItem& item) {
  // The darkened sky a big boss brings: darkest high up, where the boss looms; the horizon keeps
  // some light.
  Pen& p = c.P;
  const Rgb col = item.Color("Color");
  p.AddRect(0, 0, c.W, c.H);
  // Alpha falls from 0.9 at the top to 0.4 at the bottom and is nowhere 1, so what was painted
  // before still shows through.
  p.SetLinear(0, c.H, 0, 0, {{0, col, 0.9}, {0.4, col, 0.78}, {0.75, col, 0.55}, {1, col, 0.4}});
  p.Fill();
}

}  // namespace

// The table is built on the first call and never changes afterwards. StageItem keeps a plain
// pointer to its shape, so the entries have to stay where they are. Each key must match, letter by
// letter, the one its painter asks for: StageItem answers an unknown key with 0 or black and
// reports nothing.
const std::vector<StageShape>& StageShapes::All() {
  using K = ShapeParamKind;
  const auto color = [](std::string_view key) { return ShapeParam{key, K::Color, true}; };
  const auto number = [](std::string_view key) { return ShapeParam{key, K::Number, true}; };
  const auto count = [](std::string_view key) { return ShapeParam{key, K::Count, true}; };
  // A flag is stored as a number, 1 or 0, since StageItem::Flag only asks whether the value
  // differs from 0. StageItem starts from this default.
  const auto flag = [](std::string_view key, bool isOn) {
    return ShapeParam{key, K::Flag, false, isOn ? 1.0 : 0.0};
  };
  static const std::vector<StageShape> shapes = {
      // Skies, clouds and haze.
      {"SkyGradient", SkyGradient, {color("Top"), color("Middle"), color("Low")}},
      {"Stars", SkyStars, {count("Count")}},
      {"Aurora", SkyAurora, {color("Color"), color("Bright")}},
      {"CaveCeiling", SkyCaveCeiling, {color("Top"), color("Lit")}},
      {"SunOrMoon",
       SkyBody,
       {number("X"), number("Y"), number("R"), color("Body"), color("Halo"), number("HaloAlpha"),
        flag("Disc", true), flag("Craters", false)}},
      {"Streaks", SkyStreaks, {color("Color"), number("Alpha")}},
      {"StormClouds", SkyStormClouds, {color("Light"), color("Shade")}},
      {"Clouds", Clouds, {color("Light"), color("Shade"), number("Alpha")}},
      {"Haze", Haze, {color("Color"), number("Alpha")}},
      {"Band",
       Band,
       {ShapeParam{"Bottom", K::Number, false, 0.0}, number("Top"), color("High"),
        ShapeParam{"HighAlpha", K::Number, false, 1.0}, color("Low"),
        ShapeParam{"LowAlpha", K::Number, false, 1.0}}},
      // Far mountains.
      {"KarstPillars", FarKarst, {color("Back"), color("Front"), color("Mist")}},
      {"SunsetRidges",
       FarSunsetRidges,
       {color("BackTop"), color("BackFoot"), color("FrontTop"), color("FrontFoot"),
        color("Pagoda")}},
      {"SnowRidges", FarSnowRidges, {color("Back"), color("Front"), color("Mist"), color("Snow")}},
      {"LavaSpires",
       FarLavaSpires,
       {color("RockTop"), color("RockFoot"), color("FallTop"), color("FallFoot"), color("Front")}},
      {"MoonlitRidges",
       FarMoonlitRidges,
       {color("BackTop"), color("BackFoot"), color("Front"), color("Rim")}},
      {"Treeline", FarTreeline, {color("Back"), color("Front")}},
      // The middle.
      {"GroveHill",
       MidGroveHill,
       {color("HillTop"), color("HillFoot"), color("Tree"), color("TreeLight")}},
      {"TempleWall",
       MidTempleWall,
       {color("Hill"), color("UpperRoof"), color("UpperWall"), color("Roof"), color("Wall"),
        color("Front"), color("Coping"), color("Tree")}},
      {"SnowPines", MidSnowPines, {color("HillTop"), color("HillFoot"), color("Pine")}},
      {"LavaSpikes",
       MidLavaSpikes,
       {color("BackLit"), color("BackShade"), color("FrontLit"), color("FrontShade"),
        color("Vein")}},
      {"CliffPines", MidCliffPines, {color("HillTop"), color("HillFoot"), color("Pine")}},
      {"DeadMarsh", MidDeadMarsh, {color("Tree"), color("Reflection"), color("Ripple")}},
      // Landmarks.
      {"Torii", PropTorii, {color("Red")}},
      {"Pagoda", PropPagoda, {color("Roof"), color("Wall"), flag("Snow", false)}},
      {"Idol",
       PropIdol,
       {color("StoneLit"), color("StoneShade"), color("Glow"), color("GlowEdge"), color("Rune"),
        color("Stand"), color("Bowl"), color("FlameTop"), color("FlameFoot")}},
      {"Hut",
       PropHut,
       {color("Stilt"), color("Deck"), color("Wall"), color("Boards"), color("Window"),
        color("Thatch"), color("Straw")}},
      // The near layer.
      {"BambooGrove", NearBamboo, {color("Far"), color("Near")}},
      {"Veranda",
       NearVeranda,
       {color("Beam"), color("Eave"), color("Base"), color("ColumnLit"), color("Column"),
        color("ColumnShade"), color("Lantern")}},
      {"IcePillars",
       NearIcePillars,
       {color("IceLit"), color("Ice"), color("IceShade"), color("LedgeTop"), color("LedgeFoot")}},
      {"RockColumns", NearRockColumns, {color("RockLit"), color("RockShade"), color("Vein")}},
      {"BannerFence",
       NearBannerFence,
       {color("Rail"), color("Post"), color("Pole"), color("Banner"), color("BannerShade"),
        color("Emblem")}},
      {"Pier",
       NearPier,
       {color("PostLit"), color("PostShade"), color("PostTop"), color("Rope"), color("Lantern"),
        color("FireflyCore"), color("FireflyGlow")}},
      // Grounds.
      {"Ground", GroundBase, {color("Far"), color("Near")}},
      {"Stones", GroundStones, {color("Color")}},
      {"RowLines", GroundRowLines, {color("Color"), number("Alpha")}},
      {"Puddles", GroundPuddles, {color("Color")}},
      {"Planks", GroundPlanks, {color("Color")}},
      {"Tiles", GroundTiles, {color("Color"), color("Light")}},
      {"Slabs", GroundSlabs, {color("Color")}},
      {"LavaCracks", GroundCracks, {color("Glow"), color("Core")}},
      {"Glints", GroundGlints, {color("Color")}},
      {"BackEdge", GroundEdge, {color("Color"), flag("Tufts", false)}},
      {"BackShade", GroundBackShade, {}},
      // Foregrounds and masks.
      {"Drifts", ForeDrifts, {color("Color"), flag("Rounded", false)}},
      {"Embers", ForeEmbers, {color("Core"), color("Glow")}},
      {"Blades", ForeBlades, {color("Color"), count("Count"), number("Height")}},
      {"FrontStrip", ForeStrip, {color("Color"), number("Height")}},
      {"Mask", Mask, {color("Color")}},
  };
  return shapes;
}

// Compares exact names in table order. The pointer leads into the static table and so outlives the
// call; nullptr means that no shape has the name.
const StageShape* StageShapes::Find(std::string_view name) {
  for (const StageShape& s : All())
    if (s.Name == name) return &s;
  return nullptr;
}

}  // namespace torvik
