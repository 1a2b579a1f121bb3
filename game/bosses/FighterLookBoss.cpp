/*
 * Dresses a boss in a catalogue fighter's look as it is enabled, taking its avatar from the same
 * entry, and targets the player on start.
 */
#include "game/bosses/FighterLookBoss.h"

#include "engine/anim/SkeletonAnimation.h"
#include "game/bosses/BigBossAnimController.h"
#include "game/core/FightLevel.h"
#include "game/core/GameHelper.h"
#include "game/fighters/PlayerController.h"

namespace torvik {

void FighterLookBoss::OnStart() { Target = PlayerController::Instance; }

void FighterLookBoss::OnEnabled() {
  BaseBigBoss::OnEnabled();
  const FightLevel* level = FightLevel::Current;
  const auto* looks = level ? level->CharacterInfors : nullptr;
  // With 14 looks the valid indexes are 0 to 13, so index 14 leaves the boss undressed, though the
  // base has already enabled it.
  if (!looks || LookIndex < 0 || LookIndex >= static_cast<int>(looks->size())) return;
  const CharacterInfor& look = (*looks)[static_cast<std::size_t>(LookIndex)];
  Avatar = look.Attackment.Dau;
  if (AnimController && AnimController->Figure)
    GameHelper::SetCharacterAttackments(AnimController->Figure->GetSkeleton(), look.Attackment);
}

}  // namespace torvik
