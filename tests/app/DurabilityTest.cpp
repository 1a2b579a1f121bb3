// The game killed at random moments of play, the way a phone ends it: every time the profile
// must open, pass SQLite's integrity check, and hold every value committed before the kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

// What play only ever adds to: the coins, per story level whether it is open and its stars, and
// which fighters are open.
struct Progress {
  long long Coins = 0;
  std::vector<bool> Open;
  std::vector<int> Stars;
  std::vector<bool> Fighters;
};

// The stored records, each a JSON text that must always read whole: a kill mid-write that left
// half a record would have the game start it afresh.
const char* const kRecords[] = {"LevelPlayData", "CharacterUnlock", "TournamentResult"};

// Reads the profile as another program would, without the game's store in between.
bool ReadProgress(const fs::path& path, Progress& out, std::string& problem) {
  // Killed before it made the file (a slow start, under the sanitizers): nothing was committed.
  if (!fs::exists(path)) return true;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    problem = "cannot open";
    sqlite3_close(db);
    return false;
  }
  const auto query = [&](const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) row(statement);
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
  };
  std::string verdict;
  bool ok = query("PRAGMA integrity_check", [&](sqlite3_stmt* s) {
    verdict += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  });
  if (!ok || verdict != "ok") {
    problem = "integrity check: " + verdict;
    sqlite3_close(db);
    return false;
  }
  std::map<std::string, nlohmann::json> records;
  std::vector<std::string> aside;
  ok = query("SELECT key, value FROM settings", [&](sqlite3_stmt* s) {
    const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    const unsigned char* text = sqlite3_column_text(s, 1);
    if (key == "TotalCoin") out.Coins = sqlite3_column_int64(s, 1);
    for (const char* record : kRecords)
      if (key == record)
        records[key] =
            nlohmann::json::parse(text ? reinterpret_cast<const char*>(text) : "", nullptr, false);
    for (const char* record : kRecords)
      if (key == eng::SettingsStore::AsideKey(record)) aside.push_back(key);
  });
  sqlite3_close(db);
  if (!ok) {
    // A kill before the first table was made leaves a file with no table yet: nothing committed.
    return true;
  }
  if (!aside.empty()) {
    problem = "the game kept a damaged record aside: " + aside.front();
    return false;
  }
  for (const auto& [key, json] : records)
    if (json.is_discarded()) {
      problem = key + " does not parse";
      return false;
    }
  // Both lists are written as {"Items": [...]}.
  for (const char* list : {"LevelPlayData", "CharacterUnlock"})
    if (records.count(list) && !records[list].contains("Items")) {
      problem = std::string(list) + " has no Items: " + records[list].dump();
      return false;
    }
  const auto items = [&](const char* key) {
    const auto it = records.find(key);
    return it == records.end() ? nlohmann::json::array() : it->second["Items"];
  };
  for (const auto& item : items("LevelPlayData")) {
    out.Open.push_back(item.value("IsOpen", false));
    out.Stars.push_back(item.value("NumStar", 0));
  }
  for (const auto& item : items("CharacterUnlock"))
    out.Fighters.push_back(item.value("IsOpen", false));
  return true;
}

}  // namespace

// Each mode writes its own records (a tournament its bracket, story its levels): every one is
// killed at random moments.
class Durability : public ::testing::TestWithParam<const char*> {};

TEST_P(Durability, KilledAtRandomMomentsOfPlayTheProfileNeverLosesACommittedValue) {
  const std::string mode = GetParam();
  const fs::path dir =
      fs::temp_directory_path() / ("torvik-durability-" + mode + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path profile = dir / "profile.db";
  std::mt19937 draw(20261225);  // fixed: a failure replays with the same kill moments
  Progress last;
  int kills = 0, rounds = 0;
  const auto start = std::chrono::steady_clock::now();
  // A few dozen kills, bounded in time for slow machines.
  while (kills < 40 && std::chrono::steady_clock::now() - start < std::chrono::seconds(40)) {
    ++rounds;
    // Story plays one of the first levels; the other modes start their own bout.
    const std::string level = std::to_string(1 + draw() % 8);
    const std::string seed = std::to_string(draw() % 1000);
    const std::string what = mode == "story" ? "--level" : "--mode";
    const std::string which = mode == "story" ? level : mode;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      execl(TORVIK_BINARY, TORVIK_BINARY, "--headless", "--autoplay", what.c_str(), which.c_str(),
            "--seed", seed.c_str(), "--seconds", "600", "--profile", profile.c_str(), nullptr);
      _exit(127);
    }
    // From start-up through the fight to its end: boot takes a few tens of milliseconds, and a
    // headless bout or early level ends (and writes its coins, stars and bracket) within a few
    // hundred, so some kills land while the end is written and some runs finish.
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + draw() % 250000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
      ++kills;
    else
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << rounds;

    Progress now;
    std::string problem;
    ASSERT_TRUE(ReadProgress(profile, now, problem)) << "round " << rounds << ": " << problem;
    EXPECT_GE(now.Coins, last.Coins) << "round " << rounds;
    ASSERT_GE(now.Open.size(), last.Open.size()) << "round " << rounds;
    for (std::size_t i = 0; i < last.Open.size(); ++i) {
      EXPECT_TRUE(now.Open[i] || !last.Open[i]) << "level " << i << " closed in round " << rounds;
      EXPECT_GE(now.Stars[i], last.Stars[i]) << "level " << i << " in round " << rounds;
    }
    ASSERT_GE(now.Fighters.size(), last.Fighters.size()) << "round " << rounds;
    for (std::size_t i = 0; i < last.Fighters.size(); ++i)
      EXPECT_TRUE(now.Fighters[i] || !last.Fighters[i])
          << "fighter " << i << " closed in round " << rounds;
    last = now;
  }
  EXPECT_GE(kills, 10) << "too few kills landed in " << rounds << " rounds";
  std::printf("%s: %d kills in %d rounds, %lld coins\n", mode.c_str(), kills, rounds, last.Coins);
  // The game itself found nothing to move aside.
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos)
        << entry.path();
  eng::SettingsStore reopened(profile);
  EXPECT_TRUE(reopened.IsPersistent());
  EXPECT_EQ(reopened.GetInt("TotalCoin"), last.Coins);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, Durability,
                         ::testing::Values("story", "tournament", "venus", "training"),
                         [](const auto& info) { return std::string(info.param); });
