#include "engine/audio/ClipCache.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/platform/AppPaths.h"
#include "engine/platform/Log.h"

namespace eng {

namespace {

constexpr char kMagic[8] = {'T', 'V', 'K', 'C', 'L', 'I', 'P', 'S'};
constexpr std::uint32_t kVersion = 1;
constexpr const char* kPrefix = "sounds-";
constexpr const char* kSuffix = ".bin";
// Far above what the game's sounds take (a few megabytes): a larger file is not ours.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

// Reads fixed-size values from a byte range, failing (and staying failed) past its end.
class Reader {
 public:
  Reader(const char* data, std::size_t size) : _data(data), _size(size) {}
  template <class T>
  bool Get(T& out) {
    return Bytes(&out, sizeof out);
  }
  bool Bytes(void* out, std::size_t n) {
    if (!_ok || n > _size - _at) return _ok = false;
    std::memcpy(out, _data + _at, n);
    _at += n;
    return true;
  }
  bool Skip(std::size_t n, const char*& where) {
    if (!_ok || n > _size - _at) return _ok = false;
    where = _data + _at;
    _at += n;
    return true;
  }
  std::size_t Left() const { return _size - _at; }

 private:
  const char* _data;
  std::size_t _size;
  std::size_t _at = 0;
  bool _ok = true;
};

template <class T>
void Put(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

bool IsCacheFile(const std::filesystem::path& p) {
  const std::string name = p.filename().string();
  return name.rfind(kPrefix, 0) == 0 && name.size() > std::strlen(kSuffix) &&
         name.compare(name.size() - std::strlen(kSuffix), std::string::npos, kSuffix) == 0;
}

}  // namespace

ClipCache::ClipCache(std::filesystem::path dir, std::uint64_t key)
    : _dir(std::move(dir)), _key(key) {}

std::filesystem::path ClipCache::Path() const {
  char name[48];
  std::snprintf(name, sizeof name, "%s%016llx%s", kPrefix, static_cast<unsigned long long>(_key),
                kSuffix);
  return _dir / name;
}

std::uint64_t ClipCache::Hash(const void* data, std::size_t size, std::uint64_t seed) {
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::uint64_t h = seed ^ (size * kMul);
  std::size_t i = 0;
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

bool ClipCache::Load(const std::vector<Expected>& expected, ClipLibrary& library) const {
  const std::filesystem::path path = Path();
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size < sizeof kMagic + sizeof(std::uint64_t) || size > kMaxFileBytes) return false;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  {
    std::ifstream in(path, std::ios::binary);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
  }
  auto reject = [&](const char* why) {
    Log::Info("sound cache " + path.string() + " ignored: " + why);
    return false;
  };
  // The checksum closes the file and covers everything before it.
  const std::size_t body = bytes.size() - sizeof(std::uint64_t);
  std::uint64_t checksum;
  std::memcpy(&checksum, bytes.data() + body, sizeof checksum);
  if (Hash(bytes.data(), body, _key) != checksum) return reject("checksum");

  Reader r(bytes.data(), body);
  char magic[sizeof kMagic];
  std::uint32_t version = 0, count = 0;
  std::uint64_t key = 0;
  if (!r.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 ||
      !r.Get(version) || version != kVersion || !r.Get(key) || key != _key || !r.Get(count) ||
      count != expected.size())
    return reject("header");
  std::vector<std::vector<std::int16_t>> pcm(expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    std::uint32_t nameLength = 0, isLoop = 0;
    std::uint64_t samples = 0;
    const char* name = nullptr;
    const char* data = nullptr;
    if (!r.Get(nameLength) || !r.Skip(nameLength, name) ||
        std::string_view(name, nameLength) != expected[i].Name || !r.Get(isLoop) ||
        (isLoop != 0) != expected[i].IsLoop || !r.Get(samples) ||
        samples > r.Left() / sizeof(std::int16_t) || !r.Skip(samples * sizeof(std::int16_t), data))
      return reject("clip list");
    pcm[i].resize(samples);
    std::memcpy(pcm[i].data(), data, samples * sizeof(std::int16_t));
  }
  if (r.Left() != 0) return reject("trailing bytes");
  for (std::size_t i = 0; i < expected.size(); ++i)
    library.Add(std::string(expected[i].Name), std::move(pcm[i]), expected[i].IsLoop);
  return true;
}

bool ClipCache::Save(const ClipLibrary& library) const {
  if (!AppPaths::EnsureDir(_dir)) return false;
  std::string out;
  std::size_t total = 64;
  for (const AudioClip& clip : library.Clips())
    total += 16 + clip.Name.size() + clip.Pcm.size() * sizeof(std::int16_t);
  out.reserve(total);
  out.append(kMagic, sizeof kMagic);
  Put(out, kVersion);
  Put(out, _key);
  Put(out, static_cast<std::uint32_t>(library.Count()));
  for (const AudioClip& clip : library.Clips()) {
    Put(out, static_cast<std::uint32_t>(clip.Name.size()));
    out += clip.Name;
    Put(out, static_cast<std::uint32_t>(clip.IsLoop ? 1 : 0));
    Put(out, static_cast<std::uint64_t>(clip.Pcm.size()));
    out.append(reinterpret_cast<const char*>(clip.Pcm.data()),
               clip.Pcm.size() * sizeof(std::int16_t));
  }
  Put(out, Hash(out.data(), out.size(), _key));

  const std::filesystem::path path = Path();
  std::filesystem::path temp = path;
  temp += ".tmp" + std::to_string(::getpid());
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file.write(out.data(), static_cast<std::streamsize>(out.size())) || !file.flush()) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      Log::Warn("sound cache: cannot write " + temp.string());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    Log::Warn("sound cache: cannot write " + path.string());
    return false;
  }
  // Files of other keys belong to builds whose sounds are gone; they would only take room.
  for (const auto& entry : std::filesystem::directory_iterator(_dir, ec)) {
    if (entry.path() != path && IsCacheFile(entry.path()) &&
        entry.path().filename().string().find(".tmp") == std::string::npos)
      std::filesystem::remove(entry.path(), ec);
  }
  return true;
}

}  // namespace eng
