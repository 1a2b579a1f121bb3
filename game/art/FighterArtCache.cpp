/*
 * Bakes a picture on the first request for its name and returns the stored one after that; a
 * failed bake stores nothing, so the next request tries again.
 */
#include "game/art/FighterArtCache.h"

namespace torvik {

const BakedImage* FighterArtCache::Get(std::string_view name) {
  std::string key(name);
  auto it = _images.find(key);
  if (it != _images.end()) return &it->second;
  BakedImage image;
  std::string error;
  if (!_art.Bake(name, _pixelsPerUnit, image, error)) return nullptr;
  return &_images.emplace(std::move(key), std::move(image)).first->second;
}

void FighterArtCache::WarmSkin(int number) {
  for (const std::string& name : _art.SkinPartNames(number)) Get(name);
}

}  // namespace torvik
