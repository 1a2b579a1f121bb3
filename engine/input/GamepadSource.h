#pragma once
// Game controllers as a feeder of the named controls, plugged in or pulled out at any time, and
// their rumble motors for haptic feedback. Fed from the app's SDL controller events; the app
// initialises SDL_INIT_GAMECONTROLLER.
//
// The game gives the default map: which button (SDL's positional names) holds which control, and
// the pair of axes the left stick (radial dead zone) and the d-pad drive, up being +y. The
// triggers are bound like buttons (PadInput). Every connected pad feeds the same controls.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/PadInput.h"

namespace eng {

struct PadBinding {
  SDL_GameControllerButton Button = SDL_CONTROLLER_BUTTON_INVALID;
  ButtonId Control;
};

struct GamepadMap {
  std::vector<PadBinding> Buttons;
  AxisId StickX;  // left stick and d-pad, +x right
  AxisId StickY;  // left stick and d-pad, +y up
};

class GamepadSource : public InputSource {
 public:
  // Short rumbles the platform's haptics use; strengths are motor fractions in [0, 1].
  static constexpr float kLightStrength = 0.3f;
  static constexpr std::uint32_t kLightMilliseconds = 60;
  static constexpr float kMediumStrength = 0.75f;
  static constexpr std::uint32_t kMediumMilliseconds = 130;

  explicit GamepadSource(GamepadMap defaults = {}) : _defaults(std::move(defaults)) {
    ResetToDefaults();
  }
  ~GamepadSource() override;
  GamepadSource(const GamepadSource&) = delete;
  GamepadSource& operator=(const GamepadSource&) = delete;

  // The buttons back to the default map.
  void ResetToDefaults();
  // A button or trigger (PadInput's numbering) drives `control`.
  void Bind(int input, ButtonId control);
  void Unbind(int input);
  // Fraction of the stick's travel, in [0, 0.95], that reads as 0; past it the value rises from 0
  // so a light push does not jump.
  void SetDeadZone(float fraction);
  float DeadZone() const { return _deadZone; }

  // Opens the controllers already attached (their added events may have passed before this
  // source existed). Safe to call more than once.
  void OpenAttached();
  int PadCount() const { return static_cast<int>(_pads.size()); }

  // Rumbles every connected pad; answers false when no pad took it.
  bool Rumble(float lowFrequency, float highFrequency, std::uint32_t milliseconds);
  bool LightImpact() { return Rumble(kLightStrength * 0.5f, kLightStrength, kLightMilliseconds); }
  bool MediumImpact() { return Rumble(kMediumStrength, kMediumStrength, kMediumMilliseconds); }

  bool HandleEvent(const SDL_Event& event) override;
  // The button or trigger this event presses anew (PadInput::kNone for any other event): a
  // button going down, a trigger passing its press point. A pad not yet opened counts as at rest.
  int PressOf(const SDL_Event& event) const;
  // Takes the event as HandleEvent does, but the input it presses drives nothing until it is let
  // go: the press went to a page instead of the game.
  void HandleTaken(const SDL_Event& event);
  void Contribute(InputFrame& frame) override;
  void ReleaseAll() override;

 private:
  struct Pad {
    SDL_GameController* Controller = nullptr;
    SDL_JoystickID Id = -1;
    std::array<bool, PadInput::kCount> Held{};
    std::array<bool, PadInput::kCount> Struck{};  // went down since the last tick
    std::array<bool, PadInput::kCount> Taken{};   // its press went elsewhere: ignored till let go
    std::array<float, SDL_CONTROLLER_AXIS_MAX> Axes{};
  };
  void Open(int deviceIndex);
  Pad* FindPad(SDL_JoystickID id);
  const Pad* FindPad(SDL_JoystickID id) const;
  // A button or trigger goes down or up: a new press is struck, a let-go ends a taken press.
  static void SetDown(Pad& pad, int input, bool down);

  GamepadMap _defaults;
  std::vector<Pad> _pads;
  std::array<ButtonId, PadInput::kCount> _map{};
  float _deadZone = 0.25f;
};

}  // namespace eng
