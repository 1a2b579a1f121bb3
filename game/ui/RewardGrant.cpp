/*
 * Adds a free reward to the profile and then traces it, with one method per kind of reward and a
 * shared trace writer.
 */
#include "game/ui/RewardGrant.h"

#include "engine/trace/Trace.h"
#include "game/profile/GameData.h"
#include "game/services/AdsManager.h"

namespace torvik {

void RewardGrant::Trace(std::string_view source, std::string_view type, int value, bool isDoubled) {
  eng::Trace& trace = eng::Trace::Global();
  if (trace.IsOn())
    trace.Event("reward_claimed",
                {{"source", source}, {"type", type}, {"value", value}, {"doubled", isDoubled}});
}

// The amount is paid as given, so a caller passes 200 for a doubled 100; the flag only goes into
// the trace.
void RewardGrant::Coins(std::string_view source, int amount, bool isDoubled) {
  GameData::SetTotalCoin(GameData::TotalCoin() + amount);
  Trace(source, "coin", amount, isDoubled);
}

void RewardGrant::Diamonds(std::string_view source, int amount, bool isDoubled) {
  GameData::SetTotalDiamond(GameData::TotalDiamond() + amount);
  Trace(source, "diamond", amount, isDoubled);
}

bool RewardGrant::Fighter(std::string_view source, int index) {
  GameData* profile = GameData::Instance;
  // Without a profile nothing opens and the result is false, but the event is traced all the same.
  const bool isNew = profile && profile->CharacterUnlock.Unlock(index);
  Trace(source, "fighter", index, false);
  return isNew;
}

void RewardGrant::RemoveAds(std::string_view source) {
  if (AdsManager* ads = AdsManager::Instance) {
    ads->SetIsAdsRemoved(true);
    ads->HideBanner();
  }
  Trace(source, "remove_ads", 1, false);
}

}  // namespace torvik
