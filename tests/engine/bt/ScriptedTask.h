#pragma once
// A leaf task for tests that answers a script of statuses and writes every hook it goes through
// into the log its tree's owner carries, so a test can read back exactly what ran, and in what
// order.
#include <string>
#include <vector>

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/FieldSet.h"
#include "engine/bt/Task.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/bt/TreeLoader.h"

namespace bttest {

struct EventLog {
  std::vector<std::string> Events;

  // The entries that start with `prefix`, e.g. "A." for everything task A did.
  std::vector<std::string> Of(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& event : Events) {
      if (event.rfind(prefix, 0) == 0) out.push_back(event);
    }
    return out;
  }
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : Events) n += e == event ? 1 : 0;
    return n;
  }
};

// Script letters: S success, F failure, R running, one per update; the last letter repeats. The
// cursor runs on across runs, so "RSF" means: running, then success, then failure every time after.
class ScriptedTask : public eng::Task {
 public:
  std::string Id = "?";
  std::string Script = "S";
  // Fields of each type for the asset tests; the values only matter to those tests.
  float Speed = 1.5f;
  int Hits = 2;
  bool IsArmed = false;
  // Asks its own tree to abort from inside this update, as a dying fighter's task would.
  bool IsAbortingTree = false;

  static void DeclareFields(eng::FieldSet<ScriptedTask>& fields) {
    fields.String("Id", &ScriptedTask::Id);
    fields.String("Script", &ScriptedTask::Script);
    fields.Float("Speed", &ScriptedTask::Speed);
    fields.Int("Hits", &ScriptedTask::Hits);
    fields.Bool("IsArmed", &ScriptedTask::IsArmed);
    fields.Bool("IsAbortingTree", &ScriptedTask::IsAbortingTree);
  }

  int Updates = 0;

 protected:
  void OnAwake() override { Log("awake"); }
  void OnStart() override { Log("start"); }
  eng::TaskStatus OnUpdate() override {
    Log("update");
    if (IsAbortingTree) Tree()->Abort();
    char letter = Script.empty() ? 'S' : Script[std::min<std::size_t>(Updates, Script.size() - 1)];
    ++Updates;
    switch (letter) {
      case 'F':
        return eng::TaskStatus::Failure;
      case 'R':
        return eng::TaskStatus::Running;
      default:
        return eng::TaskStatus::Success;
    }
  }
  void OnEnd(bool isAborted) override { Log(isAborted ? "abort" : "end"); }

 private:
  void Log(const char* what) {
    if (auto* log = Owner<EventLog>()) log->Events.push_back(Id + "." + what);
  }
};

// A second task type, so that type lookups and per-type fields have something to tell apart.
class OtherTask : public eng::Task {
 public:
  float Range = 4.0f;
  static void DeclareFields(eng::FieldSet<OtherTask>& fields) {
    fields.Float("Range", &OtherTask::Range);
  }

 protected:
  eng::TaskStatus OnUpdate() override { return eng::TaskStatus::Success; }
};

inline eng::TaskRegistry MakeRegistry() {
  eng::TaskRegistry registry;
  registry.Register<ScriptedTask>("Scripted");
  registry.Register<OtherTask>("Other");
  return registry;
}

// Shorthand for a scripted leaf in a JSON tree written inside a test.
inline std::string Leaf(const std::string& id, const std::string& script) {
  return R"({"type":"Task","name":"Scripted","fields":{"Id":")" + id + R"(","Script":")" + script +
         R"("}})";
}

}  // namespace bttest
