#pragma once
// Pays a free reward into the profile (coins, diamonds, a fighter) and writes the
// "reward_claimed" trace event, so the daily reward, the lucky spin and the gift pay the same
// way. Each call saves at once through the profile.
#include <string_view>

namespace torvik {

class RewardGrant {
 public:
  static void Coins(std::string_view source, int amount, bool isDoubled);
  static void Diamonds(std::string_view source, int amount, bool isDoubled);
  // Opens the fighter at catalogue index `index`; false when it was open already (or unknown).
  static bool Fighter(std::string_view source, int index);
  // The ads-removed state, for good.
  static void RemoveAds(std::string_view source);

 private:
  static void Trace(std::string_view source, std::string_view type, int value, bool isDoubled);
};

}  // namespace torvik
