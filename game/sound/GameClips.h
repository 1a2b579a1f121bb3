#pragma once
// The game's sounds and music, synthesised from recipes in code at start-up (no sound files):
// swings, impacts, ki effects, pickups, interface ticks, jingles and two music loops.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/audio/ClipLibrary.h"

namespace torvik {

struct GameClipInfo {
  std::string_view Name;
  bool IsLoop;
};

class GameClips {
 public:
  // Every clip of the game, in the order AddTo adds them.
  static const std::vector<GameClipInfo>& List();

  // Synthesises the game's clips into the library. Recipes run on threadCount threads (0: up to
  // four, by the machine); the library is filled in list order so ids are the same on every run.
  static void AddTo(eng::ClipLibrary& library, unsigned threadCount = 0);
  // A library holding every clip of the game.
  static eng::ClipLibrary CreateLibrary();
  // The same library, read from the sound cache in `cacheDir` when it holds this build's
  // sounds, else synthesised and written there for the next start.
  static eng::ClipLibrary LoadOrCreateLibrary(const std::filesystem::path& cacheDir);
  // Hash of the recipes, the synthesiser and the build that runs them, and of the clip list:
  // sounds cached under another key are never played.
  static std::uint64_t RecipeKey();
};

}  // namespace torvik
