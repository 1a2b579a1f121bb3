#pragma once
// Marks the root of one copy of a background's item group.
#include "engine/scene/Component.h"

namespace torvik {

class BackgroundGroupLoop : public eng::Component {};

}  // namespace torvik
