#pragma once
// Game controllers as a feeder of the named controls, plugged in or pulled out at any time, and
// their rumble motors for haptic feedback. Fed from the app's SDL controller events; the app
// initialises SDL_INIT_GAMECONTROLLER.
//
// The game gives the default map: which button (SDL's positional names) holds which control, and
// the pair of axes the left stick (radial dead zone) and the d-pad drive, up being +y. Every
// connected pad feeds the same controls.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/InputSource.h"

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
  void Bind(SDL_GameControllerButton button, ButtonId control);
  void Unbind(SDL_GameControllerButton button);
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
  void Contribute(InputFrame& frame) override;
  void ReleaseAll() override;

 private:
  struct Pad {
    SDL_GameController* Controller = nullptr;
    SDL_JoystickID Id = -1;
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> Held{};
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> Struck{};  // went down since the last tick
    std::array<float, SDL_CONTROLLER_AXIS_MAX> Axes{};
  };
  void Open(int deviceIndex);
  Pad* FindPad(SDL_JoystickID id);

  GamepadMap _defaults;
  std::vector<Pad> _pads;
  std::array<ButtonId, SDL_CONTROLLER_BUTTON_MAX> _map{};
  float _deadZone = 0.25f;
};

}  // namespace eng
