#pragma once
// Runs a shell command line as a player's shell would, the game in it as its own process, and
// keeps what it wrote on each stream and how it ended.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace torvik::testing {

struct ShellResult {
  int Status = -1;  // the exit status; -1 when the command did not exit by itself
  std::string Out;
  std::string Err;
};

// `errFile` holds the command's stderr on the way.
inline ShellResult ShellRun(const std::string& command, const std::filesystem::path& errFile) {
  const std::string cmd = command + " 2>'" + errFile.string() + "'";
  ShellResult r;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf;
  while (std::fgets(buf.data(), buf.size(), p)) r.Out += buf.data();
  const int raw = pclose(p);
  r.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream err(errFile);
  std::stringstream ss;
  ss << err.rdbuf();
  r.Err = ss.str();
  return r;
}

}  // namespace torvik::testing
