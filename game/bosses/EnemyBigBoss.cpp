/*
 * Turns an ordinary enemy fighter into a level boss: enabling puts it on the level's enemy list,
 * starting gives it a target, a random data row and the fixed look, and its death ends the fight.
 * The death handler is hooked to the fighter's OnDie, so the whole ending depends on OnStart
 * having found an Enemy on the same object.
 */
#include "game/bosses/EnemyBigBoss.h"

#include <algorithm>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "game/bosses/BaseBigBoss.h"
#include "game/core/EffectManager.h"
#include "game/core/FightLevel.h"
#include "game/core/GameHelper.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/PlayerController.h"

namespace torvik {

void EnemyBigBoss::OnEnabled() {
  FightLevel* level = FightLevel::Current;
  auto* fighter = GetGameObject().GetComponent<BaseCharacter>();
  if (!level || !fighter) return;
  auto& list = level->Enemies;
  // The search keeps a second enabling from listing the fighter twice.
  if (std::find(list.begin(), list.end(), fighter) == list.end()) list.push_back(fighter);
}

void EnemyBigBoss::OnStart() {
  _enemy = GetGameObject().GetComponent<Enemy>();
  _boss = GetGameObject().GetComponent<BaseBigBoss>();
  if (!_enemy) return;
  Enemy& e = *_enemy;
  e.Target = PlayerController::Instance;
  const FightLevel* level = FightLevel::Current;
  if (level && level->EnemyInfors && !level->EnemyInfors->empty()) {
    const int n = static_cast<int>(level->EnemyInfors->size());
    e.CharacterInfor =
        (*level->EnemyInfors)[static_cast<std::size_t>(eng::Random::Global().Range(0, n))];
    if (e.AnimController) e.AnimController->InitAttackInfor(e.CharacterInfor);
  }
  // Attack data and look come from different lists: the row above is random, while the look is
  // entry 14 and is skipped when the catalogue has 14 entries or fewer.
  if (level && level->CharacterInfors &&
      LookIndex < static_cast<int>(level->CharacterInfors->size()) && e.AnimController &&
      e.AnimController->Anim)
    GameHelper::SetCharacterAttackments(
        e.AnimController->Anim->GetSkeleton(),
        (*level->CharacterInfors)[static_cast<std::size_t>(LookIndex)].Attackment);
  e.UpdateUltimateData();
  if (PlayerController::Instance) e.Player = &PlayerController::Instance->GetTransform();
  e.OnDie.push_back([this] { OnEnemyDie(); });
}

void EnemyBigBoss::OnEnemyDie() {
  FightLevel* level = FightLevel::Current;
  const eng::Vec3 at = GetTransform().Position();
  if (_boss && _boss->ExlosiveEffect)
    if (auto* em = EffectManager::Instance) em->SpawnAt(*_boss->ExlosiveEffect, 1, at);
  if (!level) return;
  auto& bosses = level->BigBosses;
  bosses.erase(std::remove(bosses.begin(), bosses.end(), _boss), bosses.end());
  // Walks a copy, so a death that changes the level's list can't upset this loop; the boss itself
  // and those already dead are passed over.
  const std::vector<BaseCharacter*> left = level->Enemies;
  for (BaseCharacter* c : left) {
    if (c->IsDead || &c->GetGameObject() == &GetGameObject()) continue;
    if (auto* f = dynamic_cast<BaseEnemy*>(c))
      f->ForceDead();
    else
      c->SetDead();
  }
  level->ShowLevelComplete();
}

}  // namespace torvik
