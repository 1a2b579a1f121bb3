// A figure drawn in the interface keeps to the frame laid out for its rig: a body stretched
// taller than the rig is drawn back to the rig's height, a shorter one keeps its size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../render/BlockSkeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/render/AttachmentTextures.h"
#include "engine/ui/SkeletonImage.h"
#include "engine/ui/UiCanvas.h"

using namespace eng;

namespace {

constexpr const char* kFigure = eng::testing::kBlockSkeleton;

TEST(SkeletonImage, ABodyTallerThanItsRigIsFittedBackAShorterOneKeepsItsSize) {
  std::string error;
  auto data = SkeletonData::Parse(kFigure, "figure.json", error);
  ASSERT_TRUE(data) << error;
  AttachmentTextures textures;
  textures.SetProvider([](std::string_view) { return TextureId{7}; });
  struct Case {
    float Proportion;
    bool IsFitted;
    float Height;  // drawn, reference pixels, at 100 per unit
  };
  const Case cases[] = {{1, true, 100}, {1.5f, true, 100}, {0.8f, true, 80}, {1.5f, false, 150}};
  for (const Case& c : cases) {
    UiCanvas canvas;
    auto& figure = canvas.Root().Add<SkeletonImage>(data);
    figure.Place({0, 0}, {100, 100}, {400, 400});
    figure.PixelsPerUnit = 100;
    figure.Textures = &textures;
    figure.IsFittedToRig = c.IsFitted;
    figure.GetSkeleton().SetBoneProportion("root", {c.Proportion, c.Proportion});
    canvas.Layout();
    DrawList list;
    canvas.Draw(list);
    float top = 1e9f, bottom = -1e9f;
    for (const DrawVertex& v : list.Vertices()) {
      top = std::min(top, v.Position.y);
      bottom = std::max(bottom, v.Position.y);
    }
    EXPECT_NEAR(bottom - top, c.Height, 0.5f) << c.Proportion << (c.IsFitted ? " fitted" : "");
    EXPECT_NEAR(bottom, 500, 0.5f) << "the feet stay where the frame puts them";
  }
}

}  // namespace
