#pragma once
// A textured rectangle on its object: size in world units around a pivot, tinted, drawn at the
// object's world z. The object's transform places it, so a negative x scale mirrors it (how a
// fighter faces left).
#include <cstdint>

#include "engine/render/DrawList.h"
#include "engine/render/Renderable.h"

namespace eng {

class SpriteRenderer : public Renderable {
 public:
  TextureId Texture = kNoTexture;  // none draws nothing
  Vec2 Size{1, 1};                 // world units before the object's scale
  Vec2 Pivot{0.5f, 0.5f};          // 0..1 of the size; (0.5, 0) stands the picture on its origin
  Color Tint = Color::White();
  UvRect Uv;
  bool IsAdditive = false;
  float SortingOffset = 0;        // shifts the drawing order only: negative draws in front
  std::int32_t SortingOrder = 0;  // breaks ties between sprites at the same depth

  void Submit(DrawList& list) override;
};

}  // namespace eng
