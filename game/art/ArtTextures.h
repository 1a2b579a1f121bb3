#pragma once
// The baked fighter and effect art as renderer textures: a picture is baked the first time a
// skeleton (or an effect) asks for it, at a scale close to the size it is drawn at, and uploaded
// once. Serves as the scene's attachment provider.

#include "engine/render/TextureId.h"
#include "game/art/FighterArt.h"
#include "game/art/FighterArtCache.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {
class Scene;
class TextureStore;
} // namespace eng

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

    // Rebakes every picture already uploaded at the new scale, keeping the texture ids, when the
    // scale moved by more than kRebakeTolerance. True when it rebaked.
    bool SetPixelsPerUnit(double pixelsPerUnit);
    bool FitOutputHeight(int outputHeight) { return SetPixelsPerUnit(PixelsPerUnitFor(outputHeight)); }

    double PixelsPerUnit() const { return _pixelsPerUnit; }
    // Pictures baked (and uploaded) so far, counting rebakes.
    uint64_t BakeCount() const { return _bakes; }
    size_t TextureCount() const;

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    eng::TextureId Upload(const std::string& name, eng::TextureId reuse);

    eng::TextureStore& _store;
    const FighterArt& _art;
    double _pixelsPerUnit;
    std::unique_ptr<FighterArtCache> _cache;
    // kNoTexture marks a name that has no picture.
    std::unordered_map<std::string, eng::TextureId, NameHash, std::equal_to<>> _ids;
    uint64_t _bakes = 0;
};

} // namespace torvik
