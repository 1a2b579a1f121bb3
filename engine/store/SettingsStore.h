#pragma once
// The player's persistent settings: int, float and string values under string keys, kept in one
// SQLite file. Every write is its own committed transaction, so a killed app never leaves a
// half-written value; reads come from an in-memory copy and never touch the file.
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SettingsStore {
 public:
  // Stored beside each value, so a read of the wrong kind can tell and fall back to its default.
  enum class ValueType : std::int32_t { Int = 0, Float = 1, String = 2 };

  // What to do with a readable database that is not one of our profiles (another program's file).
  enum class ForeignFile : std::int32_t {
    MoveAside = 0,  // keep it under a new name, untouched, and start a fresh profile
    Refuse = 1,     // leave it where it is, write nothing, and say why in Refusal()
  };

  // Marks the file as ours: SQLite's application id and our schema version, in its header.
  static constexpr std::int32_t ApplicationId = 0x54564B46;  // "TVKF"
  static constexpr std::int32_t SchemaVersion = 1;

  // Where a stored value that cannot be read is copied, as text, before anything replaces it.
  static std::string AsideKey(std::string_view key) { return std::string(key) + ".corrupt"; }

  // Opens (or creates) the profile at the given path, creating its folder. A file that is not a
  // usable profile is renamed aside (kept, never deleted), reported once, and a fresh one starts.
  // A database without our marker is never written: it is moved aside, or with Refuse left alone.
  explicit SettingsStore(std::filesystem::path path,
                         ForeignFile onForeign = ForeignFile::MoveAside);
  // The default profile, AppPaths::DefaultProfilePath().
  SettingsStore();
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // A missing key, or a value stored as another type, reads as the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  // Each returns once the value is committed; false (with a log line) when the disk refused it.
  // The value is kept in memory either way so the running game stays consistent with itself.
  bool SetInt(std::string_view key, int value);
  // NaN is refused: it has no stored form that would read back as itself.
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  // Writes a copy of every value to a new profile file at `path` (a backup before a wipe);
  // false with the reason in `error`.
  bool CopyTo(const std::filesystem::path& path, std::string& error) const;
  // Writes again what the disk refused (a full disk, a profile made read-only). Called by the
  // first write that succeeds after an outage, so nothing refused is lost while the game runs
  // on; true when nothing is left waiting.
  bool RetryPending();
  bool HasPendingWrites() const;
  // Raised once when writes start failing (true) and once when they work again (false), so the
  // game can tell the player that progress cannot be saved.
  std::function<void(bool isFailing)> OnWritesFailing;

  const std::filesystem::path& Path() const { return _path; }
  // False when no file could be opened and values live only in memory for this run.
  bool IsPersistent() const { return _isPersistent; }
  // Why the file was left alone under ForeignFile::Refuse; empty when it was not. Values then
  // live in memory only, like an unopenable file's.
  const std::string& Refusal() const { return _refusal; }
  // Where an unusable profile found at start-up was moved, if one was.
  const std::optional<std::filesystem::path>& MovedAsidePath() const { return _movedAside; }
  // The open database, for engine records that keep their own tables in the profile file.
  sqlite3* Database() const { return _db; }

 private:
  using Value = std::variant<int, float, std::string>;
  struct Entry {
    Value Data;
    // Whether the file holds exactly this value; a failed write leaves it false so that the
    // same value written again is retried instead of skipped.
    bool IsStored = false;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };
  using Cache = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

  // Damage leads to moving the file aside; a file we just cannot open is left alone.
  enum class OpenResult : std::int32_t { Ok = 0, Damaged = 1, Unavailable = 2, Foreign = 3 };
  static OpenResult Classify(int sqliteCode);
  // Opens the file and checks it; when not Ok the reason is in `problem`.
  OpenResult TryOpen(std::string& problem);
  // Accepts our marked profiles, a new file and an unmarked file that holds only our settings
  // table (as older builds wrote), and turns away everything else; writes nothing. Sets
  // `isMarkerDue` when an accepted file still needs our marker (written once it is in WAL).
  OpenResult CheckMarker(std::string& problem, bool& isMarkerDue);
  OpenResult PrepareSchema(std::string& problem);
  OpenResult LoadAll(std::string& problem);
  void Close();
  void MoveAside(const std::string& problem);
  void OpenInMemory();

  const Entry* Find(std::string_view key) const;
  void MakeSpareEntries();
  Cache::iterator Insert(std::string_view key);
  bool Store(std::string_view key, Value value);
  bool Upsert(std::string_view key, const Value& value);
  bool Commit(sqlite3_stmt* statement, std::string_view key);
  void ReportWriteFailure(std::string_view reason, std::string_view key);

  std::filesystem::path _path;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _deleteOne = nullptr;
  sqlite3_stmt* _deleteAll = nullptr;
  Cache _cache;
  // Entries made ahead, each with room for a key, taken by the first writes of new keys (the
  // first coin of a new profile, the first revive) so those cost no allocation either.
  std::vector<Cache::node_type> _spareEntries;
  bool _isPersistent = false;
  bool _isWriteFailing = false;
  // Deletions the disk refused, replayed by RetryPending.
  std::set<std::string, std::less<>> _pendingDeletes;
  bool _isDeleteAllPending = false;
  std::optional<std::filesystem::path> _movedAside;
  std::string _refusal;
};

}  // namespace eng
