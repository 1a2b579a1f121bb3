#include "game/art/SkinTable.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>

#include "engine/platform/AppPaths.h"

namespace torvik {

namespace {

using Json = nlohmann::json;

// Thrown only inside this file and turned into the error text; never escapes Load.
struct FieldError {
  std::string Path;
  std::string What;
};

template <typename E, size_t N>
E ReadEnum(const Json& obj, const char* key, const std::string& path,
           const std::array<std::pair<const char*, E>, N>& names, bool required, E fallback) {
  const std::string field = path + "." + key;
  if (!obj.contains(key)) {
    if (required) throw FieldError{field, "is missing"};
    return fallback;
  }
  const Json& v = obj.at(key);
  if (!v.is_string()) throw FieldError{field, "must be a string"};
  const std::string text = v.get<std::string>();
  std::string allowed;
  for (const auto& [name, value] : names) {
    if (text == name) return value;
    allowed += allowed.empty() ? name : std::string(", ") + name;
  }
  throw FieldError{field, "unknown value \"" + text + "\" (allowed: " + allowed + ")"};
}

Rgb ReadColor(const Json& obj, const char* key, const std::string& path) {
  const std::string field = path + "." + key;
  if (!obj.contains(key)) throw FieldError{field, "is missing"};
  const Json& v = obj.at(key);
  if (!v.is_string()) throw FieldError{field, "must be a colour string \"RRGGBB\""};
  auto c = Rgb::Parse(v.get<std::string>());
  if (!c) throw FieldError{field, "\"" + v.get<std::string>() + "\" is not a colour \"RRGGBB\""};
  return *c;
}

constexpr std::array<std::pair<const char*, HairShape>, 12> kHairNames{{
    {"spiky", HairShape::Spiky},
    {"swept", HairShape::Swept},
    {"crop", HairShape::Crop},
    {"long", HairShape::Long},
    {"mohawk", HairShape::Mohawk},
    {"bob", HairShape::Bob},
    {"messy", HairShape::Messy},
    {"bun", HairShape::Bun},
    {"bald", HairShape::Bald},
    {"afro", HairShape::Afro},
    {"fringe", HairShape::Fringe},
    {"wild", HairShape::Wild},
}};
constexpr std::array<std::pair<const char*, HairTail>, 3> kTailNames{{
    {"none", HairTail::None},
    {"ponytail", HairTail::Ponytail},
    {"braid", HairTail::Braid},
}};
constexpr std::array<std::pair<const char*, Outfit>, 7> kOutfitNames{{
    {"gi", Outfit::Gi},
    {"tank", Outfit::Tank},
    {"jacket", Outfit::Jacket},
    {"vest", Outfit::Vest},
    {"tunic", Outfit::Tunic},
    {"hoodie", Outfit::Hoodie},
    {"bare", Outfit::Bare},
}};
constexpr std::array<std::pair<const char*, FaceExtra>, 6> kExtraNames{{
    {"none", FaceExtra::None},
    {"mask", FaceExtra::Mask},
    {"bandana", FaceExtra::Bandana},
    {"scar", FaceExtra::Scar},
    {"shades", FaceExtra::Shades},
    {"headband", FaceExtra::Headband},
}};

SkinLook ReadSkin(const Json& obj, const std::string& path) {
  if (!obj.is_object()) throw FieldError{path, "must be an object"};
  SkinLook s;
  if (!obj.contains("number")) throw FieldError{path + ".number", "is missing"};
  if (!obj.at("number").is_number_integer())
    throw FieldError{path + ".number", "must be an integer"};
  s.Number = obj.at("number").get<int>();
  if (s.Number < 1 || s.Number > 99)
    throw FieldError{path + ".number", "must be 1 to 99 (two digits)"};
  if (obj.contains("name")) {
    if (!obj.at("name").is_string()) throw FieldError{path + ".name", "must be a string"};
    s.Name = obj.at("name").get<std::string>();
  }
  s.Hair = ReadEnum(obj, "hair", path, kHairNames, true, HairShape::Spiky);
  s.HairColor = ReadColor(obj, "hairColor", path);
  s.Tail = ReadEnum(obj, "hairTail", path, kTailNames, false, HairTail::None);
  s.SkinTone = ReadColor(obj, "skin", path);
  s.EyeColor = ReadColor(obj, "eyes", path);
  s.Top = ReadEnum(obj, "outfit", path, kOutfitNames, true, Outfit::Gi);
  s.OutfitColor = ReadColor(obj, "outfitColor", path);
  s.TrimColor = ReadColor(obj, "trim", path);
  s.UndershirtColor = ReadColor(obj, "undershirt", path);
  s.BeltColor = ReadColor(obj, "belt", path);
  s.TrousersColor = ReadColor(obj, "trousers", path);
  s.BootColor = ReadColor(obj, "boots", path);
  if (obj.contains("gloves") && !obj.at("gloves").is_null()) {
    s.HasGloves = true;
    s.GloveColor = ReadColor(obj, "gloves", path);
  }
  s.Extra = ReadEnum(obj, "extra", path, kExtraNames, false, FaceExtra::None);
  if (s.Extra != FaceExtra::None) s.ExtraColor = ReadColor(obj, "extraColor", path);
  if (obj.contains("monkeyTail")) {
    if (!obj.at("monkeyTail").is_boolean())
      throw FieldError{path + ".monkeyTail", "must be true or false"};
    s.HasMonkeyTail = obj.at("monkeyTail").get<bool>();
  }
  return s;
}

}  // namespace

bool SkinTable::Load(const std::string& path, std::string& error) {
  _skins.clear();
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot open the file";
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return LoadFromText(buffer.str(), path, error);
}

bool SkinTable::LoadFromText(const std::string& text, const std::string& sourceName,
                             std::string& error) {
  _skins.clear();
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = sourceName + ": not valid JSON";
    return false;
  }
  try {
    if (!doc.is_object() || !doc.contains("skins") || !doc.at("skins").is_array()) {
      throw FieldError{"skins", "must be an array of skins"};
    }
    std::vector<SkinLook> skins;
    std::set<int> seen;
    const Json& list = doc.at("skins");
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string path = "skins[" + std::to_string(i) + "]";
      SkinLook s = ReadSkin(list[i], path);
      if (!seen.insert(s.Number).second) {
        throw FieldError{path + ".number", "skin " + std::to_string(s.Number) + " is listed twice"};
      }
      skins.push_back(std::move(s));
    }
    _skins = std::move(skins);
  } catch (const FieldError& e) {
    error = sourceName + ": " + e.Path + ": " + e.What;
    return false;
  } catch (const nlohmann::json::exception& e) {
    error = sourceName + ": " + e.what();
    return false;
  }
  return true;
}

const SkinLook* SkinTable::Find(int number) const {
  for (const SkinLook& s : _skins) {
    if (s.Number == number) return &s;
  }
  return nullptr;
}

namespace {

struct DefaultTable {
  SkinTable Table;
  std::string Error;
  DefaultTable() {
    Table.Load((eng::AppPaths::GameDataDir() / "art" / "skins.json").string(), Error);
  }
};

const DefaultTable& TheDefault() {
  static const DefaultTable table;
  return table;
}

}  // namespace

const SkinTable& SkinTable::Default() { return TheDefault().Table; }

const std::string& SkinTable::DefaultError() { return TheDefault().Error; }

}  // namespace torvik
