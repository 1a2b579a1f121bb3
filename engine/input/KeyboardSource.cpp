/*
 * Keeps the up or down state of each key from SDL events and turns it into buttons and axis pushes
 * once per tick. HandleEvent only records into _held and _struck; Contribute later matches that
 * state against _bindings, fills the frame and clears _struck. State is stored by scancode, not by
 * binding, so remapping a held key takes effect on the next Contribute.
 */
#include "engine/input/KeyboardSource.h"

#include <algorithm>

namespace eng {

void KeyboardSource::ResetToDefaults() {
  // Defaults go through Bind and BindAxis, so an invalid entry is dropped and the later of two
  // entries for one key wins.
  _bindings.clear();
  for (const KeyBinding& b : _defaults) {
    if (b.Button.IsValid())
      Bind(b.Key, b.Button);
    else
      BindAxis(b.Key, b.Axis, b.Value);
  }
}

void KeyboardSource::Bind(SDL_Scancode key, ButtonId button) {
  // Unbinding comes before the checks: an invalid button leaves the key with no binding at all.
  Unbind(key);
  if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES || !button.IsValid()) return;
  _bindings.push_back({key, button, {}, 0});
}

void KeyboardSource::BindAxis(SDL_Scancode key, AxisId axis, float value) {
  Unbind(key);
  if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES || !axis.IsValid()) return;
  _bindings.push_back({key, {}, axis, value});
}

void KeyboardSource::Unbind(SDL_Scancode key) {
  std::erase_if(_bindings, [key](const KeyBinding& b) { return b.Key == key; });
}

bool KeyboardSource::IsBound(SDL_Scancode key) const {
  return std::any_of(_bindings.begin(), _bindings.end(),
                     [key](const KeyBinding& b) { return b.Key == key; });
}

bool KeyboardSource::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    // The key-up of a key held while focus leaves never arrives; without this it sticks.
    ReleaseAll();
    return false;
  }
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
  SDL_Scancode key = event.key.keysym.scancode;
  if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return false;
  if (event.type == SDL_KEYDOWN) {
    // Down and up between two ticks leaves _held false but _struck true, so the next Contribute
    // still counts the key once.
    if (!event.key.repeat && !_held[key]) _struck[key] = true;
    _held[key] = true;
  } else {
    _held[key] = false;
  }
  return IsBound(key);
}

void KeyboardSource::Contribute(InputFrame& frame) {
  std::array<float, InputFrame::kMaxAxes> sums{};
  std::array<bool, InputFrame::kMaxAxes> touched{};
  for (const KeyBinding& b : _bindings) {
    if (!IsDownThisTick(b.Key)) continue;
    if (b.Button.IsValid()) {
      frame.HoldButton(b.Button);
    } else if (b.Axis.Index < InputFrame::kMaxAxes) {
      // Opposite keys cancel: -1 and +1 sum to 0, which is still offered because touched is set.
      sums[b.Axis.Index] += b.Value;
      touched[b.Axis.Index] = true;
    }
  }
  for (int i = 0; i < InputFrame::kMaxAxes; ++i)
    if (touched[i]) frame.OfferAxis(AxisId{i}, sums[i]);
  _struck.fill(false);
}

void KeyboardSource::ReleaseAll() {
  _held.fill(false);
  _struck.fill(false);
}

}  // namespace eng
