/*
 * Takes the player as its target once the boss starts.
 */
#include "game/bosses/BossSkith.h"

#include "game/fighters/PlayerController.h"

namespace torvik {

void BossSkith::OnStart() { Target = PlayerController::Instance; }

}  // namespace torvik
