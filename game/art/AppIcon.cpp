/*
 * Paints the icon with cairo: a disc with a gradient and a ring, then the first skin's head
 * clipped to the disc, saved as a PNG. WriteAll repeats this for each size, making the folders
 * first. Every size is painted afresh from a new bake rather than scaled from a larger picture.
 */
#include "game/art/AppIcon.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "game/art/BakedImage.h"
#include "game/art/FighterArt.h"
#include "game/art/SkinTable.h"

namespace torvik {

bool AppIcon::Write(int size, const std::filesystem::path& file, std::string& error) {
  const SkinTable& table = SkinTable::Default();
  const FighterArt art(table);
  const auto& skins = table.Skins();
  if (skins.empty()) {
    error = "no fighter skin to paint the icon from";
    return false;
  }
  const double s = size;
  // The head is baked at a density that makes it fill about two thirds of the badge.
  BakedImage head;
  const std::string name = art.SkinPartNames(skins.front().Number).front();
  if (!art.Bake(name, 100, head, error)) return false;
  // The first bake only measures the head. If it comes out 80 by 100 at density 100, a 256 pixel
  // icon gets fit = 215.04 / 100, and the second bake is about 172 by 215.
  const double fit = 0.84 * s / std::max(head.Width, head.Height);
  if (!art.Bake(name, 100 * fit, head, error)) return false;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  // The badge: a deep blue disc, lighter at the top, in a gold ring.
  const double c = s / 2, r = s * 0.47;
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, c - r, 0, c + r);
  cairo_pattern_add_color_stop_rgb(fill, 0, 0.24, 0.48, 0.84);
  cairo_pattern_add_color_stop_rgb(fill, 1, 0.06, 0.12, 0.30);
  cairo_arc(cr, c, c, r, 0, 2 * M_PI);
  cairo_set_source(cr, fill);
  // Keeps the circle's path, which the ring's stroke below uses again.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  cairo_set_line_width(cr, std::max(2.0, s * 0.045));
  cairo_set_source_rgb(cr, 1.0, 0.80, 0.25);
  cairo_stroke(cr);
  // The head, centred and a little low, as a portrait sits.
  std::vector<std::uint32_t> premultiplied(head.Rgba.size());
  for (std::size_t i = 0; i < head.Rgba.size(); ++i) {
    const std::uint32_t p = head.Rgba[i];
    // The bake holds straight colour with red in the lowest byte; cairo wants red above green and
    // blue, each multiplied by alpha. Half-clear red 0x800000FF becomes 0x80800000, as (255 * 128
    // + 127) / 255 is 128.
    const std::uint32_t rr = p & 0xFF, gg = (p >> 8) & 0xFF, bb = (p >> 16) & 0xFF, aa = p >> 24;
    auto mul = [aa](std::uint32_t v) { return (v * aa + 127) / 255; };
    premultiplied[i] = (aa << 24) | (mul(rr) << 16) | (mul(gg) << 8) | mul(bb);
  }
  // Cairo draws from this memory without copying it, so the vector must outlive both the surface
  // and the context that uses it as a source.
  cairo_surface_t* picture = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(premultiplied.data()), CAIRO_FORMAT_ARGB32, head.Width,
      head.Height, head.Width * 4);
  cairo_set_source_surface(cr, picture, c - head.Width / 2.0, c - head.Height / 2.0 + s * 0.03);
  // The clip stays inside the ring: at 256 pixels the ring reaches in to a radius of about 114.6
  // and the head is cut at 112.6.
  cairo_arc(cr, c, c, r - s * 0.03, 0, 2 * M_PI);
  cairo_clip(cr);
  cairo_paint(cr);
  cairo_surface_destroy(picture);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = file.string() + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}

// Stops at the first failure and leaves the sizes already written in place. A folder that exists
// already is no error.
bool AppIcon::WriteAll(const std::filesystem::path& folder, std::string& error) {
  for (int size : kSizes) {
    const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path dir = folder / sizeName / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
      error = dir.string() + ": " + ec.message();
      return false;
    }
    if (!Write(size, dir / "torvik.png", error)) return false;
  }
  return true;
}

}  // namespace torvik
