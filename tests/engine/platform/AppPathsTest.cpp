/*
 * Checks how AppPaths turns environment variables into folders for data, settings, state, game
 * files and pictures, and how it creates a folder. The fixture clears the variables it tracks
 * before a case and points HOME at a made-up path, so a case sets just what it wants to see take
 * effect. Cases that only compare paths need nothing on disk; the folder and picture cases build a
 * temporary tree named after the process id and delete it at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/platform/AppPaths.h"
#include "engine/platform/Log.h"

namespace {

using eng::AppPaths;
namespace fs = std::filesystem;

// Sets the variables a case needs and puts the whole environment of interest back afterwards.
class AppPathsTest : public testing::Test {
 protected:
  static constexpr const char* Variables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME",
                                              "XDG_STATE_HOME", "TORVIK_DATA"};
  void SetUp() override {
    for (const char* name : Variables) {
      const char* value = std::getenv(name);
      // An empty optional means the variable was not set, which is different from set to an empty
      // string; TearDown unsets the first and restores the second.
      _saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
      unsetenv(name);
    }
    setenv("HOME", "/home/player", 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : _saved) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> _saved;
};

TEST_F(AppPathsTest, XdgFoldersWithTheirFallbacks) {
  struct Case {
    const char* variable;
    std::function<fs::path()> get;
    const char* fallback;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME", AppPaths::DataDir, "/home/player/.local/share/torvik"},
      {"XDG_CONFIG_HOME", AppPaths::ConfigDir, "/home/player/.config/torvik"},
      {"XDG_STATE_HOME", AppPaths::StateDir, "/home/player/.local/state/torvik"},
  };
  // Each value replaces the one before, so the four checks run on one variable while the other two
  // stay unset.
  for (const Case& c : cases) {
    unsetenv(c.variable);
    EXPECT_EQ(c.get(), fs::path(c.fallback)) << c.variable << " unset";
    setenv(c.variable, "", 1);
    EXPECT_EQ(c.get(), fs::path(c.fallback)) << c.variable << " empty";
    // Relative values are invalid by the base-directory rules and ignored.
    setenv(c.variable, "relative/dir", 1);
    EXPECT_EQ(c.get(), fs::path(c.fallback)) << c.variable << " relative";
    setenv(c.variable, "/xdg/base", 1);
    EXPECT_EQ(c.get(), fs::path("/xdg/base/torvik")) << c.variable << " set";
    unsetenv(c.variable);
  }
}

TEST_F(AppPathsTest, DefaultFilesLiveInTheirFolders) {
  // Two different bases show which folder each file hangs from: the profile follows the data
  // folder, the log the state folder.
  setenv("XDG_DATA_HOME", "/d", 1);
  setenv("XDG_STATE_HOME", "/s", 1);
  EXPECT_EQ(AppPaths::DefaultProfilePath(), fs::path("/d/torvik/profile.db"));
  EXPECT_EQ(AppPaths::DefaultLogPath(), fs::path("/s/torvik/torvik.log"));
}

TEST_F(AppPathsTest, GameDataComesFromTheBuildUnlessOverridden) {
  EXPECT_EQ(AppPaths::GameDataDir(), fs::path(TORVIK_DATA_DIR));
  setenv("TORVIK_DATA", "/opt/torvik/data", 1);
  EXPECT_EQ(AppPaths::GameDataDir(), fs::path("/opt/torvik/data"));
}

TEST_F(AppPathsTest, EnsureDirCreatesNestedFoldersAndReportsAFileInTheWay) {
  const fs::path root = fs::temp_directory_path() / ("torvik-paths-" + std::to_string(::getpid()));
  EXPECT_TRUE(AppPaths::EnsureDir(root / "a" / "b"));
  EXPECT_TRUE(fs::is_directory(root / "a" / "b"));
  EXPECT_TRUE(AppPaths::EnsureDir(root / "a" / "b"));  // already there

  // A regular file cannot hold a subfolder, so creating file/sub must fail.
  std::ofstream(root / "file") << "x";
  std::string logged;
  eng::Log::SetSink([&](eng::LogLevel, std::string_view message) { logged = message; });
  eng::Log::SetSilent(true);
  EXPECT_FALSE(AppPaths::EnsureDir(root / "file" / "sub"));
  // The sink holds a reference to the local string, so it has to go before the test returns.
  eng::Log::SetSink({});
  eng::Log::SetSilent(false);
  EXPECT_NE(logged.find((root / "file" / "sub").string()), std::string::npos) << logged;
  fs::remove_all(root);
}

}  // namespace

TEST_F(AppPathsTest, PicturesGoWhereTheDesktopKeepsThem) {
  const fs::path home = fs::temp_directory_path() / ("torvik-pictures-" + std::to_string(getpid()));
  fs::remove_all(home);
  fs::create_directories(home / ".config");
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_PICTURES_DIR");
  EXPECT_EQ(AppPaths::PicturesDir(), home / "Pictures/torvik") << "nothing named: ~/Pictures";
  {
    // The inner scope closes the stream, so the text is on disk before PicturesDir reads it.
    std::ofstream dirs(home / ".config/user-dirs.dirs");
    // A comment and another key come first, so the right line has to be picked out, and $HOME in
    // its value has to be expanded.
    dirs << "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  }
  EXPECT_EQ(AppPaths::PicturesDir(), home / "Bilder/torvik") << "the user-dirs file";
  setenv("XDG_PICTURES_DIR", "/srv/shots", 1);
  EXPECT_EQ(AppPaths::PicturesDir(), fs::path("/srv/shots/torvik")) << "the variable first";
  setenv("XDG_PICTURES_DIR", "relative", 1);
  EXPECT_EQ(AppPaths::PicturesDir(), home / "Bilder/torvik") << "a relative value is ignored";
  unsetenv("XDG_PICTURES_DIR");
  fs::remove_all(home);
}
