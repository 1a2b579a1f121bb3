/*
 * Checks how ClipLibrary hands out and looks up ids, and how WavFile reports a path it cannot
 * write.
 */
#include <gtest/gtest.h>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Synth.h"
#include "engine/audio/WavFile.h"

using namespace eng;

TEST(ClipLibrary, NamesResolveToIdsOnce) {
  ClipLibrary lib;
  const ClipId a = lib.Add("a", {1, 2, 3}, false);
  const ClipId b = lib.Add("b", {4}, true);
  EXPECT_NE(a, b);
  EXPECT_EQ(lib.Find("b"), b);
  EXPECT_EQ(lib.Get(b).Pcm.size(), 1u);
  EXPECT_FALSE(lib.Find("missing").IsValid());
  EXPECT_EQ(lib.TryGet(ClipId{}), nullptr);
  // An id past the end gives null here, while Get throws for the same id.
  EXPECT_EQ(lib.TryGet(ClipId{7}), nullptr);
  EXPECT_THROW(lib.Get(ClipId{7}), std::out_of_range);
  // Rejected for the repeated name; ids already handed out stay unambiguous.
  EXPECT_THROW(lib.Add("a", {}, false), std::invalid_argument);
}

TEST(WavFile, UnwritablePathNamesItself) {
  std::string error;
  EXPECT_FALSE(WavFile::Write("/nonexistent-dir/x.wav", {0, 1}, kAudioSampleRate, error));
  EXPECT_NE(error.find("/nonexistent-dir/x.wav"), std::string::npos) << error;
}
