/*
 * Loads libraries through SDL and ties each handle to one object, which Open creates, Find
 * searches and the destructor unloads.
 */
#include "engine/platform/SharedLibrary.h"

#include <SDL.h>

namespace eng {

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const char* name, std::string& error) {
  void* handle = SDL_LoadObject(name);
  if (!handle) {
    error = std::string(name) + " could not be loaded: " + SDL_GetError();
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle, name));
}

std::string SharedLibrary::SdlCompanionFile(const std::string& name) {
#if defined(_WIN32)
  return name + ".dll";
#elif defined(__APPLE__)
  return "lib" + name + "-2.0.0.dylib";
#else
  return "lib" + name + "-2.0.so.0";
#endif
}

// Function pointers obtained through Bind must not be called after this.
SharedLibrary::~SharedLibrary() { SDL_UnloadObject(_handle); }

void* SharedLibrary::Find(const char* symbol, std::string& error) const {
  void* address = SDL_LoadFunction(_handle, symbol);
  if (!address) error = _name + " has no " + symbol + ": " + SDL_GetError();
  return address;
}

}  // namespace eng
