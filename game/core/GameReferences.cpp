#include "game/core/GameReferences.h"

namespace torvik {

const eng::ObjectTemplate* GameReferences::FindSkill(std::string_view name) const {
  for (const eng::ObjectTemplate* t : Skills)
    if (t->Name == name) return t;
  return nullptr;
}

}  // namespace torvik
