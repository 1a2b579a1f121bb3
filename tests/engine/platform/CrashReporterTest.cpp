// A crash in a child process writes its report; the next start hears of it once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/CrashReporter.h"
#include "engine/platform/Log.h"

namespace {

namespace fs = std::filesystem;

// The process id keeps parallel runs apart, and removing a leftover folder first means a test
// starts with no reports from an earlier run that had the same id.
fs::path FreshFolder(const char* name) {
  fs::path dir = fs::temp_directory_path() /
                 (std::string("torvik-crash-") + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::vector<fs::path> Reports(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("crash-2", 0) == 0) out.push_back(e.path());
  return out;
}

TEST(CrashReporter, AFatalSignalInAChildWritesTheReportAndStillKillsIt) {
  const fs::path dir = FreshFolder("signal");
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE}) {
    // Clears the last signal's report so that the count of one below belongs to this signal.
    for (const fs::path& p : Reports(dir)) fs::remove(p);
    // Handlers are installed in the child alone, so the test process survives to read the status
    // and the report.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      eng::Log::SetSilent(true);
      eng::CrashReporter::Install(dir, "version: 9.9.9\nseed: 42\n");
      for (int i = 0; i < 250; ++i) eng::Log::Info("line " + std::to_string(i));
      eng::Log::Warn("the last words before the crash");
      std::raise(sig);
      _exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child dies of its signal, as without a handler";
    EXPECT_EQ(WTERMSIG(status), sig);
    const auto reports = Reports(dir);
    ASSERT_EQ(reports.size(), 1u) << "signal " << sig;
    std::ifstream in(reports[0]);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    for (const char* part : {"version: 9.9.9", "seed: 42", "signal: SIG", "-- last log lines --",
                             "[warn] the last words before the crash", "-- backtrace --"})
      EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    EXPECT_NE(text.find("[info] line 51\n"), std::string::npos) << "the last 200 lines";
    EXPECT_EQ(text.find("[info] line 50\n"), std::string::npos) << "and no more";
  }
  fs::remove_all(dir);
}

TEST(CrashReporter, TheNewestReportIsTakenOnce) {
  const fs::path dir = FreshFolder("take");
  EXPECT_FALSE(eng::CrashReporter::TakeNewReport(dir)) << "no report";
  std::ofstream(dir / "crash-20260101-101010-7.txt") << "old";
  std::ofstream(dir / "crash-20260102-090000-8.txt") << "new";
  auto first = eng::CrashReporter::TakeNewReport(dir);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->filename(), "crash-20260102-090000-8.txt");
  // The older report is still in the folder, yet it is not offered once a newer one has been
  // taken.
  EXPECT_FALSE(eng::CrashReporter::TakeNewReport(dir)) << "shown once";
  // A report dated after the one taken counts as new again.
  std::ofstream(dir / "crash-20260103-000000-9.txt") << "newer";
  auto next = eng::CrashReporter::TakeNewReport(dir);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->filename(), "crash-20260103-000000-9.txt");
  fs::remove_all(dir);
}

}  // namespace
