#include <cstdio>

#include "app/Session.h"

namespace app {

int RunWindow(const RunOptions& options) {
  // The window arrives with the renderer; until then the game runs headless.
  std::fprintf(stderr, "torvik: no window yet, running headless\n");
  return RunHeadless(options);
}

}  // namespace app
