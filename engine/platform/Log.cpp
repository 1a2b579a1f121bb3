#include "engine/platform/Log.h"

#include <cstdio>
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

LogState& State() {
  static LogState state;
  return state;
}

void PrintLine(std::FILE* out, LogLevel level, std::string_view message) {
  const std::string_view tag = Log::LevelTag(level);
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
  if (state.Sink) state.Sink(level, message);
  // The terminal gets what needs a reader's attention; progress notes go to the sink and file.
  if (!state.IsSilent && level != LogLevel::Info) PrintLine(stderr, level, message);
  if (state.File) {
    PrintLine(state.File, level, message);
    // Flushed per line: the log matters most right before a crash.
    std::fflush(state.File);
  }
}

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
  if (const auto size = std::filesystem::file_size(path, ec); !ec && size > MaxFileBytes)
    std::filesystem::rename(path, path.string() + ".1", ec);
  std::FILE* file = std::fopen(path.c_str(), "a");
  if (!file) {
    Error("cannot open log file " + path.string() + "; logging to the terminal only");
    return false;
  }
  LogState& state = State();
  std::lock_guard lock(state.Mutex);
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
