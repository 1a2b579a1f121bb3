/*
 * Turns a named picture of a stage table into pixels. The name is looked up, the pixel size
 * follows from the picture's depth, and its items paint one after another through one shared pen
 * into the output buffer. BakePremultiplied does this work, and Bake runs it first and then
 * converts the result to a BakedImage. The overloads without a table use the default one.
 */
#include "game/art/ScenePainter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "game/art/Pen.h"
#include "game/art/StageShapes.h"

namespace torvik {

namespace {

// At 120 pixels per unit and depth 10 the density is 120 * 10 / 20 = 60. Depth must stay above
// -10, where the divisor reaches zero.
double DensityAt(const ScenePicture& p, double pixelsPerUnit) {
  // Perspective: a plane twice as far from the camera shows half as many pixels per unit.
  return pixelsPerUnit * ScenePainter::kCameraDistance / (ScenePainter::kCameraDistance + p.Depth);
}

}  // namespace

const ScenePicture* ScenePainter::Find(std::string_view name) {
  return StageTable::Default().Find(name);
}

std::vector<std::string> ScenePainter::Names() {
  std::vector<std::string> names;
  for (const ScenePicture& p : StageTable::Default().Pictures()) names.push_back(p.Name);
  return names;
}

// The index wraps round the stages: with 5 of them, index 7 gives "bg_mask_3". The floor of 1
// avoids a modulo by zero on an empty table. The index must not be negative, as % keeps the sign.
std::string ScenePainter::MaskPictureName(int backgroundIndex) {
  const int stages = std::max(1, StageTable::Default().StageCount());
  return "bg_mask_" + std::to_string(backgroundIndex % stages + 1);
}

// Rounds up so that a partial pixel still gets a column. Width and height are clamped separately,
// so a picture over the limit on one side loses density on that side only.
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
  return Bake(StageTable::Default(), name, pixelsPerUnit, out, error);
}

bool ScenePainter::Bake(const StageTable& table, std::string_view name, double pixelsPerUnit,
                        BakedImage& out, std::string& error) {
  // Clearing first means a failed bake leaves an empty image, not the previous one.
  out = BakedImage{};
  PremultipliedImage painted;
  if (!BakePremultiplied(table, name, pixelsPerUnit, painted, error)) return false;
  // The surface only borrows painted's pixels, so it is destroyed before that buffer goes out of
  // scope.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(painted.Argb.data()), CAIRO_FORMAT_ARGB32, painted.Width,
      painted.Height, painted.Width * 4);
  BakedImage::FromCairo(surface, out);
  cairo_surface_destroy(surface);
  return true;
}

bool ScenePainter::BakePremultiplied(std::string_view name, double pixelsPerUnit,
                                     PremultipliedImage& out, std::string& error) {
  return BakePremultiplied(StageTable::Default(), name, pixelsPerUnit, out, error);
}

bool ScenePainter::BakePremultiplied(const StageTable& table, std::string_view name,
                                     double pixelsPerUnit, PremultipliedImage& out,
                                     std::string& error) {
  out = PremultipliedImage{};
  const ScenePicture* picture = table.Find(name);
  if (!picture) {
    error = "no scenery picture is named \"" + std::string(name) + "\"";
    // The default table's load error explains a missing name only when that table was searched,
    // hence the address comparison.
    if (!StageTable::DefaultError().empty() && &table == &StageTable::Default())
      error += " (" + StageTable::DefaultError() + ")";
    return false;
  }
  // Written as a negation so that NaN is rejected too.
  if (!(pixelsPerUnit > 0.0) || pixelsPerUnit > 4096.0) {
    error = "pixels per unit must be above 0 and at most 4096";
    return false;
  }
  const int w = PixelWidth(*picture, pixelsPerUnit);
  const int h = PixelHeight(*picture, pixelsPerUnit);
  // cairo's rows of ARGB32 are 4 bytes a pixel with no gap, so it paints into the buffer itself.
  out.Width = w;
  out.Height = h;
  // Zero is fully transparent. The buffer must have its final size before the surface takes its
  // address, since a later resize could move it.
  out.Argb.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(out.Argb.data()), CAIRO_FORMAT_ARGB32, w, h, w * 4);
  cairo_t* cr = cairo_create(surface);
  // Picture space: world units, y up from the bottom edge.
  cairo_scale(cr, w / picture->Width, -h / picture->Height);
  cairo_translate(cr, 0, -picture->Height);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Scenery is outlined in an ink of its own, a shade darker than the fighters' ink.
  Pen pen(cr, {0.07, 0.04, 0.08});
  // The last value is world units per pixel across: 20 units over 1200 pixels give about 0.0167.
  const StageCanvas canvas{pen, picture->Width, picture->Height, picture->Width / w};
  // Later items cover earlier ones. Nothing here resets the cairo state between them, so a setting
  // one item leaves behind reaches the next.
  for (const StageItem& item : table.ItemsOf(*picture)) item.Shape().Paint(canvas, item);
  cairo_destroy(cr);
  // Flushing finishes pending drawing before the caller reads the buffer, which stays with out
  // when the surface goes.
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  return true;
}

}  // namespace torvik
