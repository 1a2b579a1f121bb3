#include "game/art/ArtTextures.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/TextureStore.h"

#include <algorithm>
#include <cmath>

namespace torvik {

double ArtTextures::PixelsPerUnitFor(int outputHeight)
{
    const double ppu = static_cast<double>(std::max(outputHeight, 1)) / kVisibleWorldHeight;
    return std::clamp(ppu, kMinPixelsPerUnit, kMaxPixelsPerUnit);
}

ArtTextures::ArtTextures(eng::TextureStore& store, const FighterArt& art, double pixelsPerUnit)
    : _store(store),
      _art(art),
      _pixelsPerUnit(std::clamp(pixelsPerUnit, kMinPixelsPerUnit, kMaxPixelsPerUnit)),
      _cache(std::make_unique<FighterArtCache>(art, _pixelsPerUnit))
{
    _ids.reserve(256);
}

ArtTextures::~ArtTextures() = default;

eng::TextureId ArtTextures::Get(std::string_view name)
{
    if (auto it = _ids.find(name); it != _ids.end()) return it->second;
    std::string key(name);
    const eng::TextureId id = Upload(key, eng::kNoTexture);
    _ids.emplace(std::move(key), id);
    return id;
}

eng::TextureId ArtTextures::Upload(const std::string& name, eng::TextureId reuse)
{
    const BakedImage* image = _cache->Get(name);
    if (!image || image->IsEmpty()) return eng::kNoTexture;
    ++_bakes;
    // A part the skin does not have (a hair tail on a short-haired skin) bakes as one clear
    // pixel; drawing it would cost a quad for nothing.
    if (image->Width == 1 && image->Height == 1 && (image->Rgba[0] >> 24) == 0) return eng::kNoTexture;
    const auto* bytes = reinterpret_cast<const uint8_t*>(image->Rgba.data());
    const eng::TextureId id = _store.Create(name, image->Width, image->Height, bytes, true);
    return id != eng::kNoTexture ? id : reuse;
}

void ArtTextures::Provide(eng::Scene& scene)
{
    eng::RenderSystem::Of(scene).Attachments().SetProvider([this](std::string_view name) { return Get(name); });
}

bool ArtTextures::SetPixelsPerUnit(double pixelsPerUnit)
{
    const double ppu = std::clamp(pixelsPerUnit, kMinPixelsPerUnit, kMaxPixelsPerUnit);
    if (std::abs(ppu - _pixelsPerUnit) <= _pixelsPerUnit * kRebakeTolerance) return false;
    _pixelsPerUnit = ppu;
    _cache = std::make_unique<FighterArtCache>(_art, ppu);
    // The store keeps an id per name, so skeletons that already resolved a texture keep drawing
    // it and simply see the sharper picture.
    for (auto& [name, id] : _ids) {
        if (id != eng::kNoTexture) id = Upload(name, id);
    }
    return true;
}

size_t ArtTextures::TextureCount() const
{
    return static_cast<size_t>(std::count_if(_ids.begin(), _ids.end(), [](const auto& e) { return e.second != eng::kNoTexture; }));
}

} // namespace torvik
