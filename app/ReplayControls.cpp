/*
 * Builds the replay's control bar and turns clicks, keys and gamepad buttons into pause, step,
 * speed and quit. The inputs meet in the same few methods, which change the state and call Refresh
 * to redraw the label and status. The replay loop is not driven from here: steps pile up in a
 * counter until TakeSteps collects them, and Show and SetOver bring the replay's progress back.
 * HandleEvent returns true for input that ends here and false for input that should go on.
 */
#include "app/ReplayControls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "game/ui/UiStyle.h"

namespace app {

namespace {

using eng::Color;
using eng::Vec2;

// A plain button of the bar: a dark rounded key with a label. It writes no trace: the replay's
// trace stays the recorded fight's.
eng::Text& BarButton(eng::Widget& bar, const char* name, const char* label, float x, float width,
                     std::function<void()> onClick, eng::Button** made = nullptr) {
  auto& b = bar.Add<eng::Button>();
  b.Name = name;
  b.AnchorMin = b.AnchorMax = {0.5f, 0.5f};
  b.Position = {x, 0};
  b.SizeDelta = {width, 84};
  b.BackgroundTop = Color::Hex(0x3A4A6B);
  b.BackgroundBottom = Color::Hex(0x222C44);
  b.CornerRadius = 26;
  b.OutlineWidth = 3;
  b.OutlineColor = Color::Hex(0x8FA6D6);
  b.OnClick.Add(std::move(onClick));
  if (made) *made = &b;
  // Hands back the label, not the button, so the caller can change its text later; the button
  // itself comes out through made.
  return torvik::UiStyle::Title(b, label, {0.5f, 0.5f}, {0, 2}, {width - 16, 70}, 40,
                                Color::White());
}

// Cuts off the tenths and does not round them: 83.47 gives "1:23.4". Negative times show as
// 0:00.0.
std::string Clock(double seconds) {
  seconds = std::max(0.0, seconds);
  const int whole = static_cast<int>(seconds);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%02d.%d", whole / 60, whole % 60,
                static_cast<int>((seconds - whole) * 10));
  return buf;
}

}  // namespace

ReplayControls::ReplayControls(eng::UiCanvas& canvas, double duration)
    : _canvas(&canvas), _duration(duration) {
  auto& bar = canvas.Root().Add<eng::Image>();
  bar.Name = "ReplayBar";
  bar.AnchorMin = bar.AnchorMax = {0.5f, 1};
  bar.Pivot = {0.5f, 1};
  bar.Position = {0, -18};
  bar.SizeDelta = {1500, 120};
  bar.Form = eng::Image::Shape::RoundedRect;
  bar.CornerRadius = 36;
  bar.Tint = Color::Hex(0x0B1020, 0.78f);
  bar.IsRaycastTarget = true;
  _bar = &bar;
  torvik::UiStyle::Title(bar, "REPLAY", {0.5f, 0.5f}, {-620, 2}, {200, 80}, 48,
                         Color::Hex(0xFFE7A8));
  // The callbacks capture this, so the object must stay at its address as long as the bar can be
  // clicked.
  BarButton(bar, "ReplaySlower", "<<", -430, 120, [this] { Slower(); });
  _pauseLabel = &BarButton(
      bar, "ReplayPause", "PAUSE", -260, 200, [this] { TogglePause(); }, &_pause);
  BarButton(bar, "ReplayStep", "STEP", -70, 160, [this] { Step(); });
  BarButton(bar, "ReplayFaster", ">>", 90, 120, [this] { Faster(); });
  _status = &torvik::UiStyle::Body(bar, "", {0.5f, 0.5f}, {345, 2}, {340, 70}, 34);
  BarButton(bar, "ReplayLeave", "QUIT", 630, 160, [this] { Leave(); });
  // If the subsystem does not start, the list stays empty and the bar still works by keys, mouse
  // and touch.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_IsGameController(i))
        if (SDL_GameController* pad = SDL_GameControllerOpen(i)) _pads.push_back(pad);
  Refresh();
}

ReplayControls::~ReplayControls() {
  // SDL counts how often a pad is opened, so a pad that is in the list twice needs both of these
  // closes.
  for (SDL_GameController* pad : _pads) SDL_GameControllerClose(pad);
}

bool ReplayControls::IsOnBar(float x, float y) const {
  // The hit may be a label or button inside the bar, so the walk goes up through the parents until
  // it meets the bar itself.
  const Vec2 p = _canvas->ViewToReference({x, y});
  for (eng::Widget* w = _canvas->Raycast(p); w; w = w->Parent())
    if (w == _bar) return true;
  return false;
}

bool ReplayControls::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      switch (e.key.keysym.scancode) {
        case SDL_SCANCODE_SPACE:
        case SDL_SCANCODE_P:
          // Key repeat is ignored here, or holding the key would flip the pause back and forth.
          // Step does accept repeats, so a held key runs on frame by frame.
          if (!e.key.repeat) TogglePause();
          break;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_PERIOD:
          Step();
          break;
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_EQUALS:
        case SDL_SCANCODE_KP_PLUS:
          if (!e.key.repeat) Faster();
          break;
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_MINUS:
        case SDL_SCANCODE_KP_MINUS:
          if (!e.key.repeat) Slower();
          break;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_Q:
          Leave();
          break;
        default:
          break;
      }
      // Keys without a binding stop here too, so they do not reach the replayed fight.
      return true;
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_START:
          TogglePause();
          break;
        case SDL_CONTROLLER_BUTTON_X:
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          Step();
          break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
          Faster();
          break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
          Slower();
          break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
          Leave();
          break;
        default:
          break;
      }
      return true;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) _pads.push_back(pad);
      return true;
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERDEVICEREMOVED:
      return true;
    // A press only reaches the bar; moves and lifts go on so a press on the bar completes.
    case SDL_MOUSEBUTTONDOWN:
      // True off the bar, which swallows the press; false on it, which lets the press go on to the
      // buttons.
      return !IsOnBar(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    case SDL_FINGERDOWN:
      // SDL gives finger positions as fractions from 0 to 1, so they are scaled to the view before
      // the hit test.
      return !IsOnBar(e.tfinger.x * static_cast<float>(_canvas->ViewWidth()),
                      e.tfinger.y * static_cast<float>(_canvas->ViewHeight()));
    case SDL_MOUSEWHEEL:
      return true;
    default:
      return false;
  }
}

int ReplayControls::TakeSteps() {
  // Steps asked for after the end are dropped, and the counter is cleared either way, so a step is
  // handed out only once.
  const int n = _isOver ? 0 : _steps;
  _steps = 0;
  return n;
}

void ReplayControls::TogglePause() {
  _isPaused = !_isPaused;
  Refresh();
}

void ReplayControls::Step() {
  // A frame on is watched frame by frame: the replay stops to show it.
  _isPaused = true;
  ++_steps;
  Refresh();
}

void ReplayControls::Faster() {
  // The speed is an index into kSpeeds, held within its bounds here and in Slower, so pressing on
  // at either end changes nothing.
  _speed = std::min(_speed + 1, static_cast<int>(kSpeeds.size()) - 1);
  Refresh();
}

void ReplayControls::Slower() {
  _speed = std::max(_speed - 1, 0);
  Refresh();
}

void ReplayControls::SetOver() {
  if (_isOver) return;
  _isOver = true;
  Refresh();
}

void ReplayControls::Show(double seconds) {
  // A tenth of a second is what the clock shows: the text changes no more often than that.
  if (std::fabs(seconds - _shown) < 0.05) return;
  // Stored only when the text is redrawn, so small advances add up: from 0, calls with 0.02 and
  // 0.04 do nothing and 0.06 redraws.
  _shown = seconds;
  Refresh();
}

void ReplayControls::Refresh() {
  // The end of the replay wins over the pause state, and the button is switched off with it.
  if (_pauseLabel) _pauseLabel->SetText(_isOver ? "OVER" : (_isPaused ? "PLAY" : "PAUSE"));
  if (_pause) _pause->IsInteractable = !_isOver;
  if (!_status) return;
  const double speed = Speed();
  char rate[16];
  // A speed of 0.25 shows as "0.25x" and 2 as "2x". A speed such as 2.6 would show rounded, as
  // "3x", so speeds above 1 need to be whole numbers to read correctly.
  std::snprintf(rate, sizeof rate, speed < 1 ? "%.2gx" : "%.0fx", speed);
  _status->SetText(std::string(rate) + "  " + Clock(std::max(_shown, 0.0)) + " / " +
                   Clock(_duration));
}

}  // namespace app
