#pragma once
// The analytics service's start-up: an asynchronous readiness check (its folder made and found
// writable) on a worker thread. The check's end is handed back to the main thread, which runs
// the waiting callbacks when it drains the queue once a frame, so nothing of the game is touched
// from the worker.
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace torvik {

class AnalyticsServiceInstance {
 public:
  static bool IsReady();
  static bool IsInitializing();
  // Runs `callback` now when the service is ready, else when the check succeeds.
  static void ChecAndTryInit(const std::filesystem::path& folder, std::function<void()> callback);
  // Main thread, once a frame: finishes a check that has ended.
  static void Drain();
  // Waits for a running check (tests, shutting down) and forgets everything.
  static void ResetStatics();

 private:
  static void Finish(bool isOk, const std::string& status);

  static inline std::mutex _mutex;
  static inline std::thread _worker;
  static inline bool _hasResult = false;  // under _mutex
  static inline bool _resultOk = false;   // under _mutex
  static inline std::string _status;      // under _mutex
  static inline bool sInstance = false;
  static inline bool sIsInitializing = false;
  static inline std::vector<std::function<void()>> EventOnInitSuccess;
};

}  // namespace torvik
