/*
 * Stores a clip library as one flat byte body and reads it back, with CacheFile given the magic,
 * version and key to go around it. Save writes the clip count, then for each clip its name, a
 * 32-bit loop flag, a 64-bit sample count and the raw 16-bit samples. Load reads the same fields
 * in the same order, so the two must change together.
 */
#include "engine/audio/ClipCache.h"

#include <cstring>

#include "engine/data/ByteReader.h"
#include "engine/data/ByteWriter.h"
#include "engine/platform/Log.h"

namespace eng {

namespace {

constexpr CacheFile::Magic kMagic = {'T', 'V', 'K', 'C', 'L', 'I', 'P', 'S'};
constexpr std::uint32_t kVersion = 1;

}  // namespace

ClipCache::ClipCache(std::filesystem::path dir, std::uint64_t key)
    : _file(std::move(dir), "sounds-", kMagic, kVersion, key) {}

bool ClipCache::Load(const std::vector<Expected>& expected, ClipLibrary& library) const {
  std::string body;
  if (!_file.Read(body)) return false;
  ByteReader r(body);
  std::uint32_t count = 0;
  if (!r.Get(count) || count != expected.size()) {
    Log::Info("sound cache " + Path().string() + " ignored: another clip list");
    return false;
  }
  // Decoded samples wait here until the whole body has been checked, so a fault in the last clip
  // still leaves the library untouched.
  std::vector<std::vector<std::int16_t>> pcm(expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    std::string_view name;
    std::uint32_t isLoop = 0;
    std::uint64_t samples = 0;
    const char* data = nullptr;
    // The sample count is compared with the bytes left by division, before it is multiplied: a
    // count of 2^63 times 2 bytes would wrap to 0 and get past Skip.
    if (!r.Text(name) || name != expected[i].Name || !r.Get(isLoop) ||
        (isLoop != 0) != expected[i].IsLoop || !r.Get(samples) ||
        samples > r.Left() / sizeof(std::int16_t) ||
        !r.Skip(samples * sizeof(std::int16_t), data)) {
      Log::Info("sound cache " + Path().string() + " ignored: clip list");
      return false;
    }
    pcm[i].resize(samples);
    // A silent clip has no samples: an empty vector's data() may be null, which memcpy forbids.
    if (samples > 0) std::memcpy(pcm[i].data(), data, samples * sizeof(std::int16_t));
  }
  if (r.Left() != 0) {
    Log::Info("sound cache " + Path().string() + " ignored: trailing bytes");
    return false;
  }
  for (std::size_t i = 0; i < expected.size(); ++i)
    library.Add(std::string(expected[i].Name), std::move(pcm[i]), expected[i].IsLoop);
  return true;
}

bool ClipCache::Save(const ClipLibrary& library) const {
  ByteWriter out;
  std::size_t total = 8;
  for (const AudioClip& clip : library.Clips())
    total += 16 + clip.Name.size() + clip.Pcm.size() * sizeof(std::int16_t);
  out.Reserve(total);
  out.Put(static_cast<std::uint32_t>(library.Count()));
  for (const AudioClip& clip : library.Clips()) {
    out.Text(clip.Name);
    out.Put(static_cast<std::uint32_t>(clip.IsLoop ? 1 : 0));
    out.Put(static_cast<std::uint64_t>(clip.Pcm.size()));
    out.Bytes(clip.Pcm.data(), clip.Pcm.size() * sizeof(std::int16_t));
  }
  return _file.Write(out.Out());
}

}  // namespace eng
