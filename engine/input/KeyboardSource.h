#pragma once
// Keyboard feeder of the named controls, from the app's SDL key events. Keys are physical
// positions (scancodes), so WASD stays under the left hand on any layout.
//
// Default map:
//   MoveX: Left arrow / A = -1, Right arrow / D = +1
//   MoveY: Up arrow / W = +1, Down arrow / S = -1   (opposite keys together cancel to 0)
//   Attack: J, Space     Dash: K, Left/Right Shift     Guard: L
//   Gong: I              Ultimate: U                   NormalSkill: O
// Bind / BindAxis remap a key (a key drives one control; binding it again replaces that).
#include <array>
#include <vector>

#include "engine/input/InputSource.h"

namespace eng {

class KeyboardSource : public InputSource {
 public:
  KeyboardSource() { ResetToDefaults(); }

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
  struct Binding {
    SDL_Scancode Key = SDL_SCANCODE_UNKNOWN;
    ButtonId Button;  // valid for a button binding
    AxisId Axis;      // valid for an axis binding
    float Value = 0;
  };
  bool IsDownThisTick(SDL_Scancode key) const { return _held[key] || _struck[key]; }

  std::vector<Binding> _bindings;
  std::array<bool, SDL_NUM_SCANCODES> _held{};
  // Went down since the last tick: keeps a tap shorter than a tick from being lost.
  std::array<bool, SDL_NUM_SCANCODES> _struck{};
};

}  // namespace eng
