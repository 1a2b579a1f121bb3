// The --script parser: timed control actions, one JSON object per line.
#include "engine/input/InputControls.h"
#include "engine/input/ScriptedSource.h"
#include "game/controls/FightControls.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built on the first input and kept for the later ones, so registration runs once per process.
  static eng::InputControls controls = [] {
    eng::InputControls c;
    if (!torvik::FightControls::Register(c)) std::abort();
    return c;
  }();
  eng::ScriptedSource script(controls);
  const auto error = script.LoadFromString(fuzz::Text(data, size), fuzz::kSource);
  // The parser returns an error only on failure, hence the negation, and the error is read only
  // when present.
  fuzz::ExpectLocated(!error, error ? error->ToString() : std::string());
  return 0;
}
