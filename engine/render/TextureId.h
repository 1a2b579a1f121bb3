#pragma once
// Handle of a texture in the TextureStore; looked up once by name, then passed around by value.
#include <cstdint>

namespace eng {

using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

// A sub-rectangle of a texture in 0..1 coordinates, v down (the image's first row is v = 0).
struct UvRect {
  float U0 = 0, V0 = 0, U1 = 1, V1 = 1;
};

}  // namespace eng
