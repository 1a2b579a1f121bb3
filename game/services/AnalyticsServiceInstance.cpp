/*
 * Checks that a folder can be written to without holding up the caller, then runs the queued
 * callbacks. ChecAndTryInit queues the callback and starts a probe, which leaves its result in the
 * fields under _mutex. Nothing more happens until Drain picks that result up and passes it to
 * Finish, so an owner that never calls Drain stays in the initializing state.
 */
#include "game/services/AnalyticsServiceInstance.h"

#include <cstdio>

#include "engine/platform/Log.h"
#include "engine/platform/WorkerThreads.h"

namespace torvik {

bool AnalyticsServiceInstance::IsReady() { return sInstance; }
bool AnalyticsServiceInstance::IsInitializing() { return sIsInitializing; }

void AnalyticsServiceInstance::ChecAndTryInit(const std::filesystem::path& folder,
                                              std::function<void()> callback) {
  if (sInstance) {
    if (callback) callback();
    return;
  }
  if (callback) EventOnInitSuccess.push_back(std::move(callback));
  if (sIsInitializing) return;
  sIsInitializing = true;
  // Assigning to a std::thread that is still joinable ends the program, so an old worker is joined
  // first.
  if (_worker.joinable()) _worker.join();
  auto probeFolder = [folder] {
    // The error_code overloads report failure without throwing, and ec is not read: if the folder
    // could not be made, fopen fails and decides the result.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path probe = folder / ".probe";
    std::FILE* f = std::fopen(probe.c_str(), "wb");
    bool isOk = f != nullptr;
    if (f) std::fclose(f);
    std::filesystem::remove(probe, ec);
    std::lock_guard lock(_mutex);
    _hasResult = true;
    _resultOk = isOk;
    _status = isOk ? "Available" : "UnavailableFolder";
  };
  // Without threads the probe runs now; Drain hands its result over as it would a worker's.
  if (eng::WorkerThreads::IsAvailable())
    _worker = std::thread(probeFolder);
  else
    probeFolder();
}

void AnalyticsServiceInstance::Drain() {
  bool isOk = false;
  std::string status;
  {
    std::lock_guard lock(_mutex);
    if (!_hasResult) return;
    _hasResult = false;
    isOk = _resultOk;
    status = _status;
  }
  // The result is visible only once the worker has released the lock at its very end, so this join
  // is short.
  if (_worker.joinable()) _worker.join();
  Finish(isOk, status);
}

void AnalyticsServiceInstance::Finish(bool isOk, const std::string& status) {
  sIsInitializing = false;
  // A failed check keeps the queued callbacks, so a later ChecAndTryInit that succeeds runs them
  // too.
  if (!isOk) {
    eng::Log::Warn("Could not resolve all local analytics dependencies: " + status);
    return;
  }
  // Set before the callbacks run, so one that calls ChecAndTryInit again is served at once instead
  // of being queued.
  sInstance = true;
  auto callbacks = std::move(EventOnInitSuccess);
  EventOnInitSuccess.clear();
  for (auto& fn : callbacks)
    if (fn) fn();
}

void AnalyticsServiceInstance::ResetStatics() {
  // Joined before the lock is taken: the worker needs _mutex to store its result, and joining
  // while holding it would deadlock.
  if (_worker.joinable()) _worker.join();
  std::lock_guard lock(_mutex);
  _hasResult = false;
  _resultOk = false;
  _status.clear();
  sInstance = false;
  sIsInitializing = false;
  EventOnInitSuccess.clear();
}

}  // namespace torvik
