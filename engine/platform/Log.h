#pragma once
// The engine's one log: Info / Warn / Error lines to a log file once opened; Warn and Error
// also to stderr.
// Tests install a sink to capture lines and silence the terminal.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel : std::int32_t { Info = 0, Warn = 1, Error = 2 };

class Log {
 public:
  // Receives every line (without the level tag) before it is printed; set to {} to remove.
  // It runs under the log's lock, so it must not log itself.
  using Sink = std::function<void(LogLevel level, std::string_view message)>;

  static void Info(std::string_view message);
  static void Warn(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  static void SetSink(Sink sink);
  // A silenced log prints nothing to stderr; the sink and the file still get every line.
  static void SetSilent(bool isSilent);
  static bool IsSilent();

  // A log file past this size is moved to <name>.1 (replacing the older one) when opened, so the
  // log of a game played for years stays small.
  static constexpr std::uintmax_t MaxFileBytes = 1u << 20;
  // Appends to the file (creating its folder); false with an error line when it cannot.
  static bool OpenFile(const std::filesystem::path& path);
  static void CloseFile();

  static std::string_view LevelTag(LogLevel level);

  // The last kRecentLines lines, kept in place for a crash report: written to a file
  // descriptor without locking or allocating, so a fatal-signal handler may call it.
  static constexpr int kRecentLines = 200;
  static void WriteRecentLines(int fd);
  // The same lines as text, oldest first ("[tag] message"), for an in-game console.
  static void CopyRecent(std::vector<std::string>& out);
  // Lines written since start; a console redraws when it moves.
  static std::uint64_t LineCount();
};

}  // namespace eng
