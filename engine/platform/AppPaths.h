#pragma once
// Where the game keeps things on this device: the player's data, configuration and logs under
// the XDG base directories, and the game's own read-only data/ folder.
#include <filesystem>

namespace eng {

class AppPaths {
 public:
  // $XDG_DATA_HOME/torvik, else ~/.local/share/torvik: the player's profile lives here.
  static std::filesystem::path DataDir();
  // $XDG_CONFIG_HOME/torvik, else ~/.config/torvik.
  static std::filesystem::path ConfigDir();
  // $XDG_STATE_HOME/torvik, else ~/.local/state/torvik: logs.
  static std::filesystem::path StateDir();
  // $XDG_CACHE_HOME/torvik, else ~/.cache/torvik: things the game can make again (the sounds).
  static std::filesystem::path CacheDir();
  // $XDG_PICTURES_DIR/torvik (the variable, else the user-dirs file's entry), else
  // ~/Pictures/torvik: screenshots.
  static std::filesystem::path PicturesDir();
  // The content folder, the one place every loader finds data/: the folder given with --data,
  // else $TORVIK_DATA, else one installed with the executable (<exe dir>/data or
  // <exe dir>/../share/torvik/data), else the data/ folder the build was made from.
  static std::filesystem::path GameDataDir();
  // --data: overrides everything else; empty goes back to the usual search.
  static void SetGameDataDir(std::filesystem::path dir);

  // DataDir()/profile.db, used when the app is not given --profile.
  static std::filesystem::path DefaultProfilePath();
  // StateDir()/torvik.log.
  static std::filesystem::path DefaultLogPath();

  // Creates the folder and its parents; false (with a log line) when it cannot.
  static bool EnsureDir(const std::filesystem::path& dir);

 private:
  static std::filesystem::path Home();
  static std::filesystem::path XdgDir(const char* variable, const char* fallbackUnderHome);
};

}  // namespace eng
