/*
 * Turns the tuning file and the tree files into object templates for enemies, bosses and enemies
 * placed by the map. Tunings are read and checked as a whole, then KindTree finds a behaviour tree
 * for each template and KindTemplate packs both into a Build function that runs later, when an
 * object is made. A bad tuning file stops Build, while MapEnemy carries on with default values. A
 * tree that can't be used never stops either; the tree in the base assets takes its place.
 */
#include "game/enemies/EnemyTemplates.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/bt/TreeLoader.h"
#include "engine/data/JsonFault.h"
#include "engine/data/JsonFile.h"
#include "engine/data/JsonReader.h"
#include "engine/platform/Log.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/EnemyKind.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/Enemy.h"

namespace torvik {

// Gives all rows or none: any fault empties `out`. Faults are collected rather than stopping at
// the first, so one run can report several.
bool EnemyTemplates::ParseTunings(const std::string& text, const std::string& source,
                                  std::vector<EnemyKindTuning>& out,
                                  std::vector<std::string>& errors) {
  out.clear();
  // The caller's list may already hold errors; only growth past this count makes this parse fail.
  const std::size_t before = errors.size();
  nlohmann::json root;
  if (!eng::JsonFile::Parse(text, source, root, errors)) return false;
  eng::JsonReader file(root, source, "", errors);
  file.SetRequired(true);
  const nlohmann::json* kinds = file.Array("Kinds");
  file.RefuseUnknownFields();
  if (!kinds) return false;
  if (kinds->size() != kKindCount)
    file.Fail("Kinds", "expected " + std::to_string(kKindCount) + " kinds, got " +
                           std::to_string(kinds->size()));
  // Bounded by both sizes, so a list of the wrong length still has its rows checked. With 12 rows
  // the first 10 are read, and the count error makes the result false anyway.
  for (std::size_t i = 0; i < kinds->size() && i < kKindCount; ++i) {
    eng::JsonReader r((*kinds)[i], source, file.PointerOf("Kinds", i), errors);
    r.SetRequired(true);
    // The kind's number is written out so a row can be found by eye; it must match its place.
    int number = static_cast<int>(i) + 1;
    // Lower and upper limit are the same, so the third row accepts only 3.
    r.Int("Kind", number, static_cast<int>(i) + 1, static_cast<int>(i) + 1);
    EnemyKindTuning t;
    r.Float("Hp", t.Hp, 1);
    r.Float("BossHp", t.BossHp, 1);
    r.Int("Look", t.LookIndex, 0);
    r.Bool("IsFighterLook", t.IsFighterLook);
    r.Int("BossLook", t.BossLookIndex, 0);
    r.RefuseUnknownFields();
    out.push_back(t);
  }
  if (errors.size() != before) {
    out.clear();
    return false;
  }
  return true;
}

bool EnemyTemplates::LoadTunings(const std::string& dataDir, std::vector<EnemyKindTuning>& out,
                                 std::vector<std::string>& errors) {
  const std::string path = dataDir + "/" + kTuningFile;
  std::string text;
  if (!eng::JsonFile::ReadText(path, text, errors)) {
    out.clear();
    return false;
  }
  return ParseTunings(text, path, out, errors);
}

// `kind` counts from 0 and the file from 1, padded to two digits: kind 9 gives "bt/enemy_10.json".
std::string EnemyTemplates::TreeFile(int kind, bool isBoss) {
  char name[32];
  std::snprintf(name, sizeof name, "bt/%s_%02d.json", isBoss ? "boss" : "enemy", kind + 1);
  return name;
}

namespace {

// Returns the loaded tree or `fallback`. An absent file is only added to `missing`, so that the
// caller can warn once for the whole list; a file that exists but doesn't load is logged here at
// once.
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
  // Captured by value, because the function runs after the locals of Build and MapEnemy are gone.
  t.Build = [assets, kind, isBoss, tuning, aura](eng::GameObject& root) {
    // Must come first: it makes the body whose CharacterHp is fetched and written next.
    FighterTemplates::Enemy(assets).Build(root);
    auto* hp = root.GetComponent<CharacterHp>();
    // Both are set, so the fighter starts with full hit points.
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
    // Hangs on the animated object when there is one, otherwise on the root.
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

// Fills both lists in step, so index k is the same kind in each. When the tunings are refused,
// both lists are left empty.
bool EnemyTemplates::Build(const FighterAssets& base, const std::string& dataDir,
                           eng::TreeLoader& loader, std::shared_ptr<const eng::SkeletonData> aura,
                           std::vector<eng::ObjectTemplate>& enemies,
                           std::vector<eng::ObjectTemplate>& bosses, std::string& error) {
  enemies.clear();
  bosses.clear();
  std::vector<EnemyKindTuning> tunings;
  std::vector<std::string> errors;
  if (!LoadTunings(dataDir, tunings, errors)) {
    error = errors.front();
    return false;
  }
  std::string missing;
  for (int k = 0; k < kKindCount; ++k) {
    // In range because a successful load holds exactly kKindCount rows.
    const EnemyKindTuning& tuning = tunings[static_cast<std::size_t>(k)];
    // Each template gets its own copy of the assets, so changing the tree leaves `base` and the
    // other templates as they were.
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
  return true;
}

eng::ObjectTemplate EnemyTemplates::MapEnemy(const FighterAssets& base, const std::string& dataDir,
                                             eng::TreeLoader& loader, const std::string& treeFile,
                                             const std::string& name) {
  std::string missing;
  FighterAssets assets = base;
  assets.EnemyTree = KindTree(loader, dataDir, treeFile, base.EnemyTree, missing);
  if (!missing.empty())
    eng::Log::Warn(dataDir + ": no tree " + missing + "; " + name + " runs the standing tree");
  std::vector<EnemyKindTuning> tunings;
  std::vector<std::string> errors;
  if (!LoadTunings(dataDir, tunings, errors)) eng::Log::Error(errors.front());
  // A failed load leaves the list empty, and the struct's own defaults apply, such as 100 hit
  // points.
  EnemyKindTuning tuning = tunings.empty() ? EnemyKindTuning{} : tunings.front();
  tuning.LookIndex = -1;  // any enemy look
  eng::ObjectTemplate t = KindTemplate(assets, 0, false, tuning, nullptr);
  t.Name = name;
  // The first function is copied out before t.Build is replaced, so the new one can call it and
  // then set the flag on the finished body.
  auto build = t.Build;
  t.Build = [build](eng::GameObject& root) {
    build(root);
    if (auto* e = root.GetComponent<Enemy>()) e->IsReadyOnMap = true;
  };
  return t;
}

}  // namespace torvik
