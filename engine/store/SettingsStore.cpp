#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/platform/AppPaths.h"
#include "engine/platform/Log.h"
#include "engine/platform/StorageSync.h"
#include "engine/store/SqliteMemory.h"

namespace eng {

namespace {

// WAL with synchronous=NORMAL: a commit is in the operating system's hands before SetX returns,
// so a killed app (the usual way a phone ends a game) loses nothing and never sees half a value.
// Only a power cut or kernel crash can roll back the last few commits, and even then the file
// stays consistent. FULL would add an fsync to every write, which on phone flash can stall the
// frame for milliseconds, and it buys protection only against a power cut.
constexpr const char* OpenPragmas =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;";

constexpr const char* Schema =
    "CREATE TABLE IF NOT EXISTS settings("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value)";

constexpr const char* UpsertSql =
    "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* DeleteOneSql = "DELETE FROM settings WHERE key = ?1";
constexpr const char* DeleteAllSql = "DELETE FROM settings";
constexpr const char* SelectAllSql = "SELECT key, type, value FROM settings";

std::string Describe(sqlite3* db, int code) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return text + " (code " + std::to_string(code) + ")";
}

std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

// A damaged file is one whose content is wrong; a file we merely cannot open (permissions, a
// lock held by another copy of the game) must never be moved aside.
SettingsStore::OpenResult SettingsStore::Classify(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::Damaged
                                                               : OpenResult::Unavailable;
}

SettingsStore::SettingsStore() : SettingsStore(AppPaths::DefaultProfilePath()) {}

SettingsStore::SettingsStore(std::filesystem::path path, ForeignFile onForeign)
    : _path(std::move(path)) {
  // Before the first connection: SQLite takes its allocator when it starts.
  SqliteMemory::Install();
  AppPaths::EnsureDir(_path.parent_path());
  std::string problem;
  OpenResult result = TryOpen(problem);
  if (result == OpenResult::Foreign && onForeign == ForeignFile::Refuse) {
    Close();
    _cache.clear();
    _refusal =
        _path.string() + " is not a profile of this game (" + problem + "); it was left untouched";
    Log::Error("profile " + _refusal);
    OpenInMemory();
    return;
  }
  if (result == OpenResult::Damaged || result == OpenResult::Foreign) {
    Close();
    _cache.clear();
    MoveAside(problem);
    if (_movedAside) result = TryOpen(problem);
  }
  if (result == OpenResult::Ok) {
    _isPersistent = true;
    MakeSpareEntries();
    return;
  }
  Close();
  _cache.clear();
  Log::Error("profile " + _path.string() + " cannot be used (" + problem +
             "); settings are kept in memory only for this run");
  OpenInMemory();
}

SettingsStore::~SettingsStore() {
  // A last try for what an outage held back; still refused, it is lost with the run.
  if (_isWriteFailing) RetryPending();
  Close();
}

SettingsStore::OpenResult SettingsStore::TryOpen(std::string& problem) {
  int rc =
      sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    problem = Describe(_db, rc);
    return OpenResult::Unavailable;
  }
  sqlite3_extended_result_codes(_db, 1);
  // A short wait rides over a moment when another engine connection holds the write lock.
  sqlite3_busy_timeout(_db, 2000);

  // Everything is checked before the first write (the journal-mode switch rewrites the header),
  // so a file we end up moving aside is kept exactly as we found it. The first read of the
  // header is where "not a database" shows up. integrity_check reads every page and also checks
  // that the key index matches the table: with rows missing from the index (which quick_check
  // does not see) a write would add a second row for its key and a committed value could read
  // back as an older one. On a profile of a few hundred rows it costs some tens of microseconds
  // (measured: 17 us, against 16 us for quick_check), once, before any value is trusted.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(_db, "PRAGMA integrity_check(1)", -1, &check, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
      const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      if (!verdict || std::string_view(verdict) != "ok") {
        problem = std::string("integrity check says ") + (verdict ? verdict : "nothing");
        sqlite3_finalize(check);
        return OpenResult::Damaged;
      }
      rc = SQLITE_DONE;
    }
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_DONE) {
    problem = Describe(_db, rc);
    return Classify(rc);
  }

  bool isMarkerDue = false;
  if (const OpenResult marker = CheckMarker(problem, isMarkerDue); marker != OpenResult::Ok)
    return marker;

  // The file is ours from here on. WAL comes first, so the marker and a new file's table are
  // written as WAL commits, which need no sync: in the old journal each of the three took
  // four syncs, the better part of a first run's start on a slow disk.
  // A file with nothing in it yet has nothing a power cut could cost: its switch to WAL (the
  // one write still made in the old journal) goes without syncs.
  std::error_code noSize;
  if (std::filesystem::file_size(_path, noSize) == 0 && !noSize)
    sqlite3_exec(_db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  rc = sqlite3_exec(_db, OpenPragmas, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    problem = Describe(_db, rc);
    return Classify(rc);
  }
  if (isMarkerDue) {
    const std::string stamp = "PRAGMA application_id = " + std::to_string(ApplicationId) +
                              "; PRAGMA user_version = " + std::to_string(SchemaVersion) + ";";
    rc = sqlite3_exec(_db, stamp.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      problem = Describe(_db, rc);
      return Classify(rc);
    }
  }
  const OpenResult schema = PrepareSchema(problem);
  return schema == OpenResult::Ok ? LoadAll(problem) : schema;
}

SettingsStore::OpenResult SettingsStore::CheckMarker(std::string& problem, bool& isMarkerDue) {
  const auto readInt = [this](const char* sql, std::int64_t& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
      out = sqlite3_column_int64(statement, 0);
      rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
  };
  std::int64_t applicationId = 0, version = 0, tables = 0, others = 0;
  int rc = readInt("PRAGMA application_id", applicationId);
  if (rc == SQLITE_OK) rc = readInt("PRAGMA user_version", version);
  if (rc == SQLITE_OK) rc = readInt("SELECT count(*) FROM sqlite_master", tables);
  if (rc == SQLITE_OK)
    rc = readInt(
        "SELECT count(*) FROM sqlite_master WHERE name <> 'settings'"
        " AND name NOT LIKE 'sqlite_autoindex_settings_%'",
        others);
  if (rc != SQLITE_OK) {
    problem = Describe(_db, rc);
    return Classify(rc);
  }
  if (applicationId == ApplicationId) {
    if (version > SchemaVersion) {
      // Written by a newer game: ours, but not ours to rewrite in an older shape.
      problem = "written by a newer version of the game (schema " + std::to_string(version) + ")";
      return OpenResult::Unavailable;
    }
  } else if (applicationId != 0 || others > 0) {
    problem = applicationId != 0 ? "application id " + std::to_string(applicationId)
                                 : "a database of other tables";
    return OpenResult::Foreign;
  } else if (tables > 0) {
    // An unmarked file whose only table is `settings`: an older build's profile, if the table
    // has our columns.
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(_db, SelectAllSql, -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK) {
      problem = "a settings table of another shape";
      return OpenResult::Foreign;
    }
  }
  isMarkerDue = applicationId != ApplicationId || version != SchemaVersion;
  return OpenResult::Ok;
}

SettingsStore::OpenResult SettingsStore::PrepareSchema(std::string& problem) {
  int rc = sqlite3_exec(_db, Schema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    problem = Describe(_db, rc);
    return Classify(rc);
  }
  const std::pair<const char*, sqlite3_stmt**> statements[] = {
      {UpsertSql, &_upsert}, {DeleteOneSql, &_deleteOne}, {DeleteAllSql, &_deleteAll}};
  for (const auto& [sql, target] : statements) {
    rc = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr);
    if (rc != SQLITE_OK) {
      problem = "not a profile: " + Describe(_db, rc);
      return OpenResult::Damaged;
    }
  }
  return OpenResult::Ok;
}

SettingsStore::OpenResult SettingsStore::LoadAll(std::string& problem) {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(_db, SelectAllSql, -1, &select, nullptr);
  if (rc != SQLITE_OK) {
    problem = "not a profile: " + Describe(_db, rc);
    return OpenResult::Damaged;
  }
  int unreadable = 0;
  // Unreadable values with a text form, copied aside once the table has been read.
  std::vector<std::pair<std::string, std::string>> aside;
  const auto keepRaw = [&](const std::string& key) {
    ++unreadable;
    if (sqlite3_column_type(select, 2) == SQLITE_NULL) return;  // nothing to lose
    const auto* raw = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
    if (raw) aside.emplace_back(key, std::string(raw, sqlite3_column_bytes(select, 2)));
  };
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    if (!keyText) {
      ++unreadable;
      continue;
    }
    std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    const std::int64_t type = sqlite3_column_int64(select, 1);
    const int storage = sqlite3_column_type(select, 2);
    Entry entry;
    entry.IsStored = true;
    // A row whose value does not match its declared type was written by something else; it
    // reads as absent rather than as a guess.
    if (type == static_cast<std::int64_t>(ValueType::Int) && storage == SQLITE_INTEGER) {
      const std::int64_t value = sqlite3_column_int64(select, 2);
      if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        keepRaw(key);
        continue;
      }
      entry.Data = static_cast<int>(value);
    } else if (type == static_cast<std::int64_t>(ValueType::Float) && storage == SQLITE_FLOAT) {
      entry.Data = static_cast<float>(sqlite3_column_double(select, 2));
    } else if (type == static_cast<std::int64_t>(ValueType::String) && storage == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
      entry.Data = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
    } else {
      keepRaw(key);
      continue;
    }
    _cache.insert_or_assign(std::move(key), std::move(entry));
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    problem = Describe(_db, rc);
    return Classify(rc);
  }
  if (unreadable == 0) return OpenResult::Ok;
  // The game would otherwise write over them with fresh values at the first change; a copy of
  // what was there lets a damaged save be rescued. The first copy kept is never replaced.
  std::string keptUnder;
  for (auto& [key, raw] : aside) {
    const std::string sideKey = AsideKey(key);
    if (HasKey(sideKey)) continue;
    Store(sideKey, std::move(raw));
    keptUnder += (keptUnder.empty() ? "" : ", ") + sideKey;
  }
  Log::Warn("profile " + _path.string() + ": " + std::to_string(unreadable) +
            " stored value(s) of an unknown shape read as absent" +
            (keptUnder.empty() ? std::string() : "; copied to " + keptUnder));
  return OpenResult::Ok;
}

void SettingsStore::Close() {
  for (sqlite3_stmt** statement : {&_upsert, &_deleteOne, &_deleteAll}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (_db) sqlite3_close(_db);
  _db = nullptr;
}

void SettingsStore::MoveAside(const std::string& problem) {
  const std::string base = _path.string() + ".damaged-" + Stamp();
  std::filesystem::path target = base;
  std::error_code ec;
  for (int counter = 2; std::filesystem::exists(target, ec) && counter < 1000; ++counter) {
    target = base + "-" + std::to_string(counter);
  }
  std::filesystem::rename(_path, target, ec);
  if (ec) {
    Log::Error("profile " + _path.string() + " is damaged (" + problem +
               ") and could not be moved aside: " + ec.message());
    return;
  }
  // The journal files belong to the damaged file: left behind, SQLite would replay them into
  // the fresh profile. They travel with it under matching names.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::filesystem::path side = _path.string() + suffix;
    if (std::filesystem::exists(side, ec)) {
      std::filesystem::rename(side, target.string() + suffix, ec);
    }
  }
  _movedAside = target;
  Log::Error("profile " + _path.string() + " is damaged (" + problem + "); kept as " +
             target.string() + ", starting a fresh profile");
}

void SettingsStore::OpenInMemory() {
  std::string problem;
  if (sqlite3_open(":memory:", &_db) == SQLITE_OK && PrepareSchema(problem) == OpenResult::Ok) {
    return;
  }
  // Without even an in-memory database the cache alone carries this run.
  Close();
}

void SettingsStore::MakeSpareEntries() {
  constexpr int kSpares = 16;
  constexpr std::size_t kKeyRoom = 48;
  _cache.reserve(_cache.size() + kSpares);
  for (int i = 0; i < kSpares; ++i) {
    std::string key = "\x01spare" + std::to_string(i);
    key.reserve(kKeyRoom);
    auto [it, isNew] = _cache.emplace(std::move(key), Entry{});
    if (isNew) _spareEntries.push_back(_cache.extract(it));
  }
}

SettingsStore::Cache::iterator SettingsStore::Insert(std::string_view key) {
  if (!_spareEntries.empty() && key.size() <= _spareEntries.back().key().capacity()) {
    Cache::node_type node = std::move(_spareEntries.back());
    _spareEntries.pop_back();
    node.key().assign(key);
    node.mapped() = Entry{};
    return _cache.insert(std::move(node)).position;
  }
  return _cache.emplace(std::string(key), Entry{}).first;
}

const SettingsStore::Entry* SettingsStore::Find(std::string_view key) const {
  const auto it = _cache.find(key);
  return it == _cache.end() ? nullptr : &it->second;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const Entry* entry = Find(key);
  const int* value = entry ? std::get_if<int>(&entry->Data) : nullptr;
  return value ? *value : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  const Entry* entry = Find(key);
  const float* value = entry ? std::get_if<float>(&entry->Data) : nullptr;
  return value ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Entry* entry = Find(key);
  const std::string* value = entry ? std::get_if<std::string>(&entry->Data) : nullptr;
  return value ? *value : std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

bool SettingsStore::SetInt(std::string_view key, int value) { return Store(key, value); }

bool SettingsStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    Log::Warn("settings: refused to store NaN under \"" + std::string(key) + "\"");
    return false;
  }
  return Store(key, value);
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
  // Checked here so an unchanged record costs no copy of the text.
  if (const Entry* entry = Find(key); entry && entry->IsStored) {
    const std::string* stored = std::get_if<std::string>(&entry->Data);
    if (stored && *stored == value) return true;
  }
  return Store(key, std::string(value));
}

bool SettingsStore::Store(std::string_view key, Value value) {
  auto it = _cache.find(key);
  // UI code may set the same value every frame; only a change costs a commit.
  if (it != _cache.end() && it->second.IsStored && it->second.Data == value) return true;

  const bool wasFailing = _isWriteFailing;
  const bool isStored = _upsert && Upsert(key, value);
  if (it == _cache.end()) it = Insert(key);
  it->second.Data = std::move(value);
  it->second.IsStored = isStored;
  if (const auto pending = _pendingDeletes.find(key); pending != _pendingDeletes.end())
    _pendingDeletes.erase(pending);
  // The disk took a write again: what it refused during the outage goes now.
  if (isStored && wasFailing) RetryPending();
  return isStored;
}

bool SettingsStore::Upsert(std::string_view key, const Value& value) {
  sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(_upsert, 2, static_cast<int>(ValueType::Int));
    sqlite3_bind_int(_upsert, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(_upsert, 2, static_cast<int>(ValueType::Float));
    sqlite3_bind_double(_upsert, 3, static_cast<double>(*f));
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_int(_upsert, 2, static_cast<int>(ValueType::String));
    sqlite3_bind_text(_upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  return Commit(_upsert, key);
}

bool SettingsStore::DeleteKey(std::string_view key) {
  bool isDeleted = false;
  if (_deleteOne) {
    sqlite3_bind_text(_deleteOne, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    isDeleted = Commit(_deleteOne, key);
  }
  if (const auto it = _cache.find(key); it != _cache.end()) _cache.erase(it);
  if (!isDeleted && _deleteOne) _pendingDeletes.insert(std::string(key));
  return isDeleted;
}

bool SettingsStore::DeleteAll() {
  const bool isDeleted = _deleteAll && Commit(_deleteAll, "*");
  _cache.clear();
  _pendingDeletes.clear();
  _isDeleteAllPending = !isDeleted && _deleteAll;
  return isDeleted;
}

bool SettingsStore::CopyTo(const std::filesystem::path& path, std::string& error) const {
  if (!_db) {
    error = "no profile is open";
    return false;
  }
  std::error_code ec;
  std::filesystem::remove(path, ec);
  // A consistent copy of every value, whatever the write-ahead log still holds.
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(_db, "VACUUM INTO ?1", -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    const std::string target = path.string();
    sqlite3_bind_text(statement, 1, target.c_str(), static_cast<int>(target.size()),
                      SQLITE_TRANSIENT);
    rc = sqlite3_step(statement);
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) {
    error = Describe(_db, rc);
    return false;
  }
  return true;
}

bool SettingsStore::HasPendingWrites() const {
  if (_isDeleteAllPending || !_pendingDeletes.empty()) return true;
  for (const auto& [key, entry] : _cache)
    if (!entry.IsStored) return true;
  return false;
}

bool SettingsStore::RetryPending() {
  if (!_upsert) return !HasPendingWrites();
  if (_isDeleteAllPending) {
    if (!Commit(_deleteAll, "*")) return false;
    _isDeleteAllPending = false;
    // Whatever was written after the refused wipe was just wiped with it: write it again.
    for (auto& [key, entry] : _cache) entry.IsStored = false;
  }
  for (auto it = _pendingDeletes.begin(); it != _pendingDeletes.end();) {
    sqlite3_bind_text(_deleteOne, 1, it->data(), static_cast<int>(it->size()), SQLITE_STATIC);
    if (!Commit(_deleteOne, *it)) return false;
    it = _pendingDeletes.erase(it);
  }
  for (auto& [key, entry] : _cache) {
    if (entry.IsStored) continue;
    if (!Upsert(key, entry.Data)) return false;
    entry.IsStored = true;
  }
  return true;
}

bool SettingsStore::Commit(sqlite3_stmt* statement, std::string_view key) {
  // Autocommit: the single statement is its own transaction, committed when step returns.
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc != SQLITE_DONE) {
    ReportWriteFailure(Describe(_db, rc), key);
    return false;
  }
  StorageSync::AfterWrite();
  if (_isWriteFailing) {
    _isWriteFailing = false;
    Log::Info("profile " + _path.string() + ": writes work again; progress is saved");
    if (OnWritesFailing) OnWritesFailing(false);
  }
  return true;
}

void SettingsStore::ReportWriteFailure(std::string_view reason, std::string_view key) {
  // A full disk fails every write; one line per outage is enough to tell what happened.
  if (_isWriteFailing) return;
  _isWriteFailing = true;
  Log::Error("profile " + _path.string() + ": cannot write \"" + std::string(key) +
             "\": " + std::string(reason) +
             "; progress cannot be saved for now, the game goes on and retries at each change");
  if (OnWritesFailing) OnWritesFailing(true);
}

}  // namespace eng
