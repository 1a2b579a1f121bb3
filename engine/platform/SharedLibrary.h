#pragma once
// A shared library opened while the game runs rather than linked into the program, for a
// library only some runs need (the mixer only with sound, the PNG writer only for a
// screenshot): a run that never uses it never maps it, nor the dozens of libraries it pulls in.
#include <memory>
#include <string>

namespace eng {

class SharedLibrary {
 public:
  // Null with `error` saying why when the library cannot be opened.
  static std::unique_ptr<SharedLibrary> Open(const char* name, std::string& error);
  // The file an SDL 2 companion library ("SDL2_mixer", "SDL2_image") has on this system.
  static std::string SdlCompanionFile(const std::string& name);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Sets `function` to the library's `symbol`; false, with `error` naming it, when missing.
  template <class Function>
  bool Bind(Function*& function, const char* symbol, std::string& error) const {
    function = reinterpret_cast<Function*>(Find(symbol, error));
    return function != nullptr;
  }

 private:
  SharedLibrary(void* handle, std::string name) : _handle(handle), _name(std::move(name)) {}
  void* Find(const char* symbol, std::string& error) const;

  void* _handle = nullptr;
  std::string _name;
};

}  // namespace eng
