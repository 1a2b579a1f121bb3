/*
 * Keeps the state of each open controller from SDL events and adds it to the tick's frame in
 * Contribute. Events set three flags per input through SetDown: Held follows the hardware, Struck
 * remembers a press until the next tick, and Taken mutes an input whose press went elsewhere.
 * Triggers pass through the same flags once their axis value is turned into up or down. Pads are
 * opened by device index but found by instance id afterwards, and each is closed on removal or by
 * the destructor.
 */
#include "engine/input/GamepadSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

namespace {
float StickValue(Sint16 raw) {
  // The raw range is lopsided: -32768 gives slightly less than -1 and is clamped.
  float v = static_cast<float>(raw) / 32767.f;
  return v < -1.f ? -1.f : (v > 1.f ? 1.f : v);
}
Uint16 Motor(float fraction) {
  fraction = fraction < 0.f ? 0.f : (fraction > 1.f ? 1.f : fraction);
  // Scales to the 16-bit motor range: 0.75 gives 49151.
  return static_cast<Uint16>(std::lround(fraction * 65535.f));
}
// Where a trigger stands after a move to `value`, with a dead band between the two points.
bool IsTriggerDown(bool wasDown, float value) {
  // A trigger resting between the two points keeps its state, so small wobbles make no new
  // presses.
  return wasDown ? value > PadInput::kReleaseAt : value >= PadInput::kPressAt;
}
}  // namespace

GamepadSource::~GamepadSource() {
  // The app may have shut SDL down first; closing then would touch freed state.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
    for (Pad& p : _pads) SDL_GameControllerClose(p.Controller);
}

void GamepadSource::ResetToDefaults() {
  // Cleared first, so inputs the default map does not name end up driving nothing.
  _map.fill(ButtonId{});
  for (const PadBinding& b : _defaults.Buttons) Bind(b.Button, b.Control);
}

void GamepadSource::Bind(int input, ButtonId control) {
  if (input >= 0 && input < PadInput::kCount) _map[input] = control;
}

void GamepadSource::Unbind(int input) { Bind(input, ButtonId{}); }

void GamepadSource::SetDeadZone(float fraction) {
  // The upper limit keeps the divisor 1 - _deadZone in Contribute at 0.05 or more; NaN and
  // infinity fall back to the default.
  _deadZone = std::isfinite(fraction) ? std::clamp(fraction, 0.f, 0.95f) : 0.25f;
}

void GamepadSource::OpenAttached() {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) Open(i);
}

void GamepadSource::Open(int deviceIndex) {
  // A pad can arrive both through OpenAttached and through its added event. One entry per id keeps
  // one open matched by one close and stops a double rumble.
  if (FindPad(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  Pad pad;
  pad.Controller = controller;
  pad.Id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  _pads.push_back(pad);
}

GamepadSource::Pad* GamepadSource::FindPad(SDL_JoystickID id) {
  return const_cast<Pad*>(std::as_const(*this).FindPad(id));
}

const GamepadSource::Pad* GamepadSource::FindPad(SDL_JoystickID id) const {
  if (id < 0) return nullptr;
  for (const Pad& p : _pads)
    if (p.Id == id) return &p;
  return nullptr;
}

bool GamepadSource::Rumble(float lowFrequency, float highFrequency, std::uint32_t milliseconds) {
  bool any = false;
  // The call stands left of the ||, so every pad is rumbled even after one has succeeded. SDL
  // answers 0 on success.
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
      // What the pad held goes with it; the next tick's frame no longer contains it, so its
      // controls are released unless another source holds them.
      _pads.erase(it);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      Pad* pad = FindPad(event.cbutton.which);
      int b = event.cbutton.button;
      if (!pad || b < 0 || b >= SDL_CONTROLLER_BUTTON_MAX) return false;
      SetDown(*pad, b, event.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      Pad* pad = FindPad(event.caxis.which);
      int a = event.caxis.axis;
      if (!pad || a < 0 || a >= SDL_CONTROLLER_AXIS_MAX) return false;
      pad->Axes[a] = StickValue(event.caxis.value);
      if (const int trigger = PadInput::OfAxis(a); trigger != PadInput::kNone)
        SetDown(*pad, trigger, IsTriggerDown(pad->Held[trigger], pad->Axes[a]));
      return true;
    }
    default:
      return false;
  }
}

void GamepadSource::SetDown(Pad& pad, int input, bool down) {
  // Only a change from up to down strikes, so a repeated down event is no second press. Struck
  // survives a release, which lets a quick tap reach the next tick.
  if (down && !pad.Held[input]) pad.Struck[input] = true;
  if (!down) pad.Taken[input] = false;
  pad.Held[input] = down;
}

int GamepadSource::PressOf(const SDL_Event& event) const {
  if (event.type == SDL_CONTROLLERBUTTONDOWN) {
    const int b = event.cbutton.button;
    const Pad* pad = FindPad(event.cbutton.which);
    return b >= 0 && b < SDL_CONTROLLER_BUTTON_MAX && !(pad && pad->Held[b]) ? b : PadInput::kNone;
  }
  if (event.type != SDL_CONTROLLERAXISMOTION) return PadInput::kNone;
  const int trigger = PadInput::OfAxis(event.caxis.axis);
  if (trigger == PadInput::kNone) return PadInput::kNone;
  const Pad* pad = FindPad(event.caxis.which);
  const bool wasDown = pad && pad->Held[trigger];
  return !wasDown && IsTriggerDown(false, StickValue(event.caxis.value)) ? trigger
                                                                         : PadInput::kNone;
}

void GamepadSource::HandleTaken(const SDL_Event& event) {
  // Must be asked before HandleEvent, which sets Held and would make the press look like an old
  // one.
  const int input = PressOf(event);
  HandleEvent(event);
  if (input == PadInput::kNone) return;
  const SDL_JoystickID id =
      event.type == SDL_CONTROLLERBUTTONDOWN ? event.cbutton.which : event.caxis.which;
  if (Pad* pad = FindPad(id)) {
    pad->Taken[input] = pad->Held[input];
    // Without this, a press let go before the next tick would lose its Taken flag and still reach
    // the game through Struck.
    pad->Struck[input] = false;
  }
}

void GamepadSource::Contribute(InputFrame& frame) {
  const AxisId moveX = _defaults.StickX, moveY = _defaults.StickY;
  for (Pad& p : _pads) {
    auto isDown = [&p](int input) { return (p.Held[input] || p.Struck[input]) && !p.Taken[input]; };
    for (int input = 0; input < PadInput::kCount; ++input)
      if (_map[input].IsValid() && isDown(input)) frame.HoldButton(_map[input]);

    // Radial, so a diagonal push is not cut to a cross; SDL's stick y grows downwards.
    float x = p.Axes[SDL_CONTROLLER_AXIS_LEFTX];
    float y = -p.Axes[SDL_CONTROLLER_AXIS_LEFTY];
    float length = std::sqrt(x * x + y * y);
    if (length > _deadZone && length > 0.f) {
      // Rescales the travel past the dead zone to 0..1 along the push. With a zone of 0.25, x =
      // 0.625 and y = 0, scale is 0.375 / 0.75 / 0.625 = 0.8 and x becomes 0.5. A corner push
      // longer than 1 is cut to length 1.
      float scale = (std::min(length, 1.f) - _deadZone) / (1.f - _deadZone) / length;
      frame.OfferAxis(moveX, x * scale);
      frame.OfferAxis(moveY, y * scale);
    }
    float padX = (isDown(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ? 1.f : 0.f) -
                 (isDown(SDL_CONTROLLER_BUTTON_DPAD_LEFT) ? 1.f : 0.f);
    float padY = (isDown(SDL_CONTROLLER_BUTTON_DPAD_UP) ? 1.f : 0.f) -
                 (isDown(SDL_CONTROLLER_BUTTON_DPAD_DOWN) ? 1.f : 0.f);
    // Opposite directions cancel to 0, and a 0 never replaces the stick's value, while a full
    // d-pad push beats a partly pushed stick.
    frame.OfferAxis(moveX, padX);
    frame.OfferAxis(moveY, padY);
    // Cleared only after both the bound buttons and the d-pad have read it.
    p.Struck.fill(false);
  }
}

void GamepadSource::ReleaseAll() {
  // The pads stay open; an input still physically down reads as up until a later event reports it
  // down.
  for (Pad& p : _pads) {
    p.Held.fill(false);
    p.Struck.fill(false);
    p.Taken.fill(false);
    p.Axes.fill(0.f);
  }
}

}  // namespace eng
