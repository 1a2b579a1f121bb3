// The big boss catalogue.
#include "game/bosses/BigBossCatalog.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  torvik::BigBossCatalog catalog;
  std::vector<std::string> errors;
  // A refusal must leave at least one error, and each must start with kSource, or ExpectLocated
  // aborts.
  fuzz::ExpectLocated(catalog.Parse(fuzz::Text(data, size), fuzz::kSource, errors), errors);
  return 0;
}
