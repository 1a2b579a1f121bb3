/*
 * Synthesises the game's sounds and music in code and registers them by name as 16-bit samples.
 * Each recipe plays voices into one or more Synth buffers, shapes the result with filters, echo or
 * drive, and passes it to Finish for a one-shot or FinishLoop for a loop. The Recipes table ties
 * names to these functions and feeds the public list, the rendering and the cache key. AddTo
 * renders the table on several threads, and LoadOrCreateLibrary does so only when the cache has no
 * matching set.
 */
#include "game/sound/GameClips.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "engine/audio/ClipCache.h"
#include "engine/audio/Sequencer.h"
#include "engine/audio/Synth.h"
#include "engine/data/CacheFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/WorkerThreads.h"

namespace torvik {
namespace {

using eng::Envelope;
using eng::Sequencer;
using eng::Synth;
using eng::Voice;
using eng::Wave;

// Peaks chosen so the sounds sit together when played at volume 1: impacts loudest, loops and
// music under them.
constexpr float kLoudPeak = 0.89f;
constexpr float kEffectPeak = 0.8f;
constexpr float kSoftPeak = 0.6f;
constexpr float kLoopPeak = 0.55f;
constexpr float kMusicPeak = 0.6f;

constexpr float kWhiteNoise = 44100.0f;  // a noise voice at the sample rate: new value each sample

// A one-shot ends on silence so it never clicks when it stops.
// One-shots lose their DC (a driven noise burst can leave some), which would waste headroom and
// thump when the sound starts or stops.
constexpr float kDcCutHz = 20.0f;

// The order matters: the filter removes the DC first, the fade then shapes the last 6 ms to
// silence, and normalising comes last because the earlier steps change the peak. Scaling keeps the
// silent end silent.
std::vector<std::int16_t> Finish(Synth& s, float peak) {
  s.HighPass(kDcCutHz);
  s.FadeOut(0.006f);
  s.Normalize(peak);
  return s.ToPcm();
}

// Loops carry no DC of their own (centred oscillators, symmetric drive), and a filter pass over a
// whole song costs more than the rest of its mixing.
std::vector<std::int16_t> FinishLoop(Synth& s, float peak, float crossfade) {
  // Comes before normalising because overlapping the tail with the start adds samples together and
  // can change the peak.
  s.MakeSeamlessLoop(crossfade);
  s.Normalize(peak);
  return s.ToPcm();
}

// Sets shape and pitch and leaves the rest of the Voice at its defaults. For noise, startHz is the
// rate of new random values: 44100 gives a new one each sample, while the 420 used in Explosion
// changes about every 105 samples and sounds like a low rumble.
Voice MakeVoice(Wave shape, float startHz, float endHz = 0.0f) {
  Voice v;
  v.Shape = shape;
  v.StartHz = startHz;
  v.EndHz = endHz;
  return v;
}

// A struck sound: sustain is 0, so it dies away by itself. The arguments are decay first and
// attack second, the reverse of Envelope's own order.
Envelope Perc(float decay, float attack = 0.001f) { return Envelope{attack, decay, 0.0f, 0.005f}; }
// A steady sound: no decay and full sustain, so it holds its level for the whole note. The loops
// use it with 1 ms edges.
Envelope Held(float attack, float release) { return Envelope{attack, 0.0f, 1.0f, release}; }

// Attack swings: a band of noise sweeping up with a faint tonal swish; later combo steps are
// pitched higher so a chain rises.
std::vector<std::int16_t> Swing(int step) {
  // Each combo step raises every frequency by 14% of the base: step 0 gives 1.0 and step 3 gives
  // 1.42, which moves the noise sweep from 500-3200 Hz up to 710-4544 Hz.
  const float p = 1.0f + 0.14f * static_cast<float>(step);
  Synth s(0.26f);
  Voice air = MakeVoice(Wave::Noise, kWhiteNoise);
  air.Gain = 0.9f;
  air.Env = Envelope{0.05f, 0.14f, 0.0f, 0.04f};
  air.CutoffHz = 500.0f * p;
  air.CutoffEndHz = 3200.0f * p;
  s.Play(air, 0.0f, 0.19f);
  Voice swish = MakeVoice(Wave::Sine, 240.0f * p, 640.0f * p);
  swish.Gain = 0.22f;
  swish.Env = Envelope{0.04f, 0.12f, 0.0f, 0.03f};
  s.Play(swish, 0.01f, 0.16f);
  // The filter scales with the pitch too, so higher steps also lose more of their low end and keep
  // the same character.
  s.HighPass(180.0f * p);
  return Finish(s, kSoftPeak);
}

// Impact thuds: a falling sine body, a burst of filtered noise and a short click.
std::vector<std::int16_t> Impact(float pitch, float bite) {
  Synth s(0.34f);
  Voice body = MakeVoice(Wave::Sine, 170.0f * pitch, 44.0f * pitch);
  // The drop is given 0.11 s of the 0.26 s note, so the pitch falls quickly at the blow and the
  // rest is a low tail.
  body.SweepSeconds = 0.11f;
  body.Gain = 1.0f;
  body.Env = Perc(0.24f);
  s.Play(body, 0.0f, 0.26f);
  Voice slap = MakeVoice(Wave::Noise, kWhiteNoise);
  // `bite` scales just the slap and the click. Because the result is normalised afterwards,
  // raising it makes a hit sharper against its body, not louder overall.
  slap.Gain = 0.8f * bite;
  slap.Env = Perc(0.07f);
  slap.CutoffHz = 4200.0f;
  slap.CutoffEndHz = 500.0f;
  s.Play(slap, 0.0f, 0.08f);
  Voice click = MakeVoice(Wave::Square, 1400.0f * pitch, 500.0f);
  click.Gain = 0.25f * bite;
  click.Env = Perc(0.012f);
  s.Play(click, 0.0f, 0.012f);
  // Drives the three layers together so they saturate as one blow; the filter in Finish then
  // removes any DC this leaves.
  s.Drive(2.2f);
  return Finish(s, kLoudPeak);
}

std::vector<std::int16_t> BlockClank() {
  Synth s(0.5f);
  // Inharmonic partials read as struck metal.
  constexpr float kPartials[] = {612.0f, 1043.0f, 1587.0f, 2294.0f, 3171.0f};
  constexpr float kDecays[] = {0.42f, 0.3f, 0.22f, 0.15f, 0.1f};
  // Higher partials are quieter and shorter: the gain goes from 0.5 through 0.33 down to 0.17
  // while the decay goes from 0.42 s to 0.1 s. The loop's bound has to match the length of both
  // arrays.
  for (int i = 0; i < 5; ++i) {
    Voice ring = MakeVoice(Wave::Sine, kPartials[i]);
    ring.Gain = 0.5f / (1.0f + 0.5f * static_cast<float>(i));
    ring.Env = Perc(kDecays[i]);
    s.Play(ring, 0.0f, kDecays[i]);
  }
  Voice hit = MakeVoice(Wave::Noise, kWhiteNoise);
  hit.Gain = 0.6f;
  hit.Env = Perc(0.025f);
  s.Play(hit, 0.0f, 0.03f);
  Voice thud = MakeVoice(Wave::Sine, 190.0f, 90.0f);
  thud.Gain = 0.5f;
  thud.Env = Perc(0.08f);
  s.Play(thud, 0.0f, 0.08f);
  s.HighPass(120.0f);
  return Finish(s, kEffectPeak);
}

std::vector<std::int16_t> CounterFlash() {
  Synth s(0.5f);
  Voice zap = MakeVoice(Wave::Square, 700.0f, 2600.0f);
  zap.SweepSeconds = 0.07f;
  zap.Duty = 0.3f;
  zap.Gain = 0.35f;
  zap.Env = Perc(0.12f);
  zap.CutoffHz = 6000.0f;
  s.Play(zap, 0.0f, 0.12f);
  Voice shine = MakeVoice(Wave::Sine, 2637.0f);
  shine.Gain = 0.35f;
  shine.Env = Envelope{0.01f, 0.25f, 0.0f, 0.05f};
  shine.VibratoHz = 14.0f;
  shine.VibratoCents = 40.0f;
  shine.DetuneCents = 12.0f;
  // Starts 0.05 s in, so the zap is heard first and the shine seems to come out of it.
  s.Play(shine, 0.05f, 0.25f);
  Voice sparkle = MakeVoice(Wave::Noise, kWhiteNoise);
  sparkle.Gain = 0.3f;
  sparkle.Env = Perc(0.09f);
  s.Play(sparkle, 0.0f, 0.09f);
  s.HighPass(400.0f);
  // The voices are over by about 0.3 s, and the rest of the 0.5 s buffer is room for the repeats.
  // A shorter buffer would cut them off.
  s.Echo(0.07f, 0.3f, 0.3f);
  return Finish(s, kEffectPeak);
}

std::vector<std::int16_t> DashWhoosh() {
  Synth s(0.42f);
  Voice air = MakeVoice(Wave::Noise, kWhiteNoise);
  air.Gain = 1.0f;
  air.Env = Envelope{0.07f, 0.26f, 0.0f, 0.04f};
  // The noise opens upwards from 300 to 4200 Hz while the rumble below falls from 130 to 60 Hz;
  // the two moving apart give the sense of speed.
  air.CutoffHz = 300.0f;
  air.CutoffEndHz = 4200.0f;
  s.Play(air, 0.0f, 0.33f);
  Voice rumble = MakeVoice(Wave::Sine, 130.0f, 60.0f);
  rumble.Gain = 0.35f;
  rumble.Env = Envelope{0.03f, 0.25f, 0.0f, 0.03f};
  s.Play(rumble, 0.0f, 0.28f);
  s.HighPass(90.0f);
  return Finish(s, kEffectPeak);
}

std::vector<std::int16_t> TeleportZip() {
  Synth s(0.36f);
  // This and the sine below both sweep upwards, the sine starting 0.02 s later and an octave
  // higher, so the zip gets a second edge.
  Voice zip = MakeVoice(Wave::Square, 260.0f, 3400.0f);
  zip.SweepSeconds = 0.12f;
  zip.Duty = 0.25f;
  zip.Gain = 0.4f;
  zip.Env = Envelope{0.002f, 0.13f, 0.0f, 0.02f};
  zip.CutoffHz = 5200.0f;
  s.Play(zip, 0.0f, 0.14f);
  Voice sub = MakeVoice(Wave::Sine, 520.0f, 4200.0f);
  sub.SweepSeconds = 0.1f;
  sub.Gain = 0.3f;
  sub.Env = Perc(0.12f);
  s.Play(sub, 0.02f, 0.12f);
  Voice fizz = MakeVoice(Wave::Noise, 9000.0f);
  fizz.Gain = 0.15f;
  fizz.Env = Perc(0.15f, 0.02f);
  s.Play(fizz, 0.0f, 0.17f);
  s.Echo(0.055f, 0.35f, 0.4f);
  s.HighPass(150.0f);
  return Finish(s, kSoftPeak);
}

std::vector<std::int16_t> ChargeStart() {
  Synth s(0.85f);
  Voice rise = MakeVoice(Wave::Saw, 70.0f, 230.0f);
  rise.Gain = 0.5f;
  rise.DetuneCents = 14.0f;
  // Attack and decay together fill the 0.75 s note, 0.5 + 0.25 here and 0.55 + 0.2 for the noise,
  // so the noise reaches its peak just after the tone. Change the length of a note and its
  // envelope together.
  rise.Env = Envelope{0.5f, 0.25f, 0.0f, 0.05f};
  rise.CutoffHz = 400.0f;
  rise.CutoffEndHz = 2600.0f;
  s.Play(rise, 0.0f, 0.75f);
  Voice swell = MakeVoice(Wave::Noise, kWhiteNoise);
  swell.Gain = 0.5f;
  swell.Env = Envelope{0.55f, 0.2f, 0.0f, 0.05f};
  swell.CutoffHz = 300.0f;
  swell.CutoffEndHz = 5000.0f;
  s.Play(swell, 0.0f, 0.75f);
  s.HighPass(60.0f);
  return Finish(s, kEffectPeak);
}

// Loops: rendered past their length and crossfaded into their own start. Their wobbles run a
// whole number of cycles over the loop so the seam keeps their rhythm.
std::vector<std::int16_t> ChargeHum() {
  constexpr float kLength = 2.0f;
  constexpr float kFade = 0.25f;
  // The extra 0.25 s is what FinishLoop blends into the start; it has to be the same kFade there,
  // or the loop would not come out 2 s long.
  Synth s(kLength + kFade);
  Voice drone = MakeVoice(Wave::Saw, 55.0f);
  drone.Gain = 0.45f;
  drone.DetuneCents = 12.0f;
  drone.Env = Held(0.001f, 0.001f);
  drone.CutoffHz = 650.0f;
  s.Play(drone, 0.0f, kLength + kFade);
  // A copy of the drone with a new pitch and gain: 82.5 Hz is one and a half times 55 Hz, a pure
  // fifth. Over 2 s they make 165 and 110 whole cycles.
  Voice fifth = drone;
  fifth.StartHz = 82.5f;
  fifth.Gain = 0.3f;
  s.Play(fifth, 0.0f, kLength + kFade);
  Voice whine = MakeVoice(Wave::Sine, 880.0f);
  whine.Gain = 0.08f;
  whine.VibratoHz = 6.0f;
  whine.VibratoCents = 25.0f;
  whine.Env = Held(0.001f, 0.001f);
  s.Play(whine, 0.0f, kLength + kFade);
  Voice crackle = MakeVoice(Wave::Noise, 2500.0f);
  crackle.Gain = 0.12f;
  crackle.Env = Held(0.001f, 0.001f);
  crackle.CutoffHz = 3000.0f;
  s.Play(crackle, 0.0f, kLength + kFade);
  // 4 Hz over the 2 s loop is 8 full cycles, and the 6 Hz vibrato above makes 12. A rate such as
  // 4.3 Hz would jump at the seam.
  s.Tremolo(4.0f, 0.3f);
  s.HighPass(35.0f);
  return FinishLoop(s, kLoopPeak, kFade);
}

std::vector<std::int16_t> KiBlast() {
  Synth s(0.6f);
  Voice pew = MakeVoice(Wave::Square, 1500.0f, 170.0f);
  // The sweep takes nearly the whole 0.26 s note, so the shot is heard falling all the way from
  // 1500 to 170 Hz.
  pew.SweepSeconds = 0.24f;
  pew.Duty = 0.3f;
  pew.Gain = 0.4f;
  pew.Env = Perc(0.26f);
  pew.CutoffHz = 5000.0f;
  pew.CutoffEndHz = 1200.0f;
  s.Play(pew, 0.0f, 0.26f);
  Voice burst = MakeVoice(Wave::Noise, kWhiteNoise);
  burst.Gain = 0.7f;
  burst.Env = Perc(0.3f);
  burst.CutoffHz = 4500.0f;
  burst.CutoffEndHz = 300.0f;
  s.Play(burst, 0.0f, 0.32f);
  Voice sub = MakeVoice(Wave::Sine, 95.0f, 40.0f);
  sub.Gain = 0.8f;
  sub.Env = Perc(0.3f);
  s.Play(sub, 0.0f, 0.3f);
  s.Echo(0.08f, 0.25f, 0.25f);
  // Comes after the echo, so the repeats are saturated together with the shot.
  s.Drive(1.6f);
  return Finish(s, kEffectPeak);
}

std::vector<std::int16_t> BeamRoar() {
  constexpr float kLength = 2.0f;
  constexpr float kFade = 0.3f;
  Synth s(kLength + kFade);
  Voice roar = MakeVoice(Wave::Noise, kWhiteNoise);
  roar.Gain = 0.8f;
  roar.Env = Held(0.001f, 0.001f);
  roar.CutoffHz = 1300.0f;
  s.Play(roar, 0.0f, kLength + kFade);
  Voice low = MakeVoice(Wave::Saw, 73.0f);
  low.Gain = 0.4f;
  low.DetuneCents = 18.0f;
  low.Env = Held(0.001f, 0.001f);
  low.CutoffHz = 900.0f;
  s.Play(low, 0.0f, kLength + kFade);
  // Copies detune, envelope and cutoff from the low saw, so a later change to those settings above
  // affects both voices.
  Voice mid = low;
  mid.StartHz = 110.0f;
  mid.Gain = 0.25f;
  s.Play(mid, 0.0f, kLength + kFade);
  Voice sizzle = MakeVoice(Wave::Sine, 2200.0f);
  sizzle.Gain = 0.06f;
  sizzle.VibratoHz = 7.0f;
  sizzle.VibratoCents = 35.0f;
  sizzle.Env = Held(0.001f, 0.001f);
  s.Play(sizzle, 0.0f, kLength + kFade);
  // 8 Hz makes 16 cycles over the 2 s loop and the 7 Hz vibrato of the sizzle makes 14, both whole
  // numbers as the seam needs.
  s.Tremolo(8.0f, 0.18f);
  s.Drive(1.5f);
  s.HighPass(40.0f);
  return FinishLoop(s, kLoopPeak, kFade);
}

// All the main lengths are fractions of `seconds`, so one recipe serves both sizes. At 1.4 s the
// noise decays over 1.19 s and the sub lasts 0.63 s; at 0.6 s they are 0.51 s and 0.27 s.
std::vector<std::int16_t> Explosion(float seconds, float peak) {
  Synth s(seconds);
  Voice blast = MakeVoice(Wave::Noise, kWhiteNoise);
  blast.Gain = 0.9f;
  blast.Env = Envelope{0.002f, seconds * 0.85f, 0.0f, 0.02f};
  blast.CutoffHz = 5500.0f;
  blast.CutoffEndHz = 150.0f;
  s.Play(blast, 0.0f, seconds * 0.86f);
  Voice rumble = MakeVoice(Wave::Noise, 420.0f);
  rumble.Gain = 0.7f;
  rumble.Env = Envelope{0.01f, seconds * 0.75f, 0.0f, 0.02f};
  rumble.CutoffHz = 700.0f;
  s.Play(rumble, 0.0f, seconds * 0.76f);
  Voice sub = MakeVoice(Wave::Sine, 85.0f, 30.0f);
  sub.SweepSeconds = seconds * 0.4f;
  sub.Gain = 1.0f;
  sub.Env = Perc(seconds * 0.45f);
  s.Play(sub, 0.0f, seconds * 0.45f);
  s.Drive(2.5f);
  return Finish(s, peak);
}

std::vector<std::int16_t> Surja() {
  Synth s(1.7f);
  Voice rise = MakeVoice(Wave::Saw, 110.0f, 440.0f);
  rise.Gain = 0.4f;
  rise.DetuneCents = 20.0f;
  rise.Env = Envelope{0.4f, 0.1f, 0.0f, 0.02f};
  rise.CutoffHz = 600.0f;
  rise.CutoffEndHz = 4000.0f;
  s.Play(rise, 0.0f, 0.48f);
  Voice gather = MakeVoice(Wave::Noise, kWhiteNoise);
  gather.Gain = 0.35f;
  gather.Env = Envelope{0.45f, 0.03f, 0.0f, 0.02f};
  gather.CutoffHz = 500.0f;
  gather.CutoffEndHz = 6000.0f;
  s.Play(gather, 0.0f, 0.48f);
  // The release is built in its own buffer so that the drive below saturates it alone and leaves
  // the charging part clean.
  Synth blast(1.2f);
  Voice wave = MakeVoice(Wave::Noise, kWhiteNoise);
  wave.Gain = 0.9f;
  wave.Env = Envelope{0.005f, 1.1f, 0.0f, 0.05f};
  wave.CutoffHz = 7000.0f;
  wave.CutoffEndHz = 400.0f;
  blast.Play(wave, 0.0f, 1.1f);
  Voice body = MakeVoice(Wave::Saw, 98.0f, 55.0f);
  body.Gain = 0.5f;
  body.DetuneCents = 25.0f;
  body.Env = Envelope{0.005f, 1.0f, 0.0f, 0.05f};
  body.CutoffHz = 1500.0f;
  body.CutoffEndHz = 300.0f;
  blast.Play(body, 0.0f, 1.0f);
  Voice sub = MakeVoice(Wave::Sine, 70.0f, 35.0f);
  sub.Gain = 0.9f;
  sub.Env = Perc(0.6f);
  blast.Play(sub, 0.0f, 0.6f);
  blast.Drive(2.0f);
  // Enters at 0.45 s, just before the charge ends at 0.48 s, so there is no gap. It ends at 0.45 +
  // 1.2 = 1.65 s, inside the 1.7 s buffer.
  s.MixIn(blast, 0.9f, 0.45f);
  return Finish(s, kLoudPeak);
}

std::vector<std::int16_t> CoinChime() {
  Synth s(0.5f);
  Voice bell = MakeVoice(Wave::Square, 987.8f);  // B5 then E6: the classic bright two-note pickup
  bell.Gain = 0.3f;
  bell.Duty = 0.5f;
  bell.Env = Envelope{0.001f, 0.05f, 0.7f, 0.02f};
  bell.CutoffHz = 7000.0f;
  s.Play(bell, 0.0f, 0.06f);
  // The same voice is changed and played again, so the second note keeps the timbre. It starts at
  // 0.065 s, 5 ms after the first note's length is up, and decays to nothing where the first was
  // held.
  bell.StartHz = 1318.5f;
  bell.Env = Envelope{0.001f, 0.3f, 0.0f, 0.02f};
  s.Play(bell, 0.065f, 0.3f);
  Voice shimmer = MakeVoice(Wave::Sine, 2637.0f);
  shimmer.Gain = 0.15f;
  shimmer.Env = Perc(0.25f);
  s.Play(shimmer, 0.065f, 0.25f);
  s.Echo(0.09f, 0.2f, 0.25f);
  return Finish(s, kSoftPeak);
}

std::vector<std::int16_t> HpPickup() {
  Synth s(0.7f);
  Sequencer seq(s, 125.0f, 8);  // 0.06 s steps
  Voice pluck = MakeVoice(Wave::Triangle, 440.0f);
  pluck.Gain = 0.5f;
  pluck.DetuneCents = 7.0f;
  pluck.Env = Envelope{0.002f, 0.12f, 0.3f, 0.08f};
  seq.Line(pluck, "C5 E5 G5 C6 - - - -", 0, 0, 0.95f);
  Voice glow = MakeVoice(Wave::Sine, 440.0f);
  glow.Gain = 0.25f;
  glow.Env = Envelope{0.01f, 0.2f, 0.2f, 0.1f};
  // The same four notes an octave higher on a softer sine. Both lines have 8 steps, 0.48 s, which
  // leaves 0.22 s of the buffer for release and echo.
  seq.Line(glow, "C6 E6 G6 C7 - - - -", 0, 0, 0.95f);
  s.Echo(0.12f, 0.25f, 0.2f);
  return Finish(s, kSoftPeak);
}

// A 30 ms falling blip with a 4 ms noise tick on its front edge; the tick gives the click its
// attack and the blip gives it a pitch.
std::vector<std::int16_t> MenuClick() {
  Synth s(0.07f);
  Voice blip = MakeVoice(Wave::Sine, 1900.0f, 1200.0f);
  blip.Gain = 0.6f;
  blip.Env = Perc(0.03f);
  s.Play(blip, 0.0f, 0.03f);
  Voice tick = MakeVoice(Wave::Noise, kWhiteNoise);
  tick.Gain = 0.3f;
  tick.Env = Perc(0.004f);
  s.Play(tick, 0.0f, 0.004f);
  s.HighPass(300.0f);
  return Finish(s, kSoftPeak);
}

std::vector<std::int16_t> ScrollSnap() {
  Synth s(0.06f);
  Voice tock = MakeVoice(Wave::Square, 760.0f, 520.0f);
  tock.Duty = 0.4f;
  tock.Gain = 0.35f;
  tock.Env = Perc(0.018f);
  tock.CutoffHz = 3000.0f;
  s.Play(tock, 0.0f, 0.02f);
  Voice wood = MakeVoice(Wave::Sine, 380.0f);
  wood.Gain = 0.5f;
  wood.Env = Perc(0.03f);
  s.Play(wood, 0.0f, 0.03f);
  return Finish(s, kSoftPeak);
}

// The instrument shared by the daily bonus and the game-over sting. Its cutoff opens during a
// note, which makes it sound bright; a change here alters both clips.
Voice Brass() {
  Voice brass = MakeVoice(Wave::Saw, 440.0f);
  brass.Gain = 0.3f;
  brass.DetuneCents = 9.0f;
  brass.Env = Envelope{0.02f, 0.15f, 0.7f, 0.12f};
  brass.CutoffHz = 1400.0f;
  brass.CutoffEndHz = 3200.0f;
  brass.VibratoHz = 5.5f;
  brass.VibratoCents = 12.0f;
  return brass;
}

std::vector<std::int16_t> DailyBonusFanfare() {
  Synth s(1.9f);
  Sequencer seq(s, 150.0f, 6);  // triplet sixteenths, 0.067 s
  const Voice brass = Brass();
  seq.Line(brass, "G4 . G4 . G4 . C5 - - E5 - -", 0, 0, 0.8f);
  const int chord[] = {60, 64, 67, 72};
  // The C major chord comes in at step 12, 0.8 s, after the 12 steps of the opening line, and is
  // held for 14 steps until about 1.73 s of the 1.9 s buffer.
  seq.Chord(brass, chord, 4, 12, 14);
  Voice sparkle = MakeVoice(Wave::Sine, 440.0f);
  sparkle.Gain = 0.2f;
  sparkle.Env = Perc(0.3f);
  seq.Line(sparkle, "C6 E6 G6 C7 E7", 13, 0, 1.0f);
  Voice timpani = MakeVoice(Wave::Sine, 98.0f, 70.0f);
  timpani.Gain = 0.6f;
  timpani.Env = Perc(0.5f);
  // Synth::Play takes seconds where the sequencer takes steps, so step 12 is converted here to
  // land the drum on the chord.
  s.Play(timpani, 12.0f * seq.StepSeconds(), 0.5f);
  s.Echo(0.13f, 0.25f, 0.2f);
  return Finish(s, kEffectPeak);
}

std::vector<std::int16_t> LevelCompleteJingle() {
  Synth s(2.4f);
  Sequencer seq(s, 160.0f, 4);  // sixteenths, 0.094 s
  Voice lead = MakeVoice(Wave::Square, 440.0f);
  lead.Duty = 0.25f;
  lead.Gain = 0.28f;
  lead.Env = Envelope{0.003f, 0.08f, 0.6f, 0.06f};
  lead.CutoffHz = 6000.0f;
  lead.VibratoHz = 6.0f;
  lead.VibratoCents = 10.0f;
  // Each of the three groups has 8 steps, 24 in all or 2.25 s. Harmony, bass and drums below use
  // the same layout and must keep the same length to stay aligned.
  seq.Line(lead, "C5 E5 G5 C6 - . G5 C6 | D6 - C6 - B5 - C6 - | - - - - - - . .", 0);
  Voice harmony = lead;
  harmony.Duty = 0.5f;
  harmony.Gain = 0.14f;
  seq.Line(harmony, "G4 C5 E5 G5 - . E5 G5 | B5 - A5 - G5 - E5 - | - - - - - - . .", 0);
  Voice bass = MakeVoice(Wave::Triangle, 110.0f);
  bass.Gain = 0.5f;
  bass.Env = Envelope{0.005f, 0.1f, 0.8f, 0.08f};
  seq.Line(bass, "C3 - - - G2 - - - | F2 - - - G2 - - - | C3 - - - - - . .", 0);
  Voice drum = MakeVoice(Wave::Noise, kWhiteNoise);
  drum.Gain = 0.25f;
  drum.Env = Perc(0.06f);
  drum.CutoffHz = 7000.0f;
  seq.Hits(drum, "x.x.x.x. | x.x.x.x. | x.......", 0, 0.06f);
  s.Echo(0.14f, 0.2f, 0.15f);
  return Finish(s, kEffectPeak);
}

std::vector<std::int16_t> GameOverSting() {
  Synth s(2.6f);
  Sequencer seq(s, 90.0f, 2);  // eighths, 0.33 s
  Voice brass = Brass();
  // Reverses the filter sweep of the shared brass, 1200 down to 700 Hz, so each note darkens as it
  // sounds; the vibrato is about twice as wide as well.
  brass.CutoffHz = 1200.0f;
  brass.CutoffEndHz = 700.0f;
  brass.VibratoCents = 25.0f;
  seq.Line(brass, "G4 F#4 F4 E4 - - - .", 0, 0, 0.9f);
  Voice bass = MakeVoice(Wave::Triangle, 110.0f);
  bass.Gain = 0.5f;
  bass.Env = Envelope{0.01f, 0.3f, 0.7f, 0.4f};
  seq.Line(bass, "C3 B2 Bb2 A2 - - - .", 0, 0, 0.9f);
  Voice low = MakeVoice(Wave::Sine, 55.0f);
  low.Gain = 0.5f;
  low.Env = Envelope{0.05f, 0.6f, 0.5f, 0.5f};
  // Enters at step 3, 1 s in, together with the last note of both lines. At 55 Hz it lies an
  // octave below the bass's A2.
  s.Play(low, 3.0f * seq.StepSeconds(), 0.9f);
  s.Echo(0.2f, 0.3f, 0.2f);
  return Finish(s, kEffectPeak);
}

std::vector<std::int16_t> GroundThump() {
  Synth s(0.45f);
  Voice body = MakeVoice(Wave::Sine, 95.0f, 38.0f);
  body.Gain = 1.0f;
  body.Env = Perc(0.3f);
  s.Play(body, 0.0f, 0.3f);
  Voice dust = MakeVoice(Wave::Noise, kWhiteNoise);
  dust.Gain = 0.5f;
  dust.Env = Envelope{0.005f, 0.3f, 0.0f, 0.05f};
  // A low and falling cutoff keeps the noise dull, so it reads as dirt under the thump and not as
  // a slap.
  dust.CutoffHz = 900.0f;
  dust.CutoffEndHz = 200.0f;
  s.Play(dust, 0.0f, 0.33f);
  s.Drive(1.5f);
  return Finish(s, kEffectPeak);
}

// ---- music ----

struct Chord {
  // 45 is A2, for example. The bass plays this number as it is, and the other parts add semitones
  // to it.
  int Root;  // MIDI number of the bass root
  bool IsMinor;
};

// Runs the independent parts of a recipe (the buses of a song), on threads when allowed.
// Each part writes only its own buffer, and every buffer has its own noise seed, so the result
// does not depend on the order the parts run in.
void RunParts(const std::vector<std::function<void()>>& parts, bool isParallel) {
  if (!isParallel) {
    for (const auto& part : parts) part();
    return;
  }
  std::vector<std::future<void>> pending;
  // Part 0 is kept for the calling thread, so the list must not be empty in this mode. The lambdas
  // refer to locals of the caller, which is why this function may not return before all of them
  // are done.
  for (std::size_t i = 1; i < parts.size(); ++i)
    pending.push_back(std::async(std::launch::async, parts[i]));
  parts[0]();
  // Waits for each part and rethrows an exception that a part has thrown.
  for (auto& p : pending) p.get();
}

// An energetic minor-key rock loop: 16 bars at 150 BPM (25.6 s). Intro with drums, bass and
// arpeggio; a theme; a lift with power chords; the theme again ending on the dominant so the
// loop falls back into its first bar.
std::vector<std::int16_t> FightMusic(bool isParallel) {
  constexpr float kBpm = 150.0f;
  constexpr int kBars = 16;
  constexpr int kSteps = kBars * 16;
  constexpr float kFade = 0.4f;
  // 256 sixteenths at 150 BPM: 256 * 60 / 150 / 4 = 25.6 s. The buffers are 0.4 s longer to give
  // the crossfade its tail.
  const float loopSeconds = static_cast<float>(kSteps) * 60.0f / kBpm / 4.0f;
  const float total = loopSeconds + kFade;
  const Chord am{45, true}, f{41, false}, c{48, false}, g{43, false}, em{40, true}, e{40, false};
  // One chord per bar, and every accompanying part reads it. The last bar is E major, matching the
  // G#5 in the tune, and leads back to the A minor of the first bar.
  const Chord bars[kBars] = {am, f, c, g, am, f, c, g, f, g, em, am, am, f, g, e};

  // One buffer for each part below. Two parts sharing one would race when they run on threads.
  Synth drums(total), hats(total), bass(total), arp(total), lead(total), guitar(total);

  Voice kick = MakeVoice(Wave::Sine, 150.0f, 45.0f);
  kick.SweepSeconds = 0.07f;
  kick.Gain = 1.0f;
  kick.Env = Perc(0.22f);
  Voice snare = MakeVoice(Wave::Noise, kWhiteNoise);
  snare.Gain = 0.55f;
  snare.Env = Perc(0.16f);
  snare.CutoffHz = 7000.0f;
  snare.CutoffEndHz = 3000.0f;
  Voice snareBody = MakeVoice(Wave::Triangle, 200.0f, 150.0f);
  snareBody.Gain = 0.45f;
  snareBody.Env = Perc(0.08f);
  // The cymbals are filtered per note: the same sound as a pass over the bus, for the few
  // seconds they actually sound instead of the whole song.
  Voice hat = MakeVoice(Wave::Noise, kWhiteNoise);
  hat.HighPassHz = 6000.0f;
  hat.Gain = 0.35f;
  hat.Env = Perc(0.035f);
  Voice crash = MakeVoice(Wave::Noise, kWhiteNoise);
  crash.HighPassHz = 6000.0f;
  crash.Gain = 0.3f;
  crash.Env = Perc(1.2f);
  Voice bassVoice = MakeVoice(Wave::Saw, 110.0f);
  bassVoice.Gain = 0.5f;
  bassVoice.DetuneCents = 7.0f;
  bassVoice.Env = Envelope{0.002f, 0.12f, 0.55f, 0.03f};
  bassVoice.CutoffHz = 1100.0f;
  bassVoice.CutoffEndHz = 450.0f;
  Voice arpVoice = MakeVoice(Wave::Square, 440.0f);
  arpVoice.Duty = 0.25f;
  arpVoice.Gain = 0.2f;
  arpVoice.Env = Envelope{0.002f, 0.06f, 0.3f, 0.02f};
  arpVoice.CutoffHz = 5000.0f;
  Voice power = MakeVoice(Wave::Saw, 110.0f);
  power.Gain = 0.3f;
  power.DetuneCents = 11.0f;
  power.Env = Envelope{0.003f, 0.15f, 0.35f, 0.04f};
  power.CutoffHz = 2200.0f;
  power.CutoffEndHz = 900.0f;
  Voice leadVoice = MakeVoice(Wave::Square, 440.0f);
  leadVoice.Duty = 0.5f;
  leadVoice.Gain = 0.32f;
  leadVoice.DetuneCents = 6.0f;
  leadVoice.Env = Envelope{0.005f, 0.1f, 0.7f, 0.06f};
  leadVoice.CutoffHz = 4200.0f;
  leadVoice.VibratoHz = 5.5f;
  leadVoice.VibratoCents = 14.0f;

  const std::vector<std::function<void()>> parts = {
      [&] {
        Sequencer d(drums, kBpm, 4, kSteps);
        for (int bar = 0; bar < kBars; ++bar) {
          const int at = bar * 16;
          // True for bars 3, 7, 11 and 15 counted from 0, the last bar of each group of four.
          const bool isFillBar = bar % 4 == 3;
          d.Hits(kick, isFillBar ? "x.....x.x.x....." : "x.....x.x.....x.", at, 0.22f);
          d.Hits(snare, isFillBar ? "....x.......x.xx" : "....x.......x...", at, 0.16f);
          d.Hits(snareBody, isFillBar ? "....x.......x.xx" : "....x.......x...", at, 0.08f);
        }
      },
      [&] {
        Sequencer h(hats, kBpm, 4, kSteps);
        for (int bar = 0; bar < kBars; ++bar) {
          h.Hits(hat, "xoxoxoxoxoxoxoxo", bar * 16, 0.035f);
          // Crashes fall on bars 4, 8 and 12, where a new section starts.
          if (bar % 4 == 0 && bar > 0) h.Hits(crash, "x", bar * 16, 1.2f);
        }
      },
      [&] {
        Sequencer b(bass, kBpm, 4, kSteps);
        // Semitones above the root for eight eighth notes; they stand on even steps because the
        // grid is in sixteenths. Over A (45) the bar is 45 45 57 45 52 45 57 52.
        constexpr int kBassOffsets[8] = {0, 0, 12, 0, 7, 0, 12, 7};
        for (int bar = 0; bar < kBars; ++bar) {
          for (int i = 0; i < 8; ++i) {
            b.Note(bassVoice, static_cast<float>(bars[bar].Root + kBassOffsets[i]),
                   static_cast<float>(bar * 16 + i * 2), 2.0f, 0.8f);
          }
        }
      },
      [&] {
        Sequencer a(arp, kBpm, 4, kSteps);
        for (int bar = 0; bar < kBars; ++bar) {
          int arpRoot = bars[bar].Root + 24;
          // Keeps the arpeggio in one register: C would start at 48 + 24 = 72 and drops to 60,
          // while A stays at 69. All roots end up between 60 and 69.
          if (arpRoot > 70) arpRoot -= 12;
          // The third is the one tone that depends on the chord's kind, 3 semitones for minor and
          // 4 for major. A minor gives 69 72 76 81, played four times in a bar.
          const int tones[4] = {0, bars[bar].IsMinor ? 3 : 4, 7, 12};
          for (int i = 0; i < 16; ++i) {
            a.Note(arpVoice, static_cast<float>(arpRoot + tones[i % 4]),
                   static_cast<float>(bar * 16 + i), 1.0f, 0.7f);
          }
        }
        // A sixteenth lasts 0.1 s here, so the 0.3 s delay falls three steps later, on the grid. A
        // new tempo needs a new delay, here and for the lead.
        arp.Echo(0.3f, 0.25f, 0.3f);
      },
      [&] {
        Sequencer gt(guitar, kBpm, 4, kSteps);
        constexpr int kPowerSteps[6] = {0, 3, 6, 8, 11, 14};
        for (int bar = 8; bar < kBars; ++bar) {
          for (const int step : kPowerSteps) {
            // An octave above the bass root and the fifth above that. With no third, the same two
            // offsets fit major and minor chords.
            const int notes[2] = {bars[bar].Root + 12, bars[bar].Root + 19};
            gt.Chord(power, notes, 2, bar * 16 + step, 2, 0.8f);
          }
        }
        guitar.Drive(3.0f);
        // Follows the drive, because it has to soften the harsh overtones that the drive creates.
        guitar.LowPass(3500.0f);
      },
      [&] {
        // Steps are eighths here, so positions are bar * 8 and not bar * 16 as in the other parts.
        // The three lines start at bars 4, 8 and 12, and each fills exactly four bars with 32
        // steps.
        Sequencer l(lead, kBpm, 2, kSteps / 2);  // eighth notes, 8 to a bar
        l.Line(leadVoice,
               "A4 - C5 - E5 - D5 C5 | A4 - - - F4 G4 A4 C5 | G4 - E5 - D5 - C5 D5 | B4 - - - G4 - "
               "A4 B4",
               4 * 8);
        l.Line(leadVoice,
               "C6 - A5 - F5 - A5 C6 | B5 - G5 - D5 - G5 B5 | B5 - G5 - E5 - G5 B5 | A5 - - - - - "
               "E5 G5",
               8 * 8);
        l.Line(leadVoice,
               "A4 - C5 - E5 - A5 - | G5 F5 E5 - C5 - A4 - | B4 - D5 - G5 - F5 E5 | G#5 - - - E5 - "
               "B4 -",
               12 * 8);
        lead.Echo(0.3f, 0.3f, 0.25f);
      },
  };
  RunParts(parts, isParallel);

  // The drum bus becomes the mix: one less 25 s buffer to clear and fill.
  Synth& mix = drums;
  // Sets the level of the drums themselves. It has to run before the other buses are mixed in, or
  // it would scale them as well.
  for (float& s : mix.Samples()) s *= 0.9f;
  mix.MixIn(hats, 0.5f);
  mix.MixIn(bass, 0.75f);
  mix.MixIn(arp, 0.35f);
  mix.MixIn(guitar, 0.35f);
  mix.MixIn(lead, 0.6f);
  mix.Drive(1.2f);
  return FinishLoop(mix, kMusicPeak, kFade);
}

// A calm major-seventh loop for the menus: 8 bars at 96 BPM (20 s) of pads, plucked arpeggio,
// round bass, soft shaker and a simple tune in the second half.
std::vector<std::int16_t> MenuMusic(bool isParallel) {
  constexpr float kBpm = 96.0f;
  constexpr int kBars = 8;
  constexpr int kSteps = kBars * 16;
  constexpr float kFade = 0.5f;
  // 128 sixteenths at 96 BPM make 20 s, and the half second of fade is rendered on top.
  const float loopSeconds = static_cast<float>(kSteps) * 60.0f / kBpm / 4.0f;
  const float total = loopSeconds + kFade;
  // Four chords, F major seventh, G, E minor seventh and A minor seventh, as MIDI notes from low
  // to high. The eight bars go through them twice by `bar % 4`.
  const int voicings[4][4] = {
      {53, 57, 60, 64}, {55, 59, 62, 67}, {52, 55, 59, 62}, {57, 60, 64, 67}};
  // The bass note for each chord above, an octave below its lowest tone; edit the two tables
  // together.
  const int roots[4] = {41, 43, 40, 45};

  Synth pads(total), keys(total), low(total), perc(total), tune(total);

  Voice pad = MakeVoice(Wave::Triangle, 440.0f);
  pad.Gain = 0.14f;
  pad.DetuneCents = 10.0f;
  // The 0.9 s release lets each chord ring on under the slow 0.6 s attack of the next, so the bars
  // melt into each other.
  pad.Env = Envelope{0.6f, 0.6f, 0.7f, 0.9f};
  pad.CutoffHz = 1800.0f;
  Voice pluck = MakeVoice(Wave::Sine, 440.0f);
  pluck.Gain = 0.22f;
  pluck.DetuneCents = 4.0f;
  pluck.Env = Envelope{0.002f, 0.35f, 0.0f, 0.1f};
  Voice bassVoice = MakeVoice(Wave::Sine, 110.0f);
  bassVoice.Gain = 0.55f;
  bassVoice.Env = Envelope{0.01f, 0.3f, 0.6f, 0.2f};
  Voice shaker = MakeVoice(Wave::Noise, kWhiteNoise);
  shaker.HighPassHz = 2500.0f;
  shaker.Gain = 0.2f;
  shaker.Env = Envelope{0.01f, 0.05f, 0.0f, 0.01f};
  Voice softKick = MakeVoice(Wave::Sine, 110.0f, 50.0f);
  softKick.SweepSeconds = 0.06f;
  softKick.Gain = 0.55f;
  softKick.Env = Perc(0.2f);
  Voice flute = MakeVoice(Wave::Sine, 440.0f);
  flute.Gain = 0.3f;
  flute.DetuneCents = 3.0f;
  flute.Env = Envelope{0.04f, 0.2f, 0.7f, 0.25f};
  flute.VibratoHz = 5.0f;
  flute.VibratoCents = 12.0f;

  const std::vector<std::function<void()>> parts = {
      [&] {
        Sequencer p(pads, kBpm, 4, kSteps);
        for (int bar = 0; bar < kBars; ++bar)
          p.Chord(pad, voicings[bar % 4], 4, bar * 16, 16, 0.9f);
      },
      [&] {
        Sequencer k(keys, kBpm, 4, kSteps);
        // Positions in the chord, not semitones: up, back and up again. The first bar plays 65 69
        // 72 76 72 69 72 76, an octave above the pads.
        constexpr int kArpOrder[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int bar = 0; bar < kBars; ++bar) {
          for (int i = 0; i < 8; ++i) {
            k.Note(pluck, static_cast<float>(voicings[bar % 4][kArpOrder[i]] + 12),
                   static_cast<float>(bar * 16 + i * 2), 2.0f, 0.9f);
          }
        }
        // A sixteenth is 0.156 s at this tempo, so 0.47 s is three of them and the repeats stay on
        // the grid. The tune uses the same delay.
        keys.Echo(0.47f, 0.35f, 0.35f);
      },
      [&] {
        Sequencer b(low, kBpm, 4, kSteps);
        for (int bar = 0; bar < kBars; ++bar) {
          const int root = roots[bar % 4];
          const int at = bar * 16;
          b.Note(bassVoice, static_cast<float>(root), static_cast<float>(at), 8.0f, 0.9f);
          // Root for 8 steps, fifth for 6 and octave for 2 add up to the 16 of the bar, leaving no
          // gap in the bass.
          b.Note(bassVoice, static_cast<float>(root + 7), static_cast<float>(at + 8), 6.0f, 0.9f);
          b.Note(bassVoice, static_cast<float>(root + 12), static_cast<float>(at + 14), 2.0f, 0.9f);
        }
      },
      [&] {
        Sequencer s(perc, kBpm, 4, kSteps);
        for (int bar = 0; bar < kBars; ++bar) {
          s.Hits(shaker, "o.x.o.x.o.x.o.x.", bar * 16, 0.05f);
          s.Hits(softKick, "x.......x.......", bar * 16, 0.2f);
        }
      },
      [&] {
        Sequencer t(tune, kBpm, 2, kSteps / 2);
        t.Line(flute,
               "A4 - C5 - E5 - - - | D5 - B4 - G4 - - - | B4 - D5 - E5 - - - | E5 - - - C5 - - .",
               4 * 8, 0, 0.95f);
        tune.Echo(0.47f, 0.3f, 0.3f);
      },
  };
  RunParts(parts, isParallel);

  Synth& mix = low;
  // The bass buffer doubles as the mix here, so its own level has to be set before the others are
  // added.
  for (float& s : mix.Samples()) s *= 0.7f;
  mix.MixIn(pads, 0.8f);
  mix.MixIn(keys, 0.6f);
  mix.MixIn(perc, 0.5f);
  mix.MixIn(tune, 0.6f);
  mix.LowPass(9000.0f);
  // The peak comes to 0.51, so the menu music sits under the fight music at the same volume
  // setting.
  return FinishLoop(mix, kMusicPeak * 0.85f, kFade);
}

// A table row: the clip's public name and loop flag with the function that renders it. The flag
// passed to Build allows extra threads, and just the two music recipes make use of it.
struct Recipe {
  GameClipInfo Info;
  std::function<std::vector<std::int16_t>(bool isParallel)> Build;
};

// Built on first use and never changed afterwards, so threads can read it freely. The order of
// rows matters: results are stored by index, the names go into the cache key in this order, and
// AddTo starts from the end. A long new recipe therefore belongs near the bottom.
const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = {
      {{"atk_1", false}, [](bool) { return Swing(0); }},
      {{"atk_2", false}, [](bool) { return Swing(1); }},
      {{"atk_3", false}, [](bool) { return Swing(2); }},
      {{"atk_4", false}, [](bool) { return Swing(3); }},
      {{"hit_1", false}, [](bool) { return Impact(1.0f, 1.0f); }},
      {{"hit_2", false}, [](bool) { return Impact(0.82f, 0.8f); }},
      {{"hit_3", false}, [](bool) { return Impact(1.2f, 1.3f); }},
      {{"block", false}, [](bool) { return BlockClank(); }},
      {{"counter", false}, [](bool) { return CounterFlash(); }},
      {{"dash", false}, [](bool) { return DashWhoosh(); }},
      {{"teleport", false}, [](bool) { return TeleportZip(); }},
      {{"charge_start", false}, [](bool) { return ChargeStart(); }},
      {{"charge_hum", true}, [](bool) { return ChargeHum(); }},
      {{"ki_blast", false}, [](bool) { return KiBlast(); }},
      {{"beam_roar", true}, [](bool) { return BeamRoar(); }},
      {{"surja", false}, [](bool) { return Surja(); }},
      {{"explosion", false}, [](bool) { return Explosion(1.4f, kLoudPeak); }},
      {{"explosion_small", false}, [](bool) { return Explosion(0.6f, kEffectPeak); }},
      {{"ground_thump", false}, [](bool) { return GroundThump(); }},
      {{"coin", false}, [](bool) { return CoinChime(); }},
      {{"hp_pickup", false}, [](bool) { return HpPickup(); }},
      {{"menu_click", false}, [](bool) { return MenuClick(); }},
      {{"scroll_snap", false}, [](bool) { return ScrollSnap(); }},
      {{"daily_bonus", false}, [](bool) { return DailyBonusFanfare(); }},
      {{"level_complete", false}, [](bool) { return LevelCompleteJingle(); }},
      {{"game_over", false}, [](bool) { return GameOverSting(); }},
      {{"music_fight", true}, FightMusic},
      {{"music_menu", true}, MenuMusic},
  };
  return recipes;
}

}  // namespace

// Derived from the recipe table, so a clip added there appears here without a second edit.
const std::vector<GameClipInfo>& GameClips::List() {
  static const std::vector<GameClipInfo> list = [] {
    std::vector<GameClipInfo> out;
    for (const Recipe& r : Recipes()) out.push_back(r.Info);
    return out;
  }();
  return list;
}

void GameClips::AddTo(eng::ClipLibrary& library, unsigned threadCount) {
  const auto& recipes = Recipes();
  // Sized in full before any thread starts. Each index is taken by one worker, so the slots can be
  // written without a lock.
  std::vector<std::vector<std::int16_t>> results(recipes.size());
  // The two music loops are most of the work; a few threads taking recipes in turn, and the
  // songs rendering their parts side by side, cut the start-up wait to a fraction.
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureMutex;
  auto worker = [&] {
    // Back to front: the long music recipes sit at the end and should start first.
    for (std::size_t taken = next++; taken < recipes.size(); taken = next++) {
      // With 28 recipes the first two tickets give indices 27 and 26, the two songs, and the short
      // effects fill in behind them.
      const std::size_t i = recipes.size() - 1 - taken;
      // An exception that left a thread's function would end the program, so it is kept here. Only
      // the first is stored, and the workers go on with the remaining recipes.
      try {
        results[i] = recipes[i].Build(threadCount > 1);
      } catch (...) {
        const std::lock_guard lock(failureMutex);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  // 0 means choose for the machine. hardware_concurrency may itself return 0 when it does not
  // know, which becomes 1; 8 cores are capped at 4. This must be settled before a worker starts,
  // because the workers read threadCount by reference.
  if (threadCount == 0)
    threadCount = std::min(4u, std::max(1u, std::thread::hardware_concurrency()));
  // Overrides an explicit count too. With 1, the songs also render their parts in sequence, so no
  // thread is started at all.
  if (!eng::WorkerThreads::IsAvailable()) threadCount = 1;
  std::vector<std::thread> threads;
  // Counts from 1 because the calling thread works as well: a count of 4 starts three threads.
  for (unsigned i = 1; i < threadCount; ++i) threads.emplace_back(worker);
  worker();
  // All workers have to be finished before `failure` and the results are read, since neither is
  // locked from here on.
  for (auto& t : threads) t.join();
  // Thrown before the first Add, so a failed render leaves the caller's library as it was.
  if (failure) std::rethrow_exception(failure);
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    // Added by one thread in table order, so the library's order does not depend on which recipe
    // finished first. The samples are moved, not copied.
    library.Add(std::string(recipes[i].Info.Name), std::move(results[i]), recipes[i].Info.IsLoop);
  }
}

eng::ClipLibrary GameClips::CreateLibrary() {
  eng::ClipLibrary library;
  AddTo(library);
  return library;
}

// The build hashes the code the sounds are made by (this file, the synthesiser, the sequencer)
// with the compiler and its flags.
#ifndef TORVIK_SOUND_RECIPES
#error "TORVIK_SOUND_RECIPES (a hash of the sound recipes) is set by the build"
#endif

// Chains one hash through the recipe hash, the sample rate and each clip's name and loop flag,
// every step starting from the key so far. Adding, renaming or reordering clips or changing the
// rate gives another key, so an older cache is no longer matched.
std::uint64_t GameClips::RecipeKey() {
  std::uint64_t key = eng::CacheFile::HashText(TORVIK_SOUND_RECIPES);
  const std::int32_t rate = eng::kAudioSampleRate;
  key = eng::CacheFile::Hash(&rate, sizeof rate, key);
  for (const GameClipInfo& info : List()) {
    key = eng::CacheFile::HashText(info.Name, key);
    key = eng::CacheFile::HashText(info.IsLoop ? "loop" : "once", key);
  }
  return key;
}

// The cache is opened under the current key and told which clips and loop flags to expect.
eng::ClipLibrary GameClips::LoadOrCreateLibrary(const std::filesystem::path& cacheDir) {
  const eng::ClipCache cache(cacheDir, RecipeKey());
  std::vector<eng::ClipCache::Expected> expected;
  for (const GameClipInfo& info : List()) expected.push_back({info.Name, info.IsLoop});
  eng::ClipLibrary library;
  // A hit returns before any synthesis; this is the path that keeps later starts short.
  if (cache.Load(expected, library)) return library;
  AddTo(library);
  // Failing to save only skips the log line. The library is complete in memory and is returned
  // either way, and the next start renders again.
  if (cache.Save(library)) eng::Log::Info("sounds cached in " + cache.Path().string());
  return library;
}

}  // namespace torvik
