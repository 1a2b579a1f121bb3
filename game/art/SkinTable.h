#pragma once
// The table of numbered skins (data/art/skins.json), loaded and checked once.

#include <string>
#include <vector>

#include "game/art/SkinLook.h"

namespace torvik {

class SkinTable {
 public:
  // Reads and validates the file; on failure leaves the table empty and writes an error that
  // names the file, the field and what is wrong.
  bool Load(const std::string& path, std::string& error);
  // Same from text already in memory; `sourceName` is used in errors.
  bool LoadFromText(const std::string& text, const std::string& sourceName, std::string& error);

  const SkinLook* Find(int number) const;
  const std::vector<SkinLook>& Skins() const { return _skins; }
  // The colour of the giant ape's ki bolts (the form a revive turns the fighter into).
  const Rgb& ApeKiColor() const { return _apeKiColor; }

  // The table at data/art/skins.json, loaded on first use; empty if the file is bad, and then
  // DefaultError() says why.
  static const SkinTable& Default();
  static const std::string& DefaultError();

 private:
  std::vector<SkinLook> _skins;
  static constexpr Rgb kApeKiColor{1, 0.55, 0.1};
  Rgb _apeKiColor = kApeKiColor;
};

}  // namespace torvik
