#pragma once
// The frame of a windowed run: events, the fixed-tick simulation and one presented picture.
// A desktop calls Step in a loop; a browser cannot block, so it calls Step once per animation
// frame after RunWindow has returned. Both drive the same Step, and the loop owns everything a
// frame needs, since nothing may live on the stack of the function that started it.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/RunOptions.h"
#include "app/StartTimes.h"

namespace eng {
class Renderer;
class Window;
}  // namespace eng
namespace torvik {
class GameSettings;
}  // namespace torvik

namespace app {

class ReplayControls;
class Session;

class WindowLoop {
 public:
  // The session is booted and draws through the renderer, which draws into the window. A replay
  // brings its bar, and the scene time its recording counts from.
  WindowLoop(const RunOptions& options, std::unique_ptr<eng::Window> window,
             std::unique_ptr<eng::Renderer> renderer, std::unique_ptr<Session> session,
             std::unique_ptr<ReplayControls> replayBar = nullptr, double replayOrigin = 0);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  // One frame; false once the run is over (the window closed, the game quit, the frame limit).
  bool Step();
  // What a closing run keeps: the window's place for the next start.
  void Finish();
  // Logged once the first frame is presented.
  void SetStartTimes(const StartTimes& times) { _startTimes = times; }

  // Runs the loop to its end, or in a browser hands it to the page's frame callback and
  // returns at once (the page keeps it until the run is over).
  static void Run(std::unique_ptr<WindowLoop> loop);

 private:
  using Clock = std::chrono::steady_clock;
  void TakeScreenshot();
  void RememberWindow();

  RunOptions _options;
  // Destroyed in reverse: the session draws through the renderer, the renderer into the window.
  std::unique_ptr<eng::Window> _window;
  std::unique_ptr<eng::Renderer> _renderer;
  std::unique_ptr<Session> _session;
  std::unique_ptr<ReplayControls> _replayBar;  // on the session's canvas: goes first
  double _replayOrigin = 0;
  torvik::GameSettings* _settings = nullptr;
  double _accumulator = 0;
  Clock::time_point _last;
  std::uint64_t _ticks = 0;
  std::uint64_t _limit = 0;
  bool _isRunning = true;
  std::optional<StartTimes> _startTimes;
};

}  // namespace app
