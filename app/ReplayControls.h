#pragma once
// The controls of a replay in the window: a bar along the bottom with slower, play/pause, one
// frame on and faster (0.25x to 4x), the speed and the time played of the whole. Keys: Space or
// P pause, Right or . one frame on (pausing), Up or + faster, Down or - slower, Escape or Q
// leave. Gamepad: A or Start pause, X or d-pad right one frame, right and left shoulders (or
// d-pad up and down) faster and slower, B or Back leave.
//
// The recording drives the game: the player's clicks, keys and pads reach only this bar, never
// the fight or its pages.
#include <SDL.h>

#include <array>
#include <vector>

namespace eng {
class Button;
class Text;
class UiCanvas;
class Widget;
}  // namespace eng

namespace app {

class ReplayControls {
 public:
  static constexpr std::array<double, 5> kSpeeds = {0.25, 0.5, 1, 2, 4};

  // Adds the bar on top of everything on `canvas`; `duration` is the recording's length in
  // seconds.
  ReplayControls(eng::UiCanvas& canvas, double duration);
  ~ReplayControls();
  ReplayControls(const ReplayControls&) = delete;
  ReplayControls& operator=(const ReplayControls&) = delete;

  // Takes the event (true) unless it is for the bar's buttons or the window.
  bool HandleEvent(const SDL_Event& event);

  bool IsPaused() const { return _isPaused || _isOver; }
  double Speed() const { return kSpeeds[static_cast<std::size_t>(_speed)]; }
  // Frames asked for one by one since the last call (while paused).
  int TakeSteps();
  bool IsLeaving() const { return _isLeaving; }
  // The recording is played to its end: the game stands still there.
  void SetOver();
  // Shows where the replay is (simulated seconds since its start).
  void Show(double seconds);

  void TogglePause();
  void Step();
  void Faster();
  void Slower();
  void Leave() { _isLeaving = true; }

 private:
  bool IsOnBar(float x, float y) const;
  void Refresh();

  eng::UiCanvas* _canvas;
  eng::Widget* _bar = nullptr;
  eng::Button* _pause = nullptr;
  eng::Text* _pauseLabel = nullptr;
  eng::Text* _status = nullptr;
  double _duration = 0;
  double _shown = -1;
  int _speed = 2;  // 1x
  int _steps = 0;
  bool _isPaused = false;
  bool _isOver = false;
  bool _isLeaving = false;
  std::vector<SDL_GameController*> _pads;
};

}  // namespace app
