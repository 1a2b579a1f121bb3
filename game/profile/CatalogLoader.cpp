#include "game/profile/CatalogLoader.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <unordered_set>

#include "engine/platform/AppPaths.h"

namespace torvik {
namespace {

using Json = nlohmann::json;

// Thrown inside the loader only; the Parse functions turn it into the result's message.
struct Fault : std::runtime_error {
  Fault(const std::string& path, const std::string& what)
      : std::runtime_error((path.empty() ? std::string("/") : path) + ": " + what) {}
};

std::string Quote(std::string_view text) {
  // Built by appending: "\"" + std::string(...) trips a false -Wrestrict in g++ 12 at -O3.
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  out.append(text);
  out.push_back('"');
  return out;
}

// A short picture of a value for messages: scalars as written, containers by kind.
std::string Describe(const Json& value) {
  if (value.is_object()) return "an object";
  if (value.is_array()) return "an array";
  std::string text = value.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

std::string Number(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

const char* UltimateName(EUltimate type) {
  switch (type) {
    case EUltimate::SurjaBlue:
      return "SurjaBlue";
    case EUltimate::SurjaGreen:
      return "SurjaGreen";
    case EUltimate::SurjaPurple:
      return "SurjaPurple";
    case EUltimate::SurjaRed:
      return "SurjaRed";
    case EUltimate::SurjaYellow:
      return "SurjaYellow";
    case EUltimate::FireBlue:
      return "FireBlue";
    case EUltimate::FireGreen:
      return "FireGreen";
    case EUltimate::FirePurple:
      return "FirePurple";
    case EUltimate::FireRed:
      return "FireRed";
    case EUltimate::FireYellow:
      return "FireYellow";
  }
  return "?";
}

std::string UltimateLabel(EUltimate type) {
  return std::string(UltimateName(type)) + " (" + std::to_string(static_cast<int>(type)) + ")";
}

// ---- values --------------------------------------------------------------------------------

int ReadInt(const Json& value, const std::string& path) {
  if (!value.is_number_integer()) throw Fault(path, "expected an integer, got " + Describe(value));
  bool isInRange =
      value.is_number_unsigned()
          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
          : value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
  if (!isInRange) throw Fault(path, "out of the integer range: " + Describe(value));
  return static_cast<int>(value.get<std::int64_t>());
}

float ReadFloat(const Json& value, const std::string& path) {
  if (!value.is_number()) throw Fault(path, "expected a number, got " + Describe(value));
  double number = value.get<double>();
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
    throw Fault(path, "out of the float range: " + Describe(value));
  }
  return static_cast<float>(number);
}

bool ReadBool(const Json& value, const std::string& path) {
  if (!value.is_boolean()) throw Fault(path, "expected true or false, got " + Describe(value));
  return value.get<bool>();
}

std::string ReadString(const Json& value, const std::string& path) {
  if (!value.is_string()) throw Fault(path, "expected a string, got " + Describe(value));
  return value.get<std::string>();
}

EUltimate ReadUltimate(const Json& value, const std::string& path) {
  int number = ReadInt(value, path);
  if (number < 0 || number >= kEUltimateCount) {
    throw Fault(path, std::to_string(number) + " is not a kind of ultimate (0.." +
                          std::to_string(kEUltimateCount - 1) + ")");
  }
  return static_cast<EUltimate>(number);
}

void Read(const Json& v, const std::string& p, int& out) { out = ReadInt(v, p); }
void Read(const Json& v, const std::string& p, float& out) { out = ReadFloat(v, p); }
void Read(const Json& v, const std::string& p, bool& out) { out = ReadBool(v, p); }
void Read(const Json& v, const std::string& p, std::string& out) { out = ReadString(v, p); }
void Read(const Json& v, const std::string& p, EUltimate& out) { out = ReadUltimate(v, p); }

// ---- objects -------------------------------------------------------------------------------

// One JSON object being read into a record: knows its path, refuses keys it was not told about
// (so a misspelt field is caught rather than silently left at its default).
class ObjectReader {
 public:
  ObjectReader(const Json& json, std::string path, std::initializer_list<std::string_view> keys)
      : _json(json), _path(std::move(path)) {
    if (!json.is_object()) throw Fault(_path, "expected an object, got " + Describe(json));
    for (const auto& [key, value] : json.items()) {
      bool isKnown = false;
      for (std::string_view known : keys) isKnown = isKnown || key == known;
      if (!isKnown) throw Fault(PathOf(key), "unknown field " + Quote(key));
    }
  }

  const std::string& Path() const { return _path; }
  std::string PathOf(std::string_view key) const {
    // JSON pointer escapes, so the path stays unambiguous whatever a key holds.
    std::string token;
    for (char c : key) {
      if (c == '~') {
        token += "~0";
      } else if (c == '/') {
        token += "~1";
      } else {
        token += c;
      }
    }
    return _path + "/" + token;
  }

  // A field that must be present.
  template <class T>
  void Need(const char* key, T& out) const {
    Read(Child(key), PathOf(key), out);
  }
  // A field whose record default stands when it is left out.
  template <class T>
  void Maybe(const char* key, T& out) const {
    auto it = _json.find(key);
    if (it != _json.end()) Read(*it, PathOf(key), out);
  }
  const Json& Child(const char* key) const {
    auto it = _json.find(key);
    if (it == _json.end()) throw Fault(_path, "missing field " + Quote(key));
    return *it;
  }
  const Json& Array(const char* key) const {
    const Json& value = Child(key);
    if (!value.is_array()) throw Fault(PathOf(key), "expected an array, got " + Describe(value));
    return value;
  }

 private:
  const Json& _json;
  std::string _path;
};

std::string Item(const std::string& path, std::size_t index) {
  return path + "/" + std::to_string(index);
}

// ---- skins ---------------------------------------------------------------------------------

// The skin number of "Torvik_NN_<part>", or -1 when the name has another shape.
int SkinOf(std::string_view name, std::string_view part) {
  constexpr std::string_view kPrefix = "Torvik_";
  if (name.size() != kPrefix.size() + 3 + part.size()) return -1;
  if (name.substr(0, kPrefix.size()) != kPrefix) return -1;
  char tens = name[kPrefix.size()];
  char ones = name[kPrefix.size() + 1];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return -1;
  if (name[kPrefix.size() + 2] != '_' || name.substr(kPrefix.size() + 3) != part) return -1;
  return (tens - '0') * 10 + (ones - '0');
}

// All numbered parts of a skin carry one two-digit number; answers it.
int CheckSkin(const CharacterAttackment& a, const std::string& path) {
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
    if (part.IsOptional && part.Name->empty()) continue;
    int number = SkinOf(*part.Name, part.Suffix);
    std::string fieldPath = path + "/" + part.Field;
    if (number < 0) {
      throw Fault(fieldPath, Quote(*part.Name) + " is not a skin part name \"Torvik_NN_" +
                                 part.Suffix + "\" with a two-digit skin number");
    }
    if (skin < 0) {
      skin = number;
      skinField = part.Field;
    } else if (number != skin) {
      throw Fault(fieldPath, "skin " + std::to_string(number) + " differs from skin " +
                                 std::to_string(skin) + " of " + skinField);
    }
  }
  return skin;
}

// ---- records -------------------------------------------------------------------------------

AttackInfor ReadAttack(const Json& json, const std::string& path) {
  ObjectReader r(json, path, {"AnimName", "EndTime", "ChangeTime", "Dame"});
  AttackInfor attack;
  r.Need("AnimName", attack.AnimName);
  r.Need("EndTime", attack.EndTime);
  r.Need("ChangeTime", attack.ChangeTime);
  r.Need("Dame", attack.Dame);
  if (attack.AnimName.empty()) throw Fault(r.PathOf("AnimName"), "an attack needs an animation");
  if (attack.EndTime < 0) throw Fault(r.PathOf("EndTime"), "must not be negative");
  if (attack.ChangeTime < 0) throw Fault(r.PathOf("ChangeTime"), "must not be negative");
  if (attack.Dame <= 0) {
    throw Fault(r.PathOf("Dame"), "damage must be above 0, got " + std::to_string(attack.Dame));
  }
  return attack;
}

CharacterAttackment ReadAttackment(const Json& json, const std::string& path) {
  ObjectReader r(
      json, path,
      {"Dau", "Than", "TayTrai", "TayPhai", "ChanTrai", "ChanPhai", "DuoiToc", "Weapon", "Duoi"});
  CharacterAttackment a;
  r.Need("Dau", a.Dau);
  r.Need("Than", a.Than);
  r.Need("TayTrai", a.TayTrai);
  r.Need("TayPhai", a.TayPhai);
  r.Need("ChanTrai", a.ChanTrai);
  r.Need("ChanPhai", a.ChanPhai);
  r.Maybe("DuoiToc", a.DuoiToc);
  r.Maybe("Weapon", a.Weapon);
  r.Maybe("Duoi", a.Duoi);
  return a;
}

enum class ListKind : std::int32_t { Fighters = 0, EnemyLooks = 1 };

void NotNegative(const ObjectReader& r, const char* field, float value) {
  if (value < 0) throw Fault(r.PathOf(field), "must not be negative, got " + Number(value));
}

CharacterInfor ReadCharacter(const Json& json, const std::string& path, ListKind kind, int& skin) {
  ObjectReader r(json, path,
                 {"Name",
                  "Attackment",
                  "MaxHp",
                  "MaxKI",
                  "UltimateDam",
                  "Attack123Dam",
                  "Attack4Dam",
                  "KiDam",
                  "AttackInfors",
                  "FoldOut",
                  "NormalSkillKi",
                  "UltimateKi",
                  "CounterPerpareKi",
                  "DashKi",
                  "UltimateType",
                  "CoinValue",
                  "AdsValue",
                  "LevelUnlock",
                  "IngameAvatar",
                  "SelectAvatar",
                  "ChampionAvatar",
                  "HeadAvatar",
                  "Index",
                  "AttackmentIndex"});
  CharacterInfor c;
  r.Need("Name", c.Name);
  c.Attackment = ReadAttackment(r.Child("Attackment"), r.PathOf("Attackment"));
  r.Need("MaxHp", c.MaxHp);
  r.Need("MaxKI", c.MaxKI);
  r.Need("UltimateDam", c.UltimateDam);
  r.Need("Attack123Dam", c.Attack123Dam);
  r.Need("Attack4Dam", c.Attack4Dam);
  r.Need("KiDam", c.KiDam);
  const Json& attacks = r.Array("AttackInfors");
  for (std::size_t i = 0; i < attacks.size(); ++i) {
    c.AttackInfors.push_back(ReadAttack(attacks[i], Item(r.PathOf("AttackInfors"), i)));
  }
  r.Maybe("FoldOut", c.FoldOut);
  r.Maybe("NormalSkillKi", c.NormalSkillKi);
  r.Maybe("UltimateKi", c.UltimateKi);
  r.Maybe("CounterPerpareKi", c.CounterPerpareKi);
  r.Maybe("DashKi", c.DashKi);
  r.Need("UltimateType", c.UltimateType);
  r.Need("CoinValue", c.CoinValue);
  r.Need("AdsValue", c.AdsValue);
  r.Need("LevelUnlock", c.LevelUnlock);
  r.Need("IngameAvatar", c.IngameAvatar);
  r.Need("SelectAvatar", c.SelectAvatar);
  r.Need("ChampionAvatar", c.ChampionAvatar);
  r.Need("HeadAvatar", c.HeadAvatar);
  r.Need("Index", c.Index);
  r.Need("AttackmentIndex", c.AttackmentIndex);

  // The combo and the copy for the player's fighter both index four attacks.
  if (c.AttackInfors.size() < static_cast<std::size_t>(CharacterInfor::BasicAttackCount)) {
    throw Fault(r.PathOf("AttackInfors"), "has " + std::to_string(c.AttackInfors.size()) +
                                              " attacks; a fighter needs " +
                                              std::to_string(CharacterInfor::BasicAttackCount));
  }
  skin = CheckSkin(c.Attackment, r.PathOf("Attackment"));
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
    if (value < 0) {
      throw Fault(r.PathOf(field), "must not be negative, got " + std::to_string(value));
    }
  }
  NotNegative(r, "CoinValue", c.CoinValue);
  NotNegative(r, "AdsValue", c.AdsValue);
  if (c.AdsValue != std::floor(c.AdsValue)) {
    throw Fault(r.PathOf("AdsValue"), "counts whole videos, got " + Number(c.AdsValue));
  }
  if (c.LevelUnlock < 0 || c.LevelUnlock > CatalogLoader::MaxLevelUnlock) {
    throw Fault(r.PathOf("LevelUnlock"),
                "must be a story level 1.." + std::to_string(CatalogLoader::MaxLevelUnlock) +
                    " or 0 for none, got " + std::to_string(c.LevelUnlock));
  }

  if (kind == ListKind::Fighters) {
    if (c.Name.empty()) throw Fault(r.PathOf("Name"), "a fighter needs a name");
    for (auto [field, value] : {std::pair{"IngameAvatar", &c.IngameAvatar},
                                {"SelectAvatar", &c.SelectAvatar},
                                {"ChampionAvatar", &c.ChampionAvatar},
                                {"HeadAvatar", &c.HeadAvatar}}) {
      if (value->empty()) throw Fault(r.PathOf(field), "a fighter needs this picture");
    }
    if (c.MaxHp <= 0) throw Fault(r.PathOf("MaxHp"), "must be above 0");
    if (c.MaxKI <= 0) throw Fault(r.PathOf("MaxKI"), "must be above 0");
  }
  return c;
}

PrefabInfor ReadPrefab(const Json& json, const std::string& path) {
  ObjectReader r(json, path, {"Prefab", "Offset", "timeCreate", "IsAutoDestroy"});
  PrefabInfor p;
  r.Need("Prefab", p.Prefab);
  ObjectReader offset(r.Child("Offset"), r.PathOf("Offset"), {"x", "y", "z"});
  offset.Need("x", p.Offset.x);
  offset.Need("y", p.Offset.y);
  offset.Maybe("z", p.Offset.z);
  r.Need("timeCreate", p.timeCreate);
  r.Need("IsAutoDestroy", p.IsAutoDestroy);
  if (p.Prefab.empty()) throw Fault(r.PathOf("Prefab"), "a projectile needs a template name");
  if (p.timeCreate < 0) throw Fault(r.PathOf("timeCreate"), "must not be negative");
  return p;
}

UltimateDataItem ReadUltimateItem(const Json& json, const std::string& path) {
  ObjectReader r(json, path, {"Type", "UltimateName", "Projectiles", "UltimateDuration"});
  UltimateDataItem u;
  r.Need("Type", u.Type);
  r.Maybe("UltimateName", u.UltimateName);
  r.Maybe("UltimateDuration", u.UltimateDuration);
  const Json& projectiles = r.Array("Projectiles");
  for (std::size_t i = 0; i < projectiles.size(); ++i) {
    u.Projectiles.push_back(ReadPrefab(projectiles[i], Item(r.PathOf("Projectiles"), i)));
  }
  if (u.UltimateName.empty()) {
    throw Fault(r.PathOf("UltimateName"), "an ultimate needs an animation");
  }
  if (u.UltimateDuration <= 0) {
    throw Fault(r.PathOf("UltimateDuration"), "must be above 0, got " + Number(u.UltimateDuration));
  }
  // The ultimate spawns its first projectile; an empty list would leave nothing to spawn.
  if (u.Projectiles.empty()) {
    throw Fault(r.PathOf("Projectiles"), "has no projectile; an ultimate needs at least one");
  }
  // A projectile due after the ultimate has ended would never appear.
  for (std::size_t i = 0; i < u.Projectiles.size(); ++i) {
    if (u.Projectiles[i].timeCreate >= u.UltimateDuration) {
      throw Fault(Item(r.PathOf("Projectiles"), i) + "/timeCreate",
                  "spawn time " + Number(u.Projectiles[i].timeCreate) +
                      " s is not below the ultimate's duration " + Number(u.UltimateDuration) +
                      " s");
    }
  }
  return u;
}

TournamentRownData ReadRow(const Json& json, const std::string& path) {
  ObjectReader r(
      json, path,
      {"Combo", "NormalSkill", "Block", "PowerAndDash", "Tele", "Dash", "Ultimate", "Moving",
       "Idle", "ComboDelay", "NormalSkillDelay", "BlockDelay", "PowerAndDashDelay", "TeleDelay",
       "DashDelay", "UltimateDelay", "MovingDelay", "IdleDelay"});
  TournamentRownData row;
  std::pair<const char*, int*> chances[] = {
      {"Combo", &row.Combo},       {"NormalSkill", &row.NormalSkill},
      {"Block", &row.Block},       {"PowerAndDash", &row.PowerAndDash},
      {"Tele", &row.Tele},         {"Dash", &row.Dash},
      {"Ultimate", &row.Ultimate}, {"Moving", &row.Moving},
      {"Idle", &row.Idle}};
  for (auto [field, out] : chances) {
    r.Need(field, *out);
    if (*out < 0 || *out > 100) {
      throw Fault(r.PathOf(field),
                  "a chance in percent must lie in 0..100, got " + std::to_string(*out));
    }
  }
  std::pair<const char*, float*> delays[] = {
      {"ComboDelay", &row.ComboDelay},       {"NormalSkillDelay", &row.NormalSkillDelay},
      {"BlockDelay", &row.BlockDelay},       {"PowerAndDashDelay", &row.PowerAndDashDelay},
      {"TeleDelay", &row.TeleDelay},         {"DashDelay", &row.DashDelay},
      {"UltimateDelay", &row.UltimateDelay}, {"MovingDelay", &row.MovingDelay},
      {"IdleDelay", &row.IdleDelay}};
  for (auto [field, out] : delays) {
    r.Need(field, *out);
    NotNegative(r, field, *out);
  }
  return row;
}

// ---- files ---------------------------------------------------------------------------------

Json ParseText(std::string_view text) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    // The library's own text already says where: "parse error at line 3, column 5: ...".
    std::string what = e.what();
    if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
    throw Fault("", "not valid JSON: " + what);
  }
}

// Runs `body` on the parsed root and turns a fault into the result's message.
template <class T, class Body>
CatalogResult<T> Parse(std::string_view text, std::string_view source, Body body) {
  CatalogResult<T> result;
  try {
    Json root = ParseText(text);
    result.Value = body(root);
  } catch (const Fault& fault) {
    result.Value.reset();
    result.Error = std::string(source) + ": " + fault.what();
  }
  return result;
}

CharacterDataInfors ReadList(const Json& root, ListKind kind) {
  ObjectReader r(root, "", {"Items"});
  const Json& items = r.Array("Items");
  CharacterDataInfors list;
  std::map<int, std::size_t> skins;
  std::map<std::string, std::size_t> names;
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::string path = Item("/Items", i);
    int skin = -1;
    list.Items.push_back(ReadCharacter(items[i], path, kind, skin));
    const CharacterInfor& c = list.Items.back();
    if (auto [it, isNew] = skins.emplace(skin, i); !isNew) {
      throw Fault(path + "/Attackment/Dau", "skin " + std::to_string(skin) +
                                                " is already worn by /Items/" +
                                                std::to_string(it->second));
    }
    if (kind != ListKind::Fighters) continue;
    if (auto [it, isNew] = names.emplace(c.Name, i); !isNew) {
      throw Fault(path + "/Name",
                  Quote(c.Name) + " is already the name of /Items/" + std::to_string(it->second));
    }
    if (c.Index != static_cast<int>(i)) {
      throw Fault(path + "/Index", "must be the fighter's place in the list, " + std::to_string(i) +
                                       ", got " + std::to_string(c.Index));
    }
    if (i == 0) {
      // Fighter 0 is every new player's fighter and the fallback of every bad stored index.
      if (c.CoinValue != 0 || c.AdsValue != 0 || c.LevelUnlock != 0) {
        throw Fault(path,
                    "fighter 0 is always open: CoinValue, AdsValue and LevelUnlock must be 0");
      }
    } else if (c.CoinValue <= 0 && c.AdsValue <= 0) {
      // A level only lets a fighter be bought; with neither price it could never be opened.
      throw Fault(path, "has no way to be unlocked: CoinValue and AdsValue are both 0");
    }
  }
  if (kind == ListKind::Fighters &&
      items.size() < static_cast<std::size_t>(CatalogLoader::MinFighters)) {
    throw Fault("/Items", "has " + std::to_string(items.size()) + " fighters; at least " +
                              std::to_string(CatalogLoader::MinFighters) +
                              " are needed to fill a tournament");
  }
  if (kind == ListKind::EnemyLooks && items.size() != static_cast<std::size_t>(kEnemyLookCount)) {
    throw Fault("/Items", "has " + std::to_string(items.size()) + " enemy looks; there must be " +
                              std::to_string(kEnemyLookCount));
  }
  return list;
}

std::string ReadFile(const std::filesystem::path& path, bool& isOk) {
  std::ifstream in(path, std::ios::binary);
  isOk = static_cast<bool>(in);
  std::ostringstream text;
  if (isOk) text << in.rdbuf();
  return text.str();
}

// Shortest text that reads back as the same float, so written files show 0.45, not 0.449999988.
double Tidy(float value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  if (ec != std::errc()) return value;
  *end = '\0';
  return std::strtod(text, nullptr);
}

}  // namespace

CatalogResult<CharacterDataInfors> CatalogLoader::ParseCharacterInfors(std::string_view text,
                                                                       std::string_view source) {
  return Parse<CharacterDataInfors>(
      text, source, [](const Json& root) { return ReadList(root, ListKind::Fighters); });
}

CatalogResult<CharacterDataInfors> CatalogLoader::ParseEnemyInfors(std::string_view text,
                                                                   std::string_view source) {
  return Parse<CharacterDataInfors>(
      text, source, [](const Json& root) { return ReadList(root, ListKind::EnemyLooks); });
}

CatalogResult<UltimateData> CatalogLoader::ParseUltimateData(std::string_view text,
                                                             std::string_view source) {
  return Parse<UltimateData>(text, source, [](const Json& root) {
    ObjectReader r(root, "", {"Ultimates"});
    const Json& items = r.Array("Ultimates");
    UltimateData data;
    std::map<EUltimate, std::size_t> seen;
    for (std::size_t i = 0; i < items.size(); ++i) {
      std::string path = Item("/Ultimates", i);
      data.Ultimates.push_back(ReadUltimateItem(items[i], path));
      EUltimate type = data.Ultimates.back().Type;
      // Lookups answer the first entry of a kind; a second one would never be used.
      if (auto [it, isNew] = seen.emplace(type, i); !isNew) {
        throw Fault(path + "/Type", UltimateLabel(type) + " already has the entry /Ultimates/" +
                                        std::to_string(it->second));
      }
    }
    for (int type = 0; type < kEUltimateCount; ++type) {
      if (!seen.contains(static_cast<EUltimate>(type))) {
        throw Fault("/Ultimates", "no entry for " + UltimateLabel(static_cast<EUltimate>(type)));
      }
    }
    return data;
  });
}

CatalogResult<TournamentData> CatalogLoader::ParseTournamentData(std::string_view text,
                                                                 std::string_view source) {
  return Parse<TournamentData>(text, source, [](const Json& root) {
    ObjectReader r(root, "", {"Rows"});
    const Json& rows = r.Array("Rows");
    TournamentData data;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      data.Rows.push_back(ReadRow(rows[i], Item("/Rows", i)));
    }
    if (data.Rows.size() < static_cast<std::size_t>(TournamentData::MinRows)) {
      throw Fault("/Rows", "has " + std::to_string(data.Rows.size()) + " rows; the " +
                               std::to_string(TournamentData::MinRows) +
                               " rounds of a tournament need one each");
    }
    return data;
  });
}

std::string CatalogLoader::CheckUltimateTypes(const CharacterDataInfors& infors,
                                              std::string_view source,
                                              const UltimateData& ultimates,
                                              std::string_view ultimatesSource) {
  for (std::size_t i = 0; i < infors.Items.size(); ++i) {
    EUltimate type = infors.Items[i].UltimateType;
    if (ultimates.GetInforByType(type) == nullptr) {
      return std::string(source) + ": " + Item("/Items", i) + "/UltimateType: no entry for " +
             UltimateLabel(type) + " in " + std::string(ultimatesSource);
    }
  }
  return {};
}

std::filesystem::path CatalogLoader::DefaultDirectory() {
  return eng::AppPaths::GameDataDir() / "catalog";
}

CatalogResult<Catalog> CatalogLoader::LoadDirectory(const std::filesystem::path& directory) {
  CatalogResult<Catalog> result;
  Catalog catalog;
  catalog.CharacterInforsSource = (directory / "fighters.json").string();
  catalog.EnemyInforsSource = (directory / "enemies.json").string();
  catalog.UltimateDataSource = (directory / "ultimates.json").string();
  catalog.TournamentDataSource = (directory / "tournament.json").string();

  auto load = [&result](const std::string& source, auto parse, auto& out) {
    if (!result.Error.empty()) return;
    bool isOpen = false;
    std::string text = ReadFile(source, isOpen);
    if (!isOpen) {
      result.Error = source + ": cannot be read";
      return;
    }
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
  std::unordered_set<std::string_view> known(animationNames.begin(), animationNames.end());
  std::vector<std::string> missing;
  auto check = [&](const std::string& name, const std::string& source, const std::string& path) {
    if (!known.contains(name)) {
      missing.push_back(source + ": " + path + ": the fighter skeleton has no animation " +
                        Quote(name));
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
  const auto& ultimates = catalog.UltimateData.Ultimates;
  for (std::size_t i = 0; i < ultimates.size(); ++i) {
    check(ultimates[i].UltimateName, catalog.UltimateDataSource,
          Item("/Ultimates", i) + "/UltimateName");
  }
  return missing;
}

std::string CatalogLoader::ToJsonText(const CharacterDataInfors& infors) {
  using Ordered = nlohmann::ordered_json;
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
  return root.dump(2) + "\n";
}

}  // namespace torvik
