/*
 * Reads the hurt flag without clearing it, so later tasks still see it.
 */
#include "game/bosses/BossKraddInputAction.h"

#include "game/bosses/BaseBigBoss.h"

namespace torvik {

eng::TaskStatus BossKraddInputAction::OnUpdate() {
  return Owner->isTakeDam ? eng::TaskStatus::Failure : eng::TaskStatus::Success;
}

}  // namespace torvik
