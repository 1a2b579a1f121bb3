/*
 * Checks the places a log line can go: the sink, stderr, the file and the in-memory list of recent
 * lines. Log keeps its state for the whole process, so the fixture installs a sink that collects
 * lines and afterwards removes it, turns silence off and closes the file. Silence stops stderr
 * output but not the sink, the file or the recent lines, and cases use it to keep test output
 * quiet.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"

namespace {

using eng::Log;
using eng::LogLevel;

class LogTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetSink([this](LogLevel level, std::string_view message) {
      Lines.emplace_back(level, std::string(message));
    });
  }
  void TearDown() override {
    // The sink captures this, so it must be gone before the fixture is destroyed, or a later log
    // call would write to a dead object.
    Log::SetSink({});
    Log::SetSilent(false);
    Log::CloseFile();
  }
  std::vector<std::pair<LogLevel, std::string>> Lines;
};

TEST_F(LogTest, SinkSeesEveryLevelAndSilenceKeepsStderrQuiet) {
  Log::SetSilent(true);
  testing::internal::CaptureStderr();
  Log::Info("one");
  Log::Warn("two");
  Log::Error("three");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  const std::vector<std::pair<LogLevel, std::string>> expected = {
      {LogLevel::Info, "one"}, {LogLevel::Warn, "two"}, {LogLevel::Error, "three"}};
  EXPECT_EQ(Lines, expected);
}

TEST_F(LogTest, StderrGetsWarningsAndErrorsWithTheirLevelButNoNotes) {
  Log::SetSilent(false);
  testing::internal::CaptureStderr();
  Log::Info("fight started");
  Log::Warn("low on ki");
  Log::Error("profile damaged");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[warn] low on ki\n[error] profile damaged\n");
}

TEST_F(LogTest, FileGetsLinesEvenWhenSilenced) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("torvik-log-" + std::to_string(::getpid()));
  // The nested folder does not exist yet, so OpenFile has to create it.
  const auto path = dir / "nested" / "torvik.log";
  Log::SetSilent(true);
  ASSERT_TRUE(Log::OpenFile(path));
  Log::Info("started");
  Log::Error("failed");
  Log::CloseFile();
  Log::Info("not in the file");
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "[info] started\n[error] failed\n");
  std::filesystem::remove_all(dir);
}

// A long-lived log is moved to .1 when it grows past its bound, so it never fills the device.
TEST_F(LogTest, AnOversizedLogIsMovedAsideWhenOpened) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("torvik-log-big-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto path = dir / "torvik.log";
  // The temporary stream closes at the end of this statement, so the full size, one byte over the
  // bound, is on disk before OpenFile looks.
  std::ofstream(path) << std::string(Log::MaxFileBytes + 1, 'x');
  Log::SetSilent(true);
  ASSERT_TRUE(Log::OpenFile(path));
  Log::Info("fresh");
  Log::CloseFile();
  EXPECT_EQ(std::filesystem::file_size(dir / "torvik.log.1"), Log::MaxFileBytes + 1);
  EXPECT_EQ(std::filesystem::file_size(path), std::string("[info] fresh\n").size());
  std::filesystem::remove_all(dir);
}

TEST_F(LogTest, OpenFileFailsOnAFolderInTheWay) {
  Log::SetSilent(true);
  const auto folder = std::filesystem::temp_directory_path();
  EXPECT_FALSE(Log::OpenFile(folder));
  // The failure is itself logged, once, with the folder's path in the message.
  ASSERT_EQ(Lines.size(), 1u);
  EXPECT_EQ(Lines[0].first, LogLevel::Error);
  EXPECT_NE(Lines[0].second.find(folder.string()), std::string::npos) << Lines[0].second;
}

TEST_F(LogTest, TheLatestLinesAreKeptOldestFirstForAConsole) {
  eng::Log::SetSilent(true);
  // The count runs on across tests in the process, so the check below is relative to its starting
  // value.
  const std::uint64_t before = eng::Log::LineCount();
  for (int i = 0; i < eng::Log::kRecentLines + 6; ++i) eng::Log::Info("line " + std::to_string(i));
  eng::Log::SetSilent(false);
  EXPECT_EQ(eng::Log::LineCount(), before + eng::Log::kRecentLines + 6);
  std::vector<std::string> recent;
  eng::Log::CopyRecent(recent);
  ASSERT_EQ(recent.size(), static_cast<std::size_t>(eng::Log::kRecentLines));
  EXPECT_EQ(recent.front(), "[info] line 6");
  EXPECT_EQ(recent.back(), "[info] line " + std::to_string(eng::Log::kRecentLines + 5));
}

}  // namespace
