/*
 * Reads the game's JSON data into records and decides which of them may be used. Load reads the
 * backgrounds first, because their number bounds the index each level may name, then the pacing
 * table, then the level files one by one. Each parser fills a local record through nested readers
 * that append faults to a shared error list, and copies it out only if that list did not grow.
 * Levels that pass go on to CheckLevel, which adds warnings but refuses nothing.
 */
#include "game/levels/LevelCatalog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/data/JsonFault.h"
#include "engine/data/JsonFile.h"
#include "engine/data/JsonReader.h"
#include "engine/platform/Log.h"

namespace torvik {
namespace {

using Json = nlohmann::json;

// Logs the messages a parser added, so every caller gets them in the log without repeating this.
void LogNew(const std::vector<std::string>& list, std::size_t from, eng::LogLevel level) {
  // Starting at `from` skips messages that were in the list before the parser ran; Load passes the
  // same lists to every parser, so older messages would otherwise be logged again.
  for (std::size_t i = from; i < list.size(); ++i) eng::Log::Write(level, list[i]);
}

// Writes a vector the way it stands in the JSON, so {0, 1, 0} shows as "[0, 1, 0]" in a warning.
std::string Shown(eng::Vec3 v) {
  char text[96];
  std::snprintf(text, sizeof text, "[%g, %g, %g]", v.x, v.y, v.z);
  return text;
}

// Returns nothing: a fault shows only as a new entry in `errors`, and reading goes on to the next
// field so that one run reports them all. RefuseUnknownFields is given no list of names, so it
// stays after the last field read; a new field must be read above it.
void ReadEnemy(const Json& json, const std::string& source, const std::string& path, EnemyInfor& e,
               std::vector<std::string>& errors) {
  eng::JsonReader r(json, source, path, errors);
  r.Enum("Type", e.Type, kETypeCount, "enemy kind", "EType");
  r.Float("Speed", e.Speed);
  r.Int("Hp", e.Hp);
  r.Float("Delay", e.Delay, 0);
  r.Int("PlayerIndex", e.PlayerIndex, -1);
  r.Bool("IsWait", e.IsWait);
  r.Bool("IsBoss", e.IsBoss);
  r.Enum("UltimateType", e.UltimateType, kEUltimateCount, "ultimate", "EUltimate");
  r.RefuseUnknownFields();
}

// What a level may hold: a few times more than any level of the campaign, far below what would
// take a noticeable time to load or would never finish playing.
constexpr std::size_t kMaxWaves = 16;
// Together with kMaxWaves this allows at most 16 x 32 = 512 wave entries in a level.
constexpr std::size_t kMaxEnemiesPerWave = 32;
// Hazards, groups, walkers, bullets: the most of one thing a level may name (the map's room is
// checked later, as a warning).
constexpr int kMaxCount = 999;

void ReadWave(const Json& json, const std::string& source, const std::string& path, WaveInfor& w,
              std::vector<std::string>& errors) {
  eng::JsonReader r(json, source, path, errors);
  r.Bool("FoldOut", w.FoldOut);
  if (const Json* list = r.Array("Enemies", kMaxEnemiesPerWave)) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      EnemyInfor e;
      // The entry's own path is passed down, so a fault names the exact wave and entry. An entry
      // with faults is still added, which does no harm because ParseLevel then drops the whole
      // level.
      ReadEnemy((*list)[i], source, r.PointerOf("Enemies", i), e, errors);
      w.Enemies.push_back(e);
    }
  }
  r.RefuseUnknownFields();
}

void ReadLevelFields(eng::JsonReader& r, const std::string& source, int backgroundCount,
                     LevelInfor& l, std::vector<std::string>& errors) {
  // A count of 5 accepts indexes 0 to 4. A negative count means the number of backgrounds is
  // unknown, and then just the lower bound is checked, so one broken background file does not get
  // the levels refused as well.
  if (backgroundCount >= 0) {
    r.Enum("BackgroundIndex", l.BackgroundIndex, backgroundCount, "background", "BackgroundIndex");
  } else {
    r.Int("BackgroundIndex", l.BackgroundIndex, 0);  // the list itself failed to load
  }
  if (const Json* list = r.Array("Waves", kMaxWaves)) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      WaveInfor w;
      ReadWave((*list)[i], source, r.PointerOf("Waves", i), w, errors);
      l.Waves.push_back(std::move(w));
    }
  }
  r.Bool("IsSpikeTrapMap", l.IsSpikeTrapMap);
  r.Int("AmoundOfSpikeTrap", l.AmoundOfSpikeTrap, 0, kMaxCount);
  r.Bool("IsNgoiSanMap", l.IsNgoiSanMap);
  r.Int("SoNhomTrenMap", l.SoNhomTrenMap, 0, kMaxCount);
  r.Int("SoLuongMoiNhom", l.SoLuongMoiNhom, 0, kMaxCount);
  r.Bool("IsMoveFrom2Side", l.IsMoveFrom2Side);
  r.Int("NumEnemyMoveFromSide", l.NumEnemyMoveFromSide, 0, kMaxCount);
  r.Int("DelaySpawnMoveFromSide", l.DelaySpawnMoveFromSide, 0);
  r.Bool("IsGay", l.IsGay);
  r.Int("NumGay", l.NumGay, 0, kMaxCount);
  r.Bool("IsFireBullet", l.IsFireBullet);
  r.Int("NumOfFireBulletsFallingAtTheSameTime", l.NumOfFireBulletsFallingAtTheSameTime, 0,
        kMaxCount);
  r.Float("DelayBetween2FireBulletFalling", l.DelayBetween2FireBulletFalling, 0);
  r.Vec3("FireBulletFallDirrect", l.FireBulletFallDirrect);
  r.Bool("IsBarrel", l.IsBarrel);
  r.Int("NumberOfNormalBarrel", l.NumberOfNormalBarrel, 0, kMaxCount);
  r.Int("NumberOfRedBarrel", l.NumberOfRedBarrel, 0, kMaxCount);
  r.Int("NumberOfBlueBarrel", l.NumberOfBlueBarrel, 0, kMaxCount);
  r.Bool("IsMeoBay", l.IsMeoBay);
  r.Bool("IsIceMap", l.IsIceMap);
  r.Bool("IsEnemyFastMove", l.IsEnemyFastMove);
  r.Bool("IsSurjaMap", l.IsSurjaMap);
  // The 2 is the number of beam kinds accepted, values 0 and 1; it has to grow with the
  // MapSurjaType enum.
  r.Enum("MapSurjaType", l.MapSurjaType, 2, "beam kind", "MapSurjaType");
  r.Float("DelayTimeSurja", l.DelayTimeSurja, 0);
  r.Float("DelayFirstTimeSurja", l.DelayFirstTimeSurja, 0);
  r.Int("SurjaDirect", l.SurjaDirect);
  r.Bool("IsFireOrbMap", l.IsFireOrbMap);
  r.Float("DelayTimeFireOrb", l.DelayTimeFireOrb, 0);
  r.Float("DelayFirstTimeFireOrb", l.DelayFirstTimeFireOrb, 0);
  r.Int("FireOrbDirect", l.FireOrbDirect);
  r.Bool("IsStick", l.IsStick);
  r.Int("AmountOfStick", l.AmountOfStick, 0, kMaxCount);
  r.Bool("IsBigBoss", l.IsBigBoss);
  r.Int("AmountBulletOfBigBoss", l.AmountBulletOfBigBoss, 0, kMaxCount);
  r.Enum("BigBossType", l.BigBossType, kBigBossTypeCount, "big boss kind", "BigBossType");
  r.Bool("IsSlowMap", l.IsSlowMap);
  r.Bool("IsSpitFire", l.IsSpitFire);
  r.Float("DelaySpitFire", l.DelaySpitFire, 0);
  r.Float("DelayFirstSpitFire", l.DelayFirstSpitFire, 0);
  r.Int("MinAmountSpitFire", l.MinAmountSpitFire, 0, kMaxCount);
  r.Int("MaxAmountSpitFire", l.MaxAmountSpitFire, 0, kMaxCount);
  r.Bool("IsBigBall", l.IsBigBall);
  r.Bool("IsRollBarrel", l.IsRollBarrel);
  r.Float("MinBarrelFireRate", l.MinBarrelFireRate, 0);
  r.Float("MaxBarrelFireRate", l.MaxBarrelFireRate, 0);
  r.RefuseUnknownFields();
}

// Faults that do not stop a level from running but would hang, flood or never finish it.
void CheckLevel(const std::string& source, const LevelPlayArea& area, LevelInfor& l,
                std::vector<std::string>& warnings) {
  // Warnings are built with the same source, path and text layout as the other JsonFault messages
  // in this file.
  const auto warn = [&](const std::string& path, const std::string& what) {
    warnings.push_back(eng::JsonFault::Text(source, path, what));
  };

  for (std::size_t w = 0; w < l.Waves.size(); ++w) {
    const auto& enemies = l.Waves[w].Enemies;
    // The path is put together by hand because no reader exists at this stage. It counts from 0 as
    // JSON pointers do, so the second wave is "/Waves/1".
    const std::string wave = "/Waves/" + std::to_string(w);
    // The empty case must be tested first, since back() on an empty vector is undefined.
    if (enemies.empty()) {
      warn(wave + "/Enemies", "a wave with no entries; it is passed over at once");
    } else if (enemies.back().IsWait) {
      warn(wave + "/Enemies/" + std::to_string(enemies.size() - 1) + "/IsWait",
           "true on the last entry of the wave; the wave only ends once the scene is clear, "
           "so the entry holds nothing");
    }
  }
  if (l.Waves.empty() && !l.IsBigBoss && !l.IsBigBall)
    warn("/Waves", "the level has no waves, no big boss and no big ball, so it has no fight");

  // The test is written as "not below 0" so that 0, positive values and NaN are all caught.
  if (l.IsFireBullet && !(l.FireBulletFallDirrect.y < 0)) {
    warn("/FireBulletFallDirrect", Shown(l.FireBulletFallDirrect) +
                                       " does not point down (y must be below 0) while "
                                       "IsFireBullet is on; using [0, -1, 0]");
    // This is the one place where CheckLevel changes the level, and the reason it takes it by
    // non-const reference.
    l.FireBulletFallDirrect = {0, -1, 0};
  }

  // Traps are drawn at random at least 1 unit apart; about one per unit of the strip's width
  // keeps a free spot easy to hit. Big-boss levels place them in the narrower boss arena.
  const float radius = l.IsBigBoss ? area.BigBossMapRadius : area.NormalMapRadius;
  // A radius of 14 gives floor(28 - 2) = 26 traps and a radius of 9 gives 16. The lower limit of 0
  // covers a radius below 1, where the result would be negative.
  const int trapRoom = std::max(0, static_cast<int>(std::floor(2 * radius - 2)));
  const auto checkTraps = [&](bool isOn, int count, const char* field, const char* what) {
    // A count equal to the room passes: with room for 26, a warning starts at 27. A switched-off
    // trap is not checked, whatever its count.
    if (isOn && count > trapRoom)
      warn(std::string("/") + field, std::to_string(count) + " " + what +
                                         " do not fit the play area at 1 unit apart (at most " +
                                         std::to_string(trapRoom) + ")");
  };
  checkTraps(l.IsSpikeTrapMap, l.AmoundOfSpikeTrap, "AmoundOfSpikeTrap", "spike traps");
  checkTraps(l.IsSpitFire, l.MaxAmountSpitFire, "MaxAmountSpitFire", "fire traps");

  // A repeating spawner with no wait between volleys would spawn one every frame.
  const auto checkRepeat = [&](bool isOn, float delay, const char* field) {
    if (isOn && delay <= 0)
      warn(std::string("/") + field, "0 while the feature is on: a new volley every frame");
  };
  checkRepeat(l.IsFireBullet, l.DelayBetween2FireBulletFalling, "DelayBetween2FireBulletFalling");
  checkRepeat(l.IsSurjaMap, l.DelayTimeSurja, "DelayTimeSurja");
  checkRepeat(l.IsFireOrbMap, l.DelayTimeFireOrb, "DelayTimeFireOrb");
  // For barrels the longest wait is tested, so a minimum of 0 is accepted here as long as the
  // maximum is above 0.
  checkRepeat(l.IsRollBarrel, l.MaxBarrelFireRate, "MaxBarrelFireRate");

  // These two pairs are each read as a range, so a minimum above its maximum is reported; equal
  // values pass and give a fixed amount.
  if (l.IsRollBarrel && l.MinBarrelFireRate > l.MaxBarrelFireRate)
    warn("/MinBarrelFireRate", "above MaxBarrelFireRate");
  if (l.IsSpitFire && l.MinAmountSpitFire > l.MaxAmountSpitFire)
    warn("/MinAmountSpitFire", "above MaxAmountSpitFire");
}

// Declared ahead because ReadItemFields and ReadItem call each other: an item's children are items
// too, to whatever depth the data nests them.
void ReadItem(const Json& json, const std::string& source, const std::string& path,
              BackgroundItemInfor& item, std::vector<std::string>& errors);

// Kept apart from ReadItem, and without the check for unknown fields, so that scroll items can
// read these shared fields and then one more of their own from the same reader.
void ReadItemFields(eng::JsonReader& r, const std::string& source, BackgroundItemInfor& item,
                    std::vector<std::string>& errors) {
  r.Vec3("Position", item.Position);
  r.Vec3("Scale", item.Scale);
  r.Vec3("Angle", item.Angle);
  r.String("Name", item.Name);
  r.String("Sprite", item.Sprite);
  r.Color("Color", item.Color);
  r.Int("SortingOrder", item.SortingOrder);
  r.String("SortingLayerName", item.SortingLayerName);
  r.Vec2("Size", item.Size);
  r.Enum("DrawMode", item.DrawMode, 3, "draw mode", "SpriteDrawMode");
  r.Int("Layer", item.Layer, 0, 31);
  if (const Json* list = r.Array("Childs")) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      BackgroundItemInfor child;
      ReadItem((*list)[i], source, r.PointerOf("Childs", i), child, errors);
      item.Childs.push_back(std::move(child));
    }
  }
}

void ReadItem(const Json& json, const std::string& source, const std::string& path,
              BackgroundItemInfor& item, std::vector<std::string>& errors) {
  eng::JsonReader r(json, source, path, errors);
  ReadItemFields(r, source, item, errors);
  r.RefuseUnknownFields();
}

void ReadBackground(const Json& json, const std::string& source, const std::string& path,
                    BackgroundInfor& bg, std::vector<std::string>& errors) {
  eng::JsonReader r(json, source, path, errors);
  r.String("Name", bg.Name);
  // LoopItems and Items hold the same kind of record, so one lambda reads both; the key serves for
  // the lookup and for the path in messages.
  const auto readList = [&](const char* key, std::vector<BackgroundItemInfor>& out) {
    if (const Json* list = r.Array(key)) {
      for (std::size_t i = 0; i < list->size(); ++i) {
        BackgroundItemInfor item;
        ReadItem((*list)[i], source, r.PointerOf(key, i), item, errors);
        out.push_back(std::move(item));
      }
    }
  };
  readList("LoopItems", bg.LoopItems);
  readList("Items", bg.Items);
  if (const Json* list = r.Array("ScrollItems")) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      BackgroundScrollItemInfor item;
      eng::JsonReader ir((*list)[i], source, r.PointerOf("ScrollItems", i), errors);
      ReadItemFields(ir, source, item, errors);
      // ScrollSpeed must be read before RefuseUnknownFields, or it would count as an unknown
      // field.
      ir.Float("ScrollSpeed", item.ScrollSpeed);
      ir.RefuseUnknownFields();
      bg.ScrollItems.push_back(std::move(item));
    }
  }
  r.RefuseUnknownFields();
  // The builder measures the first item group to lay its three copies side by side; with no
  // items the width is 0 and the copies would pile up.
  if (r.IsObject() && bg.Items.empty()) r.Fail("Items", "a background needs at least one item");
}

}  // namespace

// All or nothing: the fields go into a local record, and `out` is written only when no error was
// added, so on failure the caller keeps what it had.
bool LevelCatalog::ParseLevel(const std::string& text, const std::string& source,
                              int backgroundCount, const LevelPlayArea& area, LevelInfor& out,
                              std::vector<std::string>& errors,
                              std::vector<std::string>& warnings) {
  // The lists may already hold messages from other files, so success is judged by growth and not
  // by emptiness: 3 errors before and 3 after is a pass.
  const std::size_t errorsBefore = errors.size();
  const std::size_t warningsBefore = warnings.size();
  Json root;
  LevelInfor level;
  if (eng::JsonFile::Parse(text, source, root, errors)) {
    eng::JsonReader r(root, source, "", errors);
    if (r.IsObject()) ReadLevelFields(r, source, backgroundCount, level, errors);
  }
  const bool isOk = errors.size() == errorsBefore;
  if (isOk) {
    // The check runs before the move, because it may still correct the record, and only for
    // accepted levels, so a refused file does not add warnings about half-read values.
    CheckLevel(source, area, level, warnings);
    out = std::move(level);
  }
  LogNew(errors, errorsBefore, eng::LogLevel::Error);
  LogNew(warnings, warningsBefore, eng::LogLevel::Warn);
  return isOk;
}

bool LevelCatalog::ParseEnemyLevels(const std::string& text, const std::string& source,
                                    std::vector<EnemyLevel>& out, std::vector<std::string>& errors,
                                    std::vector<std::string>& warnings) {
  const std::size_t errorsBefore = errors.size();
  const std::size_t warningsBefore = warnings.size();
  Json root;
  std::vector<EnemyLevel> rows;
  if (eng::JsonFile::Parse(text, source, root, errors)) {
    eng::JsonReader r(root, source, "", errors);
    // Makes missing fields a fault for the root object as well; ParseLevel does not ask for this.
    r.SetRequired(true);
    if (const Json* list = r.Array("EnemyLevels")) {
      for (std::size_t i = 0; i < list->size(); ++i) {
        EnemyLevel row;
        eng::JsonReader rr((*list)[i], source, r.PointerOf("EnemyLevels", i), errors);
        rr.SetRequired(true);  // the table has no defaults: every pace is a design choice
        rr.String("LevelName", row.LevelName);
        rr.Float("DelayUltimate", row.DelayUltimate, 0);
        rr.Float("DelayNormalSkill", row.DelayNormalSkill, 0);
        rr.Float("DelayDash", row.DelayDash, 0);
        rr.Float("DelayIdle", row.DelayIdle, 0);
        rr.Float("IdleTime", row.IdleTime, 0);
        rr.RefuseUnknownFields();
        // Rows are kept in file order, and that order matters: the count check below speaks of
        // kinds by position, not by LevelName.
        rows.push_back(std::move(row));
      }
      // Every enemy takes the row of its kind, so each kind needs one.
      if (rows.size() < static_cast<std::size_t>(kETypeCount)) {
        // The message spells out Enemy10, as does the warning below, so both texts need changing
        // along with kETypeCount.
        r.Fail("EnemyLevels", std::to_string(rows.size()) +
                                  " rows, but every enemy kind needs one (" +
                                  std::to_string(kETypeCount) + ", Enemy1 to Enemy10)");
      } else if (rows.size() > static_cast<std::size_t>(kETypeCount)) {
        // Counting from 0, index kETypeCount is the first surplus row, so the warning points
        // there. Surplus rows are not a fault and stay in the table.
        warnings.push_back(eng::JsonFault::Text(source, r.PointerOf("EnemyLevels", kETypeCount),
                                                "rows past Enemy10 are never used"));
      }
    }
    r.RefuseUnknownFields();
  }
  const bool isOk = errors.size() == errorsBefore;
  if (isOk) out = std::move(rows);
  LogNew(errors, errorsBefore, eng::LogLevel::Error);
  LogNew(warnings, warningsBefore, eng::LogLevel::Warn);
  return isOk;
}

// Works like the other parsers but has no warnings to give: whatever is wrong with a background
// refuses the whole list, and `out` is then left as it was.
bool LevelCatalog::ParseBackgrounds(const std::string& text, const std::string& source,
                                    std::vector<BackgroundInfor>& out,
                                    std::vector<std::string>& errors) {
  const std::size_t errorsBefore = errors.size();
  Json root;
  std::vector<BackgroundInfor> list;
  if (eng::JsonFile::Parse(text, source, root, errors)) {
    eng::JsonReader r(root, source, "", errors);
    r.SetRequired(true);
    if (const Json* items = r.Array("Backgrounds")) {
      for (std::size_t i = 0; i < items->size(); ++i) {
        BackgroundInfor bg;
        ReadBackground((*items)[i], source, r.PointerOf("Backgrounds", i), bg, errors);
        list.push_back(std::move(bg));
      }
      // An empty list is a fault here; accepted, it would leave a count of 0 and no valid index
      // for any level.
      if (list.empty()) r.Fail("Backgrounds", "the list is empty");
    }
    r.RefuseUnknownFields();
  }
  const bool isOk = errors.size() == errorsBefore;
  if (isOk) out = std::move(list);
  LogNew(errors, errorsBefore, eng::LogLevel::Error);
  return isOk;
}

bool LevelCatalog::Load(const std::string& dataDir, const LevelPlayArea& area) {
  // Each slot starts as a default record marked unusable, so a level that cannot be read or parsed
  // needs no clean-up and the story indexes still line up. Clearing the other lists lets Load be
  // called again without mixing in old results.
  _levels.assign(kLevelCount, LevelInfor{});
  _isUsable.assign(kLevelCount, false);
  _enemyLevels.clear();
  _backgrounds.clear();
  _errors.clear();
  _warnings.clear();

  std::string text;
  int backgroundCount = -1;  // unknown: the levels' indexes cannot be checked
  const std::string backgroundsPath = dataDir + "/backgrounds/backgrounds.json";
  if (eng::JsonFile::ReadText(backgroundsPath, text, _errors)) {
    // The count is set only when the whole file was accepted; otherwise it stays -1 and ParseLevel
    // leaves out the upper bound.
    if (ParseBackgrounds(text, backgroundsPath, _backgrounds, _errors))
      backgroundCount = static_cast<int>(_backgrounds.size());
  } else {
    // The parsers log their own errors, but a failed read does not reach one, so its message is
    // logged here. This relies on ReadText having added an entry to `_errors` whenever it returns
    // false.
    eng::Log::Error(_errors.back());
  }

  const std::string pacingPath = dataDir + "/levels/enemy_levels.json";
  if (eng::JsonFile::ReadText(pacingPath, text, _errors)) {
    // The result is not needed here: a failure leaves `_enemyLevels` empty and its errors already
    // count towards the value Load returns.
    ParseEnemyLevels(text, pacingPath, _enemyLevels, _errors, _warnings);
  } else {
    eng::Log::Error(_errors.back());
  }

  for (int i = 0; i < kLevelCount; ++i) {
    const std::string path = dataDir + "/levels/" + LevelFileName(i);
    if (!eng::JsonFile::ReadText(path, text, _errors)) {
      eng::Log::Error(_errors.back());
      // Going on with the next file leaves this level's flag false and its record at the defaults.
      continue;
    }
    _isUsable[i] = ParseLevel(text, path, backgroundCount, area, _levels[i], _errors, _warnings);
  }
  return _errors.empty();
}

// Any index is accepted: one outside the list gives false, and so does every index before Load has
// run, when the list is still empty.
bool LevelCatalog::IsLevelUsable(int index) const {
  return index >= 0 && index < static_cast<int>(_isUsable.size()) && _isUsable[index];
}

// Waves of 3 and 4 entries, 2 sitting groups of 5 and 3 side pairs give 7 + 10 + 6 = 23. Groups
// and side pairs count only while their switch is on.
int LevelCatalog::TotalEnemies(const LevelInfor& level) {
  int total = 0;
  for (const WaveInfor& wave : level.Waves) total += static_cast<int>(wave.Enemies.size());
  // Negative counts place nothing, so they add nothing either (the loader refuses them anyway;
  // records built in code are not checked).
  if (level.IsNgoiSanMap)
    total += std::max(0, level.SoLuongMoiNhom) * std::max(0, level.SoNhomTrenMap);
  // One walker comes from each side, so a pair counts as two.
  if (level.IsMoveFrom2Side) total += 2 * std::max(0, level.NumEnemyMoveFromSide);
  return total;
}

// The index counts from 0 and the files from 1, with at least two digits: index 8 gives
// level_09.json and index 26 gives level_27.json.
std::string LevelCatalog::LevelFileName(int index) {
  char name[32];
  std::snprintf(name, sizeof name, "level_%02d.json", index + 1);
  return name;
}

}  // namespace torvik
