#pragma once
// How a locked fighter opens and who may fight: a fighter that names a story level waits until
// the level after it is open; then it is sold for coins, or for a number of rewarded videos,
// each video counted (and saved) at once. Only an open fighter can be equipped.
#include <cstdint>

namespace torvik {

class GameData;
struct CharacterInfor;

class FighterShop {
 public:
  enum class Offer : std::int32_t { Open = 0, NeedsLevel = 1, ForSale = 2, Unknown = 3 };

  // Fighter `index` of the profile's catalogue; null outside it.
  static const CharacterInfor* FighterAt(int index);
  static Offer OfferFor(const GameData& profile, int index);
  static int Price(const GameData& profile, int index);
  static int VideosNeeded(const GameData& profile, int index);
  static int VideosWatched(const GameData& profile, int index);
  // Pays the price and opens the fighter; false, with nothing spent, when the coins fall short
  // or the fighter is not for sale.
  static bool BuyWithCoins(GameData& profile, int index);
  // Counts one watched video towards the fighter and saves it; true when that opened it.
  static bool CountVideo(GameData& profile, int index);
  // Makes an open fighter the current one; false (nothing changes) for a locked one.
  static bool Equip(GameData& profile, int index);
};

}  // namespace torvik
