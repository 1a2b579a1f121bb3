#pragma once
// Pacing row of one enemy kind: how often it may use its ultimate, skill, dash and idle pause.
// Difficulty of a level comes from which kinds it sends; the row only sets their rhythm.
#include <string>

namespace torvik {

struct EnemyLevel {
  std::string LevelName;
  float DelayUltimate = 0;     // least seconds between two ultimates
  float DelayNormalSkill = 0;  // least seconds between two normal skills
  float DelayDash = 0;         // least seconds between two dashes
  float DelayIdle = 0;         // least seconds between two idle pauses
  float IdleTime = 0;          // length of one idle pause

  bool operator==(const EnemyLevel&) const = default;
};

}  // namespace torvik
