/*
 * Turns a finished cairo surface into straight-alpha RGBA pixels, flushing pending drawing first
 * and stepping by cairo's row stride while the result is packed without gaps.
 */
#include "game/art/BakedImage.h"

#include <cairo.h>

#include <algorithm>

namespace torvik {

void BakedImage::FromCairo(cairo_surface_t* surface, BakedImage& out) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  out.Width = w;
  out.Height = h;
  out.Rgba.resize(static_cast<size_t>(w) * h);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    unsigned char* dst =
        reinterpret_cast<unsigned char*>(out.Rgba.data() + static_cast<size_t>(y) * w);
    for (int x = 0; x < w; ++x) {
      const uint32_t px = row[x];
      const uint32_t a = px >> 24;
      uint32_t r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
      // Opaque pixels need no change, and a fully transparent one would divide by zero.
      if (a != 0 && a != 255) {
        // Adding half of the alpha rounds to nearest: red 64 at alpha 128 gives (16320 + 64) / 128
        // = 128. The cap keeps the result within a byte.
        r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
        g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
        b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
      }
      dst[x * 4 + 0] = static_cast<unsigned char>(r);
      dst[x * 4 + 1] = static_cast<unsigned char>(g);
      dst[x * 4 + 2] = static_cast<unsigned char>(b);
      dst[x * 4 + 3] = static_cast<unsigned char>(a);
    }
  }
}

}  // namespace torvik
