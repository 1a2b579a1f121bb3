#pragma once
// The run trace written to a temporary file of its own for the length of a test, read back by
// event name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/trace/Trace.h"

namespace torvik::testing {

class TraceFile {
 public:
  explicit TraceFile(std::string_view name = "trace")
      : _path(std::filesystem::temp_directory_path() /
              (std::string(name) + "_" + std::to_string(::getpid()) + ".jsonl")) {
    std::string error;
    EXPECT_TRUE(eng::Trace::Global().Open(_path.string(), error)) << error;
  }
  ~TraceFile() {
    eng::Trace::Global().Close();
    std::filesystem::remove(_path);
  }
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;
  // Closes the trace: what the test did from here on is not written.
  std::vector<nlohmann::json> Events(std::string_view name) {
    eng::Trace::Global().Close();
    std::vector<nlohmann::json> out;
    std::ifstream in(_path);
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line);
      if (j["event"] == name) out.push_back(j);
    }
    return out;
  }

 private:
  std::filesystem::path _path;
};

}  // namespace torvik::testing
