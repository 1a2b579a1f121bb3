#include "engine/anim/SkeletonLoader.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/anim/SkeletonBinary.h"
#include "engine/data/JsonFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/WorkerThreads.h"

// The build hashes the code that reads skeletons and lays out their binary form (and the
// compiler with its flags), so a cache made by other code is never believed.
#ifndef TORVIK_SKELETON_READER
#error "TORVIK_SKELETON_READER (a hash of the skeleton reading code) is set by the build"
#endif

namespace eng {

namespace {

constexpr CacheFile::Magic kMagic = {'T', 'V', 'K', 'S', 'K', 'E', 'L', 'S'};
constexpr std::uint32_t kVersion = 1;

std::uint64_t ReaderKey() {
  std::uint64_t key = CacheFile::HashText(TORVIK_SKELETON_READER);
  const std::uint32_t build[] = {std::endian::native == std::endian::little ? 1u : 2u,
                                 NLOHMANN_JSON_VERSION_MAJOR, NLOHMANN_JSON_VERSION_MINOR,
                                 NLOHMANN_JSON_VERSION_PATCH};
  return CacheFile::Hash(build, sizeof build, key);
}

// The file's stem as it may stand in a cache file's name.
std::string CachePrefix(const std::filesystem::path& source) {
  std::string stem = source.stem().string();
  for (char& c : stem)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') c = '_';
  return "skeleton-" + stem + "-";
}

}  // namespace

struct SkeletonLoader::Job {
  std::string Path;  // as given: faults and unnamed skeletons are named by it
  std::string Normal;
  std::string Text;
  std::string Error;
  bool IsRead = false;
  std::string Cached;  // the binary form, when the cache held it
  bool IsCached = false;
  JsonFile::Json Root;
  bool IsParsed = false;
  std::shared_ptr<const SkeletonData> Data;
};

SkeletonLoader::SkeletonLoader(std::filesystem::path cacheDir) : _cacheDir(std::move(cacheDir)) {}

CacheFile SkeletonLoader::CacheFor(const std::filesystem::path& source,
                                   std::string_view bytes) const {
  static const std::uint64_t readerKey = ReaderKey();
  return CacheFile(_cacheDir, CachePrefix(source), kMagic, kVersion,
                   CacheFile::Hash(bytes.data(), bytes.size(), readerKey));
}

std::shared_ptr<const SkeletonData> SkeletonLoader::Load(const std::string& path,
                                                         std::string& error) {
  return LoadMany({path}, error).front();
}

std::vector<std::shared_ptr<const SkeletonData>> SkeletonLoader::LoadMany(
    const std::vector<std::string>& paths, std::string& error) {
  error.clear();
  std::vector<Job> jobs;
  jobs.reserve(paths.size());
  std::vector<std::size_t> jobOf(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::string normal = std::filesystem::path(paths[i]).lexically_normal().string();
    auto same =
        std::find_if(jobs.begin(), jobs.end(), [&](const Job& j) { return j.Normal == normal; });
    jobOf[i] = static_cast<std::size_t>(same - jobs.begin());
    if (same != jobs.end()) continue;
    Job& job = jobs.emplace_back();
    job.Path = paths[i];
    job.Normal = normal;
    if (auto it = _loaded.find(normal); it != _loaded.end()) {
      job.Data = it->second;
      continue;
    }
    job.IsRead = JsonFile::ReadText(paths[i], job.Text, job.Error);
    if (job.IsRead && !_cacheDir.empty())
      job.IsCached = CacheFor(job.Path, job.Text).Read(job.Cached);
  }
  // JSON parsing touches nothing shared: the first file to parse here, each other one on a
  // thread of its own (all here where there are no threads).
  std::vector<Job*> toParse;
  for (Job& job : jobs)
    if (!job.Data && job.IsRead && !job.IsCached) toParse.push_back(&job);
  auto parse = [](Job* job) {
    job->IsParsed = JsonFile::Parse(job->Text, job->Path, job->Root, job->Error);
  };
  const std::size_t onThisThread =
      WorkerThreads::IsAvailable() ? std::min<std::size_t>(1, toParse.size()) : toParse.size();
  std::vector<std::thread> helpers;
  for (std::size_t i = onThisThread; i < toParse.size(); ++i)
    helpers.emplace_back(parse, toParse[i]);
  for (std::size_t i = 0; i < onThisThread; ++i) parse(toParse[i]);
  for (std::thread& t : helpers) t.join();
  // Built in the order given: building interns names.
  for (Job& job : jobs)
    if (!job.Data) LoadJob(job);

  std::vector<std::shared_ptr<const SkeletonData>> out(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const Job& job = jobs[jobOf[i]];
    out[i] = job.Data;
    if (!out[i] && error.empty()) error = job.Error;
  }
  return out;
}

void SkeletonLoader::LoadJob(Job& job) {
  if (job.IsCached) {
    job.Data = SkeletonBinary::Read(job.Cached, job.Path);
    if (!job.Data) {
      Log::Info("skeleton cache for " + job.Path + " ignored: not a whole skeleton");
      job.IsParsed = JsonFile::Parse(job.Text, job.Path, job.Root, job.Error);
    }
  }
  if (!job.Data && job.IsParsed) {
    job.Data = SkeletonData::FromJson(job.Root, job.Path, job.Error);
    if (job.Data && !_cacheDir.empty()) {
      const std::string binary = SkeletonBinary::Write(*job.Data, job.Path);
      if (!binary.empty()) CacheFor(job.Path, job.Text).Write(binary);
    }
  }
  if (job.Data) _loaded.emplace(job.Normal, job.Data);
}

}  // namespace eng
