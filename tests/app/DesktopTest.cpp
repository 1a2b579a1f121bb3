// The game as a desktop player meets it: settings that survive a restart and a damaged file,
// files landing in the XDG folders of the player's home and never in the current folder, the
// window's focus pausing a fight.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ShellRun.h"
#include "app/RunOptions.h"
#include "app/Session.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "game/controls/KeyRemap.h"
#include "game/core/DesktopSettings.h"
#include "game/core/GameController.h"
#include "game/fighters/PlayerController.h"
#include "game/services/SoundController.h"
#include "game/ui/ControlGroup.h"
#include "game/ui/ControlsLegend.h"
#include "game/ui/ControlsPage.h"
#include "game/ui/GameSettings.h"
#include "game/ui/PopupPage.h"
#include "game/ui/UiManager.h"

namespace fs = std::filesystem;

namespace {

// A fresh home for one test: the XDG variables unset so the defaults under HOME are used, and a
// working folder of its own that must stay empty.
class DesktopHome : public ::testing::Test {
 protected:
  void SetUp() override {
    _root = fs::temp_directory_path() /
            ("torvik-home-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_root);
    fs::create_directories(Home());
    fs::create_directories(Cwd());
  }
  void TearDown() override { fs::remove_all(_root); }

  fs::path Home() const { return _root / "home"; }
  fs::path Cwd() const { return _root / "cwd"; }
  fs::path SettingsFile() const { return Home() / ".config/torvik/settings.json"; }

  using Result = torvik::testing::ShellResult;
  Result Run(const std::string& args) const {
    return torvik::testing::ShellRun(
        "cd '" + Cwd().string() + "' && env -u XDG_CONFIG_HOME -u " +
            "XDG_DATA_HOME -u XDG_STATE_HOME -u XDG_PICTURES_DIR HOME='" + Home().string() + "' " +
            TORVIK_BINARY + " " + args,
        _root / "stderr.txt");
  }
  nlohmann::json Settings(const std::string& args = "") const {
    Result r = Run("--settings " + args);
    EXPECT_EQ(r.Status, 0) << r.Err;
    return r.Out.empty() ? nlohmann::json() : nlohmann::json::parse(r.Out);
  }
  bool IsCwdEmpty() const { return fs::is_empty(Cwd()); }
  // Boots the session and runs it until its fight is on; false with `why` when either fails.
  static bool BootToFight(app::Session& session, std::string& why) {
    if (!session.Boot(why)) return false;
    for (int i = 0; i < 600 && torvik::GameController::GameState != torvik::GameState::Playing; ++i)
      session.Tick();
    if (session.Ui() && torvik::GameController::GameState == torvik::GameState::Playing)
      return true;
    why = "the fight did not start";
    return false;
  }

 private:
  fs::path _root;
};

TEST_F(DesktopHome, SettingsSurviveARestartInTheConfigAndProfileFolders) {
  nlohmann::json first = Settings(
      "--set music_volume=40 --set effects_volume=70% --set vibration=off --set shake_strength=30 "
      "--set flash_reduction=on --set fullscreen=on --set vsync=off --set ui_scale=80");
  EXPECT_EQ(first["settings_file"], SettingsFile().string());
  nlohmann::json again = Settings();
  const nlohmann::json expected = {{"music_volume", 40},      {"effects_volume", 70},
                                   {"vibration", false},      {"shake_strength", 30},
                                   {"flash_reduction", true}, {"fullscreen", true},
                                   {"vsync", false},          {"ui_scale", 80}};
  for (const auto& [key, value] : expected.items()) EXPECT_EQ(again[key], value) << key;
  EXPECT_TRUE(fs::exists(SettingsFile()));
  EXPECT_TRUE(fs::exists(Home() / ".local/share/torvik/profile.db"))
      << "the volumes and vibration keep their place in the profile";
  std::ifstream file(SettingsFile());
  nlohmann::json stored = nlohmann::json::parse(file);
  EXPECT_EQ(stored["shake_strength"], 30);
  EXPECT_FALSE(stored.contains("music_volume")) << "the profile's keys stay in the profile";
  EXPECT_TRUE(IsCwdEmpty()) << "nothing is written into the current folder";
}

TEST_F(DesktopHome, ADamagedSettingsFileIsKeptAsideAndTheGameStartsOnDefaults) {
  fs::create_directories(SettingsFile().parent_path());
  std::ofstream(SettingsFile()) << "{\"shake_strength\": 250}";
  Result r = Run("--settings");
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(nlohmann::json::parse(r.Out)["shake_strength"], 100);
  EXPECT_NE(r.Err.find("/shake_strength"), std::string::npos) << r.Err;
  int aside = 0;
  for (const auto& e : fs::directory_iterator(SettingsFile().parent_path()))
    aside += e.path().filename().string().rfind("settings.json.bad-", 0) == 0;
  EXPECT_EQ(aside, 1);
  EXPECT_EQ(Settings("--set shake_strength=60")["shake_strength"], 60) << "and saves again";
  EXPECT_EQ(Settings()["shake_strength"], 60);
}

TEST_F(DesktopHome, ABadSetIsRefusedWithOneLine) {
  const char* cases[] = {"--set loudness=3", "--set shake_strength=101", "--set vsync=maybe",
                         "--set ui_scale=", "--set music_volume"};
  for (const char* args : cases) {
    Result r = Run(std::string("--headless --seconds 0.1 ") + args);
    EXPECT_EQ(r.Status, 2) << args;
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << args << ": " << r.Err;
    EXPECT_NE(r.Err.find("--set"), std::string::npos) << r.Err;
  }
  EXPECT_FALSE(fs::exists(SettingsFile())) << "a refused value changes nothing";
}

TEST_F(DesktopHome, AChangedSettingIsTracedAndAHeadlessRunWritesOnlyWhereItIsTold) {
  const fs::path trace = Home() / "run.jsonl";
  Result r =
      Run("--headless --level 1 --seconds 1 --set shake_strength=55 --trace " + trace.string());
  ASSERT_EQ(r.Status, 0) << r.Err;
  std::ifstream in(trace);
  int changed = 0;
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line);
    if (j["event"] != "setting_changed") continue;
    ++changed;
    EXPECT_EQ(j["key"], "shake_strength");
    EXPECT_EQ(j["value"], "55");
  }
  EXPECT_EQ(changed, 1);
  EXPECT_TRUE(IsCwdEmpty());
}

TEST_F(DesktopHome, VersionNamesTheGame) {
  Result r = Run("--version");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out.rfind("torvik ", 0), 0u) << r.Out;
  EXPECT_TRUE(r.Err.empty()) << r.Err;
}

// Losing the window's focus, being minimised or hidden (a browser tab in the background) pauses a
// running fight and ducks the music; coming back keeps the pause until the player resumes.
TEST_F(DesktopHome, LosingFocusPausesTheFightAndDucksTheMusic) {
  for (Uint8 what : {Uint8(SDL_WINDOWEVENT_FOCUS_LOST), Uint8(SDL_WINDOWEVENT_MINIMIZED),
                     Uint8(SDL_WINDOWEVENT_HIDDEN)}) {
    app::RunOptions o;
    o.Headless = true;
    o.Level = 1;
    o.ProfilePath = (Home() / "focus.db").string();
    app::Session session(o);
    std::string error;
    ASSERT_TRUE(BootToFight(session, error)) << error;
    torvik::UiManager* ui = session.Ui();
    EXPECT_EQ(ui->VisiblePopup(), "");
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    session.HandleEvent(e);
    session.Tick();
    EXPECT_EQ(ui->VisiblePopup(), "pause");
    EXPECT_EQ(session.Scene().Time().TimeScale(), 0);
    EXPECT_TRUE(ui->Sound->IsDucked());
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    session.HandleEvent(e);
    for (int i = 0; i < 30; ++i) session.Tick();
    EXPECT_FALSE(ui->Sound->IsDucked());
    EXPECT_EQ(ui->VisiblePopup(), "pause") << "the fight waits for the player";
  }
}

TEST_F(DesktopHome, FocusOnTheMenusOnlyDucksTheMusic) {
  app::RunOptions o;
  o.Headless = true;
  o.Screen = "home";
  o.ProfilePath = (Home() / "menu.db").string();
  app::Session session(o);
  std::string error;
  ASSERT_TRUE(session.Boot(error)) << error;
  session.Tick();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  session.HandleEvent(e);
  session.Tick();
  EXPECT_EQ(session.Ui()->VisiblePopup(), "");
  EXPECT_EQ(session.Ui()->VisiblePage(), "HomePage");
  EXPECT_TRUE(session.Ui()->Sound->IsDucked());
}

// A window's run of a fight as the window feeds it: a remapped key from the settings file drives
// the fighter through the app's own event path, the default key it replaced does nothing, and the
// fight's legend names the key in use and turns to the pad when a pad button is pressed.
TEST_F(DesktopHome, ARemappedKeyDrivesTheFightThroughTheAppsInputPath) {
  const fs::path profile = Home() / "keys" / "profile.db";
  fs::create_directories(profile.parent_path());
  // Written by hand, naming H twice: the first keeps it, one line says so.
  std::ofstream(profile.parent_path() / "settings.json")
      << R"({"keys": {"Attack": "H", "Dash": "H"}})";
  std::vector<std::string> warnings;
  eng::Log::SetSink([&](eng::LogLevel level, std::string_view m) {
    if (level == eng::LogLevel::Warn && m.find("settings.json") != std::string_view::npos)
      warnings.emplace_back(m);
  });
  app::RunOptions o;
  o.Level = 1;  // a window's run (no renderer): keyboard, pads and touch controls as in a window
  o.Mute = true;
  o.ProfilePath = profile.string();
  app::Session session(o);
  std::string error;
  ASSERT_TRUE(BootToFight(session, error)) << error;
  eng::Log::SetSink({});
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0],
            (profile.parent_path() / "settings.json").string() +
                ": /keys/Dash: H is Attack's already (/keys/Attack): Dash keeps its own");
  torvik::UiManager* ui = session.Ui();
  auto* player = dynamic_cast<torvik::PlayerController*>(ui->Controller->player);
  ASSERT_NE(player, nullptr);
  for (int i = 0; i < 30; ++i) session.Tick();  // the fighter settles after its entrance

  // Presses a key as SDL reports it and answers whether the fighter began its combo.
  auto attacks = [&](SDL_Scancode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = key;
    session.HandleEvent(e);
    session.Tick();
    session.Tick();
    const bool isAttacking = player->characterState == torvik::CharacterState::AttackCombo;
    e.type = SDL_KEYUP;
    session.HandleEvent(e);
    for (int i = 0; i < 90; ++i) session.Tick();  // the combo plays out
    return isAttacking;
  };
  EXPECT_FALSE(attacks(SDL_SCANCODE_J)) << "the default key left Attack";
  EXPECT_FALSE(attacks(SDL_SCANCODE_SPACE));
  EXPECT_TRUE(attacks(SDL_SCANCODE_H));

  EXPECT_EQ(ui->DeviceInUse(), eng::InputDevice::Keyboard);
  torvik::ControlsLegend* legend = ui->ControlGroup->Legend;
  ASSERT_NE(legend, nullptr);
  EXPECT_TRUE(legend->IsActiveInHierarchy());
  EXPECT_NE(legend->String().find("H  ATTACK"), std::string::npos) << legend->String();
  SDL_Event pad{};
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
  session.HandleEvent(pad);
  EXPECT_EQ(ui->DeviceInUse(), eng::InputDevice::Gamepad);
  EXPECT_NE(legend->String().find("A  ATTACK"), std::string::npos) << legend->String();

  // The controls page takes the next pad button from the same path, keeps it and the legend
  // names it at once.
  ui->ControlsPage->Show();
  ui->ControlsPage->StartWaiting("Attack");
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_X;
  session.HandleEvent(pad);
  EXPECT_EQ(session.Desktop().PadButtons, (torvik::KeyRemap::Remap{{"Attack", "x"}}));
  EXPECT_NE(legend->String().find("X  ATTACK"), std::string::npos) << legend->String();
  std::ifstream stored(profile.parent_path() / "settings.json");
  EXPECT_EQ(nlohmann::json::parse(stored)["pad"]["Attack"], "x");

  // A trigger pulled past half way is taken the same way, and named as printed on the pad.
  ui->ControlsPage->StartWaiting("Ultimate");
  SDL_Event trigger{};
  trigger.type = SDL_CONTROLLERAXISMOTION;
  trigger.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  trigger.caxis.value = 30000;
  session.HandleEvent(trigger);
  EXPECT_EQ(session.Desktop().PadButtons,
            (torvik::KeyRemap::Remap{{"Attack", "x"}, {"Ultimate", "righttrigger"}}));
  EXPECT_NE(legend->String().find("RT  ULTIMATE"), std::string::npos) << legend->String();
  EXPECT_TRUE(IsCwdEmpty());
}

// Hits rumble only while the vibration setting is on: the same seeded fight, played by the bot,
// with a recording stand-in for the pad's motors.
TEST_F(DesktopHome, RumbleFollowsTheVibrationSetting) {
  struct CountingHaptics : eng::Haptics {
    int Light = 0, Medium = 0;
    void LightImpact() override { ++Light; }
    void MediumImpact() override { ++Medium; }
  };
  for (const bool isOn : {true, false}) {
    SCOPED_TRACE(isOn ? "on" : "off");
    app::RunOptions o;
    o.Headless = true;
    o.Level = 1;
    o.Autoplay = true;
    o.Seed = 7;
    o.ProfilePath = (Home() / (isOn ? "on" : "off") / "profile.db").string();
    fs::create_directories(fs::path(o.ProfilePath).parent_path());
    o.Sets = {std::string("vibration=") + (isOn ? "on" : "off")};
    app::Session session(o);
    std::string error;
    ASSERT_TRUE(session.Boot(error)) << error;
    CountingHaptics haptics;
    session.Ui()->Controller->HapticsDevice = &haptics;
    for (int i = 0; i < 60 * 20 && !session.IsFinished(); ++i) session.Tick();
    if (isOn) {
      EXPECT_GT(haptics.Light, 0) << "hits";
      EXPECT_GT(haptics.Medium, 0) << "knock-downs";
    } else {
      EXPECT_EQ(haptics.Light + haptics.Medium, 0);
    }
    // Switched on mid-fight from the settings, the next blow rumbles.
    if (!isOn) {
      ASSERT_TRUE(session.Ui()->Settings().SetFromText("vibration=on", error)) << error;
      session.Ui()->Controller->ShakeKnockdown();
      EXPECT_EQ(haptics.Medium, 1);
    }
  }
}

}  // namespace
