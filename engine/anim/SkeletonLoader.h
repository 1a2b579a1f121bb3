#pragma once
// Loads the skeleton files of a boot. Each file is loaded once however many things ask for it
// (they share its read-only data), and through a cache on disk: a file whose very bytes loaded
// before is read back from its binary form instead of being parsed and checked as JSON again,
// which is most of a start-up's work. The cache file, "skeleton-<file stem>-<key>.bin" in the
// cache folder, is keyed by a hash of the file's bytes and of the code that reads them; a
// missing, damaged or foreign one is ignored, the JSON loaded as usual and the cache rewritten.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/data/CacheFile.h"

namespace eng {

class SkeletonLoader {
 public:
  // An empty `cacheDir` keeps nothing on disk (every file is parsed, once).
  explicit SkeletonLoader(std::filesystem::path cacheDir = {});

  // Null, with `error` ("file: /json/path: what is wrong"), when the file is bad.
  std::shared_ptr<const SkeletonData> Load(const std::string& path, std::string& error);
  // Several files, those not cached parsed as JSON side by side; names are interned in the
  // order given, as loading them one after another does. One entry per path, null where that
  // file is bad; `error` names the first bad one.
  std::vector<std::shared_ptr<const SkeletonData>> LoadMany(const std::vector<std::string>& paths,
                                                            std::string& error);

  // The cache file a skeleton file of these bytes is kept in.
  CacheFile CacheFor(const std::filesystem::path& source, std::string_view bytes) const;

 private:
  struct Job;
  void LoadJob(Job& job);

  std::filesystem::path _cacheDir;
  std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> _loaded;
};

}  // namespace eng
