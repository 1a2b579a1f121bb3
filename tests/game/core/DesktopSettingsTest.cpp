// The desktop settings file: what is written reads back, and a damaged file is kept aside
// while the game starts on the defaults with one log line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/core/DesktopSettings.h"

namespace torvik {
namespace {

namespace fs = std::filesystem;

// Gives each test its own directory and collects log messages in Lines, so a test can check both
// what the settings left on disk and what they reported. The tests reach the file through Path,
// damage it with Write and look for set-aside copies with Aside.
class DesktopSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs in parallel from sharing a directory.
    _dir = fs::temp_directory_path() /
           ("torvik-desktop-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short can leave a directory behind, and process ids come round again, so
    // the test clears it before use.
    fs::remove_all(_dir);
    fs::create_directories(_dir);
    eng::Log::SetSilent(true);
    // The sink holds this fixture's address and copies each message, since a string_view does not
    // own its text. TearDown takes the sink out again before the fixture is destroyed.
    eng::Log::SetSink([this](eng::LogLevel, std::string_view m) { Lines.emplace_back(m); });
  }
  void TearDown() override {
    eng::Log::SetSink({});
    eng::Log::SetSilent(false);
    fs::remove_all(_dir);
  }
  fs::path Path() const { return _dir / "settings.json"; }
  // The stream is a temporary, so it is closed and flushed at the end of the statement and a Load
  // right after it sees the full text.
  void Write(const std::string& text) const { std::ofstream(Path()) << text; }
  // Matches on the start of the name only, because the part after "bad-" differs from file to
  // file.
  std::vector<fs::path> Aside() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(_dir))
      if (e.path().filename().string().rfind("settings.json.bad-", 0) == 0) out.push_back(e.path());
    return out;
  }

  std::vector<std::string> Lines;

 private:
  fs::path _dir;
};

TEST_F(DesktopSettingsTest, WhatIsSavedReadsBackAndAnAbsentFileIsTheDefaults) {
  DesktopSettings s;
  // Load also settles where Save writes, which is why Save takes no path. It must be called even
  // when no file exists yet.
  s.Load(Path());
  EXPECT_EQ(s.ShakeStrength, 100);
  EXPECT_TRUE(s.IsVsync);
  EXPECT_FALSE(fs::exists(Path())) << "reading writes nothing";
  s.ShakeStrength = 35;
  s.IsFlashReduced = true;
  s.IsFullscreen = true;
  s.IsVsync = false;
  s.UiScale = 80;
  s.WindowWidth = 1600;
  s.WindowHeight = 900;
  s.WindowX = -20;
  s.WindowY = 40;
  s.Keys = {{"Attack", "H"}, {"Dash", "Left Shift"}};
  s.PadButtons = {{"Guard", "leftstick"}};
  ASSERT_TRUE(s.Save());
  EXPECT_FALSE(fs::exists(Path().string() + ".new")) << "the temporary file is renamed over";
  DesktopSettings back;
  back.Load(Path());
  // One comparison of the JSON covers what is written out; the checks below name the negative
  // position and the two maps, so that a failure there is easy to place.
  EXPECT_EQ(back.ToJson(), s.ToJson());
  EXPECT_EQ(back.WindowX, -20);
  EXPECT_EQ(back.Keys, s.Keys);
  EXPECT_EQ(back.PadButtons, s.PadButtons);
  EXPECT_TRUE(Lines.empty());
  EXPECT_TRUE(Aside().empty());
}

// A hand-written map reads in the order it was written, a control named twice included, so the
// game can keep the first and say so rather than let the last win unseen.
TEST_F(DesktopSettingsTest, KeysAndPadButtonsReadInTheFilesOrder) {
  // "Dash" stands twice and "x" serves two controls. Both survive loading because the maps are
  // lists of pairs, not keyed containers.
  Write(R"({"pad": {"Dash": "x", "Attack": "x", "Gong": "righttrigger", "Dash": "y"},
             "keys": {"Guard": "H", "Attack": "H"}})");
  DesktopSettings s;
  s.Load(Path());
  EXPECT_EQ(s.PadButtons,
            (std::vector<std::pair<std::string, std::string>>{
                {"Dash", "x"}, {"Attack", "x"}, {"Gong", "righttrigger"}, {"Dash", "y"}}));
  EXPECT_EQ(s.Keys,
            (std::vector<std::pair<std::string, std::string>>{{"Guard", "H"}, {"Attack", "H"}}));
  EXPECT_TRUE(Lines.empty()) << "the file is sound; the game resolves the map";
}

TEST_F(DesktopSettingsTest, ADamagedFileIsKeptAsideAndTheDefaultsUsed) {
  struct Case {
    const char* text;
    const char* fault;  // part of the one log line
  };
  // One bad entry is enough to reject the file: a wrong type, a number out of range, a name that
  // is not known, or a window with an x but no y.
  const Case cases[] = {
      {"{\"shake_strength\": 40,", "not valid JSON"},
      {"[1, 2]", "expected an object"},
      {"{\"shake_strength\": \"loud\"}", "/shake_strength"},
      {"{\"shake_strength\": 140}", "/shake_strength"},
      {"{\"ui_scale\": 10}", "/ui_scale"},
      {"{\"vsync\": 1}", "/vsync"},
      {"{\"shake_strenght\": 40}", "/shake_strenght"},
      {"{\"window\": {\"width\": 1280, \"height\": 720, \"x\": 5}}", "/window"},
      {"{\"window\": {\"width\": 20, \"height\": 720}}", "/window/width"},
      {"", "not valid JSON"},
      {"{\"keys\": {\"Attack\": 7}}", "/keys/Attack"},
      {"{\"keys\": [\"H\"]}", "/keys"},
      {"{\"pad\": {\"Attack\": true}}", "/pad/Attack"},
  };
  for (const Case& c : cases) {
    // Copies from the previous case have to go first, or the count of one below would no longer
    // speak for this case alone.
    for (const fs::path& p : Aside()) fs::remove(p);
    Lines.clear();
    Write(c.text);
    DesktopSettings s;
    s.Load(Path());
    // The fallback is complete: the whole object must match a fresh one, not just the field at
    // fault.
    EXPECT_EQ(s.ToJson(), DesktopSettings{}.ToJson()) << c.text;
    ASSERT_EQ(Lines.size(), 1u) << c.text;
    EXPECT_NE(Lines[0].find(c.fault), std::string::npos) << Lines[0];
    EXPECT_NE(Lines[0].find(Path().string()), std::string::npos) << "names the file: " << Lines[0];
    const auto aside = Aside();
    ASSERT_EQ(aside.size(), 1u) << c.text;
    EXPECT_EQ(s.MovedAsidePath(), aside[0]);
    std::ifstream kept(aside[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.text) << "kept unchanged";
    // The bad file is moved, not copied, which frees its name for the Save below.
    EXPECT_FALSE(fs::exists(Path())) << c.text;
    // The next change writes a good file in its place.
    s.ShakeStrength = 50;
    ASSERT_TRUE(s.Save());
    DesktopSettings again;
    again.Load(Path());
    EXPECT_EQ(again.ShakeStrength, 50) << c.text;
  }
}

}  // namespace
}  // namespace torvik
