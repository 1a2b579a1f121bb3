#pragma once
// Writes mono 16-bit PCM as a .wav file, to listen to synthesised clips outside the game.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class WavFile {
 public:
  // Returns false (and fills error with the path and the reason) when the file cannot be written.
  static bool Write(const std::string& path, const std::vector<std::int16_t>& pcm, int sampleRate,
                    std::string& error);
};

}  // namespace eng
