// The touch layout file.
#include "engine/input/InputControls.h"
#include "game/controls/FightControls.h"
#include "game/controls/TouchLayoutFile.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The controls are registered once, on the first input, and reused after that. A failed
  // registration aborts at once, so no layout is ever parsed against a set that did not register.
  static eng::InputControls controls = [] {
    eng::InputControls c;
    if (!torvik::FightControls::Register(c)) std::abort();
    return c;
  }();
  std::vector<std::string> errors;
  torvik::TouchLayoutFile layout;
  fuzz::ExpectLocated(torvik::TouchLayoutFile::Parse(fuzz::Text(data, size), fuzz::kSource,
                                                     controls, layout, errors),
                      errors);
  return 0;
}
