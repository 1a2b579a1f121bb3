#include "engine/render/SpriteRenderer.h"

#include "engine/scene/GameObject.h"

namespace eng {

void SpriteRenderer::Submit(DrawList& list) {
  if (Texture == kNoTexture || Tint.a <= 0) return;
  const Transform& tr = GetTransform();
  // The unit square scaled to the size and shifted so that the pivot sits on the origin.
  Affine2 local{Size.x, 0, 0, Size.y, (0.5f - Pivot.x) * Size.x, (0.5f - Pivot.y) * Size.y};
  DrawParams p;
  p.Layer = DrawLayer::World;
  p.Depth = tr.Position().z;
  p.SortBias = SortingOffset;
  p.Order = SortingOrder;
  p.Blend = IsAdditive ? BlendMode::Additive : BlendMode::Normal;
  list.AddQuad(p, Texture, tr.WorldMatrix() * local, Tint, Uv);
}

}  // namespace eng
