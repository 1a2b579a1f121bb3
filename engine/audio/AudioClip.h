#pragma once
// One synthesised sound: mono 16-bit PCM at the engine's sample rate, ready for the mixer.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"

namespace eng {

struct AudioClip {
  std::string Name;
  std::vector<std::int16_t> Pcm;  // mono, kAudioSampleRate samples a second
  bool IsLoop = false;            // built to repeat without a seam (music, hums, beams)

  float Seconds() const { return static_cast<float>(Pcm.size()) / kAudioSampleRate; }
};

}  // namespace eng
