#include <gtest/gtest.h>

#include "engine/input/InputControls.h"
#include "game/controls/FightControls.h"

namespace torvik {
namespace {

// The fight reads its controls by fixed id; a table that numbers them otherwise is refused, not
// read wrongly.
TEST(FightControls, RegisterTwiceIsHarmlessAndATableNumberedOtherwiseIsRefused) {
  eng::InputControls controls;
  EXPECT_TRUE(FightControls::Register(controls));
  EXPECT_TRUE(FightControls::Register(controls));
  EXPECT_EQ(controls.ButtonCount(), 6);
  EXPECT_EQ(controls.AxisCount(), 2);

  eng::InputControls taken;
  taken.AddButton("Pause");
  EXPECT_FALSE(FightControls::Register(taken));

  // Every key of the map drives a control the fight registered.
  for (const eng::KeyBinding& k : FightControls::Keys()) {
    EXPECT_TRUE(k.Button.IsValid() ? k.Button.Index < controls.ButtonCount()
                                   : k.Axis.Index >= 0 && k.Axis.Index < controls.AxisCount())
        << SDL_GetScancodeName(k.Key);
  }
}

}  // namespace
}  // namespace torvik
