/*
 * Stores one body on disk as header, body and checksum, and hands it back only when the whole file
 * agrees. Write builds the image in memory, hashes it, saves it beside the target and renames it
 * into place; Read takes the same layout apart, checksum first. Both spell the layout out by hand,
 * so they must change together. The key serves as file name, header field and hash seed.
 */
#include "engine/data/CacheFile.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/data/ByteReader.h"
#include "engine/data/ByteWriter.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Log.h"

namespace eng {

namespace {

constexpr const char* kSuffix = ".bin";
constexpr std::size_t kKeyDigits = 16;
// Far above what anything cached takes (a few megabytes): a larger file is not ours.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;
// 8 + 4 + 8 = 20 bytes. The sizes are summed because the values are appended without gaps, while a
// struct of them could be padded to 24.
constexpr std::size_t kHeaderBytes =
    sizeof(CacheFile::Magic) + sizeof(std::uint32_t) + sizeof(std::uint64_t);

}  // namespace

CacheFile::CacheFile(std::filesystem::path dir, std::string prefix, Magic magic,
                     std::uint32_t version, std::uint64_t key)
    : _dir(std::move(dir)),
      _prefix(std::move(prefix)),
      _magic(magic),
      _version(version),
      _key(key) {}

std::filesystem::path CacheFile::Path() const {
  char key[kKeyDigits + 1];
  // Padding with zeros fixes the length, which IsOtherKeysFile counts on: key 0x2a becomes
  // "000000000000002a".
  std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(_key));
  return _dir / (_prefix + key + kSuffix);
}

std::uint64_t CacheFile::Hash(const void* data, std::size_t size, std::uint64_t seed) {
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
  const auto* bytes = static_cast<const unsigned char*>(data);
  // The length enters the start value, so under one seed inputs of different sizes start from
  // different states.
  std::uint64_t h = seed ^ (size * kMul);
  std::size_t i = 0;
  // Whole words first, then the rest byte by byte: 20 bytes make two words and four single steps.
  for (; i + 8 <= size; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, bytes + i, 8);
    h = (h ^ w) * kMul;
    h ^= h >> 29;
  }
  for (; i < size; ++i) {
    h = (h ^ bytes[i]) * kMul;
    h ^= h >> 29;
  }
  h ^= h >> 32;
  h *= kMul;
  return h ^ (h >> 29);
}

bool CacheFile::Read(std::string& body) const {
  const std::filesystem::path path = Path();
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return false;  // not made yet: nothing to say
  auto reject = [&](const char* why) {
    Log::Info("cache " + path.string() + " ignored: " + why);
    return false;
  };
  // The smallest file is 20 + 8 = 28 bytes, with an empty body. Without this check the subtraction
  // for `end` could wrap round.
  if (size < kHeaderBytes + sizeof(std::uint64_t) || size > kMaxFileBytes) return reject("size");
  std::string bytes(static_cast<std::size_t>(size), '\0');
  {
    std::ifstream in(path, std::ios::binary);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
      return reject("unreadable");
  }
  // The checksum closes the file and covers everything before it.
  const std::size_t end = bytes.size() - sizeof(std::uint64_t);
  std::uint64_t checksum;
  std::memcpy(&checksum, bytes.data() + end, sizeof checksum);
  // The seed is this object's own key, so a file written under another key normally fails here,
  // before its header is looked at.
  if (Hash(bytes.data(), end, _key) != checksum) return reject("checksum");
  ByteReader r(bytes.data(), end);
  Magic magic;
  std::uint32_t version = 0;
  std::uint64_t key = 0;
  if (!r.Bytes(magic.data(), magic.size()) || magic != _magic || !r.Get(version) ||
      version != _version || !r.Get(key) || key != _key)
    return reject("header");
  // The checksum goes first, while `end` still counts from the front of the file. `body` is
  // assigned only after every check, so a rejected file leaves it as it was.
  bytes.resize(end);
  bytes.erase(0, kHeaderBytes);
  body = std::move(bytes);
  return true;
}

bool CacheFile::Write(std::string_view body) const {
  if (!AppPaths::EnsureDir(_dir)) return false;
  ByteWriter out;
  out.Reserve(kHeaderBytes + body.size() + sizeof(std::uint64_t));
  out.Bytes(_magic.data(), _magic.size());
  out.Put(_version);
  out.Put(_key);
  out.Bytes(body.data(), body.size());
  // The hash is computed before Put appends it, so it covers header and body but not itself.
  out.Put(Hash(out.Out().data(), out.Out().size(), _key));

  const std::filesystem::path path = Path();
  std::filesystem::path temp = path;
  temp += ".tmp" + std::to_string(::getpid());
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    // Flushing here brings a failed write to light before the rename; leaving the block closes the
    // file.
    if (!file.write(out.Out().data(), static_cast<std::streamsize>(out.Out().size())) ||
        !file.flush()) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      Log::Warn("cache: cannot write " + temp.string());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    Log::Warn("cache: cannot write " + path.string());
    return false;
  }
  // Old files go only after the rename has succeeded, so a failed write removes none of them.
  for (const auto& entry : std::filesystem::directory_iterator(_dir, ec))
    if (IsOtherKeysFile(entry.path())) std::filesystem::remove(entry.path(), ec);
  return true;
}

// Exactly "<prefix><16 hex digits>.bin" of another key: a longer prefix that starts with this
// one ("skeleton-fighter-" and "skeleton-fighter-2-") and temporaries of a write going on now
// are left alone.
bool CacheFile::IsOtherKeysFile(const std::filesystem::path& path) const {
  const std::string name = path.filename().string();
  const std::size_t suffix = std::strlen(kSuffix);
  if (name.size() != _prefix.size() + kKeyDigits + suffix || name.rfind(_prefix, 0) != 0 ||
      name.compare(name.size() - suffix, suffix, kSuffix) != 0)
    return false;
  for (std::size_t i = _prefix.size(); i < _prefix.size() + kKeyDigits; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
  return path != Path();
}

}  // namespace eng
