/*
 * Maps SDL's names for pad buttons and trigger axes to one shared numbering and back. FromName
 * confirms each match by passing it through Name, so both directions agree.
 */
#include "engine/input/PadInput.h"

namespace eng {

int PadInput::FromName(const std::string& name) {
  // SDL reads a few names loosely ("" as a button, a prefix as a match): only exact names count.
  const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
  if (button != SDL_CONTROLLER_BUTTON_INVALID && Name(button) == name) return button;
  // OfAxis gives kNone for the stick axes and for the invalid axis of an unknown name, so "leftx"
  // is refused.
  const int trigger = OfAxis(SDL_GameControllerGetAxisFromString(name.c_str()));
  return trigger != kNone && Name(trigger) == name ? trigger : kNone;
}

std::string PadInput::Name(int input) {
  const char* name = nullptr;
  if (input >= 0 && input < SDL_CONTROLLER_BUTTON_MAX)
    name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(input));
  else if (input == kLeftTrigger)
    name = SDL_GameControllerGetStringForAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
  else if (input == kRightTrigger)
    name = SDL_GameControllerGetStringForAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  // SDL returns null for a value it has no name for, and a std::string must not be built from
  // null.
  return name ? name : "";
}

int PadInput::OfAxis(int axis) {
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) return kLeftTrigger;
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return kRightTrigger;
  return kNone;
}

}  // namespace eng
