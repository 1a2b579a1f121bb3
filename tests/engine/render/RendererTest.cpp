#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AppPaths.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkeletonDrawing.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

constexpr int kW = 160, kH = 90;
const Color kBackground{0.2f, 0.2f, 0.2f, 1};

// A small headless frame with the default camera: at z = 0 one world unit is about 16.8 pixels.
struct RenderFixture : ::testing::Test {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  PerspectiveCamera camera;
  DrawList list;

  void SetUp() override {
    std::string error;
    window = Window::OpenHeadless(kW, kH, &error);
    ASSERT_TRUE(window) << error;
    renderer = std::make_unique<Renderer>(*window);
  }
  void DrawFrame() {
    renderer->BeginFrame(kBackground);
    renderer->Draw(list, camera);
    renderer->EndFrame();
  }
  Rgba8 At(int x, int y) const { return window->ReadPixel(x, y); }
  // Pixel of a world point on the plane z.
  Rgba8 AtWorld(Vec3 p) const {
    PerspectiveCamera view = camera;
    view.SetViewport(kW, kH);
    Vec2 px = view.WorldToScreen(p).Pixel;
    return At(static_cast<int>(px.x), static_cast<int>(px.y));
  }
  static DrawParams World(float z, BlendMode blend = BlendMode::Normal, int order = 0) {
    DrawParams p;
    p.Depth = z;
    p.Blend = blend;
    p.Order = order;
    return p;
  }
  static DrawParams Screen(int order) {
    DrawParams p;
    p.Layer = DrawLayer::Screen;
    p.Order = order;
    return p;
  }
  // Count of pixels in row y whose red channel is above 200.
  int RedRun(int y) const {
    int n = 0;
    for (int x = 0; x < kW; ++x) n += At(x, y).R > 200 ? 1 : 0;
    return n;
  }
};

::testing::AssertionResult Near(Rgba8 got, int r, int g, int b, int tolerance = 3) {
  if (std::abs(got.R - r) <= tolerance && std::abs(got.G - g) <= tolerance &&
      std::abs(got.B - b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel (" << int(got.R) << ", " << int(got.G) << ", " << int(got.B) << ") expected ("
         << r << ", " << g << ", " << b << ")";
}

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

}  // namespace

TEST_F(RenderFixture, NearerQuadCoversFartherWhateverTheSubmissionOrder) {
  // Depth is y / 100 in the game: the lower fighter (smaller z) is in front.
  for (bool nearFirst : {false, true}) {
    list.Clear();
    auto addFar = [&] { list.AddFilledRect(World(0.01f), {-1, -1}, {1, 1}, kRed); };
    auto addNear = [&] { list.AddFilledRect(World(-0.01f), {-0.5f, -0.5f}, {1.5f, 1.5f}, kBlue); };
    if (nearFirst) {
      addNear();
      addFar();
    } else {
      addFar();
      addNear();
    }
    DrawFrame();
    EXPECT_TRUE(Near(AtWorld({0.2f, 0.2f, 0}), 0, 0, 255)) << "near first: " << nearFirst;
    EXPECT_TRUE(Near(AtWorld({-0.8f, -0.8f, 0}), 255, 0, 0)) << "near first: " << nearFirst;
  }
}

TEST_F(RenderFixture, EqualDepthKeepsSubmissionOrderUnlessOrderSays) {
  list.AddFilledRect(World(0), {-1, -1}, {1, 1}, kRed);
  list.AddFilledRect(World(0), {-1, -1}, {1, 1}, kBlue);
  DrawFrame();
  EXPECT_TRUE(Near(AtWorld({0, 0, 0}), 0, 0, 255));

  list.Clear();
  list.AddFilledRect(World(0, BlendMode::Normal, 1), {-1, -1}, {1, 1}, kRed);
  list.AddFilledRect(World(0, BlendMode::Normal, 0), {-1, -1}, {1, 1}, kBlue);
  DrawFrame();
  EXPECT_TRUE(Near(AtWorld({0, 0, 0}), 255, 0, 0));
}

TEST_F(RenderFixture, BlendModes) {
  // 0.2 background: additive 0.4 grey gives 0.6; half-transparent black halves it.
  list.AddFilledRect(World(0, BlendMode::Additive), {-2, -1}, {-0.5f, 1}, {0.4f, 0.4f, 0.4f, 1});
  list.AddFilledRect(World(0), {0.5f, -1}, {2, 1}, {0, 0, 0, 0.5f});
  // Additive glow on top of a red quad: red stays full, green and blue rise.
  list.AddFilledRect(World(0.1f), {-0.4f, -0.4f}, {0.4f, 0.4f}, kRed);
  list.AddFilledRect(World(0, BlendMode::Additive), {-0.4f, -0.4f}, {0.4f, 0.4f},
                     {0.3f, 0.3f, 0.3f, 1});
  DrawFrame();
  EXPECT_TRUE(Near(AtWorld({-1.2f, 0, 0}), 153, 153, 153));
  EXPECT_TRUE(Near(AtWorld({1.2f, 0, 0}), 26, 26, 26));
  EXPECT_TRUE(Near(AtWorld({0, 0, 0}), 255, 77, 77));
  EXPECT_TRUE(Near(At(2, 2), 51, 51, 51));
}

TEST_F(RenderFixture, SoftGlowIsBrightInTheMiddleAndFadesToNothing) {
  DrawParams p = World(0, BlendMode::Additive);
  list.AddRect(p, renderer->Textures().SoftGlow(), {-2, -2}, {2, 2}, {1, 1, 1, 1});
  DrawFrame();
  Rgba8 centre = AtWorld({0, 0, 0}), mid = AtWorld({1, 0, 0}), rim = AtWorld({1.97f, 0, 0});
  EXPECT_GT(centre.R, 240);
  EXPECT_GT(mid.R, 60);
  EXPECT_LT(mid.R, centre.R);
  EXPECT_LE(rim.R, 56);
}

TEST_F(RenderFixture, ScreenLayerIsDrawnOverTheWorldInItsOwnOrder) {
  list.AddFilledRect(Screen(1), {0, 0}, {960, 540}, kGreen);  // top-left quarter of the reference
  list.AddFilledRect(Screen(0), {0, 0}, {1920, 1080}, {0, 0, 1, 0.5f});
  list.AddFilledRect(World(-5), {-20, -20}, {20, 20}, kRed);  // very near, still under the UI
  DrawFrame();
  EXPECT_TRUE(Near(At(20, 10), 0, 255, 0));
  EXPECT_TRUE(Near(At(120, 70), 128, 0, 127));
  EXPECT_TRUE(Near(At(79, 44), 0, 255, 0));
  EXPECT_TRUE(Near(At(81, 46), 128, 0, 127));
}

TEST_F(RenderFixture, ScreenLayerKeepsTheReferenceAspectOnOtherShapes) {
  std::string error;
  auto square = Window::OpenHeadless(100, 100, &error);
  ASSERT_TRUE(square) << error;
  Renderer r(*square);
  r.BeginFrame(kBackground);
  EXPECT_FLOAT_EQ(r.ScreenScale(), 100.f / 1920.f);
  Vec2 topLeft = r.ReferenceToPixels({0, 0});
  EXPECT_NEAR(topLeft.x, 0, 1e-4f);
  EXPECT_NEAR(topLeft.y, (100 - 1080 * 100.f / 1920.f) * 0.5f, 1e-3f);
  EXPECT_NEAR(r.PixelsToReference({50, 50}).x, 960, 1e-3f);
  EXPECT_NEAR(r.PixelsToReference({50, 50}).y, 540, 1e-3f);
}

TEST_F(RenderFixture, FartherQuadsShrinkAndScrollWithParallax) {
  list.AddFilledRect(World(0), {-1, 1}, {1, 1.5f}, kRed);  // row above the centre
  list.AddFilledRect(World(10), {-1, -3}, {1, -2}, kRed);  // twice as far, drawn lower
  DrawFrame();
  PerspectiveCamera view = camera;
  view.SetViewport(kW, kH);
  int nearY = static_cast<int>(view.WorldToScreen({0, 1.25f, 0}).Pixel.y);
  int farY = static_cast<int>(view.WorldToScreen({0, -2.5f, 10}).Pixel.y);
  int nearRun = RedRun(nearY), farRun = RedRun(farY);
  EXPECT_NEAR(nearRun, 34, 1);  // 2 units x 16.8 px
  EXPECT_NEAR(farRun, nearRun / 2, 1);

  // Moving the camera 1 unit right moves the near quad 16.8 px left, the far one half that.
  auto leftEdge = [&](int y) {
    for (int x = 0; x < kW; ++x)
      if (At(x, y).R > 200) return x;
    return -1;
  };
  int nearEdge = leftEdge(nearY), farEdge = leftEdge(farY);
  camera.Position.x = 1;
  DrawFrame();
  EXPECT_NEAR(nearEdge - leftEdge(nearY), 17, 1);
  EXPECT_NEAR(farEdge - leftEdge(farY), 8, 1);
}

TEST_F(RenderFixture, ItemsBehindTheCameraOrOffScreenAreCulled) {
  list.AddFilledRect(World(-12), {-1, -1}, {1, 1}, kRed);
  list.AddFilledRect(World(0), {30, 30}, {31, 31}, kRed);
  list.AddFilledRect(World(0), {-0.1f, -0.1f}, {0.1f, 0.1f}, kRed);
  DrawFrame();
  EXPECT_EQ(renderer->Stats().Commands, 3u);
  EXPECT_EQ(renderer->Stats().Culled, 2u);
  EXPECT_TRUE(Near(At(5, 5), 51, 51, 51));
}

TEST_F(RenderFixture, BatchesBreakOnlyWhereTextureOrBlendChanges) {
  for (int i = 0; i < 10; ++i) list.AddFilledRect(World(0.1f * i), {-1, -1}, {1, 1}, kRed);
  DrawFrame();
  EXPECT_EQ(renderer->Stats().Batches, 1u);
  list.AddFilledRect(World(-1, BlendMode::Additive), {-1, -1}, {1, 1}, kRed);
  list.AddRect(World(-2), renderer->Textures().SoftGlow(), {-1, -1}, {1, 1}, kRed);
  DrawFrame();
  EXPECT_EQ(renderer->Stats().Batches, 3u);
}

TEST_F(RenderFixture, CirclesRingsAndLinesAreFilledWhereTheyShouldBe) {
  list.AddCircle(World(0), {-2, 0}, 0.8f, kRed);
  list.AddRing(World(0), {2, 0}, 0.5f, 0.9f, kGreen);
  list.AddLine(World(0), {-3, -2}, {3, -2}, 0.2f, kBlue);
  DrawFrame();
  EXPECT_TRUE(Near(AtWorld({-2, 0, 0}), 255, 0, 0));
  EXPECT_TRUE(Near(AtWorld({-2, 0.95f, 0}), 51, 51, 51));
  EXPECT_TRUE(Near(AtWorld({2, 0, 0}), 51, 51, 51));
  EXPECT_TRUE(Near(AtWorld({2.7f, 0, 0}), 0, 255, 0));
  EXPECT_TRUE(Near(AtWorld({0, -2, 0}), 0, 0, 255));
}

TEST_F(RenderFixture, MeshIndicesOutOfRangeDoNotReadPastTheVertices) {
  const DrawVertex v[3] = {
      {{-1, -1}, {0, 0}, kRed}, {{1, -1}, {1, 0}, kRed}, {{0, 1}, {0, 1}, kRed}};
  const std::uint32_t idx[4] = {0, 1, 2, 99};  // the stray index is not a whole triangle
  list.AddMesh(World(0), kNoTexture, v, idx);
  EXPECT_EQ(list.Commands()[0].IndexCount, 3u);
  const std::uint32_t bad[3] = {0, 1, 7};
  list.AddMesh(World(0), kNoTexture, v, bad);
  for (std::uint32_t i : list.Indices()) EXPECT_LT(i, 3u);
  DrawFrame();
  EXPECT_TRUE(Near(AtWorld({0, -0.5f, 0}), 255, 0, 0));
}

TEST_F(RenderFixture, TexturesAreFoundByNameAndReplacedInPlace) {
  TextureStore& store = renderer->Textures();
  const std::uint8_t red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 255};
  TextureId id = store.Create("swatch", 1, 1, red);
  ASSERT_NE(id, kNoTexture);
  EXPECT_EQ(store.Find("swatch"), id);
  EXPECT_EQ(store.Find("missing"), kNoTexture);
  EXPECT_EQ(store.Create("swatch", 1, 1, blue), id);
  list.AddRect(World(0), id, {-1, -1}, {1, 1}, Color::White());
  DrawFrame();
  EXPECT_TRUE(Near(AtWorld({0, 0, 0}), 0, 0, 255));
  EXPECT_EQ(store.Create("broken", 0, 4, blue), kNoTexture);

  // A destroyed texture draws nothing, even if an old id is still around.
  store.Destroy(id);
  EXPECT_EQ(store.Find("swatch"), kNoTexture);
  DrawFrame();
  EXPECT_TRUE(Near(AtWorld({0, 0, 0}), 51, 51, 51));
}

// A premultiplied picture is taken over as the store's one copy (the very buffer, no copy), and
// draws as the same picture handed over in straight colour; a wrong pixel count makes nothing.
TEST_F(RenderFixture, PremultipliedPicturesAreTakenOverWithoutACopy) {
  TextureStore& store = renderer->Textures();
  ASSERT_TRUE(store.KeepsPixels());
  const std::uint8_t straight[8] = {200, 100, 50, 128, 0, 255, 0, 255};
  const TextureId reference = store.Create("straight", 2, 1, straight);
  ASSERT_NE(reference, kNoTexture);
  std::vector<std::uint32_t> argb = store.Get(reference)->Pixels;
  const std::uint32_t* buffer = argb.data();
  const TextureId id = store.CreatePremultiplied("taken", 2, 1, std::move(argb));
  ASSERT_NE(id, kNoTexture);
  EXPECT_EQ(store.Find("taken"), id);
  EXPECT_EQ(store.Get(id)->Pixels.data(), buffer);
  EXPECT_EQ(store.Get(id)->Runs, store.Get(reference)->Runs);
  EXPECT_EQ(store.Get(id)->RowRuns, store.Get(reference)->RowRuns);
  EXPECT_EQ(store.CreatePremultiplied("taken", 1, 1, {0xFF0000FFu}), id) << "replaced in place";
  EXPECT_EQ(store.Get(id)->Width, 1);
  EXPECT_EQ(store.CreatePremultiplied("short", 2, 2, {0xFF0000FFu}), kNoTexture);
  EXPECT_EQ(store.Find("short"), kNoTexture);

  // A store that uploads to SDL textures gets the straight colours back.
  TextureStore uploading(window->Native());
  ASSERT_FALSE(uploading.KeepsPixels());
  const TextureId sdl = uploading.CreatePremultiplied("blue", 1, 1, {0xFF0000FFu});
  ASSERT_NE(sdl, kNoTexture);
  EXPECT_NE(uploading.Get(sdl)->Native, nullptr);
  EXPECT_TRUE(uploading.Get(sdl)->Pixels.empty());
}

TEST_F(RenderFixture, SavePngWritesTheCurrentFrame) {
  list.AddFilledRect(World(0), {-20, -20}, {0, 20}, kRed);  // left half red
  renderer->BeginFrame(kBackground);
  renderer->Draw(list, camera);
  std::string path = (std::filesystem::temp_directory_path() /
                      ("torvik_render_test-" + std::to_string(::getpid()) + ".png"))
                         .string();
  std::string error;
  ASSERT_TRUE(window->SavePng(path, &error)) << error;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  EXPECT_EQ(argb->w, kW);
  EXPECT_EQ(argb->h, kH);
  auto pixel = [&](int x, int y) {
    return *reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch + x * 4);
  };
  EXPECT_EQ(pixel(10, 45) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(pixel(150, 45) & 0xFFFFFF, 0x333333u);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(path);

  EXPECT_FALSE(window->SavePng("/nonexistent-dir/x.png", &error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

// Sprites through the scene: only active renderers draw, and a negative x scale mirrors.
TEST_F(RenderFixture, SpriteRenderersDrawThroughTheScene) {
  Scene scene;
  const std::uint8_t halves[8] = {255, 0, 0, 255, 0, 0, 255, 255};  // left red, right blue
  TextureId tex = renderer->Textures().Create("halves", 2, 1, halves, false);
  GameObject* obj = scene.CreateObject("fighter");
  auto* sprite = obj->AddComponent<SpriteRenderer>();
  sprite->Texture = tex;
  sprite->Size = {2, 1};
  sprite->Pivot = {0.5f, 0};
  GameObject* hidden = scene.CreateObject("hidden");
  auto* other = hidden->AddComponent<SpriteRenderer>();
  other->Texture = renderer->Textures().WhitePixel();
  other->Size = {10, 10};
  other->Tint = kGreen;
  hidden->SetActive(false);
  ASSERT_EQ(RenderSystem::Of(scene).Count(), 1u);

  auto frame = [&] {
    renderer->BeginFrame(kBackground);
    renderer->Render(scene, camera);
    renderer->EndFrame();
  };
  frame();
  EXPECT_TRUE(Near(AtWorld({-0.5f, 0.5f, 0}), 255, 0, 0));
  EXPECT_TRUE(Near(AtWorld({0.5f, 0.5f, 0}), 0, 0, 255));
  EXPECT_TRUE(Near(AtWorld({0, -0.3f, 0}), 51, 51, 51));  // the pivot stands it on its origin

  obj->GetTransform().SetLocalScale({-1, 1, 1});
  frame();
  EXPECT_TRUE(Near(AtWorld({-0.5f, 0.5f, 0}), 0, 0, 255));
  EXPECT_TRUE(Near(AtWorld({0.5f, 0.5f, 0}), 255, 0, 0));

  hidden->SetActive(true);
  hidden->GetTransform().SetPosition({0, 0, 0.5f});  // behind the fighter
  frame();
  EXPECT_TRUE(Near(AtWorld({0.5f, 0.5f, 0}), 255, 0, 0));
  EXPECT_TRUE(Near(AtWorld({0, -0.3f, 0.5f}), 0, 255, 0));
  obj->SetActive(false);
  EXPECT_EQ(RenderSystem::Of(scene).Count(), 1u);
}

TEST_F(RenderFixture, TextDrawsFromGlyphsRasterisedOnce) {
  if (!renderer->Texts().HasFont(FontFace::Body) || !renderer->Texts().HasFont(FontFace::Title))
    GTEST_SKIP() << "fonts not installed";
  TextCache& cache = renderer->Texts();
  list.AddText(Screen(0), "COMBO 12", {960, 540}, 200, Color::White(), FontFace::Title);
  list.AddText(Screen(0), "Coins: 3,250", {20, 100}, 120, Color::White(), FontFace::Body,
               TextAlign::Left, true);
  std::size_t texturesBefore = renderer->Textures().Count();
  DrawFrame();
  // Each font brings its ten digits and the minus at first use. "COMBO 12": C O M B space and
  // the figures; "Coins: 3,250": C o i n s : space , and the figures.
  const std::size_t glyphs = cache.GlyphCount();
  EXPECT_EQ(glyphs, (5u + 11u) + (8u + 11u));
  for (int i = 0; i < 3; ++i) DrawFrame();
  EXPECT_EQ(cache.GlyphCount(), glyphs);
  EXPECT_EQ(cache.Misses(), 0u);                                // no whole line was rasterised
  EXPECT_EQ(renderer->Textures().Count(), texturesBefore + 1);  // the atlas

  // Some white pixels of the title are on screen around the centre, none at the far right.
  int lit = 0;
  for (int x = 50; x < 110; ++x) lit += At(x, 45).R > 200 ? 1 : 0;
  EXPECT_GT(lit, 3);
  // Left aligned: starts at the anchor; the outline puts dark pixels near the glyphs.
  int dark = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 40; ++x) dark += At(x, y).R < 30 ? 1 : 0;
  EXPECT_GT(dark, 0);

  // A changed number draws from glyphs already made; another size or outline makes its own.
  list.Clear();
  list.AddText(Screen(0), "COMBO 21", {960, 540}, 200, Color::White(), FontFace::Title);
  DrawFrame();
  EXPECT_EQ(cache.GlyphCount(), glyphs);
  list.AddText(Screen(0), "COMBO 21", {960, 540}, 200, Color::White(), FontFace::Title,
               TextAlign::Center, true);
  DrawFrame();
  EXPECT_EQ(cache.GlyphCount(), glyphs + 5u + 11u);  // letters, digits and the minus
}

TEST_F(RenderFixture, TextTooBigForTheAtlasIsOneTextureReused) {
  if (!renderer->Texts().HasFont(FontFace::Title)) GTEST_SKIP() << "fonts not installed";
  TextCache& cache = renderer->Texts();
  const float tall = (TextCache::kMaxStretchedPixelSize + 20) / renderer->ScreenScale();
  list.AddText(Screen(0), "WIN", {960, 540}, tall, Color::White(), FontFace::Title);
  for (int i = 0; i < 3; ++i) DrawFrame();
  EXPECT_EQ(cache.Misses(), 1u);
  EXPECT_EQ(cache.Hits(), 2u);
  EXPECT_EQ(cache.GlyphCount(), 0u);
  int lit = 0;
  for (int x = 0; x < kW; ++x) lit += At(x, kH / 2).R > 200 ? 1 : 0;
  EXPECT_GT(lit, 3);
}

TEST_F(RenderFixture, BigTextAtManySizesGrowsTheAtlasInsteadOfRasterisingLines) {
  if (!renderer->Texts().HasFont(FontFace::Title)) GTEST_SKIP() << "fonts not installed";
  // A big output's HUD: a combo counter and damage numbers popping through every size up to the
  // largest the atlas takes, more glyphs than its first size holds.
  TextCache cache(renderer->Textures());
  const std::size_t base = renderer->Textures().Count();
  const TextCache::Line small = cache.Lay("12 HITS", FontFace::Title, 40, true);
  const int smallWidth = small.Width;
  const TextureId firstAtlas = small.Texture;
  for (int size = 12; size <= TextCache::kMaxAtlasPixelSize; ++size) {
    const TextCache::Line line = cache.Lay("-0123456789 HITS", FontFace::Title, size, true);
    ASSERT_NE(line.Texture, kNoTexture) << size;
    for (const TextCache::GlyphQuad& q : line.Quads) {
      ASSERT_TRUE(q.V0 >= 0 && q.V1 <= 1 && q.U0 >= 0 && q.U1 <= 1) << size;
    }
  }
  EXPECT_EQ(cache.Misses(), 0u) << "a line was rasterised whole";
  const TextCache::Line again = cache.Lay("12 HITS", FontFace::Title, 40, true);
  EXPECT_NE(again.Texture, firstAtlas) << "the atlas grew";
  EXPECT_EQ(again.Width, smallWidth);
  // The old atlas stays until the frame's items are drawn, then goes.
  EXPECT_EQ(renderer->Textures().Count(), base + 2);
  cache.EndFrame();
  EXPECT_EQ(renderer->Textures().Count(), base + 1);
  const std::size_t glyphs = cache.GlyphCount();
  cache.Lay("-98 HITS", FontFace::Title, TextCache::kMaxAtlasPixelSize, true);
  EXPECT_EQ(cache.GlyphCount(), glyphs);
}

TEST_F(RenderFixture, PreparedGrowingTextDrawsAtEverySizeWithoutMakingAnything) {
  if (!renderer->Texts().HasFont(FontFace::Title)) GTEST_SKIP() << "fonts not installed";
  // A combo counter popping from small to past the atlas's largest glyphs: prepared once, it
  // then draws at every size from glyphs already made, the largest ones stretched.
  TextCache cache(renderer->Textures());
  const int top = TextCache::kMaxStretchedPixelSize;
  cache.Prepare("1 HITS", FontFace::Title, true, 40, top);
  const std::size_t glyphs = cache.GlyphCount(), pairs = cache.KerningPairCount();
  const TextCache::Line atTop = cache.Lay("-987 HITS", FontFace::Title, top, true);
  const TextCache::Line atLadder =
      cache.Lay("-987 HITS", FontFace::Title, TextCache::AtlasSizeFor(top), true);
  for (int size = 40; size <= top; ++size) {
    const TextCache::Line line = cache.Lay("-987 HITS", FontFace::Title, size, true);
    ASSERT_NE(line.Texture, kNoTexture) << size;
    ASSERT_FALSE(line.Quads.empty()) << size;
  }
  EXPECT_EQ(cache.GlyphCount(), glyphs);
  EXPECT_EQ(cache.KerningPairCount(), pairs);
  EXPECT_EQ(cache.Misses(), 0u) << "a line was rasterised whole";
  // Stretched, the top line keeps the shape of the glyphs it is drawn from.
  const double k = double(top) / TextCache::AtlasSizeFor(top);
  EXPECT_NEAR(atTop.Width, atLadder.Width * k, 1.0);
  EXPECT_NEAR(atTop.Height, atLadder.Height * k, 1.0);
}

TEST(TextCacheSizes, TheAtlasSizeOfALineStaysNearItAndNeverPastTheTop) {
  // Exact up to the small sizes, within half a ladder step above, the ladder's top past it.
  const int top = TextCache::AtlasSizeFor(TextCache::kMaxAtlasPixelSize);
  for (int px = TextCache::kMinPixelSize; px <= TextCache::kMaxStretchedPixelSize; ++px) {
    const int size = TextCache::AtlasSizeFor(px);
    if (px <= TextCache::kExactAtlasPixelSize) {
      EXPECT_EQ(size, px);
    } else if (px <= TextCache::kMaxAtlasPixelSize) {
      EXPECT_LE(std::abs(size - px), px * (TextCache::kAtlasSizeRatio - 1) / 2 + 1) << px;
    } else {
      EXPECT_EQ(size, top) << px;
    }
  }
}

TEST_F(RenderFixture, TextCacheDropsStaleEntriesOnlyWhenOverCapacity) {
  if (!renderer->Texts().HasFont(FontFace::Body)) GTEST_SKIP() << "fonts not installed";
  TextCache cache(renderer->Textures(), 3);
  std::size_t base = renderer->Textures().Count();
  const char* words[] = {"a", "b", "c"};
  for (const char* w : words)
    ASSERT_NE(cache.Get(w, FontFace::Body, 20, false).Texture, kNoTexture);
  for (int i = 0; i < 300; ++i) cache.EndFrame();
  EXPECT_EQ(cache.Size(), 3u);  // at capacity: nothing dropped
  cache.Get("d", FontFace::Body, 20, false);
  cache.Get("a", FontFace::Body, 20, false);
  cache.EndFrame();
  EXPECT_EQ(cache.Size(), 2u);  // b and c went, a was just used
  EXPECT_EQ(renderer->Textures().Count(), base + 2);
  cache.Get("a", FontFace::Body, 20, false);
  EXPECT_EQ(cache.Misses(), 4u);
}

namespace {

// The shape of a picture as the skeletal runtime hands it over.
struct FakePicture {
  std::uint32_t Attachment = 0;
  std::string_view AttachmentName;
  Affine2 Transform;
  Color Colour = Color::White();
};

}  // namespace

TEST(AttachmentTextures, AsksTheProviderOncePerName) {
  AttachmentTextures map;
  EXPECT_EQ(map.Resolve(3, "Torvik_07_dau"), kNoTexture);  // no provider yet
  std::vector<std::string> asked;
  map.SetProvider([&](std::string_view name) {
    asked.emplace_back(name);
    return name == "Torvik_07_dau" ? TextureId{7} : kNoTexture;
  });
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(map.Resolve(3, "Torvik_07_dau"), 7u);
    EXPECT_EQ(map.Resolve(40, "unknown_part"), kNoTexture);
    EXPECT_EQ(map.Resolve(0, ""), kNoTexture);
  }
  EXPECT_EQ(asked, (std::vector<std::string>{"Torvik_07_dau", "unknown_part"}));
  map.Invalidate();
  map.Resolve(3, "Torvik_07_dau");
  EXPECT_EQ(map.ProviderCalls(), 3u);
}

TEST_F(RenderFixture, SkeletonPicturesDrawWithGhostsUnderTheBody) {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  TextureId body = renderer->Textures().Create("body", 1, 1, white);
  AttachmentTextures map;
  map.SetProvider([&](std::string_view name) { return name == "body" ? body : kNoTexture; });

  // Body: a red square of 1 unit at the object's place (x = 1); ghost: the same square in world
  // space, left behind at x = 0.5, overlapping the body.
  const FakePicture pose[2] = {{1, "body", Affine2{1, 0, 0, 1, 0, 0.5f}, kRed},
                               {2, "missing", Affine2{}, kGreen}};
  const FakePicture ghost[1] = {{1, "body", Affine2{1, 0, 0, 1, 0.5f, 0.5f}, kBlue}};
  Affine2 toWorld = Affine2::FromTRS({1, 0}, 0, {1, 1});
  DrawParams p = World(0);
  SubmitPictures(list, std::span<const FakePicture>(pose), toWorld, p, Color::White(), map);
  SubmitGhost(list, std::span<const FakePicture>(ghost), 1.f, 0, p, false, map);
  EXPECT_EQ(list.Commands().size(), 2u);  // the picture without a texture is skipped
  DrawFrame();
  EXPECT_TRUE(Near(AtWorld({1.2f, 0.5f, 0}), 255, 0, 0));  // body on top where they overlap
  EXPECT_TRUE(Near(AtWorld({0.2f, 0.5f, 0}), 0, 0, 255));  // the ghost shows beside it
}

// The windowed path reads the frame back from the renderer instead of a surface.
TEST(Window, WindowedFrameReadsBackLikeTheHeadlessOne) {
  WindowOptions options;
  options.Width = 320;
  options.Height = 180;
  options.IsVsync = false;
  std::string error;
  auto window = Window::Open(options, &error);
  if (!window) GTEST_SKIP() << "no video device: " << error;
  EXPECT_FALSE(window->IsHeadless());
  PixelSize size = window->OutputSize();
  EXPECT_GE(size.Width, 320);
  Renderer renderer(*window);
  DrawList list;
  DrawParams p;
  p.Layer = DrawLayer::Screen;
  list.AddFilledRect(p, {0, 0}, {960, 1080}, kRed);  // left half
  renderer.BeginFrame(kBackground);
  renderer.Draw(list, PerspectiveCamera{});
  EXPECT_TRUE(Near(window->ReadPixel(size.Width / 4, size.Height / 2), 255, 0, 0));
  EXPECT_TRUE(Near(window->ReadPixel(size.Width * 3 / 4, size.Height / 2), 51, 51, 51));
  std::string path = (std::filesystem::temp_directory_path() /
                      ("torvik_window_test-" + std::to_string(::getpid()) + ".png"))
                         .string();
  EXPECT_TRUE(window->SavePng(path, &error)) << error;
  EXPECT_TRUE(std::filesystem::exists(path));
  std::filesystem::remove(path);
  renderer.EndFrame();
  window->ToggleFullscreen();
  window->ToggleFullscreen();
  EXPECT_FALSE(window->IsFullscreen());
}

// A window whose renderer is SDL's software one is drawn by our rasteriser into a frame that
// follows the window's size, and shows what was drawn.
TEST(Window, WindowWithoutGpuDrawsWithOurRasteriserAtEverySize) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  WindowOptions options;
  options.Width = 320;
  options.Height = 180;
  options.IsVsync = false;
  std::string error;
  auto window = Window::Open(options, &error);
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  if (!window) GTEST_SKIP() << "no video device: " << error;
  EXPECT_TRUE(window->IsBuiltinRaster());
  Renderer renderer(*window);
  DrawList list;
  DrawParams p;
  p.Layer = DrawLayer::Screen;
  list.AddFilledRect(p, {0, 0}, {960, 1080}, kRed);  // left half
  for (const PixelSize want : {PixelSize{320, 180}, PixelSize{200, 100}}) {
    SDL_SetWindowSize(window->NativeWindow(), want.Width, want.Height);
    renderer.BeginFrame(kBackground);
    renderer.Draw(list, PerspectiveCamera{});
    const PixelSize size = window->OutputSize();
    EXPECT_EQ(size.Width, want.Width);
    EXPECT_EQ(size.Height, want.Height);
    EXPECT_EQ(window->Frame().Width, size.Width);
    EXPECT_EQ(window->Frame().Height, size.Height);
    EXPECT_TRUE(Near(window->ReadPixel(size.Width / 4, size.Height / 2), 255, 0, 0));
    EXPECT_TRUE(Near(window->ReadPixel(size.Width * 3 / 4, size.Height / 2), 51, 51, 51));
    renderer.EndFrame();
  }
}

// A font in the data folder's fonts/ is used before the system's file of the same name (the
// browser build ships its fonts there): an unreadable one there leaves that face without a font.
TEST_F(RenderFixture, FontsInTheDataFolderComeFirst) {
  if (!renderer->Texts().HasFont(FontFace::Body) || !renderer->Texts().HasFont(FontFace::Title))
    GTEST_SKIP() << "fonts not installed";
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "data-with-fonts";
  std::filesystem::create_directories(dir / "fonts");
  const std::filesystem::path shipped =
      dir / "fonts" / std::filesystem::path(TextCache::kBodyFontPath).filename();
  std::FILE* f = std::fopen(shipped.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("not a font", f);
  std::fclose(f);
  AppPaths::SetGameDataDir(dir);
  {
    TextCache texts(renderer->Textures());
    EXPECT_FALSE(texts.HasFont(FontFace::Body));
    EXPECT_TRUE(texts.HasFont(FontFace::Title));
  }
  std::filesystem::copy_file(TextCache::kBodyFontPath, shipped,
                             std::filesystem::copy_options::overwrite_existing);
  {
    TextCache texts(renderer->Textures());
    EXPECT_TRUE(texts.HasFont(FontFace::Body));
  }
  AppPaths::SetGameDataDir({});
  std::filesystem::remove_all(dir);
}
