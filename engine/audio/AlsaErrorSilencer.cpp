#include "engine/audio/AlsaErrorSilencer.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__
// A browser has no ALSA, nor shared libraries to open.
void AlsaErrorSilencer::Install() {}
#else
namespace {

// The library's handler type: file, line, function, error, then a printf format and arguments.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetHandler = int (*)(AlsaErrorHandler);

void Drop(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void AlsaErrorSilencer::Install() {
  static bool isInstalled = false;
  if (isInstalled) return;
  isInstalled = true;
  // The same copy SDL opens later: the library is never unloaded once opened here.
  void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!library) return;
  if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler")))
    set(&Drop);
}
#endif

}  // namespace eng
