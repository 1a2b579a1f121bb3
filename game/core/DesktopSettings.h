#pragma once
// The settings only a desktop has, kept in their own JSON file (by default
// $XDG_CONFIG_HOME/torvik/settings.json) rather than in the profile: the screen-shake strength,
// the flash reduction, fullscreen, vsync, the interface scale and where the window was. The
// sound switches and volumes and the vibration switch stay in the profile under their own keys.
//
// The file is checked field by field when it is read. A file that is not valid JSON or holds a
// wrong field is moved aside as settings.json.bad-DATE (never deleted), one log line says so,
// and the defaults are used. Every change is written at once, through a temporary file renamed
// over the old one, so a kill leaves either the old file or the new.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace torvik {

class DesktopSettings {
 public:
  static constexpr int kMinUiScale = 60, kMaxUiScale = 120;  // percent
  static constexpr int kMinWindowSize = 320, kMaxWindowSize = 16384;

  int ShakeStrength = 100;  // percent of every camera shake, 0 to 100
  bool IsFlashReduced = false;
  bool IsFullscreen = false;
  bool IsVsync = true;
  int UiScale = 100;  // percent of the interface's fitted size
  // The window as it was last left (not while fullscreen); no position means "let the desktop
  // place it".
  int WindowWidth = 1280, WindowHeight = 720;
  std::optional<int> WindowX, WindowY;
  // The player's keys and pad buttons for the fight's buttons, by button name ("Attack") and
  // SDL's key name ("H") or controller button name ("x"); the game checks the names when it
  // applies them.
  std::vector<std::pair<std::string, std::string>> Keys;
  std::vector<std::pair<std::string, std::string>> PadButtons;

  // The file in the configuration folder, or beside a profile given on the command line so a
  // test or a second player keeps everything in one folder.
  static std::filesystem::path DefaultPath();
  static std::filesystem::path PathBeside(const std::filesystem::path& profile);

  // Reads `path`; an absent file is the defaults (not a fault). A damaged one is moved aside and
  // its fault is logged; MovedAsidePath() then names where it went.
  void Load(const std::filesystem::path& path);
  // Writes to the path of the last Load; false (with a log line) when it cannot.
  bool Save() const;
  const std::filesystem::path& Path() const { return _path; }
  const std::optional<std::filesystem::path>& MovedAsidePath() const { return _movedAside; }

  // The fields as the file holds them.
  std::string ToJson() const;
  // Reads text in the file's form; false with "<source>: /pointer: what is wrong" in `error`.
  bool FromJson(const std::string& text, const std::string& source, std::string& error);

 private:
  std::filesystem::path _path;
  std::optional<std::filesystem::path> _movedAside;
};

}  // namespace torvik
