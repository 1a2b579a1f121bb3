#include "game/art/ScenePainter.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>

#include "game/art/Rgb.h"

namespace torvik {

namespace {

constexpr double kPi = 3.14159265358979323846;

enum Layer : int {
  Sky = 0,
  Clouds = 1,
  Far = 2,
  Haze = 3,
  Mid = 4,
  Prop = 5,
  Near = 6,
  Floor = 7,
  Fore = 8,
  Mask = 9
};

// One row per picture; the background data places each at the depth given here.
const ScenePicture kPictures[] = {
    // clang-format off
    {"bg_bamboo_sky", 48, 14.5, 24, 0, Sky}, {"bg_bamboo_clouds", 48, 4, 20, 0, Clouds},
    {"bg_bamboo_far", 48, 8, 16, 0, Far}, {"bg_bamboo_haze", 24, 2, 12, 0, Haze},
    {"bg_bamboo_mid", 24, 6, 9, 0, Mid}, {"bg_bamboo_prop", 6, 5, 8.5, 0, Prop},
    {"bg_bamboo_near", 16, 5.6, 4, 0, Near}, {"bg_bamboo_floor", 12, 4.8, 0.05, 0, Floor},
    {"bg_bamboo_fore", 12, 1.5, -3, 0, Fore},
    {"bg_temple_sky", 48, 14.5, 24, 1, Sky}, {"bg_temple_clouds", 48, 4, 20, 1, Clouds},
    {"bg_temple_far", 48, 8, 16, 1, Far}, {"bg_temple_haze", 24, 2, 12, 1, Haze},
    {"bg_temple_mid", 24, 6, 9, 1, Mid}, {"bg_temple_prop", 6, 5, 8.5, 1, Prop},
    {"bg_temple_near", 16, 5.6, 4, 1, Near}, {"bg_temple_floor", 12, 4.8, 0.05, 1, Floor},
    {"bg_temple_fore", 12, 1.5, -3, 1, Fore},
    {"bg_frozen_sky", 48, 14.5, 24, 2, Sky}, {"bg_frozen_clouds", 48, 4, 20, 2, Clouds},
    {"bg_frozen_far", 48, 8, 16, 2, Far}, {"bg_frozen_haze", 24, 2, 12, 2, Haze},
    {"bg_frozen_mid", 24, 6, 9, 2, Mid}, {"bg_frozen_prop", 6, 5, 8.5, 2, Prop},
    {"bg_frozen_near", 16, 5.6, 4, 2, Near}, {"bg_frozen_floor", 12, 4.8, 0.05, 2, Floor},
    {"bg_frozen_fore", 12, 1.5, -3, 2, Fore},
    {"bg_ember_sky", 48, 14.5, 24, 3, Sky}, {"bg_ember_clouds", 48, 4, 20, 3, Clouds},
    {"bg_ember_far", 48, 8, 16, 3, Far}, {"bg_ember_haze", 24, 2, 12, 3, Haze},
    {"bg_ember_mid", 24, 6, 9, 3, Mid}, {"bg_ember_prop", 6, 5, 8.5, 3, Prop},
    {"bg_ember_near", 16, 5.6, 4, 3, Near}, {"bg_ember_floor", 12, 4.8, 0.05, 3, Floor},
    {"bg_ember_fore", 12, 1.5, -3, 3, Fore},
    {"bg_storm_sky", 48, 14.5, 24, 4, Sky}, {"bg_storm_clouds", 48, 4, 20, 4, Clouds},
    {"bg_storm_far", 48, 8, 16, 4, Far}, {"bg_storm_haze", 24, 2, 12, 4, Haze},
    {"bg_storm_mid", 24, 6, 9, 4, Mid}, {"bg_storm_prop", 6, 5, 8.5, 4, Prop},
    {"bg_storm_near", 16, 5.6, 4, 4, Near}, {"bg_storm_floor", 12, 4.8, 0.05, 4, Floor},
    {"bg_storm_fore", 12, 1.5, -3, 4, Fore},
    {"bg_marsh_sky", 48, 14.5, 24, 5, Sky}, {"bg_marsh_clouds", 48, 4, 20, 5, Clouds},
    {"bg_marsh_far", 48, 8, 16, 5, Far}, {"bg_marsh_haze", 24, 2, 12, 5, Haze},
    {"bg_marsh_mid", 24, 6, 9, 5, Mid}, {"bg_marsh_prop", 6, 5, 8.5, 5, Prop},
    {"bg_marsh_near", 16, 5.6, 4, 5, Near}, {"bg_marsh_floor", 12, 4.8, 0.05, 5, Floor},
    {"bg_marsh_fore", 12, 1.5, -3, 5, Fore},
    // A mask is a flat vertical wash, stretched over a wide rectangle: a narrow picture will do.
    {"bg_mask_1", 4, 26, 6, 0, Mask}, {"bg_mask_2", 4, 26, 6, 1, Mask}, {"bg_mask_3", 4, 26, 6, 2, Mask},
    {"bg_mask_4", 4, 26, 6, 3, Mask}, {"bg_mask_5", 4, 26, 6, 4, Mask}, {"bg_mask_6", 4, 26, 6, 5, Mask},
    // clang-format on
};

// The picture being painted: world units, x 0..W left to right, y 0..H bottom to top.
struct Canvas {
  cairo_t* Cr;
  double W, H;
  double Px;  // one pixel in world units
};

// A fixed scatter for decoration: the same picture every bake, no generator state involved.
double Hash(int i, int salt) {
  uint32_t h = static_cast<uint32_t>(i) * 0x9E3779B1u ^ static_cast<uint32_t>(salt) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return (h & 0xFFFFFF) / double(0x1000000);
}

void Source(cairo_t* cr, const Rgb& c, double a = 1.0) {
  cairo_set_source_rgba(cr, c.R, c.G, c.B, a);
}

struct Stop {
  double T;
  Rgb C;
  double A = 1.0;
};

void LinearSource(cairo_t* cr, double x0, double y0, double x1, double y1,
                  std::initializer_list<Stop> stops) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
  for (const Stop& s : stops) cairo_pattern_add_color_stop_rgba(g, s.T, s.C.R, s.C.G, s.C.B, s.A);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
}

void RadialSource(cairo_t* cr, double cx, double cy, double r, std::initializer_list<Stop> stops) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  for (const Stop& s : stops) cairo_pattern_add_color_stop_rgba(g, s.T, s.C.R, s.C.G, s.C.B, s.A);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
}

void Rect(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
}

void Circle(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

void Ink(const Canvas& c, double pixels, double alpha = 1.0) {
  cairo_set_source_rgba(c.Cr, 0.07, 0.04, 0.08, alpha);
  cairo_set_line_width(c.Cr, pixels * c.Px);
  cairo_stroke(c.Cr);
}

void FillInk(const Canvas& c, const Rgb& fill, double pixels, double alpha = 1.0) {
  Source(c.Cr, fill);
  cairo_fill_preserve(c.Cr);
  Ink(c, pixels, alpha);
}

// Draws `f` at its place and one picture width to each side, so what crosses an edge comes back
// on the other: every picture tiles without a seam.
void Wrapped(const Canvas& c, const std::function<void()>& f) {
  for (double dx : {-c.W, 0.0, c.W}) {
    cairo_save(c.Cr);
    cairo_translate(c.Cr, dx, 0);
    f();
    cairo_restore(c.Cr);
  }
}

// A skyline that repeats every picture width: whole numbers of waves across it.
struct Wave {
  double Amplitude;
  int Count;
  double Phase;
};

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

void RidgePath(const Canvas& c, double bottom, const std::function<double(double)>& top) {
  cairo_new_path(c.Cr);
  cairo_move_to(c.Cr, 0, bottom);
  const int steps = std::max(64, static_cast<int>(c.W / (c.Px * 3)));
  for (int i = 0; i <= steps; ++i) {
    const double x = c.W * i / steps;
    cairo_line_to(c.Cr, x, top(x));
  }
  cairo_line_to(c.Cr, c.W, bottom);
  cairo_close_path(c.Cr);
}

void Puff(cairo_t* cr, double x, double y, double w, double h, int seed) {
  // A cloud: a flat base and round lumps on top.
  cairo_new_path(cr);
  const int lumps = 4 + static_cast<int>(Hash(seed, 1) * 3);
  for (int i = 0; i < lumps; ++i) {
    const double t = (i + 0.5) / lumps;
    const double r = h * (0.35 + 0.45 * std::sin(kPi * t)) * (0.8 + 0.4 * Hash(seed, i + 2));
    Circle(cr, x - w / 2 + w * t, y + r * 0.55, r);
  }
  cairo_new_sub_path(cr);
  cairo_rectangle(cr, x - w / 2 + h * 0.3, y, w - h * 0.6, h * 0.45);
}

// ----------------------------------------------------------------------------------- skies

struct SkyLook {
  Rgb Top, Middle, Low;
  double BodyX, BodyY, BodyR;  // sun or moon
  Rgb Body, Halo;
  double HaloAlpha;
  int Stars;
};

SkyLook SkyOf(int stage) {
  switch (stage) {
    case 0:
      return {{0.27, 0.62, 0.84},
              {0.62, 0.85, 0.92},
              {0.98, 0.93, 0.74},
              16,
              10.5,
              1.1,
              {1.0, 0.98, 0.86},
              {1.0, 0.95, 0.7},
              0.55,
              0};
    case 1:
      return {{0.16, 0.11, 0.32},
              {0.66, 0.28, 0.48},
              {1.0, 0.66, 0.36},
              27,
              4.6,
              1.9,
              {1.0, 0.82, 0.45},
              {1.0, 0.55, 0.3},
              0.7,
              40};
    case 2:
      return {{0.07, 0.15, 0.33},
              {0.25, 0.48, 0.74},
              {0.82, 0.92, 0.98},
              34,
              11.2,
              0.7,
              {0.95, 0.98, 1.0},
              {0.7, 0.85, 1.0},
              0.45,
              120};
    case 3:
      return {{0.05, 0.02, 0.03},
              {0.24, 0.06, 0.06},
              {0.78, 0.24, 0.09},
              24,
              2.0,
              3.5,
              {1.0, 0.55, 0.15},
              {1.0, 0.35, 0.08},
              0.5,
              0};
    case 4:
      return {{0.04, 0.05, 0.12},
              {0.14, 0.16, 0.32},
              {0.36, 0.38, 0.58},
              30,
              9.4,
              1.05,
              {0.93, 0.95, 1.0},
              {0.6, 0.65, 0.95},
              0.5,
              160};
    default:
      return {{0.05, 0.16, 0.17},
              {0.22, 0.42, 0.36},
              {0.78, 0.84, 0.6},
              12,
              6.3,
              1.6,
              {0.95, 0.98, 0.84},
              {0.75, 0.9, 0.6},
              0.5,
              60};
  }
}

void PaintSky(const Canvas& c, int stage) {
  cairo_t* cr = c.Cr;
  const SkyLook s = SkyOf(stage);
  Rect(cr, 0, 0, c.W, c.H);
  LinearSource(cr, 0, c.H, 0, 0, {{0, s.Top}, {0.55, s.Middle}, {0.86, s.Low}, {1, s.Low}});
  cairo_fill(cr);
  for (int i = 0; i < s.Stars; ++i) {
    const double x = Hash(i, 11) * c.W;
    const double y = c.H * (0.45 + 0.55 * Hash(i, 12));
    const double r = c.Px * (1.0 + 1.6 * Hash(i, 13));
    const double a = 0.35 + 0.6 * Hash(i, 14) * (y / c.H);
    Wrapped(c, [&] {
      Circle(cr, x, y, r);
      cairo_set_source_rgba(cr, 1, 1, 0.95, a);
      cairo_fill(cr);
    });
  }
  if (stage == 2) {
    // Aurora: soft ribbons that wave along the whole sky.
    for (int band = 0; band < 3; ++band) {
      const double base = 8.5 + band * 1.3;
      const Rgb col = band == 1 ? Rgb{0.45, 1.0, 0.8} : Rgb{0.3, 0.9, 0.65};
      RidgePath(c, base - 1.6, [&](double x) {
        return base + Ridge(x, c.W, {{0.9, 2, band * 1.7}, {0.4, 5, band * 0.6}});
      });
      LinearSource(cr, 0, base + 1.2, 0, base - 1.6,
                   {{0, col, 0.0}, {0.55, col, 0.28}, {1, col, 0.0}});
      cairo_fill(cr);
    }
  }
  if (stage == 3) {
    // A cave: the ceiling hangs down with stalactites, lit red from below.
    RidgePath(c, c.H, [&](double x) {
      const double tooth = std::pow(std::abs(std::sin(kPi * 14 * x / c.W + 0.4)), 6.0) * 1.6;
      return c.H - 2.4 + Ridge(x, c.W, {{0.9, 3, 0.2}, {0.4, 7, 1.1}}) - tooth;
    });
    LinearSource(cr, 0, c.H, 0, c.H - 5, {{0, {0.05, 0.02, 0.02}}, {1, {0.32, 0.08, 0.06}}});
    cairo_fill_preserve(cr);
    Ink(c, 2.5);
  }
  // Sun or moon with a wide halo.
  const double bx = s.BodyX, by = s.BodyY;
  Wrapped(c, [&] {
    Circle(cr, bx, by, s.BodyR * 5);
    RadialSource(cr, bx, by, s.BodyR * 5,
                 {{0, s.Halo, s.HaloAlpha}, {0.3, s.Halo, s.HaloAlpha * 0.4}, {1, s.Halo, 0}});
    cairo_fill(cr);
    if (stage != 3) {
      Circle(cr, bx, by, s.BodyR);
      RadialSource(cr, bx - s.BodyR * 0.3, by + s.BodyR * 0.3, s.BodyR * 1.3,
                   {{0, s.Body.Shade(0.5)}, {1, s.Body}});
      cairo_fill(cr);
      if (stage == 4 || stage == 5 || stage == 2) {
        // Craters on the moon.
        for (int i = 0; i < 5; ++i) {
          Circle(cr, bx + (Hash(i, 31) - 0.5) * s.BodyR * 1.2,
                 by + (Hash(i, 32) - 0.5) * s.BodyR * 1.2, s.BodyR * (0.1 + 0.12 * Hash(i, 33)));
          Source(cr, s.Body.Shade(-0.15), 0.5);
          cairo_fill(cr);
        }
      }
    }
  });
  if (stage == 1) {
    // Streaks of lit cloud across the sunset.
    for (int i = 0; i < 7; ++i) {
      const double y = 3.5 + i * 0.9 + Hash(i, 41) * 0.5;
      const double x = Hash(i, 42) * c.W, w = 6 + Hash(i, 43) * 10;
      Wrapped(c, [&] {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, w, 0.14 + 0.1 * Hash(i, 44));
        Circle(cr, 0, 0, 1);
        cairo_restore(cr);
        Source(cr, {1.0, 0.62, 0.45}, 0.35);
        cairo_fill(cr);
      });
    }
  }
  if (stage == 4) {
    // Heavy storm clouds over the top of the sky.
    for (int i = 0; i < 14; ++i) {
      const double x = (i + Hash(i, 51) * 0.5) * c.W / 14, y = c.H - 1.2 - Hash(i, 52) * 2.5;
      Wrapped(c, [&] {
        Puff(cr, x, y, 5 + 3 * Hash(i, 53), 1.6, i + 60);
        LinearSource(cr, 0, y + 2, 0, y, {{0, {0.2, 0.21, 0.33}}, {1, {0.09, 0.1, 0.18}}});
        cairo_fill(cr);
      });
    }
  }
}

void PaintClouds(const Canvas& c, int stage) {
  cairo_t* cr = c.Cr;
  Rgb light{1, 1, 1}, shade{0.8, 0.86, 0.95};
  double alpha = 0.9;
  switch (stage) {
    case 1:
      light = {1.0, 0.78, 0.6}, shade = {0.62, 0.32, 0.5}, alpha = 0.85;
      break;
    case 2:
      light = {0.92, 0.96, 1.0}, shade = {0.55, 0.68, 0.85}, alpha = 0.75;
      break;
    case 3:
      light = {0.45, 0.18, 0.13}, shade = {0.16, 0.07, 0.07}, alpha = 0.55;
      break;
    case 4:
      light = {0.36, 0.38, 0.52}, shade = {0.12, 0.13, 0.22}, alpha = 0.9;
      break;
    case 5:
      light = {0.75, 0.85, 0.72}, shade = {0.36, 0.5, 0.45}, alpha = 0.5;
      break;
    default:
      break;
  }
  const int count = 7;
  for (int i = 0; i < count; ++i) {
    const double x = (i + 0.2 + Hash(i, 71) * 0.6) * c.W / count;
    const double y = 0.5 + Hash(i, 72) * 1.6;
    const double w = 3.5 + Hash(i, 73) * 4.0, h = 0.9 + Hash(i, 74) * 0.8;
    Wrapped(c, [&] {
      Puff(cr, x, y, w, h, i + 80);
      LinearSource(cr, 0, y + h * 1.6, 0, y, {{0, light, alpha}, {1, shade, alpha}});
      cairo_fill(cr);
    });
  }
}

// -------------------------------------------------------------------------- far mountains

void PaintFar(const Canvas& c, int stage) {
  cairo_t* cr = c.Cr;
  const double W = c.W;
  switch (stage) {
    case 0: {
      // Karst pillars fading into the haze, two rows.
      for (int row = 0; row < 2; ++row) {
        const Rgb col = row == 0 ? Rgb{0.55, 0.72, 0.72} : Rgb{0.34, 0.55, 0.5};
        const int n = row == 0 ? 9 : 7;
        for (int i = 0; i < n; ++i) {
          const double x = (i + Hash(i, 100 + row) * 0.8) * W / n;
          const double h = (row == 0 ? 5.5 : 4.2) + Hash(i, 110 + row) * 1.8,
                       w = 1.6 + Hash(i, 120 + row) * 1.6;
          Wrapped(c, [&] {
            cairo_new_path(cr);
            cairo_move_to(cr, x - w, 0);
            cairo_curve_to(cr, x - w * 0.9, h * 0.7, x - w * 0.6, h, x, h);
            cairo_curve_to(cr, x + w * 0.6, h, x + w * 0.85, h * 0.7, x + w, 0);
            cairo_close_path(cr);
            LinearSource(cr, 0, h, 0, 0,
                         {{0, col.Shade(0.15)}, {1, col.Mix({0.9, 0.95, 0.85}, 0.4)}});
            cairo_fill(cr);
          });
        }
      }
      break;
    }
    case 1: {
      RidgePath(c, 0, [&](double x) {
        return 4.4 + Ridge(x, W, {{1.3, 3, 0.5}, {0.6, 7, 2.0}, {0.25, 17, 0.3}}, 0.5);
      });
      LinearSource(cr, 0, 6, 0, 0, {{0, {0.56, 0.32, 0.52}}, {1, {0.86, 0.5, 0.5}}});
      cairo_fill(cr);
      RidgePath(c, 0, [&](double x) {
        return 2.8 + Ridge(x, W, {{0.9, 4, 1.5}, {0.4, 9, 0.8}, {0.15, 23, 0.1}}, 0.5);
      });
      LinearSource(cr, 0, 4, 0, 0, {{0, {0.33, 0.17, 0.36}}, {1, {0.5, 0.25, 0.4}}});
      cairo_fill(cr);
      // A far pagoda on a ridge.
      const double px = 30.5,
                   py = 2.8 + Ridge(30.5, W, {{0.9, 4, 1.5}, {0.4, 9, 0.8}, {0.15, 23, 0.1}}, 0.5) -
                        0.2;
      for (int t = 0; t < 4; ++t) {
        const double y = py + t * 0.42, w = 0.55 - t * 0.09;
        cairo_new_path(cr);
        cairo_move_to(cr, px - w - 0.12, y + 0.1);
        cairo_line_to(cr, px + w + 0.12, y + 0.1);
        cairo_line_to(cr, px + w * 0.6, y + 0.32);
        cairo_line_to(cr, px - w * 0.6, y + 0.32);
        cairo_close_path(cr);
        Rect(cr, px - w * 0.5, y - 0.05, px + w * 0.5, y + 0.12);
        Source(cr, {0.25, 0.12, 0.28});
        cairo_fill(cr);
      }
      break;
    }
    case 2: {
      for (int row = 0; row < 2; ++row) {
        const double base = row == 0 ? 4.8 : 3.0;
        auto top = [&](double x) {
          return base +
                 Ridge(x, W,
                       {{1.4 - row * 0.4, 3 + row, 0.3 + row}, {0.6, 8, 1.7 + row}, {0.2, 19, 0.5}},
                       0.7);
        };
        RidgePath(c, 0, top);
        const Rgb rock = row == 0 ? Rgb{0.55, 0.66, 0.85} : Rgb{0.38, 0.5, 0.75};
        LinearSource(cr, 0, base + 1.5, 0, 0,
                     {{0, rock.Shade(0.2)}, {1, rock.Mix({0.85, 0.92, 1.0}, 0.5)}});
        cairo_fill(cr);
        // Snow caps: the top of the ridge in white, cut off by a second, lower wavy line.
        cairo_save(cr);
        RidgePath(c, 0, top);
        cairo_clip(cr);
        RidgePath(c, c.H, [&](double x) {
          return base + 0.5 + 0.35 * std::sin(2 * kPi * 11 * x / W + row) +
                 0.2 * std::sin(2 * kPi * 29 * x / W);
        });
        Source(cr, {0.96, 0.98, 1.0}, 0.92);
        cairo_fill(cr);
        cairo_restore(cr);
      }
      break;
    }
    case 3: {
      // Rock spires with glowing lava falls.
      RidgePath(c, 0, [&](double x) {
        return 3.2 + Ridge(x, W, {{1.0, 5, 0.5}, {0.5, 11, 1.0}}, 0.8);
      });
      LinearSource(cr, 0, 4.5, 0, 0, {{0, {0.2, 0.07, 0.07}}, {1, {0.45, 0.13, 0.07}}});
      cairo_fill(cr);
      for (int i = 0; i < 4; ++i) {
        const double x = (i + 0.5) * W / 4 + Hash(i, 130) * 3;
        const double top = 3.2 + Ridge(x, W, {{1.0, 5, 0.5}, {0.5, 11, 1.0}}, 0.8) - 0.2;
        Wrapped(c, [&] {
          cairo_new_path(cr);
          cairo_move_to(cr, x - 0.12, top);
          cairo_curve_to(cr, x - 0.2, top * 0.6, x - 0.4, top * 0.3, x - 0.6, 0);
          cairo_line_to(cr, x + 0.5, 0);
          cairo_curve_to(cr, x + 0.3, top * 0.3, x + 0.15, top * 0.6, x + 0.12, top);
          cairo_close_path(cr);
          LinearSource(cr, 0, top, 0, 0, {{0, {1.0, 0.85, 0.3}}, {1, {1.0, 0.35, 0.05}}});
          cairo_fill(cr);
        });
      }
      RidgePath(c, 0, [&](double x) {
        return 1.8 + Ridge(x, W, {{0.7, 7, 2.0}, {0.3, 15, 0.4}}, 0.9);
      });
      Source(cr, {0.13, 0.05, 0.06});
      cairo_fill(cr);
      Rect(cr, 0, 0, W, 1.4);
      LinearSource(cr, 0, 1.4, 0, 0, {{0, {1.0, 0.4, 0.1}, 0.0}, {1, {1.0, 0.45, 0.1}, 0.7}});
      cairo_fill(cr);
      break;
    }
    case 4: {
      auto back = [&](double x) {
        return 5.0 + Ridge(x, W, {{1.5, 3, 2.2}, {0.7, 7, 0.4}, {0.3, 21, 1.0}}, 0.9);
      };
      RidgePath(c, 0, back);
      LinearSource(cr, 0, 7, 0, 0, {{0, {0.2, 0.21, 0.36}}, {1, {0.3, 0.31, 0.48}}});
      cairo_fill(cr);
      auto front = [&](double x) {
        return 3.0 + Ridge(x, W, {{1.1, 4, 0.7}, {0.5, 10, 2.5}, {0.2, 27, 0.2}}, 0.9);
      };
      RidgePath(c, 0, front);
      Source(cr, {0.1, 0.1, 0.2});
      cairo_fill_preserve(cr);
      // Moonlit rims.
      cairo_set_source_rgba(cr, 0.6, 0.65, 0.95, 0.5);
      cairo_set_line_width(cr, c.Px * 2);
      cairo_stroke(cr);
      break;
    }
    default: {
      // A treeline across the far shore.
      for (int row = 0; row < 2; ++row) {
        const double base = row == 0 ? 3.6 : 2.4;
        const Rgb col = row == 0 ? Rgb{0.36, 0.52, 0.45} : Rgb{0.2, 0.34, 0.3};
        cairo_new_path(cr);
        const int n = row == 0 ? 40 : 30;
        for (int i = 0; i < n; ++i) {
          const double x = (i + Hash(i, 140 + row) * 0.5) * W / n;
          const double r = 0.6 + Hash(i, 150 + row) * 0.6;
          Wrapped(c, [&] {
            Circle(cr, x, base + Hash(i, 160 + row) * 0.8, r);
            Source(cr, col);
            cairo_fill(cr);
          });
        }
        Rect(cr, 0, 0, W, base + 0.2);
        Source(cr, col);
        cairo_fill(cr);
      }
      Rect(cr, 0, 0, W, 1.2);
      LinearSource(cr, 0, 1.2, 0, 0, {{0, {0.75, 0.85, 0.65}, 0.0}, {1, {0.75, 0.85, 0.65}, 0.6}});
      cairo_fill(cr);
      break;
    }
  }
}

void PaintHaze(const Canvas& c, int stage) {
  cairo_t* cr = c.Cr;
  Rgb col{0.92, 0.95, 0.9};
  double alpha = 0.55;
  switch (stage) {
    case 1:
      col = {1.0, 0.7, 0.6}, alpha = 0.45;
      break;
    case 2:
      col = {0.9, 0.95, 1.0}, alpha = 0.6;
      break;
    case 3:
      col = {1.0, 0.4, 0.15}, alpha = 0.35;
      break;
    case 4:
      col = {0.45, 0.48, 0.7}, alpha = 0.4;
      break;
    case 5:
      col = {0.78, 0.9, 0.75}, alpha = 0.55;
      break;
    default:
      break;
  }
  RidgePath(c, 0, [&](double x) { return 1.3 + Ridge(x, c.W, {{0.25, 2, 0.3}, {0.15, 5, 1.2}}); });
  LinearSource(cr, 0, c.H, 0, 0, {{0, col, 0.0}, {0.45, col, alpha}, {1, col, alpha * 0.6}});
  cairo_fill(cr);
}

// ------------------------------------------------------------------------------ the middle

void PineTree(const Canvas& c, double x, double y, double h, const Rgb& col, bool hasSnow) {
  cairo_t* cr = c.Cr;
  Rect(cr, x - h * 0.03, y, x + h * 0.03, y + h * 0.25);
  Source(cr, {0.2, 0.13, 0.1});
  cairo_fill(cr);
  for (int t = 0; t < 3; ++t) {
    const double y0 = y + h * (0.15 + t * 0.25), w = h * (0.34 - t * 0.08);
    cairo_new_path(cr);
    cairo_move_to(cr, x - w, y0);
    cairo_line_to(cr, x + w, y0);
    cairo_line_to(cr, x, y0 + h * 0.42);
    cairo_close_path(cr);
    FillInk(c, col.Shade(-0.05 * t), 2);
    if (hasSnow) {
      cairo_new_path(cr);
      cairo_move_to(cr, x - w * 0.45, y0 + h * 0.24);
      cairo_line_to(cr, x, y0 + h * 0.42);
      cairo_line_to(cr, x + w * 0.45, y0 + h * 0.24);
      cairo_curve_to(cr, x + w * 0.2, y0 + h * 0.2, x - w * 0.2, y0 + h * 0.28, x - w * 0.45,
                     y0 + h * 0.24);
      Source(cr, {0.95, 0.97, 1.0});
      cairo_fill(cr);
    }
  }
}

void RoundTree(const Canvas& c, double x, double y, double h, const Rgb& col, int seed) {
  cairo_t* cr = c.Cr;
  Rect(cr, x - h * 0.04, y, x + h * 0.04, y + h * 0.5);
  Source(cr, {0.25, 0.16, 0.12});
  cairo_fill(cr);
  cairo_new_path(cr);
  for (int i = 0; i < 5; ++i) {
    const double a = kPi * (0.1 + 0.8 * i / 4.0);
    Circle(cr, x + std::cos(a) * h * 0.28, y + h * 0.62 + std::sin(a) * h * 0.18,
           h * (0.2 + 0.06 * Hash(seed, i)));
  }
  Circle(cr, x, y + h * 0.6, h * 0.26);
  Source(cr, col);
  cairo_fill(cr);
  Circle(cr, x - h * 0.1, y + h * 0.75, h * 0.12);
  Source(cr, col.Shade(0.25), 0.7);
  cairo_fill(cr);
}

void DeadTree(const Canvas& c, double x, double y, double h, const Rgb& col, int seed) {
  cairo_t* cr = c.Cr;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Source(cr, col);
  cairo_set_line_width(cr, h * 0.07);
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x + h * 0.05, y + h * 0.4, x - h * 0.08, y + h * 0.7, x + h * 0.02, y + h);
  cairo_stroke(cr);
  for (int b = 0; b < 4; ++b) {
    const double by = y + h * (0.45 + b * 0.14),
                 dir = (b % 2 ? 1 : -1) * (0.6 + Hash(seed, b) * 0.4);
    cairo_set_line_width(cr, h * 0.03);
    cairo_move_to(cr, x, by);
    cairo_curve_to(cr, x + dir * h * 0.15, by + h * 0.05, x + dir * h * 0.25, by + h * 0.1,
                   x + dir * h * 0.32, by + h * 0.2);
    cairo_stroke(cr);
  }
  // Roots standing in the water.
  for (int r = -2; r <= 2; ++r) {
    cairo_set_line_width(cr, h * 0.025);
    cairo_move_to(cr, x, y + h * 0.12);
    cairo_curve_to(cr, x + r * h * 0.06, y + h * 0.08, x + r * h * 0.1, y + h * 0.02,
                   x + r * h * 0.14, y - h * 0.02);
    cairo_stroke(cr);
  }
}

void Roof(const Canvas& c, double x, double y, double w, const Rgb& tile, const Rgb& wall) {
  // A curved temple roof over a short wall.
  cairo_t* cr = c.Cr;
  Rect(cr, x - w * 0.38, y, x + w * 0.38, y + w * 0.22);
  FillInk(c, wall, 2);
  const double ry = y + w * 0.22;
  cairo_new_path(cr);
  cairo_move_to(cr, x - w * 0.62, ry + w * 0.06);
  cairo_curve_to(cr, x - w * 0.45, ry + w * 0.02, x - w * 0.35, ry + w * 0.1, x - w * 0.22,
                 ry + w * 0.3);
  cairo_line_to(cr, x + w * 0.22, ry + w * 0.3);
  cairo_curve_to(cr, x + w * 0.35, ry + w * 0.1, x + w * 0.45, ry + w * 0.02, x + w * 0.62,
                 ry + w * 0.06);
  cairo_line_to(cr, x + w * 0.5, ry - w * 0.02);
  cairo_line_to(cr, x - w * 0.5, ry - w * 0.02);
  cairo_close_path(cr);
  FillInk(c, tile, 2);
}

void PaintMid(const Canvas& c, int stage) {
  cairo_t* cr = c.Cr;
  const double W = c.W;
  switch (stage) {
    case 0: {
      auto hill = [&](double x) { return 1.6 + Ridge(x, W, {{0.5, 2, 0.3}, {0.25, 5, 1.1}}); };
      RidgePath(c, 0, hill);
      LinearSource(cr, 0, 2.4, 0, 0, {{0, {0.45, 0.66, 0.35}}, {1, {0.3, 0.5, 0.3}}});
      cairo_fill_preserve(cr);
      Ink(c, 2.5);
      for (int i = 0; i < 9; ++i) {
        const double x = (i + Hash(i, 200) * 0.7) * W / 9;
        const double h = 1.3 + Hash(i, 201) * 1.1;
        Wrapped(c, [&] {
          RoundTree(c, x, hill(x) - 0.15, h, i % 3 ? Rgb{0.27, 0.5, 0.3} : Rgb{0.35, 0.58, 0.28},
                    i);
        });
      }
      break;
    }
    case 1: {
      RidgePath(c, 0, [&](double x) { return 1.2 + Ridge(x, W, {{0.3, 2, 1.0}, {0.15, 6, 0.2}}); });
      Source(cr, {0.3, 0.16, 0.3});
      cairo_fill(cr);
      // A long temple wall with roofs behind it.
      for (int i = 0; i < 3; ++i) {
        const double x = (i + 0.5) * W / 3 + (Hash(i, 210) - 0.5) * 2;
        const double w = 3.2 + Hash(i, 211);
        Wrapped(c, [&] {
          Roof(c, x, 1.9, w * 0.7, {0.35, 0.18, 0.32}, {0.55, 0.3, 0.36});
          Roof(c, x, 1.2, w, {0.28, 0.14, 0.28}, {0.62, 0.32, 0.34});
        });
      }
      Rect(cr, 0, 0, W, 1.35);
      FillInk(c, {0.52, 0.28, 0.33}, 2.5);
      Rect(cr, 0, 1.3, W, 1.5);
      FillInk(c, {0.26, 0.12, 0.26}, 2);
      for (int i = 0; i < 8; ++i) {
        const double x = (i + 0.5) * W / 8;
        RoundTree(c, x + 1.1, 0.9, 1.9 + Hash(i, 212) * 0.6, {0.42, 0.2, 0.35}, i + 300);
      }
      break;
    }
    case 2: {
      auto bank = [&](double x) { return 1.3 + Ridge(x, W, {{0.4, 2, 0.4}, {0.2, 7, 2.1}}); };
      RidgePath(c, 0, bank);
      LinearSource(cr, 0, 2, 0, 0, {{0, {0.93, 0.96, 1.0}}, {1, {0.7, 0.8, 0.93}}});
      cairo_fill_preserve(cr);
      Ink(c, 2.5);
      for (int i = 0; i < 16; ++i) {
        const double x = (i + Hash(i, 220) * 0.8) * W / 16;
        const double h = 1.2 + Hash(i, 221) * 1.4;
        Wrapped(c, [&] { PineTree(c, x, bank(x) - 0.2, h, {0.15, 0.32, 0.38}, true); });
      }
      break;
    }
    case 3: {
      for (int row = 0; row < 2; ++row) {
        const int n = row == 0 ? 7 : 9;
        for (int i = 0; i < n; ++i) {
          const double x = (i + Hash(i, 230 + row) * 0.7) * W / n;
          const double h = (row == 0 ? 3.6 : 2.2) + Hash(i, 232 + row) * 1.2,
                       w = 0.4 + Hash(i, 234 + row) * 0.4;
          Wrapped(c, [&] {
            cairo_new_path(cr);
            cairo_move_to(cr, x - w, 0);
            cairo_curve_to(cr, x - w * 0.6, h * 0.5, x - w * 0.2, h * 0.9, x, h);
            cairo_curve_to(cr, x + w * 0.2, h * 0.9, x + w * 0.6, h * 0.5, x + w, 0);
            cairo_close_path(cr);
            LinearSource(cr, x - w, 0, x + w, 0,
                         {{0, row ? Rgb{0.2, 0.07, 0.07} : Rgb{0.3, 0.1, 0.08}},
                          {1, row ? Rgb{0.1, 0.04, 0.05} : Rgb{0.16, 0.06, 0.06}}});
            cairo_fill_preserve(cr);
            Ink(c, 2);
            // A glowing vein.
            cairo_move_to(cr, x - w * 0.2, h * 0.15);
            cairo_curve_to(cr, x + w * 0.2, h * 0.35, x - w * 0.15, h * 0.55, x + w * 0.05,
                           h * 0.75);
            cairo_set_source_rgba(cr, 1.0, 0.5, 0.12, 0.8);
            cairo_set_line_width(cr, c.Px * 2.5);
            cairo_stroke(cr);
          });
        }
      }
      Rect(cr, 0, 0, W, 1.2);
      LinearSource(cr, 0, 1.2, 0, 0, {{0, {1.0, 0.45, 0.1}, 0.0}, {1, {1.0, 0.5, 0.12}, 0.55}});
      cairo_fill(cr);
      break;
    }
    case 4: {
      auto cliff = [&](double x) {
        return 2.0 + Ridge(x, W, {{0.7, 2, 1.4}, {0.35, 5, 0.5}, {0.12, 13, 0.1}}, 0.6);
      };
      RidgePath(c, 0, cliff);
      LinearSource(cr, 0, 3, 0, 0, {{0, {0.2, 0.2, 0.3}}, {1, {0.12, 0.12, 0.2}}});
      cairo_fill_preserve(cr);
      Ink(c, 2.5);
      for (int i = 0; i < 6; ++i) {
        const double x = (i + Hash(i, 240) * 0.6) * W / 6;
        const double h = 1.3 + Hash(i, 241) * 0.9;
        Wrapped(c, [&] { PineTree(c, x, cliff(x) - 0.1, h, {0.1, 0.16, 0.2}, false); });
      }
      break;
    }
    default: {
      // Still water with dead trees and their reflections.
      Rect(cr, 0, 0, W, 1.5);
      LinearSource(cr, 0, 1.5, 0, 0, {{0, {0.55, 0.68, 0.55}}, {1, {0.22, 0.36, 0.32}}});
      cairo_fill(cr);
      for (int i = 0; i < 7; ++i) {
        const double x = (i + Hash(i, 250) * 0.7) * W / 7;
        const double h = 2.0 + Hash(i, 251) * 1.6;
        Wrapped(c, [&] {
          DeadTree(c, x, 1.25, h, {0.14, 0.2, 0.18}, i);
          cairo_save(cr);
          cairo_translate(cr, 0, 2.5);
          cairo_scale(cr, 1, -0.5);
          DeadTree(c, x, 2.5, h, {0.2, 0.3, 0.27}, i);
          cairo_restore(cr);
        });
      }
      for (int i = 0; i < 10; ++i) {
        const double y = 0.2 + Hash(i, 252) * 1.1, x = Hash(i, 253) * W;
        Wrapped(c, [&] {
          Rect(cr, x, y, x + 1 + Hash(i, 254) * 2, y + c.Px * 2);
          Source(cr, {0.85, 0.95, 0.8}, 0.4);
          cairo_fill(cr);
        });
      }
      break;
    }
  }
}

// ------------------------------------------------------------------------------ landmarks

void Torii(const Canvas& c, const Rgb& red) {
  cairo_t* cr = c.Cr;
  const double cx = c.W / 2;
  for (double x : {cx - 1.7, cx + 1.7}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - 0.18, 0.2);
    cairo_line_to(cr, x + 0.18, 0.2);
    cairo_line_to(cr, x + 0.13, 4.0);
    cairo_line_to(cr, x - 0.13, 4.0);
    cairo_close_path(cr);
    FillInk(c, red, 2.5);
    Rect(cr, x - 0.26, 0.0, x + 0.26, 0.35);
    FillInk(c, {0.12, 0.1, 0.1}, 2);
  }
  Rect(cr, cx - 2.2, 3.3, cx + 2.2, 3.55);
  FillInk(c, red, 2.5);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 2.8, 4.05);
  cairo_curve_to(cr, cx - 1, 3.95, cx + 1, 3.95, cx + 2.8, 4.05);
  cairo_line_to(cr, cx + 2.95, 4.55);
  cairo_curve_to(cr, cx + 1, 4.3, cx - 1, 4.3, cx - 2.95, 4.55);
  cairo_close_path(cr);
  FillInk(c, {0.14, 0.1, 0.1}, 2.5);
  Rect(cr, cx - 0.25, 3.55, cx + 0.25, 4.05);
  FillInk(c, red.Shade(-0.2), 2);
}

void Pagoda(const Canvas& c, const Rgb& roof, const Rgb& wall, bool hasSnow) {
  cairo_t* cr = c.Cr;
  const double cx = c.W / 2;
  Rect(cr, cx - 1.4, 0, cx + 1.4, 0.3);
  FillInk(c, {0.45, 0.42, 0.45}, 2);
  for (int t = 0; t < 4; ++t) {
    const double y = 0.3 + t * 1.0, w = 2.4 - t * 0.38;
    Rect(cr, cx - w * 0.35, y, cx + w * 0.35, y + 0.62);
    FillInk(c, wall, 2);
    for (double wx = -w * 0.22; wx <= w * 0.23; wx += w * 0.22) {
      Rect(cr, cx + wx - 0.06, y + 0.12, cx + wx + 0.06, y + 0.45);
      Source(cr, {1.0, 0.82, 0.4}, 0.9);
      cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.62, y + 0.8);
    cairo_curve_to(cr, cx - w * 0.45, y + 0.62, cx - w * 0.3, y + 0.66, cx - w * 0.2, y + 0.98);
    cairo_line_to(cr, cx + w * 0.2, y + 0.98);
    cairo_curve_to(cr, cx + w * 0.3, y + 0.66, cx + w * 0.45, y + 0.62, cx + w * 0.62, y + 0.8);
    cairo_line_to(cr, cx + w * 0.4, y + 0.58);
    cairo_line_to(cr, cx - w * 0.4, y + 0.58);
    cairo_close_path(cr);
    FillInk(c, roof, 2.5);
    if (hasSnow) {
      Rect(cr, cx - w * 0.22, y + 0.9, cx + w * 0.22, y + 0.99);
      Source(cr, {0.96, 0.98, 1.0});
      cairo_fill(cr);
    }
  }
  cairo_move_to(cr, cx, 4.3);
  cairo_line_to(cr, cx, 4.95);
  cairo_set_line_width(cr, c.Px * 4);
  Source(cr, {0.9, 0.7, 0.25});
  cairo_stroke(cr);
}

void Idol(const Canvas& c) {
  // An obsidian obelisk with a burning rune, fire bowls on each side.
  cairo_t* cr = c.Cr;
  const double cx = c.W / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 0.7, 0);
  cairo_line_to(cr, cx + 0.7, 0);
  cairo_line_to(cr, cx + 0.45, 3.9);
  cairo_line_to(cr, cx, 4.5);
  cairo_line_to(cr, cx - 0.45, 3.9);
  cairo_close_path(cr);
  LinearSource(cr, cx - 0.7, 0, cx + 0.7, 0, {{0, {0.22, 0.12, 0.16}}, {1, {0.08, 0.04, 0.06}}});
  cairo_fill_preserve(cr);
  Ink(c, 2.5);
  Circle(cr, cx, 2.6, 0.9);
  RadialSource(cr, cx, 2.6, 0.9, {{0, {1.0, 0.6, 0.2}, 0.7}, {1, {1.0, 0.3, 0.05}, 0}});
  cairo_fill(cr);
  cairo_move_to(cr, cx, 3.1);
  cairo_line_to(cr, cx - 0.22, 2.6);
  cairo_line_to(cr, cx, 2.1);
  cairo_line_to(cr, cx + 0.22, 2.6);
  cairo_close_path(cr);
  Source(cr, {1.0, 0.8, 0.35});
  cairo_fill(cr);
  for (double x : {cx - 2.0, cx + 2.0}) {
    Rect(cr, x - 0.12, 0, x + 0.12, 1.1);
    FillInk(c, {0.2, 0.12, 0.12}, 2);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 0.45, 1.1);
    cairo_line_to(cr, x + 0.45, 1.1);
    cairo_line_to(cr, x + 0.3, 0.9);
    cairo_line_to(cr, x - 0.3, 0.9);
    cairo_close_path(cr);
    FillInk(c, {0.3, 0.16, 0.14}, 2);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 0.35, 1.1);
    cairo_curve_to(cr, x - 0.3, 1.6, x - 0.05, 1.7, x, 2.2);
    cairo_curve_to(cr, x + 0.1, 1.7, x + 0.35, 1.5, x + 0.35, 1.1);
    cairo_close_path(cr);
    LinearSource(cr, 0, 2.2, 0, 1.1, {{0, {1.0, 0.85, 0.3}}, {1, {1.0, 0.35, 0.05}}});
    cairo_fill(cr);
  }
}

void Hut(const Canvas& c) {
  // A fisher's hut on stilts with a lit window.
  cairo_t* cr = c.Cr;
  const double cx = c.W / 2;
  for (double x : {cx - 1.4, cx - 0.5, cx + 0.5, cx + 1.4}) {
    Rect(cr, x - 0.08, 0, x + 0.08, 1.6);
    FillInk(c, {0.25, 0.18, 0.12}, 2);
  }
  Rect(cr, cx - 1.8, 1.5, cx + 1.8, 1.7);
  FillInk(c, {0.4, 0.28, 0.17}, 2);
  Rect(cr, cx - 1.5, 1.7, cx + 1.5, 3.2);
  FillInk(c, {0.42, 0.32, 0.22}, 2.5);
  for (double y = 1.95; y < 3.2; y += 0.3) {
    cairo_move_to(cr, cx - 1.5, y);
    cairo_line_to(cr, cx + 1.5, y);
  }
  cairo_set_source_rgba(cr, 0.2, 0.14, 0.1, 0.6);
  cairo_set_line_width(cr, c.Px * 1.5);
  cairo_stroke(cr);
  Rect(cr, cx + 0.3, 2.2, cx + 0.9, 2.8);
  FillInk(c, {1.0, 0.8, 0.4}, 2);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 2.1, 3.0);
  cairo_line_to(cr, cx, 4.4);
  cairo_line_to(cr, cx + 2.1, 3.0);
  cairo_close_path(cr);
  FillInk(c, {0.55, 0.48, 0.3}, 2.5);
  for (int i = 0; i < 8; ++i) {
    const double t = (i + 0.5) / 8;
    cairo_move_to(cr, cx - 2.1 + 4.2 * t, 3.0 + 1.4 * (1 - std::abs(2 * t - 1)));
    cairo_line_to(cr, cx - 2.1 + 4.2 * t + 0.05, 2.9);
  }
  cairo_set_source_rgba(cr, 0.3, 0.25, 0.15, 0.7);
  cairo_set_line_width(cr, c.Px * 1.5);
  cairo_stroke(cr);
}

void PaintProp(const Canvas& c, int stage) {
  switch (stage) {
    case 0:
      Torii(c, {0.85, 0.2, 0.15});
      break;
    case 1:
      Pagoda(c, {0.25, 0.14, 0.22}, {0.75, 0.3, 0.25}, false);
      break;
    case 2:
      Pagoda(c, {0.2, 0.35, 0.55}, {0.55, 0.72, 0.85}, true);
      break;
    case 3:
      Idol(c);
      break;
    case 4:
      Torii(c, {0.55, 0.12, 0.15});
      break;
    default:
      Hut(c);
      break;
  }
}

// ----------------------------------------------------------------------- the near layer

void Bamboo(const Canvas& c, double x, double w, double top, const Rgb& col, int seed) {
  cairo_t* cr = c.Cr;
  Rect(cr, x - w / 2, 0, x + w / 2, top);
  LinearSource(cr, x - w / 2, 0, x + w / 2, 0,
               {{0, col.Shade(0.25)}, {0.4, col}, {1, col.Shade(-0.35)}});
  cairo_fill_preserve(cr);
  Ink(c, 2.5);
  for (double y = 0.4 + Hash(seed, 1) * 0.5; y < top; y += 0.9 + Hash(seed, 2) * 0.3) {
    Rect(cr, x - w / 2 - c.Px, y, x + w / 2 + c.Px, y + w * 0.12);
    Source(cr, col.Shade(-0.45));
    cairo_fill(cr);
    // A leaf spray at some joints.
    if (Hash(seed, static_cast<int>(y * 10)) > 0.6) {
      const double dir = Hash(seed, static_cast<int>(y * 7)) > 0.5 ? 1 : -1;
      for (int l = 0; l < 3; ++l) {
        const double ang = dir * (0.25 + l * 0.3);
        cairo_save(cr);
        cairo_translate(cr, x + dir * w * 0.5, y);
        cairo_rotate(cr, -ang);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, dir * 0.3, 0.12, dir * 0.6, 0.08, dir * 0.85, -0.05);
        cairo_curve_to(cr, dir * 0.55, -0.06, dir * 0.3, -0.05, 0, 0);
        cairo_restore(cr);
        FillInk(c, col.Mix({0.2, 0.45, 0.15}, 0.5).Shade(0.1 * l), 1.5);
      }
    }
  }
}

void Lantern(const Canvas& c, double x, double y, double s, const Rgb& paper) {
  cairo_t* cr = c.Cr;
  cairo_move_to(cr, x, y + s * 0.6);
  cairo_line_to(cr, x, y + s * 1.4);
  cairo_set_line_width(cr, c.Px * 2);
  Source(cr, {0.1, 0.06, 0.06});
  cairo_stroke(cr);
  Circle(cr, x, y, s * 2.2);
  RadialSource(cr, x, y, s * 2.2, {{0, paper, 0.45}, {1, paper, 0}});
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s * 0.5, s * 0.62);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  RadialSource(cr, x, y, s * 0.62, {{0, paper.Shade(0.6)}, {1, paper}});
  cairo_fill_preserve(cr);
  Ink(c, 2);
  Rect(cr, x - s * 0.25, y + s * 0.55, x + s * 0.25, y + s * 0.68);
  Rect(cr, x - s * 0.25, y - s * 0.68, x + s * 0.25, y - s * 0.55);
  Source(cr, {0.12, 0.08, 0.08});
  cairo_fill(cr);
}

void PaintNear(const Canvas& c, int stage) {
  cairo_t* cr = c.Cr;
  const double W = c.W, H = c.H;
  switch (stage) {
    case 0: {
      // Bamboo stalks in two depths, the far ones paler.
      for (int i = 0; i < 7; ++i) {
        const double x = (i + Hash(i, 300) * 0.8) * W / 7;
        Wrapped(c, [&] { Bamboo(c, x, 0.16 + Hash(i, 301) * 0.06, H, {0.5, 0.68, 0.4}, i + 10); });
      }
      for (int i = 0; i < 4; ++i) {
        const double x = (i + Hash(i, 302) * 0.8) * W / 4;
        Wrapped(c, [&] { Bamboo(c, x, 0.26 + Hash(i, 303) * 0.08, H, {0.38, 0.6, 0.26}, i + 20); });
      }
      break;
    }
    case 1: {
      // A temple veranda: red columns, a beam across the top and paper lanterns.
      Rect(cr, 0, H - 0.75, W, H - 0.35);
      FillInk(c, {0.55, 0.12, 0.1}, 3);
      Rect(cr, 0, H - 0.35, W, H);
      FillInk(c, {0.2, 0.1, 0.14}, 3);
      for (int i = 0; i < 2; ++i) {
        const double x = (i + 0.25) * W / 2;
        Rect(cr, x - 0.5, 0.1, x + 0.5, 0.45);
        FillInk(c, {0.55, 0.5, 0.5}, 2.5);
        Rect(cr, x - 0.28, 0.45, x + 0.28, H - 0.75);
        LinearSource(
            cr, x - 0.28, 0, x + 0.28, 0,
            {{0, {0.85, 0.25, 0.16}}, {0.35, {0.75, 0.18, 0.12}}, {1, {0.45, 0.08, 0.08}}});
        cairo_fill_preserve(cr);
        Ink(c, 3);
        Lantern(c, x + W / 4, H - 1.6, 0.35, {1.0, 0.55, 0.25});
      }
      break;
    }
    case 2: {
      // Ice pillars and icicles hanging from an ice ledge.
      for (int i = 0; i < 3; ++i) {
        const double x = (i + 0.3 + Hash(i, 310) * 0.4) * W / 3, w = 0.35 + Hash(i, 311) * 0.3;
        const double top = 2.0 + Hash(i, 312) * 2.0;
        cairo_new_path(cr);
        cairo_move_to(cr, x - w, 0);
        cairo_line_to(cr, x - w * 0.8, top);
        cairo_line_to(cr, x, top + w * 1.4);
        cairo_line_to(cr, x + w * 0.8, top);
        cairo_line_to(cr, x + w, 0);
        cairo_close_path(cr);
        LinearSource(cr, x - w, 0, x + w, 0,
                     {{0, {0.85, 0.95, 1.0}}, {0.45, {0.55, 0.8, 0.95}}, {1, {0.3, 0.5, 0.8}}});
        cairo_fill_preserve(cr);
        Ink(c, 2.5);
        cairo_move_to(cr, x - w * 0.4, 0.2);
        cairo_line_to(cr, x - w * 0.3, top);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_set_line_width(cr, c.Px * 3);
        cairo_stroke(cr);
      }
      RidgePath(c, H, [&](double x) {
        const double drip = std::pow(std::abs(std::sin(kPi * 18 * x / W)), 8.0) * 0.9;
        return H - 0.5 + 0.1 * std::sin(2 * kPi * 3 * x / W) - drip;
      });
      LinearSource(cr, 0, H, 0, H - 1.2, {{0, {0.9, 0.97, 1.0}}, {1, {0.55, 0.78, 0.95}}});
      cairo_fill_preserve(cr);
      Ink(c, 2.5);
      break;
    }
    case 3: {
      // Rock columns with burning veins and braziers.
      for (int i = 0; i < 2; ++i) {
        const double x = (i + 0.3 + Hash(i, 320) * 0.3) * W / 2, w = 0.7 + Hash(i, 321) * 0.3;
        cairo_new_path(cr);
        cairo_move_to(cr, x - w, 0);
        cairo_curve_to(cr, x - w * 0.7, H * 0.4, x - w * 0.9, H * 0.7, x - w * 0.6, H);
        cairo_line_to(cr, x + w * 0.7, H);
        cairo_curve_to(cr, x + w * 0.9, H * 0.6, x + w * 0.6, H * 0.3, x + w, 0);
        cairo_close_path(cr);
        LinearSource(cr, x - w, 0, x + w, 0, {{0, {0.32, 0.14, 0.12}}, {1, {0.12, 0.05, 0.06}}});
        cairo_fill_preserve(cr);
        Ink(c, 3);
        for (int v = 0; v < 3; ++v) {
          const double y0 = 0.6 + v * 1.5;
          cairo_move_to(cr, x - w * 0.5, y0);
          cairo_curve_to(cr, x, y0 + 0.3, x - w * 0.2, y0 + 0.8, x + w * 0.4, y0 + 1.1);
          cairo_set_source_rgba(cr, 1.0, 0.55, 0.15, 0.9);
          cairo_set_line_width(cr, c.Px * 3);
          cairo_stroke(cr);
        }
      }
      break;
    }
    case 4: {
      // A wooden fence with war banners that whip in the wind.
      Rect(cr, 0, 0.9, W, 1.05);
      FillInk(c, {0.35, 0.24, 0.18}, 2.5);
      Rect(cr, 0, 0.35, W, 0.5);
      FillInk(c, {0.35, 0.24, 0.18}, 2.5);
      for (int i = 0; i < 8; ++i) {
        const double x = (i + 0.5) * W / 8;
        Rect(cr, x - 0.07, 0, x + 0.07, 1.3);
        FillInk(c, {0.28, 0.18, 0.14}, 2);
      }
      for (int i = 0; i < 2; ++i) {
        const double x = (i + 0.3) * W / 2;
        Rect(cr, x - 0.06, 0, x + 0.06, H - 0.3);
        FillInk(c, {0.2, 0.14, 0.12}, 2);
        cairo_new_path(cr);
        cairo_move_to(cr, x + 0.06, H - 0.5);
        cairo_curve_to(cr, x + 0.5, H - 0.3, x + 0.9, H - 0.7, x + 1.3, H - 0.55);
        cairo_line_to(cr, x + 1.15, H - 2.8);
        cairo_curve_to(cr, x + 0.8, H - 2.9, x + 0.4, H - 2.6, x + 0.06, H - 2.8);
        cairo_close_path(cr);
        LinearSource(cr, x, 0, x + 1.3, 0, {{0, {0.75, 0.15, 0.15}}, {1, {0.5, 0.08, 0.12}}});
        cairo_fill_preserve(cr);
        Ink(c, 2.5);
        Circle(cr, x + 0.65, H - 1.65, 0.3);
        FillInk(c, {0.95, 0.9, 0.8}, 2);
      }
      break;
    }
    default: {
      // Pier posts with a sagging rope and a lantern.
      for (int i = 0; i < 2; ++i) {
        const double x = (i + 0.25) * W / 2;
        Rect(cr, x - 0.2, 0, x + 0.2, 2.9 + i * 0.3);
        LinearSource(cr, x - 0.2, 0, x + 0.2, 0, {{0, {0.45, 0.35, 0.24}}, {1, {0.22, 0.16, 0.1}}});
        cairo_fill_preserve(cr);
        Ink(c, 2.5);
        Circle(cr, x, 2.9 + i * 0.3, 0.2);
        FillInk(c, {0.4, 0.3, 0.2}, 2);
      }
      Wrapped(c, [&] {
        for (int i = 0; i < 2; ++i) {
          const double x0 = (i + 0.25) * W / 2, x1 = x0 + W / 2;
          cairo_move_to(cr, x0, 2.6);
          cairo_curve_to(cr, x0 + 2, 1.9, x1 - 2, 1.9, x1, 2.6);
        }
        cairo_set_line_width(cr, c.Px * 4);
        Source(cr, {0.55, 0.45, 0.3});
        cairo_stroke(cr);
      });
      Lantern(c, 0.25 * W / 2 + 0.45, 2.2, 0.28, {0.9, 1.0, 0.55});
      // Fireflies.
      for (int i = 0; i < 14; ++i) {
        const double x = Hash(i, 330) * W, y = 0.8 + Hash(i, 331) * (H - 1.5);
        Wrapped(c, [&] {
          Circle(cr, x, y, 0.12);
          RadialSource(cr, x, y, 0.12, {{0, {0.95, 1.0, 0.6}, 0.9}, {1, {0.8, 1.0, 0.4}, 0}});
          cairo_fill(cr);
        });
      }
      break;
    }
  }
}

// -------------------------------------------------------------------------------- grounds

struct GroundLook {
  Rgb Far, Near, Line, Edge;
};

GroundLook GroundOf(int stage) {
  switch (stage) {
    case 0:
      return {{0.72, 0.6, 0.42}, {0.84, 0.7, 0.5}, {0.55, 0.42, 0.28}, {0.35, 0.55, 0.25}};
    case 1:
      return {{0.5, 0.42, 0.46}, {0.72, 0.62, 0.6}, {0.36, 0.28, 0.32}, {0.3, 0.2, 0.24}};
    case 2:
      return {{0.74, 0.84, 0.95}, {0.94, 0.97, 1.0}, {0.62, 0.75, 0.9}, {0.55, 0.75, 0.95}};
    case 3:
      return {{0.16, 0.08, 0.08}, {0.3, 0.16, 0.14}, {1.0, 0.45, 0.12}, {0.12, 0.05, 0.05}};
    case 4:
      return {{0.22, 0.23, 0.32}, {0.38, 0.38, 0.48}, {0.14, 0.14, 0.22}, {0.12, 0.12, 0.2}};
    default:
      return {{0.36, 0.28, 0.2}, {0.55, 0.42, 0.28}, {0.25, 0.18, 0.12}, {0.3, 0.45, 0.38}};
  }
}

void PaintFloor(const Canvas& c, int stage) {
  cairo_t* cr = c.Cr;
  const double W = c.W, H = c.H;
  const GroundLook g = GroundOf(stage);
  const double kEdge = 0.3;  // the back edge of the stage
  Rect(cr, 0, 0, W, H);
  LinearSource(cr, 0, H, 0, 0, {{0, g.Far}, {1, g.Near}});
  cairo_fill(cr);
  // Rows get narrower towards the back, which reads as depth on a flat strip.
  std::array<double, 12> rows{};
  int rowCount = 0;
  for (double y = H - kEdge, step = 0.3; y > 0 && rowCount < 12; step *= 1.28, y -= step)
    rows[rowCount++] = y;
  const bool isCracked = stage == 3;
  switch (stage) {
    case 0:
    case 4: {
      // Packed earth (or wet rock) with scattered stones.
      for (int i = 0; i < 40; ++i) {
        const double y = Hash(i, 400) * (H - 0.6), x = Hash(i, 401) * W;
        const double s = (0.05 + Hash(i, 402) * 0.12) * (1.2 - y / H);
        Wrapped(c, [&] {
          cairo_save(cr);
          cairo_translate(cr, x, y);
          cairo_scale(cr, s * 1.6, s);
          Circle(cr, 0, 0, 1);
          cairo_restore(cr);
          Source(cr, stage == 0 ? g.Line : g.Near.Shade(0.15), 0.8);
          cairo_fill(cr);
        });
      }
      for (int r = 0; r < rowCount; ++r) {
        Rect(cr, 0, rows[r] - c.Px, W, rows[r] + c.Px);
        Source(cr, g.Line, 0.18);
        cairo_fill(cr);
      }
      if (stage == 4) {
        for (int i = 0; i < 6; ++i) {
          const double y = 0.4 + Hash(i, 403) * (H - 1.2), x = Hash(i, 404) * W,
                       w = 0.8 + Hash(i, 405) * 1.2;
          Wrapped(c, [&] {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, w, 0.12);
            Circle(cr, 0, 0, 1);
            cairo_restore(cr);
            Source(cr, {0.55, 0.6, 0.85}, 0.45);
            cairo_fill(cr);
          });
        }
      }
      break;
    }
    case 5: {
      // Boardwalk planks running along the strip, nailed to cross beams.
      for (int r = 0; r < rowCount; ++r) {
        Rect(cr, 0, rows[r] - c.Px * 1.5, W, rows[r] + c.Px * 1.5);
        Source(cr, g.Line);
        cairo_fill(cr);
        const double off = Hash(r, 410) * W;
        for (int k = 0; k < 3; ++k) {
          const double x = std::fmod(off + k * W / 3, W);
          const double y0 = rows[r], y1 = r + 1 < rowCount ? rows[r + 1] : 0;
          Wrapped(c, [&] {
            Rect(cr, x - c.Px * 1.5, y1, x + c.Px * 1.5, y0);
            Source(cr, g.Line);
            cairo_fill(cr);
          });
        }
      }
      break;
    }
    default: {
      // Tiles or slabs: rows with staggered joints.
      for (int r = 0; r < rowCount; ++r) {
        Rect(cr, 0, rows[r] - c.Px * 1.2, W, rows[r] + c.Px * 1.2);
        Source(cr, g.Line, isCracked ? 0.0 : 0.9);
        cairo_fill(cr);
        const double y0 = rows[r], y1 = r + 1 < rowCount ? rows[r + 1] : 0;
        const double tile = (y0 - y1) * 3.2;
        const int n = std::max(1, static_cast<int>(std::round(W / tile)));
        for (int k = 0; k < n; ++k) {
          const double x = (k + (r % 2) * 0.5) * W / n;
          Wrapped(c, [&] {
            if (isCracked) {
              // Slab joints: dark seams, the lava shows only in the cracks below.
              Rect(cr, x - c.Px * 1.5, y1, x + c.Px * 1.5, y0);
              Source(cr, {0.06, 0.02, 0.02}, 0.9);
              cairo_fill(cr);
            } else {
              Rect(cr, x - c.Px * 1.2, y1, x + c.Px * 1.2, y0);
              Source(cr, g.Line, 0.9);
              cairo_fill(cr);
              // A light top edge on each tile.
              Rect(cr, x + c.Px * 1.2, y0 - c.Px * 3.5, x + W / n - c.Px * 1.2, y0 - c.Px * 1.2);
              Source(cr, g.Near.Shade(0.3), 0.5);
              cairo_fill(cr);
            }
          });
        }
        if (isCracked) {
          Rect(cr, 0, y0 - c.Px * 1.5, W, y0 + c.Px * 1.5);
          Source(cr, {0.06, 0.02, 0.02}, 0.9);
          cairo_fill(cr);
        }
      }
      if (isCracked) {
        // Glowing cracks that wander across the slabs.
        for (int i = 0; i < 16; ++i) {
          double x = Hash(i, 440) * W, y = 0.3 + Hash(i, 441) * (H - 1.0);
          const double scale = 0.5 + 0.5 * (1 - y / H);
          Wrapped(c, [&] {
            double px = x, py = y;
            cairo_move_to(cr, px, py);
            for (int k = 0; k < 5; ++k) {
              px += (0.25 + Hash(i * 7 + k, 442) * 0.35) * scale;
              py += (Hash(i * 7 + k, 443) - 0.5) * 0.18 * scale;
              cairo_line_to(cr, px, py);
            }
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_source_rgba(cr, 1.0, 0.35, 0.05, 0.35);
            cairo_set_line_width(cr, c.Px * 9 * scale);
            cairo_stroke_preserve(cr);
            cairo_set_source_rgba(cr, 1.0, 0.75, 0.3, 0.95);
            cairo_set_line_width(cr, c.Px * 2.5 * scale);
            cairo_stroke(cr);
          });
        }
      }
      if (stage == 2) {
        for (int i = 0; i < 8; ++i) {
          const double x = Hash(i, 420) * W, y = 0.3 + Hash(i, 421) * (H - 1.2);
          Wrapped(c, [&] {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 0.5, y + 0.02);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
            cairo_set_line_width(cr, c.Px * 2);
            cairo_stroke(cr);
          });
        }
      }
      break;
    }
  }
  // The back edge of the stage: a curb, a grass line or a snow bank.
  Rect(cr, 0, H - kEdge, W, H);
  LinearSource(cr, 0, H, 0, H - kEdge, {{0, g.Edge.Shade(-0.2)}, {1, g.Edge}});
  cairo_fill(cr);
  if (stage == 0 || stage == 5) {
    for (int i = 0; i < 60; ++i) {
      const double x = (i + Hash(i, 430)) * W / 60, h = 0.12 + Hash(i, 431) * 0.18;
      Wrapped(c, [&] {
        cairo_move_to(cr, x - 0.05, H - kEdge);
        cairo_line_to(cr, x, H - kEdge - h);
        cairo_line_to(cr, x + 0.05, H - kEdge);
        cairo_close_path(cr);
        Source(cr, g.Edge);
        cairo_fill(cr);
      });
    }
  }
  Rect(cr, 0, H - kEdge - c.Px * 1.5, W, H - kEdge + c.Px * 1.5);
  Source(cr, {0.07, 0.04, 0.08}, 0.6);
  cairo_fill(cr);
  // Shade towards the back so the fighters stand out on the lit front.
  Rect(cr, 0, 0, W, H - kEdge);
  LinearSource(cr, 0, H - kEdge, 0, 0,
               {{0, {0, 0, 0}, 0.28}, {0.5, {0, 0, 0}, 0.0}, {1, {0, 0, 0}, 0.12}});
  cairo_fill(cr);
}

void PaintFore(const Canvas& c, int stage) {
  cairo_t* cr = c.Cr;
  const double W = c.W;
  Rgb col{0.08, 0.16, 0.08};
  switch (stage) {
    case 1:
      col = {0.16, 0.07, 0.12};
      break;
    case 2:
      col = {0.5, 0.62, 0.8};
      break;
    case 3:
      col = {0.08, 0.03, 0.03};
      break;
    case 4:
      col = {0.05, 0.05, 0.1};
      break;
    case 5:
      col = {0.12, 0.24, 0.16};
      break;
    default:
      break;
  }
  if (stage == 2 || stage == 3 || stage == 4) {
    // Snow drifts or rocks along the front.
    for (int i = 0; i < 5; ++i) {
      const double x = (i + Hash(i, 500) * 0.6) * W / 5, w = 0.9 + Hash(i, 501) * 0.9;
      const double h = 0.35 + Hash(i, 502) * 0.45;
      Wrapped(c, [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, x - w, 0);
        if (stage == 2) {
          cairo_curve_to(cr, x - w * 0.7, h, x + w * 0.6, h * 1.1, x + w, 0);
        } else {
          cairo_line_to(cr, x - w * 0.6, h * 0.7);
          cairo_line_to(cr, x - w * 0.1, h);
          cairo_line_to(cr, x + w * 0.5, h * 0.8);
          cairo_line_to(cr, x + w, 0);
        }
        cairo_close_path(cr);
        FillInk(c, col, 3);
      });
    }
    if (stage == 3) {
      for (int i = 0; i < 12; ++i) {
        const double x = Hash(i, 510) * W, y = 0.2 + Hash(i, 511) * 1.1;
        Wrapped(c, [&] {
          Circle(cr, x, y, 0.06);
          RadialSource(cr, x, y, 0.06, {{0, {1.0, 0.8, 0.3}, 1}, {1, {1.0, 0.4, 0.1}, 0}});
          cairo_fill(cr);
        });
      }
    }
    Rect(cr, 0, 0, W, 0.15);
    Source(cr, col);
    cairo_fill(cr);
    return;
  }
  // Grass and reeds: tall thin blades leaning in the wind.
  const int blades = stage == 5 ? 70 : 110;
  for (int i = 0; i < blades; ++i) {
    const double x = Hash(i, 520) * W;
    if (Hash(i, 525) < 0.35) continue;  // gaps between tufts
    const double h = (stage == 5 ? 0.55 : 0.35) + Hash(i, 521) * (stage == 5 ? 0.45 : 0.45),
                 lean = (Hash(i, 522) - 0.3) * 0.35;
    Wrapped(c, [&] {
      cairo_new_path(cr);
      cairo_move_to(cr, x - 0.05, 0);
      cairo_curve_to(cr, x - 0.02, h * 0.5, x + lean * 0.5, h * 0.8, x + lean, h);
      cairo_curve_to(cr, x + lean * 0.4, h * 0.75, x + 0.04, h * 0.45, x + 0.06, 0);
      cairo_close_path(cr);
      Source(cr, col.Shade(Hash(i, 523) * 0.15));
      cairo_fill(cr);
    });
  }
  Rect(cr, 0, 0, W, 0.12);
  Source(cr, col);
  cairo_fill(cr);
}

// ------------------------------------------------------------------------------- masks

void PaintMask(const Canvas& c, int stage) {
  cairo_t* cr = c.Cr;
  Rgb col{0.35, 0.02, 0.05};
  switch (stage) {
    case 1:
      col = {0.22, 0.02, 0.2};
      break;
    case 2:
      col = {0.02, 0.08, 0.25};
      break;
    case 3:
      col = {0.3, 0.02, 0.0};
      break;
    case 4:
      col = {0.12, 0.0, 0.2};
      break;
    case 5:
      col = {0.05, 0.18, 0.05};
      break;
    default:
      break;
  }
  Rect(cr, 0, 0, c.W, c.H);
  // Darkest high in the sky, where the boss looms; the horizon keeps some light.
  LinearSource(cr, 0, c.H, 0, 0,
               {{0, col, 0.9}, {0.4, col, 0.78}, {0.75, col, 0.55}, {1, col, 0.4}});
  cairo_fill(cr);
}

void Paint(const ScenePicture& p, const Canvas& c) {
  switch (p.Layer) {
    case Sky:
      PaintSky(c, p.Stage);
      break;
    case Clouds:
      PaintClouds(c, p.Stage);
      break;
    case Far:
      PaintFar(c, p.Stage);
      break;
    case Haze:
      PaintHaze(c, p.Stage);
      break;
    case Mid:
      PaintMid(c, p.Stage);
      break;
    case Prop:
      PaintProp(c, p.Stage);
      break;
    case Near:
      PaintNear(c, p.Stage);
      break;
    case Floor:
      PaintFloor(c, p.Stage);
      break;
    case Fore:
      PaintFore(c, p.Stage);
      break;
    case Mask:
      PaintMask(c, p.Stage);
      break;
    default:
      break;
  }
}

double DensityAt(const ScenePicture& p, double pixelsPerUnit) {
  // Perspective: a plane twice as far from the camera shows half as many pixels per unit.
  return pixelsPerUnit * ScenePainter::kCameraDistance / (ScenePainter::kCameraDistance + p.Depth);
}

}  // namespace

const ScenePicture* ScenePainter::Find(std::string_view name) {
  for (const ScenePicture& p : kPictures)
    if (p.Name == name) return &p;
  return nullptr;
}

std::vector<std::string> ScenePainter::Names() {
  std::vector<std::string> names;
  for (const ScenePicture& p : kPictures) names.emplace_back(p.Name);
  return names;
}

std::string ScenePainter::MaskPictureName(int backgroundIndex) {
  return "bg_mask_" + std::to_string(backgroundIndex % kStageCount + 1);
}

int ScenePainter::PixelWidth(const ScenePicture& picture, double pixelsPerUnit) {
  return std::clamp(static_cast<int>(std::ceil(picture.Width * DensityAt(picture, pixelsPerUnit))),
                    1, kMaxPixels);
}

int ScenePainter::PixelHeight(const ScenePicture& picture, double pixelsPerUnit) {
  return std::clamp(static_cast<int>(std::ceil(picture.Height * DensityAt(picture, pixelsPerUnit))),
                    1, kMaxPixels);
}

bool ScenePainter::Bake(std::string_view name, double pixelsPerUnit, BakedImage& out,
                        std::string& error) {
  out = BakedImage{};
  const ScenePicture* picture = Find(name);
  if (!picture) {
    error = "no scenery picture is named \"" + std::string(name) + "\"";
    return false;
  }
  if (!(pixelsPerUnit > 0.0) || pixelsPerUnit > 4096.0) {
    error = "pixels per unit must be above 0 and at most 4096";
    return false;
  }
  const int w = PixelWidth(*picture, pixelsPerUnit);
  const int h = PixelHeight(*picture, pixelsPerUnit);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  // Picture space: world units, y up from the bottom edge.
  cairo_scale(cr, w / picture->Width, -h / picture->Height);
  cairo_translate(cr, 0, -picture->Height);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const Canvas canvas{cr, picture->Width, picture->Height, picture->Width / w};
  Paint(*picture, canvas);
  cairo_destroy(cr);
  cairo_surface_flush(surface);

  BakedImage::FromCairo(surface, out);
  cairo_surface_destroy(surface);
  return true;
}

}  // namespace torvik
