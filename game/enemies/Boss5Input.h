#pragma once
// A normal boss with the same decision as Boss2Input.
#include "game/enemies/Boss2Input.h"

namespace torvik {

class Boss5Input : public Boss2Input {};

}  // namespace torvik
