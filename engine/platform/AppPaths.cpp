/*
 * Works out folders from environment variables and fixed fallbacks, afresh on each call; only the
 * data override is remembered, in one static path. The player's folders share one XDG rule, with
 * pictures adding a lookup in the desktop's own settings file. The game's data folder is sought in
 * the override, the environment, around the executable and last at the built-in path. Lookups
 * create nothing, so a caller about to write must run EnsureDir first.
 */
#include "engine/platform/AppPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "engine/platform/Log.h"

#ifndef TORVIK_DATA_DIR
#define TORVIK_DATA_DIR "data"
#endif

namespace eng {

namespace {
constexpr const char* AppFolder = "torvik";

std::filesystem::path& DataOverride() {
  static std::filesystem::path dir;
  return dir;
}

// The folder of the running executable; empty when the system cannot tell.
std::filesystem::path ExecutableDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}
}  // namespace

std::filesystem::path AppPaths::Home() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // Services and some sandboxes run without HOME; the password database still knows it.
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) {
    return entry->pw_dir;
  }
  return std::filesystem::current_path();
}

// With XDG_DATA_HOME=/srv/x, DataDir gives /srv/x/torvik; with it unset, empty or relative,
// ~/.local/share/torvik.
std::filesystem::path AppPaths::XdgDir(const char* variable, const char* fallbackUnderHome) {
  // The base-directory rules say a relative value is invalid and must be ignored.
  if (const char* value = std::getenv(variable); value && *value) {
    std::filesystem::path dir(value);
    if (dir.is_absolute()) return dir / AppFolder;
  }
  return Home() / fallbackUnderHome / AppFolder;
}

std::filesystem::path AppPaths::DataDir() { return XdgDir("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path AppPaths::ConfigDir() { return XdgDir("XDG_CONFIG_HOME", ".config"); }

std::filesystem::path AppPaths::StateDir() { return XdgDir("XDG_STATE_HOME", ".local/state"); }

std::filesystem::path AppPaths::CacheDir() { return XdgDir("XDG_CACHE_HOME", ".cache"); }

std::filesystem::path AppPaths::PicturesDir() {
  if (const char* value = std::getenv("XDG_PICTURES_DIR"); value && *value) {
    std::filesystem::path dir(value);
    if (dir.is_absolute()) return dir / AppFolder;
  }
  // The desktop names its folders in user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Bilder".
  std::filesystem::path config = Home() / ".config";
  if (const char* value = std::getenv("XDG_CONFIG_HOME"); value && *value && value[0] == '/')
    config = value;
  std::ifstream dirs(config / "user-dirs.dirs");
  for (std::string line; std::getline(dirs, line);) {
    const std::string key = "XDG_PICTURES_DIR=\"";
    // The key has 18 characters, so a line needs at least 19 for its last quote to be the closing
    // one; a shorter line would make the length below wrap around.
    if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // With home /home/x, $HOME/Bilder loses its first 5 characters and becomes /home/x/Bilder.
    if (value.rfind("$HOME", 0) == 0) value = Home().string() + value.substr(5);
    std::filesystem::path dir(value);
    if (dir.is_absolute() && dir != Home()) return dir / AppFolder;
  }
  return Home() / "Pictures" / AppFolder;
}

std::filesystem::path AppPaths::GameDataDir() {
  if (!DataOverride().empty()) return DataOverride();
  // Taken without looking inside, so a wrong path here is not replaced by a later candidate.
  if (const char* value = std::getenv("TORVIK_DATA"); value && *value) return value;
  // An installed game carries its data beside it; the catalogue folder tells a data folder.
  if (const std::filesystem::path exe = ExecutableDir(); !exe.empty()) {
    std::error_code ec;
    // The first match wins; with the executable in /opt/bin, the second candidate is tidied to
    // /opt/share/torvik/data.
    for (const std::filesystem::path& dir :
         {exe / "data", exe / ".." / "share" / AppFolder / "data"})
      if (std::filesystem::is_directory(dir / "catalog", ec)) return dir.lexically_normal();
  }
  return TORVIK_DATA_DIR;
}

void AppPaths::SetGameDataDir(std::filesystem::path dir) { DataOverride() = std::move(dir); }

std::filesystem::path AppPaths::DefaultProfilePath() { return DataDir() / "profile.db"; }

std::filesystem::path AppPaths::DefaultLogPath() { return StateDir() / "torvik.log"; }

bool AppPaths::EnsureDir(const std::filesystem::path& dir) {
  // A bare file name has an empty parent path, so there is nothing to create.
  if (dir.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A failed creation ends the test early and keeps its error for the log; is_directory would
  // overwrite it.
  if (ec || !std::filesystem::is_directory(dir, ec)) {
    Log::Error("cannot create folder " + dir.string() + ": " +
               (ec ? ec.message() : std::string("a file is in the way")));
    return false;
  }
  return true;
}

}  // namespace eng
