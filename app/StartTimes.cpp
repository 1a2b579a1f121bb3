/*
 * Keeps wall and CPU milliseconds since construction for each mark and logs them on one line;
 * figures are cumulative, so marks at 120 and 200 mean the second phase took 80.
 */
#include "app/StartTimes.h"

#include <ctime>
#include <iomanip>
#include <sstream>

#include "engine/platform/Log.h"

namespace app {

StartTimes::StartTimes() : _start(std::chrono::steady_clock::now()), _cpuStart(ThreadCpuMs()) {}

double StartTimes::ThreadCpuMs() {
  timespec t{};
  // Counts the calling thread alone, so Mark must run on the thread that built the object.
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void StartTimes::Mark(const char* phase) {
  const double wall =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count();
  // Only the name's pointer is kept, so the text must outlive Log, as a string literal does.
  _phases.push_back({phase, wall, ThreadCpuMs() - _cpuStart});
}

void StartTimes::Log() const {
  std::ostringstream line;
  line << std::fixed << std::setprecision(1)
       << "start-up (ms from the window run's start, main thread CPU in brackets):";
  for (const Phase& p : _phases) line << " " << p.Name << " " << p.WallMs << " [" << p.CpuMs << "]";
  eng::Log::Info(line.str());
}

}  // namespace app
