#pragma once
// Synthesised clips kept on disk between runs, so a start-up reads its sounds instead of making
// them again. One file per key (a hash of everything that shapes the sound: recipes, synthesiser,
// build); a file is only believed when its envelope (CacheFile), every clip's name and loop flag
// and its length agree, and anything else is ignored and written afresh.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/data/CacheFile.h"

namespace eng {

class ClipCache {
 public:
  struct Expected {
    std::string_view Name;
    bool IsLoop = false;
  };

  // `dir` is the cache folder; the file within it is named after the key.
  ClipCache(std::filesystem::path dir, std::uint64_t key);

  std::filesystem::path Path() const { return _file.Path(); }

  // Adds the cached clips to `library` in the expected order and returns true, or adds nothing
  // and returns false when the file is missing, unreadable, of another key or damaged in any way.
  bool Load(const std::vector<Expected>& expected, ClipLibrary& library) const;
  // Writes the library's clips under this key and removes the files of other keys. False when
  // it cannot.
  bool Save(const ClipLibrary& library) const;

 private:
  CacheFile _file;
};

}  // namespace eng
