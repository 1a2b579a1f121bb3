/*
 * Turns a picture name into pixels and lists the names that can be asked for. Parse is the one
 * reader of fighter, monkey, weapon and effect names, and KindOf, SkinOf and Bake all go through
 * it. Bake first passes scenery, hazard and boss names to their own painters; for the rest it
 * sizes a cairo surface from the part's box, sets up bone space, lets Paint pick the drawing
 * routine and copies the result out. The name lists must stay in step with what Parse accepts.
 */
#include "game/art/FighterArt.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/art/BossPainter.h"
#include "game/art/EffectPainter.h"
#include "game/art/FighterPainter.h"
#include "game/art/HazardPainter.h"
#include "game/art/ScenePainter.h"

namespace torvik {

namespace {

// Selects the branch in Paint and decides what ParsedName's Number and Part mean.
enum class Source : int32_t { Skin = 0, Monkey = 1, Weapon = 2, Effect = 3 };

struct ParsedName {
  Source From = Source::Skin;
  PartKind Kind = PartKind::Head;
  int Number = 0;         // skin number or weapon index
  bool IsFront = false;   // arms: "tp" is the front arm
  // A view into the caller's name, not a copy, so it must not outlive that string.
  std::string_view Part;  // effect name for effects
};

// Matches the whole suffix. Front and back arms share one kind and differ only in isFront, which
// is reset first so that a failed or non-arm match leaves it false.
std::optional<PartKind> PartFromSuffix(std::string_view s, bool& isFront) {
  isFront = false;
  if (s == "dau") return PartKind::Head;
  if (s == "than") return PartKind::Body;
  if (s == "tr") return PartKind::Arm;
  if (s == "tp") {
    isFront = true;
    return PartKind::Arm;
  }
  if (s == "ctr") return PartKind::Leg;
  // The lower halves of the limbs, below the elbow and the knee.
  if (s == "tr_lo") return PartKind::Forearm;
  if (s == "tp_lo") {
    isFront = true;
    return PartKind::Forearm;
  }
  if (s == "ctr_lo") return PartKind::Shin;
  if (s == "duoitoc") return PartKind::HairTail;
  if (s == "tail") return PartKind::Tail;
  return std::nullopt;
}

// Serves both as the names Parse accepts and as the list EffectNames returns. Paint compares names
// one by one with no fallback, so a name added only here would parse and then bake as an empty
// picture.
const char* const kEffects[] = {
    "fx_glow",  "fx_spark", "fx_dust",  "fx_beam_mid", "fx_beam_cap", "fx_fire_orb", "fx_flame",
    "fx_arrow", "fx_coin",  "fx_heart", "fx_bar",      "fx_ring",     "fx_shield",   "fx_bolt"};

std::optional<ParsedName> Parse(std::string_view name, const SkinTable& skins) {
  ParsedName p;
  constexpr std::string_view kTorvik = "Torvik_";
  constexpr std::string_view kMonkey = "Torvik_monkey_";
  constexpr std::string_view kWeapon = "weapon_0";
  // Tested before the skin prefix because "Torvik_monkey_" also begins with "Torvik_" and would
  // then fail the digit check. substr shortens its count on short names, so no length test is
  // needed.
  if (name.substr(0, kMonkey.size()) == kMonkey) {
    auto kind = PartFromSuffix(name.substr(kMonkey.size()), p.IsFront);
    if (!kind || *kind == PartKind::HairTail) return std::nullopt;
    p.From = Source::Monkey;
    p.Kind = *kind;
    return p;
  }
  if (name.substr(0, kTorvik.size()) == kTorvik) {
    const std::string_view rest = name.substr(kTorvik.size());
    // Wants two digits, an underscore and at least one more character: "07_dau" gives skin 7. The
    // size test comes first because the later ones index into rest.
    if (rest.size() < 4 || rest[2] != '_' || rest[0] < '0' || rest[0] > '9' || rest[1] < '0' ||
        rest[1] > '9') {
      return std::nullopt;
    }
    p.Number = (rest[0] - '0') * 10 + (rest[1] - '0');
    const SkinLook* skin = skins.Find(p.Number);
    // Unknown skins are refused here, and Paint relies on that when it dereferences the skin.
    if (!skin) return std::nullopt;
    auto kind = PartFromSuffix(rest.substr(3), p.IsFront);
    if (!kind) return std::nullopt;
    if (*kind == PartKind::Tail && !skin->HasMonkeyTail) return std::nullopt;
    // From is not set because ParsedName starts out as Skin.
    p.Kind = *kind;
    return p;
  }
  // Exactly one character may follow the prefix: "weapon_02" gives index 2, while "weapon_012" is
  // refused.
  if (name.substr(0, kWeapon.size()) == kWeapon && name.size() == kWeapon.size() + 1) {
    const char d = name.back();
    if (d < '1' || d > '3') return std::nullopt;
    p.From = Source::Weapon;
    p.Kind = PartKind::Weapon;
    p.Number = d - '0';
    return p;
  }
  for (const char* fx : kEffects) {
    if (name == fx) {
      p.From = Source::Effect;
      p.Kind = PartKind::Effect;
      p.Part = name;
      return p;
    }
  }
  return std::nullopt;
}

// Every kind other than Forearm and Shin counts as Upper; Paint asks only for arm and leg kinds.
LimbPiece LimbPieceOf(PartKind kind) {
  return kind == PartKind::Forearm || kind == PartKind::Shin ? LimbPiece::Lower : LimbPiece::Upper;
}

// skin must be non-null when From is Skin; the other sources never touch it. Kinds that do not
// belong to a source draw nothing.
void Paint(const ParsedName& p, const SkinLook* skin, Pen& pen) {
  switch (p.From) {
    case Source::Skin:
      switch (p.Kind) {
        case PartKind::Head:
          FighterPainter::Head(pen, *skin);
          break;
        case PartKind::Body:
          FighterPainter::Body(pen, *skin);
          break;
        case PartKind::Arm:
        case PartKind::Forearm:
          FighterPainter::Arm(pen, *skin, p.IsFront, LimbPieceOf(p.Kind));
          break;
        case PartKind::Leg:
        case PartKind::Shin:
          FighterPainter::Leg(pen, *skin, LimbPieceOf(p.Kind));
          break;
        case PartKind::HairTail:
          FighterPainter::HairTailLock(pen, *skin);
          break;
        case PartKind::Tail:
          FighterPainter::Tail(pen, skin->HairColor);
          break;
        default:
          break;
      }
      break;
    case Source::Monkey:
      switch (p.Kind) {
        case PartKind::Head:
          FighterPainter::MonkeyHead(pen);
          break;
        case PartKind::Body:
          FighterPainter::MonkeyBody(pen);
          break;
        case PartKind::Arm:
        case PartKind::Forearm:
          FighterPainter::MonkeyArm(pen, p.IsFront, LimbPieceOf(p.Kind));
          break;
        case PartKind::Leg:
        case PartKind::Shin:
          FighterPainter::MonkeyLeg(pen, LimbPieceOf(p.Kind));
          break;
        case PartKind::Tail:
          FighterPainter::Tail(pen, FighterPainter::MonkeyFur());
          break;
        default:
          break;
      }
      break;
    case Source::Weapon:
      EffectPainter::Stick(pen, p.Number);
      break;
    case Source::Effect:
      if (p.Part == "fx_glow")
        EffectPainter::Glow(pen);
      else if (p.Part == "fx_spark")
        EffectPainter::Spark(pen);
      else if (p.Part == "fx_dust")
        EffectPainter::Dust(pen);
      else if (p.Part == "fx_beam_mid")
        EffectPainter::BeamMiddle(pen);
      else if (p.Part == "fx_beam_cap")
        EffectPainter::BeamCap(pen);
      else if (p.Part == "fx_fire_orb")
        EffectPainter::FireOrb(pen);
      else if (p.Part == "fx_flame")
        EffectPainter::Flame(pen);
      else if (p.Part == "fx_arrow")
        EffectPainter::Arrow(pen);
      else if (p.Part == "fx_coin")
        EffectPainter::Coin(pen);
      else if (p.Part == "fx_heart")
        EffectPainter::Heart(pen);
      else if (p.Part == "fx_bar")
        EffectPainter::Bar(pen);
      else if (p.Part == "fx_ring")
        EffectPainter::Ring(pen);
      else if (p.Part == "fx_shield")
        EffectPainter::Shield(pen);
      else if (p.Part == "fx_bolt")
        EffectPainter::Bolt(pen);
      break;
  }
}

}  // namespace

// Covers only the names Parse knows, so "bb_" pictures give nullopt although Bake passes them on.
std::optional<PartKind> FighterArt::KindOf(std::string_view name) const {
  auto p = Parse(name, _skins);
  if (!p) return std::nullopt;
  return p->Kind;
}

std::optional<int> FighterArt::SkinOf(std::string_view name) const {
  auto p = Parse(name, _skins);
  // Without the source check a weapon's index, or the default 0 of monkey parts and effects, would
  // pass for a skin number.
  if (!p || p->From != Source::Skin) return std::nullopt;
  return p->Number;
}

bool FighterArt::Bake(std::string_view name, double pixelsPerUnit, BakedImage& out,
                      std::string& error) const {
  // Scenery pictures share the fighters' texture path so one provider serves the whole fight.
  if (ScenePainter::IsScenery(name)) return ScenePainter::Bake(name, pixelsPerUnit, out, error);
  if (HazardPainter::IsHazard(name)) return HazardPainter::Bake(name, pixelsPerUnit, out, error);
  if (BossPainter::IsBoss(name)) return BossPainter::Bake(name, pixelsPerUnit, out, error);
  // Cleared before the checks, so a name or scale refused below leaves an empty image rather than
  // old pixels.
  out = BakedImage{};
  const auto parsed = Parse(name, _skins);
  if (!parsed) {
    error = "no picture is named \"" + std::string(name) + "\"";
    return false;
  }
  // Written as a negated comparison so that NaN is refused too.
  if (!(pixelsPerUnit > 0.0) || pixelsPerUnit > 4096.0) {
    error = "pixels per unit must be above 0 and at most 4096";
    return false;
  }
  const SkinLook* skin = parsed->From == Source::Skin ? _skins.Find(parsed->Number) : nullptr;
  // Only skins can have this kind, since Parse refuses it for the monkey, so skin is not null
  // here. A skin without a hair tail still succeeds with one transparent pixel, which lets
  // SkinPartNames list the part for every skin.
  if (parsed->Kind == PartKind::HairTail && skin->Tail == HairTail::None) {
    out.Width = 1;
    out.Height = 1;
    out.Rgba.assign(1, 0u);
    return true;
  }
  const PartBox box = PartBox::For(parsed->Kind);
  // Rounded up so a fraction of a pixel is not cut off, and at least 1 so the surface is never
  // empty.
  const int w = std::max(1, static_cast<int>(std::ceil(box.Width * pixelsPerUnit)));
  const int h = std::max(1, static_cast<int>(std::ceil(box.Height * pixelsPerUnit)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  // Bone space: the box centre in the middle of the picture, y up, world units.
  cairo_translate(cr, w * 0.5, h * 0.5);
  // Scales by the rounded size instead of pixelsPerUnit so the box fills the picture exactly: a
  // box 0.5 wide at 101 pixels per unit gets 51 pixels and a scale of 102. The minus turns y
  // upwards. Points pass through these transforms last to first: centre removed, scaled, then
  // moved to the middle.
  cairo_scale(cr, w / box.Width, -h / box.Height);
  cairo_translate(cr, -box.CenterX, -box.CenterY);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Pen pen(cr);
  Paint(*parsed, skin, pen);
  cairo_destroy(cr);
  // cairo requires a flush before the pixels are read directly, and the surface has to live until
  // FromCairo is done.
  cairo_surface_flush(surface);

  BakedImage::FromCairo(surface, out);
  cairo_surface_destroy(surface);
  return true;
}

// Pads to the two digits Parse expects, so 7 and "dau" give "Torvik_07_dau"; a number above 99
// would yield a name Parse refuses. The length is passed along because a string_view need not end
// in a null.
std::string FighterArt::SkinPartName(int number, std::string_view part) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "Torvik_%02d_%.*s", number, static_cast<int>(part.size()),
                part.data());
  return buf;
}

// An unknown number gives an empty list. The monkey tail is listed under the same condition Parse
// uses to accept it.
std::vector<std::string> FighterArt::SkinPartNames(int number) const {
  std::vector<std::string> names;
  const SkinLook* skin = _skins.Find(number);
  if (!skin) return names;
  for (const char* part : {"dau", "than", "tr", "tp", "ctr", "tr_lo", "tp_lo", "ctr_lo", "duoitoc"})
    names.push_back(SkinPartName(number, part));
  if (skin->HasMonkeyTail) names.push_back(SkinPartName(number, "tail"));
  return names;
}

// No "duoitoc" here, as Parse refuses it for the monkey.
std::vector<std::string> FighterArt::MonkeyPartNames() {
  return {"Torvik_monkey_dau",   "Torvik_monkey_than",   "Torvik_monkey_tr",
          "Torvik_monkey_tp",    "Torvik_monkey_ctr",    "Torvik_monkey_tr_lo",
          "Torvik_monkey_tp_lo", "Torvik_monkey_ctr_lo", "Torvik_monkey_tail"};
}

std::vector<std::string> FighterArt::WeaponNames() {
  return {"weapon_01", "weapon_02", "weapon_03"};
}

std::vector<std::string> FighterArt::EffectNames() {
  return {std::begin(kEffects), std::end(kEffects)};
}

// Skins come first in table order, then monkey, weapons and effects. Scenery, hazard and boss
// names are not included, though Bake takes them.
std::vector<std::string> FighterArt::AllNames() const {
  std::vector<std::string> names;
  for (const SkinLook& s : _skins.Skins()) {
    auto part = SkinPartNames(s.Number);
    names.insert(names.end(), part.begin(), part.end());
  }
  for (auto list : {MonkeyPartNames(), WeaponNames(), EffectNames()})
    names.insert(names.end(), list.begin(), list.end());
  return names;
}

}  // namespace torvik
