#pragma once
// How long the window took to come up, phase by phase, for the log: wall time since the
// program started and the main thread's own CPU time, so a slow start can be told apart from a
// busy machine or a slow display server.
#include <chrono>
#include <string>
#include <vector>

namespace app {

class StartTimes {
 public:
  StartTimes();
  // Notes the end of a phase ("window", "boot", ...).
  void Mark(const char* phase);
  // Writes one info line with every phase noted so far.
  void Log() const;

 private:
  struct Phase {
    const char* Name;
    double WallMs;
    double CpuMs;
  };
  static double ThreadCpuMs();

  std::chrono::steady_clock::time_point _start;
  double _cpuStart = 0;
  std::vector<Phase> _phases;
};

}  // namespace app
