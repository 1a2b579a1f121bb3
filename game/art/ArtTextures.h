#pragma once
// The baked fighter and effect art as renderer textures: a picture is baked the first time a
// skeleton (or an effect) asks for it, at a scale close to the size it is drawn at, and uploaded
// once. Serves as the scene's attachment provider, and gives smaller bodies (the kid) maps of
// their own with the same names baked at their size.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/AttachmentTextures.h"
#include "engine/render/TextureId.h"
#include "game/art/FighterArt.h"
#include "game/art/PartBox.h"

namespace eng {
class PerspectiveCamera;
class Scene;
class SkeletonData;
class SkeletonRenderer;
class TextureStore;
}  // namespace eng

namespace torvik {

class ArtTextures {
 public:
  // The game camera shows about six world units of height, so 720 px gives 120 px a unit.
  static constexpr double kVisibleWorldHeight = 6.0;
  static constexpr double kMinPixelsPerUnit = 24.0;
  static constexpr double kMaxPixelsPerUnit = 480.0;
  // A new scale is only worth a rebake when it differs from the baked one by more than this
  // fraction: the software renderer samples nearest-neighbour, so small mismatches are harmless.
  static constexpr double kRebakeTolerance = 0.12;

  static double PixelsPerUnitFor(int outputHeight);

  // Per part kind (indexed by PartKind), how large a skeleton draws that part's pictures
  // against the fighter-sized box: 1 for the fighter, 0.56-0.82 for the kid.
  using PartScales = std::array<double, kPartKindCount>;
  // Read from the skeleton's slot placements. A slot's part is that of its own picture, or of
  // its name when it shows none by default (the tail, hair-tail and stick slots are named after
  // a picture); kinds no slot shows stay at 1.
  static PartScales ScalesOf(const eng::SkeletonData& skeleton, const FighterArt& art);

  // `store` and `art` must outlive this object.
  ArtTextures(eng::TextureStore& store, const FighterArt& art, double pixelsPerUnit);
  ~ArtTextures();
  ArtTextures(const ArtTextures&) = delete;
  ArtTextures& operator=(const ArtTextures&) = delete;

  // The texture of an attachment or effect ("Torvik_07_dau", "weapon_02", "fx_glow"), baked
  // and uploaded on first request; kNoTexture for names no picture has (remembered, so an
  // unknown name costs one failed lookup). Warm requests neither bake nor allocate.
  eng::TextureId Get(std::string_view name);

  // Makes this the attachment provider of the scene's skeletons.
  void Provide(eng::Scene& scene);
  // Fighter-sized pictures drawn at 0.6 of their size by nearest sampling lose every other
  // pixel and look jagged. A skeleton drawn smaller (or larger) than the fighter gets a map of
  // its own: the same names the game sets, baked at the size its slots draw them. Bodies at the
  // fighter's size are left on the scene's map. The map lives as long as this object and is
  // shared by every body of the same size.
  void FitBody(eng::SkeletonRenderer& renderer, const eng::SkeletonData& skeleton);
  // The map for bodies drawn at `scales` (made on first request).
  eng::AttachmentTextures& AttachmentsFor(const PartScales& scales);

  // Rebakes every picture already uploaded at the new scale, keeping the texture ids, when the
  // scale moved by more than kRebakeTolerance. True when it rebaked.
  bool SetPixelsPerUnit(double pixelsPerUnit);
  bool FitOutputHeight(int outputHeight) {
    return SetPixelsPerUnit(PixelsPerUnitFor(outputHeight));
  }

  // Scenery ("bg_" pictures) is baked at the density the fight camera shows the fighting plane
  // at when it is not zooming, so each layer is drawn texel for texel and takes the renderer's
  // straight-copy path; the fighters keep the rounder figure above. Rebakes the scenery already
  // uploaded, keeping its ids, when the density moved. True when it rebaked.
  bool SetSceneryPixelsPerUnit(double pixelsPerUnit);
  bool FitSceneryCamera(const eng::PerspectiveCamera& restCamera, int outputWidth,
                        int outputHeight);

  // Lets go of the pictures of every numbered skin not in `kept`, heads excepted (pages and the
  // HUD hold their ids), and has every map ask again, so a body still drawn bakes anew on first
  // use. Returns how many pictures went.
  size_t ReleaseSkinsExcept(const std::vector<int>& kept);
  // The skins the scene's active skeletons show now.
  std::vector<int> SkinsShownIn(eng::Scene& scene) const;

  double PixelsPerUnit() const { return _pixelsPerUnit; }
  double SceneryPixelsPerUnit() const { return _sceneryPixelsPerUnit; }
  // Pictures baked (and uploaded) so far, counting rebakes.
  uint64_t BakeCount() const { return _bakes; }
  size_t TextureCount() const;

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using IdMap = std::unordered_map<std::string, eng::TextureId, NameHash, std::equal_to<>>;
  // One body size's own bakes: texture names carry a prefix so they do not replace the
  // fighter-sized pictures in the store.
  struct BodyBake {
    PartScales Scales{};
    std::string Prefix;
    eng::AttachmentTextures Map;
    IdMap Ids;
  };
  eng::TextureId Upload(const std::string& name, eng::TextureId reuse);
  eng::TextureId GetScaled(BodyBake& body, std::string_view name);
  // Bakes scenery pictures at the scenery density on a few threads and uploads them in order,
  // each under its id in `ids` (kNoTexture for a new one); returns the ids.
  std::vector<eng::TextureId> UploadScenery(const std::vector<std::string>& names,
                                            std::vector<eng::TextureId> ids);
  eng::TextureId UploadScaled(const BodyBake& body, const std::string& name, eng::TextureId reuse);
  eng::TextureId UploadImage(const std::string& storeName, const BakedImage& image,
                             eng::TextureId reuse);
  // Hands a premultiplied bake over to the store, which keeps that very buffer.
  eng::TextureId UploadPainted(const std::string& storeName, PremultipliedImage& image,
                               eng::TextureId reuse);

  // True for a picture ReleaseSkinsExcept lets go of.
  bool IsReleased(std::string_view name, const std::vector<int>& kept) const;
  size_t Release(IdMap& ids, const std::vector<int>& kept);

  eng::TextureStore& _store;
  const FighterArt& _art;
  eng::AttachmentTextures* _sceneMap = nullptr;  // the scene's map, once provided
  double _pixelsPerUnit;
  double _sceneryPixelsPerUnit;
  bool _isSceneryFitted = false;  // by a camera, not following _pixelsPerUnit any more
  // kNoTexture marks a name that has no picture.
  IdMap _ids;
  // Owned one by one: renderers keep pointers to the maps inside.
  std::vector<std::unique_ptr<BodyBake>> _bodies;
  BakedImage _scratch;  // scaled bakes and scenery are uploaded straight away, not kept
  uint64_t _bakes = 0;
};

}  // namespace torvik
