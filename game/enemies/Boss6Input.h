#pragma once
// A normal boss with the same decision as Boss1Input.
#include "game/enemies/Boss1Input.h"

namespace torvik {

class Boss6Input : public Boss1Input {};

}  // namespace torvik
