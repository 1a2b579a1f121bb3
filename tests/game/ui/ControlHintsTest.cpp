// The how-to card and the fight's legend show the device in use, with the player's own keys and
// pad buttons, and nothing of the other devices.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/UiCanvas.h"
#include "game/controls/KeyRemap.h"
#include "game/core/DesktopSettings.h"
#include "game/ui/ControlHints.h"
#include "game/ui/ControlsLegend.h"
#include "game/ui/HowToFightPage.h"

namespace torvik {
namespace {

using eng::InputDevice;

// Builds the how-to card and the legend on a bare canvas, with no fight running, and hands both
// the same DesktopSettings. The table test writes a row's bindings into the settings, builds the
// widgets, tells each which device is in use and then reads back their text. Card lines are
// compared whole, legend entries as parts of one string. The second test changes a binding while
// the card is already up, and the last asks ControlHints for the confirm word without a widget.
struct Case {
  const char* Name;
  InputDevice Device;
  KeyRemap::Remap Keys, Pad;
  const char* Title;
  std::vector<std::string> Lines;    // on the card, among others
  std::vector<std::string> Legend;   // in the strip, among others
  std::vector<std::string> Foreign;  // on neither: another device's words
};

// Whole lines only: "ATTACK  J" is not found when the card reads "ATTACK  J / SPACE", so an
// expected line also proves that no further key is listed.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(ControlHints, TheCardAndTheLegendShowTheDeviceInUseWithThePlayersBindings) {
  // A row lists only what the player changed. Attack on H loses both J and SPACE, and Guard on U
  // takes that key from Ultimate, which then reads NONE. Binding Z and Q for up and left leaves S
  // and D, so the walk is spelled "Z Q S D" and the arrows go.
  const Case cases[] = {
      {"default keys",
       InputDevice::Keyboard,
       {},
       {},
       "KEYBOARD",
       {"MOVE  ARROWS / WASD", "ATTACK  J / SPACE", "CHARGE KI  HOLD I", "PAUSE  ESC / P"},
       {"J  ATTACK", "HOLD I  CHARGE KI", "ESC  PAUSE"},
       {"STICK", "LB", "drag"}},
      {"a remapped key, and one taken from its button",
       InputDevice::Keyboard,
       {{"Attack", "H"}, {"Guard", "U"}},
       {{"Attack", "y"}},
       "KEYBOARD",
       {"ATTACK  H", "GUARD  U", "ULTIMATE  NONE"},
       {"H  ATTACK", "U  GUARD", "NONE  ULTIMATE"},
       {"SPACE", "PAD"}},
      {"a remapped pad button",
       InputDevice::Gamepad,
       {{"Attack", "H"}},
       {{"Ultimate", "x"}},
       "GAMEPAD",
       {"MOVE  STICK / D-PAD", "ATTACK  A", "ULTIMATE  X", "KI BLAST  NONE", "GUARD  LB",
        "PAUSE  START"},
       {"X  ULTIMATE", "HOLD Y  CHARGE KI", "START  PAUSE"},
       {"WASD", "ESC", "SPACE"}},
      {"walking on another layout",
       InputDevice::Keyboard,
       {{"MoveUp", "Z"}, {"MoveLeft", "Q"}},
       {},
       "KEYBOARD",
       {"MOVE  Z Q S D", "ATTACK  J / SPACE"},
       {"Z Q S D  MOVE"},
       {"ARROWS", "WASD"}},
      {"touch", InputDevice::Touch, {}, {}, "TOUCH", {"CHARGE KI  hold GONG"}, {}, {"WASD"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Declared before the canvas so that it is destroyed after it: the widgets are given its
    // address.
    DesktopSettings desktop;
    desktop.Keys = c.Keys;
    desktop.PadButtons = c.Pad;
    eng::UiCanvas canvas;
    auto& card = canvas.Root().Add<HowToFightPage>(&desktop);
    auto& legend = canvas.Root().Add<ControlsLegend>(&desktop);
    card.ShowDevice(c.Device);
    legend.ShowDevice(c.Device);
    card.Show();
    EXPECT_EQ(card.DeviceTitle(), c.Title);
    const std::vector<std::string> lines = card.Lines();
    // A button that lost its key still has its line, reading NONE, so the count stays at eight in
    // each row of the table.
    EXPECT_EQ(lines.size(), 8u);
    for (const std::string& line : c.Lines) EXPECT_TRUE(Has(lines, line)) << line;
    for (const std::string& part : c.Legend)
      EXPECT_NE(legend.String().find(part), std::string::npos) << part << " in " << legend.String();
    // An empty list gives the loop above nothing to check, so the strip itself has to be empty
    // here.
    if (c.Legend.empty()) {
      EXPECT_EQ(legend.String(), "") << "the touch buttons are on show";
    }
    // Found anywhere in a line and in exact case, so a word listed here must not be part of one
    // the device may rightly show.
    for (const std::string& word : c.Foreign) {
      EXPECT_EQ(legend.String().find(word), std::string::npos) << word;
      for (const std::string& line : lines) EXPECT_EQ(line.find(word), std::string::npos) << line;
    }
  }
}

TEST(ControlHints, TheCardTurnsToTheDevicePickedUpAndReadsTheBindingsAgain) {
  DesktopSettings desktop;
  eng::UiCanvas canvas;
  auto& card = canvas.Root().Add<HowToFightPage>(&desktop);
  card.Show();
  EXPECT_EQ(card.DeviceTitle(), "KEYBOARD");
  card.ShowDevice(InputDevice::Gamepad);
  EXPECT_EQ(card.DeviceTitle(), "GAMEPAD");
  EXPECT_TRUE(Has(card.Lines(), "ATTACK  A"));
  desktop.PadButtons = {{"Attack", "leftstick"}};
  // The device is the same as before, yet the call has to rebuild the lines: a shortcut for an
  // unchanged device would leave "ATTACK  A" on the card.
  card.ShowDevice(InputDevice::Gamepad);
  EXPECT_TRUE(Has(card.Lines(), "ATTACK  L3"));
}

TEST(ControlHints, APointedButtonIsPressedByTheDevicesOwnConfirm) {
  DesktopSettings desktop;
  EXPECT_EQ(ControlHints::PressWord(InputDevice::Touch, &desktop), "TAP");
  EXPECT_EQ(ControlHints::PressWord(InputDevice::Keyboard, &desktop), "PRESS ENTER");
  EXPECT_EQ(ControlHints::PressWord(InputDevice::Gamepad, &desktop), "PRESS A");
  desktop.PadButtons = {{"Attack", "rightshoulder"}};
  EXPECT_EQ(ControlHints::PressWord(InputDevice::Gamepad, &desktop), "PRESS RB")
      << "on a pad the player's Attack button confirms";
}

}  // namespace
}  // namespace torvik
