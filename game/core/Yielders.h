#pragma once
// Shared wait objects by length, so routines that wait the same data-defined delay reuse one.
#include <map>

#include "engine/routine/Routine.h"

namespace torvik {

class Yielders {
 public:
  // The same object for the same number of seconds on every call.
  static const eng::WaitSeconds& Get(float seconds);
  static void Clear();

 private:
  static std::map<float, eng::WaitSeconds>& Cache();
};

}  // namespace torvik
