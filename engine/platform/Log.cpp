/*
 * Sends each log line to several places under one mutex: a ring of recent lines in memory, the
 * sink, stderr for warnings and errors, and the open file. Info, Warn and Error all go through
 * Write, which does this in a fixed order. The ring is read back in two ways: CopyRecent takes the
 * lock and builds strings, while WriteRecentLines takes no lock and passes the stored bytes
 * straight to a descriptor.
 */
#include "engine/platform/Log.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

namespace eng {

namespace {

// Lines can come from worker threads (the analytics readiness check), so the state is guarded.
struct LogState {
  std::mutex Mutex;
  Log::Sink Sink;
  bool IsSilent = false;
  std::FILE* File = nullptr;
};

// The recent lines as fixed-size text, so a crash handler can write them out as they are.
struct RecentLines {
  static constexpr std::size_t kWidth = 240;
  std::array<std::array<char, kWidth>, Log::kRecentLines> Lines{};
  std::array<std::size_t, Log::kRecentLines> Lengths{};
  // Counts all lines ever added, not those held; the remainder by kRecentLines gives the slot, so
  // a new line overwrites the oldest once the ring is full.
  std::atomic<std::uint64_t> Count{0};

  void Add(LogLevel level, std::string_view message) {
    // A relaxed load is enough because Write calls this under the log's mutex, so no other thread
    // moves the count meanwhile.
    const std::uint64_t n = Count.load(std::memory_order_relaxed);
    const std::size_t slot = static_cast<std::size_t>(n % Log::kRecentLines);
    std::array<char, kWidth>& line = Lines[slot];
    const std::string_view tag = Log::LevelTag(level);
    std::size_t len = 0;
    auto put = [&](std::string_view text) {
      // One byte stays reserved for the newline, so a long line is cut, not overrun: after "[info]
      // " takes 7 of the 239 bytes, 232 are left for the message.
      const std::size_t room = kWidth - 1 - len;
      const std::size_t k = std::min(room, text.size());
      std::memcpy(line.data() + len, text.data(), k);
      len += k;
    };
    put("[");
    put(tag);
    put("] ");
    put(message);
    line[len++] = '\n';
    Lengths[slot] = len;
    // Stored last with release order, so a reader that loads this count with acquire finds the new
    // line's text and length in place.
    Count.store(n + 1, std::memory_order_release);
  }
};

RecentLines& Recent() {
  static RecentLines recent;
  return recent;
}

LogState& State() {
  static LogState state;
  return state;
}

void PrintLine(std::FILE* out, LogLevel level, std::string_view message) {
  const std::string_view tag = Log::LevelTag(level);
  // The views need not end in a zero byte, so their lengths are passed as precisions.
  std::fprintf(out, "[%.*s] %.*s\n", static_cast<int>(tag.size()), tag.data(),
               static_cast<int>(message.size()), message.data());
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warn(std::string_view message) { Write(LogLevel::Warn, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  std::lock_guard lock(state.Mutex);
  // Kept before the sink runs, so a crash inside the sink still finds this line in the ring.
  Recent().Add(level, message);
  if (state.Sink) state.Sink(level, message);
  // The terminal gets what needs a reader's attention; progress notes go to the sink and file.
  if (!state.IsSilent && level != LogLevel::Info) PrintLine(stderr, level, message);
  if (state.File) {
    PrintLine(state.File, level, message);
    // Flushed per line: the log matters most right before a crash.
    std::fflush(state.File);
  }
}

void Log::CopyRecent(std::vector<std::string>& out) {
  std::lock_guard lock(State().Mutex);
  const RecentLines& recent = Recent();
  const std::uint64_t count = recent.Count.load(std::memory_order_acquire);
  const std::uint64_t kept = std::min<std::uint64_t>(count, kRecentLines);
  out.resize(static_cast<std::size_t>(kept));
  for (std::uint64_t i = 0; i < kept; ++i) {
    // Oldest first: with 250 lines written and 200 kept, i = 0 gives slot 50, the next one to be
    // overwritten.
    const std::size_t slot = static_cast<std::size_t>((count - kept + i) % kRecentLines);
    std::size_t len = recent.Lengths[slot];
    if (len > 0 && recent.Lines[slot][len - 1] == '\n') --len;
    out[static_cast<std::size_t>(i)].assign(recent.Lines[slot].data(), len);
  }
}

std::uint64_t Log::LineCount() { return Recent().Count.load(std::memory_order_acquire); }

void Log::SetSink(Sink sink) {
  LogState& state = State();
  std::lock_guard lock(state.Mutex);
  state.Sink = std::move(sink);
}

void Log::SetSilent(bool isSilent) {
  LogState& state = State();
  std::lock_guard lock(state.Mutex);
  state.IsSilent = isSilent;
}

bool Log::IsSilent() {
  LogState& state = State();
  std::lock_guard lock(state.Mutex);
  return state.IsSilent;
}

bool Log::OpenFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // A file that does not exist yet sets ec and skips the move. If the move itself fails, the old
  // file is simply appended to.
  if (const auto size = std::filesystem::file_size(path, ec); !ec && size > MaxFileBytes)
    std::filesystem::rename(path, path.string() + ".1", ec);
  std::FILE* file = std::fopen(path.c_str(), "a");
  if (!file) {
    // Error takes the log's mutex itself, and std::mutex is not recursive, so this must run before
    // the lock below.
    Error("cannot open log file " + path.string() + "; logging to the terminal only");
    return false;
  }
  LogState& state = State();
  std::lock_guard lock(state.Mutex);
  // Closed and replaced under the lock, so no Write can print to a closed file.
  if (state.File) std::fclose(state.File);
  state.File = file;
  return true;
}

void Log::CloseFile() {
  LogState& state = State();
  std::lock_guard lock(state.Mutex);
  if (state.File) std::fclose(state.File);
  state.File = nullptr;
}

void Log::WriteRecentLines(int fd) {
  RecentLines& recent = Recent();
  const std::uint64_t count = recent.Count.load(std::memory_order_acquire);
  const std::uint64_t first = count > kRecentLines ? count - kRecentLines : 0;
  for (std::uint64_t i = first; i < count; ++i) {
    const std::size_t slot = static_cast<std::size_t>(i % kRecentLines);
    const std::size_t len = std::min(recent.Lengths[slot], RecentLines::kWidth);
    if (::write(fd, recent.Lines[slot].data(), len) < 0) return;
  }
}

std::string_view Log::LevelTag(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warn:
      return "warn";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

}  // namespace eng
