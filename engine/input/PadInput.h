#pragma once
// The things on a gamepad a player presses: its buttons and its two analogue triggers, read as
// buttons. One numbering for both, so a map, a settings file and the controls page treat a
// trigger like any button: the buttons keep SDL's numbers and the triggers come after them.
// Named as SDL names them: "a", "leftshoulder", ... and "lefttrigger", "righttrigger".
#include <SDL.h>

#include <string>

namespace eng {

class PadInput {
 public:
  static constexpr int kNone = -1;
  static constexpr int kLeftTrigger = SDL_CONTROLLER_BUTTON_MAX;
  static constexpr int kRightTrigger = SDL_CONTROLLER_BUTTON_MAX + 1;
  static constexpr int kCount = SDL_CONTROLLER_BUTTON_MAX + 2;

  // A trigger counts as pressed past kPressAt of its travel and as let go again only under
  // kReleaseAt: a resting or slightly worn trigger never fires, and one held near the line does
  // not chatter.
  static constexpr float kPressAt = 0.5f;
  static constexpr float kReleaseAt = 0.3f;

  // The input by its name; kNone when it names none.
  static int FromName(const std::string& name);
  // Its name; "" for no input.
  static std::string Name(int input);
  // The input a trigger axis stands for; kNone for the sticks' axes.
  static int OfAxis(int axis);
  static bool IsTrigger(int input) { return input == kLeftTrigger || input == kRightTrigger; }
};

}  // namespace eng
