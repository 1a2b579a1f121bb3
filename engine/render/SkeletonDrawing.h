#pragma once
// Turns a skeleton's posed pictures into draw-list quads. A picture is any record with
// `Attachment` (interned name id), `AttachmentName`, `Transform` (the unit square centred on the
// origin mapped onto the picture) and `Colour`, which is what the skeletal runtime produces for
// the body and for each ghost snapshot. Ghosts are submitted first, faded and just behind the
// body, so they trail under it.
#include <span>

#include "engine/render/AttachmentTextures.h"
#include "engine/render/DrawList.h"

namespace eng {

// Keeps ghosts ordered oldest first and all of them under the body, without passing anything
// that stands a hair behind the fighter at the same depth.
inline constexpr float kGhostSortStep = 1e-5f;

template <class Picture>
void SubmitPictures(DrawList& list, std::span<const Picture> pictures, const Affine2& toWorld,
                    const DrawParams& params, Color tint, AttachmentTextures& textures) {
  for (const Picture& p : pictures) {
    TextureId texture = textures.Resolve(p.Attachment, p.AttachmentName);
    if (texture == kNoTexture) continue;
    Color c = p.Colour * tint;
    if (c.a <= 0) continue;
    list.AddQuad(params, texture, toWorld * p.Transform, c);
  }
}

// The body with a flash over it: each picture drawn, then brightened additively by `flash`
// before the next one goes over it. A part in front covers the flash of the part behind, so the
// silhouette brightens once, even where parts overlap at the joints. Equal depths keep the
// order they were added in, which is what keeps each pair together.
template <class Picture>
void SubmitFlashedPictures(DrawList& list, std::span<const Picture> pictures,
                           const Affine2& toWorld, DrawParams params, Color flash,
                           AttachmentTextures& textures) {
  for (const Picture& p : pictures) {
    TextureId texture = textures.Resolve(p.Attachment, p.AttachmentName);
    if (texture == kNoTexture || p.Colour.a <= 0) continue;
    const Affine2 at = toWorld * p.Transform;
    list.AddQuad(params, texture, at, p.Colour);
    DrawParams glow = params;
    glow.Blend = BlendMode::Additive;
    const Color c = p.Colour * flash;
    if (c.a > 0) list.AddQuad(glow, texture, at, c);
  }
}

// A ghost `age` steps from the body (0 = newest); pictures already in world space.
template <class Picture>
void SubmitGhost(DrawList& list, std::span<const Picture> pictures, float alpha, std::size_t age,
                 DrawParams params, bool isAdditive, AttachmentTextures& textures) {
  params.SortBias += kGhostSortStep * static_cast<float>(age + 1);
  params.Blend = isAdditive ? BlendMode::Additive : BlendMode::Normal;
  SubmitPictures(list, pictures, Affine2::Identity(), params, {1, 1, 1, alpha}, textures);
}

}  // namespace eng
