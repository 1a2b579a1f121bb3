/*
 * Counts whole seconds down and mirrors the state in the settings store, so that the time away can
 * be charged on return. Enable restores the count and starts the ticking, Update turns frame time
 * into ticks, and Disable stops and saves. Tick is the one step that lowers the count while
 * running, and both it and Restore finish through Complete. The stored done flag decides whether
 * Enable resumes anything.
 */
#include "game/ui/LocalCountDown.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/platform/LocalClock.h"
#include "engine/store/SettingsStore.h"
#include "engine/trace/Trace.h"

namespace torvik {

namespace {
void TraceCountdown(const LocalCountDown& c, bool isDone) {
  eng::Trace& trace = eng::Trace::Global();
  if (trace.IsOn())
    trace.Event("countdown", {{"name", c.Name}, {"seconds", c.SecondsLeft()}, {"done", isDone}});
}
}  // namespace

// Members are built in the order of their declaration, so Name must stay declared before the three
// keys made from it. A length below 1 is raised to 1.
LocalCountDown::LocalCountDown(std::string name, eng::SettingsStore* store, int maxTime)
    : Name(std::move(name)),
      MaxTime(std::max(1, maxTime)),
      _store(store),
      _lastTime(Name + "l"),
      _countTime(Name + "c"),
      _done(Name + "d") {}

// Without a store this is true at all times, so Enable then does nothing.
bool LocalCountDown::Done() const { return !_store || _store->GetInt(_done, 1) != 0; }

void LocalCountDown::SetDone(bool isDone) {
  if (_store) _store->SetInt(_done, isDone ? 1 : 0);
  OnStateChanged.Invoke();
}

void LocalCountDown::Enable() {
  if (Done()) return;
  Restore();
  if (!Done()) {
    _unsavedSeconds = 0;
    _isTicking = true;
    _sinceTick = 0;
    Tick();
    TraceCountdown(*this, false);
  }
}

void LocalCountDown::Disable() {
  // A countdown that has finished or never started writes nothing here.
  if (!_isTicking) return;
  _isTicking = false;
  Save();
}

void LocalCountDown::Restore() {
  using namespace std::chrono;
  const auto now = eng::LocalClock::Global().Now();
  // With no store, or no readable moment in it, the last save counts as now and no time is
  // charged.
  auto saved = _store ? eng::LocalClock::ParseDateTime(_store->GetString(_lastTime)) : std::nullopt;
  const auto last = saved.value_or(now);
  const long long elapsed = now > last ? duration_cast<seconds>(now - last).count() : 0;
  int budget = _store ? _store->GetInt(_countTime, 0) : 0;
  // 0 means never saved; a tampered value beyond the length is the length.
  if (budget <= 0 || budget > MaxTime) budget = MaxTime;
  // An elapsed time equal to the budget passes on with a count of 0, and the Tick in Enable then
  // completes it.
  if (elapsed > budget) {
    _timeCount = 0;
    Complete();
    return;
  }
  // Elapsed is at most the budget here, so the cast cannot overflow: 300 left and 120 s away give
  // 180.
  _timeCount = budget - static_cast<int>(elapsed);
}

void LocalCountDown::StartCountDown(bool fromStart) {
  _unsavedSeconds = 0;
  if (fromStart) {
    SetDone(false);
    _timeCount = MaxTime;
  }
  _isTicking = true;
  _sinceTick = 0;
  // The first tick comes at once and completion needs a count below zero, so the two even out: 60
  // shows 59 now, 0 after 59 s, and completes after 60 s.
  Tick();
  TraceCountdown(*this, Done());
}

void LocalCountDown::Update(float unscaledDt) {
  if (!_isTicking) return;
  _sinceTick += unscaledDt;
  // A long frame pays for all its seconds: 3.4 gives three ticks and keeps 0.4. The flag is
  // checked each time because a tick may complete the countdown.
  while (_isTicking && _sinceTick >= 1) {
    _sinceTick -= 1;
    Tick();
  }
}

void LocalCountDown::Tick() {
  --_timeCount;
  ++_unsavedSeconds;
  // On the last tick listeners run while the count is -1, which GetTime shows as 0:00.
  OnTick.Invoke();
  if (_timeCount < 0) {
    _timeCount = 0;
    Complete();
    return;
  }
  Save();
  if (_timeCount % 60 == 0) TraceCountdown(*this, false);
}

void LocalCountDown::Complete() {
  // Cleared before the listeners run, so one of them may start the countdown again and it stays
  // running.
  _isTicking = false;
  SetDone(true);
  TraceCountdown(*this, true);
  OnComplete.Invoke();
}

void LocalCountDown::Save() {
  if (!_store) return;
  // The saved moment never moves back: a clock set back and forward again gains nothing. While
  // the clock reads earlier than it, the moment moves on by the seconds counted here instead.
  auto now = eng::LocalClock::Global().Now();
  // With 12:00:05 saved, a clock reading 11:30:00 and one tick since the last save, 12:00:06 is
  // written.
  if (auto saved = eng::LocalClock::ParseDateTime(_store->GetString(_lastTime));
      saved && *saved >= now)
    now = *saved + std::chrono::seconds(_unsavedSeconds);
  _unsavedSeconds = 0;
  _store->SetString(_lastTime, eng::LocalClock::FormatDateTime(now));
  // At least 1 while running: a stored 0 means "never saved" and would read as a whole length.
  _store->SetInt(_countTime, std::max(1, _timeCount));
}

std::string LocalCountDown::GetTime() const {
  const int total = std::max(0, _timeCount);
  // 3725 seconds split into 1, 62 % 60 = 2 and 5, giving "1:02:05".
  const int hours = total / 3600, minutes = total / 60 % 60, seconds = total % 60;
  char text[32];
  if (hours == 0)
    std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
  else
    std::snprintf(text, sizeof text, "%d:%02d:%02d", hours, minutes, seconds);
  return text;
}

}  // namespace torvik
