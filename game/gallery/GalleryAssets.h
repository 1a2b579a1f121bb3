#pragma once
// What the gallery shows, loaded once: the fighter and kid skeletons, the skin table and the art
// drawn from it; plus the one way both gallery views put a dressed fighter into a scene.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonData.h"
#include "engine/math/Vec.h"
#include "game/art/FighterArt.h"
#include "game/art/SkinTable.h"
#include "game/gallery/FighterDress.h"

namespace eng {
class GameObject;
class Scene;
class TextureStore;
struct Animation;
}  // namespace eng

namespace torvik {

class ArtTextures;

enum class GalleryBody : int32_t { Fighter = 0, Kid = 1 };

class GalleryAssets {
 public:
  static constexpr int kSkinCount = 30;

  // Reads data/anim/fighter.json, data/anim/kid.json and data/art/skins.json from `dataDir`
  // (empty: the game's data folder). The error names the file and what is wrong.
  bool Load(std::string& error, const std::string& dataDir = {});

  const std::shared_ptr<const eng::SkeletonData>& Skeleton(GalleryBody body) const {
    return body == GalleryBody::Kid ? _kid : _fighter;
  }
  const SkinTable& Skins() const { return _skins; }
  // The name shown under a skin: the fighter catalogue's name for a fighter's skin (given by
  // whoever starts the gallery), the skin table's own name for enemy looks and spares.
  void SetFighterNames(std::map<int, std::string> namesBySkin) { _names = std::move(namesBySkin); }
  const std::string& NameOf(int skin) const;
  const FighterArt& Art() const { return *_art; }

  // A fighter object at `position` (its feet), dressed, playing nothing yet, drawn by a
  // SkeletonRenderer; its ghost trail is configured but off.
  eng::GameObject* SpawnFighter(eng::Scene& scene, GalleryBody body, const FighterLook& look,
                                eng::Vec3 position) const;

  // The pictures the figures of `scene` draw with, baked into `store` at `pixelsPerUnit`; the
  // kid's at its own size.
  std::unique_ptr<ArtTextures> BakeArt(eng::TextureStore& store, double pixelsPerUnit,
                                       eng::Scene& scene,
                                       std::span<eng::GameObject* const> figures) const;

  // The moment that shows an animation best: where its blow lands for attacks (the last hit
  // event), the end for falls and deaths, the middle for everything else.
  static float PoseTime(const eng::Animation& animation);

 private:
  std::shared_ptr<const eng::SkeletonData> _fighter;
  std::shared_ptr<const eng::SkeletonData> _kid;
  SkinTable _skins;
  std::map<int, std::string> _names;
  std::unique_ptr<FighterArt> _art;
};

}  // namespace torvik
