#pragma once
// One file of something the game can make again (synthesised sounds, skeletons in binary form),
// kept in the cache folder between runs so a start-up reads it instead of making it. The file is
// named after its kind and key: "<prefix><16 hex digits of the key>.bin". Around the body it holds
// an 8-byte magic, a format version, the key (a hash of everything the body was made from) and a
// checksum over all of it; a file is only believed when every one of these agrees, and anything
// else reads as absent, to be made and written afresh.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class CacheFile {
 public:
  using Magic = std::array<char, 8>;

  CacheFile(std::filesystem::path dir, std::string prefix, Magic magic, std::uint32_t version,
            std::uint64_t key);

  std::filesystem::path Path() const;
  std::uint64_t Key() const { return _key; }

  // The body of the file, or false when it is missing, unreadable, of another kind, version or
  // key, or damaged in any way (the reason goes to the log).
  bool Read(std::string& body) const;
  // Writes the body through a temporary file renamed over the old one, so a crash mid-write
  // leaves no half file behind, then removes this prefix's files of other keys (they belong to
  // data or builds that are gone). False, with a warning in the log, when it cannot.
  bool Write(std::string_view body) const;

  // 64-bit hash of bytes, chained through `seed`: the keys of cached things and the checksums.
  static std::uint64_t Hash(const void* data, std::size_t size, std::uint64_t seed = 0);
  static std::uint64_t HashText(std::string_view text, std::uint64_t seed = 0) {
    return Hash(text.data(), text.size(), seed);
  }

 private:
  bool IsOtherKeysFile(const std::filesystem::path& path) const;

  std::filesystem::path _dir;
  std::string _prefix;
  Magic _magic;
  std::uint32_t _version;
  std::uint64_t _key;
};

}  // namespace eng
