#pragma once
// The game's sounds and music, synthesised from recipes in code at start-up (no sound files):
// swings, impacts, ki effects, pickups, interface ticks, jingles and two music loops.
#include <string_view>
#include <vector>

namespace eng {

class ClipLibrary;

struct StandardClipInfo {
  std::string_view Name;
  bool IsLoop;
};

// Every standard clip, in the order AddStandardClips adds them.
const std::vector<StandardClipInfo>& StandardClipList();

// Synthesises the standard clips into the library. Recipes run on threadCount threads (0: up to
// four, by the machine); the library is filled in list order so ids are the same on every run.
void AddStandardClips(ClipLibrary& library, unsigned threadCount = 0);

}  // namespace eng
