/*
 * Draws a posed skeleton as textured quads inside a widget's rectangle. Updates advance the
 * animation state; drawing reads the pose the skeleton then holds and maps it to the screen with
 * one transform shared by all its pictures.
 */
#include "engine/ui/SkeletonImage.h"

#include "engine/render/AttachmentTextures.h"

namespace eng {

SkeletonImage::SkeletonImage(std::shared_ptr<const SkeletonData> data)
    : _skeleton(std::move(data)), _state(_skeleton) {
  _skeleton.SetToSetupPose();
  _skeleton.UpdateWorldTransform();
}

void SkeletonImage::OnUpdate(float dt) { _state.Update(dt); }

void SkeletonImage::OnDraw(UiPainter& painter) {
  if (!Textures) return;
  const UiRect& r = Rect();
  const float stretch = _skeleton.Data().Bones().empty() ? 1.f : _skeleton.BoneProportion(0).y;
  // A root stretched to 1.25 is drawn at 0.8 of its size; a stretch of 1 or less leaves the fit at
  // 1.
  const float fit = IsFittedToRig && stretch > 1 ? 1 / stretch : 1.f;
  const float ppu = PixelsPerUnit * WorldScale() * fit;
  // Skeleton space is y-up; the screen is y-down.
  Affine2 toScreen;
  toScreen.a = IsFacingLeft ? -ppu : ppu;
  toScreen.d = -ppu;
  toScreen.tx = r.X + r.W * Origin.x;
  toScreen.ty = r.Y + r.H * Origin.y;
  for (const DrawItem& item : _skeleton.DrawList()) {
    TextureId texture = Textures->Resolve(item.Attachment, item.AttachmentName);
    if (texture == kNoTexture) continue;
    painter.Quad(toScreen * item.Transform, texture, item.Colour * Tint);
  }
}

}  // namespace eng
