#pragma once
// Test helper: paints baked pictures onto a cairo canvas so tests can write contact sheets.

#include <cairo.h>

#include <cstring>

#include "game/art/BakedImage.h"

namespace torvik::test {

// A cairo surface holding a copy of the picture, premultiplied again as cairo expects.
inline cairo_surface_t* ToSurface(const BakedImage& img) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.Width, img.Height);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < img.Height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
    const unsigned char* src =
        reinterpret_cast<const unsigned char*>(img.Rgba.data() + y * img.Width);
    for (int x = 0; x < img.Width; ++x) {
      const uint32_t r = src[x * 4], g = src[x * 4 + 1], b = src[x * 4 + 2], a = src[x * 4 + 3];
      row[x] = (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

inline void Blit(cairo_t* cr, const BakedImage& img, double x, double y) {
  cairo_surface_t* s = ToSurface(img);
  cairo_set_source_surface(cr, s, x, y);
  cairo_paint(cr);
  cairo_surface_destroy(s);
}

}  // namespace torvik::test
