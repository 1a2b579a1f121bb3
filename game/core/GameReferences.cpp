/*
 * Looks up fight data by name: projectile templates by a walk through Skills, where the first
 * match wins, and skin traits through the current instance's map.
 */
#include "game/core/GameReferences.h"

namespace torvik {

const eng::ObjectTemplate* GameReferences::FindSkill(std::string_view name) const {
  for (const eng::ObjectTemplate* t : Skills)
    if (t->Name == name) return t;
  return nullptr;
}

const GameReferences::SkinTrait* GameReferences::FindSkinTrait(std::string_view bodyPicture) {
  if (!Instance) return nullptr;
  auto it = Instance->SkinTraits.find(bodyPicture);
  return it == Instance->SkinTraits.end() ? nullptr : &it->second;
}

}  // namespace torvik
