/*
 * Decides what the shop offers for a fighter and carries out purchases, video counts and
 * equipping. Each action asks OfferFor first, so the lock rules sit in one place. Coins come from
 * GameData's static balance, open flags and video counts from the profile's CharacterUnlock.
 * GameData::MaxLevel must be current, because it decides whether a fighter still waits for a
 * level.
 */
#include "game/profile/FighterShop.h"

#include "engine/trace/Trace.h"
#include "game/profile/GameData.h"

namespace torvik {

namespace {

const CharacterInfor* Fighter(const GameData& p, int index) {
  // The index must fit both lists: the stored records can be longer than the catalogue, and
  // VideosWatched indexes them on the strength of this check.
  if (!p.CharacterInfors || index < 0 ||
      index >= static_cast<int>(p.CharacterInfors->Items.size()) ||
      index >= static_cast<int>(p.CharacterUnlock.Items.size()))
    return nullptr;
  return &p.CharacterInfors->Items[static_cast<std::size_t>(index)];
}

void TraceUnlock(int index, const char* how) {
  if (eng::Trace::Global().IsOn())
    eng::Trace::Global().Event("fighter_unlocked", {{"index", index}, {"how", how}});
}

}  // namespace

const CharacterInfor* FighterShop::FighterAt(int index) {
  const GameData* p = GameData::Instance;
  if (!p || !p->CharacterInfors || index < 0 ||
      index >= static_cast<int>(p->CharacterInfors->Items.size()))
    return nullptr;
  return &p->CharacterInfors->Items[static_cast<std::size_t>(index)];
}

FighterShop::Offer FighterShop::OfferFor(const GameData& p, int index) {
  const CharacterInfor* f = Fighter(p, index);
  if (!f) return Offer::Unknown;
  if (p.CharacterUnlock.IsOpen(index)) return Offer::Open;
  // MaxLevel counts open levels from index 0. A fighter naming level 5 waits at MaxLevel 5
  // (indices 0 to 4 open) and is for sale at 6. A value below 1 sets no level condition.
  if (f->LevelUnlock >= 1 && f->LevelUnlock >= GameData::MaxLevel) return Offer::NeedsLevel;
  return Offer::ForSale;
}

int FighterShop::Price(const GameData& p, int index) {
  const CharacterInfor* f = Fighter(p, index);
  return f ? static_cast<int>(f->CoinValue) : 0;
}

int FighterShop::VideosNeeded(const GameData& p, int index) {
  const CharacterInfor* f = Fighter(p, index);
  return f ? static_cast<int>(f->AdsValue) : 0;
}

int FighterShop::VideosWatched(const GameData& p, int index) {
  return Fighter(p, index) ? p.CharacterUnlock.Items[static_cast<std::size_t>(index)].NumWatched
                           : 0;
}

bool FighterShop::BuyWithCoins(GameData& p, int index) {
  const int price = Price(p, index);
  // A price of zero or less refuses the sale rather than giving the fighter away.
  if (OfferFor(p, index) != Offer::ForSale || price <= 0 || GameData::TotalCoin() < price)
    return false;
  GameData::SetTotalCoin(GameData::TotalCoin() - price);
  p.CharacterUnlock.Unlock(index);
  TraceUnlock(index, "coins");
  return true;
}

bool FighterShop::CountVideo(GameData& p, int index) {
  const int needed = VideosNeeded(p, index);
  if (OfferFor(p, index) != Offer::ForSale || needed <= 0) return false;
  auto& record = p.CharacterUnlock.Items[static_cast<std::size_t>(index)];
  ++record.NumWatched;
  // With 3 videos needed, the first two calls save the count and answer false; the third falls
  // through to Unlock, whose own save also stores the final count.
  if (record.NumWatched < needed) {
    p.SaveCharacterUnlock();  // each video counts at once, even if the game is killed next
    return false;
  }
  p.CharacterUnlock.Unlock(index);
  TraceUnlock(index, "videos");
  return true;
}

bool FighterShop::Equip(GameData& p, int index) {
  if (OfferFor(p, index) != Offer::Open) return false;
  p.SetCurPlayerIndex(index);
  if (eng::Trace::Global().IsOn())
    eng::Trace::Global().Event("fighter_equipped", {{"index", index}});
  return true;
}

}  // namespace torvik
