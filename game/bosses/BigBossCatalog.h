#pragma once
// Reads and checks data/bosses/big_bosses.json: one entry per big-boss kind, Monkey, Pudra,
// Kradd and Skith in that order (their index is the level's BigBossType), and any extra
// bosses after them. A fault names the file, the JSON path and what is wrong.
#include <string>
#include <vector>

#include "game/bosses/BigBossInfor.h"

namespace torvik {

class BigBossCatalog {
 public:
  static std::string DefaultFile(const std::string& dataDir) {
    return dataDir + "/bosses/big_bosses.json";
  }
  // False, with every fault in `errors`, when the file is refused.
  bool LoadFile(const std::string& path, std::vector<std::string>& errors);
  bool Parse(const std::string& text, const std::string& source, std::vector<std::string>& errors);
  const std::vector<BigBossInfor>& Bosses() const { return _bosses; }

 private:
  std::vector<BigBossInfor> _bosses;
};

}  // namespace torvik
