// The sound table, against the game's clips.
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundTable.h"
#include "game/sound/GameClips.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const eng::ClipLibrary clips = torvik::GameClips::CreateLibrary();
  eng::SoundTable table;
  std::string error;
  fuzz::ExpectLocated(
      eng::SoundTable::Parse(fuzz::Text(data, size), fuzz::kSource, clips, table, error), error);
  return 0;
}
