/*
 * Moves the boss once enough blows have been counted in NumOfHit, and otherwise leaves it where it
 * is; both cases succeed within the same tick. The landing spot is worked out first, from the
 * camera for x and the player for y, so that the flash and the boss share it.
 */
#include "game/bosses/PudraTeleAction.h"

#include <algorithm>

#include "engine/camera/CameraController.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/trace/Trace.h"
#include "game/bosses/BaseBigBoss.h"
#include "game/core/EffectManager.h"
#include "game/core/FightLevel.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/core/GameHelper.h"
#include "game/fighters/PlayerController.h"

namespace torvik {

eng::TaskStatus PudraTeleAction::OnUpdate() {
  PlayerController* player = PlayerController::Instance;
  if (!player || player->IsDead) return eng::TaskStatus::Failure;
  BaseBigBoss& o = *Owner;
  // Counts up to 2 pass by and a third blow triggers the jump; the reset also drops any blows
  // beyond the third that came before this tick.
  if (o.NumOfHit > HitsBeforeTeleport) {
    o.NumOfHit = 0;
    auto* gc = GameController::Instance;
    const float camX = gc && gc->Camera() ? gc->Camera()->Camera().Position.x : 0.f;
    const float top = GameConfig::Instance ? GameConfig::Instance->TopY : 1.f;
    const float bottom = GameConfig::Instance ? GameConfig::Instance->BottomY : -1.f;
    // With RightBound at 14, an x of 15 is pulled back to 13. The arena must be at least 2 units
    // wide, since std::clamp needs a low limit that isn't above the high one.
    float x = camX + GameHelper::GetRandom1(-3, 5);
    // Never beyond the arena's walls: a boss out there could not be reached again.
    if (const FightLevel* level = FightLevel::Current)
      x = std::clamp(x, level->LeftBound + InsideWall, level->RightBound - InsideWall);
    const float y = std::clamp(
        player->GetTransform().Position().y + eng::Random::Global().Range(0.3f, 2.f), bottom, top);
    const eng::Vec3 to{x, y, 0};
    if (auto* em = EffectManager::Instance)
      if (eng::GameObject* fx = em->GetAutoDespawnEffect(em->NotifyTelePosition, 0.5f)) {
        fx->GetTransform().SetPosition(to);
        fx->GetTransform().SetLocalScale({3, 3, 3});
      }
    if (o.Trans) {
      o.Trans->SetPosition(to);
      GameHelper::OrderByY(*o.Trans);
    }
    auto& tr = eng::Trace::Global();
    if (tr.IsOn()) tr.Event("big_boss_teleport", {{"x", to.x}, {"y", to.y}});
  }
  return eng::TaskStatus::Success;
}

}  // namespace torvik
