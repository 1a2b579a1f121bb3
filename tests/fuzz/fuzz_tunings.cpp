// The enemy kind tunings.
#include "game/enemies/EnemyTemplates.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> errors;
  std::vector<torvik::EnemyKindTuning> tunings;
  // errors is passed by reference, so the check sees what ParseTunings wrote, whatever order the
  // arguments are evaluated in.
  fuzz::ExpectLocated(
      torvik::EnemyTemplates::ParseTunings(fuzz::Text(data, size), fuzz::kSource, tunings, errors),
      errors);
  return 0;
}
