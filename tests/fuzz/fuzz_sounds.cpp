// The sound table, against the game's clips.
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundTable.h"
#include "game/sound/GameClips.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The table only looks clips up by name: silent clips of the game's names stand in for the
  // synthesised ones, which take seconds to make under the sanitizers.
  static const eng::ClipLibrary clips = [] {
    eng::ClipLibrary library;
    for (const torvik::GameClipInfo& clip : torvik::GameClips::List())
      library.Add(std::string(clip.Name), std::vector<std::int16_t>(2), clip.IsLoop);
    return library;
  }();
  eng::SoundTable table;
  std::string error;
  fuzz::ExpectLocated(
      eng::SoundTable::Parse(fuzz::Text(data, size), fuzz::kSource, clips, table, error), error);
  return 0;
}
