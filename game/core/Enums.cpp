/*
 * Maps a mode to its tracking spelling; a value outside the enumeration leaves the switch and
 * yields "StoryMode".
 */
#include "game/core/Enums.h"

namespace torvik {

const char* ModeName(GameMode mode) {
  switch (mode) {
    case GameMode::StoryMode:
      return "StoryMode";
    case GameMode::Tournament:
      return "Tournament";
    case GameMode::Venus:
      return "Venus";
    case GameMode::Training:
      return "Training";
  }
  return "StoryMode";
}

}  // namespace torvik
