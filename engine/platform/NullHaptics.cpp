#include "engine/platform/NullHaptics.h"

namespace eng {

// Deliberately empty: a missing motor is not an error worth a log line per hit.
void NullHaptics::LightImpact() {}
void NullHaptics::MediumImpact() {}

}  // namespace eng
