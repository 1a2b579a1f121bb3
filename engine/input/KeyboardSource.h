#pragma once
// Keyboard feeder of the named controls, from the app's SDL key events. Keys are physical
// positions (scancodes), so WASD stays under the left hand on any layout.
//
// The game gives its default map as a table of bindings; ResetToDefaults goes back to it.
// Bind / BindAxis remap a key (a key drives one control; binding it again replaces that).
#include <array>
#include <span>
#include <vector>

#include "engine/input/InputSource.h"

namespace eng {

// One key of a default map: it holds a button, or pushes `Value` onto an axis.
struct KeyBinding {
  SDL_Scancode Key = SDL_SCANCODE_UNKNOWN;
  ButtonId Button;  // valid for a button binding
  AxisId Axis;      // valid for an axis binding
  float Value = 0;

  static constexpr KeyBinding ForButton(SDL_Scancode key, ButtonId button) {
    return {key, button, {}, 0};
  }
  static constexpr KeyBinding ForAxis(SDL_Scancode key, AxisId axis, float value) {
    return {key, {}, axis, value};
  }
};

class KeyboardSource : public InputSource {
 public:
  explicit KeyboardSource(std::span<const KeyBinding> defaults = {})
      : _defaults(defaults.begin(), defaults.end()) {
    ResetToDefaults();
  }

  void ResetToDefaults();
  void ClearBindings() { _bindings.clear(); }
  void Bind(SDL_Scancode key, ButtonId button);
  // While the key is down it pushes `value` onto the axis; keys on one axis add up, clamped.
  void BindAxis(SDL_Scancode key, AxisId axis, float value);
  void Unbind(SDL_Scancode key);
  bool IsBound(SDL_Scancode key) const;

  bool HandleEvent(const SDL_Event& event) override;
  void Contribute(InputFrame& frame) override;
  void ReleaseAll() override;

 private:
  bool IsDownThisTick(SDL_Scancode key) const { return _held[key] || _struck[key]; }

  std::vector<KeyBinding> _defaults;
  std::vector<KeyBinding> _bindings;
  std::array<bool, SDL_NUM_SCANCODES> _held{};
  // Went down since the last tick: keeps a tap shorter than a tick from being lost.
  std::array<bool, SDL_NUM_SCANCODES> _struck{};
};

}  // namespace eng
