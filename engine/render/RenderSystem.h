#pragma once
// The scene's list of things that draw themselves. Renderers join it while they are active and
// enabled, in that order; the app asks it for a frame's draw list only when it presents a frame,
// so simulating without drawing costs nothing. It takes no part in the scene's tick.
#include <vector>

#include "engine/render/AttachmentTextures.h"
#include "engine/scene/Scene.h"

namespace eng {

class DrawList;
class Renderable;

class RenderSystem : public SceneSystem {
 public:
  // The scene's render system, added on first use.
  static RenderSystem& Of(Scene& scene);

  void Step(Scene&, FramePhase) override {}
  void Register(Renderable* renderable);
  void Unregister(Renderable* renderable);
  // Every registered renderer submits its items.
  void Collect(DrawList& list) const;
  std::size_t Count() const { return _renderables.size(); }
  const std::vector<Renderable*>& Renderables() const { return _renderables; }
  // Attachment name -> texture for every skeleton drawn in this scene; the game sets the provider.
  AttachmentTextures& Attachments() { return _attachments; }

 private:
  AttachmentTextures _attachments;
  std::vector<Renderable*> _renderables;
};

}  // namespace eng
