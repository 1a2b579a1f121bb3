#pragma once
// Turns attachment names ("Torvik_07_dau", "Torvik_monkey_than", "weapon_02", "fx_glow") into
// baked pictures, drawing them with cairo from the skin table.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/art/BakedImage.h"
#include "game/art/PartBox.h"
#include "game/art/SkinTable.h"

namespace torvik {

class FighterArt {
 public:
  explicit FighterArt(const SkinTable& skins) : _skins(skins) {}

  // The part an attachment name stands for, or nothing when no picture goes by that name.
  std::optional<PartKind> KindOf(std::string_view name) const;
  bool IsKnown(std::string_view name) const { return KindOf(name).has_value(); }
  // The number of the skin a numbered skin's part belongs to ("Torvik_07_than" -> 7); nothing
  // for the monkey, weapons, effects and unknown names.
  std::optional<int> SkinOf(std::string_view name) const;

  // Rasterises the named picture at `pixelsPerUnit` (its size is the part's box). Unknown names
  // give false, leave `out` empty and say why in `error`. A hair tail of a skin without one
  // bakes as a single transparent pixel.
  // Names starting "bg_" are scenery (ScenePainter) and bake at the density of their depth.
  bool Bake(std::string_view name, double pixelsPerUnit, BakedImage& out, std::string& error) const;

  // Every name of a numbered skin ("dau", "than", "tr", "tp", "ctr", their lower halves "tr_lo",
  // "tp_lo", "ctr_lo", "duoitoc", and "tail" for skins that have one), formatted with the
  // two-digit number.
  std::vector<std::string> SkinPartNames(int number) const;
  static std::vector<std::string> MonkeyPartNames();
  static std::vector<std::string> WeaponNames();
  static std::vector<std::string> EffectNames();
  // Everything Bake understands for this table.
  std::vector<std::string> AllNames() const;

  static std::string SkinPartName(int number, std::string_view part);

 private:
  const SkinTable& _skins;
};

}  // namespace torvik
