// The runner as a player's bug report meets it: flags, exit codes, the summary, the trace.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ShellRun.h"
#include "app/RunOptions.h"
#include "app/Session.h"

namespace fs = std::filesystem;

namespace {

using RunResult = torvik::testing::ShellResult;

// A folder of this test in this process, emptied the first time the test asks for it: a folder
// left by an earlier run (a profile with a tournament already under way, say) must not leak in.
fs::path TempDir() {
  const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  fs::path dir =
      fs::temp_directory_path() / ("torvik_runner_" + std::to_string(::getpid()) + "_" + name);
  static std::set<std::string> emptied;
  if (emptied.insert(name).second) fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// `env` is put before the command ("NAME=value ..."); `binary` runs another copy of the game.
RunResult RunTorvik(const std::string& args, const std::string& env = "",
                    const std::string& binary = TORVIK_BINARY) {
  return torvik::testing::ShellRun(env + " " + binary + " " + args, TempDir() / "stderr.txt");
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A trace's events in order, one a line.
std::vector<nlohmann::json> TraceEvents(const fs::path& trace) {
  std::vector<nlohmann::json> out;
  std::istringstream lines(ReadFile(trace));
  for (std::string line; std::getline(lines, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

// One step of a script: at `At` seconds, a tap on the button `Name` (or another kind of step,
// "press" for a control).
struct Step {
  double At;
  std::string Name;
  std::string Kind = "tap";
};

void WriteScript(const fs::path& script, std::initializer_list<Step> steps) {
  std::ofstream out(script);
  for (const Step& s : steps) {
    nlohmann::ordered_json step;
    step["at"] = s.At;
    step[s.Kind] = s.Name;
    out << step.dump() << "\n";
  }
}

}  // namespace

TEST(CommandLine, BadFlagsAreRefusedWithOneClearLine) {
  struct Case {
    std::vector<std::string> Args;
    std::string Fragment;
  } cases[] = {
      {{"--bogus"}, "unknown flag '--bogus'"},
      {{"--seed", "x"}, "--seed"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--dt", "0"}, "--dt"},
      {{"--window", "12x"}, "--window"},
      {{"--script"}, "--script needs a file"},
      {{"--seconds", "1", "--frames", "2"}, "exclude"},
      {{"--level", "0"}, "--level"},
      {{"--mode", "arcade"}, "--mode needs story, tournament, venus or training"},
      // Absurd lengths would never end; empty paths would silently mean the defaults.
      {{"--seconds", "1e300"}, "--seconds"},
      {{"--frames", "99999999999"}, "--frames"},
      {{"--at", "1e300"}, "--at"},
      {{"--profile", ""}, "--profile needs a path"},
      {{"--trace", ""}, "--trace needs a file"},
      {{"--data", ""}, "--data needs a folder"},
  };
  for (const Case& c : cases) {
    auto r = app::ParseCommandLine(c.Args);
    EXPECT_NE(r.Error.find(c.Fragment), std::string::npos) << r.Error;
  }
  auto ok =
      app::ParseCommandLine({"--headless", "--seed", "42", "--dt", "0.02", "--window", "800x600"});
  EXPECT_TRUE(ok.Error.empty());
  EXPECT_EQ(ok.Options.Seed, 42u);
  EXPECT_FLOAT_EQ(ok.Options.Dt, 0.02f);
  EXPECT_EQ(ok.Options.WindowWidth, 800);
}

TEST(Runner, BadFlagExitsWithStatusTwo) {
  RunResult r = RunTorvik("--headless --frobnicate");
  EXPECT_EQ(r.Status, 2);
  EXPECT_NE(r.Err.find("--frobnicate"), std::string::npos);
  EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1);
}

TEST(Runner, HeadlessRunPrintsAOneLineSummary) {
  fs::path profile = TempDir() / "profile.db";
  RunResult r = RunTorvik("--headless --frames 30 --seed 7 --profile " + profile.string());
  ASSERT_EQ(r.Status, 0) << r.Err;
  auto summary = nlohmann::json::parse(r.Out);
  EXPECT_EQ(summary["frames"], 30);
  EXPECT_EQ(summary["seed"], 7);
  EXPECT_NEAR(summary["seconds"].get<double>(), 0.5, 1e-3);
  EXPECT_TRUE(summary.contains("wall_seconds"));
}

// The mixer and SDL_image pull in some thirty libraries between them: a run that plays no
// sound maps none of them, and a screenshot is written without SDL_image.
TEST(Runner, TheMixerAndThePictureWriterAreLoadedOnlyWhenARunNeedsThem) {
  const fs::path dir = TempDir();
  const std::string profile = " --profile " + (dir / "profile.db").string();
  RunResult plain = RunTorvik("--headless --level 1 --frames 2" + profile, "LD_DEBUG=files");
  ASSERT_EQ(plain.Status, 0) << plain.Err;
  ASSERT_NE(plain.Err.find("libSDL2_ttf"), std::string::npos) << "LD_DEBUG lists no library";
  EXPECT_EQ(plain.Err.find("libSDL2_mixer"), std::string::npos);
  EXPECT_EQ(plain.Err.find("libSDL2_image"), std::string::npos);

  const fs::path shot = dir / "shot.png";
  RunResult withShot = RunTorvik(
      "--headless --level 1 --frames 2 --screenshot " + shot.string() + profile, "LD_DEBUG=files");
  ASSERT_EQ(withShot.Status, 0) << withShot.Err;
  EXPECT_EQ(withShot.Err.find("libSDL2_image"), std::string::npos);
  EXPECT_EQ(withShot.Err.find("libSDL2_mixer"), std::string::npos);
  EXPECT_GT(fs::file_size(shot), 1000u);
}

TEST(Runner, SameSeedAndFlagsWriteIdenticalTraces) {
  fs::path dir = TempDir();
  std::string common = "--headless --seconds 3 --seed 11 --profile " + (dir / "p.db").string();
  ASSERT_EQ(RunTorvik(common + " --trace " + (dir / "a.jsonl").string()).Status, 0);
  fs::remove(dir / "p.db");
  ASSERT_EQ(RunTorvik(common + " --trace " + (dir / "b.jsonl").string()).Status, 0);
  std::string a = ReadFile(dir / "a.jsonl"), b = ReadFile(dir / "b.jsonl");
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  // Every line is an object with the frame and the simulated time.
  for (const nlohmann::json& e : TraceEvents(dir / "a.jsonl"))
    EXPECT_TRUE(e.contains("frame") && e.contains("t") && e.contains("event")) << e.dump();
}

// The fight sees the game's own frame: enemies walk in at its edges and idle within it, so a
// window of another shape (narrower, wider, square) must not move them, nor a replay taken in one.
TEST(Runner, TheWindowsShapeDoesNotChangeTheFight) {
  fs::path dir = TempDir();
  auto trace = [&](const std::string& window) {
    fs::remove(dir / "p.db");
    const fs::path out = dir / (window + ".jsonl");
    EXPECT_EQ(RunTorvik("--headless --level 1 --autoplay --seconds 2 --seed 5 --window " + window +
                        " --profile " + (dir / "p.db").string() + " --trace " + out.string())
                  .Status,
              0);
    return ReadFile(out);
  };
  const std::string designed = trace("1280x720");
  EXPECT_NE(designed.find("enemy_spawned"), std::string::npos);
  for (const char* window : {"1024x768", "1600x600", "720x720"})
    EXPECT_EQ(trace(window), designed) << window;
}

TEST(Runner, MalformedScriptNamesTheFileAndLine) {
  fs::path dir = TempDir();
  fs::path script = dir / "moves.jsonl";
  std::ofstream(script)
      << "{\"at\":0.5,\"press\":\"Attack\"}\n\n{\"at\":1,\"hold\":\"Gong\",\"for\":\"long\"}\n";
  RunResult r = RunTorvik("--headless --frames 5 --profile " + (dir / "p.db").string() +
                          " --script " + script.string());
  EXPECT_EQ(r.Status, 2);
  EXPECT_NE(r.Err.find(script.string() + ":3:"), std::string::npos) << r.Err;
  RunResult missing = RunTorvik("--headless --frames 5 --profile " + (dir / "p.db").string() +
                                " --script " + (dir / "none.jsonl").string());
  EXPECT_EQ(missing.Status, 2);
  EXPECT_NE(missing.Err.find("none.jsonl"), std::string::npos);
}

// Tests and the lab boot many games in one process: what one game leaves in static state must
// not reach the next. Two games run in this process one after the other; the second's trace
// must equal that of a fresh process given the same flags.
TEST(Runner, SecondGameInOneProcessPlaysLikeAFreshProcess) {
  fs::path dir = TempDir();
  auto options = [&](std::uint64_t seed, int level, const std::string& name) {
    app::RunOptions o;
    o.Headless = true;
    o.Seed = seed;
    o.Level = level;
    o.Autoplay = true;
    o.Seconds = 25;
    o.ProfilePath = (dir / (name + ".db")).string();
    o.TracePath = (dir / (name + ".jsonl")).string();
    return o;
  };
  // Levels with barrels, boxes, traps and rolling barrels, whose counters and hooks are static.
  ::testing::internal::CaptureStdout();
  ASSERT_EQ(app::RunHeadless(options(3, 5, "first")), 0);
  ASSERT_EQ(app::RunHeadless(options(8, 4, "second")), 0);
  std::string summaries = ::testing::internal::GetCapturedStdout();
  RunResult fresh =
      RunTorvik("--headless --seed 8 --level 4 --autoplay --seconds 25 --profile " +
                (dir / "fresh.db").string() + " --trace " + (dir / "fresh.jsonl").string());
  ASSERT_EQ(fresh.Status, 0) << fresh.Err;
  std::string second = ReadFile(dir / "second.jsonl"), alone = ReadFile(dir / "fresh.jsonl");
  EXPECT_FALSE(alone.empty());
  EXPECT_TRUE(second == alone) << "the second game in one process played differently";
  // The summaries agree too, but for the wall-clock time.
  auto withoutWall = [](std::string line) {
    auto j = nlohmann::json::parse(line);
    j.erase("wall_seconds");
    j.erase("profile");
    return j;
  };
  std::istringstream lines(summaries);
  std::string firstLine, secondLine;
  std::getline(lines, firstLine);
  std::getline(lines, secondLine);
  EXPECT_EQ(withoutWall(secondLine), withoutWall(fresh.Out));
}

// A data folder of links to the real one, with some files replaced.
fs::path DataCopy(const fs::path& dir,
                  const std::vector<std::pair<std::string, std::string>>& files) {
  const fs::path data = dir / "data";
  fs::remove_all(data);
  fs::create_directories(data);
  for (const auto& entry : fs::directory_iterator(TORVIK_DATA_DIR)) {
    const bool isReplaced = std::any_of(files.begin(), files.end(), [&](const auto& f) {
      return f.first.rfind(entry.path().filename().string() + "/", 0) == 0;
    });
    if (isReplaced)
      fs::copy(entry.path(), data / entry.path().filename(), fs::copy_options::recursive);
    else
      fs::create_directory_symlink(entry.path(), data / entry.path().filename());
  }
  for (const auto& [name, text] : files) std::ofstream(data / name, std::ios::trunc) << text;
  return data;
}

// Runs the game is refused with exit 2 and a line naming what is wrong, instead of playing
// something else than was asked for or nothing at all.
TEST(Runner, RefusedRunsExitTwoAndSayWhy) {
  const fs::path dir = TempDir();
  const std::string profile = " --profile " + (dir / "p.db").string();
  fs::create_directories(dir / "folder");
  // Another program's database given as the profile.
  const fs::path foreign = dir / "notes.db";
  std::system(("python3 -c \"import sqlite3; c = sqlite3.connect('" + foreign.string() +
               "'); c.execute('create table notes(t)'); c.commit()\"")
                  .c_str());
  ASSERT_TRUE(fs::exists(foreign));
  const std::string foreignBytes = ReadFile(foreign);
  const fs::path badSkins = DataCopy(dir / "skins", {{"art/skins.json", "{\"Skins\": ["}});
  struct Case {
    std::string Args;
    std::string Fragment;
  } cases[] = {
      {"--headless --frames 5 --script " + (dir / "folder").string() + profile, "not a file"},
      {"--headless --frames 5 --fighter 999" + profile, "--fighter 999: the catalogue has"},
      {"--headless --frames 5 --profile " + foreign.string(), "not a profile of this game"},
      {"--headless --frames 5 --data " + (dir / "none").string() + profile, "not a folder"},
      {"--headless --frames 5 --screenshot " + (dir / "s.png").string() + " --data " +
           badSkins.string() + profile,
       "skins.json"},
      {"--headless --gallery --screenshot " + (dir / "g.png").string() + " --data " +
           badSkins.string(),
       "skins.json"},
  };
  for (const Case& c : cases) {
    RunResult r = RunTorvik(c.Args);
    EXPECT_EQ(r.Status, 2) << c.Args << "\n" << r.Err;
    EXPECT_NE(r.Err.find(c.Fragment), std::string::npos) << c.Args << "\n" << r.Err;
  }
  EXPECT_EQ(ReadFile(foreign), foreignBytes);
}

// One data folder for every loader: --data, then $TORVIK_DATA, then the one installed beside the
// executable. A broken catalogue in the folder chosen shows that it was the one read.
TEST(Runner, TheDataFolderComesFromTheFlagTheVariableOrBesideTheExecutable) {
  const fs::path dir = TempDir();
  const std::string profile = " --profile " + (dir / "p.db").string();
  const fs::path broken = DataCopy(dir / "broken", {{"catalog/fighters.json", "[1,"}});
  const std::string brokenFile = (broken / "catalog" / "fighters.json").string();

  RunResult flag = RunTorvik("--headless --frames 5 --data " + broken.string() + profile);
  EXPECT_EQ(flag.Status, 2);
  EXPECT_NE(flag.Err.find(brokenFile), std::string::npos) << flag.Err;
  RunResult variable =
      RunTorvik("--headless --frames 5" + profile, "TORVIK_DATA=" + broken.string());
  EXPECT_EQ(variable.Status, 2);
  EXPECT_NE(variable.Err.find(brokenFile), std::string::npos) << variable.Err;
  RunResult flagWins =
      RunTorvik("--headless --frames 5 --data " + std::string(TORVIK_DATA_DIR) + profile,
                "TORVIK_DATA=" + broken.string());
  EXPECT_EQ(flagWins.Status, 0) << flagWins.Err;

  // An installed layout: bin/torvik beside share/torvik/data.
  const fs::path bin = dir / "install" / "bin";
  fs::create_directories(bin);
  fs::create_directories(dir / "install" / "share" / "torvik");
  fs::copy_file(TORVIK_BINARY, bin / "torvik", fs::copy_options::overwrite_existing);
  fs::remove_all(dir / "install" / "share" / "torvik" / "data");
  fs::rename(broken, dir / "install" / "share" / "torvik" / "data");
  RunResult installed = RunTorvik("--headless --frames 5" + profile, "", (bin / "torvik").string());
  EXPECT_EQ(installed.Status, 2);
  EXPECT_NE(installed.Err.find("install/share/torvik/data/catalog/fighters.json"),
            std::string::npos)
      << installed.Err;
  fs::remove_all(dir / "install");
}

// What the game reports goes to its log file as well as to the terminal.
TEST(Runner, ReportsReachTheLogFile) {
  const fs::path dir = TempDir();
  std::ofstream(dir / "p.db") << "not a database";
  RunResult r = RunTorvik("--headless --frames 5 --profile " + (dir / "p.db").string(),
                          "XDG_STATE_HOME=" + (dir / "state").string());
  ASSERT_EQ(r.Status, 0) << r.Err;
  const std::string log = ReadFile(dir / "state" / "torvik" / "torvik.log");
  EXPECT_NE(log.find("is damaged"), std::string::npos) << log;
}

// A number too large for a double, in a file of each loader a run reads: exit 2 and the file
// named, never an abort.
TEST(Runner, ANumberTooLargeInAnyLoadersFileIsRefusedWithTheFileNamed) {
  const fs::path dir = TempDir();
  for (const char* file :
       {"levels/level_01.json", "levels/enemy_levels.json", "backgrounds/backgrounds.json",
        "catalog/fighters.json", "catalog/tournament.json", "art/skins.json", "art/stages.json",
        "anim/fighter.json", "bt/player.json", "enemies/kinds.json", "bosses/big_bosses.json"}) {
    const fs::path data = DataCopy(dir, {{file, R"({"x": 5e555})"}});
    RunResult r =
        RunTorvik("--headless --level 1 --frames 3 --screenshot " + (dir / "s.png").string() +
                  " --data " + data.string() + " --profile " + (dir / "p.db").string());
    EXPECT_EQ(r.Status, 2) << file << "\n" << r.Err;
    EXPECT_NE(r.Err.find((data / file).string() + ": not valid JSON: number overflow"),
              std::string::npos)
        << file << "\n"
        << r.Err;
  }
}

// A scripted headless run drives the popups by their buttons' names and the menu keys, and the
// trace and the summary tell what was on screen.
TEST(Runner, AScriptTapsThePagesButtonsAndTheTraceShowsThem) {
  fs::path dir = TempDir();
  fs::path script = dir / "pause.jsonl";
  WriteScript(script, {{2, "ButtonPause"},
                       {2.5, "ButtonSetting"},
                       {3, "Back", "press"},
                       {3.5, "ButtonReplay"},
                       {6, "ButtonPause"}});
  RunResult r =
      RunTorvik("--headless --level 1 --seconds 7 --ads none --profile " + (dir / "p.db").string() +
                " --script " + script.string() + " --trace " + (dir / "t.jsonl").string());
  ASSERT_EQ(r.Status, 0) << r.Err;
  auto summary = nlohmann::json::parse(r.Out);
  EXPECT_EQ(summary["page"], "PopupPage");
  EXPECT_EQ(summary["popup"], "pause");
  std::vector<std::string> buttons;
  for (const nlohmann::json& e : TraceEvents(dir / "t.jsonl")) {
    if (e["event"] == "button") buttons.push_back(e["name"]);
    EXPECT_NE(e["event"], "tap_missed") << e.dump();
  }
  EXPECT_EQ(buttons, (std::vector<std::string>{"ButtonPause", "ButtonSetting", "ButtonReplay",
                                               "ButtonPause"}));
}

TEST(Runner, AnUnknownScreenIsRefusedWithTheKnownNames) {
  fs::path dir = TempDir();
  RunResult r =
      RunTorvik("--headless --frames 5 --screen nowhere --profile " + (dir / "p.db").string());
  EXPECT_EQ(r.Status, 2);
  EXPECT_NE(r.Err.find("gameover"), std::string::npos) << r.Err;
  EXPECT_EQ(RunTorvik("--headless --frames 5 --ads sometimes").Status, 2);
}

// Headless, a player claims the daily reward and spins the wheel; the next run with the clock a
// day on finds the next day's reward ready, and one without the offset does not.
TEST(Runner, TheFreeRewardsAreClaimedHeadlessAndAClockOffsetSkipsADay) {
  fs::path dir = TempDir();
  fs::path script = dir / "rewards.jsonl";
  WriteScript(script, {{1, "ButtonFreeGift"},
                       {2, "ButtonClaim"},
                       {3, "ButtonFreeGift"},
                       {4, "ButtonFree"},
                       {9.5, "ButtonOk"}});
  const std::string profile = " --profile " + (dir / "p.db").string();
  auto events = [&](const std::string& trace, const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json& e : TraceEvents(dir / trace)) {
      EXPECT_NE(e["event"], "tap_missed") << e.dump();
      if (e["event"] == name) out.push_back(e);
    }
    return out;
  };
  RunResult r = RunTorvik("--headless --screen home --seconds 10" + profile + " --script " +
                          script.string() + " --trace " + (dir / "t1.jsonl").string());
  ASSERT_EQ(r.Status, 0) << r.Err;
  auto claims = events("t1.jsonl", "reward_claimed");
  ASSERT_EQ(claims.size(), 2u);
  EXPECT_EQ(claims[0]["source"], "daily");
  EXPECT_EQ(claims[0]["value"], 100);
  EXPECT_EQ(claims[1]["source"], "spin");
  ASSERT_EQ(events("t1.jsonl", "spin").size(), 1u);

  for (auto [offset, isReady] : {std::pair{"0", false}, {"90000", true}}) {
    ASSERT_EQ(RunTorvik(std::string("--headless --screen home --seconds 1 --clock-offset ") +
                        offset + profile + " --trace " + (dir / "t2.jsonl").string())
                  .Status,
              0);
    bool isDailyDone = false;
    for (const auto& e : events("t2.jsonl", "countdown"))
      if (e["name"] == "DailyCountDown") isDailyDone = e["done"];
    EXPECT_EQ(isDailyDone, isReady) << "--clock-offset " << offset;
  }
  EXPECT_EQ(RunTorvik("--headless --frames 5 --clock-offset soon").Status, 2);
}
namespace {

// The bot plays each one-on-one mode headless: it wins the versus and the tournament bout (the
// run ends with the win, recorded), and the trace tells the mode, the opponent and the result.
TEST(Runner, TheBotWinsAVersusAndATournamentBoutHeadless) {
  fs::path dir = TempDir();
  for (const std::string mode : {"venus", "tournament"}) {
    const fs::path trace = dir / (mode + ".jsonl");
    RunResult r = RunTorvik("--headless --mode " + mode + " --autoplay --seed 1 --seconds 120 " +
                            "--ads none --profile " + (dir / (mode + ".db")).string() +
                            " --trace " + trace.string());
    ASSERT_EQ(r.Status, 0) << r.Err;
    auto summary = nlohmann::json::parse(r.Out);
    EXPECT_EQ(summary["bout"]["won"], true) << mode;
    EXPECT_EQ(summary["bout"]["opponents"], 1) << mode;
    EXPECT_EQ(summary["mode"], mode == "venus" ? "Venus" : "Tournament");
    if (mode == "tournament") {
      // The run ends with the win, written into the bracket first: the player is through to
      // the next round, on the profile too.
      EXPECT_EQ(summary["tournament"]["round"], 1);
      EXPECT_EQ(summary["tournament"]["line"].size(), 5u);
      EXPECT_EQ(summary["tournament"]["line"][1]["win_index"], 0);
    }
    std::map<std::string, nlohmann::json> events;
    for (const nlohmann::json& e : TraceEvents(trace))
      events.emplace(e["event"].get<std::string>(), e);
    ASSERT_TRUE(events.count("mode_started")) << mode;
    EXPECT_EQ(events["mode_started"]["mode"], mode);
    EXPECT_EQ(events["mode_started"]["hp"], mode == "venus" ? 500 : 600);
    ASSERT_TRUE(events.count("bout_result")) << mode;
    EXPECT_EQ(events["bout_result"]["won"], true);
  }
}

// Training has no end of its own: the bot outlasts two minutes of partners, each brought back
// after the last one falls.
TEST(Runner, TheBotSurvivesTwoMinutesOfTraining) {
  fs::path dir = TempDir();
  RunResult r =
      RunTorvik("--headless --mode training --autoplay --seed 1 --seconds 120 --ads none " +
                std::string("--profile ") + (dir / "p.db").string());
  ASSERT_EQ(r.Status, 0) << r.Err;
  auto summary = nlohmann::json::parse(r.Out);
  EXPECT_EQ(summary["mode"], "Training");
  EXPECT_EQ(summary["player"]["dead"], false);
  EXPECT_EQ(summary["bout"]["lost"], false);
  EXPECT_GE(summary["bout"]["opponents"], 3);
}

}  // namespace

// Replays: every fight is recorded as a header line and its control changes, and plays again
// exactly, headless and in the window.
namespace {

// Oldest first.
std::vector<fs::path> ReplaysIn(const fs::path& dir) {
  std::vector<std::pair<fs::file_time_type, fs::path>> found;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    found.emplace_back(fs::last_write_time(e.path(), ec), e.path());
  std::sort(found.begin(), found.end());
  std::vector<fs::path> out;
  for (auto& [time, path] : found) out.push_back(path);
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

const char* kFightScript =
    "{\"at\":0.5,\"axis\":\"MoveX\",\"value\":1,\"for\":1.5}\n"
    "{\"at\":1,\"press\":\"Attack\"}\n"
    "{\"at\":1.3,\"press\":\"Attack\"}\n"
    "{\"at\":2,\"hold\":\"Gong\",\"for\":1}\n"
    "{\"at\":3.5,\"press\":\"Attack\"}\n"
    "{\"at\":4,\"axis\":\"MoveX\",\"value\":-0.5,\"for\":0.7}\n"
    "{\"at\":5,\"press\":\"NormalSkill\"}\n";

}  // namespace

TEST(Replay, ARecordedFightPlaysAgainWithTheSameTrace) {
  const fs::path dir = TempDir();
  std::ofstream(dir / "fight.script") << kFightScript;
  // Paused, then played again from the pause popup: the second fight starts in the middle of
  // the run, inside a tick.
  std::ofstream(dir / "again.script") << "{\"at\":2,\"tap\":\"ButtonPause\"}\n"
                                         "{\"at\":3.5,\"tap\":\"ButtonReplay\"}\n"
                                         "{\"at\":5,\"press\":\"Attack\"}\n"
                                         "{\"at\":6,\"hold\":\"Gong\",\"for\":1}\n";
  // From the home page to a fight by a page's confirm control, the Enter key's or the pad's A
  // (which the pages take as Attack): the fight begins inside a tick, in the pages' update.
  auto fromMenus = [&](const std::string& file, const char* control, double from) {
    std::ofstream(dir / file) << "{\"at\":" << from << ",\"press\":\"" << control << "\"}\n"
                              << "{\"at\":" << from + 1.5 << ",\"press\":\"" << control << "\"}\n"
                              << "{\"at\":" << from + 3 << ",\"press\":\"" << control << "\"}\n"
                              << "{\"at\":" << from + 6 << ",\"press\":\"Attack\"}\n"
                              << "{\"at\":" << from + 7 << ",\"hold\":\"Gong\",\"for\":1}\n";
  };
  for (const char* control : {"Submit", "Attack"})
    fromMenus(std::string(control) + ".script", control, 1);
  fromMenus("late.script", "Submit", 20);
  // The start's interstitial closed: the network loads the next one within the fight.
  std::ofstream(dir / "late.script", std::ios::app) << "{\"at\":26,\"tap\":\"ButtonCloseAd\"}\n";
  // Level 3 left alone puts the player down with the revive offer up (a video loaded at 15.5 s);
  // the player takes it and closes the card once it has paid. With --ads fail the video breaks
  // off (that no video is ready is the unit tests' and the older cases' --ads none). When the
  // offer comes is the level's business: a first run finds it.
  std::ofstream(dir / "idle.script") << "{\"at\":0.1,\"press\":\"Attack\"}\n";
  const std::string idle =
      "--level 3 --ads fill --seconds 90 --script " + (dir / "idle.script").string();
  ASSERT_EQ(RunTorvik("--headless " + idle + " --trace " + (dir / "idle.jsonl").string() +
                      " --profile " + (dir / "idle.db").string())
                .Status,
            0);
  double offeredAt = -1;
  for (const std::string& line : Lines(ReadFile(dir / "idle.jsonl")))
    if (line.find(R"("event":"popup","group":"revive","shown":true)") != std::string::npos)
      offeredAt = nlohmann::json::parse(line)["frame"].get<double>() / 60;
  ASSERT_GT(offeredAt, 16) << "level 3 left alone ends in the revive offer";
  std::ofstream(dir / "revive.script")
      << "{\"at\":0.1,\"press\":\"Attack\"}\n"
      << "{\"at\":" << offeredAt + 0.8 << ",\"tap\":\"ButtonRevive\"}\n"
      << "{\"at\":" << offeredAt + 0.8 + 6 << ",\"tap\":\"ButtonCloseAd\"}\n";
  const std::string revive = "--level 3 --seconds " + std::to_string(offeredAt + 10) +
                             " --script " + (dir / "revive.script").string();
  struct Case {
    std::string Name;
    std::string Args;
    std::size_t Fights = 1;
    bool IsFromMenus = false;
    // A trace event the fight must show from its start on (the case tests what it says).
    std::string Shows;
  } cases[] = {
      {"scripted", "--level 2 --seconds 8 --script " + (dir / "fight.script").string(), 1, false,
       ""},
      {"bot-story", "--level 10 --autoplay --seed 3 --seconds 40", 1, false, ""},
      {"bot-venus", "--mode venus --autoplay --seed 5 --seconds 60", 1, false, ""},
      {"again", "--level 1 --seconds 12 --script " + (dir / "again.script").string(), 2, false, ""},
      {"key-from-menus",
       "--screen home --ads none --seconds 12 --script " + (dir / "Submit.script").string(), 1,
       true, ""},
      {"pad-from-menus",
       "--screen home --ads none --seconds 12 --script " + (dir / "Attack.script").string(), 1,
       true, ""},
      // Begun after 20 s on the home page: every ad loaded, and the start draws its interstitial,
      // which a replay's fresh network would not have had.
      {"interstitial-from-menus",
       "--screen home --ads fill --seconds 40 --script " + (dir / "late.script").string(), 1, true,
       R"("event":"ad","kind":"Interstitial","phase":"loaded")"},
      {"revive-by-video", revive + " --ads fill", 1, false, R"("event":"player_revived")"},
      {"video-breaks-off", revive + " --ads fail", 1, false,
       R"("kind":"RewardedVideo","phase":"failed")"},
  };
  for (const Case& c : cases) {
    const fs::path run = dir / c.Name;
    fs::remove_all(run);
    fs::create_directories(run);
    RunResult original =
        RunTorvik("--headless " + c.Args + " --record " + (run / "replays").string() + " --trace " +
                  (run / "original.jsonl").string() + " --profile " + (run / "p.db").string());
    ASSERT_EQ(original.Status, 0) << c.Name << "\n" << original.Err;
    auto replays = ReplaysIn(run / "replays");
    ASSERT_EQ(replays.size(), c.Fights) << c.Name;
    std::swap(replays.front(), replays.back());  // the last fight
    const auto lines = Lines(ReadFile(replays[0]));
    ASSERT_GE(lines.size(), 3u);
    const auto header = nlohmann::json::parse(lines.front());
    EXPECT_EQ(header["replay"]["version"], app::GameVersion()) << c.Name;
    EXPECT_EQ(nlohmann::json::parse(lines.back())["end"], true) << "a finished fight's last line";
    RunResult replay = RunTorvik("--headless --replay " + replays[0].string() + " --trace " +
                                 (run / "replay.jsonl").string());
    ASSERT_EQ(replay.Status, 0) << c.Name << "\n" << replay.Err;
    const std::string a = ReadFile(run / "original.jsonl"), b = ReadFile(run / "replay.jsonl");
    EXPECT_GT(Lines(a).size(), 20u) << c.Name;
    if (!c.Shows.empty()) {
      EXPECT_NE(a.find(c.Shows, a.rfind("\"event\":\"fight_started\"")), std::string::npos)
          << c.Name;
    }
    if (c.IsFromMenus) {
      EXPECT_EQ(header["replay"]["stage"], "update") << c.Name;
      // The loading screen's end and the banner count frames from the fight's start.
      EXPECT_NE(a.find("\"page_hidden\",\"name\":\"LoadingPage\""), std::string::npos);
      EXPECT_NE(a.find("\"banner\",\"name\":\"FightStart\""), std::string::npos);
    }
    if (c.Fights > 1 || c.IsFromMenus) {
      // From the fight's start on, frame for frame, the ad network's events included; the
      // run's end counts the run's frames.
      auto fromLastFight = [](const std::string& text) {
        std::vector<std::string> out;
        for (const std::string& line : Lines(text)) {
          if (line.find("\"event\":\"fight_started\"") != std::string::npos) out.clear();
          if (line.find("\"event\":\"run_ended\"") == std::string::npos) out.push_back(line);
        }
        return out;
      };
      EXPECT_GT(fromLastFight(a).size(), 10u);
      EXPECT_EQ(fromLastFight(a), fromLastFight(b)) << c.Name;
      continue;
    }
    EXPECT_EQ(a, b) << c.Name;
    // Neither the wall clock nor the bot's own tally of where its time went (the replay plays
    // without the bot) is part of the fight.
    auto withoutWall = [](std::string s) {
      auto j = nlohmann::json::parse(s);
      j.erase("wall_seconds");
      j.erase("bot");
      return j.dump();
    };
    EXPECT_EQ(withoutWall(original.Out), withoutWall(replay.Out)) << c.Name;
    // A replay is also a script: the steps play under --script as they stand.
    EXPECT_EQ(RunTorvik("--headless --frames 30 --script " + replays[0].string() + " --profile " +
                        (run / "q.db").string())
                  .Status,
              0)
        << c.Name;
  }
}

// The check can fail: one step moved by one tick changes the fight from that tick on, and only
// from there, be it a control or an outcome of the ad network (the video ready a tick later).
TEST(Replay, OneChangedTickMakesTheReplayDiverge) {
  const fs::path dir = TempDir();
  std::ofstream(dir / "fight.script") << kFightScript;
  std::ofstream(dir / "idle.script") << "{\"at\":0.1,\"press\":\"Attack\"}\n";
  struct Case {
    std::string Name;
    std::string Args;
    std::string Key, Value;  // the first step with this key and value moves
  } cases[] = {
      {"control", "--level 2 --seconds 8 --script " + (dir / "fight.script").string(), "hold",
       "Attack"},
      // Ready a tick later, the video changes the fight from then on, before it is ever offered.
      {"ad", "--level 3 --ads fill --seconds 30 --script " + (dir / "idle.script").string(), "ad",
       "rewarded_video loaded"},
  };
  for (const Case& c : cases) {
    const fs::path run = dir / c.Name;
    ASSERT_EQ(
        RunTorvik("--headless " + c.Args + " --record " + (run / "replays").string() + " --trace " +
                  (run / "original.jsonl").string() + " --profile " + (run / "p.db").string())
            .Status,
        0)
        << c.Name;
    const auto replays = ReplaysIn(run / "replays");
    ASSERT_EQ(replays.size(), 1u) << c.Name;
    auto lines = Lines(ReadFile(replays[0]));
    double movedAt = -1;
    for (std::string& line : lines) {
      auto step = nlohmann::json::parse(line);
      if (step.value(c.Key, "") != c.Value) continue;
      movedAt = step["at"].get<double>();
      step["at"] = movedAt + 1.0 / 60;
      line = step.dump();
      break;
    }
    ASSERT_GT(movedAt, 0) << c.Name << ": the recording has the step";
    {
      std::ofstream out(run / "changed.jsonl");
      for (const std::string& line : lines) out << line << "\n";
    }
    ASSERT_EQ(RunTorvik("--headless --replay " + (run / "changed.jsonl").string() + " --trace " +
                        (run / "changed-trace.jsonl").string())
                  .Status,
              0)
        << c.Name;
    const auto a = Lines(ReadFile(run / "original.jsonl"));
    const auto b = Lines(ReadFile(run / "changed-trace.jsonl"));
    EXPECT_NE(a, b) << c.Name;
    std::size_t same = 0;
    while (same < a.size() && same < b.size() && a[same] == b[same]) ++same;
    ASSERT_LT(same, a.size()) << c.Name;
    const double firstDifferent = nlohmann::json::parse(a[same])["t"].get<double>();
    EXPECT_GE(firstDifferent, movedAt - 1e-3)
        << c.Name << ": the traces agree up to the moved step";
  }
}

// A replay kept before the header held the tick's stage, the desktop settings and the ad
// network plays as it did then: its network runs on its own timers.
TEST(Replay, AReplayWithoutTheNewerFieldsPlaysAsBefore) {
  const fs::path dir = TempDir();
  std::ofstream(dir / "fight.script") << kFightScript;
  ASSERT_EQ(
      RunTorvik("--headless --level 2 --seconds 8 --script " + (dir / "fight.script").string() +
                " --record " + (dir / "replays").string() + " --trace " +
                (dir / "original.jsonl").string() + " --profile " + (dir / "p.db").string())
          .Status,
      0);
  const auto replays = ReplaysIn(dir / "replays");
  ASSERT_EQ(replays.size(), 1u);
  const auto lines = Lines(ReadFile(replays[0]));
  auto header = nlohmann::json::parse(lines.front());
  for (const char* field : {"stage", "desktop", "ad_network"}) {
    EXPECT_TRUE(header["replay"].contains(field)) << field;
    header["replay"].erase(field);
  }
  std::size_t outcomes = 0;
  {
    std::ofstream out(dir / "older.jsonl");
    out << header.dump() << "\n";
    for (std::size_t i = 1; i < lines.size(); ++i) {
      if (nlohmann::json::parse(lines[i]).contains("ad")) {
        ++outcomes;
        continue;
      }
      out << lines[i] << "\n";
    }
  }
  EXPECT_GT(outcomes, 0u) << "the banner and the interstitial load within the fight";
  RunResult r = RunTorvik("--headless --replay " + (dir / "older.jsonl").string() + " --trace " +
                          (dir / "older-trace.jsonl").string());
  ASSERT_EQ(r.Status, 0) << r.Err;
  // Begun at the run's start, the timers of the network keep the recorded times by themselves.
  EXPECT_EQ(ReadFile(dir / "original.jsonl"), ReadFile(dir / "older-trace.jsonl"));
}

TEST(Replay, RefusedReplaysExitTwoAndSayWhy) {
  const fs::path dir = TempDir();
  std::ofstream(dir / "fight.script") << kFightScript;
  ASSERT_EQ(
      RunTorvik("--headless --level 2 --seconds 2 --script " + (dir / "fight.script").string() +
                " --record " + (dir / "replays").string() + " --profile " + (dir / "p.db").string())
          .Status,
      0);
  const auto replays = ReplaysIn(dir / "replays");
  ASSERT_EQ(replays.size(), 1u);
  auto lines = Lines(ReadFile(replays[0]));
  auto rewritten = [&](const std::string& name, auto change) {
    auto header = nlohmann::json::parse(lines.front());
    change(header["replay"]);
    std::ofstream out(dir / name);
    out << header.dump() << "\n";
    for (std::size_t i = 1; i < lines.size(); ++i) out << lines[i] << "\n";
    return (dir / name).string();
  };
  const std::string older = rewritten("older.jsonl", [](auto& h) { h["version"] = "0.9.0"; });
  const std::string badKey =
      rewritten("bad-key.jsonl", [](auto& h) { h["profile"]["TotalCoin"] = "lots"; });
  const std::string badMode = rewritten("bad-mode.jsonl", [](auto& h) { h["mode"] = "arcade"; });
  const std::string badAds =
      rewritten("bad-ads.jsonl", [](auto& h) { h["ad_network"]["interstitial"] = "maybe"; });
  struct Case {
    std::string Args;
    std::vector<std::string> Fragments;
  } cases[] = {
      {"--replay " + older,
       {"a replay of version 0.9.0", std::string("this game is version ") + app::GameVersion()}},
      {"--replay " + badKey, {"/replay/profile/TotalCoin"}},
      {"--replay " + badMode, {"/replay/mode", "arcade"}},
      {"--replay " + badAds, {"/replay/ad_network/interstitial", "maybe", "ready"}},
      {"--replay " + (dir / "fight.script").string(), {"not a replay header"}},
      {"--replay " + (dir / "none.jsonl").string(), {"no such replay file"}},
      {"--replay " + replays[0].string() + " --level 3", {"takes no --level"}},
      {"--replay " + replays[0].string() + " --record " + dir.string(), {"exclude each other"}},
  };
  for (const Case& c : cases) {
    RunResult r = RunTorvik("--headless " + c.Args);
    EXPECT_EQ(r.Status, 2) << c.Args << "\n" << r.Err;
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    for (const std::string& f : c.Fragments)
      EXPECT_NE(r.Err.find(f), std::string::npos) << c.Args << "\n" << r.Err;
  }
}

// The window records by itself into the state folder, keeps the newest twenty, and a run that
// dies mid-fight leaves its fight as far as it went, named in the crash report.
TEST(Replay, TheWindowRecordsEveryFightAndACrashNamesTheOneBeingRecorded) {
  const fs::path dir = TempDir();
  fs::remove_all(dir / "state");
  const fs::path folder = dir / "state" / "torvik" / "replays";
  fs::create_directories(folder);
  for (int i = 0; i < 25; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "fight-20200101-0000%02d-story-L1.jsonl", i);
    std::ofstream(folder / name) << "{}\n";
  }
  const std::string env = "XDG_STATE_HOME=" + (dir / "state").string();
  const std::string profile = " --profile " + (dir / "p" / "p.db").string();
  RunResult window = RunTorvik("--level 1 --autoplay --seconds 2 --mute" + profile, env);
  ASSERT_EQ(window.Status, 0) << window.Err;
  auto replays = ReplaysIn(folder);
  ASSERT_EQ(replays.size(), 20u);
  EXPECT_EQ(replays.front().filename(), "fight-20200101-000006-story-L1.jsonl")
      << "the oldest go first";
  const fs::path recorded = replays.back();
  EXPECT_NE(recorded.filename().string().find("-story-L1.jsonl"), std::string::npos);
  ASSERT_EQ(RunTorvik("--headless --replay " + recorded.string()).Status, 0);
  // And in a window, under its bar.
  const fs::path shot = dir / "replay.png";
  RunResult watched = RunTorvik("--replay " + recorded.string() +
                                " --seconds 1 --mute --screenshot " + shot.string());
  EXPECT_EQ(watched.Status, 0) << watched.Err;
  EXPECT_TRUE(fs::exists(shot));

  // Killed mid-fight by a fatal signal: the report names the file the fight was going into. The
  // signal waits for the fight's first line, however slowly the window starts (a loaded machine,
  // the sanitizers).
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    const std::string db = (dir / "p" / "p.db").string();
    execl(TORVIK_BINARY, TORVIK_BINARY, "--level", "1", "--autoplay", "--seconds", "30", "--mute",
          "--profile", db.c_str(), nullptr);
    _exit(127);
  }
  const auto isFighting = [&] {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
      if (e.path().filename().string().find(".part-") != std::string::npos &&
          fs::file_size(e.path(), ec) > 0)
        return true;
    return false;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!isFighting() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  kill(child, SIGSEGV);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string report;
  for (const auto& e : fs::directory_iterator(dir / "p"))
    if (e.path().filename().string().rfind("crash-", 0) == 0 && e.path().extension() == ".txt")
      report = ReadFile(e.path());
  const std::string mark = "replay being recorded: ";
  const auto at = report.find(mark);
  ASSERT_NE(at, std::string::npos) << report;
  const fs::path part = report.substr(at + mark.size(), report.find('\n', at) - at - mark.size());
  ASSERT_TRUE(fs::exists(part)) << part;
  EXPECT_EQ(part.parent_path(), folder);
  // A game that died before its fight's first tick left an empty file: nothing to keep.
  const fs::path empty = folder / "fight-20261225-000000-story-L1.jsonl.part-999999999";
  std::ofstream(empty).close();
  // The next start keeps the killed fight as an unfinished replay, which still plays.
  ASSERT_EQ(RunTorvik("--level 1 --autoplay --frames 5 --mute" + profile, env).Status, 0);
  EXPECT_FALSE(fs::exists(part));
  EXPECT_FALSE(fs::exists(empty));
  EXPECT_FALSE(fs::exists(folder / "fight-20261225-000000-story-L1-unfinished.jsonl"));
  fs::path unfinished;
  for (const fs::path& p : ReplaysIn(folder))
    if (p.filename().string().find("-unfinished.jsonl") != std::string::npos) unfinished = p;
  ASSERT_FALSE(unfinished.empty());
  EXPECT_EQ(RunTorvik("--headless --replay " + unfinished.string()).Status, 0);
  EXPECT_EQ(ReplaysIn(folder).size(), 20u);
}

// A replay shows the fight with the recorder's drawn settings (shake, flash reduction, interface
// scale, window size), whatever the watcher's own, and leaves the watcher's settings file alone.
TEST(Replay, AWindowReplayUsesTheRecordersSettingsAndKeepsTheWatchers) {
  const fs::path dir = TempDir();
  fs::remove_all(dir / "state");
  fs::remove_all(dir / "config");
  fs::create_directories(dir / "p");
  fs::create_directories(dir / "config" / "torvik");
  std::ofstream(dir / "p" / "settings.json")
      << R"({"shake_strength":40,"flash_reduction":true,"ui_scale":80,)"
      << R"("window":{"width":800,"height":600}})";
  const std::string watcher = R"({"shake_strength":100,"window":{"width":1024,"height":768}})";
  std::ofstream(dir / "config" / "torvik" / "settings.json") << watcher;
  const std::string env = "XDG_STATE_HOME=" + (dir / "state").string() +
                          " XDG_CONFIG_HOME=" + (dir / "config").string();
  ASSERT_EQ(
      RunTorvik(
          "--level 1 --autoplay --seconds 1 --mute --profile " + (dir / "p" / "p.db").string(), env)
          .Status,
      0);
  const auto replays = ReplaysIn(dir / "state" / "torvik" / "replays");
  ASSERT_EQ(replays.size(), 1u);
  const auto header = nlohmann::json::parse(Lines(ReadFile(replays[0])).front())["replay"];
  EXPECT_EQ(header["desktop"],
            nlohmann::json::parse(R"({"shake_strength":40,"flash_reduction":true,"ui_scale":80,
                                      "window":{"width":800,"height":600}})"));

  const fs::path shot = dir / "replay.png";
  RunResult watched = RunTorvik(
      "--replay " + replays[0].string() + " --seconds 0.5 --mute --screenshot " + shot.string(),
      env);
  ASSERT_EQ(watched.Status, 0) << watched.Err;
  // The PNG's size from its header: big-endian width and height after the signature and IHDR.
  const std::string png = ReadFile(shot);
  ASSERT_GT(png.size(), 24u);
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) |
           (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 800);
  EXPECT_EQ(be32(20), 600);
  EXPECT_EQ(ReadFile(dir / "config" / "torvik" / "settings.json"), watcher);

  // A value out of range is refused with its field named.
  auto lines = Lines(ReadFile(replays[0]));
  auto bad = nlohmann::json::parse(lines.front());
  bad["replay"]["desktop"]["shake_strength"] = 400;
  lines.front() = bad.dump();
  {
    std::ofstream out(dir / "bad.jsonl");
    for (const std::string& line : lines) out << line << "\n";
  }
  RunResult refused = RunTorvik("--headless --replay " + (dir / "bad.jsonl").string());
  EXPECT_EQ(refused.Status, 2);
  EXPECT_NE(refused.Err.find("/replay/desktop/shake_strength"), std::string::npos) << refused.Err;
}
