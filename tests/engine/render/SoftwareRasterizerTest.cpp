#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/TextureStore.h"

using namespace eng;

namespace {

constexpr std::uint32_t kBlueArgb = 0xFF0000FFu, kRedArgb = 0xFFFF0000u;

// A small frame with a spare column right of it that must never be written (pitch > width).
struct Frame {
  int Width, Height, Pitch;
  std::vector<std::uint32_t> Pixels;
  Frame(int w, int h, std::uint32_t fill) : Width(w), Height(h), Pitch(w + 1) {
    Pixels.assign(static_cast<std::size_t>(Pitch * h), fill);
    for (int y = 0; y < h; ++y) Pixels[static_cast<std::size_t>(y * Pitch + w)] = 0xDEADBEEFu;
  }
  FrameBuffer Buffer() { return {Pixels.data(), Width, Height, Pitch}; }
  std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y * Pitch + x)]; }
  bool IsPaddingIntact() const {
    for (int y = 0; y < Height; ++y)
      if (At(Width, y) != 0xDEADBEEFu) return false;
    return true;
  }
};

// Texture pixels as the store keeps them: premultiplied ARGB.
TextureInfo MakeTexture(int w, int h, std::vector<std::uint32_t> argb) {
  TextureInfo t;
  t.Width = w;
  t.Height = h;
  t.Pixels = std::move(argb);
  return t;
}

SDL_Vertex V(float x, float y, float u, float v, SDL_Color c = {255, 255, 255, 255}) {
  return {{x, y}, c, {u, v}};
}

// Corners of an axis-aligned rectangle, clockwise from the top-left, uv 0..1.
void Rect(SDL_Vertex (&q)[4], float x0, float y0, float x1, float y1,
          SDL_Color c = {255, 255, 255, 255}) {
  q[0] = V(x0, y0, 0, 0, c);
  q[1] = V(x1, y0, 1, 0, c);
  q[2] = V(x1, y1, 1, 1, c);
  q[3] = V(x0, y1, 0, 1, c);
}

int Channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

::testing::AssertionResult Near(std::uint32_t got, int r, int g, int b, int tolerance = 1) {
  if (std::abs(Channel(got, 16) - r) <= tolerance && std::abs(Channel(got, 8) - g) <= tolerance &&
      std::abs(Channel(got, 0) - b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel (" << Channel(got, 16) << ", " << Channel(got, 8) << ", " << Channel(got, 0)
         << ") expected (" << r << ", " << g << ", " << b << ")";
}

const TextureInfo kWhite = MakeTexture(1, 1, {0xFFFFFFFFu});

}  // namespace

TEST(SoftwareRasterizer, RedQuadOverBlueCoversExactlyThePixelCentresInside) {
  struct Case {
    float X0, Y0, X1, Y1;
    int FirstX, EndX, FirstY, EndY;  // covered pixels
  };
  const Case cases[] = {
      {2, 2, 6, 6, 2, 6, 2, 6},               // on pixel edges
      {2.4f, 1.6f, 5.5f, 6.49f, 2, 5, 2, 6},  // centres at 2.5 and 5.5: the right edge excludes 5
      {-3, -3, 3.2f, 20, 0, 3, 0, 8},         // off the top-left, clipped
  };
  for (const Case& c : cases) {
    Frame f(8, 8, kBlueArgb);
    SoftwareRasterizer r;
    r.Begin(f.Buffer());
    SDL_Vertex q[4];
    Rect(q, c.X0, c.Y0, c.X1, c.Y1, {255, 0, 0, 255});
    r.AddQuad(kWhite, BlendMode::Normal, q);
    r.Finish();
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        bool inside = x >= c.FirstX && x < c.EndX && y >= c.FirstY && y < c.EndY;
        EXPECT_EQ(f.At(x, y), inside ? kRedArgb : kBlueArgb)
            << x << "," << y << " of " << c.X0 << "," << c.Y0;
      }
    EXPECT_TRUE(f.IsPaddingIntact());
  }
}

TEST(SoftwareRasterizer, BlendsOverAndAdditiveWithTheTint) {
  // Grey background 51; texture texels premultiplied.
  const TextureInfo halfRed =
      MakeTexture(2, 2, std::vector<std::uint32_t>(4, 0x80800000u));  // red at alpha 0.5
  const TextureInfo grey =
      MakeTexture(2, 2, std::vector<std::uint32_t>(4, 0xFF666666u));  // 0.4 grey
  struct Case {
    const TextureInfo* Texture;
    BlendMode Blend;
    SDL_Color Tint;
    int R, G, B;
  };
  const Case cases[] = {
      {&halfRed, BlendMode::Normal, {255, 255, 255, 255}, 153, 25, 25},     // 128 + 51 * 127 / 255
      {&grey, BlendMode::Normal, {255, 255, 255, 128}, 77, 77, 77},         // tint alpha halves it
      {&grey, BlendMode::Additive, {255, 255, 255, 255}, 153, 153, 153},    // 51 + 102
      {&grey, BlendMode::Additive, {255, 0, 128, 255}, 153, 51, 102},       // tint colours the glow
      {&kWhite, BlendMode::Additive, {255, 255, 255, 255}, 255, 255, 255},  // saturates
      {&kWhite, BlendMode::Normal, {0, 0, 0, 128}, 25, 25, 25},
  };
  for (const Case& c : cases) {
    Frame f(4, 4, 0xFF333333u);
    SoftwareRasterizer r;
    r.Begin(f.Buffer());
    SDL_Vertex q[4];
    Rect(q, 0, 0, 4, 4, c.Tint);
    r.AddQuad(*c.Texture, c.Blend, q);
    r.Finish();
    EXPECT_TRUE(Near(f.At(1, 1), c.R, c.G, c.B)) << "case " << (&c - cases);
    EXPECT_EQ(Channel(f.At(1, 1), 24), 255);  // the frame stays opaque either way
  }
}

TEST(SoftwareRasterizer, MirroredQuadsShowTheTextureTheOtherWayRound) {
  const TextureInfo halves = MakeTexture(2, 1, {kRedArgb, kBlueArgb});
  auto draw = [&](const SDL_Vertex(&q)[4]) {
    Frame f(8, 4, 0xFF000000u);
    SoftwareRasterizer r;
    r.Begin(f.Buffer());
    r.AddQuad(halves, BlendMode::Normal, q);
    r.Finish();
    return f;
  };
  SDL_Vertex upright[4];
  Rect(upright, 0, 0, 8, 4);
  Frame a = draw(upright);
  EXPECT_EQ(a.At(1, 1), kRedArgb);
  EXPECT_EQ(a.At(6, 1), kBlueArgb);

  // Texture flipped: u runs 1 to 0.
  SDL_Vertex flipped[4] = {V(0, 0, 1, 0), V(8, 0, 0, 0), V(8, 4, 0, 1), V(0, 4, 1, 1)};
  Frame b = draw(flipped);
  EXPECT_EQ(b.At(1, 1), kBlueArgb);
  EXPECT_EQ(b.At(6, 1), kRedArgb);

  // Geometry mirrored: the corners wind the other way; same pixels as the flipped texture.
  SDL_Vertex wound[4] = {V(8, 0, 0, 0), V(0, 0, 1, 0), V(0, 4, 1, 1), V(8, 4, 0, 1)};
  Frame c = draw(wound);
  EXPECT_EQ(c.Pixels, b.Pixels);
}

TEST(SoftwareRasterizer, RotatedQuadCoversThePixelsWhoseCentresAreInside) {
  constexpr int kSize = 40;
  constexpr float kPiF = 3.14159265f;
  for (float degrees : {0.f, 12.f, 45.f, 100.f, 200.f}) {
    Frame f(kSize, kSize, 0xFF000000u);
    SoftwareRasterizer r;
    r.Begin(f.Buffer());
    const float a = degrees * kPiF / 180, cs = std::cos(a), sn = std::sin(a);
    const float cx = 20.3f, cy = 19.7f, hw = 13, hh = 7;
    SDL_Vertex q[4];
    const float local[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int k = 0; k < 4; ++k)
      q[k] = V(cx + local[k][0] * cs - local[k][1] * sn, cy + local[k][0] * sn + local[k][1] * cs,
               0, 0);
    r.AddQuad(kWhite, BlendMode::Normal, q);
    r.Finish();
    int wrong = 0, lit = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Centre in the quad's own frame; pixels within a hair of an edge may go either way.
        float px = x + 0.5f - cx, py = y + 0.5f - cy;
        float lx = px * cs + py * sn, ly = -px * sn + py * cs;
        float margin = std::min(hw - std::fabs(lx), hh - std::fabs(ly));
        bool isLit = f.At(x, y) == 0xFFFFFFFFu;
        lit += isLit;
        if (std::fabs(margin) > 0.01f && isLit != (margin > 0)) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << degrees << " degrees";
    EXPECT_NEAR(lit, 4 * hw * hh, 4 * (hw + hh) * 0.1f) << degrees << " degrees";
  }
}

TEST(SoftwareRasterizer, TransparentTexelsLeaveTheFrameAndSoftEdgesBlend) {
  // Left texel clear, right texel a quarter-opaque white.
  const TextureInfo edge = MakeTexture(2, 1, {0x00000000u, 0x40404040u});
  Frame f(8, 2, kBlueArgb);
  SoftwareRasterizer r;
  r.Begin(f.Buffer());
  SDL_Vertex q[4];
  Rect(q, 0, 0, 8, 2);
  r.AddQuad(edge, BlendMode::Normal, q);
  r.Finish();
  for (int x = 0; x < 4; ++x) EXPECT_EQ(f.At(x, 0), kBlueArgb);
  EXPECT_TRUE(Near(f.At(6, 1), 64, 64, 255));  // 64 + 255 * 191 / 255 keeps the blue
}

TEST(SoftwareRasterizer, HugeAndNonFiniteCoordinatesClipOrAreDropped) {
  Frame f(16, 9, kBlueArgb);
  SoftwareRasterizer r;
  r.Begin(f.Buffer());
  SDL_Vertex huge[4];
  Rect(huge, -1e7f, -3e6f, 8, 4e8f, {255, 0, 0, 255});  // covers the left half
  r.AddQuad(kWhite, BlendMode::Normal, huge);
  SDL_Vertex broken[4];
  Rect(broken, 0, 0, NAN, 9, {0, 255, 0, 255});
  r.AddQuad(kWhite, BlendMode::Normal, broken);
  r.AddTriangle(kWhite, BlendMode::Normal, V(0, 0, 0, 0), V(INFINITY, 0, 0, 0), V(0, 9, 0, 0));
  r.Finish();
  for (int y = 0; y < 9; ++y) {
    EXPECT_EQ(f.At(7, y), kRedArgb);
    EXPECT_EQ(f.At(8, y), kBlueArgb);
  }
  EXPECT_TRUE(f.IsPaddingIntact());
}

TEST(SoftwareRasterizer, TrianglesInterpolateVertexColoursAndShareEdgesWithoutOverlap) {
  Frame f(30, 30, 0xFF000000u);
  SoftwareRasterizer r;
  r.Begin(f.Buffer());
  // A fan of additive triangles around one centre: a pixel drawn twice would show brighter.
  const SDL_Color dim{60, 60, 60, 255};
  const float cx = 15.2f, cy = 14.9f;
  for (int i = 0; i < 7; ++i) {
    float a0 = 2 * 3.14159265f * i / 7, a1 = 2 * 3.14159265f * (i + 1) / 7;
    r.AddTriangle(kWhite, BlendMode::Additive, V(cx, cy, 0, 0, dim),
                  V(cx + 14 * std::cos(a0), cy + 14 * std::sin(a0), 0, 0, dim),
                  V(cx + 14 * std::cos(a1), cy + 14 * std::sin(a1), 0, 0, dim));
  }
  r.Finish();
  for (std::uint32_t p : f.Pixels)
    if (p != 0xDEADBEEFu) {
      EXPECT_TRUE(Channel(p, 16) == 0 || Channel(p, 16) == 60) << std::hex << p;
    }
  EXPECT_EQ(f.At(15, 15), 0xFF3C3C3Cu);

  // Per-vertex colours: near each corner its own colour, between them a mix.
  Frame g(64, 64, 0xFF000000u);
  r.Begin(g.Buffer());
  r.AddTriangle(kWhite, BlendMode::Normal, V(0, 0, 0, 0, {255, 0, 0, 255}),
                V(64, 0, 0, 0, {0, 255, 0, 255}), V(0, 64, 0, 0, {0, 0, 255, 255}));
  r.Finish();
  EXPECT_TRUE(Near(g.At(0, 0), 255, 0, 0, 8));
  EXPECT_TRUE(Near(g.At(62, 0), 0, 255, 0, 8));
  EXPECT_TRUE(Near(g.At(0, 62), 0, 0, 255, 8));
  EXPECT_TRUE(Near(g.At(16, 16), 128, 64, 64, 8));

  // A coloured shape with a colour and an alpha varying across it, over black: rows of every
  // width up to 60 pixels (eight at a time, four, one), each pixel within 2 levels of the
  // exact mix.
  const TextureInfo orange = MakeTexture(1, 1, {0xFFC86432u});
  Frame h(64, 64, 0xFF000000u);
  r.Begin(h.Buffer());
  const SDL_Color left{255, 40, 0, 255}, right{0, 220, 255, 60};
  r.AddTriangle(orange, BlendMode::Normal, V(1, 1, 0, 0, left), V(62, 62, 0, 0, right),
                V(1, 62, 0, 0, left));
  r.Finish();
  int far = 0;
  for (int y = 1; y < 62; ++y)
    for (int x = 1; x < y; ++x) {           // the pixels whose centres are inside
      const float t = (x + 0.5f - 1) / 61;  // the colour runs left to right only
      auto mix = [&](Uint8 a, Uint8 b) { return a + (b - a) * t; };
      const float alpha = mix(left.a, right.a) / 255;
      const float want[3] = {200 * mix(left.r, right.r) / 255 * alpha,
                             100 * mix(left.g, right.g) / 255 * alpha,
                             50 * mix(left.b, right.b) / 255 * alpha};
      const std::uint32_t got = h.At(x, y);
      for (int k = 0; k < 3; ++k) far += std::fabs(Channel(got, 16 - 8 * k) - want[k]) > 2 ? 1 : 0;
    }
  EXPECT_EQ(far, 0);
}

TEST(SoftwareRasterizer, ThreadsAndBandsGiveTheSamePixelsAsOneThread) {
  // Many overlapping textured, tinted, rotated and additive items over band boundaries.
  std::vector<std::uint32_t> texels(37 * 23);
  for (std::size_t i = 0; i < texels.size(); ++i) {
    std::uint32_t a = (i * 37) % 256;
    texels[i] = a << 24 | (a * (i % 3 == 0)) << 16 | (a * (i % 3 == 1)) << 8 | (a * (i % 3 == 2));
  }
  const TextureInfo tex = MakeTexture(37, 23, texels);
  auto draw = [&](int threads) {
    Frame f(301, 257, 0xFF202830u);
    SoftwareRasterizer r;
    r.SetThreadCount(threads);
    r.Begin(f.Buffer());
    for (int i = 0; i < 300; ++i) {
      float a = static_cast<float>(i) * 0.7f, x = static_cast<float>((i * 53) % 320) - 10;
      float y = static_cast<float>((i * 31) % 280) - 10, s = 10 + static_cast<float>(i % 17) * 3;
      SDL_Color c{static_cast<Uint8>(255 - i % 200), 255, static_cast<Uint8>(i % 256),
                  static_cast<Uint8>(80 + i % 176)};
      SDL_Vertex q[4];
      const float local[4][2] = {{-1, -0.6f}, {1, -0.6f}, {1, 0.6f}, {-1, 0.6f}};
      const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int k = 0; k < 4; ++k)
        q[k] = V(x + s * (local[k][0] * std::cos(a) - local[k][1] * std::sin(a)),
                 y + s * (local[k][0] * std::sin(a) + local[k][1] * std::cos(a)), uv[k][0],
                 uv[k][1], c);
      r.AddQuad(i % 5 == 0 ? kWhite : tex, i % 4 == 0 ? BlendMode::Additive : BlendMode::Normal, q);
    }
    r.Finish();
    EXPECT_TRUE(f.IsPaddingIntact());
    return f.Pixels;
  };
  const std::vector<std::uint32_t> one = draw(1);
  EXPECT_EQ(draw(2), one);
  EXPECT_EQ(draw(3), one);
}

namespace {

// The same scene through our rasteriser and through SDL's software renderer.
std::vector<Uint32> DrawSample(HeadlessRaster raster, int w, int h) {
  std::string error;
  auto window = Window::OpenHeadless(w, h, &error, raster);
  EXPECT_TRUE(window) << error;
  if (!window) return {};
  EXPECT_EQ(window->IsBuiltinRaster(), raster == HeadlessRaster::Builtin);
  Renderer renderer(*window);
  TextureStore& store = renderer.Textures();
  std::vector<std::uint8_t> px(static_cast<std::size_t>(40 * 56 * 4));
  for (int y = 0; y < 56; ++y)
    for (int x = 0; x < 40; ++x) {
      float dx = (x + 0.5f) / 20 - 1, dy = (y + 0.5f) / 28 - 1, d = dx * dx + dy * dy;
      std::uint8_t* p = &px[static_cast<std::size_t>((y * 40 + x) * 4)];
      p[0] = static_cast<std::uint8_t>(100 + x * 3);
      p[1] = static_cast<std::uint8_t>(60 + y * 2);
      p[2] = 180;
      p[3] = d < 0.7f ? 255 : (d < 1 ? static_cast<std::uint8_t>((1 - d) * 850) : 0);
    }
  TextureId part = store.Create("part", 40, 56, px.data());

  DrawList list;
  for (int f = 0; f < 6; ++f) {
    for (int g = 3; g >= 0; --g) {
      DrawParams p;
      p.Depth = static_cast<float>(f) * 0.01f;
      p.SortBias = 0.0001f * static_cast<float>(g);
      Affine2 t = Affine2::FromTRS(
          {-4.f + 1.6f * static_cast<float>(f) - 0.15f * static_cast<float>(g), 0.3f},
          static_cast<float>(f * 17 - 40), {f % 2 ? -0.9f : 0.9f, 1.3f});
      list.AddQuad(p, part, t, {1, 1, 1, g == 0 ? 1.f : 0.4f});
    }
  }
  DrawParams glow;
  glow.Blend = BlendMode::Additive;
  glow.Depth = -0.1f;
  for (int i = 0; i < 5; ++i)
    list.AddRect(glow, store.SoftGlow(), {-4.f + 2 * static_cast<float>(i), -1.5f},
                 {-3.f + 2 * static_cast<float>(i), -0.5f}, {1, 0.7f, 0.3f, 0.8f});
  DrawParams flat;
  flat.Depth = 0.2f;
  list.AddCircle(flat, {3, 1.5f}, 0.8f, {0.2f, 0.9f, 0.4f, 1});
  list.AddRing(flat, {-3, 1.5f}, 0.4f, 0.7f, {0.9f, 0.9f, 0.1f, 0.7f});
  list.AddLine(flat, {-5, -2}, {5, -1.2f}, 0.1f, {1, 1, 1, 1});
  DrawParams ui;
  ui.Layer = DrawLayer::Screen;
  list.AddFilledRect(ui, {40, 40}, {700, 120}, {0.8f, 0.1f, 0.1f, 0.8f});
  list.AddFilledRect(ui, {1500, 900}, {1880, 1040}, {0, 0, 0, 0.5f});

  renderer.BeginFrame({0.1f, 0.12f, 0.2f, 1});
  renderer.Draw(list, PerspectiveCamera{});
  std::vector<Uint32> out(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba8 c = window->ReadPixel(x, y);
      out[static_cast<std::size_t>(y * w + x)] = Uint32{c.R} << 16 | Uint32{c.G} << 8 | c.B;
    }
  renderer.EndFrame();
  return out;
}

}  // namespace

TEST(SoftwareRasterizer, MatchesSdlsSoftwareRendererOnASampleScene) {
  constexpr int kW = 320, kH = 180;
  std::vector<Uint32> ours = DrawSample(HeadlessRaster::Builtin, kW, kH);
  std::vector<Uint32> sdl = DrawSample(HeadlessRaster::Sdl, kW, kH);
  ASSERT_EQ(ours.size(), sdl.size());
  double sum = 0;
  int far = 0, lit = 0;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    int worst = 0;
    for (int shift : {0, 8, 16}) {
      int d = std::abs(Channel(ours[i], shift) - Channel(sdl[i], shift));
      sum += d;
      worst = std::max(worst, d);
    }
    far += worst > 40;  // edge pixels may fall either side
    lit += ours[i] != ours[0];
  }
  // SDL samples half a texel off our pixel-centre rule and splits quads into two triangles with
  // slightly different mappings, so rims and texture detail shift by a pixel here and there;
  // measured: mean 3.0 levels of 255, 1.6 % of pixels far apart, all on edges.
  const double mean = sum / (3.0 * static_cast<double>(ours.size()));
  EXPECT_LT(mean, 4.5);
  EXPECT_LT(far, static_cast<int>(ours.size()) * 3 / 100) << "pixels far apart";
  EXPECT_GT(lit, static_cast<int>(ours.size()) / 10) << "the scene drew something";
}

TEST(SoftwareRasterizer, HeadlessWindowUsesItByDefaultAndSdlOnRequest) {
  std::string error;
  const char* saved = std::getenv("TORVIK_RASTER");
  std::string keep = saved ? saved : "";
  unsetenv("TORVIK_RASTER");
  auto builtin = Window::OpenHeadless(16, 16, &error);
  ASSERT_TRUE(builtin) << error;
  EXPECT_TRUE(builtin->IsBuiltinRaster());
  EXPECT_NE(Renderer(*builtin).Rasterizer(), nullptr);
  setenv("TORVIK_RASTER", "sdl", 1);
  auto sdl = Window::OpenHeadless(16, 16, &error);
  ASSERT_TRUE(sdl) << error;
  EXPECT_FALSE(sdl->IsBuiltinRaster());
  EXPECT_EQ(Renderer(*sdl).Rasterizer(), nullptr);
  if (saved)
    setenv("TORVIK_RASTER", keep.c_str(), 1);
  else
    unsetenv("TORVIK_RASTER");
}

// Pictures drawn at 1:1 and scaled along rows take the fast spans (straight texel rows, four at
// a time); every pixel must still be what nearest sampling and premultiplied blending give.
TEST(SoftwareRasterizer, FastSpansGiveThePixelsOfOneTexelAtATime) {
  constexpr int kTw = 45, kTh = 9;
  std::vector<std::uint32_t> texels(kTw * kTh);
  std::uint32_t seed = 12345;
  for (std::uint32_t& t : texels) {
    seed = seed * 1664525u + 1013904223u;
    // Runs of clear, opaque and soft texels, as baked art has.
    const std::uint32_t kind = (seed >> 28) % 3, a = kind == 0 ? 0 : kind == 1 ? 255 : seed & 0xFF;
    auto c = [&](int shift) { return ((seed >> shift) & 0xFF) * a / 255; };
    t = a << 24 | c(3) << 16 | c(9) << 8 | c(15);
  }
  const TextureInfo tex = MakeTexture(kTw, kTh, texels);
  auto mul = [](std::uint32_t a, std::uint32_t b) {
    std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
  };
  struct Case {
    const char* Name;
    float X0, Scale;  // left edge; drawn kTw * Scale pixels wide (rounded)
    bool IsMirrored;
    SDL_Color Tint;
    BlendMode Blend;
    bool IsFlat = false;  // one colour (a panel, a dimmed screen) instead of the picture
  } cases[] = {
      {"1:1", 3, 1, false, {255, 255, 255, 255}, BlendMode::Normal},
      {"1:1 off a pixel edge", 2.25f, 1, false, {255, 255, 255, 255}, BlendMode::Normal},
      {"1:1 mirrored", 3, 1, true, {255, 255, 255, 255}, BlendMode::Normal},
      {"1:1 faded", 3, 1, false, {255, 255, 255, 128}, BlendMode::Normal},
      {"1:1 tinted", 3, 1, false, {200, 100, 50, 255}, BlendMode::Normal},
      {"1:1 additive", 3, 1, false, {255, 255, 255, 255}, BlendMode::Additive},
      {"twice as wide", 1, 2, false, {255, 255, 255, 255}, BlendMode::Normal},
      {"twice as wide mirrored", 1, 2, true, {255, 255, 255, 200}, BlendMode::Normal},
      // Within an eighth of 1:1 (scenery during a zoom): straight stretches between the texels
      // nearest sampling repeats or skips.
      {"a fifteenth wider", 3, 48.f / kTw, false, {255, 255, 255, 255}, BlendMode::Normal},
      {"an eighth narrower", 3, 40.f / kTw, false, {255, 255, 255, 255}, BlendMode::Normal},
      {"a fifteenth wider, tinted", 3, 48.f / kTw, false, {200, 100, 50, 230}, BlendMode::Normal},
      {"an eighth narrower, additive",
       2,
       40.f / kTw,
       false,
       {255, 255, 255, 255},
       BlendMode::Additive},
      {"flat see-through", 2.5f, 1, false, {30, 60, 200, 150}, BlendMode::Normal, true},
      {"flat additive", 3, 1.6f, false, {90, 40, 250, 180}, BlendMode::Additive, true},
      {"flat opaque", 3, 1, false, {90, 40, 250, 255}, BlendMode::Normal, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const int w = 100, h = 12;
    Frame f(w, h, 0);
    for (int i = 0; i < w * h; ++i)  // a busy backdrop, opaque
      f.Pixels[static_cast<std::size_t>(i / w * f.Pitch + i % w)] =
          0xFF000000u | (i * 2654435761u >> 8);
    const Frame before = f;
    const float x1 = c.X0 + std::round(kTw * c.Scale), y0 = 1, y1 = y0 + kTh;
    const float u0 = c.IsMirrored ? 1 : 0, u1 = c.IsMirrored ? 0 : 1;
    SDL_Vertex q[4] = {V(c.X0, y0, u0, 0, c.Tint), V(x1, y0, u1, 0, c.Tint),
                       V(x1, y1, u1, 1, c.Tint), V(c.X0, y1, u0, 1, c.Tint)};
    SoftwareRasterizer r;
    r.Begin(f.Buffer());
    r.AddQuad(c.IsFlat ? kWhite : tex, c.Blend, q);
    r.Finish();
    const std::uint32_t fa = c.Tint.a, fr = mul(c.Tint.r, fa), fg = mul(c.Tint.g, fa),
                        fb = mul(c.Tint.b, fa);
    int mismatches = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint32_t want = before.At(x, y);
        const float cx = x + 0.5f, cy = y + 0.5f;
        if (cx >= c.X0 && cx < x1 && cy >= y0 && cy < y1) {
          int tx = static_cast<int>(std::floor((cx - c.X0) * kTw / (x1 - c.X0)));
          if (c.IsMirrored) tx = kTw - 1 - tx;
          const std::uint32_t t =
              c.IsFlat ? 0xFFFFFFFFu : texels[static_cast<std::size_t>(int(cy - y0) * kTw + tx)];
          const std::uint32_t s = mul(t >> 24, fa) << 24 | mul((t >> 16) & 0xFF, fr) << 16 |
                                  mul((t >> 8) & 0xFF, fg) << 8 | mul(t & 0xFF, fb);
          std::uint32_t out = 0xFF000000u;
          for (int shift : {16, 8, 0}) {
            const std::uint32_t sc = (s >> shift) & 0xFF, dc = (want >> shift) & 0xFF;
            const std::uint32_t v = c.Blend == BlendMode::Additive ? std::min(255u, sc + dc)
                                                                   : sc + mul(dc, 255 - (s >> 24));
            out |= v << shift;
          }
          if (s >> 24 != 0 || c.Blend == BlendMode::Additive) want = out;
        }
        mismatches += f.At(x, y) != want ? 1 : 0;
      }
    EXPECT_EQ(mismatches, 0);
    EXPECT_TRUE(f.IsPaddingIntact());
  }
}

// Art baked for its drawn size is a whole number of texels over a size on screen that is not:
// drawn at 1:1 it takes the straight path and lands within a texel of the exact mapping; a
// picture really scaled is left to the scaled path.
TEST(SoftwareRasterizer, PicturesWithinATexelOfTheirSizeAreDrawnAtOneToOne) {
  constexpr int kTw = 200, kTh = 24;
  std::vector<std::uint32_t> texels(kTw * kTh);
  for (int y = 0; y < kTh; ++y)
    for (int x = 0; x < kTw; ++x)  // the texel's own column and row in its colour
      texels[static_cast<std::size_t>(y * kTw + x)] =
          0xFF000000u | static_cast<std::uint32_t>(x) << 8 | static_cast<std::uint32_t>(y);
  const TextureInfo tex = MakeTexture(kTw, kTh, texels);
  struct Case {
    const char* Name;
    float Width, Height;  // on screen, in pixels
    bool IsStraight;
  } cases[] = {
      {"exactly 1:1", kTw, kTh, true},
      {"rounded up by most of a pixel", kTw - 0.8f, kTh - 0.7f, true},
      {"drawn a little larger", kTw + 0.6f, kTh + 0.3f, true},
      {"scaled by 5%", kTw * 1.05f, kTh * 1.05f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Frame f(230, 30, 0xFF000000u);
    const float x0 = 3.3f, y0 = 2.2f;
    SDL_Vertex q[4];
    Rect(q, x0, y0, x0 + c.Width, y0 + c.Height);
    SoftwareRasterizer r;
    r.Begin(f.Buffer());
    r.AddQuad(tex, BlendMode::Normal, q);
    r.Finish();
    ASSERT_GT(r.PixelsDrawn(), 0u);
    EXPECT_EQ(r.PixelsStraight(), c.IsStraight ? r.PixelsDrawn() : 0u);
    int worst = 0;
    for (int y = 0; y < f.Height; ++y)
      for (int x = 0; x < f.Width; ++x) {
        const float cx = x + 0.5f, cy = y + 0.5f;
        if (cx < x0 || cx >= x0 + c.Width || cy < y0 || cy >= y0 + c.Height) continue;
        const int wantX = static_cast<int>((cx - x0) * kTw / c.Width);
        const int wantY = static_cast<int>((cy - y0) * kTh / c.Height);
        const std::uint32_t got = f.At(x, y);
        worst =
            std::max({worst, std::abs(Channel(got, 8) - wantX), std::abs(Channel(got, 0) - wantY)});
      }
    EXPECT_LE(worst, 1) << "texels away from the exact mapping";
    EXPECT_TRUE(f.IsPaddingIntact());
  }
}

// A clear texture (the glyph atlas) is made without a pass over its texels, and is what a
// texture made from clear texels would be, runs included, for wide and narrow sizes.
TEST(TextureStore, AClearTextureIsATextureOfClearTexels) {
  TextureStore store(nullptr, true);
  for (const auto& [w, h] : {std::pair{2048, 64}, std::pair{15, 3}, std::pair{16, 1}}) {
    const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(w) * h * 4);
    const TextureInfo* made = store.Get(store.CreateUnnamed(w, h, zeros.data()));
    const TextureInfo* clear = store.Get(store.CreateClear(w, h));
    ASSERT_TRUE(made && clear);
    EXPECT_EQ(clear->Width, w);
    EXPECT_EQ(clear->Height, h);
    EXPECT_EQ(clear->Pixels, made->Pixels) << w << "x" << h;
    EXPECT_EQ(clear->Runs, made->Runs) << w << "x" << h;
    EXPECT_EQ(clear->RowRuns, made->RowRuns) << w << "x" << h;
  }
  EXPECT_EQ(store.CreateClear(0, 4), kNoTexture);
}

// Pictures made by the store carry their runs: drawn at 1:1 they skip clear runs, copy opaque
// ones and leave out what a full-width opaque layer hides, with the pixels of plain drawing.
TEST(SoftwareRasterizer, RunsAndHiddenRowsGiveThePixelsOfPlainDrawing) {
  constexpr int kW = 120, kH = 100;
  TextureStore store(nullptr, true);
  std::uint32_t seed = 99;
  auto picture = [&](const char* name, int w, int h, int clearEvery) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        seed = seed * 1664525u + 1013904223u;
        std::uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
        p[0] = static_cast<std::uint8_t>(seed >> 8);
        p[1] = static_cast<std::uint8_t>(seed >> 16);
        p[2] = static_cast<std::uint8_t>(seed >> 24);
        // Long opaque and clear stretches with soft texels between, and some rows all opaque.
        const int band = (x / 20 + y / 7) % clearEvery;
        p[3] = y % 3 == 0 ? 255 : band == 0 ? 0 : band == 1 ? (seed & 0xFF) : 255;
      }
    return *store.Get(store.Create(name, w, h, rgba.data()));
  };
  const TextureInfo sky = picture("sky", 160, 90, 1);  // all opaque
  const TextureInfo hills = picture("hills", 150, 60, 3);
  const TextureInfo glow = picture("glow", 40, 30, 3);
  ASSERT_TRUE(sky.HasRuns() && hills.HasRuns());
  auto plain = [](TextureInfo t) {
    t.Runs.clear();
    t.RowRuns.clear();
    return t;
  };
  const TextureInfo plainSky = plain(sky), plainHills = plain(hills), plainGlow = plain(glow);
  float zoom = 1;  // the sky and the hills drawn this much larger (the camera zooming in)
  auto draw = [&](const TextureInfo& a, const TextureInfo& b, const TextureInfo& c, int threads,
                  std::uint64_t& pixels) {
    Frame f(kW, kH, 0xFF203040u);
    SoftwareRasterizer r;
    r.SetThreadCount(threads);
    r.ClearOnNextDraw(f.Buffer(), 0xFF405060u);
    r.Begin(f.Buffer());
    SDL_Vertex q[4];
    for (int i = 0; i < 20; ++i) {  // things behind the sky, hidden where it covers the frame
      Rect(q, 5.f + i * 3, 4.f + i * 2, 40.f + i * 3, 30.f + i * 4);
      r.AddQuad(c, i % 2 ? BlendMode::Additive : BlendMode::Normal, q);
    }
    Rect(q, -20.5f * zoom, -3.25f, -20.5f + 160 * zoom, -3.25f + 90 * zoom);  // past both sides
    r.AddQuad(a, BlendMode::Normal, q);
    // Under the hills, on rows some of them hide: a gradient across the frame, a small hill of
    // its own, a turned tinted picture.
    q[0] = V(-3.f, 38.f, 0, 0, {255, 0, 0, 200});
    q[1] = V(kW + 3.f, 38.f, 1, 0, {0, 255, 0, 255});
    q[2] = V(kW + 3.f, 99.f, 1, 1, {0, 0, 255, 90});
    q[3] = V(-3.f, 99.f, 0, 1, {255, 255, 0, 255});
    r.AddQuad(kWhite, BlendMode::Normal, q);
    Rect(q, 0.f, 55.f, 80.f * zoom, 55.f + 40.f * zoom);
    r.AddQuad(b, BlendMode::Normal, q);
    q[0] = V(60.f, 42.f, 0, 0, {200, 220, 255, 230});
    q[1] = V(110.f, 58.f, 1, 0, {200, 220, 255, 230});
    q[2] = V(95.f, 97.f, 1, 1, {200, 220, 255, 230});
    q[3] = V(45.f, 81.f, 0, 1, {200, 220, 255, 230});
    r.AddQuad(c, BlendMode::Normal, q);
    Rect(q, -7.f, 40.f, -7.f + 150 * zoom, 40.f + 60 * zoom);  // hills with holes
    r.AddQuad(b, BlendMode::Normal, q);
    Rect(q, 30.f, 60.f, 70.f, 90.f, {255, 255, 255, 160});  // a faded glow over them
    r.AddQuad(c, BlendMode::Normal, q);
    r.Finish();
    pixels = r.PixelsDrawn();
    EXPECT_TRUE(f.IsPaddingIntact());
    return f.Pixels;
  };
  // 1:1, a slight zoom (straight stretches), scaled up and down (texel by texel).
  for (float z : {1.f, 1.07f, 1.6f, 0.7f}) {
    SCOPED_TRACE(z);
    zoom = z;
    std::uint64_t plainPixels = 0, runPixels = 0;
    const auto want = draw(plainSky, plainHills, plainGlow, 1, plainPixels);
    for (int threads : {1, 3}) {
      SCOPED_TRACE(threads);
      EXPECT_EQ(draw(sky, hills, glow, threads, runPixels), want);
      if (z >= 1) {  // zoomed out the sky no longer reaches both sides
        EXPECT_LT(runPixels, plainPixels) << "what the sky hides is not drawn";
      }
    }
  }
}

TEST(SoftwareRasterizer, ClearFillsOnlyRowsNoOpaquePictureCovers) {
  constexpr int kW = 40, kH = 120;  // three bands
  TextureStore store(nullptr, true);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kW * 50 * 4), 255);
  const TextureInfo sky = *store.Get(store.Create("sky", kW, 50, rgba.data()));
  ASSERT_TRUE(sky.HasRuns());
  for (int threads : {1, 3}) {
    SCOPED_TRACE(threads);
    Frame f(kW, kH, 0xFF123456u);
    SoftwareRasterizer r;
    r.SetThreadCount(threads);
    r.ClearOnNextDraw(f.Buffer(), kBlueArgb);
    r.Begin(f.Buffer());
    SDL_Vertex q[4];
    for (int i = 0; i < 20; ++i) {  // enough items for the workers to take bands
      Rect(q, 0, 60.f + i, 10, 61.f + i, {255, 0, 0, 255});
      r.AddQuad(kWhite, BlendMode::Normal, q);
    }
    Rect(q, 0, 10, kW, 60);  // opaque edge to edge on rows 10 to 59
    r.AddQuad(sky, BlendMode::Normal, q);
    r.Finish();
    EXPECT_EQ(f.At(5, 0), kBlueArgb);
    EXPECT_EQ(f.At(5, 30), 0xFFFFFFFFu);
    EXPECT_EQ(f.At(5, 65), kRedArgb);
    EXPECT_EQ(f.At(20, 65), kBlueArgb);
    EXPECT_EQ(f.At(20, 119), kBlueArgb);
    EXPECT_TRUE(f.IsPaddingIntact());
    // Cleared once: the next draw of the frame leaves the first one's pixels.
    r.Begin(f.Buffer());
    Rect(q, 0, 0, 2, 2);
    r.AddQuad(kWhite, BlendMode::Normal, q);
    r.Finish();
    EXPECT_EQ(f.At(5, 65), kRedArgb);
  }
  // A frame nothing was drawn on is filled whole.
  Frame g(kW, kH, 0xFF123456u);
  SoftwareRasterizer r;
  r.ClearOnNextDraw(g.Buffer(), kRedArgb);
  r.FinishClear();
  EXPECT_TRUE(std::all_of(g.Pixels.begin(), g.Pixels.end(),
                          [](std::uint32_t p) { return p == kRedArgb || p == 0xDEADBEEFu; }));
}

TEST(SoftwareRasterizer, MeshesGiveThePixelsOfTheirTrianglesInFewerItems) {
  // Interface shapes as they come: a fan around a centre for the body, then a strip of quads cut
  // in two for the soft rim. Drawn as a mesh they must look as their triangles do one by one.
  constexpr int kW = 64, kH = 64;
  constexpr float kPiF = 3.14159265f;
  struct Case {
    const char* Name;
    int Points;
    float Turns;      // 2: an outline that goes round twice (not a convex shape)
    float Spike;      // > 0: every other point farther out (a star)
    bool IsOpen;      // a pie: the fan does not close
    bool IsGradient;  // colours rounded from a vertical gradient
    bool HasRim;
    BlendMode Blend;
    int Tolerance;  // levels; 0: the same pixels
    bool IsFewer;   // drawn as polygons: fewer than half as many items
  };
  const Case cases[] = {
      {"disc", 30, 1, 0, false, false, false, BlendMode::Normal, 0, true},
      {"pie", 12, 0.3f, 0, true, false, false, BlendMode::Normal, 0, true},
      {"disc with rim", 30, 1, 0, false, false, true, BlendMode::Normal, 1, true},
      {"gradient disc with rim", 30, 1, 0, false, true, true, BlendMode::Normal, 2, false},
      {"star", 16, 1, 9, false, false, false, BlendMode::Additive, 0, false},
      {"twice round", 30, 2, 0, false, false, false, BlendMode::Additive, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<SDL_Vertex> v;
    std::vector<std::uint32_t> indices;
    auto colourAt = [&](float y, float alpha) {
      if (!c.IsGradient) return SDL_Color{200, 120, 40, static_cast<Uint8>(alpha * 200)};
      const float t = std::clamp((y - 10.f) / 44.f, 0.f, 1.f);
      auto level = [](float f) { return static_cast<Uint8>(std::lround(f)); };
      return SDL_Color{level(250 - 200 * t), level(60 + 150 * t), 90,
                       level(alpha * (140 + 100 * t))};
    };
    const float cx = 31.7f, cy = 32.3f, radius = 21.5f;
    v.push_back({{cx, cy}, colourAt(cy, 1), {0.5f, 0.5f}});
    const int n = c.Points;
    auto point = [&](int i, float extra) {
      const float a = 2 * kPiF * c.Turns * static_cast<float>(i) / static_cast<float>(n);
      const float r = radius + (i % 2 ? c.Spike : 0) + extra;
      return SDL_FPoint{cx + r * std::sin(a), cy - r * std::cos(a)};
    };
    const int rimPoints = c.IsOpen ? n + 1 : n;
    for (int i = 0; i < rimPoints; ++i) {
      const SDL_FPoint p = point(i, 0);
      v.push_back({p, colourAt(p.y, 1), {0.5f, 0.5f}});
    }
    for (int i = 0; i < n; ++i)
      for (std::uint32_t k : {0, 1 + i, 1 + (i + 1) % rimPoints})
        indices.push_back(static_cast<std::uint32_t>(k));
    if (c.HasRim) {
      const auto outer = static_cast<std::uint32_t>(v.size());
      for (int i = 0; i < n; ++i) {
        // Outward by 1.5 pixels square to the edges, as the painter's mitred rim is.
        const SDL_FPoint p = point(i, 1.5f / std::cos(kPiF / static_cast<float>(n)));
        v.push_back({p, colourAt(p.y, 0), {0.5f, 0.5f}});
      }
      for (int i = 0; i < n; ++i) {
        const std::uint32_t a = 1 + i, b = 1 + (i + 1) % n;
        for (std::uint32_t k : {a, b, outer + b - 1, a, outer + b - 1, outer + a - 1})
          indices.push_back(k);
      }
    }
    Frame one(kW, kH, 0xFF204060u), mesh(kW, kH, 0xFF204060u);
    SoftwareRasterizer r;
    r.Begin(one.Buffer());
    for (std::size_t k = 0; k < indices.size(); k += 3)
      r.AddTriangle(kWhite, c.Blend, v[indices[k]], v[indices[k + 1]], v[indices[k + 2]]);
    const std::size_t triangles = r.PrimitiveCount();
    r.Finish();
    r.Begin(mesh.Buffer());
    r.AddMesh(kWhite, c.Blend, v.data(), indices);
    if (c.IsFewer) {
      EXPECT_LT(r.PrimitiveCount() * 2, triangles);
    }
    r.Finish();
    int worst = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        for (int shift : {0, 8, 16})
          worst = std::max(worst,
                           std::abs(Channel(one.At(x, y), shift) - Channel(mesh.At(x, y), shift)));
    EXPECT_LE(worst, c.Tolerance);
    EXPECT_TRUE(mesh.IsPaddingIntact());
  }
}
