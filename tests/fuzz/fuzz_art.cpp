// The art tables: skins and stages.
#include "game/art/SkinTable.h"
#include "game/art/StageTable.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  std::string error;
  torvik::SkinTable skins;
  fuzz::ExpectLocated(skins.LoadFromText(text, fuzz::kSource, error), error);
  // Emptied so that a message left by the skin table cannot satisfy the check on the stage table.
  error.clear();
  torvik::StageTable stages;
  fuzz::ExpectLocated(stages.LoadFromText(text, fuzz::kSource, error), error);
  return 0;
}
