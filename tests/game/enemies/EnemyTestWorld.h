#pragma once
// A booted game with one enemy whose behaviour tree the test chooses, and the small fakes the
// enemy tests share: a stand-in for the ultimate task (it belongs to the big moves) and decision
// recipes whose rolls are rigged to one value.
#include <memory>
#include <string>
#include <string_view>

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/FieldSet.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/bt/TreeLoader.h"
#include "game/GameHarness.h"
#include "game/actions/BaseAction.h"
#include "game/boot/GameAssets.h"
#include "game/fighters/BaseEnemy.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/FighterBrain.h"

namespace torvik::testing {

// Ends an ultimate at once, so a tree that names the ultimate task loads and runs in tests.
class StandInUltimate : public BaseAction {
 public:
  static inline int Runs = 0;

 protected:
  eng::TaskStatus OnUpdate() override {
    if (Owner->characterState != CharacterState::Ulitimate) return eng::TaskStatus::Success;
    ++Runs;
    Owner->characterState = CharacterState::Idle;
    return eng::TaskStatus::Success;
  }
};

// Every roll of the recipe R draws `Value`; everything else is R itself.
struct RiggedRoll {
  static inline int Value = 0;
};
template <class R>
class Rigged : public R {
 public:
  // The recipe's own tree fields, so a rigged recipe takes the same overrides.
  static void DeclareFields(eng::FieldSet<Rigged>& f) {
    if constexpr (requires { &R::DelayNormalSkill; })
      f.Float("DelayNormalSkill", &Rigged::DelayNormalSkill);
    if constexpr (requires { &R::IsBigBoss; }) f.Bool("IsBigBoss", &Rigged::IsBigBoss);
  }

 protected:
  int DrawPercent() override { return RiggedRoll::Value; }
};

inline void EnsureUltimateTask(eng::TaskRegistry& registry) {
  if (!registry.Has("UltimateAction")) registry.Register<StandInUltimate>("UltimateAction");
}

// A one-enemy fight at a frame time of 1/64 s (so timers compare exactly) whose enemy runs the
// tree the test gives it instead of the plain strip's.
class EnemyTestWorld {
 public:
  explicit EnemyTestWorld(std::uint64_t seed = 1, float dt = 1.f / 64)
      : Harness(Options(), seed, dt) {
    EnsureUltimateTask(Tasks());
    Harness.Tick();
  }

  static GameBootOptions Options() {
    GameBootOptions o;
    o.EnemyCount = 1;
    o.Fighter = 1;
    return o;
  }

  eng::TaskRegistry& Tasks() { return Harness.World().Assets->Tasks; }
  Enemy& Foe() { return Harness.EnemyAt(0); }

  // The enemy's tree becomes the one in `path` (under data/), loaded against the game's tasks.
  eng::BehaviorTree& UseTreeFile(const std::string& path) {
    eng::TreeLoader loader(Tasks());
    auto result = loader.LoadFile(std::string(TORVIK_DATA_DIR) + "/" + path);
    if (!result.IsOk()) throw std::runtime_error(result.Error);
    return UseAsset(result.Asset);
  }

  // The enemy's tree becomes `json`, checked against `registry` (the game's tasks by default).
  eng::BehaviorTree& UseTreeText(std::string_view json,
                                 const eng::TaskRegistry* registry = nullptr) {
    eng::TreeLoader loader(registry ? *registry : Tasks());
    auto result = loader.Parse(json, "test tree");
    if (!result.IsOk()) throw std::runtime_error(result.Error);
    return UseAsset(result.Asset);
  }

  // A tree of one task, ticked every frame.
  eng::BehaviorTree& UseTask(std::string_view name) {
    return UseTreeText(R"({"root": {"type": "Task", "name": ")" + std::string(name) + R"("}})");
  }

  GameHarness Harness;

 private:
  eng::BehaviorTree& UseAsset(std::shared_ptr<const eng::TreeAsset> asset) {
    auto& obj = Foe().GetGameObject();
    if (_brain) {
      _brain->SetEnabled(false);
    } else if (auto* own = obj.GetComponent<FighterBrain>()) {
      own->SetEnabled(false);
    }
    _brain = obj.AddComponent<FighterBrain>(std::move(asset));
    return *_brain->Tree();
  }
  FighterBrain* _brain = nullptr;
};

}  // namespace torvik::testing
