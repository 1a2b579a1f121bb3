/*
 * Loads the two skeletons and the skin table, then uses them to put dressed figures into a scene
 * and bake the textures they draw with. Load has to succeed first, because BakeArt dereferences
 * the art that Load builds in its last step. Figures come from SpawnFighter before BakeArt runs,
 * since baking fits textures to each figure's renderer and skeleton. PoseTime stands apart and
 * reads only the animation it is given.
 */
#include "game/gallery/GalleryAssets.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/platform/AppPaths.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/art/ArtTextures.h"

namespace torvik {

bool GalleryAssets::Load(std::string& error, const std::string& dataDir) {
  const std::string dir = dataDir.empty() ? eng::AppPaths::GameDataDir().string() : dataDir;
  _fighter = eng::SkeletonData::LoadFile(dir + "/anim/fighter.json", error);
  if (!_fighter) return false;
  _kid = eng::SkeletonData::LoadFile(dir + "/anim/kid.json", error);
  if (!_kid) return false;
  if (!_skins.Load(dir + "/art/skins.json", error)) return false;
  // Skin numbers start at 1 and run to kSkinCount inclusive, so a gap in the table fails the load
  // with the missing number.
  for (int n = 1; n <= kSkinCount; ++n) {
    if (!_skins.Find(n)) {
      error = dir + "/art/skins.json: skin " + std::to_string(n) + " is missing";
      return false;
    }
  }
  _art = std::make_unique<FighterArt>(_skins);
  return true;
}

const std::string& GalleryAssets::NameOf(int skin) const {
  if (auto it = _names.find(skin); it != _names.end()) return it->second;
  // Static because a reference is returned: a local string would be gone by the time the caller
  // read it.
  static const std::string kNone;
  const SkinLook* look = _skins.Find(skin);
  return look ? look->Name : kNone;
}

eng::GameObject* GalleryAssets::SpawnFighter(eng::Scene& scene, GalleryBody body,
                                             const FighterLook& look, eng::Vec3 position) const {
  eng::GameObject* object = scene.CreateObject(body == GalleryBody::Kid ? "kid" : "fighter");
  object->GetTransform().SetPosition(position);
  auto* animation = object->AddComponent<eng::SkeletonAnimation>(Skeleton(body));
  object->AddComponent<eng::SkeletonRenderer>();
  eng::GhostTrailSettings ghosts;
  ghosts.MaxGhosts = 8;
  ghosts.FadeSpeed = 3.0f;
  ghosts.SpawnInterval = 0.05f;
  ghosts.StartAlpha = 0.45f;
  ghosts.Colour = {0.55f, 0.8f, 1.0f, 1.0f};
  animation->ConfigureGhostTrail(ghosts);
  FighterDress::Apply(animation->GetSkeleton(), look, _skins);
  return object;
}

float GalleryAssets::PoseTime(const eng::Animation& animation) {
  const std::string_view name = animation.NameText;
  float hit = -1.0f;
  // A later match overwrites an earlier one, so the last in the list wins. Starting from -1 lets a
  // hit at time 0 still count.
  for (const eng::EventKey& e : animation.Events) {
    if (e.NameText == "Hit" || e.NameText == "Hit_Knock_Out" || e.NameText == "Multi Hit")
      hit = e.Time;
  }
  // A hit outranks the name: a "die" animation with a hit event is posed at the hit. Without one,
  // a 2 s fall gives 1.9 s and other 2 s animations give 1 s.
  if (hit >= 0.0f) return hit;
  const bool endsDown = name.find("die") != std::string_view::npos ||
                        name.find("knock_fall") != std::string_view::npos;
  if (endsDown) return animation.Duration * 0.95f;
  return animation.Duration * 0.5f;
}

std::unique_ptr<ArtTextures> GalleryAssets::BakeArt(
    eng::TextureStore& store, double pixelsPerUnit, eng::Scene& scene,
    std::span<eng::GameObject* const> figures) const {
  auto textures = std::make_unique<ArtTextures>(store, *_art, pixelsPerUnit);
  textures->Provide(scene);
  // Each figure must carry both components, as those from SpawnFighter do.
  for (eng::GameObject* figure : figures)
    textures->FitBody(*figure->GetComponent<eng::SkeletonRenderer>(),
                      figure->GetComponent<eng::SkeletonAnimation>()->GetSkeleton().Data());
  return textures;
}

}  // namespace torvik
