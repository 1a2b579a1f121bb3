/*
 * Finds a draw's segment by subtracting weights in turn: with weights 30, 20, draw 45 gives 1.
 */
#include "game/profile/CasinoRewardConfigs.h"

namespace torvik {

int CasinoRewardConfigs::SegmentOf(int draw) const {
  int id = 0;
  for (std::size_t i = 0; i < List1.size(); ++i) {
    id = static_cast<int>(i);
    if (draw < List1[i].RandomValue) break;
    draw -= List1[i].RandomValue;
  }
  return id;
}

}  // namespace torvik
