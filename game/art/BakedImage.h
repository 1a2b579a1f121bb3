#pragma once
// A picture rasterised once at start-up: RGBA8, not premultiplied, rows top to bottom.

#include <cstdint>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace torvik {

struct BakedImage {
  int Width = 0;
  int Height = 0;
  // One pixel per element; bytes in memory are R, G, B, A (SDL_PIXELFORMAT_RGBA32), colour
  // channels not multiplied by alpha.
  std::vector<uint32_t> Rgba;

  bool IsEmpty() const { return Width <= 0 || Height <= 0; }

  // Copies a finished cairo ARGB32 surface, undoing cairo's premultiplied colour (the
  // renderer blends straight alpha).
  static void FromCairo(cairo_surface_t* surface, BakedImage& out);
};

// A picture as cairo paints it and our rasteriser keeps it: one 0xAARRGGBB word a pixel, colour
// multiplied by alpha, rows top to bottom with no gap. Baked in this form a picture is painted
// straight into the buffer the texture store keeps, with no copy beside it.
struct PremultipliedImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Argb;

  bool IsEmpty() const { return Width <= 0 || Height <= 0; }
};

}  // namespace torvik
