#pragma once
// The balance lab: plays every asked level, mode, fighter and seed headless with the bot, several
// runs at once, and writes the measured difficulty (lab.txt, lab.csv, lab.json, lab.md,
// lab-pacing.md, lab.png) into the --out folder.
//
// Each run is a child process of this binary (`torvik --headless --autoplay ... --trace`), not a
// thread: the game keeps process-wide state (the trace, the game controller's statics, the
// catalogues), a run that crashes is reported as that run's fault instead of ending the lab, and
// the lab measures exactly the run a player's bug report or a soak would make. Every run gets its
// own fresh profile and state folders, so runs neither see the player's progress nor each other.
#include <string>
#include <vector>

#include "app/LabRun.h"
#include "app/RunOptions.h"

namespace app {

class BalanceLab {
 public:
  explicit BalanceLab(const RunOptions& options);

  // Every combination of the grid, story levels first by level, then the bouts.
  const std::vector<LabRun>& Runs() const { return _runs; }
  // Runs the grid and writes the results; what is done is written also after Ctrl-C. Returns
  // the process's exit code: 0, 1 when a run failed, 130 when interrupted, 2 on a bad setup.
  int Run();

 private:
  bool Spawn(LabRun& run, std::size_t index, std::string& error);
  void Collect(std::size_t index, int status, double wallSeconds);
  bool WriteResults(double wallSeconds, bool isInterrupted, std::string& error) const;
  void Progress(std::size_t done, double elapsed, bool isFinal) const;

  RunOptions _options;
  std::vector<LabRun> _runs;
  std::vector<int> _pids;  // per run: its process while it runs, else -1
  std::string _binary;
  std::string _workDir;  // the runs' folders, under --out
  double _runSeconds = 400;
  int _jobs = 1;
};

// --lab: the command's entry.
int RunLab(const RunOptions& options);

}  // namespace app
