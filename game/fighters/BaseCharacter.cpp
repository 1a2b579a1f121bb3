#include "game/fighters/BaseCharacter.h"

#include "engine/scene/Component.h"

namespace torvik {

void BaseCharacter::OnCreated() { CharacterTransform = &GetTransform(); }

}  // namespace torvik
