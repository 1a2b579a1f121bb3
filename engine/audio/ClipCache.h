#pragma once
// Synthesised clips kept on disk between runs, so a start-up reads its sounds instead of making
// them again. One file per key (a hash of everything that shapes the sound: recipes, synthesiser,
// build); a file is only believed when its header, its key, every clip's name and loop flag and
// a checksum over the whole of it agree, and anything else is ignored and written afresh.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/ClipLibrary.h"

namespace eng {

class ClipCache {
 public:
  struct Expected {
    std::string_view Name;
    bool IsLoop = false;
  };

  // `dir` is the cache folder; the file within it is named after the key.
  ClipCache(std::filesystem::path dir, std::uint64_t key);

  std::filesystem::path Path() const;

  // Adds the cached clips to `library` in the expected order and returns true, or adds nothing
  // and returns false when the file is missing, unreadable, of another key or damaged in any way.
  bool Load(const std::vector<Expected>& expected, ClipLibrary& library) const;
  // Writes the library's clips under this key (through a temporary file, so a crash mid-write
  // leaves no half file behind) and removes the files of other keys. False when it cannot.
  bool Save(const ClipLibrary& library) const;

  // 64-bit hash of bytes, chained through `seed`: the key of a set of recipes and the checksum
  // of a file.
  static std::uint64_t Hash(const void* data, std::size_t size, std::uint64_t seed = 0);
  static std::uint64_t HashText(std::string_view text, std::uint64_t seed = 0) {
    return Hash(text.data(), text.size(), seed);
  }

 private:
  std::filesystem::path _dir;
  std::uint64_t _key;
};

}  // namespace eng
