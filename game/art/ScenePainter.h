#pragma once
// Paints the scenery of the fight backgrounds: skies, far mountains, middle and near layers, the
// ground strip the fighters stand on, a foreground, drifting clouds, haze bands, landmarks and
// the big-boss masks of every stage in the stage table (data/art/stages.json), each picture the
// items of its layer in order. Pictures are named "bg_<stage>_<layer>", are seamless left to
// right (they tile), and bake at the density they are drawn with at their depth.

#include <string>
#include <string_view>
#include <vector>

#include "game/art/BakedImage.h"
#include "game/art/StageTable.h"

namespace torvik {

class ScenePainter {
 public:
  // The fight camera stands this far in front of the fighting plane.
  static constexpr double kCameraDistance = 10.0;
  // The density a 720-line screen shows the fighting plane at; authored pixel sizes use it.
  static constexpr double kReferencePixelsPerUnit = 120.0;
  static constexpr int kMaxPixels = 4096;

  static bool IsScenery(std::string_view name) { return name.substr(0, 3) == "bg_"; }
  // Pictures of the default stage table.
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
  static bool Bake(const StageTable& table, std::string_view name, double pixelsPerUnit,
                   BakedImage& out, std::string& error);
  // The same picture premultiplied, painted in place: what our own rasteriser keeps.
  static bool BakePremultiplied(std::string_view name, double pixelsPerUnit,
                                PremultipliedImage& out, std::string& error);
  static bool BakePremultiplied(const StageTable& table, std::string_view name,
                                double pixelsPerUnit, PremultipliedImage& out, std::string& error);
};

}  // namespace torvik
