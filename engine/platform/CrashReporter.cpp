#include "engine/platform/CrashReporter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/AppPaths.h"
#include "engine/platform/Log.h"

// A browser has neither a backtrace nor fatal signals (a fault there stops the page's script):
// no handler is installed there, and a report of an earlier run is still found.
#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define TORVIK_HAS_FATAL_SIGNALS 1
#else
#define TORVIK_HAS_FATAL_SIGNALS 0
#endif

namespace eng {
namespace {

constexpr const char* kPrefix = "crash-";
constexpr const char* kShownFile = "crash-shown";
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Prepared at install: a handler may not allocate.
char gFolder[1024];
char gHeader[2048];
char gNote[1024];
bool gIsInstalled = false;

void WriteText(int fd, const char* text) {
  std::size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = ::write(fd, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<std::size_t>(n);
  }
}

// Appends `value` as decimal digits, at least `width` of them.
char* PutNumber(char* out, long value, int width) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0 && n < 20);
  while (n < width) digits[n++] = '0';
  while (n > 0) *out++ = digits[--n];
  return out;
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV:
      return "SIGSEGV (invalid memory access)";
    case SIGBUS:
      return "SIGBUS (bus error)";
    case SIGFPE:
      return "SIGFPE (arithmetic fault)";
    case SIGILL:
      return "SIGILL (illegal instruction)";
    case SIGABRT:
      return "SIGABRT (abort)";
  }
  return "a fatal signal";
}

void OnFatalSignal(int sig) {
  // The date from the clock's seconds, worked out by hand: the library's conversions lock.
  char path[1200];
  char* p = path;
  for (const char* s = gFolder; *s;) *p++ = *s++;
  *p++ = '/';
  for (const char* s = kPrefix; *s;) *p++ = *s++;
  const long now = static_cast<long>(std::time(nullptr));
  long days = now / 86400, secs = now % 86400;
  // Civil date from days since 1970-01-01 (Howard Hinnant's algorithm).
  days += 719468;
  const long era = days / 146097, doe = days - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
  const long day = doy - (153 * mp + 2) / 5 + 1, month = mp < 10 ? mp + 3 : mp - 9;
  const long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  p = PutNumber(p, year, 4);
  p = PutNumber(p, month, 2);
  p = PutNumber(p, day, 2);
  *p++ = '-';
  p = PutNumber(p, secs / 3600, 2);
  p = PutNumber(p, secs / 60 % 60, 2);
  p = PutNumber(p, secs % 60, 2);
  *p++ = '-';
  p = PutNumber(p, static_cast<long>(::getpid()), 1);
  for (const char* s = ".txt"; *s;) *p++ = *s++;
  *p = 0;
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    WriteText(fd, "Torvik Fighters crash report\n");
    WriteText(fd, gHeader);
    if (gNote[0]) {
      WriteText(fd, gNote);
      WriteText(fd, "\n");
    }
    WriteText(fd, "\nsignal: ");
    WriteText(fd, SignalName(sig));
    WriteText(fd, "\n\n-- last log lines --\n");
    Log::WriteRecentLines(fd);
#if TORVIK_HAS_FATAL_SIGNALS
    WriteText(fd, "\n-- backtrace --\n");
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, fd);
#endif
    ::close(fd);
    WriteText(STDERR_FILENO, "torvik: crashed; report written to ");
    WriteText(STDERR_FILENO, path);
    WriteText(STDERR_FILENO, "\n");
  }
  // Die of the same signal, as without the handler (a core file, the parent's status).
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

}  // namespace

void CrashReporter::SetNote(std::string_view note) {
  // Cleared first, so a crash while the note changes reads an empty one, never a torn one.
  gNote[0] = 0;
  const std::size_t n = std::min(note.size(), sizeof gNote - 1);
  if (n == 0) return;
  std::memcpy(gNote + 1, note.data() + 1, n - 1);
  gNote[n] = 0;
  gNote[0] = note[0];
}

void CrashReporter::Install(const std::filesystem::path& folder, std::string_view header) {
  const std::string dir = folder.string();
  if (dir.size() + 1 > sizeof gFolder || !AppPaths::EnsureDir(folder)) return;
  std::memcpy(gFolder, dir.c_str(), dir.size() + 1);
  const std::size_t n = std::min(header.size(), sizeof gHeader - 1);
  std::memcpy(gHeader, header.data(), n);
  gHeader[n] = 0;
  if (gIsInstalled) return;
  gIsInstalled = true;
#if TORVIK_HAS_FATAL_SIGNALS
  // The first backtrace loads the unwinder, which allocates: done now, not in the handler.
  void* warm[4];
  backtrace(warm, 4);
  // A handler on its own stack still runs when the crash is a stack overflow.
  static std::vector<char> altStack(64 * 1024);
  stack_t ss{};
  ss.ss_sp = altStack.data();
  ss.ss_size = altStack.size();
  sigaltstack(&ss, nullptr);
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int sig : kSignals) sigaction(sig, &action, nullptr);
#else
  (void)OnFatalSignal;
  (void)kSignals;
#endif
}

std::optional<std::filesystem::path> CrashReporter::TakeNewReport(
    const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::path newest;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(kPrefix, 0) != 0 || e.path().extension() != ".txt") continue;
    if (newest.empty() || e.path().filename() > newest.filename()) newest = e.path();
  }
  if (newest.empty()) return std::nullopt;
  std::string shown;
  std::ifstream(folder / kShownFile) >> shown;
  if (shown == newest.filename().string()) return std::nullopt;
  std::ofstream(folder / kShownFile, std::ios::trunc) << newest.filename().string() << "\n";
  return newest;
}

}  // namespace eng
