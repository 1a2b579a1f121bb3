/*
 * Writes a mono 16-bit WAV in one pass: a 44-byte header, then the samples. Put32 and Put16 emit
 * the low byte first by shifting, and stream errors are left to build up until a single check at
 * the end.
 */
#include "engine/audio/WavFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace eng {
namespace {

void Put32(std::ofstream& out, std::uint32_t v) {
  const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
  out.write(b, 4);
}

void Put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
  out.write(b, 2);
}

}  // namespace

bool WavFile::Write(const std::string& path, const std::vector<std::int16_t>& pcm, int sampleRate,
                    std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = path + ": cannot open for writing: " + std::strerror(errno);
    return false;
  }
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  out.write("RIFF", 4);
  // Counts what follows this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header, then
  // the samples.
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<std::uint32_t>(sampleRate));
  // Bytes per second: 44100 Hz gives 88200.
  Put32(out, static_cast<std::uint32_t>(sampleRate) * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, dataBytes);
  // Little-endian on disk whatever the machine.
  for (const std::int16_t s : pcm) Put16(out, static_cast<std::uint16_t>(s));
  // Pushes buffered bytes out so that a late failure shows in the check below.
  out.flush();
  if (!out) {
    error = path + ": write failed";
    return false;
  }
  return true;
}

}  // namespace eng
