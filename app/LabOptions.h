#pragma once
// The balance lab's grid as the command line gives it: `torvik --lab [--levels 1-27]
// [--modes story,venus,tournament] [--seeds 1-20] [--fighters 0,3,7] [--jobs N] --out DIR`.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct LabOptions {
  bool IsOn = false;
  std::vector<int> Levels;           // story levels, 1-based; empty: the whole campaign
  std::vector<std::string> Modes;    // story, venus, tournament; empty: story
  std::vector<std::uint64_t> Seeds;  // empty: 1, 2 and 3
  std::vector<int> Fighters;         // catalogue indices; empty: a fresh profile's fighter
  int Jobs = 0;                      // parallel runs; 0: one per core
  std::string OutDir;                // where the table, CSV, JSON and chart go
};

// True for the flags the lab owns (--lab, --levels, --modes, --seeds, --fighters, --jobs, --out).
bool IsLabFlag(const std::string& flag);
// Reads the lab flag at args[i] (and its value, moving i past it). On a bad value returns false
// with one line naming the flag and what is wrong.
bool ParseLabFlag(const std::vector<std::string>& args, std::size_t& i, LabOptions& lab,
                  std::string& error);
// The checks across flags, once all are read: the grid flags need --lab, --lab needs --out.
bool CheckLabOptions(const LabOptions& lab, bool isAnyGridFlag, std::string& error);

}  // namespace app
