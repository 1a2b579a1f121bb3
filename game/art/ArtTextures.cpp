#include "game/art/ArtTextures.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/camera/PerspectiveCamera.h"
#include "engine/platform/WorkerThreads.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderable.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/TextureStore.h"
#include "game/art/PartBox.h"
#include "game/art/ScenePainter.h"

namespace torvik {

namespace {

// Bodies whose parts are drawn within this fraction of the fighter's size share its pictures:
// nearest sampling that close to 1:1 looks the same.
constexpr double kSameSize = 0.05;

size_t KindIndex(PartKind kind) { return static_cast<size_t>(kind); }

}  // namespace

double ArtTextures::PixelsPerUnitFor(int outputHeight) {
  const double ppu = static_cast<double>(std::max(outputHeight, 1)) / kVisibleWorldHeight;
  return std::clamp(ppu, kMinPixelsPerUnit, kMaxPixelsPerUnit);
}

ArtTextures::PartScales ArtTextures::ScalesOf(const eng::SkeletonData& skeleton,
                                              const FighterArt& art) {
  PartScales scales;
  scales.fill(1.0);
  for (const eng::SlotData& slot : skeleton.Slots()) {
    std::optional<PartKind> kind = art.KindOf(eng::NameTable::Name(slot.Attachment));
    if (!kind) kind = art.KindOf(slot.NameText);
    if (!kind || *kind == PartKind::Effect) continue;
    const PartBox box = PartBox::For(*kind);
    const double scale = static_cast<double>(slot.Placement.Height) / box.Height;
    if (scale > 0.0) scales[KindIndex(*kind)] = scale;
  }
  return scales;
}

ArtTextures::ArtTextures(eng::TextureStore& store, const FighterArt& art, double pixelsPerUnit)
    : _store(store),
      _art(art),
      _pixelsPerUnit(std::clamp(pixelsPerUnit, kMinPixelsPerUnit, kMaxPixelsPerUnit)),
      _sceneryPixelsPerUnit(_pixelsPerUnit) {
  _ids.reserve(256);
}

ArtTextures::~ArtTextures() = default;

eng::TextureId ArtTextures::Get(std::string_view name) {
  if (auto it = _ids.find(name); it != _ids.end()) return it->second;
  if (const ScenePicture* picture = ScenePainter::Find(name)) {
    // A stage's layers are asked for one after another in the fight's first frame: baked side
    // by side instead, the player waits for the largest of them rather than for all in turn.
    std::vector<std::string> names;
    const bool isMask = name.substr(0, 8) == "bg_mask_";
    for (const ScenePicture& p : StageTable::Default().Pictures())
      if (p.Stage == picture->Stage && (p.Name == name || (!isMask && !_ids.contains(p.Name) &&
                                                           p.Name.substr(0, 8) != "bg_mask_")))
        names.push_back(p.Name);
    const std::vector<eng::TextureId> ids =
        UploadScenery(names, std::vector<eng::TextureId>(names.size(), eng::kNoTexture));
    for (std::size_t i = 0; i < names.size(); ++i) _ids.emplace(names[i], ids[i]);
    return _ids.find(name)->second;
  }
  std::string key(name);
  const eng::TextureId id = Upload(key, eng::kNoTexture);
  _ids.emplace(std::move(key), id);
  return id;
}

eng::TextureId ArtTextures::UploadImage(const std::string& storeName, const BakedImage& image,
                                        eng::TextureId reuse) {
  if (image.IsEmpty()) return eng::kNoTexture;
  ++_bakes;
  // A part the skin does not have (a hair tail on a short-haired skin) bakes as one clear
  // pixel; drawing it would cost a quad for nothing.
  if (image.Width == 1 && image.Height == 1 && (image.Rgba[0] >> 24) == 0) return eng::kNoTexture;
  const auto* bytes = reinterpret_cast<const uint8_t*>(image.Rgba.data());
  const eng::TextureId id = _store.Create(storeName, image.Width, image.Height, bytes, true);
  return id != eng::kNoTexture ? id : reuse;
}

std::vector<eng::TextureId> ArtTextures::UploadScenery(const std::vector<std::string>& names,
                                                       std::vector<eng::TextureId> ids) {
  // The store keeps the only copy: a sky is megabytes, and it is baked once per density. Where
  // the store keeps premultiplied pixels (our rasteriser), each layer is painted straight into
  // the buffer the store then takes over; a GPU store is handed straight colour to upload.
  const bool isPremultiplied = _store.KeepsPixels();
  std::vector<BakedImage> images(isPremultiplied ? 0 : names.size());
  std::vector<PremultipliedImage> painted(isPremultiplied ? names.size() : 0);
  std::atomic<std::size_t> next{0};
  auto bake = [&] {
    std::string error;
    // A picture that fails stays empty and gets no texture (the stage table is checked at boot).
    for (std::size_t i; (i = next++) < names.size();)
      if (isPremultiplied)
        ScenePainter::BakePremultiplied(names[i], _sceneryPixelsPerUnit, painted[i], error);
      else
        _art.Bake(names[i], _sceneryPixelsPerUnit, images[i], error);
  };
  const std::size_t threads =
      eng::WorkerThreads::IsAvailable()
          ? std::min<std::size_t>(
                {4, names.size(), std::max(1u, std::thread::hardware_concurrency())})
          : 1;
  std::vector<std::thread> helpers;
  for (std::size_t i = 1; i < threads; ++i) helpers.emplace_back(bake);
  bake();
  for (std::thread& t : helpers) t.join();
  // Each straight bake is let go as soon as the store has its copy, so a stage's layers are
  // held twice one at a time rather than all together (at 1080p that was 48 MB more at the
  // peak).
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (isPremultiplied) {
      ids[i] = UploadPainted(names[i], painted[i], ids[i]);
    } else {
      ids[i] = UploadImage(names[i], images[i], ids[i]);
      images[i] = BakedImage{};
    }
  }
  return ids;
}

eng::TextureId ArtTextures::UploadPainted(const std::string& storeName, PremultipliedImage& image,
                                          eng::TextureId reuse) {
  if (image.IsEmpty()) return eng::kNoTexture;
  ++_bakes;
  const eng::TextureId id =
      _store.CreatePremultiplied(storeName, image.Width, image.Height, std::move(image.Argb));
  image = PremultipliedImage{};
  return id != eng::kNoTexture ? id : reuse;
}

eng::TextureId ArtTextures::Upload(const std::string& name, eng::TextureId reuse) {
  if (ScenePainter::IsScenery(name)) return UploadScenery({name}, {reuse}).front();
  // The store keeps the one copy of the picture; the bake is not kept beside it.
  std::string error;
  if (!_art.Bake(name, _pixelsPerUnit, _scratch, error)) return eng::kNoTexture;
  return UploadImage(name, _scratch, reuse);
}

eng::TextureId ArtTextures::UploadScaled(const BodyBake& body, const std::string& name,
                                         eng::TextureId reuse) {
  const std::optional<PartKind> kind = _art.KindOf(name);
  if (!kind) return eng::kNoTexture;
  std::string error;
  if (!_art.Bake(name, _pixelsPerUnit * body.Scales[KindIndex(*kind)], _scratch, error))
    return eng::kNoTexture;
  return UploadImage(body.Prefix + name, _scratch, reuse);
}

eng::TextureId ArtTextures::GetScaled(BodyBake& body, std::string_view name) {
  if (auto it = body.Ids.find(name); it != body.Ids.end()) return it->second;
  std::string key(name);
  const eng::TextureId id = UploadScaled(body, key, eng::kNoTexture);
  body.Ids.emplace(std::move(key), id);
  return id;
}

void ArtTextures::Provide(eng::Scene& scene) {
  _sceneMap = &eng::RenderSystem::Of(scene).Attachments();
  _sceneMap->SetProvider([this](std::string_view name) { return Get(name); });
}

eng::AttachmentTextures& ArtTextures::AttachmentsFor(const PartScales& scales) {
  for (const auto& body : _bodies) {
    bool isSame = true;
    for (size_t k = 0; k < scales.size(); ++k)
      isSame = isSame && std::abs(body->Scales[k] - scales[k]) < 1e-3;
    if (isSame) return body->Map;
  }
  auto body = std::make_unique<BodyBake>();
  body->Scales = scales;
  body->Prefix = "body" + std::to_string(_bodies.size() + 1) + "/";
  BodyBake* raw = body.get();
  body->Map.SetProvider([this, raw](std::string_view name) { return GetScaled(*raw, name); });
  _bodies.push_back(std::move(body));
  return raw->Map;
}

void ArtTextures::FitBody(eng::SkeletonRenderer& renderer, const eng::SkeletonData& skeleton) {
  const PartScales scales = ScalesOf(skeleton, _art);
  const bool isFighterSize = std::all_of(scales.begin(), scales.end(),
                                         [](double s) { return std::abs(s - 1.0) <= kSameSize; });
  renderer.Attachments = isFighterSize ? nullptr : &AttachmentsFor(scales);
}

bool ArtTextures::SetPixelsPerUnit(double pixelsPerUnit) {
  const double ppu = std::clamp(pixelsPerUnit, kMinPixelsPerUnit, kMaxPixelsPerUnit);
  if (std::abs(ppu - _pixelsPerUnit) <= _pixelsPerUnit * kRebakeTolerance) return false;
  _pixelsPerUnit = ppu;
  // Scenery fitted to a camera waits for the camera's own figure at the new size.
  if (!_isSceneryFitted) _sceneryPixelsPerUnit = ppu;
  // The store keeps an id per name, so skeletons that already resolved a texture keep drawing
  // it and simply see the sharper picture.
  for (auto& [name, id] : _ids) {
    if (id == eng::kNoTexture || (_isSceneryFitted && ScenePainter::IsScenery(name))) continue;
    id = Upload(name, id);
  }
  for (const auto& body : _bodies) {
    for (auto& [name, id] : body->Ids) {
      if (id != eng::kNoTexture) id = UploadScaled(*body, name, id);
    }
  }
  return true;
}

bool ArtTextures::SetSceneryPixelsPerUnit(double pixelsPerUnit) {
  const double ppu = std::clamp(pixelsPerUnit, kMinPixelsPerUnit, kMaxPixelsPerUnit);
  // Closer than this the sizes in pixels come out the same; a float camera wobbles below it.
  if (std::abs(ppu - _sceneryPixelsPerUnit) <= _sceneryPixelsPerUnit * 1e-6) return false;
  _sceneryPixelsPerUnit = ppu;
  std::vector<std::string> names;
  std::vector<eng::TextureId> ids;
  for (const auto& [name, id] : _ids) {
    if (id == eng::kNoTexture || !ScenePainter::IsScenery(name)) continue;
    names.push_back(name);
    ids.push_back(id);
  }
  ids = UploadScenery(names, std::move(ids));
  for (std::size_t i = 0; i < names.size(); ++i) _ids.find(names[i])->second = ids[i];
  return true;
}

bool ArtTextures::FitSceneryCamera(const eng::PerspectiveCamera& restCamera, int outputWidth,
                                   int outputHeight) {
  eng::PerspectiveCamera view = restCamera;
  view.SetViewport(std::max(outputWidth, 1), std::max(outputHeight, 1));
  // Scenery densities are counted from the fighting plane as seen from the stage's camera
  // distance; a camera elsewhere keeps the rounder figure.
  if (std::abs(-view.Position.z - ScenePainter::kCameraDistance) > 1e-3) return false;
  const double ppu = view.PixelsPerUnitAt(0);
  if (!(ppu > 0)) return false;
  _isSceneryFitted = true;
  return SetSceneryPixelsPerUnit(ppu);
}

bool ArtTextures::IsReleased(std::string_view name, const std::vector<int>& kept) const {
  const std::optional<int> skin = _art.SkinOf(name);
  return skin && _art.KindOf(name) != PartKind::Head &&
         std::find(kept.begin(), kept.end(), *skin) == kept.end();
}

size_t ArtTextures::Release(IdMap& ids, const std::vector<int>& kept) {
  size_t released = 0;
  for (auto it = ids.begin(); it != ids.end();) {
    if (IsReleased(it->first, kept)) {
      _store.Destroy(it->second);
      released += it->second != eng::kNoTexture;
      it = ids.erase(it);
    } else {
      ++it;
    }
  }
  return released;
}

size_t ArtTextures::ReleaseSkinsExcept(const std::vector<int>& kept) {
  size_t released = Release(_ids, kept);
  for (const auto& body : _bodies) released += Release(body->Ids, kept);
  if (released == 0) return 0;
  // The maps remember ids by name: asked again, a body still drawn gets its pictures anew.
  if (_sceneMap) _sceneMap->Invalidate();
  for (const auto& body : _bodies) body->Map.Invalidate();
  return released;
}

std::vector<int> ArtTextures::SkinsShownIn(eng::Scene& scene) const {
  std::vector<int> skins;
  for (eng::Renderable* r : eng::RenderSystem::Of(scene).Renderables()) {
    if (!dynamic_cast<eng::SkeletonRenderer*>(r)) continue;
    const auto* anim = r->GetGameObject().GetComponent<eng::SkeletonAnimation>();
    if (!anim) continue;
    const eng::Skeleton& skeleton = anim->GetSkeleton();
    const auto slots = static_cast<std::int32_t>(skeleton.Data().Slots().size());
    for (std::int32_t slot = 0; slot < slots; ++slot)
      if (const std::optional<int> skin = _art.SkinOf(skeleton.VisibleAttachmentName(slot)))
        if (std::find(skins.begin(), skins.end(), *skin) == skins.end()) skins.push_back(*skin);
  }
  return skins;
}

size_t ArtTextures::TextureCount() const {
  auto live = [](const IdMap& ids) {
    return static_cast<size_t>(std::count_if(
        ids.begin(), ids.end(), [](const auto& e) { return e.second != eng::kNoTexture; }));
  };
  size_t count = live(_ids);
  for (const auto& body : _bodies) count += live(body->Ids);
  return count;
}

}  // namespace torvik
