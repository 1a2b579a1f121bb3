/*
 * Lists the component with the scene's render system when enabled and removes it when disabled;
 * only enabling creates the system.
 */
#include "engine/render/Renderable.h"

#include "engine/render/RenderSystem.h"

namespace eng {

void Renderable::OnEnabled() { RenderSystem::Of(GetScene()).Register(this); }

void Renderable::OnDisabled() {
  if (RenderSystem* system = GetScene().GetSystem<RenderSystem>()) system->Unregister(this);
}

}  // namespace eng
