#pragma once
// A countdown in whole seconds that keeps running while the game is closed: the free rewards'
// timers. Its state lives in the settings store under its name followed by "l" (the moment of
// the last save, as the clock's date-time text), "c" (the seconds still to run then) and "d"
// (1 when done, a reward is ready; an absent key counts as done). Two countdowns of one name
// share that state. While it runs it saves at every tick, so a game killed without warning
// comes back where it was, and it ticks on real time, so a paused fight does not hold it.
//
// The wall clock can be set by hand. Set back, it gives no time (the countdown does not run
// faster, nor backwards). Set forward, it can end one countdown early, once: the saved moment
// never moves back (while the clock reads earlier it moves on by the seconds played), so
// returning the clock to the true time and forward again gives nothing until the real time has
// caught up with the furthest moment ever saved.
#include <string>

#include "engine/ui/UiCallbackList.h"

namespace eng {
class SettingsStore;
}

namespace torvik {

class LocalCountDown {
 public:
  LocalCountDown(std::string name, eng::SettingsStore* store, int maxTime);

  const std::string Name;
  int MaxTime;  // seconds
  eng::UiCallbackList OnStateChanged, OnComplete, OnTick;

  // Reads the stored "d"; writing stores it and raises OnStateChanged.
  bool Done() const;
  void SetDone(bool isDone);
  // From the start: not done, MaxTime to run. Either way it ticks from now.
  void StartCountDown(bool fromStart);
  // "m:ss" below an hour, else "h:mm:ss" (hours past 24 included).
  std::string GetTime() const;
  int SecondsLeft() const { return _timeCount; }
  bool IsTicking() const { return _isTicking; }

  // The object is switched on: restore the time that passed while it was off.
  void Enable();
  // Switched off (or the game closes): stop and save.
  void Disable();
  // Real seconds of this frame.
  void Update(float unscaledDt);

 private:
  void Restore();
  void Tick();
  void Save();
  void Complete();

  eng::SettingsStore* _store;
  int _timeCount = 0;  // seconds still to run
  float _sinceTick = 0;
  int _unsavedSeconds = 0;  // ticked since the last save
  bool _isTicking = false;
  const std::string _lastTime, _countTime, _done;
};

}  // namespace torvik
