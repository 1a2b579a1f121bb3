// The balance lab as its users meet it: a tiny lab's table checked against the traces of the
// same runs played one by one, Ctrl-C mid-lab, and its flags.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/LabRun.h"
#include "app/RunOptions.h"

namespace fs = std::filesystem;

namespace {

// The process id keeps two test processes apart, and the name keeps tests within one process
// apart. A second call with the same name empties the folder again, so call it once per test and
// build further paths from the result.
fs::path TempDir(const std::string& name) {
  fs::path dir =
      fs::temp_directory_path() / ("torvik_lab_" + std::to_string(getpid()) + "_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Gives the exit code the shell reports: a command that exits with 2 comes back from system() as
// 512, and WEXITSTATUS turns that into 2. A shell ended by a signal gives -1, which no exit code
// can equal.
int Shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// A file that does not exist reads as an empty string, not an error. The Ctrl-C test leans on this
// when it polls a stderr file its child may not have created yet.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// What one run's trace says, counted here with no help from the lab's own reader.
struct TraceFacts {
  bool IsWon = false;
  // Stays 0 in a lost run, so it means something only when IsWon is set.
  double WinAt = 0;
  int Deaths = 0, Revives = 0, Ultimates = 0;
  double Damage = 0;  // every HP the player lost to a hit that was not guarded
  // The field's samples up to the win: seconds fought, with no enemy, with none near.
  double Fought = 0, Empty = 0, NoneNear = 0;
};

// Takes one JSON object a line and sorts it by its event. Field samples stop counting once the win
// has been read, while deaths, revives, ultimates and hits count wherever they stand. A line that
// is not JSON throws and fails the test; a missing file gives all zeros.
TraceFacts ReadTrace(const fs::path& path) {
  TraceFacts f;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const auto e = nlohmann::json::parse(line);
    const std::string event = e["event"];
    if (event == "level_complete") {
      f.IsWon = true;
      f.WinAt = e["t"];
    } else if (event == "field" && !f.IsWon) {
      // Samples come once a second, so counting them gives seconds. The two comparisons below add
      // 1 or 0, and a sample with nobody alive is expected to count as none near as well.
      f.Fought += 1;
      f.Empty += e["alive"] == 0;
      f.NoneNear += e["near"] == 0;
    } else if (event == "death" && e["fighter"] == "Player") {
      ++f.Deaths;
    } else if (event == "player_revived") {
      ++f.Revives;
    } else if (event == "ultimate_start" && e["fighter"] == "Player") {
      ++f.Ultimates;
    } else if (event == "hit" && e["target"] == "Player" && !e["stopped"].get<bool>()) {
      const double damage = e["damage"], after = e["hp"];
      // The event holds the blow's full damage and the HP after it, which may be below zero. A
      // blow of 30 that leaves -12 took only the 18 HP that were there. The max keeps a blow on a
      // player already below zero at 0: 10 damage leaving -15 would otherwise give -5.
      f.Damage += after < 0 ? std::max(0.0, damage + after) : damage;
    }
  }
  return f;
}

// Takes a copy, so sorting leaves the caller's list alone. An even count gives the mean of the
// middle two: 40 and 50 give 45. The list must not be empty, or the even branch would index before
// its start; the caller asserts that first.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The lab's environment for a run played alone: a fresh profile, as the lab gives each run.
std::string FreshHome(const fs::path& dir) {
  // The assignments go in front of a shell command and hold for that command alone. The closing
  // space separates them from the binary's path.
  return "XDG_DATA_HOME=" + (dir / "data").string() +
         " XDG_CONFIG_HOME=" + (dir / "config").string() +
         " XDG_STATE_HOME=" + (dir / "state").string() + " ";
}

}  // namespace

TEST(BalanceLab, ATinyLabsTableMatchesTheTracesOfTheSameRuns) {
  const fs::path dir = TempDir("tiny");
  const fs::path out = dir / "out";
  // Two levels by two seeds make the 4 runs expected below. The single runs further down must use
  // the same levels, seeds and 90 seconds, or the two sides would no longer describe the same
  // fights.
  const std::string lab =
      std::string(TORVIK_BINARY) + " --lab --levels 1-2 --seeds 1-2 --seconds 90 --jobs 2 --out " +
      out.string() + " >" + (dir / "stdout.txt").string() + " 2>" + (dir / "stderr.txt").string();
  ASSERT_EQ(Shell(lab), 0) << ReadFile(dir / "stderr.txt");
  const std::string printed = ReadFile(dir / "stdout.txt");
  EXPECT_NE(printed.find("level 1"), std::string::npos) << printed;
  EXPECT_NE(printed.find("simulated s per wall s"), std::string::npos) << printed;
  EXPECT_NE(ReadFile(dir / "stderr.txt").find("lab: 4/4 runs"), std::string::npos);

  const auto json = nlohmann::json::parse(ReadFile(out / "lab.json"));
  EXPECT_EQ(json["lab"]["runs_planned"], 4);
  EXPECT_EQ(json["lab"]["runs_done"], 4);
  EXPECT_FALSE(json["lab"]["interrupted"].get<bool>());
  const auto& rows = json["rows"];
  // An assertion, because the loop indexes rows by level - 1, and indexing a const JSON array past
  // its end is undefined.
  ASSERT_EQ(rows.size(), 2u);

  // The same runs, one at a time, each with its trace.
  for (int level = 1; level <= 2; ++level) {
    const auto& row = rows[level - 1];
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_EQ(row["level"], level);
    std::vector<double> wins;
    double deaths = 0, revives = 0, ultimates = 0, damage = 0, fought = 0, empty = 0, noneNear = 0;
    for (int seed = 1; seed <= 2; ++seed) {
      const fs::path runDir = dir / ("L" + std::to_string(level) + "S" + std::to_string(seed));
      fs::create_directories(runDir);
      const fs::path trace = runDir / "trace.jsonl";
      // Each run has its own folder for its profile and its trace, so nothing an earlier run saved
      // can alter this one.
      ASSERT_EQ(Shell(FreshHome(runDir) + TORVIK_BINARY + " --headless --autoplay --level " +
                      std::to_string(level) + " --seed " + std::to_string(seed) +
                      " --seconds 90 --trace " + trace.string() + " >/dev/null"),
                0);
      const TraceFacts f = ReadTrace(trace);
      // Only won runs give a time, while the sums below take in lost runs too, as the lab's
      // per-run averages do.
      if (f.IsWon) wins.push_back(f.WinAt);
      deaths += f.Deaths;
      revives += f.Revives;
      ultimates += f.Ultimates;
      damage += f.Damage;
      fought += f.Fought;
      empty += f.Empty;
      noneNear += f.NoneNear;
      const auto& seedRow = row["seeds"][seed - 1];
      EXPECT_EQ(seedRow["seed"], seed);
      EXPECT_EQ(seedRow["won"].get<bool>(), f.IsWon);
      // The bot books every tick of the fight to one activity: only the lead-in before the
      // fight starts is left out.
      // The guarding seconds come again split by cause ("guard_..."), each second under one.
      double booked = 0, guardedFor = 0;
      // rfind with position 0 tests for a prefix. Plain "guard" lacks the underscore and is booked
      // with the other activities; its "guard_" parts are summed apart, since adding them to
      // booked would count the same seconds twice.
      for (const auto& [activity, seconds] : seedRow["time_in"].items())
        (activity.rfind("guard_", 0) == 0 ? guardedFor : booked) += seconds.get<double>();
      const double runSeconds = seedRow["seconds"];
      EXPECT_LE(booked, runSeconds);
      // The slack covers the lead-in: a run of the full 90 s must have at least 79 s booked.
      EXPECT_GE(booked, 0.9 * runSeconds - 2) << "of " << runSeconds << " s";
      EXPECT_NEAR(guardedFor, seedRow["time_in"]["guard"].get<double>(), 0.01);
      EXPECT_GT(seedRow["dealt_by"]["blows"].get<double>(), 0);
    }
    // Must come before Median and the dereferenced max_element, neither of which can take an empty
    // list.
    ASSERT_FALSE(wins.empty()) << "the bot wins the first levels";
    EXPECT_EQ(row["runs"], 2);
    EXPECT_EQ(row["wins"], static_cast<int>(wins.size()));
    EXPECT_DOUBLE_EQ(row["win_rate"].get<double>(), wins.size() / 2.0);
    EXPECT_NEAR(row["median_win_s"].get<double>(), Median(wins), 0.02);
    EXPECT_NEAR(row["worst_win_s"].get<double>(), *std::max_element(wins.begin(), wins.end()),
                0.02);
    // The lab's figures are averages over the two seeds, so the sums are halved: one death in two
    // runs gives 0.5. Halves of whole numbers are exact in a double, hence the strict comparison.
    EXPECT_DOUBLE_EQ(row["deaths_per_run"].get<double>(), deaths / 2);
    EXPECT_DOUBLE_EQ(row["revives_per_run"].get<double>(), revives / 2);
    EXPECT_DOUBLE_EQ(row["ultimates_per_run"].get<double>(), ultimates / 2);
    double labDamage = 0;
    // The lab splits the damage by source; the trace reader keeps one total, so the parts are
    // added up again before comparing.
    for (const auto& [source, perRun] : row["damage_per_run"].items())
      labDamage += perRun.get<double>();
    EXPECT_NEAR(labDamage, damage / 2, 1e-6);
    // The pacing: a sample a second of the fight, up to the win.
    const auto& pacing = row["pacing"];
    EXPECT_GT(fought, 10) << "the field is sampled once a second";
    EXPECT_DOUBLE_EQ(pacing["field_s"].get<double>(), fought / 2);
    EXPECT_DOUBLE_EQ(pacing["empty_s"].get<double>(), empty / 2);
    EXPECT_DOUBLE_EQ(pacing["unseen_s"].get<double>() + pacing["far_s"].get<double>() +
                         pacing["empty_s"].get<double>(),
                     noneNear / 2)
        << "no enemy, none in view and none in reach share out the seconds with none near";
    EXPECT_GT(pacing["foe_hp"].get<double>(), 0);
    EXPECT_GT(pacing["damage_per_s"].get<double>(), 0);
  }

  // The CSV says the same, a line per level; the markdown has a row per level; the chart is a
  // picture of the size drawn.
  std::istringstream csv(ReadFile(out / "lab.csv"));
  std::string header, line;
  std::getline(csv, header);
  // Only the leading columns are pinned, so columns added after them do not break the test.
  EXPECT_EQ(header.rfind("mode,level,fighter,runs,wins,win_rate,median_win_s", 0), 0u) << header;
  for (int level = 1; level <= 2; ++level) {
    ASSERT_TRUE(std::getline(csv, line));
    // The fields are mode, level, fighter, runs and wins, so level 1 won twice starts with
    // "story,1,0,2,2,". The closing comma keeps 2 wins from matching 20.
    EXPECT_EQ(line.rfind("story," + std::to_string(level) + ",0,2," +
                             std::to_string(rows[level - 1]["wins"].get<int>()) + ",",
                         0),
              0u)
        << line;
  }
  EXPECT_NE(ReadFile(out / "lab-pacing.md").find("\n| 2 | "), std::string::npos);
  const std::string md = ReadFile(out / "lab.md");
  // The newline ties the match to the start of a table row, so a 1 in some later cell cannot pass
  // for the level.
  EXPECT_NE(md.find("\n| 1 | "), std::string::npos) << md;
  EXPECT_NE(md.find("\n| 2 | "), std::string::npos) << md;
  const std::string png = ReadFile(out / "lab.png");
  // A PNG's first 24 bytes are its 8-byte signature, the first chunk's length and type, and the
  // width and height. The letters "PNG" follow the signature's first byte.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_FALSE(fs::exists(out / "runs")) << "the runs' own folders are cleared when they are fine";
}

// What the player's side dealt, read from a small trace: a killing blow counts the HP that was
// left, the melee big move's blow (traced as a plain one) counts for the big move while it runs,
// and each big move counts each foe it reached once.
TEST(BalanceLab, ARunsTraceTellsTheDamageDealtByMoveAndTheFoesEachBigMoveReached) {
  const char* trace =
      R"({"t":1,"event":"hit","attacker":"Player","target":"Enemy#1","damage":10,"source":0,"stopped":false,"hp":90}
{"t":1.1,"event":"hit","attacker":"Player","target":"Enemy#1","damage":10,"source":0,"stopped":true,"hp":90}
{"t":2,"event":"hit","attacker":"PlayerBullet","target":"Enemy#2","damage":10,"source":2,"stopped":false,"hp":5}
{"t":3,"event":"ultimate_start","fighter":"Player"}
{"t":3.8,"event":"hit","attacker":"Player","target":"Enemy#1","damage":50,"source":0,"stopped":false,"hp":40}
{"t":3.8,"event":"hit","attacker":"Player","target":"Enemy#2","damage":50,"source":0,"stopped":false,"hp":-45}
{"t":4,"event":"ultimate_end","fighter":"Player"}
{"t":5,"event":"hit","attacker":"Player","target":"Enemy#1","damage":40,"source":0,"stopped":false,"hp":0}
{"t":6,"event":"ultimate_start","fighter":"Player"}
{"t":6.5,"event":"hit","attacker":"Player","target":"Enemy#3","damage":30,"source":1,"stopped":false,"hp":70}
{"t":6.6,"event":"hit","attacker":"Player","target":"Enemy#3","damage":30,"source":1,"stopped":false,"hp":40}
{"t":6.7,"event":"ultimate_end","fighter":"Player"}
{"t":7,"event":"hit","attacker":"Enemy#3","target":"Player","damage":8,"source":0,"stopped":false,"hp":192}
)";
  app::LabRun run;
  std::istringstream in(trace);
  run.ReadTrace(in);
  EXPECT_EQ(run.Ultimates, 2);
  // The first big move reached Enemy#1 and Enemy#2, the second hit Enemy#3 twice: 2 + 1.
  EXPECT_EQ(run.UltimateFoes, 3);
  // 10 at 1 s and 40 at 5 s; the stopped blow at 1.1 s adds nothing.
  EXPECT_EQ(run.DealtBy["blows"], 50);
  EXPECT_EQ(run.DealtBy["ki_blast"], 10);
  // 50 on Enemy#1, then 5 on Enemy#2, whose 50-damage blow left -45 HP, then 30 twice on Enemy#3.
  EXPECT_EQ(run.DealtBy["ultimate"], 50 + 5 + 60);
  // The 10 of the ki blast is left out, as its attacker is PlayerBullet and not Player.
  EXPECT_EQ(run.DamageDealt, 50 + 50 + 5 + 60) << "the total counts the fighter's own hits";
  EXPECT_EQ(run.DamageTaken["blows"], 8);

  // The summary's "bot" record is where the time went.
  std::string error;
  ASSERT_TRUE(run.ReadSummary(
      R"({"seconds":10,"level":{"completed":false},"player":{},"bot":{"walk":4,"guard":6}})",
      error))
      << error;
  EXPECT_EQ(run.TimeIn, (std::map<std::string, double>{{"walk", 4}, {"guard", 6}}));
}

TEST(BalanceLab, CtrlCStopsTheLabAndWritesWhatIsDone) {
  const fs::path dir = TempDir("interrupt");
  const fs::path out = dir / "out";
  // The child becomes the lab by exec, with no shell between, so pid is the lab itself and both
  // the signal and the exit status below are its own.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const std::string o = out.string();
    const std::string err = (dir / "stderr.txt").string();
    std::freopen("/dev/null", "w", stdout);
    std::freopen(err.c_str(), "w", stderr);
    execl(TORVIK_BINARY, TORVIK_BINARY, "--lab", "--levels", "1-27", "--seeds", "1-4", "--jobs",
          "2", "--out", o.c_str(), static_cast<char*>(nullptr));
    // Reached only when exec fails. _exit ends the child at once, so it cannot go on running the
    // tests as a second copy; the 127 then fails the status check below.
    _exit(127);
  }
  // Long enough for level 1's short runs to end, far too short for the 108 runs.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Waits until stderr reports two finished runs. If the 60 seconds pass first, the signal is sent
  // all the same and the runs_done check tells of it.
  while (std::chrono::steady_clock::now() < until &&
         ReadFile(dir / "stderr.txt").find("lab: 2/") == std::string::npos)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  kill(pid, SIGINT);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // The lab has to catch the signal and exit by itself: a process killed by SIGINT does not count
  // as exited. 130 is the shell's convention, 128 plus signal number 2.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 130);
  const auto json = nlohmann::json::parse(ReadFile(out / "lab.json"));
  EXPECT_TRUE(json["lab"]["interrupted"].get<bool>());
  EXPECT_GE(json["lab"]["runs_done"].get<int>(), 2);
  EXPECT_LT(json["lab"]["runs_done"].get<int>(), 108);
  EXPECT_EQ(json["rows"][0]["level"], 1);
  // Counts on level 1's seeds being played before those of later levels, so that the first two
  // finished runs both land in its row.
  EXPECT_GE(json["rows"][0]["runs"].get<int>(), 2);
  EXPECT_TRUE(fs::exists(out / "lab.png"));
  EXPECT_FALSE(fs::exists(out / "runs")) << "the stopped runs' folders are cleared";
}

TEST(BalanceLab, BadLabFlagsAreRefusedWithOneClearLine) {
  struct Case {
    std::vector<std::string> Args;
    const char* Message;
  };
  // Apart from the case without --lab, each list has one thing wrong, so the message found belongs
  // to that flag. The level cases cover a reversed range, a level below 1 and a range with no end.
  const Case cases[] = {
      {{"--lab"}, "--lab needs --out DIR"},
      {{"--levels", "1-3"}, "belong to --lab"},
      {{"--lab", "--out", "x", "--levels", "3-1"}, "--levels needs"},
      {{"--lab", "--out", "x", "--levels", "0"}, "--levels needs"},
      {{"--lab", "--out", "x", "--levels", "1-"}, "--levels needs"},
      {{"--lab", "--out", "x", "--modes", "story,arcade"}, "--modes needs"},
      {{"--lab", "--out", "x", "--seeds", "a"}, "--seeds needs"},
      {{"--lab", "--out", "x", "--fighters", "-1"}, "--fighters needs"},
      {{"--lab", "--out", "x", "--jobs", "0"}, "--jobs needs"},
      {{"--lab", "--out"}, "--out needs a folder"},
  };
  for (const Case& c : cases) {
    const app::ParseResult r = app::ParseCommandLine(c.Args);
    // An accepted command line leaves Error empty, which holds no fragment, so a flag wrongly let
    // through fails here too.
    EXPECT_NE(r.Error.find(c.Message), std::string::npos) << c.Args.back() << ": " << r.Error;
  }
  // The good line shows how lists are read: "1-3,7" opens into 1, 2, 3 and 7, while a lone "5" is
  // the one seed 5 and not five seeds.
  const app::ParseResult ok =
      app::ParseCommandLine({"--lab", "--levels", "1-3,7", "--modes", "story,venus", "--seeds", "5",
                             "--fighters", "0,3", "--jobs", "4", "--out", "dir"});
  ASSERT_EQ(ok.Error, "");
  EXPECT_EQ(ok.Options.Lab.Levels, (std::vector<int>{1, 2, 3, 7}));
  EXPECT_EQ(ok.Options.Lab.Modes, (std::vector<std::string>{"story", "venus"}));
  EXPECT_EQ(ok.Options.Lab.Seeds, (std::vector<std::uint64_t>{5}));
  EXPECT_EQ(ok.Options.Lab.Fighters, (std::vector<int>{0, 3}));
  EXPECT_EQ(ok.Options.Lab.Jobs, 4);
}
