#pragma once
// One timed step of a control script. Times are seconds of the scene's unscaled clock counted
// from the script's origin (ScriptedSource::SetOrigin).
#include <cstdint>
#include <string>

#include "engine/input/ControlId.h"

namespace eng {

enum class ScriptVerb : std::int32_t {
  Press = 0,    // button down for exactly one tick
  Hold = 1,     // button down for For seconds, or until a Release when For < 0
  Release = 2,  // ends a hold of the button
  Axis = 3,     // axis at Value for For seconds, or until the next Axis step when For < 0
  Tap = 4,      // a click on the interface element named Target (a page's button)
  End = 5,      // the recorded run ended on this tick
  Ad = 6,       // the ad network decided Target on this tick in the recorded run
  Click = 7,    // a pointer's click on the element named Target, just before this tick
};

struct ScriptAction {
  double At = 0;  // seconds, >= 0
  ScriptVerb Verb = ScriptVerb::Press;
  ButtonId Button;     // Press, Hold, Release
  AxisId Axis;         // Axis
  float Value = 0;     // Axis, in [-1, 1]
  double For = -1;     // seconds; < 0 means open-ended
  int Line = 0;        // source line, 0 when built in code
  std::string Target;  // Tap, Click: the element's name; Ad: the outcome ("rewarded_video loaded")

  static ScriptAction Press(ButtonId b, double at) {
    return {at, ScriptVerb::Press, b, {}, 0, -1, 0, {}};
  }
  static ScriptAction Hold(ButtonId b, double at, double seconds = -1) {
    return {at, ScriptVerb::Hold, b, {}, 0, seconds, 0, {}};
  }
  static ScriptAction Release(ButtonId b, double at) {
    return {at, ScriptVerb::Release, b, {}, 0, -1, 0, {}};
  }
  static ScriptAction SetAxis(AxisId a, float value, double at, double seconds = -1) {
    return {at, ScriptVerb::Axis, {}, a, value, seconds, 0, {}};
  }
  static ScriptAction Tap(std::string target, double at) {
    return {at, ScriptVerb::Tap, {}, {}, 0, -1, 0, std::move(target)};
  }
};

}  // namespace eng
