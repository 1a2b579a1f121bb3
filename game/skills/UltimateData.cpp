/*
 * Looks up a catalogue entry by a linear scan in list order.
 */
#include "game/skills/UltimateData.h"

namespace torvik {

const UltimateDataItem* UltimateData::GetInforByType(EUltimate type) const {
  for (const UltimateDataItem& item : Ultimates) {
    if (item.Type == type) return &item;
  }
  return nullptr;
}

}  // namespace torvik
