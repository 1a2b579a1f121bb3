#include "engine/render/SkeletonRenderer.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkeletonDrawing.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

void SkeletonRenderer::Submit(DrawList& list) {
  // Found on first draw, so the two components may be added in either order.
  if (!_animation) _animation = GetGameObject().GetComponent<SkeletonAnimation>();
  if (!_animation || !_animation->IsActiveAndEnabled()) return;
  AttachmentTextures& textures =
      Attachments ? *Attachments : RenderSystem::Of(GetScene()).Attachments();
  const Transform& tr = GetTransform();
  DrawParams p;
  p.Depth = tr.Position().z;
  p.SortBias = SortingOffset;
  p.Order = SortingOrder;

  const GhostTrail& trail = _animation->GetGhostTrail();
  if (IsGhostTrailDrawn) {
    const std::size_t count = trail.GhostCount();
    for (std::size_t i = 0; i < count; ++i) {
      GhostTrail::Ghost g = trail.GetGhost(i);
      if (g.Alpha <= 0) continue;
      SubmitGhost(list, g.Items, g.Alpha, count - 1 - i, p, trail.Settings().IsAdditive, textures);
    }
  }
  p.Blend = IsAdditive ? BlendMode::Additive : BlendMode::Normal;
  if (Flash.a > 0)
    SubmitFlashedPictures(list, _animation->GetSkeleton().DrawList(), tr.WorldMatrix(), p, Flash,
                          textures);
  else
    SubmitPictures(list, _animation->GetSkeleton().DrawList(), tr.WorldMatrix(), p, Color::White(),
                   textures);
  if (Silhouette.a > 0) {
    // Its parts go opaque into a layer of their own, laid over the world see-through: the
    // outline is as strong at the joints, where parts overlap, as anywhere else.
    DrawParams over = p;
    over.Blend = BlendMode::Normal;
    over.SortBias = -kInFrontOfTheWorld;
    over.Group = kSilhouetteGroup;
    over.GroupAlpha = Silhouette.a;
    Color solid = Silhouette;
    solid.a = 1;
    SubmitPictures(list, _animation->GetSkeleton().DrawList(), tr.WorldMatrix(), over, solid,
                   textures);
  }
}

}  // namespace eng
