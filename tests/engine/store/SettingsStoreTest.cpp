#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/SqliteMemory.h"
#include "support/AllocCounter.h"

namespace {

using eng::LogLevel;
using eng::SettingsStore;
namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs SQL on a file directly, the way a foreign program or a tamperer would.
void RawSql(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

std::vector<fs::path> DamagedCopies(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// Each test gets its own folder and a captured, silenced log.
class SettingsStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "torvik-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
    Path = Dir / "profile.db";
    eng::Log::SetSilent(true);
    eng::Log::SetSink([this](LogLevel level, std::string_view message) {
      Lines.emplace_back(level, std::string(message));
    });
  }
  void TearDown() override {
    eng::Log::SetSink({});
    eng::Log::SetSilent(false);
    fs::remove_all(Dir);
  }
  int CountLines(LogLevel level) const {
    int count = 0;
    for (const auto& line : Lines) count += line.first == level;
    return count;
  }

  fs::path Dir;
  fs::path Path;
  std::vector<std::pair<LogLevel, std::string>> Lines;
};

TEST_F(SettingsStoreTest, MissingFileStartsEmptyInANewFolder) {
  const fs::path nested = Dir / "a" / "b" / "profile.db";
  SettingsStore store(nested);
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_FALSE(store.HasKey("TotalCoin"));
  EXPECT_EQ(store.GetInt("TotalCoin", 7), 7);
  EXPECT_EQ(store.GetFloat("BgmVolume", 0.9f), 0.9f);
  EXPECT_EQ(store.GetString("ReviveDay", "12/23/2026"), "12/23/2026");
  EXPECT_TRUE(fs::exists(nested));
  EXPECT_FALSE(store.MovedAsidePath().has_value());
  EXPECT_TRUE(Lines.empty());
}

TEST_F(SettingsStoreTest, ValuesSurviveReopening) {
  const std::string withNul("a\0b", 3);
  const std::string json = R"({"Items":[{"IsUnlock":true},{"IsUnlock":false}]})";
  {
    SettingsStore store(Path);
    EXPECT_TRUE(store.SetInt("TotalCoin", 1250));
    EXPECT_TRUE(store.SetInt("Min", std::numeric_limits<int>::min()));
    EXPECT_TRUE(store.SetFloat("BgmVolume", 0.1f));
    EXPECT_TRUE(store.SetFloat("Far", -std::numeric_limits<float>::infinity()));
    EXPECT_TRUE(store.SetFloat("Tiny", std::numeric_limits<float>::denorm_min()));
    EXPECT_TRUE(store.SetString("LevelPlayData", json));
    EXPECT_TRUE(store.SetString("Empty", ""));
    EXPECT_TRUE(store.SetString("Nul", withNul));
    EXPECT_TRUE(store.SetString("Name", "Sứ giả ⚡"));
  }
  SettingsStore store(Path);
  EXPECT_EQ(store.GetInt("TotalCoin"), 1250);
  EXPECT_EQ(store.GetInt("Min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store.GetFloat("BgmVolume"), 0.1f);  // bit-exact, not merely close
  EXPECT_EQ(store.GetFloat("Far"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(store.GetFloat("Tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store.GetString("LevelPlayData"), json);
  EXPECT_TRUE(store.HasKey("Empty"));
  EXPECT_EQ(store.GetString("Empty", "default"), "");
  EXPECT_EQ(store.GetString("Nul"), withNul);
  EXPECT_EQ(store.GetString("Name"), "Sứ giả ⚡");
}

TEST_F(SettingsStoreTest, WrongTypeReadsAsDefaultAndLastTypeWins) {
  {
    SettingsStore store(Path);
    store.SetString("AsString", "5");
    store.SetInt("AsInt", 5);
    store.SetFloat("AsFloat", 5.0f);
    store.SetInt("Changes", 3);
    store.SetString("Changes", "three");  // a later write of another type replaces the value
  }
  for (int pass = 0; pass < 2; ++pass) {  // in the live store's cache and after a reopen
    SettingsStore store(Path);
    struct Case {
      const char* key;
      int asInt;
      float asFloat;
      std::string asString;
    };
    const Case cases[] = {
        {"AsString", -1, -1.0f, "5"},
        {"AsInt", 5, -1.0f, "none"},
        {"AsFloat", -1, 5.0f, "none"},
        {"Changes", -1, -1.0f, "three"},
    };
    for (const Case& c : cases) {
      EXPECT_TRUE(store.HasKey(c.key)) << c.key;
      EXPECT_EQ(store.GetInt(c.key, -1), c.asInt) << c.key;
      EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.asFloat) << c.key;
      EXPECT_EQ(store.GetString(c.key, "none"), c.asString) << c.key;
    }
  }
}

TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAllArePersisted) {
  {
    SettingsStore store(Path);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetString("c", "3");
    EXPECT_TRUE(store.DeleteKey("a"));
    EXPECT_TRUE(store.DeleteKey("never-set"));
    EXPECT_FALSE(store.HasKey("a"));
  }
  {
    SettingsStore store(Path);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    store.SetInt("after", 9);  // the store stays usable after a reset
  }
  SettingsStore store(Path);
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_FALSE(store.HasKey("c"));
  EXPECT_EQ(store.GetInt("after"), 9);
}

TEST_F(SettingsStoreTest, NanIsRefusedAndThePreviousValueKept) {
  SettingsStore store(Path);
  store.SetFloat("SfxVolume", 0.5f);
  EXPECT_FALSE(store.SetFloat("SfxVolume", std::nanf("")));
  EXPECT_EQ(store.GetFloat("SfxVolume"), 0.5f);
  EXPECT_EQ(CountLines(LogLevel::Warn), 1);
}

// A coin picked up mid-fight is written at once, and must not cost the frame a trip to the
// heap: once the first writes have given SQLite its blocks, writes of known keys reuse them.
TEST_F(SettingsStoreTest, WritesOfKnownKeysAllocateNothingOnceWarm) {
  // Earlier tests may have started SQLite on the heap; with every connection closed it can
  // start again on its own blocks.
  sqlite3_shutdown();
  ASSERT_TRUE(eng::SqliteMemory::Install());
  {
    SettingsStore store(Path);
    for (int k = 0; k < 40; ++k)
      store.SetString("record" + std::to_string(k), std::string(300, 'x'));
    store.SetInt("TotalCoin", 1);
    store.SetFloat("SfxVolume", 0.5f);
    const std::uint64_t before = bench::AllocationCount();
    for (int coins = 2; coins < 200; coins += 2) {
      ASSERT_TRUE(store.SetInt("TotalCoin", coins));
      ASSERT_TRUE(store.SetFloat("SfxVolume", static_cast<float>(coins) / 400.f));
    }
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
  }
  // And each of them was committed.
  SettingsStore reopened(Path);
  EXPECT_EQ(reopened.GetInt("TotalCoin"), 198);
  EXPECT_FLOAT_EQ(reopened.GetFloat("SfxVolume"), 198.f / 400.f);
  EXPECT_EQ(reopened.GetString("record39"), std::string(300, 'x'));
}

TEST_F(SettingsStoreTest, UsesWalWithNormalSync) {
  SettingsStore store(Path);
  auto pragma = [&](const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(store.Database(), sql, -1, &statement, nullptr);
    sqlite3_step(statement);
    std::string value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return value;
  };
  EXPECT_EQ(pragma("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(pragma("PRAGMA synchronous"), "1");  // NORMAL
}

TEST_F(SettingsStoreTest, DefaultPathFollowsXdgDataHome) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  const std::optional<std::string> previous =
      saved ? std::optional<std::string>(saved) : std::nullopt;
  setenv("XDG_DATA_HOME", Dir.c_str(), 1);
  {
    SettingsStore store;
    EXPECT_EQ(store.Path(), Dir / "torvik" / "profile.db");
    store.SetInt("t_FirstPlay", 0);
  }
  if (previous)
    setenv("XDG_DATA_HOME", previous->c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  EXPECT_TRUE(fs::exists(Dir / "torvik" / "profile.db"));
}

// A refused write (full disk, lost lock) is reported once per outage, the running game keeps the
// value, and the first write that succeeds afterwards also writes everything refused meanwhile.
TEST_F(SettingsStoreTest, FailedWritesAreReportedOnceAndRetried) {
  {
    SettingsStore store(Path);
    std::vector<bool> announced;
    store.OnWritesFailing = [&](bool isFailing) { announced.push_back(isFailing); };
    store.SetInt("TotalCoin", 10);
    store.SetInt("gone", 1);
    ASSERT_EQ(sqlite3_exec(store.Database(), "PRAGMA query_only = 1", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_FALSE(store.SetInt("TotalCoin", 20));
    EXPECT_FALSE(store.SetString("ReviveDay", "12/23/2026"));
    EXPECT_FALSE(store.DeleteKey("gone"));
    EXPECT_FALSE(store.SetInt("TotalCoin", 20));
    EXPECT_EQ(store.GetInt("TotalCoin"), 20);
    EXPECT_TRUE(store.HasPendingWrites());
    EXPECT_FALSE(store.RetryPending());
    EXPECT_EQ(CountLines(LogLevel::Error), 1);
    EXPECT_EQ(announced, std::vector<bool>{true});

    sqlite3_exec(store.Database(), "PRAGMA query_only = 0", nullptr, nullptr, nullptr);
    EXPECT_TRUE(store.SetInt("Other", 1));
    EXPECT_FALSE(store.HasPendingWrites());
    EXPECT_EQ(CountLines(LogLevel::Info), 1);  // "writes work again"
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));
  }
  SettingsStore store(Path);
  EXPECT_EQ(store.GetInt("TotalCoin"), 20);
  EXPECT_EQ(store.GetString("ReviveDay"), "12/23/2026");
  EXPECT_FALSE(store.HasKey("gone"));
}

// A full disk, made with SQLite's page limit: the game goes on, nothing saved before the disk
// filled is lost, and what could not be written goes to the file once there is room again.
TEST_F(SettingsStoreTest, AFullDiskLosesNothingAndCatchesUpWhenThereIsRoom) {
  {
    SettingsStore store(Path);
    for (int i = 0; i < 20; ++i)
      store.SetString("saved" + std::to_string(i), std::string(100, 's'));
    ASSERT_EQ(
        sqlite3_exec(store.Database(), "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr),
        SQLITE_OK);  // the limit cannot go below the file's size: it is full now
    int refused = 0;
    for (int i = 0; i < 200; ++i)
      refused += !store.SetString("late" + std::to_string(i), std::string(500, 'l'));
    EXPECT_GT(refused, 0);
    EXPECT_EQ(CountLines(LogLevel::Error), 1);
    EXPECT_EQ(store.GetString("late199"), std::string(500, 'l'));
    ASSERT_EQ(
        sqlite3_exec(store.Database(), "PRAGMA max_page_count = 100000", nullptr, nullptr, nullptr),
        SQLITE_OK);
    EXPECT_TRUE(store.RetryPending());
  }
  SettingsStore store(Path);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(store.GetString("saved" + std::to_string(i)).size(), 100u);
  for (int i = 0; i < 200; ++i) EXPECT_TRUE(store.HasKey("late" + std::to_string(i))) << i;
  EXPECT_EQ(sqlite3_exec(store.Database(), "PRAGMA integrity_check", nullptr, nullptr, nullptr),
            SQLITE_OK);
}

// Rows written by something other than the store: each reads as absent, the good row survives,
// and one warning tells how many were skipped.
TEST_F(SettingsStoreTest, TamperedRowsReadAsAbsent) {
  {
    SettingsStore store(Path);
    store.SetInt("good", 1);
  }
  RawSql(Path,
         "INSERT INTO settings VALUES('intAsText', 0, 'seven');"
         "INSERT INTO settings VALUES('stringAsInt', 2, 5);"
         "INSERT INTO settings VALUES('floatAsText', 1, 'x');"
         "INSERT INTO settings VALUES('unknownType', 7, 1);"
         "INSERT INTO settings VALUES('tooBig', 0, 1099511627776);"
         "INSERT INTO settings VALUES('nullValue', 0, NULL);");
  SettingsStore store(Path);
  EXPECT_EQ(store.GetInt("good"), 1);
  for (const char* key :
       {"intAsText", "stringAsInt", "floatAsText", "unknownType", "tooBig", "nullValue"}) {
    EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_EQ(store.GetInt(key, -1), -1) << key;
  }
  ASSERT_EQ(CountLines(LogLevel::Warn), 1);
  EXPECT_NE(Lines[0].second.find("6 stored value"), std::string::npos) << Lines[0].second;
  // Each value that has a text form is copied aside before anything can write over it.
  EXPECT_EQ(store.GetString("intAsText.corrupt"), "seven");
  EXPECT_EQ(store.GetString("stringAsInt.corrupt"), "5");
  EXPECT_EQ(store.GetString("tooBig.corrupt"), "1099511627776");
  EXPECT_FALSE(store.HasKey("nullValue.corrupt"));
  // Writing one of them again makes it a proper value; the copy stays, even when the damage
  // comes back: the first copy is the one a rescue wants.
  store.SetInt("intAsText", 7);
  store.SetInt("tooBig", 1);
  RawSql(Path, "UPDATE settings SET value = 'eight' WHERE key = 'intAsText';");
  SettingsStore reopened(Path);
  EXPECT_EQ(reopened.GetInt("intAsText", -1), -1);
  EXPECT_EQ(reopened.GetString("intAsText.corrupt"), "seven");
  EXPECT_EQ(reopened.GetInt("tooBig"), 1);
  EXPECT_EQ(reopened.GetString("tooBig.corrupt"), "1099511627776");
}

std::int64_t PragmaOf(const fs::path& path, const char* pragma) {
  sqlite3* db = nullptr;
  std::int64_t value = -1;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return value;
}

// Our profile carries its marker; engine records may keep their own tables beside ours.
TEST_F(SettingsStoreTest, AProfileIsMarkedAndKeepsTheOtherTablesOfOurRecords) {
  {
    SettingsStore store(Path);
    store.SetInt("TotalCoin", 3);
  }
  EXPECT_EQ(PragmaOf(Path, "PRAGMA application_id"), SettingsStore::ApplicationId);
  EXPECT_EQ(PragmaOf(Path, "PRAGMA user_version"), SettingsStore::SchemaVersion);
  RawSql(Path, "CREATE TABLE events(name TEXT, time TEXT); INSERT INTO events VALUES('open','t');");
  SettingsStore store(Path);
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_FALSE(store.MovedAsidePath().has_value());
  EXPECT_EQ(store.GetInt("TotalCoin"), 3);
  EXPECT_TRUE(DamagedCopies(Dir).empty());
}

// An older build's profile (our table, no marker yet) is ours: it is marked and kept in place.
TEST_F(SettingsStoreTest, AnUnmarkedProfileOfOnlyOurTableIsMarkedInPlace) {
  RawSql(Path,
         "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
         "INSERT INTO settings VALUES('TotalCoin', 0, 77);");
  SettingsStore store(Path);
  EXPECT_FALSE(store.MovedAsidePath().has_value());
  EXPECT_EQ(store.GetInt("TotalCoin"), 77);
  EXPECT_EQ(PragmaOf(Path, "PRAGMA application_id"), SettingsStore::ApplicationId);
}

// Another program's database is never written: with Refuse it stays byte for byte where it is
// and the store says why; otherwise it is moved aside whole (the damage table below).
TEST_F(SettingsStoreTest, AForeignDatabaseIsRefusedUntouched) {
  for (const char* sql :
       {"CREATE TABLE notes(id INTEGER, text TEXT); INSERT INTO notes VALUES(1,'a');",
        "PRAGMA application_id = 1234; CREATE TABLE settings(key TEXT PRIMARY KEY "
        "NOT NULL, type INTEGER NOT NULL, value);",
        "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
        "NULL, value); CREATE TABLE notes(id INTEGER);"}) {
    fs::remove(Path);
    RawSql(Path, sql);
    const std::string original = ReadBytes(Path);
    {
      SettingsStore store(Path, SettingsStore::ForeignFile::Refuse);
      EXPECT_FALSE(store.IsPersistent()) << sql;
      EXPECT_NE(store.Refusal().find("not a profile of this game"), std::string::npos)
          << store.Refusal();
      store.SetInt("TotalCoin", 5);             // kept in memory for the run
      EXPECT_EQ(store.GetInt("TotalCoin"), 5);  // the run itself goes on
    }
    EXPECT_EQ(ReadBytes(Path), original) << sql;
    EXPECT_FALSE(fs::exists(Dir / "profile.db-wal")) << sql;
    EXPECT_TRUE(DamagedCopies(Dir).empty()) << sql;
  }
}

// A profile written by a newer game is ours but not ours to rewrite: left alone, run in memory.
TEST_F(SettingsStoreTest, AProfileOfANewerSchemaIsLeftAlone) {
  { SettingsStore store(Path); }
  RawSql(Path, "PRAGMA user_version = 99;");
  const std::string original = ReadBytes(Path);
  SettingsStore store(Path);
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_FALSE(store.MovedAsidePath().has_value());
  store.SetInt("TotalCoin", 1);
  EXPECT_EQ(ReadBytes(Path), original);
}

struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> make;
};

class SettingsStoreDamageTest : public SettingsStoreTest,
                                public testing::WithParamInterface<DamageCase> {};

// Whatever is wrong with the file, it is kept byte for byte under a new name, the log says so
// exactly once, and a fresh profile starts and persists.
TEST_P(SettingsStoreDamageTest, DamagedFileIsKeptAsideAndAFreshProfileStarts) {
  GetParam().make(Path);
  const std::string original = ReadBytes(Path);
  ASSERT_FALSE(original.empty());
  {
    SettingsStore store(Path);
    EXPECT_TRUE(store.IsPersistent());
    ASSERT_TRUE(store.MovedAsidePath().has_value());
    const fs::path aside = *store.MovedAsidePath();
    EXPECT_EQ(aside.parent_path(), Dir);
    EXPECT_EQ(aside.filename().string().rfind("profile.db.damaged-", 0), 0u) << aside;
    EXPECT_EQ(ReadBytes(aside), original);
    EXPECT_FALSE(store.HasKey("TotalCoin"));
    ASSERT_EQ(CountLines(LogLevel::Error), 1);
    EXPECT_NE(Lines.back().second.find(aside.string()), std::string::npos) << Lines.back().second;
    EXPECT_TRUE(store.SetInt("TotalCoin", 42));
  }
  Lines.clear();
  SettingsStore reopened(Path);
  EXPECT_EQ(reopened.GetInt("TotalCoin"), 42);
  EXPECT_FALSE(reopened.MovedAsidePath().has_value());
  EXPECT_TRUE(Lines.empty());
  EXPECT_EQ(DamagedCopies(Dir).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SettingsStoreDamageTest,
    testing::Values(
        DamageCase{"TextFile", [](const fs::path& p) { WriteBytes(p, "TotalCoin=999\n"); }},
        DamageCase{"RandomBytes",
                   [](const fs::path& p) {
                     std::string bytes(64 * 1024, '\0');
                     unsigned x = 12345;
                     for (char& c : bytes)
                       c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
                     WriteBytes(p, bytes);
                   }},
        DamageCase{"OverwrittenPages",
                   [](const fs::path& p) {
                     {
                       SettingsStore store(p);
                       for (int i = 0; i < 300; ++i) {
                         store.SetString("key" + std::to_string(i), std::string(200, 'v'));
                       }
                     }
                     std::string bytes = ReadBytes(p);
                     ASSERT_GT(bytes.size(), 4u * 4096u);
                     for (std::size_t i = 4096 + 16; i < 3 * 4096; ++i) bytes[i] = '\xAB';
                     WriteBytes(p, bytes);
                   }},
        DamageCase{"IndexMissingRows",
                   [](const fs::path& p) {
                     {
                       SettingsStore store(p);
                       for (const char* key : {"TotalCoin", "TotalDiamond", "IsSoundOn"})
                         store.SetInt(key, 1);
                     }
                     // The key index's root page emptied: every page reads, but the
                     // index no longer lists the rows.
                     const std::int64_t root =
                         PragmaOf(p, "SELECT rootpage FROM sqlite_master WHERE type = 'index'");
                     const std::int64_t pageSize = PragmaOf(p, "PRAGMA page_size");
                     ASSERT_GT(root, 1);
                     std::string bytes = ReadBytes(p);
                     const std::size_t at = static_cast<std::size_t>((root - 1) * pageSize);
                     const char emptyLeaf[8] = {0x0A,
                                                0,
                                                0,
                                                0,
                                                0,
                                                static_cast<char>(pageSize >> 8),
                                                static_cast<char>(pageSize & 0xFF),
                                                0};
                     bytes.replace(at, 8, emptyLeaf, 8);
                     WriteBytes(p, bytes);
                   }},
        DamageCase{"ForeignDatabase",
                   [](const fs::path& p) {
                     RawSql(p,
                            "CREATE TABLE notes(id INTEGER, text TEXT);"
                            "INSERT INTO notes VALUES(1, 'kept');");
                   }},
        DamageCase{"ForeignSettingsTable",
                   [](const fs::path& p) {
                     RawSql(p,
                            "CREATE TABLE settings(name TEXT, data BLOB);"
                            "INSERT INTO settings VALUES('x', x'00');");
                   }}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST_F(SettingsStoreTest, SecondDamageInTheSameSecondGetsItsOwnName) {
  WriteBytes(Path, "first damaged file");
  std::optional<fs::path> first, second;
  {
    SettingsStore store(Path);
    first = store.MovedAsidePath();
  }
  WriteBytes(Path, "second damaged file");
  {
    SettingsStore store(Path);
    second = store.MovedAsidePath();
  }
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(ReadBytes(*first), "first damaged file");
  EXPECT_EQ(ReadBytes(*second), "second damaged file");
}

// A profile we merely cannot open is not damaged: it must not be moved, and the run goes on with
// values kept in memory.
TEST_F(SettingsStoreTest, UnopenablePathFallsBackToMemoryWithoutMovingAnything) {
  fs::create_directory(Path);  // a folder where the file should be
  SettingsStore store(Path);
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_FALSE(store.MovedAsidePath().has_value());
  EXPECT_TRUE(fs::is_directory(Path));
  EXPECT_TRUE(DamagedCopies(Dir).empty());
  EXPECT_EQ(CountLines(LogLevel::Error), 1);
  store.SetInt("TotalCoin", 5);
  store.SetString("ReviveDay", "12/23/2026");
  EXPECT_EQ(store.GetInt("TotalCoin"), 5);
  EXPECT_EQ(store.GetString("ReviveDay"), "12/23/2026");
}

// The text written beside the counter spans several database pages, so a torn write would show
// as a text that is not exactly the one for its number.
std::string LongText(int n) {
  std::string text;
  const std::string unit = "#" + std::to_string(n);
  while (text.size() < 6000) text += unit;
  return text;
}

// A child process writes ever larger values in a loop and is killed with SIGKILL at an
// arbitrary moment, several times over the same file. Every reopen must find a clean database
// whose values are whole, at least as new as the last write the child saw committed.
TEST_F(SettingsStoreTest, KillNineAtAnyMomentLeavesWholeValues) {
  int last = 0;
  const int waits[] = {0, 150, 700, 2300, 5100};
  for (int round = 0; round < 5; ++round) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      SettingsStore store(Path);
      for (int n = store.GetInt("counter", 0) + 1;; ++n) {
        store.SetInt("counter", n);
        store.SetString("text", LongText(n));
        store.SetFloat("half", static_cast<float>(n) * 0.5f);
        if (write(pipeEnds[1], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(1);
      }
    }
    close(pipeEnds[1]);
    // Let a number of writes commit, then strike after a varying pause.
    int reported = 0;
    for (int seen = 0; seen < 20 + round * 7; ++seen) {
      ASSERT_EQ(read(pipeEnds[0], &reported, sizeof reported),
                static_cast<ssize_t>(sizeof reported));
    }
    usleep(static_cast<useconds_t>(waits[round]));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own in round " << round;
    for (int n; read(pipeEnds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) reported = n;
    close(pipeEnds[0]);

    SettingsStore store(Path);
    ASSERT_TRUE(store.IsPersistent());
    ASSERT_FALSE(store.MovedAsidePath().has_value()) << "round " << round;
    const int counter = store.GetInt("counter", -1);
    // The child reports after all three writes; it may have committed one more counter.
    EXPECT_GE(counter, reported);
    EXPECT_LE(counter, reported + 1);
    EXPECT_GT(counter, last);
    const std::string text = store.GetString("text");
    EXPECT_TRUE(text == LongText(counter) || text == LongText(counter - 1))
        << "round " << round << ": text of " << text.size() << " bytes for counter " << counter;
    const float half = store.GetFloat("half", -1.0f);
    EXPECT_TRUE(half == static_cast<float>(counter) * 0.5f ||
                half == static_cast<float>(counter - 1) * 0.5f)
        << half;
    last = counter;
  }
  EXPECT_TRUE(DamagedCopies(Dir).empty());
}

}  // namespace
