/*
 * Renders notes into one float buffer, shapes the buffer and converts it to 16-bit samples. Play
 * turns a Voice into a Note of sample counts and per-sample factors, then picks the RenderNote
 * instance for its wave, which adds to what is already there, so overlapping notes sum. The
 * effects rewrite the buffer in place, so their order changes the result. The noise state runs on
 * from note to note, so a noise note's samples depend on the noise rendered before it.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr int kSineTableSize = 4096;
// Filter coefficients and vibrato change slowly; refreshing them every few samples keeps
// exp/sin out of the per-sample loop, which is most of the start-up cost otherwise.
constexpr int kControlInterval = 16;

// The extra last entry lets SineOf read i + 1 at the final index without wrapping.
const std::array<float, kSineTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kSineTableSize + 1> t{};
    for (int i = 0; i <= kSineTableSize; ++i) {
      t[i] = std::sin(kTwoPi * static_cast<float>(i) / kSineTableSize);
    }
    return t;
  }();
  return table;
}

float SineOf(float phase) {  // phase in [0, 1)
  const auto& table = SineTable();
  // Phase 0.1 gives x = 409.6, which blends entries 409 and 410 with weight 0.6. A phase of 1
  // would read past the table, so callers wrap it first.
  const float x = phase * kSineTableSize;
  const int i = static_cast<int>(x);
  const float f = x - static_cast<float>(i);
  return table[i] + (table[i + 1] - table[i]) * f;
}

// Removes most of the aliasing of the hard edges of saw and square waves.
float PolyBlep(float t, float dt) {
  // Just after the jump the correction climbs from -1 to 0 within one step of phase; just before
  // it, the other branch climbs from 0 to 1. Subtracted from a saw, both sides of the jump meet at
  // 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

float OnePoleCoefficient(float hz, int sampleRate) {
  // A coefficient of 1 makes the low-pass follow its input exactly, so a cutoff of 0 means no
  // filtering there.
  if (hz <= 0.0f) return 1.0f;
  const float c = 1.0f - std::exp(-kTwoPi * hz / static_cast<float>(sampleRate));
  return std::clamp(c, 0.0f, 1.0f);
}

// Level of the attack/decay/sustain part at sample i of the gate.
float GateLevel(const Envelope& env, float t) {
  // Time is in seconds here, whereas LevelAt counts samples; both must describe the same curve or
  // the release would start with a jump.
  if (env.Attack > 0.0f && t < env.Attack) return t / env.Attack;
  const float afterAttack = t - env.Attack;
  if (env.Decay > 0.0f && afterAttack < env.Decay) {
    // The fall is quadratic, fast at first: with Sustain 0.5, halfway through the decay the level
    // is 0.5 + 0.5 * 0.25 = 0.625.
    const float u = 1.0f - afterAttack / env.Decay;
    return env.Sustain + (1.0f - env.Sustain) * u * u;
  }
  return env.Sustain;
}

// A rational tanh: the same warm saturation at a fraction of the cost.
float SoftClip(float x) {
  // The formula reaches exactly 1 at x = 3 (3 * 36 / 108), so the limit joins it without a step.
  if (x > 3.0f) return 1.0f;
  if (x < -3.0f) return -1.0f;
  const float x2 = x * x;
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

}  // namespace

// Note 69 is 440 Hz, and each 12 notes up doubles the frequency.
float MidiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

Synth::Synth(float seconds, int sampleRate)
    : _samples(static_cast<std::size_t>(std::max(0.0f, seconds) * sampleRate), 0.0f),
      _sampleRate(sampleRate) {}

namespace {

// Everything about a note that does not change sample to sample.
struct Note {
  // Borrowed from the synth's sample buffer for the length of one Play call.
  float* Out;
  int Size;
  // Can be negative when a note begins before the buffer; RenderNote then skips writing the early
  // samples.
  int Start;
  int GateSamples;
  int ReleaseSamples;
  int AttackSamples;
  int DecaySamples;
  float InvAttack, InvDecay, InvRelease;
  float Sustain;
  // Level reached when the gate closes. A 0.1 s attack cut off after 0.05 s releases from 0.5, not
  // from the sustain level.
  float ReleaseFrom;
  float Hz;
  float SweepRatio;
  int SweepSamples;
  float CutoffStart, CutoffStep;  // cutoff at the start, change per control block
  bool IsFiltered;
  float HighPassCoefficient;  // 0: no high-pass
  float Detune;
  bool HasSecond;
  float Duty;
  float Gain;
  float VibratoStep;  // LFO phase advance per control block
  float VibratoCents;
  float SampleRate;
  bool IsWrapping;
};

// The state must not be zero: the shifts would keep it zero and the result would stay at -1.
float XorShift(std::uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<float>(state) * (2.0f / 4294967295.0f) - 1.0f;
}

template <Wave W>
[[gnu::always_inline]] inline float Oscillator(float phase, float dt, float duty) {
  if constexpr (W == Wave::Sine) {
    return SineOf(phase);
  } else if constexpr (W == Wave::Square) {
    // Shifts the phase so that its wrap falls on the falling edge at phase == duty, which lets the
    // same correction smooth both edges.
    float q = phase + 1.0f - duty;
    if (q >= 1.0f) q -= 1.0f;
    // A narrow pulse spends most of its time low; taking away its mean keeps the mix centred.
    return (phase < duty ? 1.0f : -1.0f) + PolyBlep(phase, dt) - PolyBlep(q, dt) -
           (2.0f * duty - 1.0f);
  } else if constexpr (W == Wave::Saw) {
    return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
  } else if constexpr (W == Wave::Triangle) {
    return 1.0f - 4.0f * std::fabs(phase - 0.5f);
  } else {
    return 0.0f;
  }
}

// Envelope level at sample i of a note.
float LevelAt(const Note& n, int i) {
  if (i < n.GateSamples) {
    if (i < n.AttackSamples) return static_cast<float>(i) * n.InvAttack;
    if (i < n.AttackSamples + n.DecaySamples) {
      const float u = 1.0f - static_cast<float>(i - n.AttackSamples) * n.InvDecay;
      return n.Sustain + (1.0f - n.Sustain) * u * u;
    }
    return n.Sustain;
  }
  // Falls in a straight line to 0 at the end of the release; the max guards against a tiny
  // negative from rounding.
  return std::max(0.0f,
                  n.ReleaseFrom * (1.0f - static_cast<float>(i - n.GateSamples) * n.InvRelease));
}

template <Wave W>
void RenderNote(const Note& n, std::uint32_t& noiseState) {
  const int total = n.GateSamples + n.ReleaseSamples;
  // Two oscillators at half gain together peak no higher than one at full gain.
  const float secondGain = n.HasSecond ? 0.5f : 1.0f;
  const float gain = n.Gain * secondGain;
  float hz = n.Hz;
  float phase = 0.0f;
  float phase2 = 0.25f;  // offset so the two oscillators do not start in step
  float held = 0.0f;
  float filtered = 0.0f;
  float lowPart = 0.0f;
  float coefficient = 1.0f;
  float vibratoMul = 1.0f;
  float cutoff = n.CutoffStart;
  float lfoPhase = 0.0f;
  float level = 0.0f;
  float levelStep = 0.0f;
  const float invRate = 1.0f / n.SampleRate;
  const float nyquist = n.SampleRate * 0.5f;
  // Notes starting before the buffer skip ahead; the rest run to the end, or wrap.
  const int first = std::max(0, -n.Start);
  // In a buffer of 1000, a note of 300 samples starting at 900 stops after 100, or when wrapping
  // puts the other 200 at the buffer's start.
  const int last = n.IsWrapping ? total : std::min(total, n.Size - n.Start);

  // Starts at 0 even when the first samples are not written, so that phase, filters, sweep and
  // noise have moved on properly by the first audible one.
  for (int i = 0; i < last; ++i) {
    if (i % kControlInterval == 0) {
      // Slow-moving values are refreshed per block; the envelope is a straight line inside a
      // block, which is inaudible at 16 samples and keeps its branches out of the inner loop.
      if (n.IsFiltered) {
        coefficient = OnePoleCoefficient(cutoff, static_cast<int>(n.SampleRate));
        cutoff += n.CutoffStep;
      }
      if (n.VibratoCents != 0.0f) {
        vibratoMul = std::exp2(n.VibratoCents * SineOf(lfoPhase) * (1.0f / 1200.0f));
        lfoPhase += n.VibratoStep;
        lfoPhase -= std::floor(lfoPhase);
      }
      level = LevelAt(n, i);
      const int blockEnd = std::min(total, i + kControlInterval);
      // The block end is capped at the note's end, and i is always below it, so the divisor is at
      // least 1.
      levelStep = (LevelAt(n, blockEnd) - level) / static_cast<float>(blockEnd - i);
    }
    const float f = hz * vibratoMul;
    // The cap at half a cycle per sample also means one subtraction is enough to bring a phase
    // back below 1, as SineOf needs.
    const float dt = std::min(0.5f, f * invRate);
    float value;
    if constexpr (W == Wave::Noise) {
      phase += dt;
      // Noise holds each random value for one cycle, so pitch sets its brightness: 12000 Hz at a
      // rate of 48000 draws a new value every 4 samples. From half the sample rate up, each sample
      // gets its own.
      if (phase >= 1.0f || f >= nyquist) {
        phase -= std::floor(phase);
        held = XorShift(noiseState);
      }
      value = held;
    } else {
      value = Oscillator<W>(phase, dt, n.Duty);
      phase += dt;
      if (phase >= 1.0f) phase -= 1.0f;
      if (n.HasSecond) {
        const float dt2 = std::min(0.5f, dt * n.Detune);
        value += Oscillator<W>(phase2, dt2, n.Duty);
        phase2 += dt2;
        if (phase2 >= 1.0f) phase2 -= 1.0f;
      }
    }
    if (n.IsFiltered) {
      filtered += coefficient * (value - filtered);
      value = filtered;
    }
    // What a low-pass lets through is taken away, leaving the highs.
    if (n.HighPassCoefficient > 0.0f) {
      lowPart += n.HighPassCoefficient * (value - lowPart);
      value -= lowPart;
    }
    if (i >= first) {
      int index = n.Start + i;
      // A remainder, not one subtraction, because a wrapped note may be longer than the whole
      // buffer.
      if (index >= n.Size) index %= n.Size;
      n.Out[index] += value * level * gain;
    }
    level += levelStep;
    // Past the sweep the frequency stays where it arrived, at the end pitch.
    if (i < n.SweepSamples) hz *= n.SweepRatio;
  }
}

}  // namespace

void Synth::Play(const Voice& voice, float atSeconds, float gateSeconds, bool isWrapping) {
  const int size = static_cast<int>(_samples.size());
  // The sweep ratio divides by StartHz, so a voice without a positive pitch is dropped silently,
  // noise included.
  if (size == 0 || voice.StartHz <= 0.0f) return;
  const float sr = static_cast<float>(_sampleRate);
  Note n{};
  n.Out = _samples.data();
  n.Size = size;
  n.Start = static_cast<int>(std::lround(atSeconds * sr));
  // At least one sample each for gate and release keeps the later divisions by the release and
  // total lengths valid.
  n.GateSamples = std::max(1, static_cast<int>(gateSeconds * sr));
  n.ReleaseSamples = std::max(1, static_cast<int>(voice.Env.Release * sr));
  const int total = n.GateSamples + n.ReleaseSamples;
  n.AttackSamples = std::max(0, static_cast<int>(voice.Env.Attack * sr));
  n.DecaySamples = std::max(0, static_cast<int>(voice.Env.Decay * sr));
  n.InvAttack = n.AttackSamples > 0 ? 1.0f / static_cast<float>(n.AttackSamples) : 0.0f;
  n.InvDecay = n.DecaySamples > 0 ? 1.0f / static_cast<float>(n.DecaySamples) : 0.0f;
  n.InvRelease = 1.0f / static_cast<float>(n.ReleaseSamples);
  n.Sustain = voice.Env.Sustain;
  n.ReleaseFrom = GateLevel(voice.Env, static_cast<float>(n.GateSamples) / sr);
  const float endHz = voice.EndHz > 0.0f ? voice.EndHz : voice.StartHz;
  n.Hz = voice.StartHz;
  // Without a sweep time, the glide covers the whole note, release included.
  const float sweep =
      voice.SweepSeconds > 0.0f ? voice.SweepSeconds * sr : static_cast<float>(total);
  n.SweepSamples = static_cast<int>(sweep);
  // A factor applied once per sample, so pitch moves evenly in octaves: 440 to 880 Hz over 1000
  // samples multiplies by 2^(1/1000) each time.
  n.SweepRatio = std::pow(endHz / voice.StartHz, 1.0f / std::max(1.0f, sweep));
  n.IsFiltered = voice.CutoffHz > 0.0f;
  // Zero marks the filter as off. The coefficient function returns 1 for a cutoff of 0, which
  // would subtract the entire signal.
  n.HighPassCoefficient =
      voice.HighPassHz > 0.0f ? OnePoleCoefficient(voice.HighPassHz, _sampleRate) : 0.0f;
  const float cutoffEnd = voice.CutoffEndHz > 0.0f ? voice.CutoffEndHz : voice.CutoffHz;
  n.CutoffStart = voice.CutoffHz;
  // Linear in Hz, per block of 16 samples: 2000 down to 400 Hz over 1600 samples is -16 Hz a
  // block.
  n.CutoffStep = (cutoffEnd - voice.CutoffHz) * kControlInterval / static_cast<float>(total);
  n.Detune = std::pow(2.0f, voice.DetuneCents / 1200.0f);
  n.HasSecond = voice.DetuneCents != 0.0f && voice.Shape != Wave::Noise;
  n.Duty = std::clamp(voice.Duty, 0.05f, 0.95f);
  n.Gain = voice.Gain;
  n.VibratoCents = voice.VibratoHz > 0.0f ? voice.VibratoCents : 0.0f;
  n.VibratoStep = voice.VibratoHz * kControlInterval / sr;
  n.SampleRate = sr;
  n.IsWrapping = isWrapping;
  switch (voice.Shape) {
    case Wave::Sine:
      RenderNote<Wave::Sine>(n, _noiseState);
      break;
    case Wave::Square:
      RenderNote<Wave::Square>(n, _noiseState);
      break;
    case Wave::Saw:
      RenderNote<Wave::Saw>(n, _noiseState);
      break;
    case Wave::Triangle:
      RenderNote<Wave::Triangle>(n, _noiseState);
      break;
    case Wave::Noise:
      RenderNote<Wave::Noise>(n, _noiseState);
      break;
  }
}

void Synth::LowPass(float hz) {
  const float c = OnePoleCoefficient(hz, _sampleRate);
  float y = 0.0f;
  for (float& s : _samples) {
    y += c * (s - y);
    s = y;
  }
}

void Synth::HighPass(float hz) {
  const float c = OnePoleCoefficient(hz, _sampleRate);
  float low = 0.0f;
  for (float& s : _samples) {
    low += c * (s - low);
    s -= low;
  }
}

void Synth::Drive(float amount) {
  if (amount <= 0.0f) return;
  // Scales so that a full-scale sample stays at full scale while quieter ones are lifted: at
  // amount 2, a sample of 0.5 becomes about 0.79.
  const float norm = 1.0f / SoftClip(amount);
  for (float& s : _samples) s = SoftClip(s * amount) * norm;
}

void Synth::Echo(float delaySeconds, float feedback, float wet) {
  const std::size_t delay = static_cast<std::size_t>(delaySeconds * _sampleRate);
  if (delay == 0 || delay >= _samples.size()) return;
  std::vector<float> tap(_samples.size(), 0.0f);
  for (std::size_t i = delay; i < _samples.size(); ++i) {
    // Reading the tap's own earlier output makes the echoes repeat: with feedback 0.5 they come
    // back at 1, 0.5 and 0.25 times wet. The buffer does not grow, so echoes past its end are
    // lost.
    tap[i] = _samples[i - delay] + feedback * tap[i - delay];
  }
  for (std::size_t i = 0; i < _samples.size(); ++i) _samples[i] += wet * tap[i];
}

void Synth::Tremolo(float hz, float depth) {
  const float sr = static_cast<float>(_sampleRate);
  for (std::size_t i = 0; i < _samples.size(); ++i) {
    const float phase = std::fmod(hz * static_cast<float>(i) / sr, 1.0f);
    // The gain swings between 1 and 1 - depth, and starts midway because the sine starts at 0.
    _samples[i] *= 1.0f - depth * 0.5f * (1.0f - SineOf(phase));
  }
}

void Synth::MixIn(const Synth& other, float gain, float atSeconds) {
  const std::size_t offset = static_cast<std::size_t>(std::max(0.0f, atSeconds) * _sampleRate);
  // Samples are paired by index with no rate conversion, so both synths need the same sample rate.
  // Whatever passes this buffer's end is dropped.
  for (std::size_t i = 0; i < other._samples.size() && offset + i < _samples.size(); ++i) {
    _samples[offset + i] += other._samples[i] * gain;
  }
}

void Synth::FadeIn(float seconds) {
  const std::size_t n = std::min(_samples.size(), static_cast<std::size_t>(seconds * _sampleRate));
  for (std::size_t i = 0; i < n; ++i) _samples[i] *= static_cast<float>(i) / n;
}

void Synth::FadeOut(float seconds) {
  const std::size_t size = _samples.size();
  const std::size_t n = std::min(size, static_cast<std::size_t>(seconds * _sampleRate));
  // Counts back from the end, so the very last sample becomes 0. With n = 0 the loop does not run
  // and nothing is divided.
  for (std::size_t i = 0; i < n; ++i) _samples[size - 1 - i] *= static_cast<float>(i) / n;
}

void Synth::Normalize(float peak) {
  float loudest = 0.0f;
  for (float s : _samples) loudest = std::max(loudest, std::fabs(s));
  // A practically silent buffer is left alone rather than divided by almost zero.
  if (loudest < 1e-9f) return;
  const float scale = peak / loudest;
  for (float& s : _samples) s *= scale;
}

void Synth::MakeSeamlessLoop(float crossfadeSeconds, float seamSearchSeconds) {
  const std::size_t size = _samples.size();
  const std::size_t fade = static_cast<std::size_t>(crossfadeSeconds * _sampleRate);
  // A crossfade of zero, or of half the buffer or more, leaves the buffer as it was, with no loop
  // treatment.
  if (fade == 0 || fade * 2 >= size) return;
  // The loop comes out shorter by the crossfade, so render that much extra: 10 s with a 1 s fade
  // loops over 9 s.
  const std::size_t length = size - fade;
  // The tail is what would follow the loop's last sample; fading it out over the head makes the
  // jump from the end back to the start continue the signal instead of cutting it.
  for (std::size_t i = 0; i < fade; ++i) {
    // At i = 0 the head is wholly the tail's first sample, the one that followed the new last
    // sample; the original head takes over by the end of the fade.
    const float w = static_cast<float>(i) / static_cast<float>(fade);
    _samples[i] = _samples[i] * w + _samples[length + i] * (1.0f - w);
  }
  _samples.resize(length);

  // Looks for the quietest pair of neighbouring samples near the start and makes it the seam. The
  // limit of length - 1 keeps k inside the buffer, and candidate 0 is the present seam between
  // last and first sample.
  const std::size_t search =
      std::min(length - 1,
               std::max<std::size_t>(1, static_cast<std::size_t>(seamSearchSeconds * _sampleRate)));
  std::size_t best = 0;
  float bestScore = std::fabs(_samples[0]) + std::fabs(_samples[length - 1]);
  for (std::size_t k = 1; k <= search; ++k) {
    const float score = std::fabs(_samples[k]) + std::fabs(_samples[k - 1]);
    if (score < bestScore) {
      bestScore = score;
      best = k;
    }
  }
  // The signal already runs on from end to start, so rotating it moves only the starting point and
  // loses nothing.
  std::rotate(_samples.begin(), _samples.begin() + static_cast<std::ptrdiff_t>(best),
              _samples.end());
}

std::vector<std::int16_t> Synth::ToPcm() const {
  std::vector<std::int16_t> pcm(_samples.size());
  for (std::size_t i = 0; i < _samples.size(); ++i) {
    // Clamped before scaling, since a louder sample would not fit in 16 bits; -1 and 1 become
    // -32767 and 32767.
    const float s = std::clamp(_samples[i], -1.0f, 1.0f);
    pcm[i] = static_cast<std::int16_t>(std::lrint(s * 32767.0f));
  }
  return pcm;
}

}  // namespace eng
