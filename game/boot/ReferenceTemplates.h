#pragma once
// Fills the fight's template registry: pick-ups, barrels and hazards, the big ball and its
// blast, and the projectiles of the big moves, which `skills` keeps for the life of the scene.
namespace torvik {

class GameReferences;
class SkillTemplates;

void FillReferenceTemplates(GameReferences& refs, const SkillTemplates& skills);

}  // namespace torvik
