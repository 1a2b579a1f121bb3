/*
 * Turns a JSON list of skins into checked SkinLook records and finds them by number. Load reads
 * the file's text and hands it to LoadFromText, which parses it and passes each entry to ReadSkin.
 * A JsonFault thrown on the way is caught there and becomes false plus a message. The new list is
 * stored only once the whole text has passed, so a bad entry never leaves half a table. Default
 * keeps one shared instance, loaded on first use.
 */
#include "game/art/SkinTable.h"

#include <set>
#include <utility>

#include "engine/data/EnumNames.h"
#include "engine/data/JsonFault.h"
#include "engine/data/JsonFile.h"
#include "engine/data/JsonReader.h"
#include "engine/platform/AppPaths.h"

namespace torvik {

namespace {

using eng::JsonReader;

constexpr auto kHairNames = eng::MakeEnumNames<HairShape>({
    {HairShape::Spiky, "spiky"},
    {HairShape::Swept, "swept"},
    {HairShape::Crop, "crop"},
    {HairShape::Long, "long"},
    {HairShape::Mohawk, "mohawk"},
    {HairShape::Bob, "bob"},
    {HairShape::Messy, "messy"},
    {HairShape::Bun, "bun"},
    {HairShape::Bald, "bald"},
    {HairShape::Afro, "afro"},
    {HairShape::Fringe, "fringe"},
    {HairShape::Wild, "wild"},
});
constexpr auto kTailNames = eng::MakeEnumNames<HairTail>({
    {HairTail::None, "none"},
    {HairTail::Ponytail, "ponytail"},
    {HairTail::Braid, "braid"},
});
constexpr auto kOutfitNames = eng::MakeEnumNames<Outfit>({
    {Outfit::Gi, "gi"},
    {Outfit::Tank, "tank"},
    {Outfit::Jacket, "jacket"},
    {Outfit::Vest, "vest"},
    {Outfit::Tunic, "tunic"},
    {Outfit::Hoodie, "hoodie"},
    {Outfit::Bare, "bare"},
});
constexpr auto kExtraNames = eng::MakeEnumNames<FaceExtra>({
    {FaceExtra::None, "none"},
    {FaceExtra::Mask, "mask"},
    {FaceExtra::Bandana, "bandana"},
    {FaceExtra::Scar, "scar"},
    {FaceExtra::Shades, "shades"},
    {FaceExtra::Headband, "headband"},
});

constexpr auto kBuildNames = eng::MakeEnumNames<BodyBuild>({
    {BodyBuild::Regular, "regular"},
    {BodyBuild::Slim, "slim"},
    {BodyBuild::Heavy, "heavy"},
    {BodyBuild::Tall, "tall"},
    {BodyBuild::Kid, "kid"},
});

// A colour written "RRGGBB"; every colour read is one the look needs.
Rgb ReadColor(JsonReader& r, const char* key) {
  // Leaves the reader in required mode, so a caller has to switch back before it reads an optional
  // field.
  r.SetRequired(true);
  std::string text;
  r.ReadString(key, text);
  auto c = Rgb::Parse(text);
  if (!c) r.Fail(key, JsonReader::Quoted(text) + " is not a colour \"RRGGBB\"");
  return c.value_or(Rgb{});
}

SkinLook ReadSkin(JsonReader r) {
  SkinLook s;
  r.SetRequired(true);
  r.Int("number", s.Number, 1, 99);  // two digits in the part names
  r.Named("hair", s.Hair, kHairNames);
  r.Named("outfit", s.Top, kOutfitNames);
  s.HairColor = ReadColor(r, "hairColor");
  s.SkinTone = ReadColor(r, "skin");
  s.EyeColor = ReadColor(r, "eyes");
  s.OutfitColor = ReadColor(r, "outfitColor");
  s.TrimColor = ReadColor(r, "trim");
  s.UndershirtColor = ReadColor(r, "undershirt");
  s.BeltColor = ReadColor(r, "belt");
  s.TrousersColor = ReadColor(r, "trousers");
  s.BootColor = ReadColor(r, "boots");
  r.SetRequired(false);
  r.String("name", s.Name);
  r.Named("hairTail", s.Tail, kTailNames);
  r.Named("extra", s.Extra, kExtraNames);
  r.Named("body", s.Build, kBuildNames);
  r.Bool("monkeyTail", s.HasMonkeyTail);
  // Past these the pictures part at the joints or the head dwarfs the body.
  r.Float("height", s.Height, 0.8f, 1.25f);
  // A missing "ki" and an explicit null both leave HasKiColor false.
  if (const JsonReader::Json* ki = r.Field("ki"); ki && !ki->is_null()) {
    s.HasKiColor = true;
    s.KiColor = ReadColor(r, "ki");
    // ReadColor has switched the reader to required, but the gloves below may be missing.
    r.SetRequired(false);
  }
  // Gloves are optional; null says "none" as plainly as leaving them out.
  if (const JsonReader::Json* gloves = r.Field("gloves"); gloves && !gloves->is_null()) {
    s.HasGloves = true;
    s.GloveColor = ReadColor(r, "gloves");
  }
  // The extra's colour matters only when there is an extra.
  if (s.Extra != FaceExtra::None) {
    s.ExtraColor = ReadColor(r, "extraColor");
  } else {
    r.SetRequired(false);
    // The result is dropped: the key is only asked for, so that a skin without an extra may still
    // carry the colour.
    r.Field("extraColor");
  }
  // Has to stay after the last read, when every known field has been asked for.
  r.RefuseUnknownFields();
  return s;
}

}  // namespace

bool SkinTable::Load(const std::string& path, std::string& error) {
  // LoadFromText clears too, but it is not reached when the file cannot be read.
  _skins.clear();
  std::string text;
  return eng::JsonFile::ReadText(path, text, error) && LoadFromText(text, path, error);
}

bool SkinTable::LoadFromText(const std::string& text, const std::string& sourceName,
                             std::string& error) {
  _skins.clear();
  // Also reset here, so a failed reload does not keep the colour of an earlier table.
  _apeKiColor = kApeKiColor;
  JsonReader::Json doc;
  if (!eng::JsonFile::Parse(text, sourceName, doc, error)) return false;
  try {
    JsonReader r(doc, sourceName);
    r.SetRequired(true);
    const JsonReader::Json* list = r.Array("skins");
    // Optional: without it the ape shoots in the table's own amber.
    Rgb apeKi = kApeKiColor;
    r.SetRequired(false);
    if (const JsonReader::Json* ape = r.Field("apeKi"); ape && !ape->is_null())
      apeKi = ReadColor(r, "apeKi");
    r.RefuseUnknownFields();
    // Filled apart from _skins, since a fault in a later entry leaves the loop at once.
    std::vector<SkinLook> skins;
    std::set<int> seen;
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string pointer = r.PointerOf("skins", i);
      SkinLook s = ReadSkin(r.Nested((*list)[i], pointer));
      // insert reports false in `second` when the number was there already, so two entries
      // numbered 7 are a fault at the later one.
      if (!seen.insert(s.Number).second)
        r.FailAt(pointer + "/number", "skin " + std::to_string(s.Number) + " is listed twice");
      skins.push_back(std::move(s));
    }
    _skins = std::move(skins);
    _apeKiColor = apeKi;
  } catch (const eng::JsonFault& fault) {
    error = fault.what();
    return false;
  }
  return true;
}

// The pointer leads into _skins, so the next load makes it invalid; nullptr means no skin has the
// number.
const SkinLook* SkinTable::Find(int number) const {
  for (const SkinLook& s : _skins) {
    if (s.Number == number) return &s;
  }
  return nullptr;
}

namespace {

// Keeps table and message from the same load together, so Default and DefaultError always speak of
// one attempt.
struct DefaultTable {
  SkinTable Table;
  std::string Error;
  DefaultTable() {
    Table.Load((eng::AppPaths::GameDataDir() / "art" / "skins.json").string(), Error);
  }
};

const DefaultTable& TheDefault() {
  // A local static is built once, at the first call, even when several threads arrive together.
  static const DefaultTable table;
  return table;
}

}  // namespace

const SkinTable& SkinTable::Default() { return TheDefault().Table; }

const std::string& SkinTable::DefaultError() { return TheDefault().Error; }

}  // namespace torvik
