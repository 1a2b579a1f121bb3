#pragma once
// Baked pictures kept by name at one scale, drawn the first time a skin or effect asks for them,
// so start-up only pays for the skins a fight actually shows.

#include <string>
#include <string_view>
#include <unordered_map>

#include "game/art/FighterArt.h"

namespace torvik {

class FighterArtCache {
 public:
  FighterArtCache(const FighterArt& art, double pixelsPerUnit)
      : _art(art), _pixelsPerUnit(pixelsPerUnit) {}

  // The picture for `name`, baked on first request; nullptr for names no picture has.
  const BakedImage* Get(std::string_view name);
  // Bakes every part of a skin ahead of the fight that needs it.
  void WarmSkin(int number);

  double PixelsPerUnit() const { return _pixelsPerUnit; }
  size_t Count() const { return _images.size(); }

 private:
  const FighterArt& _art;
  double _pixelsPerUnit;
  std::unordered_map<std::string, BakedImage> _images;
};

}  // namespace torvik
