// The controls page: a row waits for a key or pad button, which becomes that button's; one taken
// from another button says so; Escape (the pad's Back or Start) keeps the old one; reset brings
// the defaults back; every change is saved in the settings file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/input/PadInput.h"
#include "engine/ui/UiCanvas.h"
#include "game/controls/KeyRemap.h"
#include "game/core/DesktopSettings.h"
#include "game/ui/ControlsPage.h"

namespace torvik {
namespace {

namespace fs = std::filesystem;

// The page over a settings file of its own, read as the game reads it at start.
class ControlsPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(dir);
    desktop.Load(dir / "settings.json");
  }
  void TearDown() override { fs::remove_all(dir); }
  DesktopSettings Stored() const {
    DesktopSettings stored;
    stored.Load(dir / "settings.json");
    return stored;
  }

  const fs::path dir = fs::temp_directory_path() / ("torvik-controls-" + std::to_string(getpid()));
  DesktopSettings desktop;
  eng::UiCanvas canvas;
  ControlsPage& page = canvas.Root().Add<ControlsPage>(&desktop);
};

TEST_F(ControlsPageTest, ARowTakesTheNextKeyAndSaysWhoseItWas) {
  int rebinds = 0;
  page.OnKeysChanged = [&] { ++rebinds; };
  page.Show();
  EXPECT_EQ(page.RowText("Attack"), "ATTACK   J / SPACE   PAD A");

  page.StartWaiting("Attack");
  EXPECT_EQ(page.RowText("Attack"), "ATTACK   PRESS A KEY OR PAD BUTTON...");
  EXPECT_TRUE(page.TakeKey(SDL_SCANCODE_H));
  EXPECT_EQ(page.RowText("Attack"), "ATTACK   H   PAD A");
  EXPECT_FALSE(page.TakeKey(SDL_SCANCODE_G)) << "only while waiting";

  page.StartWaiting("Guard");
  page.TakeKey(SDL_SCANCODE_K);
  EXPECT_EQ(page.Message(), "K was DASH's key: now GUARD's");
  EXPECT_EQ(page.RowText("Dash"), "DASH   LEFT SHIFT / RIGHT SHIFT   PAD B");

  page.StartWaiting("Gong");
  page.TakeKey(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(page.RowText("Gong"), "CHARGE KI   I   PAD Y") << "Escape keeps the key";
  page.StartWaiting("Gong");
  page.TakeKey(SDL_SCANCODE_F12);
  EXPECT_EQ(page.RowText("Gong"), "CHARGE KI   I   PAD Y") << "the window's keys stay the game's";
  EXPECT_EQ(rebinds, 2);

  const std::vector<std::pair<std::string, std::string>> expected = {{"Attack", "H"},
                                                                     {"Guard", "K"}};
  EXPECT_EQ(Stored().Keys, expected) << "saved at once";

  page.ResetKeys();
  EXPECT_EQ(page.RowText("Attack"), "ATTACK   J / SPACE   PAD A");
  EXPECT_EQ(page.RowText("Dash"), "DASH   K / LEFT SHIFT / RIGHT SHIFT   PAD B");
  EXPECT_TRUE(Stored().Keys.empty());
}

TEST_F(ControlsPageTest, ARowTakesTheNextPadButtonOnItsOwnDevice) {
  page.Show();
  EXPECT_FALSE(page.TakePad(SDL_CONTROLLER_BUTTON_X)) << "only while waiting";

  // Attack confirms on the menus: a pad player keeps a button for it.
  page.StartWaiting("Dash");
  EXPECT_TRUE(page.TakePad(SDL_CONTROLLER_BUTTON_A));
  EXPECT_EQ(page.Message(), "A confirms on the menus: give ATTACK another button first");
  EXPECT_EQ(page.RowText("Dash"), "DASH   K / LEFT SHIFT / RIGHT SHIFT   PAD B");

  page.StartWaiting("Attack");
  EXPECT_TRUE(page.TakePad(SDL_CONTROLLER_BUTTON_X));
  EXPECT_EQ(page.Message(), "X was KI BLAST's pad button: now ATTACK's");
  EXPECT_EQ(page.RowText("Attack"), "ATTACK   J / SPACE   PAD X") << "the keys stay";
  EXPECT_EQ(page.RowText("NormalSkill"), "KI BLAST   O   PAD NONE");
  page.StartWaiting("Dash");
  EXPECT_TRUE(page.TakePad(SDL_CONTROLLER_BUTTON_A));
  EXPECT_EQ(page.Message(), "DASH is now A") << "A left Attack when Attack took X";
  EXPECT_EQ(page.RowText("Attack"), "ATTACK   J / SPACE   PAD X");

  page.StartWaiting("MoveUp");
  EXPECT_TRUE(page.TakePad(SDL_CONTROLLER_BUTTON_A));
  EXPECT_EQ(page.Message(), "A pad walks with its stick and d-pad");
  EXPECT_EQ(page.RowText("MoveUp"), "MOVE UP   UP / W   PAD STICK");
  page.StartWaiting("MoveUp");
  EXPECT_TRUE(page.TakeKey(SDL_SCANCODE_Z));
  EXPECT_EQ(page.RowText("MoveUp"), "MOVE UP   Z   PAD STICK")
      << "the keyboard's walk is the player's";

  page.StartWaiting("NormalSkill");
  page.TakePad(SDL_CONTROLLER_BUTTON_RIGHTSTICK);
  EXPECT_EQ(page.Message(), "KI BLAST is now R3");
  // The pad's way back and pause keep the old button; the d-pad walks and stays the game's.
  const std::pair<SDL_GameControllerButton, const char*> kept[] = {
      {SDL_CONTROLLER_BUTTON_START, "Kept"},
      {SDL_CONTROLLER_BUTTON_BACK, "Kept"},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "DPLEFT is kept for the game itself"},
      {SDL_CONTROLLER_BUTTON_GUIDE, "GUIDE is kept for the game itself"}};
  for (const auto& [button, message] : kept) {
    page.StartWaiting("Guard");
    EXPECT_TRUE(page.TakePad(button));
    EXPECT_EQ(page.Message(), message);
    EXPECT_EQ(page.RowText("Guard"), "GUARD   L   PAD LB");
  }

  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Attack", "x"}, {"Dash", "a"}, {"NormalSkill", "rightstick"}};
  EXPECT_EQ(Stored().PadButtons, expected) << "saved at once";
  EXPECT_EQ(Stored().Keys, (KeyRemap::Remap{{"MoveUp", "Z"}}));

  // The triggers are taken like buttons and shown as printed on the pad.
  page.StartWaiting("Ultimate");
  EXPECT_TRUE(page.TakePad(eng::PadInput::kRightTrigger));
  EXPECT_EQ(page.Message(), "ULTIMATE is now RT");
  page.StartWaiting("Guard");
  EXPECT_TRUE(page.TakePad(eng::PadInput::kLeftTrigger));
  EXPECT_EQ(page.RowText("Guard"), "GUARD   L   PAD LT");
  page.StartWaiting("Gong");
  EXPECT_TRUE(page.TakePad(eng::PadInput::kRightTrigger));
  EXPECT_EQ(page.Message(), "RT was ULTIMATE's pad button: now CHARGE KI's");
  EXPECT_EQ(page.RowText("Ultimate"), "ULTIMATE   U   PAD RB") << "back to its own";
  EXPECT_EQ(Stored().PadButtons.back(),
            (std::pair<std::string, std::string>{"Gong", "righttrigger"}));

  page.ResetKeys();
  EXPECT_EQ(page.RowText("Attack"), "ATTACK   J / SPACE   PAD A");
  EXPECT_TRUE(Stored().PadButtons.empty());
}

}  // namespace
}  // namespace torvik
