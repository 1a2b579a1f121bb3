/*
 * Brings a level's big boss into the scene and keeps the list of spots its attacks threaten. AddTo
 * links the component into the feature chain, and OnCreated makes it the current Instance and
 * installs two SkillSeams queries, which OnDestroyed takes out again. SpawnBigBoss starts by
 * dropping what an earlier spawn left, then takes the boss from the pool, sets it up and enters it
 * both in the level and in this component's own list.
 */
#include "game/bosses/BossFeatures.h"

#include <algorithm>

#include "engine/camera/CameraController.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/trace/Trace.h"
#include "game/bosses/BaseBigBoss.h"
#include "game/bosses/BossHp.h"
#include "game/bosses/BossTemplates.h"
#include "game/core/FightLevel.h"
#include "game/core/GameController.h"
#include "game/core/GameHelper.h"
#include "game/core/GamePool.h"
#include "game/core/LevelInfor.h"
#include "game/skills/SkillSeams.h"

namespace torvik {

BossFeatures* BossFeatures::AddTo(eng::GameObject& managers, LevelFeatures* next,
                                  const BossTemplates& templates) {
  auto* f = managers.AddComponent<BossFeatures>();
  f->Next = next;
  // Kept as a pointer, so the templates must outlive this component.
  f->Templates = &templates;
  return f;
}

void BossFeatures::OnCreated() {
  Instance = this;
  _spawned.reserve(4);
  _dangers.reserve(16);
  SkillSeams::IsBigBoss = [] {
    const FightLevel* l = FightLevel::Current;
    return l && l->CurLevelInfor && l->CurLevelInfor->IsBigBoss;
  };
  SkillSeams::IsDraggedByUltimate = [](const BaseCharacter& c) {
    const auto* boss = dynamic_cast<const BaseBigBoss*>(&c);
    return boss && boss->MoveOnUltimate;
  };
}

void BossFeatures::OnDestroyed() {
  // A newer set may already have taken over Instance and the seams; clearing them here would cut
  // it off.
  if (Instance != this) return;
  Instance = nullptr;
  SkillSeams::IsBigBoss = {};
  SkillSeams::IsDraggedByUltimate = {};
}

void BossFeatures::MarkDanger(const eng::PooledRef& spot) {
  if (!Instance || !spot.IsAlive()) return;
  auto& list = Instance->_dangers;
  // Spent spots are dropped on each new mark, so the list does not grow with the length of the
  // fight.
  std::erase_if(list, [](const eng::PooledRef& r) { return !r.IsAlive(); });
  list.push_back(spot);
}

void BossFeatures::SpawnBigBoss(FightLevel& level) {
  _spawned.clear();
  _dangers.clear();
  const LevelInfor* infor = level.CurLevelInfor;
  // A type without a template, like a missing level info, ends the step with both lists empty and
  // no boss.
  const eng::ObjectTemplate* t = Templates && infor ? Templates->Of(infor->BigBossType) : nullptr;
  if (!t || !GamePool::ObjPool) return;
  auto* gc = GameController::Instance;
  const float camX = gc && gc->Camera() ? gc->Camera()->GetTransform().Position().x : 0.f;
  // The wall wins over the camera: with the camera at 10 and the right bound at 14, the smaller of
  // 16.5 and 12.5 puts the boss at 12.5.
  const eng::Vec3 at{std::min(camX + SpawnAheadOfCamera, level.RightBound - SpawnInsideWall), 0, 0};
  eng::GameObject* o = GamePool::ObjPool->Spawn(*t, at);
  auto* boss = o ? o->GetComponent<BaseBigBoss>() : nullptr;
  if (!boss) return;
  GameHelper::OrderByY(o->GetTransform());
  boss->SetFacingLeft();
  // Seen whole: the arena is framed up to the top of the boss's tallest phase.
  if (gc) gc->FrameUpTo(boss->Reach);
  // Its volleys come from the pool warm, so the fight builds nothing once it is on.
  if (boss->BulletPrefab && GamePool::BulletPool)
    GamePool::BulletPool->Prewarm(*boss->BulletPrefab, 4);
  level.BigBosses.push_back(boss);
  _spawned.push_back(boss);
  if (level.Seams.ShowBigBossWarning)
    level.Seams.ShowBigBossWarning(boss->Avatar, boss->DisplayName);
  auto& tr = eng::Trace::Global();
  if (tr.IsOn())
    tr.Event("big_boss_spawned", {{"type", static_cast<int>(boss->Type)},
                                  {"name", boss->DisplayName},
                                  {"hp", boss->BossHp ? boss->BossHp->MaxHp : 0.f},
                                  {"x", at.x}});
}

}  // namespace torvik
