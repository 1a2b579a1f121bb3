/*
 * Holds the table of settings keys that the rest of the game looks up by name or walks in full.
 * The small builders fill in the fields that suit each type, so an entry states just its name and
 * default, and Find and All both hand out references into that one constant table.
 */
#include "game/profile/StoredKeys.h"

namespace torvik {

namespace {
using VT = eng::SettingsStore::ValueType;
constexpr StoredKey Int(std::string_view name, int fallback = 0) {
  return {name, VT::Int, false, fallback};
}
// A boolean becomes an int entry with IsBool set, so a default of true is held as 1 in IntDefault.
constexpr StoredKey Bool(std::string_view name, bool fallback) {
  return {name, VT::Int, true, fallback ? 1 : 0};
}
constexpr StoredKey Float(std::string_view name, float fallback) {
  return {name, VT::Float, false, 0, fallback};
}
constexpr StoredKey Text(std::string_view name, std::string_view fallback = {}) {
  return {name, VT::String, false, 0, 0, fallback};
}
constexpr StoredKey Suffix(StoredKey key) {
  key.IsSuffix = true;
  return key;
}

// The size is repeated in the header. With fewer entries than 26 the rest would be blank ones with
// an empty name, which Find would match.
constexpr std::array<StoredKey, 26> kKeys = {{
    // The profile.
    Int(StoredKeys::TotalCoin),
    Int(StoredKeys::TotalDiamond),
    Int(StoredKeys::CurPlayerIndex),
    Text(StoredKeys::LevelPlayData),
    Text(StoredKeys::CharacterUnlock),
    Text(StoredKeys::TournamentResult),
    // Story levels and revives.
    Int("_curLevelIndex"),
    Int("NumReviveInDay"),
    Text("ReviveDay", "today"),
    // Daily reward, gift button and countdowns (name + suffix).
    Int("DailyCountDay"),
    Int("GiftStateIndex"),
    Suffix(Text("l", "now")),
    Suffix(Int("c")),
    Suffix(Int("d", 1)),
    // Sound, ads, vibration, the level map.
    Bool("IsSoundOn", true),
    Bool("IsMusicOn", true),
    Float("BgmVolume", 0.9f),
    Float("SfxVolume", 1.0f),
    Int("IsRemoveAds"),
    Bool("Viberation", true),
    Float("horizontalPosition", 0.0f),
    // Tutorial steps and the debug page.
    Bool("t_FirstPlay", true),
    Bool("t_PlayLevel2", false),
    Bool("t_PlayLevel3", false),
    Bool("t_FreeGift", false),
    Bool("isDebug", false),
}};
}  // namespace

const std::array<StoredKey, 26>& StoredKeys::All() { return kKeys; }

// Compares whole names, so a countdown's full name is not found by its suffix; suffix entries do
// match their own text, and callers that want whole keys check IsSuffix.
const StoredKey* StoredKeys::Find(std::string_view name) {
  for (const StoredKey& k : kKeys)
    if (k.Name == name) return &k;
  return nullptr;
}

}  // namespace torvik
