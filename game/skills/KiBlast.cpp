/*
 * Fires one pooled bullet for a shooter: picks the template by IsAI, sets damage, facing and
 * colour, then adds the muzzle flash and traces the shot. Nothing is flashed or traced when no
 * bullet could be spawned.
 */
#include "game/skills/KiBlast.h"

#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/core/EffectManager.h"
#include "game/core/GamePool.h"
#include "game/core/GameReferences.h"
#include "game/fighters/BaseEnemy.h"
#include "game/skills/Bullet.h"
#include "game/skills/SkillTrace.h"

namespace torvik {

eng::GameObject* KiBlast::Fire(BaseEnemy& shooter, float dam, float scale) {
  auto* refs = GameReferences::Instance;
  if (!refs || !GamePool::ObjPool) return nullptr;
  const eng::ObjectTemplate& prefab = shooter.IsAI ? refs->BulletPrefab : *refs->PlayerBulletPrefab;
  // Only x is mirrored by facing. Facing left at scale 2, the bullet starts 1.472 to the left of
  // the shooter and 2.026 above its position.
  eng::Vec3 offset{shooter.IsFacingLeft ? -0.736f : 0.736f, 1.013f, 0};
  eng::Vec3 at = shooter.GetTransform().Position() + offset * scale;
  eng::GameObject* o = GamePool::ObjPool->Spawn(prefab, at);
  if (!o) return nullptr;
  // Keeps its initial value if the spawned object has no Bullet; the flash and the trace still
  // follow.
  eng::Vec3 direct;
  if (auto* b = o->GetComponent<Bullet>()) {
    b->SetDam(dam, !shooter.IsAI, at, shooter.IsFacingLeft);
    b->UpdateScale();
    // The ape's bolts are its own colour, not the colour of the skin that turned into it.
    const GameReferences::SkinTrait* trait =
        GameReferences::FindSkinTrait(shooter.IsMonkey ? CharacterAttackment::Ape().Than
                                                       : shooter.CharacterInfor.Attackment.Than);
    // A missing trait and a trait without a ki colour both end as null.
    b->SetKiColor(trait && trait->HasKiColor ? &trait->KiColor : nullptr);
    direct = b->Direct;
  }
  if (auto* em = EffectManager::Instance) em->SpawnAt(em->ChopLoe, 0.3f, at);
  SkillTrace::Spawned(*o, &shooter, at, dam, direct);
  return o;
}

}  // namespace torvik
