/*
 * Draws the bosses' body parts, projectiles and portraits as vector shapes and rasterises them at
 * a requested density. A table gives each picture's box in world units; Bake sizes a cairo surface
 * from that box, sets up a transform so the painter can work in the part's own space with y up,
 * and lets Paint pick the painter by name. Painters lay an outline with the Pen, then fill and ink
 * it, and later shapes cover earlier ones, so the order of steps is the depth order. The finished
 * surface goes through BakedImage::FromCairo, and nothing is kept between bakes.
 */
#include "game/art/BossPainter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "game/art/Pen.h"

namespace torvik {

namespace {

// The centre is measured from the origin the painter draws around, not from a corner. For
// bb_ape_arm, centre y -1.25 and height 2.9 cover -2.7 to 0.2, so the origin sits near the top.
// Paint outside the box is lost at the picture's edge, so a shape that outgrows its box needs the
// box changed too.
struct Picture {
  std::string_view Name;
  double CenterX, CenterY, Width, Height;
};

// The boxes of data/anim/boss_*.json's slot placements, name for name.
const Picture kPictures[] = {
    {"bb_ape_body", 0.15, 1.05, 2.4, 2.5},      {"bb_ape_head", 0.2, 0.45, 1.5, 1.4},
    {"bb_ape_pupils", 0.0, 0.0, 0.5, 0.22},     {"bb_ape_arm", 0.05, -1.25, 1.0, 2.9},
    {"bb_ape_leg", 0.1, -0.7, 1.05, 1.6},       {"bb_sorc_cape", -0.3, -1.1, 2.3, 3.2},
    {"bb_sorc_arm", 0.0, -0.6, 0.6, 1.5},       {"bb_sorc_skirt", 0.0, -0.75, 2.0, 1.8},
    {"bb_sorc_body", 0.0, 0.75, 1.4, 1.7},      {"bb_sorc_head", 0.0, 0.6, 1.4, 1.7},
    {"bb_sorc_staff", 0.0, 0.75, 0.62, 3.6},    {"bb_beast_tail", -0.95, 0.1, 2.3, 1.0},
    {"bb_beast_arm", 0.1, -0.95, 1.1, 2.3},     {"bb_beast_leg", 0.12, -0.68, 1.25, 1.7},
    {"bb_beast_body", 0.45, 0.8, 3.1, 2.3},     {"bb_beast_head", 0.45, 0.25, 1.8, 1.6},
    {"bb_boulder", 0.0, 0.0, 0.95, 0.95},       {"bb_claw", 0.0, 0.0, 1.6, 2.0},
    {"bb_crack", 0.0, 0.0, 2.2, 0.8},           {"bb_bolt", 0.5, 0.0, 1.0, 0.25},
    {"bb_portrait_monkey", 0.0, 0.0, 1.0, 1.0}, {"bb_portrait_pudra", 0.0, 0.0, 1.0, 1.0},
    {"bb_portrait_skith", 0.0, 0.0, 1.0, 1.0},
};

// Exact, case-sensitive match by linear search. The pointer goes into the static table, so it
// stays valid; null means there is no such picture.
const Picture* Find(std::string_view name) {
  for (const Picture& p : kPictures)
    if (p.Name == name) return &p;
  return nullptr;
}

// A soft glow of `c` around (x, y), fading out at `r`.
void Glow(cairo_t* cr, double x, double y, double r, const Rgb& c, double alpha) {
  // Both circles share a centre and the inner one has radius 0, so the fade runs evenly outwards.
  // With alpha 0.8 and radius 0.1, as for the ape's pupils, the opacity is 0.36 at 0.045 and
  // nothing at 0.1.
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(g, 0, c.R, c.G, c.B, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.45, c.R, c.G, c.B, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1, c.R, c.G, c.B, 0);
  // The pattern fades to zero exactly at this circle, so the fill shows no rim. The blending mode
  // is the caller's: callers switch to ADD around the call and restore it afterwards.
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context holds its own reference to the source, so ours can be dropped here.
  cairo_pattern_destroy(g);
}

// Short strokes of fur along a direction, for texture on a filled shape.
void FurStrokes(Pen& pen, const std::vector<Pt>& at, double dx, double dy, const Rgb& c) {
  // Every stroke gets the same offset, which makes the fur lie one way; only the starting points
  // differ.
  for (const Pt& p : at) pen.Line2(p, {p.X + dx, p.Y + dy}, c, 0.022, 0.7);
}

// ---------------------------------------------------------------- the ape

const Rgb kFur{0.30, 0.24, 0.22};
const Rgb kFurLight{0.46, 0.38, 0.33};
const Rgb kApeSkin{0.62, 0.52, 0.47};
// Shared by the ape's runes, the glow of its pupils and the boulder's seams, so a change here
// recolours them all.
const Rgb kRune{1.0, 0.55, 0.12};
const Rgb kGold{0.93, 0.72, 0.25};

// Built from back to front: torso, bare chest, creases, rune light, runes, fur and finally the
// belt, which covers the lower part of the torso and chest.
void ApeBody(Pen& pen) {
  cairo_t* cr = pen.Cr();
  pen.Smooth({{-0.7, 2.0},
              {0.1, 2.28},
              {0.95, 2.08},
              {1.3, 1.45},
              {1.15, 0.55},
              {0.75, 0.0},
              {0.0, -0.15},
              {-0.75, 0.05},
              {-1.0, 0.8},
              {-0.98, 1.5}});
  pen.FillShaded(kFur, 0.25, 0.3);
  pen.StrokeInk(0.03);
  // The bare chest and belly of an old ape, grey like weathered stone.
  pen.Smooth({{0.35, 1.95}, {1.05, 1.75}, {1.15, 1.0}, {0.9, 0.35}, {0.45, 0.3}, {0.3, 1.0}});
  pen.FillShaded(kApeSkin, 0.25, 0.25);
  pen.StrokeInk(0.02);
  // Pectoral line and belly folds.
  pen.Stroke({{0.42, 1.35}, {0.75, 1.25}, {1.08, 1.38}}, kApeSkin.Shade(-0.5), 0.025);
  pen.Stroke({{0.5, 0.8}, {0.8, 0.72}, {1.02, 0.8}}, kApeSkin.Shade(-0.45), 0.02);
  // The glowing runes carved into its hide: what makes the beast a boss.
  cairo_save(cr);
  // ADD brightens what is already painted instead of covering it, so the shading of the hide still
  // shows through the light. The restore brings back normal painting, without which the runes and
  // fur below would be added as light as well.
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  Glow(cr, 0.72, 1.55, 0.45, kRune, 0.35);
  cairo_restore(cr);
  pen.Stroke({{0.55, 1.78}, {0.72, 1.58}, {0.62, 1.45}, {0.82, 1.3}}, kRune, 0.04);
  pen.Stroke({{0.9, 1.72}, {0.8, 1.55}}, kRune, 0.035);
  pen.Stroke({{-0.55, 1.5}, {-0.35, 1.3}, {-0.5, 1.05}}, kRune, 0.04);
  FurStrokes(pen, {{-0.8, 1.7}, {-0.6, 1.9}, {-0.85, 1.2}, {-0.2, 2.1}, {0.2, 2.15}, {-0.7, 0.5}},
             -0.12, -0.14, kFurLight);
  // A belt of hammered gold plates.
  pen.RoundRect(-0.85, 0.05, 1.05, 0.32, 0.08);
  pen.FillShaded(kGold, 0.3, 0.35);
  pen.StrokeInk(0.02);
  // The rectangle is given by two opposite corners, so the belt spans y 0.05 to 0.32 and the studs
  // at 0.185 sit on its middle line.
  for (double x : {-0.5, 0.0, 0.5}) {
    pen.Circle(x, 0.185, 0.06);
    pen.FillInk(kGold.Shade(-0.35), 0.012);
  }
}

void ApeHead(Pen& pen) {
  // The skull with its crest of fur.
  pen.Smooth({{-0.45, 0.0},
              {-0.5, 0.6},
              {-0.2, 1.05},
              {0.35, 1.12},
              {0.72, 0.85},
              {0.8, 0.35},
              {0.55, -0.15},
              {0.0, -0.22}});
  pen.FillShaded(kFur, 0.25, 0.3);
  pen.StrokeInk(0.03);
  // The crest goes over the skull's upper edge, with points alternating between high and low to
  // give ragged tufts. The face is painted later and overlaps its lower part.
  pen.CurvyPoly({{-0.3, 0.9},
                 {-0.15, 1.13},
                 {0.0, 0.98},
                 {0.15, 1.16},
                 {0.3, 1.0},
                 {0.45, 1.12},
                 {0.5, 0.92}},
                0.1);
  pen.FillInk(kFur.Shade(-0.3), 0.02);
  // The face: a heavy muzzle thrust forward under a jutting brow.
  pen.Smooth({{0.15, 0.72},
              {0.7, 0.78},
              {0.95, 0.45},
              {0.9, 0.05},
              {0.55, -0.12},
              {0.2, 0.1},
              {0.12, 0.45}});
  pen.FillShaded(kApeSkin, 0.22, 0.28);
  pen.StrokeInk(0.025);
  pen.Stroke({{0.2, 0.7}, {0.5, 0.76}, {0.82, 0.66}}, Pen::Ink(), 0.06);  // the brow ridge
  // Sockets of the eyes; the pupils are a picture of their own so they can follow the player.
  for (double x : {0.34, 0.6}) {
    // The sockets are centred on (0.47, 0.56), each 0.13 to either side. ApePupils places its
    // pupils at -0.13 and 0.13 around its own origin, and ApePortrait relies on the same numbers,
    // so moving the eyes means changing all three.
    pen.Ellipse(x, 0.56, 0.085, 0.06);
    pen.FillInk({1.0, 0.93, 0.7}, 0.015);
  }
  // Nostrils, the snarling mouth and its fangs.
  for (double x : {0.78, 0.88}) {
    pen.Ellipse(x, 0.35, 0.03, 0.022);
    pen.FillFlat(Pen::Ink());
  }
  pen.Smooth({{0.45, 0.12}, {0.9, 0.16}, {0.86, 0.0}, {0.55, -0.04}});
  pen.FillInk({0.45, 0.08, 0.1}, 0.02);
  for (double x : {0.55, 0.8}) {
    // Base at 0.14 and tip at 0.03 keep each fang inside the open mouth, hanging from its upper
    // edge.
    pen.Poly({{x - 0.03, 0.14}, {x + 0.03, 0.14}, {x, 0.03}});
    pen.FillInk({0.98, 0.96, 0.9}, 0.01);
  }
  // An ear.
  pen.Ellipse(-0.2, 0.5, 0.12, 0.16);
  pen.FillInk(kApeSkin.Shade(-0.2), 0.02);
}

// Drawn around the midpoint between the eyes, not in the head's space, so whoever shows this
// picture has to place it over the sockets.
void ApePupils(Pen& pen) {
  cairo_t* cr = pen.Cr();
  for (double x : {-0.13, 0.13}) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    Glow(cr, x, 0, 0.1, kRune, 0.8);
    cairo_restore(cr);
    pen.Circle(x, 0, 0.045);
    pen.FillFlat({0.55, 0.08, 0.02});
    // The highlight is offset the same way in both eyes, up and to the right, as if lit by one
    // source.
    pen.Circle(x + 0.015, 0.015, 0.013);
    pen.FillFlat({1, 1, 1});
  }
}

void ApeArm(Pen& pen) {
  pen.Capsule({0, 0}, 0.42, {0.05, -1.35}, 0.33);
  pen.FillShaded(kFur, 0.25, 0.3);
  pen.StrokeInk(0.03);
  // The forearm begins at -1.3 while the upper arm ends at -1.35; the overlap keeps the elbow
  // closed. Painted second, it lies over the upper arm's end.
  pen.Capsule({0.05, -1.3}, 0.32, {0.1, -2.2}, 0.3);
  pen.FillShaded(kFur, 0.22, 0.3);
  pen.StrokeInk(0.03);
  FurStrokes(pen, {{-0.25, -0.4}, {-0.28, -0.9}, {-0.2, -1.6}, {-0.22, -2.0}}, -0.1, -0.12,
             kFurLight);
  // A gold band above the elbow.
  pen.RoundRect(-0.32, -1.05, 0.4, -0.88, 0.05);
  pen.FillShaded(kGold, 0.3, 0.3);
  pen.StrokeInk(0.018);
  // The knuckled fist it walks on.
  pen.Smooth(
      {{-0.2, -2.2}, {0.35, -2.2}, {0.42, -2.5}, {0.25, -2.66}, {-0.1, -2.64}, {-0.25, -2.45}});
  pen.FillShaded(kApeSkin, 0.2, 0.3);
  pen.StrokeInk(0.025);
  for (double x : {-0.08, 0.08, 0.24})
    pen.Stroke({{x, -2.42}, {x + 0.02, -2.62}}, kApeSkin.Shade(-0.5), 0.02);
}

void ApeLeg(Pen& pen) {
  pen.Capsule({0, 0}, 0.44, {0.05, -1.1}, 0.32);
  pen.FillShaded(kFur, 0.25, 0.3);
  pen.StrokeInk(0.03);
  // The foot's flat sole at -1.48 stays just above the box's lower edge at -1.5, which leaves
  // little room for a lower foot or a thicker outline.
  pen.Smooth(
      {{-0.2, -1.2}, {0.45, -1.22}, {0.58, -1.38}, {0.5, -1.48}, {-0.22, -1.48}, {-0.3, -1.35}});
  pen.FillShaded(kApeSkin.Shade(-0.1), 0.2, 0.3);
  pen.StrokeInk(0.025);
  FurStrokes(pen, {{-0.25, -0.3}, {-0.3, -0.7}, {0.25, -0.5}}, -0.08, -0.14, kFurLight);
}

// ---------------------------------------------------------------- the sorcerer

const Rgb kRobe{0.24, 0.17, 0.45};
const Rgb kCape{0.55, 0.1, 0.2};
const Rgb kTrim{0.95, 0.75, 0.3};
const Rgb kSorcSkin{0.72, 0.68, 0.8};
const Rgb kMagic{0.45, 0.95, 1.0};

void SorcCape(Pen& pen) {
  // Straight edges, with the hem alternating between about -2.6 and -2.35, give a tattered lower
  // edge that a smoothed curve would round off.
  pen.Poly({{-0.55, 0.35},
            {0.5, 0.35},
            {0.8, -0.8},
            {0.75, -2.55},
            {0.35, -2.35},
            {0.0, -2.62},
            {-0.4, -2.35},
            {-0.8, -2.62},
            {-1.15, -2.3},
            {-1.4, -2.55},
            {-1.2, -1.0}});
  pen.FillShaded(kCape, 0.2, 0.45);
  pen.StrokeInk(0.03);
  pen.Stroke({{-0.3, 0.1}, {-0.6, -1.2}, {-0.9, -2.2}}, kCape.Shade(-0.45), 0.03);
  pen.Stroke({{0.2, 0.1}, {0.3, -1.2}, {0.4, -2.2}}, kCape.Shade(-0.45), 0.03);
}

void SorcSkirt(Pen& pen) {
  cairo_t* cr = pen.Cr();
  // The hem floats over a pool of light: the sorcerer never touches the ground.
  cairo_save(cr);
  // The pool of light is painted before the robe, so the cloth hides its upper middle and the
  // light shows only around and below the hem.
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  Glow(cr, 0, -1.55, 0.9, kMagic, 0.35);
  cairo_restore(cr);
  pen.Poly({{-0.55, 0.12},
            {0.55, 0.12},
            {0.95, -1.35},
            {0.6, -1.5},
            {0.3, -1.38},
            {0.0, -1.55},
            {-0.3, -1.38},
            {-0.6, -1.52},
            {-0.95, -1.35}});
  pen.FillShaded(kRobe, 0.25, 0.35);
  pen.StrokeInk(0.03);
  // The trim repeats the robe's seven hem points so both lower edges coincide; change them
  // together. Its upper corners at 0.9 lie just within the robe's sides, which are at about 0.91
  // at y -1.2.
  pen.Poly({{-0.9, -1.2},
            {0.9, -1.2},
            {0.95, -1.35},
            {0.6, -1.5},
            {0.3, -1.38},
            {0.0, -1.55},
            {-0.3, -1.38},
            {-0.6, -1.52},
            {-0.95, -1.35}});
  pen.FillInk(kTrim, 0.02);
  // A band of sigils down the front.
  pen.Poly({{-0.12, 0.1}, {0.12, 0.1}, {0.2, -1.2}, {-0.2, -1.2}});
  pen.FillInk(kRobe.Shade(-0.35), 0.015);
  for (double y : {-0.2, -0.55, -0.9}) {
    pen.Circle(0, y, 0.06);
    pen.FillFlat(kMagic);
  }
}

void SorcBody(Pen& pen) {
  pen.Poly({{-0.5, -0.05}, {0.5, -0.05}, {0.62, 1.25}, {0.3, 1.55}, {-0.3, 1.55}, {-0.62, 1.25}});
  pen.FillShaded(kRobe, 0.25, 0.35);
  pen.StrokeInk(0.03);
  // Crossed sash and a glowing amulet.
  pen.Poly({{-0.5, 1.3}, {-0.3, 1.45}, {0.45, 0.1}, {0.25, 0.0}});
  pen.FillInk(kTrim.Shade(-0.1), 0.015);
  pen.RoundRect(-0.55, 0.02, 0.55, 0.2, 0.05);
  pen.FillInk(kTrim, 0.018);
  cairo_t* cr = pen.Cr();
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  // The glow shares its centre (0.05, 0.95) with the diamond below, which is painted afterwards so
  // that its own colour stays solid. Move both together.
  Glow(cr, 0.05, 0.95, 0.35, kMagic, 0.55);
  cairo_restore(cr);
  pen.Poly({{0.05, 1.12}, {0.17, 0.95}, {0.05, 0.78}, {-0.07, 0.95}});
  pen.FillInk(kMagic, 0.015);
  // Pauldrons with curled points.
  for (double x : {-0.45, 0.45}) {
    pen.Smooth({{x - 0.28, 1.35}, {x, 1.6}, {x + 0.28, 1.35}, {x, 1.2}});
    pen.FillInk(kTrim.Shade(-0.05), 0.02);
  }
}

void SorcHead(Pen& pen) {
  cairo_t* cr = pen.Cr();
  // The crown of two swept horns, behind the hood.
  for (double s : {-1.0, 1.0}) {
    // Multiplying x by -1 or 1 mirrors one set of points into a pair of horns. They come first so
    // that the hood covers their roots.
    pen.Smooth(
        {{s * 0.15, 0.8}, {s * 0.45, 1.05}, {s * 0.62, 1.42}, {s * 0.5, 1.1}, {s * 0.3, 0.92}});
    pen.FillInk({0.85, 0.82, 0.75}, 0.02);
  }
  // Hood.
  pen.Smooth({{-0.5, -0.1},
              {-0.58, 0.55},
              {-0.3, 1.05},
              {0.2, 1.12},
              {0.55, 0.75},
              {0.55, 0.1},
              {0.25, -0.15}});
  pen.FillShaded(kRobe.Shade(-0.15), 0.22, 0.4);
  pen.StrokeInk(0.03);
  // The face in the hood's shadow: a pale mask with glowing eyes and a long beard.
  pen.Smooth({{-0.15, 0.75}, {0.35, 0.8}, {0.45, 0.4}, {0.3, 0.05}, {-0.05, 0.05}, {-0.2, 0.4}});
  pen.FillShaded(kSorcSkin.Shade(-0.2), 0.15, 0.4);
  pen.StrokeInk(0.02);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  // Both glows are laid before either eye. They overlap between x 0.14 and 0.21 and add up there,
  // giving a brighter patch across the nose.
  for (double x : {0.05, 0.3}) Glow(cr, x, 0.52, 0.16, kMagic, 0.9);
  cairo_restore(cr);
  for (double x : {0.05, 0.3}) {
    pen.Ellipse(x, 0.52, 0.06, 0.03);
    pen.FillFlat({0.9, 1.0, 1.0});
  }
  pen.Poly({{-0.05, 0.18}, {0.38, 0.2}, {0.22, -0.2}, {0.12, -0.22}});
  pen.FillInk({0.9, 0.9, 0.95}, 0.02);
  pen.Stroke({{0.12, 0.12}, {0.16, -0.12}}, {0.7, 0.7, 0.78}, 0.015);
  // A gem on the hood's brow.
  pen.Circle(0.15, 0.9, 0.07);
  pen.FillInk(kMagic, 0.015);
}

void SorcArm(Pen& pen) {
  // A wide sleeve, widening to the cuff, and the thin hand out of it.
  pen.Poly({{-0.18, 0.1}, {0.18, 0.1}, {0.28, -1.0}, {0.1, -1.12}, {-0.28, -1.02}});
  pen.FillShaded(kRobe, 0.22, 0.35);
  pen.StrokeInk(0.025);
  // The cuff reuses the sleeve's three lowest points, so its edge follows the sleeve exactly. A
  // new sleeve length has to be entered in both shapes.
  pen.Poly({{0.28, -1.0}, {0.1, -1.12}, {-0.28, -1.02}, {-0.25, -0.9}, {0.26, -0.88}});
  pen.FillInk(kTrim, 0.015);
  pen.Smooth({{-0.1, -1.08}, {0.12, -1.1}, {0.14, -1.3}, {0.0, -1.34}, {-0.12, -1.25}});
  pen.FillInk(kSorcSkin, 0.02);
}

void SorcStaff(Pen& pen) {
  cairo_t* cr = pen.Cr();
  // The shaft runs from -1.0 to 2.05 around the origin, so most of it is above. Its top end
  // reaches into the crescent, which is painted over it to hide the join.
  pen.RoundRect(-0.05, -1.0, 0.05, 2.05, 0.04);
  pen.FillShaded({0.35, 0.22, 0.14}, 0.3, 0.3);
  pen.StrokeInk(0.018);
  for (double y : {-0.2, 0.6, 1.4}) {
    pen.RoundRect(-0.07, y, 0.07, y + 0.06, 0.02);
    pen.FillInk(kTrim, 0.01);
  }
  // The crescent that cradles the storm orb.
  pen.Smooth({{-0.28, 2.1},
              {-0.2, 1.92},
              {0.0, 1.88},
              {0.2, 1.92},
              {0.28, 2.1},
              {0.16, 2.0},
              {0.0, 1.97},
              {-0.16, 2.0}});
  pen.FillInk(kTrim, 0.018);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  // Halo and orb share the centre (0, 2.25); the orb is painted last, in normal mode, to keep a
  // hard bright core.
  Glow(cr, 0, 2.25, 0.34, kMagic, 0.9);
  cairo_restore(cr);
  pen.Circle(0, 2.25, 0.14);
  pen.FillFlat({0.85, 1.0, 1.0});
}

// ---------------------------------------------------------------- the beast

const Rgb kHide{0.19, 0.36, 0.31};
const Rgb kBelly{0.76, 0.67, 0.45};
const Rgb kBone{0.95, 0.91, 0.8};
const Rgb kSpine{0.55, 0.2, 0.16};
const Rgb kEmber{1.0, 0.5, 0.1};

void BeastBody(Pen& pen) {
  // Spines along the back, behind the hide.
  for (int i = 0; i < 6; ++i) {
    // The spines climb 0.21 for every 0.42 along the back, from (-0.9, 0.72) to (1.2, 1.77),
    // roughly following the hide's upper edge. The hide is painted next, over their bases.
    const double x = -0.9 + i * 0.42, y = 0.72 + i * 0.21;
    pen.Poly({{x - 0.16, y - 0.05}, {x - 0.02, y + 0.42}, {x + 0.16, y - 0.02}});
    pen.FillInk(kSpine, 0.02);
  }
  pen.Smooth({{-1.05, 0.5},
              {-0.6, 1.0},
              {0.4, 1.55},
              {1.4, 1.85},
              {1.95, 1.35},
              {1.75, 0.55},
              {1.1, 0.05},
              {0.2, -0.25},
              {-0.7, -0.1}});
  pen.FillShaded(kHide, 0.25, 0.35);
  pen.StrokeInk(0.03);
  // Armoured belly plates.
  pen.Smooth({{0.0, 0.05}, {0.9, 0.15}, {1.55, 0.7}, {1.45, 0.25}, {0.8, -0.15}, {0.0, -0.2}});
  pen.FillShaded(kBelly, 0.2, 0.3);
  pen.StrokeInk(0.02);
  for (double x : {0.35, 0.75, 1.1})
    pen.Stroke({{x, -0.12}, {x + 0.12, 0.18}}, kBelly.Shade(-0.5), 0.018);
  // Scales and the embers glowing between them.
  cairo_t* cr = pen.Cr();
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  Glow(cr, 1.05, 1.1, 0.5, kEmber, 0.3);
  cairo_restore(cr);
  for (const Pt& p : std::vector<Pt>{{0.2, 0.9},
                                     {0.6, 1.15},
                                     {1.0, 1.35},
                                     {1.35, 1.2},
                                     {-0.3, 0.55},
                                     {0.9, 0.75},
                                     {1.4, 0.85}}) {
    // Each point becomes a shallow V, 0.2 wide and 0.08 deep, to suggest a scale without outlining
    // one.
    pen.Stroke({{p.X - 0.1, p.Y}, {p.X, p.Y - 0.08}, {p.X + 0.1, p.Y}}, kHide.Shade(-0.5), 0.02);
  }
  pen.Stroke({{0.85, 1.25}, {1.05, 1.05}, {1.2, 1.18}}, kEmber, 0.035);
}

void BeastHead(Pen& pen) {
  // Horns sweeping back over the neck.
  pen.Smooth({{0.2, 0.6}, {-0.1, 0.95}, {-0.42, 1.0}, {-0.15, 0.82}, {0.05, 0.5}});
  pen.FillInk(kBone, 0.02);
  pen.Smooth({{0.4, 0.7}, {0.25, 1.0}, {0.02, 1.04}, {0.22, 0.9}, {0.3, 0.62}});
  pen.FillInk(kBone.Shade(-0.15), 0.02);
  // The lower jaw, hanging open.
  pen.Poly({{0.1, -0.05}, {1.25, -0.38}, {1.2, -0.5}, {0.25, -0.35}});
  pen.FillShaded(kHide.Shade(-0.15), 0.2, 0.3);
  pen.StrokeInk(0.025);
  for (double x : {0.55, 0.8, 1.05}) {
    // The lower teeth follow the slope of the jaw: the tooth at 0.55 has its tip at about -0.03,
    // the one at 1.05 at about -0.16. With one fixed height the front teeth would stand clear of
    // the jaw.
    pen.Poly({{x - 0.05, -0.22 - (x - 0.5) * 0.25},
              {x + 0.05, -0.24 - (x - 0.5) * 0.25},
              {x, -0.02 - (x - 0.5) * 0.25}});
    pen.FillInk(kBone, 0.01);
  }
  // Skull and snout.
  pen.Smooth({{-0.3, 0.05},
              {-0.2, 0.55},
              {0.35, 0.8},
              {0.9, 0.55},
              {1.35, 0.22},
              {1.3, 0.0},
              {0.7, -0.05},
              {0.1, -0.25}});
  pen.FillShaded(kHide, 0.25, 0.35);
  pen.StrokeInk(0.03);
  for (double x : {0.7, 0.95, 1.2}) {
    // These upper teeth are painted after the skull, with their bases on it at 0.02 and their tips
    // hanging to -0.18 into the open mouth.
    pen.Poly({{x - 0.05, 0.02}, {x + 0.05, 0.02}, {x, -0.18}});
    pen.FillInk(kBone, 0.01);
  }
  // The burning eye under a ridge of bone.
  cairo_t* cr = pen.Cr();
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  Glow(cr, 0.58, 0.42, 0.22, kEmber, 0.9);
  cairo_restore(cr);
  pen.Ellipse(0.58, 0.42, 0.08, 0.05);
  pen.FillFlat({1.0, 0.85, 0.3});
  pen.Stroke({{0.42, 0.56}, {0.62, 0.54}, {0.8, 0.44}}, Pen::Ink(), 0.05);
  pen.Circle(1.25, 0.16, 0.025);
  pen.FillFlat(Pen::Ink());
}

void BeastArm(Pen& pen) {
  pen.Capsule({0, 0}, 0.4, {0.05, -1.0}, 0.3);
  pen.FillShaded(kHide, 0.25, 0.35);
  pen.StrokeInk(0.03);
  pen.Capsule({0.05, -1.0}, 0.3, {0.12, -1.55}, 0.27);
  pen.FillShaded(kHide, 0.22, 0.35);
  pen.StrokeInk(0.03);
  // Three hooked claws, each longer than a fighter's forearm.
  for (int i = 0; i < 3; ++i) {
    // The claws start at x -0.18, 0.02 and 0.22. Their roots at about -1.65 lie on the end of the
    // forearm, which is painted before them, so no gap shows.
    const double x = -0.18 + 0.2 * i;
    pen.Smooth({{x - 0.07, -1.65},
                {x + 0.1, -1.7},
                {x + 0.22, -1.95},
                {x + 0.3, -2.08},
                {x + 0.12, -1.98},
                {x - 0.02, -1.82}});
    pen.FillInk(kBone, 0.018);
  }
  pen.Stroke({{-0.2, -0.5}, {0.0, -0.62}, {0.2, -0.5}}, kSpine, 0.04);
}

void BeastLeg(Pen& pen) {
  pen.Capsule({0, 0}, 0.46, {0.2, -0.7}, 0.3);
  pen.FillShaded(kHide, 0.25, 0.35);
  pen.StrokeInk(0.03);
  // The shin starts at the very point where the thigh ends and runs backwards, which bends the
  // leg. Moving the knee means changing both capsules.
  pen.Capsule({0.2, -0.7}, 0.26, {0.0, -1.3}, 0.18);
  pen.FillShaded(kHide.Shade(-0.1), 0.2, 0.35);
  pen.StrokeInk(0.03);
  pen.Smooth({{-0.15, -1.28}, {0.45, -1.32}, {0.62, -1.48}, {-0.2, -1.5}});
  pen.FillShaded(kHide.Shade(-0.2), 0.2, 0.3);
  pen.StrokeInk(0.025);
  for (double x : {0.4, 0.58}) {
    pen.Poly({{x, -1.36}, {x + 0.14, -1.46}, {x, -1.5}});
    pen.FillInk(kBone, 0.01);
  }
}

void BeastTail(Pen& pen) {
  pen.Smooth({{0.15, 0.35},
              {-0.5, 0.42},
              {-1.3, 0.3},
              {-2.05, -0.2},
              {-1.3, -0.05},
              {-0.5, -0.15},
              {0.15, -0.2}});
  pen.FillShaded(kHide, 0.22, 0.35);
  pen.StrokeInk(0.03);
  for (int i = 0; i < 4; ++i) {
    // The last spine drops an extra 0.15 because the tail's upper edge falls away there. At x
    // -1.56 the edge is near 0.13; the spine's base lands at about 0.02, inside the hide, where
    // without the drop it would float at 0.17.
    const double x = -0.3 - i * 0.42, y = 0.4 - i * 0.06 - (i > 2 ? 0.15 : 0);
    pen.Poly({{x + 0.12, y - 0.05}, {x, y + 0.22}, {x - 0.12, y - 0.06}});
    pen.FillInk(kSpine, 0.015);
  }
}

// ---------------------------------------------------------------- projectiles

void Boulder(Pen& pen) {
  cairo_t* cr = pen.Cr();
  // An irregular outline with only slightly curved sides keeps the rock looking broken rather than
  // round.
  pen.CurvyPoly({{0.42, 0.05},
                 {0.3, 0.36},
                 {-0.05, 0.44},
                 {-0.38, 0.25},
                 {-0.44, -0.1},
                 {-0.2, -0.4},
                 {0.2, -0.38}},
                0.08);
  pen.FillShaded({0.38, 0.3, 0.28}, 0.3, 0.4);
  pen.StrokeInk(0.025);
  // Molten seams.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  Glow(cr, 0.05, 0.0, 0.3, kRune, 0.5);
  cairo_restore(cr);
  pen.Stroke({{-0.3, 0.15}, {-0.05, 0.02}, {0.1, 0.2}, {0.3, 0.05}}, {1.0, 0.7, 0.2}, 0.035);
  // The second seam starts at (-0.05, 0.02), a point of the first, so the two read as one
  // branching crack.
  pen.Stroke({{-0.05, 0.02}, {0.0, -0.25}, {0.2, -0.3}}, {1.0, 0.6, 0.15}, 0.03);
}

void Claw(Pen& pen) {
  // A talon hand the size of a cart, coming down fingers first.
  pen.Smooth({{-0.45, 0.95}, {0.45, 0.95}, {0.55, 0.3}, {0.3, -0.1}, {-0.3, -0.1}, {-0.55, 0.3}});
  pen.FillShaded(kHide, 0.25, 0.35);
  pen.StrokeInk(0.03);
  for (int i = 0; i < 4; ++i) {
    const double x = -0.45 + 0.3 * i;
    // The talons sit at x -0.45, -0.15, 0.15 and 0.45. They start at 0.0, above the palm's lower
    // edge at -0.1, so they overlap it, and their tips reach -0.95 in a box that ends at -1.0.
    pen.Smooth(
        {{x - 0.1, 0.0}, {x + 0.1, 0.0}, {x + 0.12, -0.45}, {x + 0.02, -0.95}, {x - 0.05, -0.5}});
    pen.FillInk(kBone, 0.02);
  }
  pen.Stroke({{-0.3, 0.6}, {0.0, 0.5}, {0.3, 0.6}}, kSpine, 0.05);
}

void Crack(Pen& pen) {
  cairo_t* cr = pen.Cr();
  cairo_save(cr);
  // Squashing y turns the round glow into an ellipse lying on the ground: radius 1.05 becomes
  // about 0.37 in height, which fits the box's half height of 0.4. The restore comes before the
  // strokes, whose points are already flat.
  cairo_scale(cr, 1, 0.35);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  Glow(cr, 0, 0, 1.05, kEmber, 0.55);
  cairo_restore(cr);
  for (const auto& line :
       std::vector<std::vector<Pt>>{{{-1.0, 0.05}, {-0.6, -0.05}, {-0.3, 0.08}, {0.0, 0.0}},
                                    {{0.0, 0.0}, {0.35, 0.1}, {0.65, -0.04}, {1.0, 0.06}},
                                    {{0.0, 0.0}, {-0.1, -0.22}, {0.1, -0.32}},
                                    {{0.0, 0.0}, {0.15, 0.22}, {-0.05, 0.3}}})
    pen.Stroke(line, {1.0, 0.8, 0.35}, 0.04);
}

void Bolt(Pen& pen) {
  // A band bright in the middle and soft at its edges; the bolt stretches and turns it.
  cairo_t* cr = pen.Cr();
  // The fade runs across the band only, and its ends at -0.125 and 0.125 match the box height of
  // 0.25. Nothing varies along x, so stretching the picture lengthwise does not distort it. The
  // origin lies at the middle of the left end.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, -0.125, 0, 0.125);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 1, 1, 0.6);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.65, 1, 1, 1, 0.6);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_rectangle(cr, 0, -0.125, 1.0, 0.25);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// A portrait: the boss's head on a round badge, drawn by the head's own painter.
void Portrait(Pen& pen, void (*head)(Pen&), double cx, double cy, double scale, const Rgb& back) {
  cairo_t* cr = pen.Cr();
  pen.Circle(0, 0, 0.47);
  pen.FillShaded(back, 0.3, 0.4);
  cairo_save(cr);
  // The clip is slightly smaller than the disc, so parts of the head that stick out are cut off
  // before the rim. It combines with the scale and shift below, and the restore removes all of
  // them at once.
  cairo_arc(cr, 0, 0, 0.45, 0, 2 * M_PI);
  cairo_clip(cr);
  cairo_scale(cr, scale, scale);
  // Moves the head's point (cx, cy) to the badge's centre before scaling. For the ape, the skull's
  // top at (0.35, 1.12) becomes (0.15, 0.67) and then about (0.09, 0.42), still inside the clip.
  cairo_translate(cr, -cx, -cy);
  head(pen);
  cairo_restore(cr);
  // The rim is drawn after the restore, so it is neither clipped nor scaled, and it covers the
  // edge where the head was cut.
  pen.Circle(0, 0, 0.47);
  pen.StrokeInk(0.035);
}

void ApePortrait(Pen& pen) {
  Portrait(pen, ApeHead, 0.2, 0.45, 0.62, {0.55, 0.2, 0.12});
  // Its eyes looking out of the badge.
  cairo_t* cr = pen.Cr();
  cairo_save(cr);
  cairo_scale(cr, 0.62, 0.62);
  // Repeats the head's placement and then moves to the midpoint of the sockets, (0.47, 0.56). The
  // right pupil at 0.13 ends up at 0.6 in the head's space and about (0.25, 0.07) on the badge.
  // The centre and scale must match those passed to Portrait above.
  cairo_translate(cr, -0.2 + 0.47, -0.45 + 0.56);
  ApePupils(pen);
  cairo_restore(cr);
}
// The sorcerer's and the beast's heads include their eyes, so unlike the ape they need no second
// pass.
void SorcPortrait(Pen& pen) { Portrait(pen, SorcHead, 0.05, 0.55, 0.6, {0.2, 0.35, 0.55}); }
void BeastPortrait(Pen& pen) { Portrait(pen, BeastHead, 0.45, 0.3, 0.55, {0.45, 0.15, 0.1}); }

// Every name in kPictures needs an entry here as well: an unmatched name paints nothing, and Bake
// would still return true with a blank picture.
void Paint(std::string_view name, Pen& pen) {
  struct Entry {
    std::string_view Name;
    void (*Fn)(Pen&);
  };
  static const Entry kPainters[] = {
      {"bb_ape_body", ApeBody},
      {"bb_ape_head", ApeHead},
      {"bb_ape_pupils", ApePupils},
      {"bb_ape_arm", ApeArm},
      {"bb_ape_leg", ApeLeg},
      {"bb_sorc_cape", SorcCape},
      {"bb_sorc_arm", SorcArm},
      {"bb_sorc_skirt", SorcSkirt},
      {"bb_sorc_body", SorcBody},
      {"bb_sorc_head", SorcHead},
      {"bb_sorc_staff", SorcStaff},
      {"bb_beast_tail", BeastTail},
      {"bb_beast_arm", BeastArm},
      {"bb_beast_leg", BeastLeg},
      {"bb_beast_body", BeastBody},
      {"bb_beast_head", BeastHead},
      {"bb_boulder", Boulder},
      {"bb_claw", Claw},
      {"bb_crack", Crack},
      {"bb_bolt", Bolt},
      {"bb_portrait_monkey", ApePortrait},
      {"bb_portrait_pudra", SorcPortrait},
      {"bb_portrait_skith", BeastPortrait},
  };
  for (const Entry& e : kPainters)
    if (e.Name == name) return e.Fn(pen);
}

}  // namespace

std::vector<std::string> BossPainter::Names() {
  std::vector<std::string> names;
  for (const Picture& p : kPictures) names.emplace_back(p.Name);
  return names;
}

// For an unknown name the four outputs keep whatever they held, so check the result before using
// them.
bool BossPainter::BoxOf(std::string_view name, double& cx, double& cy, double& w, double& h) {
  const Picture* p = Find(name);
  if (!p) return false;
  cx = p->CenterX;
  cy = p->CenterY;
  w = p->Width;
  h = p->Height;
  return true;
}

bool BossPainter::Bake(std::string_view name, double pixelsPerUnit, BakedImage& out,
                       std::string& error) {
  // Cleared before any check, so a failed bake leaves an empty picture instead of the previous
  // one.
  out = BakedImage{};
  const Picture* pic = Find(name);
  if (!pic) {
    error = "no picture is named \"" + std::string(name) + "\"";
    return false;
  }
  // Written as a negated comparison so that NaN is refused too.
  if (!(pixelsPerUnit > 0.0) || pixelsPerUnit > 4096.0) {
    error = "pixels per unit must be above 0 and at most 4096";
    return false;
  }
  // Rounding up keeps a fraction of a pixel from being lost: bb_bolt, 1.0 by 0.25, at 50 pixels a
  // unit becomes 50 by 13. Each side is limited on its own to between 1 and 4096.
  const int w = std::clamp(static_cast<int>(std::ceil(pic->Width * pixelsPerUnit)), 1, 4096);
  const int h = std::clamp(static_cast<int>(std::ceil(pic->Height * pixelsPerUnit)), 1, 4096);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  // The bone's space: the box centre in the middle of the picture, y up, world units.
  cairo_translate(cr, w * 0.5, h * 0.5);
  // The scale comes from the rounded size, not from pixelsPerUnit, so the box fills the surface
  // exactly; the bolt above gets 50 across and 52 down. The minus sign turns y up. At 120 a unit
  // the ape body's origin falls on pixel (126, 276) of 288 by 300.
  cairo_scale(cr, w / pic->Width, -h / pic->Height);
  cairo_translate(cr, -pic->CenterX, -pic->CenterY);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Pen pen(cr);
  Paint(name, pen);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  // The pixels are copied out here, so the surface can be destroyed right after.
  BakedImage::FromCairo(surface, out);
  cairo_surface_destroy(surface);
  return true;
}

}  // namespace torvik
