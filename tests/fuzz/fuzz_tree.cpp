// Behaviour trees, against the fight's tasks.
#include "engine/bt/TaskRegistry.h"
#include "engine/bt/TreeLoader.h"
#include "game/boot/FightTasks.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static eng::TaskRegistry registry = [] {
    eng::TaskRegistry r;
    torvik::RegisterFightTasks(r);
    return r;
  }();
  // The loader is built on registry, so registry has to be initialised first. Both are static,
  // which lets one registration of the tasks serve all later inputs.
  static eng::TreeLoader loader(registry);
  const auto result = loader.Parse(fuzz::Text(data, size), fuzz::kSource);
  fuzz::ExpectLocated(result.IsOk(), result.Error);
  return 0;
}
