/*
 * Expands the asked grid into a list of runs, plays each one as a child process with a bounded
 * number at a time, and turns what the children leave on disk into tables and a chart. The
 * constructor fixes the runs, their length and the worker count; Run then starts children, polls
 * for exits, hands each to Collect and calls WriteResults once the loop ends. A run and its
 * process share one index in _runs and _pids, which is how an exit finds its run. The signal
 * handler only raises a flag that the loop polls.
 */
#include "app/BalanceLab.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/LabChart.h"
#include "app/LabTable.h"
#include "game/levels/LevelCatalog.h"

// POSIX leaves this declaration to the program; Spawn copies the list into each child's
// environment.
extern char** environ;

namespace app {
namespace fs = std::filesystem;
namespace {

// Set by Ctrl-C (and a polite kill): the lab stops starting runs, ends the running ones and
// writes what is done.
volatile std::sig_atomic_t sIsInterrupted = 0;
void OnInterrupt(int) { sIsInterrupted = 1; }

// A file that cannot be opened reads as empty text. Collect relies on this: an empty stdout then
// fails as a summary, and an empty stderr adds no complaint.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Written beside and renamed over, so a lab stopped mid-write never leaves half a file.
bool WriteAll(const fs::path& path, const std::string& text, std::string& error) {
  // The part file sits in the same folder so that the rename stays within one file system, where
  // it replaces the target in one step.
  const fs::path part = path.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << text;
    // Buffered output may hide a full disk until it is flushed, so the check comes after the flush
    // and before the rename. The enclosing block closes the stream first.
    if (!out.flush()) {
      error = "cannot write " + part.string();
      return false;
    }
  }
  std::error_code ec;
  fs::rename(part, path, ec);
  if (ec) error = "cannot write " + path.string() + ": " + ec.message();
  return !ec;
}

// 65 seconds give "1:05" and 3725 give "1:02:05"; a negative time counts as zero.
std::string Clock(double seconds) {
  const long s = std::lround(std::max(0.0, seconds));
  char buf[32];
  if (s >= 3600)
    std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(buf, sizeof buf, "%ld:%02ld", s / 60, s % 60);
  return buf;
}

std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  return line.size() > 200 ? line.substr(0, 200) + "..." : line;
}

using WallClock = std::chrono::steady_clock;
double Since(WallClock::time_point start) {
  return std::chrono::duration<double>(WallClock::now() - start).count();
}

}  // namespace

// Fills each empty list with its default and multiplies the lists out. Levels 1-2, modes story and
// venus, one fighter and three seeds give 2*3 story runs and 3 bouts, 9 in all.
BalanceLab::BalanceLab(const RunOptions& options) : _options(options) {
  const LabOptions& lab = _options.Lab;
  std::vector<int> levels = lab.Levels;
  if (levels.empty())
    for (int l = 1; l <= torvik::LevelCatalog::kLevelCount; ++l) levels.push_back(l);
  std::vector<std::string> modes = lab.Modes;
  if (modes.empty()) modes = {"story"};
  std::vector<std::uint64_t> seeds = lab.Seeds;
  if (seeds.empty()) seeds = {1, 2, 3};
  std::vector<int> fighters = lab.Fighters;
  // A fighter below 0 is left out of the run's name and arguments, so the child picks its own.
  if (fighters.empty()) fighters = {-1};
  for (const std::string& mode : modes) {
    // A bout has no story level: it is played once per fighter and seed.
    const std::vector<int> modeLevels = mode == "story" ? levels : std::vector<int>{0};
    for (int level : modeLevels)
      for (int fighter : fighters)
        for (std::uint64_t seed : seeds) {
          LabRun run;
          run.Mode = mode;
          run.Level = level;
          run.Fighter = fighter;
          run.Seed = seed;
          _runs.push_back(std::move(run));
        }
  }
  _runSeconds = _options.Seconds.value_or(400.0);
  // hardware_concurrency may answer 0 when the count is unknown.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // More workers than runs would sit idle: 16 cores and 3 runs give 3. The inner max keeps the
  // upper bound at 1 for an empty grid, since std::clamp needs its bounds in order.
  _jobs =
      std::clamp(lab.Jobs > 0 ? lab.Jobs : cores, 1, std::max(1, static_cast<int>(_runs.size())));
}

// Prepares the run's folder, arguments and environment, then starts the child without waiting for
// it. On failure the slot in _pids stays -1 and `error` says why.
bool BalanceLab::Spawn(LabRun& run, std::size_t index, std::string& error) {
  const fs::path dir = fs::path(_workDir) / run.Name();
  std::error_code ec;
  // Faulty runs keep their folders, so an earlier lab with the same --out may have left one under
  // this name.
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  if (ec) {
    error = "cannot make " + dir.string() + ": " + ec.message();
    return false;
  }
  std::vector<std::string> args = {_binary};
  for (std::string& a : run.Args(_runSeconds, (dir / "trace.jsonl").string()))
    args.push_back(std::move(a));
  if (!_options.DataDir.empty()) args.insert(args.end(), {"--data", _options.DataDir});
  // A fresh profile, settings and state for every run: the player's own are never touched.
  std::vector<std::string> env = {"XDG_DATA_HOME=" + (dir / "data").string(),
                                  "XDG_CONFIG_HOME=" + (dir / "config").string(),
                                  "XDG_STATE_HOME=" + (dir / "state").string()};
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0 &&
        std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0 &&
        std::strncmp(*e, "XDG_STATE_HOME=", 15) != 0)
      env.emplace_back(*e);
  std::vector<char*> argv, envp;
  // posix_spawn takes null-terminated arrays of plain pointers. These point into args and env, so
  // neither vector may change between here and the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // The child is outside the terminal's foreground group, where reading the terminal would stop
  // it; an empty stdin avoids that.
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  // With files instead of pipes a child cannot block on a full pipe, and the lab need not read
  // while it runs. Collect opens them by the same names.
  const std::string out = (dir / "stdout.json").string(), err = (dir / "stderr.txt").string();
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Its own process group: Ctrl-C reaches the lab alone, which then ends the runs itself.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  // Group 0 means a new group whose id is the child's own pid.
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = -1;
  // The error comes back as the return value, not through errno.
  const int rc = posix_spawn(&pid, _binary.c_str(), &files, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    error = "cannot start " + _binary + ": " + std::strerror(rc);
    return false;
  }
  _pids[index] = pid;
  return true;
}

// Turns an exit status into a filled run or a fault. A clean exit still needs a readable summary,
// and the trace is read only after it. A run with a good summary that also wrote on stderr ends up
// both done and faulty.
void BalanceLab::Collect(std::size_t index, int status, double wallSeconds) {
  LabRun& run = _runs[index];
  const fs::path dir = fs::path(_workDir) / run.Name();
  run.WallSeconds = wallSeconds;
  // A run the lab ended itself gets no error: it stays neither done nor faulty, and its folder is
  // removed below.
  const bool isKilledByUs = sIsInterrupted && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  std::string error;
  if (!isKilledByUs) {
    const std::string err = ReadAll(dir / "stderr.txt");
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      if (run.ReadSummary(ReadAll(dir / "stdout.json"), error)) {
        std::ifstream trace(dir / "trace.jsonl");
        run.ReadTrace(trace);
      }
    } else if (WIFEXITED(status)) {
      error = "exit " + std::to_string(WEXITSTATUS(status));
    } else {
      error = std::string("killed by ") + strsignal(WTERMSIG(status));
    }
    // The soak's rule: a run that is fine writes nothing on stderr.
    if (!err.empty()) error += (error.empty() ? "" : ": ") + FirstLine(err);
  }
  std::error_code ec;
  if (error.empty()) {
    fs::remove_all(dir, ec);
  } else {
    run.Fault = error + " (files kept in " + dir.string() + ")";
  }
}

void BalanceLab::Progress(std::size_t done, double elapsed, bool isFinal) const {
  const std::size_t total = _runs.size();
  // The rest is guessed from the mean pace so far: 10 of 40 runs in 60 s leave 60 / 10 * 30 = 180
  // s, shown as "~3:00 left". With nothing done there is no pace to divide by.
  std::string left = done ? "~" + Clock(elapsed / done * (total - done)) + " left" : "";
  char line[160];
  std::snprintf(line, sizeof line, "lab: %zu/%zu runs, %s elapsed%s%s", done, total,
                Clock(elapsed).c_str(), left.empty() ? "" : ", ", left.c_str());
  // The carriage return redraws the same terminal line, and the padding to 70 columns wipes the
  // tail of a longer earlier one.
  if (isatty(STDERR_FILENO))
    std::fprintf(stderr, "\r%-70s%s", line, isFinal ? "\n" : "");
  else if (!isFinal)  // a log gets a line per finished run; the last one is already there
    std::fprintf(stderr, "%s\n", line);
  std::fflush(stderr);
}

bool BalanceLab::WriteResults(double wallSeconds, bool isInterrupted, std::string& error) const {
  const LabTable table(_runs);
  std::size_t done = 0, faults = 0;
  double simulated = 0;
  for (const LabRun& r : _runs) {
    done += r.IsDone;
    faults += !r.Fault.empty();
    simulated += r.IsDone ? r.Seconds : 0;
  }
  // 30 runs of 400 s done in 600 s on 8 workers are 12000 / 600 = 20 simulated seconds per second,
  // 2.5 per worker.
  const double throughput = wallSeconds > 0 ? simulated / wallSeconds : 0;
  char summary[320];
  std::snprintf(summary, sizeof summary,
                "%zu of %zu runs done%s in %.1f s on %d workers: %.0f simulated s, %.1f "
                "simulated s per wall s (%.1f per worker)%s\n",
                done, _runs.size(), isInterrupted ? " (interrupted)" : "", wallSeconds, _jobs,
                simulated, throughput, throughput / _jobs,
                faults ? (", " + std::to_string(faults) + " faulty").c_str() : "");
  std::string text = table.Text() + summary;
  for (const LabRun& r : _runs)
    if (!r.Fault.empty()) text += r.Name() + ": " + r.Fault + "\n";
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);

  const fs::path out(_options.Lab.OutDir);
  nlohmann::ordered_json json;
  json["lab"] = {{"version", VersionText()},
                 {"seconds_per_run", _runSeconds},
                 {"jobs", _jobs},
                 {"runs_planned", _runs.size()},
                 {"runs_done", done},
                 {"faults", faults},
                 {"interrupted", isInterrupted},
                 {"wall_seconds", wallSeconds},
                 {"simulated_seconds", simulated},
                 {"simulated_per_wall_second", throughput}};
  json["rows"] = table.Json();
  // The chain stops at the first file that fails, so `error` names that one and the files before
  // it stay written.
  return WriteAll(out / "lab.txt", text, error) && WriteAll(out / "lab.csv", table.Csv(), error) &&
         WriteAll(out / "lab.json", json.dump(2) + "\n", error) &&
         WriteAll(out / "lab.md", table.Markdown(), error) &&
         WriteAll(out / "lab-pacing.md", table.PacingMarkdown(), error) &&
         LabChart::Write(table, (out / "lab.png").string(), error);
}

int BalanceLab::Run() {
  std::string error;
  std::error_code ec;
  // The link names the running executable whatever the current folder or the way it was called, so
  // the children run this same binary.
  _binary = fs::read_symlink("/proc/self/exe", ec).string();
  if (ec) {
    std::fprintf(stderr, "torvik: --lab cannot find its own binary: %s\n", ec.message().c_str());
    return 2;
  }
  // Checked before any child starts or folder is made. Bouts carry level 0 and pass.
  for (const LabRun& r : _runs)
    if (r.Level > torvik::LevelCatalog::kLevelCount) {
      std::fprintf(stderr, "torvik: --levels: the campaign has levels 1 to %d, got %d\n",
                   torvik::LevelCatalog::kLevelCount, r.Level);
      return 2;
    }
  _workDir = (fs::path(_options.Lab.OutDir) / "runs").string();
  // This also makes the --out folder itself, which WriteResults needs later.
  fs::create_directories(_workDir, ec);
  if (ec) {
    std::fprintf(stderr, "torvik: --out %s: %s\n", _options.Lab.OutDir.c_str(),
                 ec.message().c_str());
    return 2;
  }
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  struct sigaction oldInt {
  }, oldTerm{};
  sigaction(SIGINT, &action, &oldInt);
  sigaction(SIGTERM, &action, &oldTerm);
  sIsInterrupted = 0;

  _pids.assign(_runs.size(), -1);
  std::vector<WallClock::time_point> started(_runs.size());
  const auto start = WallClock::now();
  std::size_t next = 0, done = 0, running = 0;
  bool isKilled = false, isSpawnFailed = false;
  auto lastProgress = start;
  // After an interrupt or a failed start nothing new begins, but the second condition keeps the
  // loop turning until the running children are collected.
  while ((next < _runs.size() && !sIsInterrupted && !isSpawnFailed) || running > 0) {
    while (!sIsInterrupted && !isSpawnFailed && running < static_cast<std::size_t>(_jobs) &&
           next < _runs.size()) {
      if (!Spawn(_runs[next], next, error)) {
        isSpawnFailed = true;
        break;
      }
      // The index advances only after a successful start, so the run that could not start stays
      // marked as not run.
      started[next++] = WallClock::now();
      ++running;
    }
    if (sIsInterrupted && !isKilled) {
      // Slots without a process hold -1, and kill with -1 would signal every process the user may
      // signal, so the test on pid is essential. The killed children are still collected by
      // waitpid below.
      for (pid_t pid : _pids)
        if (pid > 0) kill(pid, SIGKILL);
      isKilled = true;
    }
    int status = 0;
    // WNOHANG keeps the wait from blocking, so the loop can react to the flag, refill free workers
    // and refresh the progress line.
    const pid_t pid = waitpid(-1, &status, WNOHANG);
    if (pid > 0) {
      auto it = std::find(_pids.begin(), _pids.end(), pid);
      if (it == _pids.end()) continue;
      // The slot is cleared as soon as the child is reaped: the system may reuse that pid, and a
      // later kill must not hit a stranger.
      const std::size_t index = static_cast<std::size_t>(it - _pids.begin());
      *it = -1;
      --running;
      Collect(index, status, Since(started[index]));
      done += _runs[index].IsDone || !_runs[index].Fault.empty();
      Progress(done, Since(start), false);
      lastProgress = WallClock::now();
    } else if (pid < 0 && errno == ECHILD) {
      // No children are left to wait for; without this exit the loop would never end if `running`
      // were still above zero.
      break;
    } else {
      // Sleeps only when no child has exited, so several exits in a row are collected without
      // delay.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (Since(lastProgress) > 1.0 && isatty(STDERR_FILENO)) {
        Progress(done, Since(start), false);
        lastProgress = WallClock::now();
      }
    }
  }
  const double wall = Since(start);
  Progress(done, wall, true);
  // The old handlers return before the results are written, so Ctrl-C then acts as it did before
  // the lab.
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGTERM, &oldTerm, nullptr);
  if (isSpawnFailed) std::fprintf(stderr, "torvik: %s\n", error.c_str());
  // A failed start is reported like an interrupt: the finished runs are still written out.
  const bool isInterrupted = sIsInterrupted || isSpawnFailed;
  std::string writeError;
  if (!WriteResults(wall, isInterrupted, writeError)) {
    std::fprintf(stderr, "torvik: --lab: %s\n", writeError.c_str());
    return 2;
  }
  // Only the kept folders of faulty runs are left; an empty runs folder goes.
  fs::remove(_workDir, ec);
  if (isSpawnFailed) return 2;
  // 130 is the shell convention of 128 plus SIGINT's number 2; SIGTERM ends here with the same
  // code.
  if (sIsInterrupted) return 130;
  return std::any_of(_runs.begin(), _runs.end(), [](const LabRun& r) { return !r.Fault.empty(); })
             ? 1
             : 0;
}

int RunLab(const RunOptions& options) { return BalanceLab(options).Run(); }

}  // namespace app
