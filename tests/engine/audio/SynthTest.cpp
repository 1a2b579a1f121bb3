#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/audio/Sequencer.h"
#include "engine/audio/Synth.h"

using namespace eng;

namespace {

int ZeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
  return n;
}

float Peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
  float p = 0.0f;
  for (std::size_t i = from; i < to; ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

Voice Tone(Wave shape, float hz, float endHz = 0.0f) {
  Voice v;
  v.Shape = shape;
  v.StartHz = hz;
  v.EndHz = endHz;
  v.Gain = 0.5f;
  v.Env = Envelope{0.0f, 0.0f, 1.0f, 0.01f};
  return v;
}

}  // namespace

TEST(Synth, OscillatorsPlayAtTheirPitch) {
  for (const Wave shape : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
    Synth s(1.0f);
    s.Play(Tone(shape, 440.0f), 0.0f, 0.98f);
    // Two zero crossings per cycle over the steady part of 0.9 s.
    const int crossings = ZeroCrossings(s.Samples(), 4410, 44100 - 4410);
    EXPECT_NEAR(crossings, 2 * 440 * 0.8, 6) << "wave " << static_cast<int>(shape);
  }
}

TEST(Synth, PulseWavesStayCentred) {
  for (const float duty : {0.125f, 0.25f, 0.5f, 0.8f}) {
    Synth s(0.5f);
    Voice v = Tone(Wave::Square, 220.0f);
    v.Duty = duty;
    s.Play(v, 0.0f, 0.5f);
    double sum = 0.0;
    for (float x : s.Samples()) sum += x;
    EXPECT_NEAR(sum / static_cast<double>(s.Samples().size()), 0.0, 0.005) << "duty " << duty;
  }
}

TEST(Synth, PitchSweepEndsAtItsTarget) {
  Synth s(1.0f);
  Voice v = Tone(Wave::Sine, 200.0f, 800.0f);
  v.SweepSeconds = 0.5f;
  s.Play(v, 0.0f, 0.98f);
  // Early on the pitch is still low; after the sweep it holds at the target.
  EXPECT_LT(ZeroCrossings(s.Samples(), 0, 4410), 2 * 300 / 10);
  EXPECT_NEAR(ZeroCrossings(s.Samples(), 26460, 39690), 2 * 800 * 0.3, 6);
}

TEST(Synth, EnvelopeShapesTheNoteAndReleasesToSilence) {
  Synth s(1.0f);
  Voice v = Tone(Wave::Square, 220.0f);
  v.Env = Envelope{0.1f, 0.1f, 0.25f, 0.2f};
  s.Play(v, 0.1f, 0.4f);
  const auto& x = s.Samples();
  EXPECT_EQ(Peak(x, 0, 4410), 0.0f);                                // nothing before the note
  EXPECT_LT(Peak(x, 4410, 4410 + 441), 0.1f);                       // attack starts from zero
  EXPECT_NEAR(Peak(x, 4410 + 4410, 4410 + 5292), 0.5f, 0.08f);      // peak at the end of attack
  EXPECT_NEAR(Peak(x, 4410 + 13230, 4410 + 17000), 0.125f, 0.03f);  // sustain level
  EXPECT_EQ(Peak(x, 4410 + 26460 + 50, 44100), 0.0f);  // silent after gate plus release
}

TEST(Synth, NoiseIsDeterministicAndFilterDarkensIt) {
  auto render = [](float cutoff) {
    Synth s(0.5f);
    Voice v = Tone(Wave::Noise, 44100.0f);
    v.CutoffHz = cutoff;
    s.Play(v, 0.0f, 0.45f);
    return s.Samples();
  };
  const auto bright = render(0.0f);
  EXPECT_EQ(bright, render(0.0f));
  const auto dark = render(300.0f);
  EXPECT_LT(ZeroCrossings(dark, 0, dark.size()) * 3, ZeroCrossings(bright, 0, bright.size()));
}

TEST(Synth, SeamlessLoopJoinsItsEndToItsStart) {
  // 3.7 cycles-per-buffer of a tone: playing it on repeat as rendered would jump at the seam.
  Synth s(1.25f);
  s.Play(Tone(Wave::Sine, 123.4f), 0.0f, 1.3f);
  s.MakeSeamlessLoop(0.25f);
  const auto& x = s.Samples();
  ASSERT_EQ(x.size(), static_cast<std::size_t>(44100));
  float largestStep = 0.0f;
  for (std::size_t i = 1; i < x.size(); ++i)
    largestStep = std::max(largestStep, std::fabs(x[i] - x[i - 1]));
  EXPECT_LE(std::fabs(x.front() - x.back()), largestStep * 1.01f);
  EXPECT_LT(std::fabs(x.front()), 0.02f);
  EXPECT_LT(std::fabs(x.back()), 0.02f);
}

TEST(Synth, NormalizeSetsPeakAndPcmNeverWraps) {
  Synth s(0.2f);
  s.Play(Tone(Wave::Saw, 100.0f), 0.0f, 0.15f);
  s.Drive(3.0f);
  s.Normalize(0.5f);
  EXPECT_NEAR(Peak(s.Samples(), 0, s.Samples().size()), 0.5f, 1e-5f);
  for (float& v : s.Samples()) v *= 4.0f;  // overdriven: must clamp, not wrap around
  const auto pcm = s.ToPcm();
  int rails = 0;
  for (std::size_t i = 0; i < pcm.size(); ++i) {
    if (s.Samples()[i] > 1.0f) {
      EXPECT_EQ(pcm[i], 32767);
    }
    if (s.Samples()[i] < -1.0f) {
      EXPECT_EQ(pcm[i], -32767);
    }
    rails += std::abs(pcm[i]) == 32767;
  }
  EXPECT_GT(rails, 0);
}

TEST(Sequencer, NoteNames) {
  const struct {
    const char* Name;
    int Midi;
  } cases[] = {{"C4", 60}, {"A4", 69}, {"C#5", 73}, {"Bb3", 58}, {"G#5", 80}, {"A0", 21},
               {"H4", -1}, {"C", -1},  {"C#", -1},  {"C10", -1}, {"c4", -1},  {"", -1}};
  for (const auto& c : cases) EXPECT_EQ(NoteNameToMidi(c.Name), c.Midi) << c.Name;
}

TEST(Sequencer, LinePlacesAndHoldsNotes) {
  Synth s(1.0f);
  Sequencer seq(s, 120.0f, 4);  // 0.125 s steps
  Voice v = Tone(Wave::Sine, 1.0f);
  v.Env.Release = 0.001f;
  EXPECT_EQ(seq.Line(v, "A4 - . | . E5", 0, 0, 1.0f), 5);
  const auto& x = s.Samples();
  // A4 held two steps (0 .. 0.25 s), rests, then E5 (659 Hz) at step 4.
  EXPECT_NEAR(ZeroCrossings(x, 0, 11025), 2 * 440 * 0.25, 4);
  EXPECT_EQ(Peak(x, 11100, 22050), 0.0f);
  EXPECT_NEAR(ZeroCrossings(x, 22050, 27562), 2 * 659.3 * 0.125, 4);
}

TEST(Sequencer, BadTokensNameThemselves) {
  Synth s(1.0f);
  Sequencer seq(s, 120.0f, 4);
  try {
    seq.Line(Voice{}, "A4 - Q7", 0);
    FAIL() << "expected a throw";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("'Q7' at step 2"), std::string::npos) << e.what();
  }
  EXPECT_THROW(seq.Hits(Voice{}, "x.y", 0, 0.1f), std::invalid_argument);
}

TEST(Sequencer, LoopRepeatFillsThePastTheEndTail) {
  // One step of 0.125 s, a loop of 8 steps (1 s) in a 1.2 s buffer: the first hit plays
  // again at 1.0 s so the loop crossfade sees what really follows the end.
  Synth s(1.2f);
  Sequencer seq(s, 120.0f, 4, 8);
  Voice v = Tone(Wave::Sine, 440.0f);
  seq.Hits(v, "x.......", 0, 0.05f);
  EXPECT_GT(Peak(s.Samples(), 44100, 44100 + 2000), 0.3f);
  EXPECT_EQ(Peak(s.Samples(), 22050, 44000), 0.0f);
}
