#pragma once
// The difficulty curve of the campaign as a PNG: per level the win rate (bars, left scale) and
// the median time to win (line, right scale), one colour per fighter.
#include <string>

#include "app/LabTable.h"

namespace app {

class LabChart {
 public:
  // Draws the story rows of `table` (the bouts when there are none); false with a reason when
  // the PNG cannot be written.
  static bool Write(const LabTable& table, const std::string& path, std::string& error);
};

}  // namespace app
