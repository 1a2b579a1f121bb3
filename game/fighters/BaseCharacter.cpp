#include "game/fighters/BaseCharacter.h"

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace torvik {

void BaseCharacter::OnCreated() { CharacterTransform = &GetTransform(); }

eng::WorldRect BaseCharacter::DrawnArea() const {
  // A fighter of any height with its arms out, from the feet up.
  const eng::Vec3 at = GetTransform().Position();
  return {at.x - 0.9f, at.y - 0.1f, at.x + 0.9f, at.y + 2.4f};
}

}  // namespace torvik
