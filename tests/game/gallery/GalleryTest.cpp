/*
 * Drives the gallery with made-up key events in a headless window and reads back its page,
 * animation, body, pause state and pixels. Before each test the fixture loads the assets, opens
 * the window, puts a renderer on it, builds the gallery over the assets and draws once. Keys go in
 * through HandleEvent and time through Tick; the fighters on the current page show the effect. The
 * last test draws again and looks for each fighter on screen through a camera of its own.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "game/gallery/Gallery.h"

namespace torvik {
namespace {

// Fields other than the type, key and repeat flag stay zero, so no modifier key counts as held.
SDL_Event Key(SDL_Keycode key, bool isRepeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = isRepeat ? 1 : 0;
  return e;
}

// "weapon_01" here names the slot, not the stick: the same slot can show weapon_02 or weapon_03.
std::string Weapon(eng::SkeletonAnimation* a) {
  const eng::Skeleton& s = a->GetSkeleton();
  return std::string(s.VisibleAttachmentName(s.FindSlot("weapon_01")));
}

class GalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(_assets.Load(error)) << error;
    _window = eng::Window::OpenHeadless(1280, 720, &error);
    ASSERT_TRUE(_window) << error;
    _renderer = std::make_unique<eng::Renderer>(*_window);
    _gallery = std::make_unique<Gallery>(_assets);
    _gallery->Draw(*_renderer);
  }
  // Members are destroyed in reverse order, so the gallery goes before the renderer, window and
  // assets it was set up with.
  GalleryAssets _assets;
  std::unique_ptr<eng::Window> _window;
  std::unique_ptr<eng::Renderer> _renderer;
  std::unique_ptr<Gallery> _gallery;
};

TEST_F(GalleryTest, ArrowsStepThroughAnimationsAndPagesWrappingAtBothEnds) {
  Gallery& g = *_gallery;
  const auto& anims = _assets.Skeleton(GalleryBody::Fighter)->Animations();
  ASSERT_GT(g.PageSize(), 1);
  // Rounds up so a part-filled last page counts: with 8 to a page, (30 + 7) / 8 gives 4 pages, the
  // last holding 6.
  EXPECT_EQ(g.PageCount(), (30 + g.PageSize() - 1) / g.PageSize());

  EXPECT_TRUE(g.HandleEvent(Key(SDLK_RIGHT)));
  EXPECT_EQ(g.CurrentAnimation(), anims[1].NameText);
  for (eng::SkeletonAnimation* a : g.VisibleFighters())
    EXPECT_EQ(a->GetState().CurrentName(), anims[1].NameText);
  // From animation 1 the first press goes back to 0, and the repeated one wraps round to the last.
  g.HandleEvent(Key(SDLK_LEFT));
  g.HandleEvent(Key(SDLK_LEFT, true));  // held keys keep stepping
  EXPECT_EQ(g.CurrentAnimation(), anims.back().NameText);

  // A set of pointers counts each fighter once, so reaching 30 takes 30 separate objects across
  // the pages.
  std::set<eng::SkeletonAnimation*> seen;
  for (int page = 0; page < g.PageCount(); ++page) {
    EXPECT_EQ(g.Page(), page);
    const auto visible = g.VisibleFighters();
    EXPECT_LE(static_cast<int>(visible.size()), g.PageSize());
    seen.insert(visible.begin(), visible.end());
    // Down is also pressed on the last page, which is what brings the page back to 0 after the
    // loop.
    g.HandleEvent(Key(SDLK_DOWN));
  }
  EXPECT_EQ(g.Page(), 0);
  EXPECT_EQ(seen.size(), 30u) << "every skin is on some page";
  g.HandleEvent(Key(SDLK_UP));
  EXPECT_EQ(g.Page(), g.PageCount() - 1);
  EXPECT_FALSE(g.HandleEvent(Key(SDLK_q)));
}

TEST_F(GalleryTest, StickAnimationsPutAStickInHandAndTheApeKeyDressesEveryone) {
  // The loops step until a name matches, so they do not depend on the order of the list, but the
  // name must be in it.
  Gallery& g = *_gallery;
  while (g.CurrentAnimation() != "weapon_idle") g.StepAnimation(1);
  std::set<std::string> sticks;
  for (eng::SkeletonAnimation* a : g.VisibleFighters()) sticks.insert(Weapon(a));
  EXPECT_EQ(sticks, (std::set<std::string>{"weapon_01", "weapon_02", "weapon_03"}));
  while (g.CurrentAnimation() != "idle") g.StepAnimation(1);
  for (eng::SkeletonAnimation* a : g.VisibleFighters()) EXPECT_EQ(Weapon(a), "");

  g.HandleEvent(Key(SDLK_m));
  EXPECT_TRUE(g.IsMonkey());
  for (eng::SkeletonAnimation* a : g.VisibleFighters()) {
    const eng::Skeleton& s = a->GetSkeleton();
    EXPECT_EQ(s.VisibleAttachmentName(s.FindSlot("dau")), "Torvik_monkey_dau");
  }
}

TEST_F(GalleryTest, KidKeySwapsTheBodyKeepingTheAnimationAndSpaceFreezesThePose) {
  Gallery& g = *_gallery;
  while (g.CurrentAnimation() != "walk_01") g.StepAnimation(1);
  // Read before the key press, because swapping the body changes the page size.
  const int fighterPage = g.PageSize();
  g.HandleEvent(Key(SDLK_k));
  EXPECT_EQ(g.Body(), GalleryBody::Kid);
  EXPECT_EQ(g.CurrentAnimation(), "walk_01");
  EXPECT_GT(g.PageSize(), fighterPage) << "kids are smaller, so more fit a page";
  // Taken after the swap and used to the end of the test, so nothing below may change the page or
  // body.
  const auto kids = g.VisibleFighters();
  ASSERT_FALSE(kids.empty());
  for (eng::SkeletonAnimation* a : kids)
    EXPECT_EQ(a->GetSkeleton().SharedData(), _assets.Skeleton(GalleryBody::Kid));

  g.Tick(0.1f);
  g.HandleEvent(Key(SDLK_SPACE));
  EXPECT_TRUE(g.IsPaused());
  const float frozen = kids.front()->GetState().CurrentTime();
  // Ten frames are a sixth of a second, plenty for the time to move if the pause did not hold.
  for (int i = 0; i < 10; ++i) g.Tick(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(kids.front()->GetState().CurrentTime(), frozen);
  g.HandleEvent(Key(SDLK_SPACE));
  g.Tick(1.0f / 60.0f);
  EXPECT_NE(kids.front()->GetState().CurrentTime(), frozen);

  g.HandleEvent(Key(SDLK_g));
  EXPECT_TRUE(g.IsGhostTrailOn());
  for (eng::SkeletonAnimation* a : kids) EXPECT_TRUE(a->GetGhostTrail().IsEnabled());
  for (int i = 0; i < 10; ++i) g.Tick(1.0f / 60.0f);
  EXPECT_GT(kids.front()->GetGhostTrail().GhostCount(), 0u);
}

TEST_F(GalleryTest, DrawsEveryVisibleFighterWhereItStands) {
  Gallery& g = *_gallery;
  g.Tick(1.0f / 60.0f);
  g.Draw(*_renderer);
  // Half the angle is atan(3 / 10), so from ten units away the view reaches 3 units each way from
  // its centre at z = 0.
  eng::PerspectiveCamera camera;
  camera.Position = {0, 0, -10};
  camera.FieldOfView = 2.0f * std::atan(3.0f / 10.0f) * 180.0f / 3.14159265f;
  camera.SetViewport(1280, 720);
  const auto visible = g.VisibleFighters();
  ASSERT_EQ(static_cast<int>(visible.size()), g.PageSize());
  // What the page shows where no fighter stands: its two panel shades and the background.
  auto isDecoration = [](eng::Rgba8 p) {
    // Colours are packed as 0xRRGGBB and must match exactly, so a change of shade in the gallery
    // has to be made here too.
    for (uint32_t c : {0x4a5366u, 0x444c5eu, 0x39404fu}) {
      if (p.R == ((c >> 16) & 0xFF) && p.G == ((c >> 8) & 0xFF) && p.B == (c & 0xFF)) return true;
    }
    return false;
  };
  // Proves the list above matches what is really drawn; with stale colours the checks below would
  // pass even on an empty page.
  ASSERT_TRUE(isDecoration(_window->ReadPixel(640, 719)));
  for (eng::SkeletonAnimation* a : visible) {
    // The hips of a standing fighter are just under a unit above its feet.
    const eng::Vec3 feet = a->GetTransform().Position();
    const eng::Vec2 hips = camera.WorldToScreen({feet.x, feet.y + 0.95f, 0}).Pixel;
    const eng::Rgba8 p = _window->ReadPixel(static_cast<int>(hips.x), static_cast<int>(hips.y));
    EXPECT_FALSE(isDecoration(p)) << hips.x << "," << hips.y;
  }
}

}  // namespace
}  // namespace torvik
