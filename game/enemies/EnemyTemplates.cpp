#include "game/enemies/EnemyTemplates.h"

#include <cstdio>
#include <filesystem>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/bt/TreeLoader.h"
#include "engine/platform/Log.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/EnemyKind.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/Enemy.h"

namespace torvik {

const std::vector<EnemyKindTuning>& EnemyTemplates::Tunings() {
  // Later kinds take more blows; the pacing rows make them quicker too. Kinds 1 to 9 wear the
  // nine enemy looks, kind 10 a fighter's. Bosses wear fighter looks, 13 and 14 first.
  static const std::vector<EnemyKindTuning> tunings = {
      {60, 240, 0, false, 13},  {70, 270, 1, false, 14},  {80, 300, 2, false, 10},
      {90, 330, 3, false, 11},  {100, 360, 4, false, 12}, {110, 390, 5, false, 15},
      {120, 420, 6, false, 16}, {130, 450, 7, false, 17}, {140, 480, 8, false, 9},
      {150, 520, 9, true, 8},
  };
  return tunings;
}

std::string EnemyTemplates::TreeFile(int kind, bool isBoss) {
  char name[32];
  std::snprintf(name, sizeof name, "bt/%s_%02d.json", isBoss ? "boss" : "enemy", kind + 1);
  return name;
}

namespace {

std::shared_ptr<const eng::TreeAsset> KindTree(
    eng::TreeLoader& loader, const std::string& dataDir, const std::string& file,
    const std::shared_ptr<const eng::TreeAsset>& fallback, std::string& missing) {
  const std::string path = dataDir + "/" + file;
  if (!std::filesystem::exists(path)) {
    missing += (missing.empty() ? "" : ", ") + file;
    return fallback;
  }
  auto result = loader.LoadFile(path);
  if (!result.IsOk()) {
    eng::Log::Error(result.Error + " (the kind runs the standing tree)");
    return fallback;
  }
  return result.Asset;
}

eng::ObjectTemplate KindTemplate(const FighterAssets& assets, int kind, bool isBoss,
                                 const EnemyKindTuning& tuning,
                                 std::shared_ptr<const eng::SkeletonData> aura) {
  eng::ObjectTemplate t;
  t.Name = (isBoss ? "Boss" : "Enemy") + std::to_string(kind + 1);
  t.Build = [assets, kind, isBoss, tuning, aura](eng::GameObject& root) {
    FighterTemplates::Enemy(assets).Build(root);
    auto* hp = root.GetComponent<CharacterHp>();
    hp->MaxHp = hp->CurHp = isBoss ? tuning.BossHp : tuning.Hp;
    hp->IsBoss = isBoss;
    hp->IsShowHpBar = isBoss;
    auto* tag = root.AddComponent<EnemyKind>();
    tag->Type = static_cast<EType>(kind);
    tag->IsBoss = isBoss;
    tag->LookIndex = isBoss ? tuning.BossLookIndex : tuning.LookIndex;
    tag->IsFighterLook = isBoss || tuning.IsFighterLook;
    if (!isBoss || !aura) return;
    // The aura burns behind the body and follows it, flipped with it.
    auto* ac = root.GetComponent<AnimController>();
    eng::GameObject* anim = ac && ac->Anim ? &ac->Anim->GetGameObject() : &root;
    eng::GameObject* fx = root.GetScene().CreateObject("AuraEf", anim);
    fx->GetTransform().SetLocalPosition({0, 0, -0.001f});
    auto* a = fx->AddComponent<eng::SkeletonAnimation>(aura);
    a->GetState().SetAnimation("boss_aura", true);
    auto* r = fx->AddComponent<eng::SkeletonRenderer>();
    r->IsAdditive = true;
    r->SortingOrder = 1;
  };
  return t;
}

}  // namespace

void EnemyTemplates::Build(const FighterAssets& base, const std::string& dataDir,
                           eng::TreeLoader& loader, std::shared_ptr<const eng::SkeletonData> aura,
                           std::vector<eng::ObjectTemplate>& enemies,
                           std::vector<eng::ObjectTemplate>& bosses) {
  enemies.clear();
  bosses.clear();
  const auto& tunings = Tunings();
  std::string missing;
  for (int k = 0; k < kKindCount; ++k) {
    const EnemyKindTuning& tuning = tunings[static_cast<std::size_t>(k)];
    FighterAssets kindAssets = base;
    kindAssets.EnemyTree = KindTree(loader, dataDir, TreeFile(k, false), base.EnemyTree, missing);
    enemies.push_back(KindTemplate(kindAssets, k, false, tuning, aura));
    FighterAssets bossAssets = base;
    bossAssets.EnemyTree = KindTree(loader, dataDir, TreeFile(k, true), base.EnemyTree, missing);
    bosses.push_back(KindTemplate(bossAssets, k, true, tuning, aura));
  }
  if (!missing.empty())
    eng::Log::Warn(dataDir + ": no tree yet for " + missing +
                   "; those kinds run the standing tree");
}

eng::ObjectTemplate EnemyTemplates::MapEnemy(const FighterAssets& base, const std::string& dataDir,
                                             eng::TreeLoader& loader, const std::string& treeFile,
                                             const std::string& name) {
  std::string missing;
  FighterAssets assets = base;
  assets.EnemyTree = KindTree(loader, dataDir, treeFile, base.EnemyTree, missing);
  if (!missing.empty())
    eng::Log::Warn(dataDir + ": no tree " + missing + "; " + name + " runs the standing tree");
  EnemyKindTuning tuning = Tunings().front();
  tuning.LookIndex = -1;  // any enemy look
  eng::ObjectTemplate t = KindTemplate(assets, 0, false, tuning, nullptr);
  t.Name = name;
  auto build = t.Build;
  t.Build = [build](eng::GameObject& root) {
    build(root);
    if (auto* e = root.GetComponent<Enemy>()) e->IsReadyOnMap = true;
  };
  return t;
}

}  // namespace torvik
