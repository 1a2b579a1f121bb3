#pragma once
// Whether this build can start threads. The browser build runs without shared memory (a page
// needs special server headers for it), so there every job runs on the calling thread.
namespace eng {

class WorkerThreads {
 public:
  static constexpr bool IsAvailable() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
  }
};

}  // namespace eng
