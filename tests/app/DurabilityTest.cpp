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
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

// What play only ever adds to: the coins, and per story level whether it is open and its stars.
struct Progress {
  long long Coins = 0;
  std::vector<bool> Open;
  std::vector<int> Stars;
};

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
  std::string levels;
  ok = query("SELECT key, value FROM settings WHERE key IN ('TotalCoin', 'LevelPlayData')",
             [&](sqlite3_stmt* s) {
               const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
               if (key == "TotalCoin") out.Coins = sqlite3_column_int64(s, 1);
               if (key == "LevelPlayData")
                 levels = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
             });
  sqlite3_close(db);
  if (!ok) {
    // A kill before the first table was made leaves a file with no table yet: nothing committed.
    return true;
  }
  if (!levels.empty()) {
    const auto json = nlohmann::json::parse(levels, nullptr, false);
    if (json.is_discarded() || !json.contains("Items")) {
      problem = "LevelPlayData does not parse: " + levels;
      return false;
    }
    for (const auto& item : json["Items"]) {
      out.Open.push_back(item.value("IsOpen", false));
      out.Stars.push_back(item.value("NumStar", 0));
    }
  }
  return true;
}

}  // namespace

TEST(Durability, KilledAtRandomMomentsOfPlayTheProfileNeverLosesACommittedValue) {
  const fs::path dir =
      fs::temp_directory_path() / ("torvik-durability-" + std::to_string(getpid()));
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
    const std::string level = std::to_string(1 + draw() % 8);
    const std::string seed = std::to_string(draw() % 1000);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      execl(TORVIK_BINARY, TORVIK_BINARY, "--headless", "--autoplay", "--level", level.c_str(),
            "--seed", seed.c_str(), "--seconds", "600", "--profile", profile.c_str(), nullptr);
      _exit(127);
    }
    // From start-up through the fight: boot takes a few tens of milliseconds.
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + draw() % 150000));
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
    last = now;
  }
  EXPECT_GE(kills, 10) << "too few kills landed in " << rounds << " rounds";
  std::printf("%d kills in %d rounds, %lld coins\n", kills, rounds, last.Coins);
  // The game itself found nothing to move aside.
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos)
        << entry.path();
  eng::SettingsStore reopened(profile);
  EXPECT_TRUE(reopened.IsPersistent());
  EXPECT_EQ(reopened.GetInt("TotalCoin"), last.Coins);
  fs::remove_all(dir);
}
