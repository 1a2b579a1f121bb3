#include "engine/input/GamepadSource.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
float StickValue(Sint16 raw) {
  float v = static_cast<float>(raw) / 32767.f;
  return v < -1.f ? -1.f : (v > 1.f ? 1.f : v);
}
Uint16 Motor(float fraction) {
  fraction = fraction < 0.f ? 0.f : (fraction > 1.f ? 1.f : fraction);
  return static_cast<Uint16>(std::lround(fraction * 65535.f));
}
bool IsDown(const std::array<bool, SDL_CONTROLLER_BUTTON_MAX>& held,
            const std::array<bool, SDL_CONTROLLER_BUTTON_MAX>& struck, int button) {
  return held[button] || struck[button];
}
}  // namespace

GamepadSource::~GamepadSource() {
  // The app may have shut SDL down first; closing then would touch freed state.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
    for (Pad& p : _pads) SDL_GameControllerClose(p.Controller);
}

void GamepadSource::ResetToDefaults() {
  _map.fill(ButtonId{});
  for (const PadBinding& b : _defaults.Buttons) Bind(b.Button, b.Control);
}

void GamepadSource::Bind(SDL_GameControllerButton button, ButtonId control) {
  if (button > SDL_CONTROLLER_BUTTON_INVALID && button < SDL_CONTROLLER_BUTTON_MAX)
    _map[button] = control;
}

void GamepadSource::Unbind(SDL_GameControllerButton button) { Bind(button, ButtonId{}); }

void GamepadSource::SetDeadZone(float fraction) {
  _deadZone = std::isfinite(fraction) ? std::clamp(fraction, 0.f, 0.95f) : 0.25f;
}

void GamepadSource::OpenAttached() {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) Open(i);
}

void GamepadSource::Open(int deviceIndex) {
  if (FindPad(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  Pad pad;
  pad.Controller = controller;
  pad.Id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  _pads.push_back(pad);
}

GamepadSource::Pad* GamepadSource::FindPad(SDL_JoystickID id) {
  if (id < 0) return nullptr;
  for (Pad& p : _pads)
    if (p.Id == id) return &p;
  return nullptr;
}

bool GamepadSource::Rumble(float lowFrequency, float highFrequency, std::uint32_t milliseconds) {
  bool any = false;
  for (Pad& p : _pads)
    any = SDL_GameControllerRumble(p.Controller, Motor(lowFrequency), Motor(highFrequency),
                                   milliseconds) == 0 ||
          any;
  return any;
}

bool GamepadSource::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Open(event.cdevice.which);  // a device index here
      return true;
    case SDL_CONTROLLERDEVICEREMOVED: {  // an instance id here
      auto it = std::find_if(_pads.begin(), _pads.end(),
                             [&](const Pad& p) { return p.Id == event.cdevice.which; });
      if (it == _pads.end()) return false;
      SDL_GameControllerClose(it->Controller);
      _pads.erase(it);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      Pad* pad = FindPad(event.cbutton.which);
      int b = event.cbutton.button;
      if (!pad || b < 0 || b >= SDL_CONTROLLER_BUTTON_MAX) return false;
      bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      if (down && !pad->Held[b]) pad->Struck[b] = true;
      pad->Held[b] = down;
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      Pad* pad = FindPad(event.caxis.which);
      int a = event.caxis.axis;
      if (!pad || a < 0 || a >= SDL_CONTROLLER_AXIS_MAX) return false;
      pad->Axes[a] = StickValue(event.caxis.value);
      return true;
    }
    default:
      return false;
  }
}

void GamepadSource::Contribute(InputFrame& frame) {
  const AxisId moveX = _defaults.StickX, moveY = _defaults.StickY;
  for (Pad& p : _pads) {
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
      if (_map[b].IsValid() && IsDown(p.Held, p.Struck, b)) frame.HoldButton(_map[b]);

    // Radial, so a diagonal push is not cut to a cross; SDL's stick y grows downwards.
    float x = p.Axes[SDL_CONTROLLER_AXIS_LEFTX];
    float y = -p.Axes[SDL_CONTROLLER_AXIS_LEFTY];
    float length = std::sqrt(x * x + y * y);
    if (length > _deadZone && length > 0.f) {
      float scale = (std::min(length, 1.f) - _deadZone) / (1.f - _deadZone) / length;
      frame.OfferAxis(moveX, x * scale);
      frame.OfferAxis(moveY, y * scale);
    }
    float padX = (IsDown(p.Held, p.Struck, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ? 1.f : 0.f) -
                 (IsDown(p.Held, p.Struck, SDL_CONTROLLER_BUTTON_DPAD_LEFT) ? 1.f : 0.f);
    float padY = (IsDown(p.Held, p.Struck, SDL_CONTROLLER_BUTTON_DPAD_UP) ? 1.f : 0.f) -
                 (IsDown(p.Held, p.Struck, SDL_CONTROLLER_BUTTON_DPAD_DOWN) ? 1.f : 0.f);
    frame.OfferAxis(moveX, padX);
    frame.OfferAxis(moveY, padY);
    p.Struck.fill(false);
  }
}

void GamepadSource::ReleaseAll() {
  for (Pad& p : _pads) {
    p.Held.fill(false);
    p.Struck.fill(false);
    p.Axes.fill(0.f);
  }
}

}  // namespace eng
