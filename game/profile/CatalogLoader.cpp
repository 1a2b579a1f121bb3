/*
 * Turns the JSON files of the catalogue into checked structs and turns a fighter list back into
 * JSON text. The file-local readers throw eng::JsonFault at the first broken rule, and Parse
 * catches it and hands it on as the message of a CatalogResult. LoadDirectory runs the parsers in
 * a fixed order: fighters come before the daily reward and the spin, whose prizes are checked
 * against the fighter count, and the ultimates are matched with both character lists at the end.
 * CheckAnimationNames is a separate pass over a loaded catalogue and gathers its misses instead of
 * stopping at one.
 */
#include "game/profile/CatalogLoader.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_set>

#include "engine/data/EnumNames.h"
#include "engine/data/JsonFault.h"
#include "engine/data/JsonFile.h"
#include "engine/data/JsonReader.h"
#include "engine/data/ShortestNumber.h"
#include "engine/platform/AppPaths.h"

namespace torvik {
namespace {

using Json = nlohmann::json;
using eng::JsonReader;

// Formats a float for messages with the stream's default of six significant digits, so 0.5 reads
// "0.5", where std::to_string would give "0.500000".
std::string Number(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

constexpr auto kUltimateNames = eng::MakeEnumNames<EUltimate>({
    {EUltimate::SurjaBlue, "SurjaBlue"},
    {EUltimate::SurjaGreen, "SurjaGreen"},
    {EUltimate::SurjaPurple, "SurjaPurple"},
    {EUltimate::SurjaRed, "SurjaRed"},
    {EUltimate::SurjaYellow, "SurjaYellow"},
    {EUltimate::FireBlue, "FireBlue"},
    {EUltimate::FireGreen, "FireGreen"},
    {EUltimate::FirePurple, "FirePurple"},
    {EUltimate::FireRed, "FireRed"},
    {EUltimate::FireYellow, "FireYellow"},
});
// Ties the table to kEUltimateCount at compile time, so the names and the count have to change
// together. UltimateLabel relies on each kind having a name.
static_assert(kUltimateNames.IsDense(kEUltimateCount));

// Gives both the name and the number, because the JSON holds the number while a reader of the
// message knows the name.
std::string UltimateLabel(EUltimate type) {
  return std::string(kUltimateNames.Name(type)) + " (" + std::to_string(static_cast<int>(type)) +
         ")";
}

// Ultimates are stored as their numbers.
void ReadUltimate(JsonReader& r, const char* key, EUltimate& out) {
  // Stays -1 unless ReadInt succeeds. When the field is absent or unreadable the early return
  // leaves `out` as the caller set it.
  int number = -1;
  const Json* value = r.Field(key);
  if (!value || !r.ReadInt(*value, r.PointerOf(key), number)) return;
  // The range is checked before the cast, so no value outside the enumerators reaches `out` and
  // the code that later uses it as a kind.
  if (number < 0 || number >= kEUltimateCount) {
    return r.Fail(key, std::to_string(number) + " is not a kind of ultimate (0.." +
                           std::to_string(kEUltimateCount - 1) + ")");
  }
  out = static_cast<EUltimate>(number);
}

// Appends an array index to a JSON pointer: Item("/Items", 3) gives "/Items/3". It serves the
// checks that run on loaded structs, where no JsonReader is at hand to build the path.
std::string Item(const std::string& path, std::size_t index) {
  return path + "/" + std::to_string(index);
}

// ---- skins ---------------------------------------------------------------------------------

// The skin number of "Torvik_NN_<part>", or -1 when the name has another shape.
int SkinOf(std::string_view name, std::string_view part) {
  constexpr std::string_view kPrefix = "Torvik_";
  // The exact length is tested first, which makes the fixed positions below valid to index. The 3
  // stands for two digits and an underscore: "Torvik_07_dau" has 7 + 3 + 3 = 13 characters and
  // gives skin 7.
  if (name.size() != kPrefix.size() + 3 + part.size()) return -1;
  if (name.substr(0, kPrefix.size()) != kPrefix) return -1;
  char tens = name[kPrefix.size()];
  char ones = name[kPrefix.size() + 1];
  // Compared by hand so that only ASCII digits pass, whatever the locale, and the arithmetic at
  // the end stays within 0..99.
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return -1;
  if (name[kPrefix.size() + 2] != '_' || name.substr(kPrefix.size() + 3) != part) return -1;
  return (tens - '0') * 10 + (ones - '0');
}

// All numbered parts of a skin carry one two-digit number; answers it. `r` reads the
// Attackment object.
int CheckSkin(JsonReader& r, const CharacterAttackment& a) {
  // One row per numbered part: the JSON field for the message, the name that was read, and the
  // suffix the name must end in. The names are pointers into `a`, so the table must not outlive
  // it.
  struct Part {
    const char* Field;
    const std::string* Name;
    const char* Suffix;
    bool IsOptional;
  };
  const Part parts[] = {
      {"Dau", &a.Dau, "dau", false},
      {"Than", &a.Than, "than", false},
      {"TayTrai", &a.TayTrai, "tr", false},
      {"TayPhai", &a.TayPhai, "tp", false},
      {"ChanTrai", &a.ChanTrai, "ctr", false},
      {"ChanPhai", &a.ChanPhai, "ctr", false},
      {"DuoiToc", &a.DuoiToc, "duoitoc", true},
  };
  int skin = -1;
  const char* skinField = nullptr;
  for (const Part& part : parts) {
    // An optional part may be missing, but once it is named it has to follow the same pattern and
    // carry the same number as the others.
    if (part.IsOptional && part.Name->empty()) continue;
    int number = SkinOf(*part.Name, part.Suffix);
    if (number < 0) {
      r.Fail(part.Field, JsonReader::Quoted(*part.Name) + " is not a skin part name \"Torvik_NN_" +
                             part.Suffix + "\" with a two-digit skin number");
    }
    // The first part checked sets the number the rest must match. Dau leads the table and is not
    // optional, so the skin is the one Dau names, and ReadList can point at Dau when two entries
    // share a skin.
    if (skin < 0) {
      skin = number;
      skinField = part.Field;
    } else if (number != skin) {
      // Names both fields, since either one could be the mistaken one: with Dau at 07 and Than at
      // 08 the message is "skin 8 differs from skin 7 of Dau".
      r.Fail(part.Field, "skin " + std::to_string(number) + " differs from skin " +
                             std::to_string(skin) + " of " + skinField);
    }
  }
  return skin;
}

// ---- records -------------------------------------------------------------------------------
// Every reader here stops at the first fault (it throws), so a check after a read sees a value
// that was read.

AttackInfor ReadAttack(JsonReader r) {
  r.SetRequired(true);
  AttackInfor attack;
  r.Read("AnimName", attack.AnimName);
  r.Read("EndTime", attack.EndTime);
  r.Read("ChangeTime", attack.ChangeTime);
  r.Read("Dame", attack.Dame);
  // Has to follow the last Read: the call is given no list of names, so the reader can know a
  // field only from having been asked for it. A field added to the struct needs its Read above
  // this line.
  r.RefuseUnknownFields();
  if (attack.AnimName.empty()) r.Fail("AnimName", "an attack needs an animation");
  // Zero is accepted for both times, while the damage below must be at least 1.
  if (attack.EndTime < 0) r.Fail("EndTime", "must not be negative");
  if (attack.ChangeTime < 0) r.Fail("ChangeTime", "must not be negative");
  if (attack.Dame <= 0)
    r.Fail("Dame", "damage must be above 0, got " + std::to_string(attack.Dame));
  return attack;
}

CharacterAttackment ReadAttackment(JsonReader r) {
  r.SetRequired(true);
  CharacterAttackment a;
  r.Read("Dau", a.Dau);
  r.Read("Than", a.Than);
  r.Read("TayTrai", a.TayTrai);
  r.Read("TayPhai", a.TayPhai);
  r.Read("ChanTrai", a.ChanTrai);
  r.Read("ChanPhai", a.ChanPhai);
  // From here on a missing field is no fault and leaves the member as the struct initialises it.
  // Of these three only DuoiToc is looked at by CheckSkin; Weapon and Duoi are taken as they are.
  r.SetRequired(false);
  r.Read("DuoiToc", a.DuoiToc);
  r.Read("Weapon", a.Weapon);
  r.Read("Duoi", a.Duoi);
  r.RefuseUnknownFields();
  return a;
}

// Selects the rules for a list, as both files share one record format. Fighters need a name,
// pictures, positive MaxHp and MaxKI, a matching Index and a way to be unlocked; enemy looks are
// spared these but must come in an exact number.
enum class ListKind : std::int32_t { Fighters = 0, EnemyLooks = 1 };

void NotNegative(JsonReader& r, const char* field, float value) {
  if (value < 0) r.Fail(field, "must not be negative, got " + Number(value));
}

// Reads one entry in full and only then checks its values, so the checks work on a complete
// record. `skin` is an output: it receives the number shared by the entry's parts, which ReadList
// uses to find duplicates. Rules that compare entries with each other live in ReadList.
CharacterInfor ReadCharacter(JsonReader r, ListKind kind, int& skin) {
  r.SetRequired(true);
  CharacterInfor c;
  r.Read("Name", c.Name);
  const Json* attackment = r.Object("Attackment");
  // Kept in a variable because CheckSkin needs it again further down, so that its faults point
  // inside Attackment and not at the whole character. ReadAttackment works on a copy.
  JsonReader attackmentReader = r.Nested(*attackment, r.PointerOf("Attackment"));
  c.Attackment = ReadAttackment(attackmentReader);
  r.Read("MaxHp", c.MaxHp);
  r.Read("MaxKI", c.MaxKI);
  r.Read("UltimateDam", c.UltimateDam);
  r.Read("Attack123Dam", c.Attack123Dam);
  r.Read("Attack4Dam", c.Attack4Dam);
  r.Read("KiDam", c.KiDam);
  const Json* attacks = r.Array("AttackInfors");
  for (std::size_t i = 0; i < attacks->size(); ++i) {
    // The index goes into the path, so a fault in the third attack of an entry is reported under
    // AttackInfors/2.
    c.AttackInfors.push_back(ReadAttack(r.Nested((*attacks)[i], r.PointerOf("AttackInfors", i))));
  }
  // These five may be left out and then keep the defaults of CharacterInfor. The switch is turned
  // back on right after them; a Read placed between the two calls becomes optional too.
  r.SetRequired(false);
  r.Read("FoldOut", c.FoldOut);
  r.Read("NormalSkillKi", c.NormalSkillKi);
  r.Read("UltimateKi", c.UltimateKi);
  r.Read("CounterPerpareKi", c.CounterPerpareKi);
  r.Read("DashKi", c.DashKi);
  r.SetRequired(true);
  ReadUltimate(r, "UltimateType", c.UltimateType);
  r.Read("CoinValue", c.CoinValue);
  r.Read("AdsValue", c.AdsValue);
  r.Read("LevelUnlock", c.LevelUnlock);
  r.Read("IngameAvatar", c.IngameAvatar);
  r.Read("SelectAvatar", c.SelectAvatar);
  r.Read("ChampionAvatar", c.ChampionAvatar);
  r.Read("HeadAvatar", c.HeadAvatar);
  r.Read("Index", c.Index);
  r.Read("AttackmentIndex", c.AttackmentIndex);
  r.RefuseUnknownFields();

  // The combo and the copy for the player's fighter both index four attacks.
  if (c.AttackInfors.size() < static_cast<std::size_t>(CharacterInfor::BasicAttackCount)) {
    // This is a lower limit only. An entry with more attacks passes and keeps them all in the
    // list.
    r.Fail("AttackInfors", "has " + std::to_string(c.AttackInfors.size()) +
                               " attacks; a fighter needs " +
                               std::to_string(CharacterInfor::BasicAttackCount));
  }
  skin = CheckSkin(attackmentReader, c.Attackment);
  // Only the first entry spells out std::pair; the others take its type, a C string with an int.
  // That is why the float prices are checked separately below. The optional costs are in the list
  // as well, so their defaults have to satisfy the rule too.
  for (auto [field, value] : {std::pair{"MaxHp", c.MaxHp},
                              {"MaxKI", c.MaxKI},
                              {"UltimateDam", c.UltimateDam},
                              {"Attack123Dam", c.Attack123Dam},
                              {"Attack4Dam", c.Attack4Dam},
                              {"KiDam", c.KiDam},
                              {"NormalSkillKi", c.NormalSkillKi},
                              {"UltimateKi", c.UltimateKi},
                              {"CounterPerpareKi", c.CounterPerpareKi},
                              {"DashKi", c.DashKi},
                              {"AttackmentIndex", c.AttackmentIndex}}) {
    if (value < 0) r.Fail(field, "must not be negative, got " + std::to_string(value));
  }
  NotNegative(r, "CoinValue", c.CoinValue);
  NotNegative(r, "AdsValue", c.AdsValue);
  // AdsValue is a float, so a fraction can be stored: 3 equals its floor and passes, 2.5 has floor
  // 2 and is refused.
  if (c.AdsValue != std::floor(c.AdsValue)) {
    r.Fail("AdsValue", "counts whole videos, got " + Number(c.AdsValue));
  }
  // Zero is let through as the mark for "no level needed", so the accepted range is
  // 0..MaxLevelUnlock although story levels start at 1.
  if (c.LevelUnlock < 0 || c.LevelUnlock > CatalogLoader::MaxLevelUnlock) {
    r.Fail("LevelUnlock", "must be a story level 1.." +
                              std::to_string(CatalogLoader::MaxLevelUnlock) +
                              " or 0 for none, got " + std::to_string(c.LevelUnlock));
  }

  // An enemy look may leave these texts empty, but the fields themselves must still be present,
  // since they were read as required above.
  if (kind == ListKind::Fighters) {
    if (c.Name.empty()) r.Fail("Name", "a fighter needs a name");
    for (auto [field, value] : {std::pair{"IngameAvatar", &c.IngameAvatar},
                                {"SelectAvatar", &c.SelectAvatar},
                                {"ChampionAvatar", &c.ChampionAvatar},
                                {"HeadAvatar", &c.HeadAvatar}}) {
      if (value->empty()) r.Fail(field, "a fighter needs this picture");
    }
    // Stricter than the shared check, which lets 0 pass: a fighter needs at least 1 of each, while
    // an enemy look may have 0.
    if (c.MaxHp <= 0) r.Fail("MaxHp", "must be above 0");
    if (c.MaxKI <= 0) r.Fail("MaxKI", "must be above 0");
  }
  return c;
}

PrefabInfor ReadPrefab(JsonReader r) {
  r.SetRequired(true);
  PrefabInfor p;
  r.Read("Prefab", p.Prefab);
  const Json* offsetJson = r.Object("Offset");
  JsonReader offset = r.Nested(*offsetJson, r.PointerOf("Offset"));
  // Offset is read through a reader of its own, so it needs its own required switch and its own
  // refusal of unknown fields. Only z may be missing, in which case it keeps the value PrefabInfor
  // starts with.
  offset.SetRequired(true);
  offset.Read("x", p.Offset.x);
  offset.Read("y", p.Offset.y);
  offset.SetRequired(false);
  offset.Read("z", p.Offset.z);
  offset.RefuseUnknownFields();
  r.Read("timeCreate", p.timeCreate);
  r.Read("IsAutoDestroy", p.IsAutoDestroy);
  r.RefuseUnknownFields();
  if (p.Prefab.empty()) r.Fail("Prefab", "a projectile needs a template name");
  if (p.timeCreate < 0) r.Fail("timeCreate", "must not be negative");
  return p;
}

UltimateDataItem ReadUltimateItem(JsonReader r) {
  r.SetRequired(true);
  UltimateDataItem u;
  ReadUltimate(r, "Type", u.Type);
  // Name and duration may be absent and then keep the defaults of UltimateDataItem. The checks
  // further down run on the final values, so an empty name or a zero duration is refused whether
  // it came from the file or from a default.
  r.SetRequired(false);
  r.Read("UltimateName", u.UltimateName);
  r.Read("UltimateDuration", u.UltimateDuration);
  r.SetRequired(true);
  const Json* projectiles = r.Array("Projectiles");
  for (std::size_t i = 0; i < projectiles->size(); ++i) {
    u.Projectiles.push_back(ReadPrefab(r.Nested((*projectiles)[i], r.PointerOf("Projectiles", i))));
  }
  r.RefuseUnknownFields();
  if (u.UltimateName.empty()) r.Fail("UltimateName", "an ultimate needs an animation");
  if (u.UltimateDuration <= 0) {
    r.Fail("UltimateDuration", "must be above 0, got " + Number(u.UltimateDuration));
  }
  // The ultimate spawns its first projectile; an empty list would leave nothing to spawn.
  if (u.Projectiles.empty())
    r.Fail("Projectiles", "has no projectile; an ultimate needs at least one");
  // A projectile due after the ultimate has ended would never appear.
  for (std::size_t i = 0; i < u.Projectiles.size(); ++i) {
    // Equality is refused too: with a duration of 2 s, a projectile due at 1.9 s passes and one
    // due at 2 s fails. The duration is already known to be positive here, so a spawn time of 0
    // fits.
    if (u.Projectiles[i].timeCreate >= u.UltimateDuration) {
      // The path is put together by hand because the faulty field lies inside an array element,
      // while `r` stands on the ultimate.
      r.FailAt(r.PointerOf("Projectiles", i) + "/timeCreate",
               "spawn time " + Number(u.Projectiles[i].timeCreate) +
                   " s is not below the ultimate's duration " + Number(u.UltimateDuration) + " s");
    }
  }
  return u;
}

TournamentRownData ReadRow(JsonReader r) {
  r.SetRequired(true);
  TournamentRownData row;
  // Pairs each JSON field with the member it fills. The same table drives the reading and the
  // range check, so a new chance needs one entry to get both. The pointers lead into the local
  // `row`, which is returned by value after their last use.
  std::pair<const char*, int*> chances[] = {
      {"Combo", &row.Combo},       {"NormalSkill", &row.NormalSkill},
      {"Block", &row.Block},       {"PowerAndDash", &row.PowerAndDash},
      {"Tele", &row.Tele},         {"Dash", &row.Dash},
      {"Ultimate", &row.Ultimate}, {"Moving", &row.Moving},
      {"Idle", &row.Idle}};
  std::pair<const char*, float*> delays[] = {
      {"ComboDelay", &row.ComboDelay},       {"NormalSkillDelay", &row.NormalSkillDelay},
      {"BlockDelay", &row.BlockDelay},       {"PowerAndDashDelay", &row.PowerAndDashDelay},
      {"TeleDelay", &row.TeleDelay},         {"DashDelay", &row.DashDelay},
      {"UltimateDelay", &row.UltimateDelay}, {"MovingDelay", &row.MovingDelay},
      {"IdleDelay", &row.IdleDelay}};
  for (auto [field, out] : chances) r.Read(field, *out);
  for (auto [field, out] : delays) r.Read(field, *out);
  r.RefuseUnknownFields();
  // A second pass, made after the unknown-field check, so a misspelt field is reported ahead of a
  // value out of range. Both 0 and 100 are allowed.
  for (auto [field, out] : chances) {
    if (*out < 0 || *out > 100) {
      r.Fail(field, "a chance in percent must lie in 0..100, got " + std::to_string(*out));
    }
  }
  for (auto [field, out] : delays) NotNegative(r, field, *out);
  return row;
}

// ---- free rewards --------------------------------------------------------------------------

// A prize that names a fighter must name one of the catalogue.
void CheckFighterIndex(JsonReader& r, const char* field, int index, int fighterCount) {
  // Valid places are 0..fighterCount - 1, and 0 is a real fighter. With 12 fighters, 11 passes and
  // 12 fails.
  if (index < 0 || index >= fighterCount) {
    r.Fail(field, "fighter " + std::to_string(index) + " is not in the fighter catalogue (0.." +
                      std::to_string(fighterCount - 1) + ")");
  }
}

DailyInfor ReadDaily(JsonReader r, int fighterCount) {
  r.SetRequired(true);
  r.AllowNotes();
  DailyInfor daily;
  // The array is fetched before the unknown-field check so that Items counts as known. Its
  // elements are read afterwards through readers of their own.
  const Json* items = r.Array("Items");
  r.Int("CountDownSeconds", daily.CountDownSeconds, 1);
  r.RefuseUnknownFields();
  if (items->empty()) r.Fail("Items", "the daily reward needs at least one day");
  for (std::size_t i = 0; i < items->size(); ++i) {
    JsonReader day = r.Nested((*items)[i], r.PointerOf("Items", i));
    day.SetRequired(true);
    DailyInforItem item;
    day.Enum("Type", item.Type, 3, "daily kind", "DailyType");
    day.Int("Reward", item.Reward);
    day.RefuseUnknownFields();
    // Reward has two meanings. For CHARACTER it is a place in the fighter list, where 0 is valid;
    // for the other kinds it is an amount, where 0 would be a day without a reward.
    if (item.Type == DailyType::CHARACTER) {
      CheckFighterIndex(day, "Reward", item.Reward, fighterCount);
    } else if (item.Reward <= 0) {
      day.Fail("Reward", "an amount must be above 0, got " + std::to_string(item.Reward));
    }
    daily.Items.push_back(item);
  }
  return daily;
}

// Reads the wheel and makes sure its weights fill the whole draw range.
// CasinoRewardConfigs::SegmentOf depends on this: with a smaller sum the last segment would also
// catch the draws left over, and with a larger one the final segments would lose part of their
// share.
CasinoRewardConfigs ReadSpin(JsonReader r, int fighterCount) {
  r.SetRequired(true);
  r.AllowNotes();
  CasinoRewardConfigs spin;
  const Json* list = r.Array("List1");
  r.Float("Speed", spin.Speed, 1);
  r.Int("FreeSpinSeconds", spin.FreeSpinSeconds, 1);
  r.RefuseUnknownFields();
  if (list->size() < 2) r.Fail("List1", "a wheel needs at least two segments");
  // Wider than the weights, because one weight may be as high as TotalWeight and nothing here caps
  // the number of segments; an int could overflow before the comparison.
  long long sum = 0;
  for (std::size_t i = 0; i < list->size(); ++i) {
    JsonReader entry = r.Nested((*list)[i], r.PointerOf("List1", i));
    entry.SetRequired(true);
    CasinoRewardConfig c;
    // A weight of 0 is allowed. As long as the draw lies below the sum, SegmentOf steps over such
    // a segment, so it shows on the wheel without being drawn.
    entry.Int("RandomValue", c.RandomValue, 0, CasinoRewardConfigs::TotalWeight);
    entry.Int("RewardValue", c.RewardValue);
    entry.Enum("RewardType", c.RewardType, 4, "prize kind", "RewardType");
    entry.RefuseUnknownFields();
    if (c.RewardType == RewardType::CHARACTER) {
      CheckFighterIndex(entry, "RewardValue", c.RewardValue, fighterCount);
    } else if (c.RewardType != RewardType::RemoveAds && c.RewardValue <= 0) {
      entry.Fail("RewardValue", "an amount must be above 0, got " + std::to_string(c.RewardValue));
    }
    sum += c.RandomValue;
    spin.List1.push_back(c);
  }
  // The sum has to match exactly: 60000 + 30000 + 10000 passes, while 60000 + 30000 + 9000 fails
  // with 99000 in the message.
  if (sum != CasinoRewardConfigs::TotalWeight) {
    r.Fail("List1", "the weights (RandomValue) add up to " + std::to_string(sum) + ", not " +
                        std::to_string(CasinoRewardConfigs::TotalWeight));
  }
  return spin;
}

// ---- files ---------------------------------------------------------------------------------

// Parses `text` and runs `body` on a reader of the root; the first fault becomes the message.
template <class T, class Body>
CatalogResult<T> Parse(std::string_view text, std::string_view source, Body body) {
  CatalogResult<T> result;
  Json root;
  // Text that is not valid JSON ends here with the message in result.Error and no Value. `source`
  // is used for messages and is not opened.
  if (!eng::JsonFile::Parse(text, source, root, result.Error)) return result;
  try {
    result.Value = body(JsonReader(root, source));
  } catch (const eng::JsonFault& fault) {
    result.Value.reset();
    result.Error = fault.what();
  }
  return result;
}

// Reads a whole list and applies the rules that span entries: no skin worn twice and, for
// fighters, no name used twice and an Index equal to the place in the list. The two maps remember
// which entry came first with a skin or a name, so a message can point to it.
CharacterDataInfors ReadList(JsonReader r, ListKind kind) {
  r.SetRequired(true);
  const Json* items = r.Array("Items");
  r.RefuseUnknownFields();
  CharacterDataInfors list;
  std::map<int, std::size_t> skins;
  std::map<std::string, std::size_t> names;
  for (std::size_t i = 0; i < items->size(); ++i) {
    const std::string path = r.PointerOf("Items", i);
    int skin = -1;
    list.Items.push_back(ReadCharacter(r.Nested((*items)[i], path), kind, skin));
    // Refers into the vector, so it is good only until the next push_back; it is used within this
    // pass of the loop alone.
    const CharacterInfor& c = list.Items.back();
    // emplace leaves an existing entry alone, so it->second is still the earlier holder. If
    // entries 2 and 5 both wear skin 7, the fault is reported at entry 5 and names /Items/2.
    if (auto [it, isNew] = skins.emplace(skin, i); !isNew) {
      r.FailAt(path + "/Attackment/Dau", "skin " + std::to_string(skin) +
                                             " is already worn by /Items/" +
                                             std::to_string(it->second));
    }
    // The rules from here to the end of the loop are for fighters. The skin check above applies to
    // enemy looks as well.
    if (kind != ListKind::Fighters) continue;
    if (auto [it, isNew] = names.emplace(c.Name, i); !isNew) {
      r.FailAt(path + "/Name", JsonReader::Quoted(c.Name) + " is already the name of /Items/" +
                                   std::to_string(it->second));
    }
    // Prizes refer to fighters by place in the list, so Index must agree with the place. Inserting
    // or moving a fighter in the file means renumbering those behind it.
    if (c.Index != static_cast<int>(i)) {
      r.FailAt(path + "/Index", "must be the fighter's place in the list, " + std::to_string(i) +
                                    ", got " + std::to_string(c.Index));
    }
    if (i == 0) {
      // Fighter 0 is every new player's fighter and the fallback of every bad stored index.
      if (c.CoinValue != 0 || c.AdsValue != 0 || c.LevelUnlock != 0) {
        r.FailAt(path, "fighter 0 is always open: CoinValue, AdsValue and LevelUnlock must be 0");
      }
    } else if (c.CoinValue <= 0 && c.AdsValue <= 0) {
      // A level only lets a fighter be bought; with neither price it could never be opened.
      r.FailAt(path, "has no way to be unlocked: CoinValue and AdsValue are both 0");
    }
  }
  // The size is judged after the loop, so a fault within an entry is reported before a wrong
  // count. Fighters have a minimum, enemy looks an exact number.
  if (kind == ListKind::Fighters &&
      items->size() < static_cast<std::size_t>(CatalogLoader::MinFighters)) {
    r.Fail("Items", "has " + std::to_string(items->size()) + " fighters; at least " +
                        std::to_string(CatalogLoader::MinFighters) +
                        " are needed to fill a tournament");
  }
  if (kind == ListKind::EnemyLooks && items->size() != static_cast<std::size_t>(kEnemyLookCount)) {
    r.Fail("Items", "has " + std::to_string(items->size()) + " enemy looks; there must be " +
                        std::to_string(kEnemyLookCount));
  }
  return list;
}

// Shortest text that reads back as the same float, so written files show 0.45, not 0.449999988.
double Tidy(float value) {
  char text[32];
  // One byte is held back for the terminator that strtod needs, as Write returns the end of the
  // text and the '\0' is added here. On failure the plain widened value is used, which is the same
  // number with more digits.
  char* end = eng::ShortestNumber::Write(text, text + sizeof text - 1, value);
  if (!end) return value;
  *end = '\0';
  return std::strtod(text, nullptr);
}

}  // namespace

CatalogResult<CharacterDataInfors> CatalogLoader::ParseCharacterInfors(std::string_view text,
                                                                       std::string_view source) {
  return Parse<CharacterDataInfors>(text, source,
                                    [](JsonReader r) { return ReadList(r, ListKind::Fighters); });
}

CatalogResult<CharacterDataInfors> CatalogLoader::ParseEnemyInfors(std::string_view text,
                                                                   std::string_view source) {
  return Parse<CharacterDataInfors>(text, source,
                                    [](JsonReader r) { return ReadList(r, ListKind::EnemyLooks); });
}

CatalogResult<UltimateData> CatalogLoader::ParseUltimateData(std::string_view text,
                                                             std::string_view source) {
  return Parse<UltimateData>(text, source, [](JsonReader r) {
    r.SetRequired(true);
    // Can be dereferenced directly because the field is required: a missing array throws before
    // the pointer is used.
    const Json& items = *r.Array("Ultimates");
    r.RefuseUnknownFields();
    UltimateData data;
    std::map<EUltimate, std::size_t> seen;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const std::string path = r.PointerOf("Ultimates", i);
      data.Ultimates.push_back(ReadUltimateItem(r.Nested(items[i], path)));
      EUltimate type = data.Ultimates.back().Type;
      // Lookups answer the first entry of a kind; a second one would never be used.
      if (auto [it, isNew] = seen.emplace(type, i); !isNew) {
        r.FailAt(path + "/Type", UltimateLabel(type) + " already has the entry /Ultimates/" +
                                     std::to_string(it->second));
      }
    }
    // Together with the duplicate check above, this gives exactly one entry per kind. The loop
    // goes by number, so the lowest missing kind is the one reported.
    for (int type = 0; type < kEUltimateCount; ++type) {
      if (!seen.contains(static_cast<EUltimate>(type))) {
        r.Fail("Ultimates", "no entry for " + UltimateLabel(static_cast<EUltimate>(type)));
      }
    }
    return data;
  });
}

CatalogResult<TournamentData> CatalogLoader::ParseTournamentData(std::string_view text,
                                                                 std::string_view source) {
  return Parse<TournamentData>(text, source, [](JsonReader r) {
    r.SetRequired(true);
    const Json& rows = *r.Array("Rows");
    r.RefuseUnknownFields();
    TournamentData data;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      data.Rows.push_back(ReadRow(r.Nested(rows[i], r.PointerOf("Rows", i))));
    }
    // Rows beyond MinRows are accepted and kept.
    if (data.Rows.size() < static_cast<std::size_t>(TournamentData::MinRows)) {
      r.Fail("Rows", "has " + std::to_string(data.Rows.size()) + " rows; the " +
                         std::to_string(TournamentData::MinRows) +
                         " rounds of a tournament need one each");
    }
    return data;
  });
}

// Returns the message for the first character whose ultimate has no entry, or an empty string when
// all are found. It takes both sources because the fault is in one file and the missing entry
// belongs in the other.
std::string CatalogLoader::CheckUltimateTypes(const CharacterDataInfors& infors,
                                              std::string_view source,
                                              const UltimateData& ultimates,
                                              std::string_view ultimatesSource) {
  for (std::size_t i = 0; i < infors.Items.size(); ++i) {
    EUltimate type = infors.Items[i].UltimateType;
    if (ultimates.GetInforByType(type) == nullptr) {
      return eng::JsonFault::Text(
          source, Item("/Items", i) + "/UltimateType",
          "no entry for " + UltimateLabel(type) + " in " + std::string(ultimatesSource));
    }
  }
  return {};
}

CatalogResult<DailyInfor> CatalogLoader::ParseDailyInfor(std::string_view text,
                                                         std::string_view source,
                                                         int fighterCount) {
  return Parse<DailyInfor>(text, source,
                           [fighterCount](JsonReader r) { return ReadDaily(r, fighterCount); });
}

CatalogResult<CasinoRewardConfigs> CatalogLoader::ParseCasinoRewardConfigs(std::string_view text,
                                                                           std::string_view source,
                                                                           int fighterCount) {
  return Parse<CasinoRewardConfigs>(
      text, source, [fighterCount](JsonReader r) { return ReadSpin(r, fighterCount); });
}

std::filesystem::path CatalogLoader::DefaultDirectory() {
  return eng::AppPaths::GameDataDir() / "catalog";
}

// Either the whole catalogue is returned or just an error: Value is set at the very end, so a
// failure halfway leaves no partly filled catalogue for the caller to use.
CatalogResult<Catalog> CatalogLoader::LoadDirectory(const std::filesystem::path& directory) {
  CatalogResult<Catalog> result;
  Catalog catalog;
  catalog.CharacterInforsSource = (directory / "fighters.json").string();
  catalog.EnemyInforsSource = (directory / "enemies.json").string();
  catalog.UltimateDataSource = (directory / "ultimates.json").string();
  catalog.TournamentDataSource = (directory / "tournament.json").string();
  catalog.DailyInforSource = (directory / "daily.json").string();
  catalog.CasinoRewardConfigsSource = (directory / "spin.json").string();

  auto load = [&result](const std::string& source, auto parse, auto& out) {
    // The shared Error acts as the stop switch. After the first failure the remaining calls return
    // at once, so the message of the first bad file is kept and the calls below need no checks in
    // between.
    if (!result.Error.empty()) return;
    std::string text;
    if (!eng::JsonFile::ReadText(source, text, result.Error)) return;
    auto parsed = parse(text, source);
    if (parsed.IsOk()) {
      out = std::move(*parsed.Value);
    } else {
      result.Error = parsed.Error;
    }
  };
  load(catalog.CharacterInforsSource, &CatalogLoader::ParseCharacterInfors,
       catalog.CharacterInfors);
  load(catalog.EnemyInforsSource, &CatalogLoader::ParseEnemyInfors, catalog.EnemyInfors);
  load(catalog.UltimateDataSource, &CatalogLoader::ParseUltimateData, catalog.UltimateData);
  load(catalog.TournamentDataSource, &CatalogLoader::ParseTournamentData, catalog.TournamentData);
  // The prizes name fighters by their place in the catalogue read above.
  const int fighterCount = static_cast<int>(catalog.CharacterInfors.Items.size());
  // Binds the fighter count, turning a parser with three parameters into the two-parameter form
  // that `load` calls.
  auto withFighters = [fighterCount](auto parse) {
    return [parse, fighterCount](std::string_view text, std::string_view source) {
      return parse(text, source, fighterCount);
    };
  };
  load(catalog.DailyInforSource, withFighters(&CatalogLoader::ParseDailyInfor), catalog.DailyInfor);
  load(catalog.CasinoRewardConfigsSource, withFighters(&CatalogLoader::ParseCasinoRewardConfigs),
       catalog.CasinoRewardConfigs);
  // Needed before the cross-check, which would otherwise compare characters with an ultimates
  // table that was never filled.
  if (!result.Error.empty()) return result;

  for (auto [list, source] : {std::pair{&catalog.CharacterInfors, &catalog.CharacterInforsSource},
                              {&catalog.EnemyInfors, &catalog.EnemyInforsSource}}) {
    std::string error =
        CheckUltimateTypes(*list, *source, catalog.UltimateData, catalog.UltimateDataSource);
    if (!error.empty()) {
      result.Error = error;
      return result;
    }
  }
  result.Value = std::move(catalog);
  return result;
}

std::vector<std::string> CatalogLoader::CheckAnimationNames(
    const Catalog& catalog, const std::vector<std::string>& animationNames) {
  // Holds views, not copies, so the strings in animationNames must stay unchanged while the set is
  // in use, which is the length of this call.
  std::unordered_set<std::string_view> known(animationNames.begin(), animationNames.end());
  std::vector<std::string> missing;
  // Adds one message per use of a missing name, so a name shared by three attacks yields three
  // messages, each with its own path.
  auto check = [&](const std::string& name, const std::string& source, const std::string& path) {
    if (!known.contains(name)) {
      missing.push_back(eng::JsonFault::Text(
          source, path, "the fighter skeleton has no animation " + JsonReader::Quoted(name)));
    }
  };
  for (auto [list, source] : {std::pair{&catalog.CharacterInfors, &catalog.CharacterInforsSource},
                              {&catalog.EnemyInfors, &catalog.EnemyInforsSource}}) {
    for (std::size_t i = 0; i < list->Items.size(); ++i) {
      const auto& attacks = list->Items[i].AttackInfors;
      for (std::size_t k = 0; k < attacks.size(); ++k) {
        check(attacks[k].AnimName, *source,
              Item(Item("/Items", i) + "/AttackInfors", k) + "/AnimName");
      }
    }
  }
  // An ultimate's name is itself an animation name, so it is checked against the same skeleton as
  // the attacks.
  const auto& ultimates = catalog.UltimateData.Ultimates;
  for (std::size_t i = 0; i < ultimates.size(); ++i) {
    check(ultimates[i].UltimateName, catalog.UltimateDataSource,
          Item("/Ultimates", i) + "/UltimateName");
  }
  return missing;
}

// Writes a list in the format that ReadCharacter reads. The keys must stay the same as the names
// read there, since a renamed one would be refused as unknown and leave the expected one missing.
// The optional fields are written out as well, even when they hold their defaults.
std::string CatalogLoader::ToJsonText(const CharacterDataInfors& infors) {
  using Ordered = nlohmann::ordered_json;
  // ordered_json keeps keys in the order they are inserted, where the plain json type would sort
  // them, so the output follows the order in this function.
  Ordered items = Ordered::array();
  for (const CharacterInfor& c : infors.Items) {
    const CharacterAttackment& a = c.Attackment;
    Ordered attacks = Ordered::array();
    for (const AttackInfor& attack : c.AttackInfors) {
      attacks.push_back({{"AnimName", attack.AnimName},
                         {"EndTime", Tidy(attack.EndTime)},
                         {"ChangeTime", Tidy(attack.ChangeTime)},
                         {"Dame", attack.Dame}});
    }
    items.push_back({{"Name", c.Name},
                     {"Attackment",
                      {{"Dau", a.Dau},
                       {"Than", a.Than},
                       {"TayTrai", a.TayTrai},
                       {"TayPhai", a.TayPhai},
                       {"ChanTrai", a.ChanTrai},
                       {"ChanPhai", a.ChanPhai},
                       {"DuoiToc", a.DuoiToc},
                       {"Weapon", a.Weapon},
                       {"Duoi", a.Duoi}}},
                     {"MaxHp", c.MaxHp},
                     {"MaxKI", c.MaxKI},
                     {"UltimateDam", c.UltimateDam},
                     {"Attack123Dam", c.Attack123Dam},
                     {"Attack4Dam", c.Attack4Dam},
                     {"KiDam", c.KiDam},
                     {"AttackInfors", attacks},
                     {"FoldOut", c.FoldOut},
                     {"NormalSkillKi", c.NormalSkillKi},
                     {"UltimateKi", c.UltimateKi},
                     {"CounterPerpareKi", c.CounterPerpareKi},
                     {"DashKi", c.DashKi},
                     {"UltimateType", static_cast<int>(c.UltimateType)},
                     {"CoinValue", Tidy(c.CoinValue)},
                     {"AdsValue", Tidy(c.AdsValue)},
                     {"LevelUnlock", c.LevelUnlock},
                     {"IngameAvatar", c.IngameAvatar},
                     {"SelectAvatar", c.SelectAvatar},
                     {"ChampionAvatar", c.ChampionAvatar},
                     {"HeadAvatar", c.HeadAvatar},
                     {"Index", c.Index},
                     {"AttackmentIndex", c.AttackmentIndex}});
  }
  Ordered root;
  root["Items"] = std::move(items);
  // Indents by two spaces and ends with a newline. dump throws when a string is not valid UTF-8,
  // and nothing here catches that.
  return root.dump(2) + "\n";
}

}  // namespace torvik
