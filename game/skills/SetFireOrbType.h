#pragma once
// Marks the fire ball a map fire orb throws across the screen, so it can be told from the
// fighters' ki bullets that share its flight.
#include "engine/scene/Component.h"

namespace torvik {

class SetFireOrbType : public eng::Component {};

}  // namespace torvik
