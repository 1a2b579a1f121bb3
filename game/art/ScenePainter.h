#pragma once
// Paints the scenery of the fight backgrounds with cairo: skies, far mountains, middle and near
// layers, the ground strip the fighters stand on, a foreground, drifting clouds, haze bands,
// landmarks and the big-boss masks of six stages. Pictures are named "bg_<stage>_<layer>", are
// seamless left to right (they tile), and bake at the density they are drawn with at their depth.

#include <string>
#include <string_view>
#include <vector>

#include "game/art/BakedImage.h"

namespace torvik {

struct ScenePicture {
  std::string_view Name;
  double Width = 1.0;  // world units of one copy
  double Height = 1.0;
  double Depth = 0.0;  // world z it is drawn at; farther pictures bake coarser
  int Stage = 0;       // 0..5, the background it belongs to
  int Layer = 0;       // which painting (sky, far, ...)
};

class ScenePainter {
 public:
  // The fight camera stands this far in front of the fighting plane.
  static constexpr double kCameraDistance = 10.0;
  // The density a 720-line screen shows the fighting plane at; authored pixel sizes use it.
  static constexpr double kReferencePixelsPerUnit = 120.0;
  static constexpr int kMaxPixels = 4096;
  static constexpr int kStageCount = 6;

  static bool IsScenery(std::string_view name) { return name.substr(0, 3) == "bg_"; }
  static const ScenePicture* Find(std::string_view name);
  static std::vector<std::string> Names();
  // "bg_mask_<index + 1>": the darkened sky a big boss brings to background `index`.
  static std::string MaskPictureName(int backgroundIndex);

  // Pixel size of a picture baked for a plane density of `pixelsPerUnit`.
  static int PixelWidth(const ScenePicture& picture, double pixelsPerUnit);
  static int PixelHeight(const ScenePicture& picture, double pixelsPerUnit);
  static int AuthoredPixelWidth(const ScenePicture& picture) {
    return PixelWidth(picture, kReferencePixelsPerUnit);
  }

  // Rasterises the named picture (RGBA8, not premultiplied). Unknown names give false and say
  // why in `error`.
  static bool Bake(std::string_view name, double pixelsPerUnit, BakedImage& out,
                   std::string& error);
};

}  // namespace torvik
