#pragma once
// Plays the fight's sound cues: each cue is a slot of the sound table (data/audio/sounds.json),
// resolved once when this is built; a cue's index picks one sound of its slot (the combo step of a
// swing), wrapping round when the slot has fewer.
#include <string_view>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundTable.h"
#include "game/core/GameSeams.h"

namespace torvik {

class FightSounds {
 public:
  // Both must outlive this object.
  FightSounds(eng::AudioSystem& audio, const eng::SoundTable& table);

  // The table slot a cue plays; empty for a number that is no cue.
  static std::string_view SlotOf(int cue);

  // Starts the cue's sound; an invalid handle when the cue is unknown, its slot is empty or the
  // audio is closed.
  eng::EffectHandle Play(int cue, int index = 0);
  eng::EffectHandle Play(FightSound cue, int index = 0) {
    return Play(static_cast<int>(cue), index);
  }

 private:
  eng::AudioSystem& _audio;
  std::vector<std::vector<eng::SoundRef>> _cues;  // by cue number
};

}  // namespace torvik
