/*
 * Keeps plain pointers to a scene's renderables and has each add its items to a draw list, in the
 * order they registered.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Renderable.h"

namespace eng {

RenderSystem& RenderSystem::Of(Scene& scene) {
  if (RenderSystem* existing = scene.GetSystem<RenderSystem>()) return *existing;
  return scene.AddSystem(std::make_unique<RenderSystem>(), {});
}

void RenderSystem::Register(Renderable* renderable) {
  if (std::find(_renderables.begin(), _renderables.end(), renderable) == _renderables.end())
    _renderables.push_back(renderable);
}

void RenderSystem::Unregister(Renderable* renderable) { std::erase(_renderables, renderable); }

// Submit must not register or unregister anything, as that would change the vector being walked.
void RenderSystem::Collect(DrawList& list) const {
  for (Renderable* r : _renderables) r->Submit(list);
}

}  // namespace eng
