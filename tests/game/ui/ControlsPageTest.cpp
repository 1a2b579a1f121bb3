// The controls page: a row waits for a key, which becomes that button's; a key taken from
// another button says so; Escape keeps the old key; reset brings the defaults back; every
// change is saved in the settings file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/ui/UiCanvas.h"
#include "game/core/DesktopSettings.h"
#include "game/ui/ControlsPage.h"

namespace torvik {
namespace {

namespace fs = std::filesystem;

TEST(ControlsPage, ARowTakesTheNextKeyAndSaysWhoseItWas) {
  const fs::path dir = fs::temp_directory_path() / ("torvik-controls-" + std::to_string(getpid()));
  fs::remove_all(dir);
  DesktopSettings desktop;
  desktop.Load(dir / "settings.json");
  eng::UiCanvas canvas;
  auto& page = canvas.Root().Add<ControlsPage>(&desktop);
  int rebinds = 0;
  page.OnKeysChanged = [&] { ++rebinds; };
  page.Show();
  EXPECT_EQ(page.RowText("Attack"), "ATTACK   J / SPACE");

  page.StartWaiting("Attack");
  EXPECT_EQ(page.RowText("Attack"), "ATTACK   PRESS A KEY...");
  EXPECT_TRUE(page.TakeKey(SDL_SCANCODE_H));
  EXPECT_EQ(page.RowText("Attack"), "ATTACK   H");
  EXPECT_FALSE(page.TakeKey(SDL_SCANCODE_G)) << "only while waiting";

  page.StartWaiting("Guard");
  page.TakeKey(SDL_SCANCODE_K);
  EXPECT_EQ(page.Message(), "K was DASH's key: now GUARD's");
  EXPECT_EQ(page.RowText("Dash"), "DASH   LEFT SHIFT / RIGHT SHIFT");

  page.StartWaiting("Gong");
  page.TakeKey(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(page.RowText("Gong"), "GONG   I") << "Escape keeps the key";
  page.StartWaiting("Gong");
  page.TakeKey(SDL_SCANCODE_F12);
  EXPECT_EQ(page.RowText("Gong"), "GONG   I") << "the window's keys stay the game's";
  EXPECT_EQ(rebinds, 2);

  DesktopSettings stored;
  stored.Load(dir / "settings.json");
  const std::vector<std::pair<std::string, std::string>> expected = {{"Attack", "H"},
                                                                     {"Guard", "K"}};
  EXPECT_EQ(stored.Keys, expected) << "saved at once";

  page.ResetKeys();
  EXPECT_EQ(page.RowText("Attack"), "ATTACK   J / SPACE");
  EXPECT_EQ(page.RowText("Dash"), "DASH   K / LEFT SHIFT / RIGHT SHIFT");
  stored.Load(dir / "settings.json");
  EXPECT_TRUE(stored.Keys.empty());
  fs::remove_all(dir);
}

}  // namespace
}  // namespace torvik
