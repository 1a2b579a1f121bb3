/*
 * Builds backgrounds in a scene without a window and checks how they are put together, looped,
 * scrolled, masked and pooled. The fixture gives BackgroundBuilder four copies of one small
 * definition and a camera; its tests load or build a background, tick the scene, and read back
 * positions, texture offsets and object counts. Two further tests check definitions alone, faulty
 * JSON against the expected messages and the shipped file against the picture table. The last one
 * reads the vertices a sprite submits when its picture is tiled or shifted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/art/ScenePainter.h"
#include "game/background/BackgroundAutoScroll.h"
#include "game/background/BackgroundBuilder.h"
#include "game/background/BackgroundGroupLoop.h"
#include "game/background/BackgroundGroupLoopManager.h"
#include "game/background/BackgroundManualScroll.h"
#include "game/background/BackgroundSprite.h"
#include "game/core/BackgroundPool.h"
#include "game/levels/LevelCatalog.h"

namespace torvik {
namespace {

// Layer, DrawMode and Childs keep their defaults; callers set them on the returned item.
BackgroundItemInfor Item(std::string name, std::string sprite, eng::Vec3 pos, eng::Vec2 size) {
  BackgroundItemInfor i;
  i.Name = std::move(name);
  i.Sprite = std::move(sprite);
  i.Position = pos;
  i.Size = size;
  return i;
}

// A group 20 units wide (the back item), a child on the back item, a wide guide on layer 1 that
// must not count, a scrolling cloud strip and one loop item.
BackgroundInfor SmallBackground() {
  BackgroundInfor bg;
  bg.Name = "Small";
  BackgroundItemInfor back = Item("Back", "bg_bamboo_sky", {0, 2, 10}, {20, 4});
  // A child's position is given in the space of the group, not of its parent item: the build test
  // expects the gate at depth 9, not at 10 + 9.
  back.Childs.push_back(Item("Gate", "bg_bamboo_prop", {3, 1, 9}, {2, 2}));
  bg.Items.push_back(back);
  BackgroundItemInfor guide = Item("Guide", "bg_bamboo_haze", {0, 0, 0}, {100, 1});
  guide.Layer = 1;
  bg.Items.push_back(guide);
  BackgroundScrollItemInfor clouds;
  // Only the shared item part is assigned through the base reference, so the fields that belong to
  // scrolling are untouched by it.
  static_cast<BackgroundItemInfor&>(clouds) =
      Item("Clouds", "bg_bamboo_clouds", {0, 5, 12}, {20, 2});
  clouds.ScrollSpeed = 0.1f;
  bg.ScrollItems.push_back(clouds);
  bg.LoopItems.push_back(Item("Strip", "bg_bamboo_haze", {0, -1, 1}, {20, 1}));
  return bg;
}

class BackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    camera = scene.CreateObject("MainCamera");
    camera->GetTransform().SetPosition({0, 1.1f, -10});
    // Four entries make 0 to 3 the valid indices. The mask test counts on four masks, and the
    // bad-definition test on index 4 being refused.
    std::vector<BackgroundInfor> list(4, SmallBackground());
    builder = BackgroundBuilder::AddTo(scene, &camera->GetTransform(), std::move(list));
    // Every picture resolves to one fake texture, so drawing can be inspected without a window.
    eng::RenderSystem::Of(scene).Attachments().SetProvider(
        [](std::string_view) { return eng::TextureId{7}; });
  }
  BackgroundGroupLoopManager& Manager() { return *builder->BackgroundGroupLoopManager; }
  // Sorted from left to right, because recycling changes which group is leftmost and the order of
  // Groups does not have to follow.
  std::vector<float> GroupXs() {
    std::vector<float> xs;
    for (eng::Transform* g : Manager().Groups) xs.push_back(g->Position().x);
    std::sort(xs.begin(), xs.end());
    return xs;
  }
  // Moves the camera along x only and runs exactly one frame, so each call gives the loop manager
  // one chance to react.
  void MoveCameraTo(float x) {
    eng::Vec3 p = camera->GetTransform().Position();
    p.x = x;
    camera->GetTransform().SetPosition(p);
    scene.Tick(1.f / 60.f);
  }

  // The pointers below refer to objects living in this scene; the fixture never deletes them
  // itself.
  eng::Scene scene;
  eng::GameObject* camera = nullptr;
  BackgroundBuilder* builder = nullptr;
  std::string error;
};

TEST_F(BackgroundTest, BuildsThreeCopiesSideBySideWithLoopItemsUnderAll) {
  ASSERT_TRUE(builder->LoadBackground(0, false, error)) << error;
  ASSERT_EQ(Manager().Groups.size(), 3u);
  EXPECT_EQ(GroupXs(), (std::vector<float>{-20, 0, 20}));
  // The step is the width of Back. A value of 100 would mean that Guide had been measured as well.
  EXPECT_FLOAT_EQ(Manager().Step, 20);
  // Both limits are distances from the camera, not world positions: with the camera at 6, the left
  // limit lies at -19.
  EXPECT_FLOAT_EQ(Manager().LimitLeft, -25);
  EXPECT_FLOAT_EQ(Manager().LimitRight, 25);
  for (eng::Transform* g : Manager().Groups) {
    eng::GameObject& group = g->Owner();
    EXPECT_NE(group.GetComponent<BackgroundGroupLoop>(), nullptr);
    ASSERT_EQ(group.Children().size(), 3u);  // Back, Guide, Clouds in data order
    EXPECT_EQ(group.Child(0)->Name(), "Back");
    EXPECT_EQ(group.Child(1)->Name(), "Guide");
    EXPECT_EQ(group.Child(2)->Name(), "Clouds");
    EXPECT_NE(group.Child(2)->GetComponent<BackgroundAutoScroll>(), nullptr);
    // The child keeps its place relative to its copy of the group.
    eng::GameObject* gate = group.Child(0)->Find("Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_FLOAT_EQ(gate->GetTransform().Position().x - g->Position().x, 3);
    EXPECT_FLOAT_EQ(gate->GetTransform().Position().z, 9);
    auto* sprite = gate->GetComponent<BackgroundSprite>();
    EXPECT_EQ(sprite->SpriteName(), "bg_bamboo_prop");
    EXPECT_EQ(sprite->Size, (eng::Vec2{2, 2}));
  }
  eng::GameObject* strip = builder->BackgroundContainer->Find("Strip");
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->Parent(), builder->BackgroundContainer);
  // The loop item is built once for all the groups and stretched to span them, 3 x 20 = 60 wide,
  // with its height unchanged.
  EXPECT_FLOAT_EQ(strip->GetComponent<BackgroundSprite>()->Size.x, 60);
  EXPECT_FLOAT_EQ(strip->GetComponent<BackgroundSprite>()->Size.y, 1);
}

TEST_F(BackgroundTest, RecyclingKeepsTheCopiesEvenlySpacedAndAroundTheCamera) {
  ASSERT_TRUE(builder->LoadBackground(0, false, error)) << error;
  // Far right, back far left, and a jittery stretch in between.
  std::vector<float> path;
  // The steps of 0.7 and 1.3 do not divide the group width evenly, so recycling is met at many
  // different camera positions.
  for (float x = 0; x <= 400; x += 0.7f) path.push_back(x);
  for (float x = 400; x >= -400; x -= 1.3f) path.push_back(x);
  // Back and forth by up to 1.5 units a frame, faster than any fighter drags the camera.
  for (int i = 0; i < 300; ++i) path.push_back(-400 + ((i % 7) - 3) * 0.5f + i * 0.2f);
  for (float x : path) {
    MoveCameraTo(x);
    const std::vector<float> xs = GroupXs();
    ASSERT_EQ(xs.size(), 3u);
    // No pile-up: still one step apart. No gap: the copies cover well past the view's edges.
    EXPECT_NEAR(xs[1] - xs[0], 20, 1e-3) << "camera at " << x;
    EXPECT_NEAR(xs[2] - xs[1], 20, 1e-3) << "camera at " << x;
    // A copy reaches 10 units to either side of its centre, so these are the outer edges of the
    // row. They must lie at least 14 units from the camera on both sides.
    EXPECT_LE(xs[0] - 10, x - 14) << "camera at " << x;
    EXPECT_GE(xs[2] + 10, x + 14) << "camera at " << x;
  }
}

TEST_F(BackgroundTest, AGroupJumpsThreeStepsOnlyPastTheLimitInTheDirectionOfTravel) {
  ASSERT_TRUE(builder->LoadBackground(0, false, error)) << error;
  // Each frame compares the groups with the camera x of the frame before.
  struct Frame {
    float CameraX;
    std::vector<float> Groups;
  };
  // The frames form one continuous run: each starts from the positions and camera x the one before
  // left, so they cannot be reordered. A jump is three steps, which takes the group at -20 to 40,
  // just beyond the one at 20.
  const Frame frames[] = {
      {5, {-20, 0, 20}},     // -20 < 0 - 25 is false
      {6, {-20, 0, 20}},     // -20 < 5 - 25 is false: on the limit is not past it
      {7, {0, 20, 40}},      // -20 < 6 - 25: moves 60 to the right
      {6.5f, {-20, 0, 20}},  // moving left: 40 > 7 + 25 moves 60 to the left
      // Standing still counts as moving right: -20 < 6.5 - 25, so it goes back to the right.
      {6.5f, {0, 20, 40}},
  };
  for (const Frame& f : frames) {
    MoveCameraTo(f.CameraX);
    EXPECT_EQ(GroupXs(), f.Groups) << "camera at " << f.CameraX;
  }
}

TEST_F(BackgroundTest, ScrollItemsMoveTheirPictureBySpeedTimesRate) {
  ASSERT_TRUE(builder->LoadBackground(0, false, error)) << error;
  eng::GameObject* clouds = Manager().Groups[1]->Owner().Child(2);
  auto* sprite = clouds->GetComponent<BackgroundSprite>();
  auto* scroll = clouds->GetComponent<BackgroundAutoScroll>();
  EXPECT_FLOAT_EQ(scroll->Speed, 0.1f);
  const ScenePicture* picture = ScenePainter::Find("bg_bamboo_clouds");
  EXPECT_FLOAT_EQ(scroll->Rate(), 1280.f / ScenePainter::AuthoredPixelWidth(*picture));
  // On a 1280-pixel picture the offset moves by the speed each second.
  sprite->TexturePixelWidth = 1280;
  // Init takes the rate again after the width was changed by hand. It is now 1280 / 1280 = 1, so
  // 60 frames of 1/60 second at speed 0.1 move the offset by 0.1.
  scroll->Init();
  for (int i = 0; i < 60; ++i) scene.Tick(1.f / 60.f);
  EXPECT_NEAR(sprite->Material.TextureOffset.x, 0.1f, 1e-4f);
  // Switched off and on again (the next fight), the picture starts from its place.
  builder->Clear();
  ASSERT_TRUE(builder->LoadBackground(0, false, error)) << error;
  // The sprite is looked up again, since the second load may place different pooled objects here
  // than the pointers taken earlier.
  EXPECT_FLOAT_EQ(Manager()
                      .Groups[1]
                      ->Owner()
                      .Child(2)
                      ->GetComponent<BackgroundSprite>()
                      ->Material.TextureOffset.x,
                  0);
}

TEST_F(BackgroundTest, AScrollItemWithoutAPictureStandsStill) {
  BackgroundInfor bg = SmallBackground();
  bg.ScrollItems[0].Sprite.clear();
  // Build takes a definition directly, so this variant does not have to be in the builder's list.
  ASSERT_TRUE(builder->Build(bg, error)) << error;
  auto* scroll = Manager().Groups[0]->Owner().Child(2)->GetComponent<BackgroundAutoScroll>();
  // Without a picture there is no width to set against 1280. The rate is 0, and even a whole
  // second leaves the offset where it was.
  EXPECT_EQ(scroll->Rate(), 0);
  scene.Tick(1.f);
  EXPECT_EQ(scroll->Material()->TextureOffset.x, 0);
}

TEST_F(BackgroundTest, ManualScrollFollowsTheCameraTravel) {
  eng::GameObject* o = scene.CreateObject("Sky");
  // Kept switched off while it is assembled, so the scroll component starts with the picture width
  // and scale already in place.
  o->SetActive(false);
  auto* sprite = o->AddComponent<BackgroundSprite>();
  sprite->SetSprite("bg_bamboo_sky");
  sprite->TexturePixelWidth = 2560;
  o->GetTransform().SetLocalScale({2, 1, 1});
  o->AddComponent<BackgroundManualScroll>();
  o->SetActive(true);
  scene.Tick(1.f / 60.f);  // the first frame takes the rate: 1280 / 2560 x 2
  eng::Vec3 p = camera->GetTransform().Position();
  camera->GetTransform().SetPosition(p + eng::Vec3{0.25f, 0.125f, 0});
  scene.Tick(1.f / 60.f);
  // The rate works out as 1, so the offset equals the camera's travel on both axes. Travel is not
  // multiplied by frame time: 0.25 units give 0.25 within a single frame.
  EXPECT_NEAR(sprite->Material.TextureOffset.x, 0.25f, 1e-5f);
  EXPECT_NEAR(sprite->Material.TextureOffset.y, 0.125f, 1e-5f);
}

TEST_F(BackgroundTest, BigBossLevelsShowOnlyTheirMask) {
  ASSERT_EQ(builder->InGameMasks->Children().size(), 4u);
  auto shown = [&] {
    std::vector<std::string> names;
    for (eng::GameObject* m : builder->InGameMasks->Children())
      if (m->IsActiveSelf()) names.push_back(m->Name());
    return names;
  };
  ASSERT_TRUE(builder->LoadBackground(2, true, error)) << error;
  // Mask names count from 1 and background indices from 0, so background 2 shows Bg3Mask.
  EXPECT_EQ(shown(), (std::vector<std::string>{"Bg3Mask"}));
  ASSERT_TRUE(builder->LoadBackground(1, false, error)) << error;
  // Loading an ordinary level also has to hide the mask left by the boss level before it.
  EXPECT_TRUE(shown().empty());
  // The mask draws in front of the far scenery, behind the stage.
  builder->ShowBigBossMask(0);
  eng::GameObject* mask = builder->InGameMasks->Find("Bg1Mask");
  EXPECT_EQ(mask->GetComponent<BackgroundSprite>()->SpriteName(), ScenePainter::MaskPictureName(0));
}

TEST_F(BackgroundTest, ObjectsReturnToThePoolAndAreTakenAgain) {
  ASSERT_TRUE(builder->LoadBackground(0, false, error)) << error;
  eng::ObjectPool& pool = *BackgroundPool::Pool;
  // Three groups, three x (two items, a child, a scroll item), one loop item.
  EXPECT_EQ(pool.SpawnedCount(), 3u + 3u * 4u + 1u);
  // Taken after the first load, this is as many item instances as one background needs. All the
  // definitions are the same size, so later loads should reuse these and create none.
  const std::size_t items = pool.InstanceCount(builder->BackgroundItemPrefab);
  for (int fight = 0; fight < 3; ++fight) {
    // The pool is emptied without calling Clear on the builder, so LoadBackground has to cope with
    // groups that were already returned.
    pool.DespawnAll();  // what the end of a fight does
    EXPECT_EQ(pool.SpawnedCount(), 0u);
    ASSERT_TRUE(builder->LoadBackground(fight % 2, false, error)) << error;
  }
  EXPECT_EQ(pool.InstanceCount(builder->BackgroundItemPrefab), items);
  EXPECT_EQ(builder->BackgroundContainer->Children().size(), 4u);  // three groups and the strip
  // More than three children would mean that a reused group still carried items from an earlier
  // load.
  for (eng::Transform* g : Manager().Groups) EXPECT_EQ(g->Owner().Children().size(), 3u);
  EXPECT_EQ(GroupXs(), (std::vector<float>{-20, 0, 20}));
}

TEST_F(BackgroundTest, BadDefinitionsAreRefusedWithoutBuilding) {
  EXPECT_FALSE(builder->LoadBackground(4, false, error));
  EXPECT_NE(error.find("background 4 does not exist"), std::string::npos) << error;
  BackgroundInfor flat;
  flat.Name = "Flat";
  // The only item is on layer 1 and does not count towards the group, which leaves a width of 0.
  // Copies placed 0 apart would all lie on one spot, so there is nothing to loop.
  BackgroundItemInfor guide = Item("Guide", "bg_bamboo_haze", {0, 0, 0}, {30, 1});
  guide.Layer = 1;
  flat.Items.push_back(guide);
  EXPECT_FALSE(builder->Build(flat, error));
  EXPECT_NE(error.find("\"Flat\": its item group measures 0 wide"), std::string::npos) << error;
  // The refusal has to come before anything is taken from the pool, so that no half-built
  // background stays in the scene.
  EXPECT_EQ(BackgroundPool::Pool->SpawnedCount(), 0u);
  EXPECT_TRUE(Manager().Groups.empty());
}

TEST(BackgroundCheck, NamesTheFileThePathAndTheValue) {
  struct Case {
    const char* Json;
    const char* Expected;
  };
  // Each text holds a single fault and is otherwise valid, which lets the loop demand exactly one
  // error. The indices in the expected path show that the right entry was blamed, as with item 1
  // in the first case.
  const Case cases[] = {
      {R"({"Backgrounds":[{"Items":[{"Sprite":"bg_bamboo_sky","Size":[4,4]},{"Sprite":"bg_nope","Size":[1,1]}]}]})",
       "bg.json: /Backgrounds/0/Items/1/Sprite: no scenery picture is named \"bg_nope\""},
      {R"({"Backgrounds":[{"Items":[{"Sprite":"bg_bamboo_sky","Size":[4,4],"Childs":[{"Sprite":"bg_x","Size":[1,1]}]}]}]})",
       "bg.json: /Backgrounds/0/Items/0/Childs/0/Sprite: no scenery picture is named \"bg_x\""},
      {R"({"Backgrounds":[{"Items":[{"Sprite":"bg_bamboo_sky","Size":[4,0]}]}]})",
       "bg.json: /Backgrounds/0/Items/0/Size: [4.000000, 0.000000] must be above 0 on both axes"},
      {R"({"Backgrounds":[{"Items":[{"Sprite":"bg_bamboo_sky","Size":[4,4],"Layer":1}]}]})",
       "bg.json: /Backgrounds/0/Items: the item group measures 0 wide"},
      {R"({"Backgrounds":[{"Items":[{"Sprite":"bg_bamboo_sky","Size":[4,4]}],"ScrollItems":[{"Sprite":"bg_q","Size":[1,1]}]}]})",
       "bg.json: /Backgrounds/0/ScrollItems/0/Sprite: no scenery picture is named \"bg_q\""},
  };
  for (const Case& c : cases) {
    std::vector<BackgroundInfor> list;
    std::vector<std::string> errors;
    // Parsing succeeds for all of these; the faults are about meaning, and Check adds them to the
    // same error list.
    ASSERT_TRUE(LevelCatalog::ParseBackgrounds(c.Json, "bg.json", list, errors)) << c.Json;
    for (std::size_t i = 0; i < list.size(); ++i)
      BackgroundBuilder::Check(list[i], "bg.json", "/Backgrounds/" + std::to_string(i), errors);
    ASSERT_EQ(errors.size(), 1u) << c.Json;
    EXPECT_NE(errors[0].find(c.Expected), std::string::npos) << errors[0];
  }
}

TEST(BackgroundData, EveryStageUsesKnownPicturesAtTheirDepthAndTilesWithoutSeams) {
  const std::string path = std::string(TORVIK_DATA_DIR) + "/backgrounds/backgrounds.json";
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<BackgroundInfor> list;
  std::vector<std::string> errors;
  ASSERT_TRUE(LevelCatalog::ParseBackgrounds(text.str(), path, list, errors)) << errors.front();
  ASSERT_EQ(list.size(), 6u);
  // A std::function, because the lambda calls itself for child items. A width of 0 means that no
  // particular width is required, as for children and loop items. A failed ASSERT inside leaves
  // only the current call, not the whole test.
  std::function<void(const BackgroundItemInfor&, float)> checkItem =
      [&](const BackgroundItemInfor& item, float width) {
        const ScenePicture* p = ScenePainter::Find(item.Sprite);
        ASSERT_NE(p, nullptr) << item.Sprite;
        // Baked for the density it is seen at.
        EXPECT_FLOAT_EQ(item.Position.z, static_cast<float>(p->Depth)) << item.Sprite;
        EXPECT_FLOAT_EQ(item.Size.y, static_cast<float>(p->Height)) << item.Sprite;
        if (item.DrawMode == SpriteDrawMode::Tiled) {
          // A tiled item must hold a whole number of pictures: 48 units of a 12-unit picture make
          // 4, while 50 would cut the last one where two groups meet.
          const float copies = item.Size.x / static_cast<float>(p->Width);
          EXPECT_FLOAT_EQ(copies, std::round(copies))
              << item.Sprite << ": a tile would be cut at the seam";
        } else if (width > 0) {
          EXPECT_FLOAT_EQ(item.Size.x, width) << item.Sprite;
        }
        for (const BackgroundItemInfor& c : item.Childs) checkItem(c, 0);
      };
  for (std::size_t b = 0; b < list.size(); ++b) {
    BackgroundBuilder::Check(list[b], path, "/Backgrounds/" + std::to_string(b), errors);
    // The first item sets the width that the untiled items and scroll items of the same background
    // must share, so that their edges meet when the group repeats.
    const float width = list[b].Items[0].Size.x;
    for (const auto& item : list[b].Items) checkItem(item, width);
    for (const auto& item : list[b].ScrollItems) checkItem(item, width);
    for (const auto& item : list[b].LoopItems) checkItem(item, 0);
  }
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(BackgroundSpriteDrawing, TiledAndOffsetPicturesWrapInsideOneCopy) {
  eng::Scene scene;
  eng::RenderSystem::Of(scene).Attachments().SetProvider(
      [](std::string_view) { return eng::TextureId{7}; });
  eng::GameObject* o = scene.CreateObject("Floor");
  auto* s = o->AddComponent<BackgroundSprite>();
  s->SetSprite("bg_bamboo_floor");
  // Centred on 0, the floor runs from -24 to 24 and takes four tiles of 12.
  s->Size = {48, 4};
  s->TileSize = {12, 4};
  s->DrawMode = SpriteDrawMode::Tiled;
  struct Case {
    float Offset;
    int Pieces;
    float FirstU0, FirstLeftX;
  };
  // Half a tile of offset starts with a piece 6 wide from u = 0.5, then three whole tiles and
  // another 6, five pieces in all. An offset of -0.25 wraps to 0.75, giving pieces of 3, 12, 12,
  // 12 and 9, which again add up to 48.
  const Case cases[] = {{0, 4, 0, -24}, {0.5f, 5, 0.5f, -24}, {-0.25f, 5, 0.75f, -24}};
  for (const Case& c : cases) {
    // A new list for each case, so its first vertex belongs to the first piece of this case.
    eng::DrawList list;
    s->Material.TextureOffset = {c.Offset, 0};
    s->Submit(list);
    ASSERT_EQ(s->LastPieceCount(), c.Pieces) << c.Offset;
    ASSERT_EQ(list.Commands().size(), static_cast<std::size_t>(c.Pieces));
    const auto v = list.Vertices();
    EXPECT_NEAR(v[0].Uv.x, c.FirstU0, 1e-5f);
    EXPECT_NEAR(v[0].Position.x, c.FirstLeftX, 1e-4f);
    // Pieces meet edge to edge and every one samples inside one copy.
    float right = -24;
    for (const eng::DrawCommand& cmd : list.Commands()) {
      // All pieces share one vertex array, and FirstVertex says where a piece begins. Its first
      // two vertices are a left and a right corner, so their x values give the piece's extent.
      const auto* q = &v[cmd.FirstVertex];
      EXPECT_NEAR(q[0].Position.x, right, 1e-4f);
      right = q[1].Position.x;
      EXPECT_GE(q[0].Uv.x, -1e-5f);
      EXPECT_LE(q[1].Uv.x, 1 + 1e-5f);
    }
    // Since each piece began where the last one ended, finishing at 24 proves that the full width
    // is covered without a gap or an overlap.
    EXPECT_NEAR(right, 24, 1e-4f);
  }
}

}  // namespace
}  // namespace torvik
