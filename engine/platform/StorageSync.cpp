#include "engine/platform/StorageSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

void StorageSync::AfterWrite() {
#ifdef __EMSCRIPTEN__
  // The page's script mounts the storage and coalesces requests while a sync runs.
  EM_ASM({
    if (Module.persistStorage) Module.persistStorage();
  });
#endif
}

}  // namespace eng
