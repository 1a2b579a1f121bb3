#include "engine/render/SoftwareRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/platform/WorkerThreads.h"
#include "engine/render/TextureStore.h"

// The vector helpers below are all inlined within this file; their calling convention is moot.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace eng {

namespace {

using Primitive = SoftwareRasterizer::Primitive;

// Rows per band: small enough that two threads share a frame evenly, large enough that an item
// rarely spans many bands (each band sets up the items it touches again).
constexpr int kBandRows = 48;
// Corners farther than this outside the frame are clipped first, so edge stepping stays in range.
constexpr float kGuard = 8192;
// Texels a picture may drift from 1:1 over its shown width and height, both ends together, and
// still be drawn at 1:1: a picture baked for its drawn size is rounded up to whole pixels, so it
// comes up to a pixel larger than it is drawn, and 1:1 shows it within a texel at either end.
constexpr double kStraightDrift = 2.0;
// Texel steps (16.16) within this of one texel a pixel take the near-straight path: stretches of
// at least eight pixels between repeated or skipped texels.
constexpr std::int32_t kNearStraightSlack = 65536 / 8;

// Levels (of 255) a merged shape's colour may differ from its triangles' at a corner (and so
// anywhere): colours come to the rasteriser rounded to whole levels, so a colour plane fitted
// through some corners misses the others by up to a level.
constexpr double kFlatColourSlack = 1.0;

enum class Tint : std::int32_t { None = 0, Alpha = 1, Rgba = 2, Varying = 3 };

[[gnu::always_inline]] inline std::uint32_t Mul255(std::uint32_t a, std::uint32_t b) {
  std::uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// All four channels times k / 255, rounded, two channels per multiply.
[[gnu::always_inline]] inline std::uint32_t Scale(std::uint32_t p, std::uint32_t k) {
  std::uint32_t rb = (p & 0x00FF00FFu) * k + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t ag = ((p >> 8) & 0x00FF00FFu) * k + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return rb | ag;
}

// Each channel by its own factor: f is r, g, b, a.
[[gnu::always_inline]] inline std::uint32_t ScaleChannels(std::uint32_t p, const std::uint8_t* f) {
  return (Mul255(p >> 24, f[3]) << 24) | (Mul255((p >> 16) & 0xFF, f[0]) << 16) |
         (Mul255((p >> 8) & 0xFF, f[1]) << 8) | Mul255(p & 0xFF, f[2]);
}

// Colour channels added with saturation; the frame's alpha stays as it was.
[[gnu::always_inline]] inline std::uint32_t AddSaturate(std::uint32_t d, std::uint32_t s) {
  std::uint32_t rb = (d & 0x00FF00FFu) + (s & 0x00FF00FFu);
  std::uint32_t g = (d & 0x0000FF00u) + (s & 0x0000FF00u);
  std::uint32_t m = rb & 0x01000100u;
  rb = (rb | (m - (m >> 8))) & 0x00FF00FFu;
  m = g & 0x00010000u;
  g = (g | (m - (m >> 8))) & 0x0000FF00u;
  return (d & 0xFF000000u) | rb | g;
}

// Straight-alpha "over" on premultiplied source: s + d * (1 - a).
template <BlendMode kBlend>
[[gnu::always_inline]] inline void Put(std::uint32_t& d, std::uint32_t s) {
  if constexpr (kBlend == BlendMode::Normal) {
    std::uint32_t a = s >> 24;
    d = a == 255 ? s : s + Scale(d, 255 - a);
  } else {
    d = AddSaturate(d, s);
  }
}

inline std::int32_t ToFixed(double v) {
  return static_cast<std::int32_t>(
      std::floor(std::clamp(v * 65536.0, -1073741824.0, 1073741824.0)));
}

inline std::int64_t ToFixed64(double v) {
  return static_cast<std::int64_t>(std::floor(std::clamp(v * 65536.0, -7e13, 7e13)));
}

// First row whose centre lies at or below y.
inline int RowOf(double y) { return static_cast<int>(std::ceil(y - 0.5)); }

// One side of the polygon between two corners, upper to lower, as 16.16 x per row. x of a row
// is computed from the edge alone, never stepped from where a band began, so every band and
// both triangles sharing the edge see the same value.
struct EdgeWalk {
  std::int64_t X = 0, Step = 0;
  int RowStart = 0, RowEnd = 0;

  void Set(float xa, float ya, float xb, float yb) {
    RowStart = RowOf(ya);
    RowEnd = RowOf(yb);
    if (RowEnd <= RowStart) return;
    double slope = std::clamp((double(xb) - xa) / (double(yb) - ya), -1e9, 1e9);
    double x = xa + (RowStart + 0.5 - ya) * slope;
    X = std::llround(x * 65536.0);
    Step = std::llround(slope * 65536.0);
  }
  std::int64_t At(int row) const { return X + (row - RowStart) * Step; }
};

// Calls span(y, x0, x1) for every row of [rowBegin, rowEnd) with the pixels whose centres are
// inside; corners run clockwise on screen, so from the top the right side goes forward. Returns
// the pixels covered.
template <class Span>
[[gnu::always_inline]] inline std::uint32_t ScanRows(const Primitive& p, int rowBegin, int rowEnd,
                                                     int width, Span&& span) {
  const int first = std::max(rowBegin, p.RowBegin), last = std::min(rowEnd, p.RowEnd);
  if (first >= last) return 0;
  const int n = p.Corners;
  int top = 0;
  for (int i = 1; i < n; ++i)
    if (p.Y[i] < p.Y[top]) top = i;
  int li = top, ri = top;
  EdgeWalk left, right;
  auto nextLeft = [&] {
    int j = li == 0 ? n - 1 : li - 1;
    left.Set(p.X[li], p.Y[li], p.X[j], p.Y[j]);
    li = j;
  };
  auto nextRight = [&] {
    int j = ri + 1 == n ? 0 : ri + 1;
    right.Set(p.X[ri], p.Y[ri], p.X[j], p.Y[j]);
    ri = j;
  };
  nextLeft();
  nextRight();
  int leftSteps = n, rightSteps = n;
  std::uint32_t covered = 0;
  for (int y = first; y < last; ++y) {
    while (y >= left.RowEnd && --leftSteps > 0) nextLeft();
    while (y >= right.RowEnd && --rightSteps > 0) nextRight();
    if (y < left.RowStart || y >= left.RowEnd || y < right.RowStart || y >= right.RowEnd) continue;
    // Pixel x is inside when xl <= x + 0.5 < xr.
    int x0 = static_cast<int>((left.At(y) + 0x7FFF) >> 16);
    int x1 = static_cast<int>((right.At(y) + 0x7FFF) >> 16);
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width);
    if (x0 < x1) {
      span(y, x0, x1);
      covered += static_cast<std::uint32_t>(x1 - x0);
    }
  }
  return covered;
}

// The tint of one pixel when it varies over the primitive: interpolated straight colour made
// into premultiplied factors.
struct VaryingTint {
  std::int32_t C[4], Step[4];
  std::uint8_t F[4];

  [[gnu::always_inline]] void Start(const Primitive& p, double xc, double yc) {
    for (int k = 0; k < 4; ++k) {
      C[k] = ToFixed(p.C0[k] + p.CDx[k] * xc + p.CDy[k] * yc);
      Step[k] = p.CStep[k];
    }
  }
  [[gnu::always_inline]] void Load() {
    auto channel = [](std::int32_t v) {
      return static_cast<std::uint32_t>(std::clamp(v >> 16, 0, 255));
    };
    std::uint32_t a = channel(C[3]);
    F[0] = static_cast<std::uint8_t>(Mul255(channel(C[0]), a));
    F[1] = static_cast<std::uint8_t>(Mul255(channel(C[1]), a));
    F[2] = static_cast<std::uint8_t>(Mul255(channel(C[2]), a));
    F[3] = static_cast<std::uint8_t>(a);
    for (int k = 0; k < 4; ++k) C[k] += Step[k];
  }
};

template <Tint kTint>
[[gnu::always_inline]] inline std::uint32_t Shade(std::uint32_t s, const Primitive& p,
                                                  const VaryingTint& v) {
  if constexpr (kTint == Tint::Alpha) return Scale(s, p.Factor[3]);
  if constexpr (kTint == Tint::Rgba) return ScaleChannels(s, p.Factor);
  if constexpr (kTint == Tint::Varying) return ScaleChannels(s, v.F);
  return s;
}

// Narrows [lo, hi) to the indices i where a + i * step lies in [0, max].
[[gnu::always_inline]] inline void InsideRun(std::int64_t a, std::int64_t step, std::int64_t max,
                                             int n, int& lo, int& hi) {
  const std::int64_t end = a + step * (n - 1);
  if (a >= 0 && a <= max && end >= 0 && end <= max) return;  // the usual case: no division
  std::int64_t first = 0, last = n;                          // [first, last)
  if (step == 0) {
    if (a < 0 || a > max) last = 0;
  } else if (step > 0) {
    if (a < 0) first = (-a + step - 1) / step;
    last = a > max ? 0 : (max - a) / step + 1;
  } else {
    if (a > max) first = (a - max - step - 1) / -step;
    last = a < 0 ? 0 : a / -step + 1;
  }
  lo = static_cast<int>(std::max<std::int64_t>(lo, std::min<std::int64_t>(first, n)));
  hi = static_cast<int>(std::min<std::int64_t>(hi, std::max<std::int64_t>(last, 0)));
}

// Four pixels at a time, channels widened to 16 bits: b, g, r, a of each pixel in turn.
typedef std::uint8_t U8x16 __attribute__((vector_size(16)));
typedef std::uint16_t U16x16 __attribute__((vector_size(32)));
typedef std::uint32_t U32x4 __attribute__((vector_size(16)));
typedef std::int32_t I32x4 __attribute__((vector_size(16)));
typedef std::uint32_t U32x8 __attribute__((vector_size(32)));

// Each pixel's alpha lane copied into its four lanes. The two compilers spell the shuffle
// differently; both lower it to one byte shuffle.
[[gnu::always_inline]] inline U16x16 AlphaSpread(U16x16 v) {
#if defined(__clang__)
  return __builtin_shufflevector(v, v, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
#else
  return __builtin_shuffle(v, U16x16{3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15});
#endif
}

// The four pixels in the opposite order, for runs drawn mirrored.
[[gnu::always_inline]] inline U32x4 Reversed(U32x4 v) {
#if defined(__clang__)
  return __builtin_shufflevector(v, v, 3, 2, 1, 0);
#else
  return __builtin_shuffle(v, U32x4{3, 2, 1, 0});
#endif
}

[[gnu::always_inline]] inline U16x16 Div255(U16x16 t) {
  t += 128;
  return (t + (t >> 8)) >> 8;
}

// n pixels set to one value, eight per store where the vectors are that wide.
[[gnu::always_inline]] inline void FillPixels(std::uint32_t* d, int n, std::uint32_t value) {
  const U32x8 v = U32x8{} + value;
  int i = 0;
  for (; i + 8 <= n; i += 8) __builtin_memcpy(d + i, &v, 32);
  for (; i < n; ++i) d[i] = value;
}

// Four source pixels onto d: skipped when all are clear, copied when all are opaque and untinted,
// else tinted and blended with the channels widened to 16 bits.
template <Tint kTint, BlendMode kBlend>
[[gnu::always_inline]] inline void Blend4(std::uint32_t* d, U32x4 s, const U16x16& factor) {
  // Two pixels to a word: fewer steps than taking the four lanes apart.
  std::uint64_t w[2];
  __builtin_memcpy(w, &s, 16);
  if ((w[0] | w[1]) == 0) return;  // a fully transparent stretch
  if constexpr (kTint == Tint::None && kBlend == BlendMode::Normal) {
    constexpr std::uint64_t kAlphas = 0xFF000000FF000000u;
    if ((w[0] & w[1] & kAlphas) == kAlphas) {  // opaque: straight copy
      __builtin_memcpy(d, &s, 16);
      return;
    }
  }
  U16x16 src = __builtin_convertvector(reinterpret_cast<U8x16>(s), U16x16);
  if constexpr (kTint != Tint::None) src = Div255(src * factor);
  U32x4 dst;
  __builtin_memcpy(&dst, d, 16);
  U16x16 dd = __builtin_convertvector(reinterpret_cast<U8x16>(dst), U16x16);
  if constexpr (kBlend == BlendMode::Normal) {
    const U16x16 keep = 255 - AlphaSpread(src);
    dd = src + Div255(dd * keep);
  } else {
    const U16x16 colour = {0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0,
                           0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0};
    dd += src & colour;
    dd = dd > 255 ? 255 : dd;
  }
  dst = reinterpret_cast<U32x4>(__builtin_convertvector(dd, U8x16));
  __builtin_memcpy(d, &dst, 16);
}

// n pixels of a picture drawn at 1:1, texel row `src` on frame row d (mirrored: src runs
// backwards): four texels per load instead of one lookup each.
template <Tint kTint, BlendMode kBlend, bool kMirrored>
[[gnu::always_inline]] inline void StraightRun(const Primitive& p, std::uint32_t* d,
                                               const std::uint32_t* src, int n) {
  U16x16 factor;
  __builtin_memcpy(&factor, p.Factors, sizeof factor);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    U32x4 s;
    if constexpr (kMirrored) {
      __builtin_memcpy(&s, src - i - 3, 16);
      s = Reversed(s);
    } else {
      __builtin_memcpy(&s, src + i, 16);
    }
    Blend4<kTint, kBlend>(d + i, s, factor);
  }
  const VaryingTint none{};
  for (; i < n; ++i) {
    std::uint32_t s = kMirrored ? src[-i] : src[i];
    if (s == 0) continue;
    s = Shade<kTint>(s, p, none);
    if constexpr (kTint != Tint::None)
      if (s < 0x01000000u) continue;
    Put<kBlend>(d[i], s);
  }
}

// The run of texel row `row` holding column x: the first whose end lies past x.
[[gnu::always_inline]] inline const std::uint32_t* RunAt(const Primitive& p, int row, int x) {
  const std::uint32_t* first = p.Runs + p.RowRuns[row];
  const std::uint32_t* last = p.Runs + p.RowRuns[row + 1];
  const auto key = static_cast<std::uint32_t>(x) << 2 | 3u;
  return std::upper_bound(first, last, key);
}

// n pixels of texel row `row` from column x at 1:1, run by run: clear runs skipped, opaque runs
// copied whole when nothing tints them, the rest blended four at a time.
template <Tint kTint, BlendMode kBlend>
[[gnu::always_inline]] inline void RunsRun(const Primitive& p, std::uint32_t* d, int row, int x,
                                           int n) {
  const std::uint32_t* src = p.Texels + static_cast<std::ptrdiff_t>(row) * p.TexWidth;
  const int end = x + n;
  std::uint32_t* out = d - x;
  for (const std::uint32_t* run = RunAt(p, row, x); x < end; ++run) {
    const int runEnd = std::min(static_cast<int>(*run >> 2), end);
    const auto kind = static_cast<TexelRun>(*run & 3u);
    if (kind == TexelRun::Opaque && kTint == Tint::None && kBlend == BlendMode::Normal) {
      std::copy(src + x, src + runEnd, out + x);
    } else if (kind != TexelRun::Clear) {
      StraightRun<kTint, kBlend, false>(p, out + x, src + x, runEnd - x);
    }
    x = runEnd;
  }
}

// Pixels [from, to) of a span starting at d, on a row whose texels step by nearly one a pixel
// (scenery while the camera zooms a little): nearest sampling takes consecutive texels for long
// stretches, broken where it repeats or skips one, and each stretch is drawn as a straight run.
// Every pixel samples the texel it would one at a time.
template <Tint kTint, BlendMode kBlend>
[[gnu::always_inline]] inline void NearStraightRun(const Primitive& p, std::uint32_t* d, int from,
                                                   int to, std::int64_t u0, std::int64_t v0) {
  const int row = static_cast<int>(v0 >> 16);
  const std::uint32_t* src = p.Texels + static_cast<std::ptrdiff_t>(row) * p.TexWidth;
  const std::int64_t step = p.UStep;
  std::int64_t u = u0 + step * from;
  for (int i = from; i < to;) {
    const std::int64_t fraction = u & 0xFFFF;
    // Pixel i + j samples texel (u >> 16) + j while the fraction has not run out (magnified) or
    // over (shrunk).
    std::int64_t k = step < 65536   ? fraction / (65536 - step) + 1
                     : step > 65536 ? (65535 - fraction) / (step - 65536) + 1
                                    : to - i;
    k = std::min<std::int64_t>(k, to - i);
    const int n = static_cast<int>(k), tx = static_cast<int>(u >> 16);
    if (p.Runs) {
      RunsRun<kTint, kBlend>(p, d + i, row, tx, n);
    } else {
      StraightRun<kTint, kBlend, false>(p, d + i, src + tx, n);
    }
    i += n;
    u += step * n;
  }
}

// Pixels [from, to) of a span starting at d, whose first pixel samples (u, v).
template <Tint kTint, BlendMode kBlend, bool kClamp>
[[gnu::always_inline]] inline void TexturedRun(const Primitive& p, std::uint32_t* d, int from,
                                               int to, std::int64_t u0, std::int64_t v0,
                                               VaryingTint& vary) {
  if (from >= to) return;
  const std::uint32_t* tex = p.Texels;
  const std::int64_t tw = p.TexWidth;
  const std::int64_t du = p.UStep, dv = p.VStep;
  const std::int64_t uMax = (tw << 16) - 1, vMax = (std::int64_t{p.TexHeight} << 16) - 1;
  std::int64_t u = u0 + du * from, v = v0 + dv * from;
  int i = from;
  if constexpr (!kClamp && kTint != Tint::Varying) {
    U16x16 factor;
    __builtin_memcpy(&factor, p.Factors, sizeof factor);
    if (dv == 0) {
      // Rows along rows (scaled, not turned): one texel row for the whole span.
      const std::uint32_t* row = tex + (v >> 16) * tw;
      for (; i + 4 <= to; i += 4) {
        U32x4 s;
        for (int k = 0; k < 4; ++k, u += du) s[k] = row[u >> 16];
        Blend4<kTint, kBlend>(d + i, s, factor);
      }
    }
    // Turned: the four texel addresses worked out side by side. Inside the texture u and v are
    // below 2^30 (16.16 of fewer than 16384 texels) and a few steps past it stay below 2^31, so
    // 32-bit lanes give the same texels.
    constexpr std::int64_t kLaneStep = std::int64_t{1} << 24;
    if (to - i >= 8 && tw < 16384 && p.TexHeight < 16384 && du < kLaneStep && -du < kLaneStep &&
        dv < kLaneStep && -dv < kLaneStep) {
      const auto lanes = [](std::int64_t a, std::int64_t step) {
        return I32x4{static_cast<std::int32_t>(a), static_cast<std::int32_t>(a + step),
                     static_cast<std::int32_t>(a + 2 * step),
                     static_cast<std::int32_t>(a + 3 * step)};
      };
      I32x4 uu = lanes(u, du), vv = lanes(v, dv);
      const I32x4 du4 = I32x4{} + static_cast<std::int32_t>(4 * du),
                  dv4 = I32x4{} + static_cast<std::int32_t>(4 * dv);
      const I32x4 width = I32x4{} + static_cast<std::int32_t>(tw);
      const int start = i;
      for (; i + 4 <= to; i += 4) {
        const I32x4 at = (vv >> 16) * width + (uu >> 16);
        const U32x4 s = {tex[at[0]], tex[at[1]], tex[at[2]], tex[at[3]]};
        Blend4<kTint, kBlend>(d + i, s, factor);
        uu += du4;
        vv += dv4;
      }
      u += du * (i - start);
      v += dv * (i - start);
    }
    for (; i + 4 <= to; i += 4) {
      U32x4 s;
      for (int k = 0; k < 4; ++k, u += du, v += dv) s[k] = tex[(v >> 16) * tw + (u >> 16)];
      Blend4<kTint, kBlend>(d + i, s, factor);
    }
  }
  for (; i < to; ++i, u += du, v += dv) {
    if constexpr (kTint == Tint::Varying) vary.Load();
    std::int64_t tx = u >> 16, ty = v >> 16;
    if constexpr (kClamp) {
      tx = std::clamp<std::int64_t>(u, 0, uMax) >> 16;
      ty = std::clamp<std::int64_t>(v, 0, vMax) >> 16;
    }
    std::uint32_t s = tex[ty * tw + tx];
    if (s == 0) continue;  // premultiplied: fully transparent texels are 0
    s = Shade<kTint>(s, p, vary);
    if constexpr (kTint != Tint::None)
      if (s < 0x01000000u) continue;
    Put<kBlend>(d[i], s);
  }
}

// The colour varying over a flat shape (soft rims, shaded discs), four pixels at a time with the
// same integer steps as one at a time; returns the pixels drawn, a multiple of four, with `vary`
// moved past them.
template <BlendMode kBlend>
[[gnu::always_inline]] inline int GradientRun(const Primitive& p, std::uint32_t* d, int n,
                                              VaryingTint& vary) {
  const I32x4 lane = {0, 1, 2, 3};
  I32x4 c[4], step4[4];
  for (int k = 0; k < 4; ++k) {
    c[k] = vary.C[k] + lane * vary.Step[k];
    step4[k] = I32x4{} + vary.Step[k] * 4;
  }
  const I32x4 solid[4] = {I32x4{} + static_cast<std::int32_t>((p.Solid >> 16) & 0xFF),
                          I32x4{} + static_cast<std::int32_t>((p.Solid >> 8) & 0xFF),
                          I32x4{} + static_cast<std::int32_t>(p.Solid & 0xFF),
                          I32x4{} + static_cast<std::int32_t>(p.Solid >> 24)};
  auto mul255 = [](I32x4 a, I32x4 b) {
    I32x4 t = a * b + 128;
    return (t + (t >> 8)) >> 8;
  };
  auto channel = [](I32x4 v) {
    v >>= 16;
    v = v < 0 ? 0 : v;
    return v > 255 ? 255 : v;
  };
  const U16x16 unused = {};
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const I32x4 a = channel(c[3]);
    const I32x4 r = mul255(solid[0], mul255(channel(c[0]), a));
    const I32x4 g = mul255(solid[1], mul255(channel(c[1]), a));
    const I32x4 b = mul255(solid[2], mul255(channel(c[2]), a));
    const I32x4 sa = mul255(solid[3], a);
    const U32x4 s = reinterpret_cast<U32x4>(sa << 24 | r << 16 | g << 8 | b);
    Blend4<Tint::None, kBlend>(d + i, s, unused);
    for (int k = 0; k < 4; ++k) c[k] += step4[k];
  }
  for (int k = 0; k < 4; ++k) vary.C[k] += vary.Step[k] * i;
  return i;
}

// n pixels of one premultiplied colour; a see-through one (a dimmed screen, a shadow, a panel)
// is blended four pixels at a time with the arithmetic of one at a time.
template <BlendMode kBlend>
[[gnu::always_inline]] inline void SolidRun(std::uint32_t* d, int n, std::uint32_t s) {
  if (kBlend == BlendMode::Normal && s >= 0xFF000000u) {
    FillPixels(d, n, s);
    return;
  }
  const U32x4 s4 = {s, s, s, s};
  const U16x16 unused = {};
  int i = 0;
  for (; i + 4 <= n; i += 4) Blend4<Tint::None, kBlend>(d + i, s4, unused);
  for (; i < n; ++i) Put<kBlend>(d[i], s);
}

template <bool kTextured, Tint kTint, BlendMode kBlend>
[[gnu::always_inline]] inline std::uint32_t FillBody(const Primitive& p, int rowBegin, int rowEnd,
                                                     const FrameBuffer& fb) {
  return ScanRows(
      p, rowBegin, rowEnd, fb.Width, [&](int y, int x0, int x1) __attribute__((always_inline)) {
        std::uint32_t* d = fb.Pixels + static_cast<std::ptrdiff_t>(y) * fb.Pitch + x0;
        const int n = x1 - x0;
        const double xc = x0 + 0.5, yc = y + 0.5;
        VaryingTint vary;
        if constexpr (kTint == Tint::Varying) vary.Start(p, xc, yc);

        if constexpr (kTextured) {
          // Integer all the way from the primitive's setup: exact, and no float work per span.
          const std::int64_t u = p.URow0 + p.URowStep * y + std::int64_t{p.UStep} * x0;
          const std::int64_t v = p.VRow0 + p.VRowStep * y + std::int64_t{p.VStep} * x0;
          const std::int64_t uMax = (std::int64_t{p.TexWidth} << 16) - 1;
          const std::int64_t vMax = (std::int64_t{p.TexHeight} << 16) - 1;
          // Coordinates are linear along the span: the pixels that sample inside the texture are
          // one run, drawn without clamping; the few past an edge (rounding at the rim, or texture
          // coordinates beyond 0..1) clamp to the border texel.
          int lo = 0, hi = n;
          InsideRun(u, p.UStep, uMax, n, lo, hi);
          InsideRun(v, p.VStep, vMax, n, lo, hi);
          if (lo >= hi) lo = hi = n;
          TexturedRun<kTint, kBlend, true>(p, d, 0, lo, u, v, vary);
          if constexpr (kTint != Tint::Varying) {
            if (p.IsStraight && lo < hi) {
              const std::uint32_t* src =
                  p.Texels + (v >> 16) * p.TexWidth + ((u + std::int64_t{p.UStep} * lo) >> 16);
              if (p.Runs) {
                RunsRun<kTint, kBlend>(p, d + lo, static_cast<int>(v >> 16),
                                       static_cast<int>(src - p.Texels - (v >> 16) * p.TexWidth),
                                       hi - lo);
              } else if (p.UStep > 0) {
                StraightRun<kTint, kBlend, false>(p, d + lo, src, hi - lo);
              } else {
                StraightRun<kTint, kBlend, true>(p, d + lo, src, hi - lo);
              }
              TexturedRun<kTint, kBlend, true>(p, d, hi, n, u, v, vary);
              return;
            }
            if (p.IsNearStraight && lo < hi) {
              NearStraightRun<kTint, kBlend>(p, d, lo, hi, u, v);
              TexturedRun<kTint, kBlend, true>(p, d, hi, n, u, v, vary);
              return;
            }
          }
          TexturedRun<kTint, kBlend, false>(p, d, lo, hi, u, v, vary);
          TexturedRun<kTint, kBlend, true>(p, d, hi, n, u, v, vary);
        } else if constexpr (kTint == Tint::Varying) {
          if ((vary.Step[0] | vary.Step[1] | vary.Step[2] | vary.Step[3]) == 0) {
            // Constant along the row (a vertical gradient, the sky): one colour for the span.
            vary.Load();
            const std::uint32_t s = ScaleChannels(p.Solid, vary.F);
            if (s >= 0x01000000u) SolidRun<kBlend>(d, n, s);
            return;
          }
          const int done = GradientRun<kBlend>(p, d, n, vary);
          for (int i = done; i < n; ++i) {
            vary.Load();
            std::uint32_t s = ScaleChannels(p.Solid, vary.F);
            if (s >= 0x01000000u) Put<kBlend>(d[i], s);
          }
        } else {
          SolidRun<kBlend>(d, n, p.Solid);  // the tint is already in it
        }
      });
}

template <bool kTextured, Tint kTint, BlendMode kBlend>
std::uint32_t FillPrimitive(const Primitive& p, int rowBegin, int rowEnd, const FrameBuffer& fb) {
  return FillBody<kTextured, kTint, kBlend>(p, rowBegin, rowEnd, fb);
}

#if defined(__x86_64__)
// The same code with 256-bit vectors: one instruction per sixteen channels instead of two.
// Integer arithmetic throughout, so both give the same pixels.
template <bool kTextured, Tint kTint, BlendMode kBlend>
__attribute__((target("avx2"))) std::uint32_t FillPrimitiveAvx2(const Primitive& p, int rowBegin,
                                                                int rowEnd, const FrameBuffer& fb) {
  return FillBody<kTextured, kTint, kBlend>(p, rowBegin, rowEnd, fb);
}
const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif

template <bool kTextured, Tint kTint>
SoftwareRasterizer::FillFunction PickBlend(BlendMode blend) {
#if defined(__x86_64__)
  if (kHasAvx2)
    return blend == BlendMode::Additive ? &FillPrimitiveAvx2<kTextured, kTint, BlendMode::Additive>
                                        : &FillPrimitiveAvx2<kTextured, kTint, BlendMode::Normal>;
#endif
  return blend == BlendMode::Additive ? &FillPrimitive<kTextured, kTint, BlendMode::Additive>
                                      : &FillPrimitive<kTextured, kTint, BlendMode::Normal>;
}

template <bool kTextured>
SoftwareRasterizer::FillFunction PickTint(Tint tint, BlendMode blend) {
  switch (tint) {
    case Tint::None:
      return PickBlend<kTextured, Tint::None>(blend);
    case Tint::Alpha:
      return PickBlend<kTextured, Tint::Alpha>(blend);
    case Tint::Rgba:
      return PickBlend<kTextured, Tint::Rgba>(blend);
    case Tint::Varying:
      return PickBlend<kTextured, Tint::Varying>(blend);
  }
  return nullptr;
}

// value = a0 + dx * x + dy * y through three corners.
void Plane(const SDL_Vertex* const* c, double a0, double a1, double a2, double& at0, double& dx,
           double& dy) {
  const double x0 = c[0]->position.x, y0 = c[0]->position.y;
  const double ex1 = c[1]->position.x - x0, ey1 = c[1]->position.y - y0;
  const double ex2 = c[2]->position.x - x0, ey2 = c[2]->position.y - y0;
  const double det = ex1 * ey2 - ex2 * ey1;
  dx = ((a1 - a0) * ey2 - (a2 - a0) * ey1) / det;
  dy = ((a2 - a0) * ex1 - (a1 - a0) * ex2) / det;
  at0 = a0 - dx * x0 - dy * y0;
}

constexpr Uint8 SDL_Color::*kChannels[4] = {&SDL_Color::r, &SDL_Color::g, &SDL_Color::b,
                                            &SDL_Color::a};

// The colour plane nearest (least squares) to the colours of the corners `c` and `extra`, when
// every one of them lies on it to within kFlatColourSlack.
bool FitColourPlane(const SDL_Vertex* const* c, int n, const SDL_Vertex* extra,
                    SoftwareRasterizer::ColourPlane& plane) {
  auto corner = [&](int i) { return i < n ? c[i] : extra; };
  const int count = extra ? n + 1 : n;
  double mx = 0, my = 0;
  for (int i = 0; i < count; ++i) {
    mx += corner(i)->position.x;
    my += corner(i)->position.y;
  }
  mx /= count;
  my /= count;
  double sxx = 0, sxy = 0, syy = 0;
  for (int i = 0; i < count; ++i) {
    const double x = corner(i)->position.x - mx, y = corner(i)->position.y - my;
    sxx += x * x;
    sxy += x * y;
    syy += y * y;
  }
  const double det = sxx * syy - sxy * sxy;
  if (!(det > 1e-6 * (sxx + syy) * (sxx + syy))) return false;  // the corners are on a line
  for (int ch = 0; ch < 4; ++ch) {
    const auto channel = kChannels[ch];
    double mean = 0, sxv = 0, syv = 0;
    for (int i = 0; i < count; ++i) mean += corner(i)->color.*channel;
    mean /= count;
    for (int i = 0; i < count; ++i) {
      const double value = corner(i)->color.*channel - mean;
      sxv += (corner(i)->position.x - mx) * value;
      syv += (corner(i)->position.y - my) * value;
    }
    const double dx = (sxv * syy - syv * sxy) / det, dy = (syv * sxx - sxv * sxy) / det;
    plane.Dx[ch] = dx;
    plane.Dy[ch] = dy;
    plane.At0[ch] = mean - dx * mx - dy * my;
    for (int i = 0; i < count; ++i) {
      const SDL_Vertex* q = corner(i);
      const double at = plane.At0[ch] + dx * q->position.x + dy * q->position.y;
      if (std::fabs(at - q->color.*channel) > kFlatColourSlack) return false;
    }
  }
  return true;
}

// Cuts a convex polygon to the side of a line; keeps corners where side(x, y) >= 0.
template <class Side>
int ClipPolygon(float* x, float* y, int n, Side side) {
  float ox[SoftwareRasterizer::kMaxCorners], oy[SoftwareRasterizer::kMaxCorners];
  int m = 0;
  for (int i = 0; i < n; ++i) {
    int j = i + 1 == n ? 0 : i + 1;
    float si = side(x[i], y[i]), sj = side(x[j], y[j]);
    if (si >= 0 && m < SoftwareRasterizer::kMaxCorners) {
      ox[m] = x[i];
      oy[m++] = y[i];
    }
    if ((si >= 0) != (sj >= 0) && m < SoftwareRasterizer::kMaxCorners) {
      float t = si / (si - sj);
      ox[m] = x[i] + (x[j] - x[i]) * t;
      oy[m++] = y[i] + (y[j] - y[i]) * t;
    }
  }
  std::copy_n(ox, m, x);
  std::copy_n(oy, m, y);
  return m;
}

}  // namespace

SoftwareRasterizer::SoftwareRasterizer() { _primitives.reserve(2048); }

SoftwareRasterizer::~SoftwareRasterizer() { StopWorkers(); }

void SoftwareRasterizer::SetThreadCount(int count) {
  count = WorkerThreads::IsAvailable() ? std::clamp(count, 1, 8) : 1;
  if (count == _threadCount) return;
  StopWorkers();
  _threadCount = count;
  std::lock_guard<std::mutex> lock(_mutex);
  for (int i = 1; i < count; ++i)
    _workers.emplace_back([this, seen = _generation.load()] { WorkerLoop(seen); });
}

void SoftwareRasterizer::StopWorkers() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _isStopping.store(true);
  }
  _wake.notify_all();
  for (std::thread& t : _workers) t.join();
  _workers.clear();
  _isStopping.store(false);
}

namespace {
// True once `isDone` holds, checked for up to kSpinTime; false when the time ran out.
constexpr auto kSpinTime = std::chrono::microseconds(300);
template <class Done>
bool SpinUntil(Done&& isDone) {
  const auto until = std::chrono::steady_clock::now() + kSpinTime;
  for (;;) {
    for (int i = 0; i < 64; ++i) {
      if (isDone()) return true;
#if defined(__x86_64__)
      __builtin_ia32_pause();
#endif
    }
    if (std::chrono::steady_clock::now() >= until) return false;
  }
}
}  // namespace

void SoftwareRasterizer::WorkerLoop(std::uint64_t seen) {
  for (;;) {
    auto isWoken = [&] {
      return _isStopping.load(std::memory_order_acquire) ||
             _generation.load(std::memory_order_acquire) != seen;
    };
    if (!SpinUntil(isWoken)) {
      std::unique_lock<std::mutex> lock(_mutex);
      _wake.wait(lock, isWoken);
    }
    if (_isStopping.load(std::memory_order_acquire)) return;
    seen = _generation.load(std::memory_order_acquire);
    DrawShare();
  }
}

void SoftwareRasterizer::Begin(const FrameBuffer& target) {
  _target = target;
  _primitives.clear();
}

void SoftwareRasterizer::AddTriangle(const TextureInfo& texture, BlendMode blend,
                                     const SDL_Vertex& a, const SDL_Vertex& b,
                                     const SDL_Vertex& c) {
  const SDL_Vertex* corners[3] = {&a, &b, &c};
  AddPolygon(texture, blend, corners, 3);
}

void SoftwareRasterizer::AddQuad(const TextureInfo& texture, BlendMode blend, const SDL_Vertex* c) {
  const SDL_Vertex* corners[4] = {&c[0], &c[1], &c[2], &c[3]};
  AddQuadOf(texture, blend, corners);
}

void SoftwareRasterizer::AddQuadOf(const TextureInfo& texture, BlendMode blend,
                                   const SDL_Vertex* const* c) {
  // Opposite corners summing alike means the quad is a parallelogram and everything on it is
  // one affine function of the position: one primitive instead of two.
  auto isAffine = [&] {
    auto opposite = [](float a0, float a2, float a1, float a3, float tolerance) {
      return std::fabs((a0 + a2) - (a1 + a3)) <= tolerance;
    };
    if (!opposite(c[0]->position.x, c[2]->position.x, c[1]->position.x, c[3]->position.x, 0.01f) ||
        !opposite(c[0]->position.y, c[2]->position.y, c[1]->position.y, c[3]->position.y, 0.01f) ||
        !opposite(c[0]->tex_coord.x, c[2]->tex_coord.x, c[1]->tex_coord.x, c[3]->tex_coord.x,
                  1e-4f) ||
        !opposite(c[0]->tex_coord.y, c[2]->tex_coord.y, c[1]->tex_coord.y, c[3]->tex_coord.y,
                  1e-4f))
      return false;
    const SDL_Color &k0 = c[0]->color, &k1 = c[1]->color, &k2 = c[2]->color, &k3 = c[3]->color;
    return k0.r + k2.r == k1.r + k3.r && k0.g + k2.g == k1.g + k3.g && k0.b + k2.b == k1.b + k3.b &&
           k0.a + k2.a == k1.a + k3.a;
  };
  // A flat-coloured convex quad whose corners' colours lie on one plane: both triangles have that
  // colour plane, so they draw as one (a soft rim's piece, whose inner and outer edges run
  // parallel, is such a trapezoid).
  ColourPlane plane;
  bool hasOwnPlane = false;
  auto isFlatPlane = [&] {
    if (texture.Width * texture.Height > 1) return false;
    double turn = 0;
    for (int i = 0; i < 4; ++i) {
      const SDL_FPoint &a = c[i]->position, &b = c[(i + 1) % 4]->position,
                       &d = c[(i + 2) % 4]->position;
      const double cross =
          (double(b.x) - a.x) * (double(d.y) - b.y) - (double(b.y) - a.y) * (double(d.x) - b.x);
      if (cross == 0 || (turn != 0 && (cross > 0) != (turn > 0))) return false;
      turn = cross;
    }
    // Most often the plane through the first three corners holds the fourth (a rim of one
    // colour): the polygon takes that plane itself. Else the nearest plane, when it is near all.
    const double x3 = c[3]->position.x, y3 = c[3]->position.y;
    bool isOnFirstThree = true;
    for (int ch = 0; ch < 4 && isOnFirstThree; ++ch) {
      const auto channel = kChannels[ch];
      double at0, dx, dy;
      Plane(c, c[0]->color.*channel, c[1]->color.*channel, c[2]->color.*channel, at0, dx, dy);
      isOnFirstThree =
          std::fabs(at0 + dx * x3 + dy * y3 - c[3]->color.*channel) <= kFlatColourSlack;
    }
    hasOwnPlane = isOnFirstThree;
    return isOnFirstThree || FitColourPlane(c, 4, nullptr, plane);
  };
  if (isAffine()) {
    AddPolygon(texture, blend, c, 4);
  } else if (isFlatPlane()) {
    AddPolygon(texture, blend, c, 4, hasOwnPlane ? nullptr : &plane);
  } else {
    AddTriangle(texture, blend, *c[0], *c[1], *c[2]);
    AddTriangle(texture, blend, *c[0], *c[2], *c[3]);
  }
}

void SoftwareRasterizer::AddMesh(const TextureInfo& texture, BlendMode blend, const SDL_Vertex* v,
                                 std::span<const std::uint32_t> indices) {
  const bool isFlat = texture.Width * texture.Height <= 1;
  const std::size_t triangles = indices.size() / 3;
  for (std::size_t k = 0; k < triangles;) {
    if (isFlat) {
      if (const std::size_t used = AddFan(texture, blend, v, indices, k)) {
        k += used;
        continue;
      }
    }
    const std::uint32_t* t = &indices[k * 3];
    // (a, b, c) then (a, c, d): the quad a b c d cut along a-c, as strips are made.
    if (k + 1 < triangles && t[3] == t[0] && t[4] == t[2]) {
      const SDL_Vertex* q[4] = {&v[t[0]], &v[t[1]], &v[t[2]], &v[t[5]]};
      AddQuadOf(texture, blend, q);
      k += 2;
      continue;
    }
    AddTriangle(texture, blend, v[t[0]], v[t[1]], v[t[2]]);
    ++k;
  }
}

std::size_t SoftwareRasterizer::AddFan(const TextureInfo& texture, BlendMode blend,
                                       const SDL_Vertex* v, std::span<const std::uint32_t> indices,
                                       std::size_t first) {
  // The fan: (c, p0, p1), (c, p1, p2), ... until it closes on p0 or the chain breaks.
  constexpr std::size_t kMaxFan = 256;
  const std::size_t triangles = indices.size() / 3;
  const std::uint32_t centre = indices[first * 3];
  std::size_t end = first + 1;
  bool isClosed = false;
  while (end < triangles && end - first < kMaxFan && indices[end * 3] == centre &&
         indices[end * 3 + 1] == indices[end * 3 - 1]) {
    isClosed = indices[end * 3 + 2] == indices[first * 3 + 1];
    ++end;
    if (isClosed) break;
  }
  const std::size_t count = end - first;
  if (count < 3) return 0;
  // The outline: a closed fan's rim points, or an open fan's with the centre as a corner.
  const SDL_Vertex* outline[kMaxFan + 2];
  int n = 0;
  if (!isClosed) outline[n++] = &v[centre];
  for (std::size_t j = first; j < end; ++j) outline[n++] = &v[indices[j * 3 + 1]];
  if (!isClosed) outline[n++] = &v[indices[end * 3 - 1]];
  // One colour all over, or one colour plane through the corners to within a level: a gradient
  // across the shape, whose corners' colours were each rounded to whole levels.
  const SDL_Color k = v[centre].color;
  bool isUniform = true;
  for (int i = 0; i < n; ++i) {
    const SDL_Color& o = outline[i]->color;
    isUniform = isUniform && o.r == k.r && o.g == k.g && o.b == k.b && o.a == k.a;
  }
  ColourPlane plane;
  if (!isUniform && !FitColourPlane(outline, n, &v[centre], plane)) return 0;
  // Convex and once around: every turn the same way, and x and y each turn back only twice.
  // Then every triangle of the fan lies inside the outline and they cover it once, as the
  // pieces below do; corners far outside the frame are left to the triangles' clipping.
  double turn = 0;
  int xTurns = 0, yTurns = 0;
  float lastDx = 0, lastDy = 0;
  for (int i = 0; i < n; ++i) {
    const SDL_FPoint& a = outline[i]->position;
    const SDL_FPoint& b = outline[(i + 1) % n]->position;
    const SDL_FPoint& c = outline[(i + 2) % n]->position;
    if (std::fabs(a.x) > kGuard || std::fabs(a.y) > kGuard) return 0;
    const double cross =
        (double(b.x) - a.x) * (double(c.y) - b.y) - (double(b.y) - a.y) * (double(c.x) - b.x);
    if (cross != 0) {
      if (turn != 0 && (cross > 0) != (turn > 0)) return 0;
      turn = cross;
    }
    const float dx = b.x - a.x, dy = b.y - a.y;
    if (dx != 0) {
      if (lastDx != 0 && (dx > 0) != (lastDx > 0)) ++xTurns;
      lastDx = dx;
    }
    if (dy != 0) {
      if (lastDy != 0 && (dy > 0) != (lastDy > 0)) ++yTurns;
      lastDy = dy;
    }
  }
  // The count above starts at the first edge; the turn back to it closes the loop.
  for (int i = 0; i < n; ++i) {
    const float dx = outline[(i + 1) % n]->position.x - outline[i]->position.x;
    if (dx != 0) {
      if ((dx > 0) != (lastDx > 0)) ++xTurns;
      break;
    }
  }
  for (int i = 0; i < n; ++i) {
    const float dy = outline[(i + 1) % n]->position.y - outline[i]->position.y;
    if (dy != 0) {
      if ((dy > 0) != (lastDy > 0)) ++yTurns;
      break;
    }
  }
  if (turn == 0 || xTurns > 2 || yTurns > 2) return 0;
  if (isClosed) {
    // The centre inside: each triangle turns the outline's way.
    const SDL_FPoint& o = v[centre].position;
    for (int i = 0; i < n; ++i) {
      const SDL_FPoint& a = outline[i]->position;
      const SDL_FPoint& b = outline[(i + 1) % n]->position;
      const double cross =
          (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
      if (cross != 0 && (cross > 0) != (turn > 0)) return 0;
    }
  }
  // Pieces of up to kMaxCorners corners fanned from the first: neighbours share an edge, so
  // like the triangles they cover each pixel once.
  const SDL_Vertex* piece[kMaxCorners];
  for (int s = 1; s + 1 < n;) {
    const int e = std::min(s + kMaxCorners - 2, n - 1);
    piece[0] = outline[0];
    for (int i = s; i <= e; ++i) piece[i - s + 1] = outline[i];
    AddPolygon(texture, blend, piece, e - s + 2, isUniform ? nullptr : &plane);
    s = e;
  }
  return count;
}

void SoftwareRasterizer::AddPolygon(const TextureInfo& texture, BlendMode blend,
                                    const SDL_Vertex* const* c, int count,
                                    const ColourPlane* plane) {
  if (!_target.Pixels || texture.Pixels.empty()) return;
  Primitive& p = _primitives.emplace_back();
  auto drop = [&] { _primitives.pop_back(); };

  double area2 = 0;
  bool isFar = false;
  for (int i = 0; i < count; ++i) {
    const SDL_FPoint& a = c[i]->position;
    const SDL_FPoint& b = c[i + 1 == count ? 0 : i + 1]->position;
    if (!std::isfinite(a.x) || !std::isfinite(a.y)) return drop();
    area2 += double(a.x) * b.y - double(b.x) * a.y;
    isFar = isFar || a.x < -kGuard || a.y < -kGuard || a.x > float(_target.Width) + kGuard ||
            a.y > float(_target.Height) + kGuard;
  }
  if (std::fabs(area2) < 1e-6) return drop();
  // Clockwise on screen (y down) so the scan knows which side is which; mirrored quads arrive
  // the other way round.
  for (int i = 0; i < count; ++i) {
    int k = area2 > 0 ? i : count - 1 - i;
    p.X[i] = c[k]->position.x;
    p.Y[i] = c[k]->position.y;
  }
  p.Corners = count;
  if (isFar) {
    const float w = float(_target.Width) + 1, h = float(_target.Height) + 1;
    p.Corners = ClipPolygon(p.X, p.Y, p.Corners, [](float x, float) { return x + 1; });
    p.Corners = ClipPolygon(p.X, p.Y, p.Corners, [w](float x, float) { return w - x; });
    p.Corners = ClipPolygon(p.X, p.Y, p.Corners, [](float, float y) { return y + 1; });
    p.Corners = ClipPolygon(p.X, p.Y, p.Corners, [h](float, float y) { return h - y; });
    if (p.Corners < 3) return drop();
  }
  float yMin = p.Y[0], yMax = p.Y[0], xMin = p.X[0], xMax = p.X[0];
  for (int i = 1; i < p.Corners; ++i) {
    yMin = std::min(yMin, p.Y[i]);
    yMax = std::max(yMax, p.Y[i]);
    xMin = std::min(xMin, p.X[i]);
    xMax = std::max(xMax, p.X[i]);
  }
  p.RowBegin = std::max(0, RowOf(yMin));
  p.RowEnd = std::min(_target.Height, RowOf(yMax));
  if (p.RowBegin >= p.RowEnd || xMax < 0 || xMin > float(_target.Width)) return drop();

  // Tint: one colour for the whole item in nearly every case.
  const SDL_Color k = c[0]->color;
  bool isUniform = true;
  for (int i = 1; i < count; ++i) {
    const SDL_Color& o = c[i]->color;
    isUniform = isUniform && o.r == k.r && o.g == k.g && o.b == k.b && o.a == k.a;
  }
  Tint tint = Tint::Varying;
  if (isUniform) {
    if (k.a == 0) return drop();
    p.Factor[0] = static_cast<std::uint8_t>(Mul255(k.r, k.a));
    p.Factor[1] = static_cast<std::uint8_t>(Mul255(k.g, k.a));
    p.Factor[2] = static_cast<std::uint8_t>(Mul255(k.b, k.a));
    p.Factor[3] = k.a;
    const bool isWhite = k.r == 255 && k.g == 255 && k.b == 255;
    tint = isWhite ? (k.a == 255 ? Tint::None : Tint::Alpha) : Tint::Rgba;
  } else {
    for (int ch = 0; ch < 4 && plane; ++ch) {
      p.C0[ch] = plane->At0[ch];
      p.CDx[ch] = plane->Dx[ch];
      p.CDy[ch] = plane->Dy[ch];
    }
    for (int ch = 0; ch < 4 && !plane; ++ch) {
      auto get = [ch](const SDL_Color& col) {
        return double(ch == 0 ? col.r : ch == 1 ? col.g : ch == 2 ? col.b : col.a);
      };
      Plane(c, get(c[0]->color), get(c[1]->color), get(c[2]->color), p.C0[ch], p.CDx[ch],
            p.CDy[ch]);
    }
    for (int ch = 0; ch < 4; ++ch) p.CStep[ch] = ToFixed(p.CDx[ch]);
  }

  // A one-texel texture (the white pixel for shapes) is a flat colour: no sampling at all.
  const bool isTextured = texture.Width * texture.Height > 1;
  if (!isTextured) {
    const std::uint32_t texel = texture.Pixels[0];
    if (tint == Tint::Varying) {
      p.Solid = texel;
    } else {
      p.Solid = tint == Tint::None ? texel : ScaleChannels(texel, p.Factor);
      if (p.Solid < 0x01000000u) return drop();
      tint = Tint::None;
    }
    p.Fill = PickTint<false>(tint, blend);
    return;
  }
  p.Texels = texture.Pixels.data();
  p.TexWidth = texture.Width;
  p.TexHeight = texture.Height;
  const double tw = texture.Width, th = texture.Height;
  Plane(c, c[0]->tex_coord.x * tw, c[1]->tex_coord.x * tw, c[2]->tex_coord.x * tw, p.U0, p.UDx,
        p.UDy);
  Plane(c, c[0]->tex_coord.y * th, c[1]->tex_coord.y * th, c[2]->tex_coord.y * th, p.V0, p.VDx,
        p.VDy);
  // A picture drawn within a fraction of a texel of 1:1 over all it shows (scenery baked for the
  // camera, whose size in texels is a whole number while its size on screen is not) is drawn at
  // exactly 1:1, pinned at the middle of what it shows: nearest sampling moves by less than half
  // a texel at its far ends, and every row takes the straight-copy path.
  {
    const double spanX = std::min<double>(xMax, _target.Width) - std::max<double>(xMin, 0);
    const double spanY = p.RowEnd - p.RowBegin;
    const double sign = p.UDx < 0 ? -1 : 1;
    const double drift = std::fabs(p.UDx - sign) * spanX + std::fabs(p.VDx) * spanX +
                         std::fabs(p.UDy) * spanY + std::fabs(p.VDy - 1) * spanY;
    if (drift < kStraightDrift) {
      const double xc = (std::max<double>(xMin, 0) + std::min<double>(xMax, _target.Width)) * 0.5;
      const double yc = (p.RowBegin + p.RowEnd) * 0.5;
      p.U0 += (p.UDx - sign) * xc + p.UDy * yc;
      p.V0 += p.VDx * xc + (p.VDy - 1) * yc;
      p.UDx = sign;
      p.UDy = 0;
      p.VDx = 0;
      p.VDy = 1;
    }
  }
  p.UStep = ToFixed(p.UDx);
  p.VStep = ToFixed(p.VDx);
  // Sample points are pixel centres: u(x, y) = U0 + UDx (x + 0.5) + UDy (y + 0.5).
  p.URow0 = ToFixed64(p.U0 + 0.5 * (p.UDx + p.UDy));
  p.URowStep = ToFixed64(p.UDy);
  p.VRow0 = ToFixed64(p.V0 + 0.5 * (p.VDx + p.VDy));
  p.VRowStep = ToFixed64(p.VDy);
  for (int k = 0; k < 16; k += 4) {
    p.Factors[k] = p.Factor[2];
    p.Factors[k + 1] = p.Factor[1];
    p.Factors[k + 2] = p.Factor[0];
    p.Factors[k + 3] = p.Factor[3];
  }
  // Drawn at 1:1 with rows kept (backgrounds, art baked at its shown size, mirrored or not):
  // every span reads one texel row straight through.
  p.IsStraight = (p.UStep == 65536 || p.UStep == -65536) && p.VStep == 0 && p.URowStep == 0 &&
                 p.VRowStep == 65536;
  // Rows along rows, scaled by a few percent at most: drawn as straight stretches.
  p.IsNearStraight = !p.IsStraight && p.VStep == 0 && p.URowStep == 0 &&
                     p.UStep >= 65536 - kNearStraightSlack && p.UStep <= 65536 + kNearStraightSlack;
  // Rows along rows, not mirrored, at 1:1 or scaled (scenery while the camera zooms): the runs
  // tell where whole frame rows are opaque.
  if (p.UStep > 0 && p.VStep == 0 && p.URowStep == 0 && texture.HasRuns()) {
    p.Runs = texture.Runs.data();
    p.RowRuns = texture.RowRuns.data();
    p.IsOccluder = tint == Tint::None && blend == BlendMode::Normal;
  }
  p.Fill = PickTint<true>(tint, blend);
}

void SoftwareRasterizer::ClearOnNextDraw(const FrameBuffer& target, std::uint32_t argb) {
  _clearTarget = target;
  _clearPixel = argb;
  _isClearPending = target.Pixels != nullptr;
}

void SoftwareRasterizer::FinishClear() {
  if (!_isClearPending) return;
  _isClearPending = false;
  for (int y = 0; y < _clearTarget.Height; ++y)
    FillPixels(_clearTarget.Pixels + static_cast<std::ptrdiff_t>(y) * _clearTarget.Pitch,
               _clearTarget.Width, _clearPixel);
}

void SoftwareRasterizer::Finish() {
  _isClearing = _isClearPending && _clearTarget.Pixels == _target.Pixels &&
                _clearTarget.Width == _target.Width && _clearTarget.Height == _target.Height &&
                _clearTarget.Pitch == _target.Pitch;
  if (!_primitives.empty() && _target.Pixels) {
    if (_isClearing) _isClearPending = false;
    DrawBands();
    for (int b = 0; b < _bandCount; ++b) {
      _pixelsDrawn += _bandPixels[static_cast<std::size_t>(b)];
      _pixelsStraight += _bandStraight[static_cast<std::size_t>(b)];
    }
  }
  _isClearing = false;
  _primitives.clear();
  FinishClear();
}

int SoftwareRasterizer::FindOccluders(int r0, int r1, int* firstShown) const {
  std::fill_n(firstShown, r1 - r0, -1);
  int last = 0;
  const int width = _target.Width;
  for (std::size_t i = 0; i < _primitives.size(); ++i) {
    const Primitive& p = _primitives[i];
    if (!p.IsOccluder || p.RowBegin >= r1 || p.RowEnd <= r0) continue;
    ScanRows(p, r0, r1, width, [&](int y, int x0, int x1) {
      if (x0 != 0 || x1 != width) return;
      // The texels of pixels 0 .. width - 1 on this row, one opaque run holding them all.
      const std::int64_t u = p.URow0 + p.URowStep * y, v = p.VRow0 + p.VRowStep * y;
      const std::int64_t tx = u >> 16, ty = v >> 16;
      const std::int64_t txEnd = (u + std::int64_t{p.UStep} * (width - 1)) >> 16;
      if (u < 0 || v < 0 || ty >= p.TexHeight || txEnd >= p.TexWidth) return;
      const std::uint32_t run = *RunAt(p, static_cast<int>(ty), static_cast<int>(tx));
      if (static_cast<TexelRun>(run & 3u) != TexelRun::Opaque || (run >> 2) <= txEnd) return;
      firstShown[y - r0] = static_cast<int>(i);
      last = static_cast<int>(i);
    });
  }
  return last;
}

void SoftwareRasterizer::DrawBand(int band) {
  const int r0 = band * kBandRows, r1 = std::min(_target.Height, r0 + kBandRows);
  std::uint64_t pixels = 0, straight = 0;
  // Rows an opaque picture covers edge to edge (the sky, the far hills) start at that picture:
  // what was drawn under it there would be painted over whole.
  int firstShown[kBandRows];
  const int lastOccluder = FindOccluders(r0, r1, firstShown);
  if (_isClearing)
    for (int y = r0; y < r1; ++y)
      if (firstShown[y - r0] < 0)
        FillPixels(_target.Pixels + static_cast<std::ptrdiff_t>(y) * _target.Pitch, _target.Width,
                   _clearPixel);
  for (std::size_t i = 0; i < _primitives.size(); ++i) {
    const Primitive& p = _primitives[i];
    if (p.RowBegin >= r1 || p.RowEnd <= r0) continue;
    std::uint32_t covered = 0;
    if (static_cast<int>(i) >= lastOccluder) {
      covered = p.Fill(p, r0, r1, _target);
    } else {
      const int index = static_cast<int>(i), end = std::min(r1, p.RowEnd);
      for (int y = std::max(r0, p.RowBegin); y < end;) {
        while (y < end && firstShown[y - r0] > index) ++y;
        const int from = y;
        while (y < end && firstShown[y - r0] <= index) ++y;
        if (from < y) covered += p.Fill(p, from, y, _target);
      }
    }
    pixels += covered;
    if (p.IsStraight) straight += covered;
  }
  _bandPixels[static_cast<std::size_t>(band)] = pixels;
  _bandStraight[static_cast<std::size_t>(band)] = straight;
}

void SoftwareRasterizer::DrawShare() {
  for (int b; (b = _nextBand.fetch_add(1, std::memory_order_acq_rel)) < _bandCount;) {
    DrawBand(b);
    if (_bandsDone.fetch_add(1, std::memory_order_acq_rel) + 1 == _bandCount) {
      std::lock_guard<std::mutex> lock(_mutex);
      _done.notify_one();
    }
  }
}

void SoftwareRasterizer::DrawBands() {
  _bandCount = (_target.Height + kBandRows - 1) / kBandRows;
  if (_bandPixels.size() < static_cast<std::size_t>(_bandCount)) {
    _bandPixels.resize(static_cast<std::size_t>(_bandCount));
    _bandStraight.resize(static_cast<std::size_t>(_bandCount));
  }
  _bandsDone.store(0, std::memory_order_relaxed);
  // A handful of items is not worth waking anyone for; the bands stay out of the workers' reach.
  if (_workers.empty() || _primitives.size() < 16 || _bandCount < 2) {
    for (int b = 0; b < _bandCount; ++b) DrawBand(b);
    return;
  }
  // Everything above is seen by a worker that takes a band from this store.
  _nextBand.store(0, std::memory_order_release);
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _generation.fetch_add(1, std::memory_order_release);
  }
  _wake.notify_all();
  DrawShare();
  auto isDone = [&] { return _bandsDone.load(std::memory_order_acquire) == _bandCount; };
  if (SpinUntil(isDone)) return;
  std::unique_lock<std::mutex> lock(_mutex);
  _done.wait(lock, isDone);
}

}  // namespace eng
