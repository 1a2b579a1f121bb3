#pragma once
// A small offline synthesiser: oscillators with pitch sweeps, ADSR envelopes and a one-pole
// filter per voice, mixed into a mono float buffer that is finished into 16-bit PCM clips.
#include <cstdint>
#include <vector>

namespace eng {

inline constexpr int kAudioSampleRate = 44100;

enum class Wave : std::uint32_t {
  Sine = 0,
  Square = 1,
  Saw = 2,
  Triangle = 3,
  Noise = 4,  // sample-and-hold noise; the voice pitch sets how often it picks a new value
};

// Attack, decay and release in seconds; sustain is a level in 0..1 held while the gate is open.
struct Envelope {
  float Attack = 0.002f;
  float Decay = 0.1f;
  float Sustain = 0.6f;
  float Release = 0.05f;
};

// One note's sound. Frequencies in Hz; a zero cutoff leaves the filter open.
struct Voice {
  Wave Shape = Wave::Sine;
  float StartHz = 440.0f;
  float EndHz = 0.0f;         // pitch sweep target, exponential; 0 keeps StartHz
  float SweepSeconds = 0.0f;  // time to reach EndHz; 0 sweeps over the whole note
  float Duty = 0.5f;          // square pulse width, 0.05..0.95
  float Gain = 0.5f;          // linear, before the envelope
  Envelope Env;
  float CutoffHz = 0.0f;     // one-pole low-pass at the note start
  float CutoffEndHz = 0.0f;  // cutoff at the note end (linear sweep); 0 keeps CutoffHz
  float HighPassHz = 0.0f;   // one-pole high-pass on this voice only; 0 leaves the lows
  float VibratoHz = 0.0f;
  float VibratoCents = 0.0f;
  float DetuneCents = 0.0f;  // a second oscillator this far above, for a thicker tone
};

class Synth {
 public:
  explicit Synth(float seconds, int sampleRate = kAudioSampleRate);

  // Mixes a note into the buffer: the gate is open for gateSeconds, then the release runs.
  // Parts falling past the end are dropped, or wrapped to the start when isWrapping is set
  // (so a loop's last notes ring into its first bar).
  void Play(const Voice& voice, float atSeconds, float gateSeconds, bool isWrapping = false);

  void LowPass(float hz);
  void HighPass(float hz);
  void Drive(float amount);  // soft saturation (tanh); amount 1 is gentle, 4 is crunchy
  void Echo(float delaySeconds, float feedback, float wet);
  void Tremolo(float hz, float depth);  // amplitude wobble, depth 0..1
  void MixIn(const Synth& other, float gain, float atSeconds = 0.0f);  // adds another buffer
  void FadeIn(float seconds);
  void FadeOut(float seconds);
  void Normalize(float peak);  // scales so the loudest sample has this magnitude

  // Blends the last crossfadeSeconds into the start and drops them, so playing the buffer on
  // repeat has no seam. Then turns the loop so it begins where the signal is quietest near the
  // start, putting both ends of the clip near zero.
  void MakeSeamlessLoop(float crossfadeSeconds, float seamSearchSeconds = 0.01f);

  std::vector<std::int16_t> ToPcm() const;
  const std::vector<float>& Samples() const { return _samples; }
  std::vector<float>& Samples() { return _samples; }
  int SampleRate() const { return _sampleRate; }
  float Seconds() const { return static_cast<float>(_samples.size()) / _sampleRate; }

 private:
  std::vector<float> _samples;
  int _sampleRate;
  std::uint32_t _noiseState = 0x9E3779B9u;  // fixed seed: every start-up yields identical clips
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float MidiToHz(float midi);

}  // namespace eng
