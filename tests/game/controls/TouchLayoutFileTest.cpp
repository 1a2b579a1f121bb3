/*
 * Checks the reader of the touch layout from two sides: the shipped layout is compared value by
 * value with a table, and short JSON texts, each with one fault, are parsed to compare the message
 * with the expected one. Both sides need an InputControls that already holds the fight's controls,
 * since the layout refers to buttons and axes by name and the parser looks them up there. A parsed
 * file holds two lists joined by index, geometry in Layout.Buttons and appearance in Looks. The
 * fault cases also pin down that a failed parse leaves the caller's object as it was.
 */
#include <gtest/gtest.h>

#include "engine/input/InputControls.h"
#include "engine/input/TouchControls.h"
#include "game/controls/FightInput.h"
#include "game/controls/TouchLayoutFile.h"

namespace torvik {
namespace {

using eng::test::FightTouchFile;
using eng::test::WithFightControls;

// The buttons where they have always been: a thumb finds them by habit.
TEST(TouchLayoutFile, ShippedLayoutKeepsTheFightButtonsInTheirPlaces) {
  // Starts empty; WithFightControls has to fill it before the layout is read, or names such as
  // "Attack" and "MoveX" would have nothing to resolve to.
  eng::InputControls controls;
  const TouchLayoutFile file = FightTouchFile(WithFightControls(controls));
  const eng::TouchLayout& layout = file.Layout;
  EXPECT_FLOAT_EQ(layout.StickTopMargin, 240);
  EXPECT_EQ(layout.StickRestCenter, eng::Vec2(330, 780));
  EXPECT_FLOAT_EQ(layout.StickRadius, 140);
  EXPECT_FLOAT_EQ(layout.StickDeadZone, 0.12f);
  EXPECT_FLOAT_EQ(layout.ButtonHitSlop, 1.15f);
  EXPECT_EQ(layout.StickX, FightControls::MoveX);
  EXPECT_EQ(layout.StickY, FightControls::MoveY);
  const struct {
    eng::ButtonId Button;
    eng::Vec2 Center;
    float Radius;
    const char* Label;
    FightIcon Icon;
    unsigned Accent;
  } expected[] = {
      {FightControls::Attack, {1700, 860}, 115, "Attack", FightIcon::Fist, 0xFF4B3A},
      {FightControls::Dash, {1470, 860}, 85, "Dash", FightIcon::Speed, 0x32C5FF},
      {FightControls::Guard, {1537, 697}, 85, "Guard", FightIcon::Shield, 0x5B7CFF},
      {FightControls::Gong, {1700, 630}, 85, "Gong", FightIcon::Flame, 0xFF9A1F},
      {FightControls::Ultimate, {1830, 470}, 75, "Ultimate", FightIcon::Star, 0xC45BFF},
      {FightControls::NormalSkill, {1300, 960}, 75, "Skill", FightIcon::Ball, 0x3FD97A},
  };
  // These two stop the test on a mismatch, because the loop below indexes both lists with the
  // table's length.
  ASSERT_EQ(layout.Buttons.size(), std::size(expected));
  ASSERT_EQ(file.Looks.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].Label);
    // Order matters here: entry i of Layout.Buttons and entry i of Looks must both belong to row
    // i, so swapping two buttons in the layout fails even when their values are right.
    EXPECT_EQ(layout.Buttons[i].Button, expected[i].Button);
    EXPECT_EQ(layout.Buttons[i].Center, expected[i].Center);
    EXPECT_FLOAT_EQ(layout.Buttons[i].Radius, expected[i].Radius);
    EXPECT_EQ(file.Looks[i].Button, expected[i].Button);
    EXPECT_EQ(file.Looks[i].Label, expected[i].Label);
    EXPECT_EQ(file.Looks[i].Icon, expected[i].Icon);
    // The table keeps the accent as a number, 0xFF4B3A for Attack, and it is turned into a Color
    // so that red, green and blue can be compared in the type the file produces.
    const eng::Color accent = eng::Color::Hex(expected[i].Accent);
    EXPECT_EQ(file.Looks[i].Accent.r, accent.r);
    EXPECT_EQ(file.Looks[i].Accent.g, accent.g);
    EXPECT_EQ(file.Looks[i].Accent.b, accent.b);
  }
}

// A valid file with one field replaced; each fault names the file, the JSON path and the fault.
std::string Layout(const std::string& stickX, const std::string& button) {
  // Both arguments are pasted in as raw JSON. The axis must bring its own quotes, so R"("MoveX")"
  // yields "MoveX", and button may hold several objects parted by commas.
  return R"({"StickTopMargin": 240, "StickRestCenter": [330, 780], "StickRadius": 140,
             "StickDeadZone": 0.12, "ButtonHitSlop": 1.15, "StickX": )" +
         stickX + R"(, "StickY": "MoveY", "Buttons": [)" + button + "]}";
}
// Complete and valid by itself, so the first case can expect success; joined to itself with a
// comma it becomes the case of a button placed twice, reported at index 1.
const std::string kGoodButton =
    R"({"Control": "Attack", "Center": [1700, 860], "Radius": 115, "Label": "Attack",
        "Icon": "Fist", "Accent": "#FF4B3A"})";

TEST(TouchLayoutFile, FaultsNameTheFileThePathAndWhatIsWrong) {
  const struct {
    std::string Text;
    // Null means the text must parse without a fault.
    const char* Expected;
  } cases[] = {
      {Layout(R"("MoveX")", kGoodButton), nullptr},
      {"{", "touch.json: not valid JSON"},
      {"[]", "touch.json: /: expected an object"},
      {Layout(R"("Attack")", kGoodButton), "touch.json: /StickX: no axis is called \"Attack\""},
      {Layout(R"("MoveX")",
              R"({"Control": "Punch", "Center": [1, 1], "Radius": 5, "Label": "", "Icon": "Fist",
                  "Accent": "#000000"})"),
       "touch.json: /Buttons/0/Control: no button is called \"Punch\""},
      {Layout(R"("MoveX")",
              R"({"Control": "Attack", "Center": [1, 1], "Radius": 5, "Label": "", "Icon": "Fish",
                  "Accent": "#000000"})"),
       "touch.json: /Buttons/0/Icon: no icon is called \"Fish\""},
      {Layout(R"("MoveX")",
              R"({"Control": "Attack", "Center": [1, 1], "Radius": 5, "Label": "", "Icon": "Fist",
                  "Accent": "red"})"),
       "touch.json: /Buttons/0/Accent: expected a colour as \"#RRGGBB\""},
      {Layout(R"("MoveX")",
              R"({"Control": "Attack", "Center": [2000, 1], "Radius": 5, "Label": "",
                  "Icon": "Fist", "Accent": "#000000"})"),
       "touch.json: /Buttons/0/Center: must lie on the 1920x1080 reference screen"},
      {Layout(R"("MoveX")", R"({"Control": "Attack", "Center": [1, 1], "Label": "",
                               "Icon": "Fist", "Accent": "#000000"})"),
       R"(touch.json: /Buttons/0: missing field "Radius")"},
      {Layout(R"("MoveX")", kGoodButton + "," + kGoodButton),
       "touch.json: /Buttons/1/Control: the button is placed twice"},
      {Layout(R"("MoveX")", R"({"Control": "Attack", "Center": [1, 1], "Radius": 5, "Label": "",
                               "Icon": "Fist", "Accent": "#000000", "Size": 3})"),
       "touch.json: /Buttons/0/Size: unknown field"},
  };
  eng::InputControls controls;
  WithFightControls(controls);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    TouchLayoutFile file;
    // Differs from the 140 in the texts, so a parser that wrote into the result before finding the
    // fault would be caught.
    file.Layout.StickRadius = 7;  // untouched on a fault
    std::vector<std::string> errors;
    const bool ok = TouchLayoutFile::Parse(c.Text, "touch.json", controls, file, errors);
    if (!c.Expected) {
      EXPECT_TRUE(ok) << (errors.empty() ? "" : errors.front());
      continue;
    }
    EXPECT_FALSE(ok);
    ASSERT_FALSE(errors.empty());
    // rfind with position 0 tests for a prefix, which leaves room for further detail after "not
    // valid JSON". Only the first message is compared.
    EXPECT_EQ(errors.front().rfind(c.Expected, 0), 0u) << errors.front();
    EXPECT_FLOAT_EQ(file.Layout.StickRadius, 7);
  }
  // Loading from disk adds one fault of its own: a path that cannot be opened gives a single
  // message without a JSON path.
  std::vector<std::string> errors;
  TouchLayoutFile file;
  EXPECT_FALSE(TouchLayoutFile::Load("/nonexistent/touch.json", controls, file, errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "/nonexistent/touch.json: cannot be read");
}

}  // namespace
}  // namespace torvik
