#pragma once
// Draws the SkeletonAnimation on the same object: its ghost trail first (oldest first, faded,
// under the body), then the body's pictures placed by the object's world matrix, at the object's
// world z. Pictures get their textures from the scene's attachment map
// (RenderSystem::Of(scene).Attachments()), which the game points at its baked art, unless the
// renderer names a map of its own.
#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/render/Renderable.h"

namespace eng {

class AttachmentTextures;
class SkeletonAnimation;

class SkeletonRenderer : public Renderable {
 public:
  // A sorting offset that puts a drawing in front of everything else of the world layer.
  static constexpr float kInFrontOfTheWorld = 1e4f;
  // The draw group of the see-through outline.
  static constexpr std::int32_t kSilhouetteGroup = 1;
  float SortingOffset = 0;        // shifts the drawing order only: negative draws in front
  std::int32_t SortingOrder = 0;  // breaks ties at the same depth
  bool IsAdditive = false;        // the body; ghosts follow their trail's own setting
  bool IsGhostTrailDrawn = true;
  // Drawn over the body additively while its alpha is above zero: the white flash of a fighter
  // that was just hit. The outlines stay dark, so the figure still reads.
  Color Flash{1, 1, 1, 0};
  // While its alpha is above zero the figure is drawn once more in front of the whole world,
  // see-through in this colour: the player's outline through a boss or an enemy that hides him.
  Color Silhouette{0.6f, 1, 1, 0};
  // A map of its own for a body drawn at another size than the rest (pictures baked for that
  // size); null uses the scene's. Must outlive the renderer's drawing.
  AttachmentTextures* Attachments = nullptr;

  void Submit(DrawList& list) override;

 private:
  SkeletonAnimation* _animation = nullptr;
};

}  // namespace eng
