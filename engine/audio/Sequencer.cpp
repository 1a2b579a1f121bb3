/*
 * Turns text patterns into timed calls on a Synth. Line and Chord go through Note, which sets the
 * pitch, while Hits keeps the voice's own pitch; both routes end in Emit, which converts steps to
 * seconds and adds the loop repeat.
 */
#include "engine/audio/Sequencer.h"

#include <stdexcept>
#include <string>

namespace eng {

int NoteNameToMidi(std::string_view name) {
  if (name.size() < 2) return -1;
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return -1;
  int semitone = kSemitone[letter - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  // Exactly one digit must remain, so "C10" is refused, and "C#" fails the length test before
  // name[i] is read past the end.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return -1;
  const int octave = name[i] - '0';
  // "C#5" gives (5 + 1) * 12 + 1 = 73. The lowest result, "Cb0", is 11, so -1 cannot be mistaken
  // for a note.
  return (octave + 1) * 12 + semitone;
}

Sequencer::Sequencer(Synth& synth, float bpm, int stepsPerBeat, int loopSteps)
    : _synth(synth),
      _stepSeconds(60.0f / bpm / static_cast<float>(stepsPerBeat)),
      _loopSteps(loopSteps) {}

void Sequencer::Emit(const Voice& voice, float atStep, float gateSeconds) {
  _synth.Play(voice, atStep * _stepSeconds, gateSeconds);
  if (_loopSteps <= 0) return;
  // With 16 loop steps, an event at step 2 plays again at step 18, once only and only if that lies
  // before the buffer's end.
  const float again = (atStep + static_cast<float>(_loopSteps)) * _stepSeconds;
  if (again < _synth.Seconds()) _synth.Play(voice, again, gateSeconds);
}

void Sequencer::Note(const Voice& voice, float midi, float startStep, float lengthSteps,
                     float gateFraction) {
  Voice v = voice;
  const float hz = MidiToHz(midi);
  // The ratio needs the voice's original StartHz, so this comes before the overwrite. A sweep from
  // 200 to 100 Hz played at 440 Hz ends at 220 Hz.
  if (v.EndHz > 0.0f) v.EndHz *= hz / v.StartHz;
  v.StartHz = hz;
  Emit(v, startStep, lengthSteps * _stepSeconds * gateFraction);
}

int Sequencer::Line(const Voice& voice, std::string_view pattern, int startStep, int transpose,
                    float gateFraction) {
  int step = 0;
  int noteMidi = -1;
  int noteStart = 0;
  int noteLength = 0;
  // A note's length is known only when the next note, a rest or the pattern's end arrives, so it
  // is emitted then. "A4 - . C5" plays A4 at step 0 for two steps and C5 at step 3 for one, and
  // returns 4.
  auto flush = [&] {
    if (noteMidi >= 0) {
      Note(voice, static_cast<float>(noteMidi + transpose),
           static_cast<float>(startStep + noteStart), static_cast<float>(noteLength), gateFraction);
    }
    noteMidi = -1;
  };
  std::size_t pos = 0;
  while (pos < pattern.size()) {
    while (pos < pattern.size() && pattern[pos] == ' ') ++pos;
    if (pos >= pattern.size()) break;
    std::size_t end = pattern.find(' ', pos);
    if (end == std::string_view::npos) end = pattern.size();
    const std::string_view token = pattern.substr(pos, end - pos);
    pos = end;
    if (token == "|") continue;
    if (token == "-") {
      // After a rest or at the start there is nothing to hold, but the token still takes up a
      // step.
      if (noteMidi >= 0) ++noteLength;
    } else if (token == ".") {
      flush();
    } else {
      const int midi = NoteNameToMidi(token);
      if (midi < 0) {
        throw std::invalid_argument("music pattern: '" + std::string(token) + "' at step " +
                                    std::to_string(step) + " is not a note, '-' or '.'");
      }
      flush();
      noteMidi = midi;
      noteStart = step;
      noteLength = 1;
    }
    ++step;
  }
  flush();
  return step;
}

int Sequencer::Hits(const Voice& voice, std::string_view pattern, int startStep,
                    float gateSeconds) {
  int step = 0;
  for (const char c : pattern) {
    // Skipped before the step counter moves, so "x.|o" hits at steps 0 and 2 and returns 3.
    if (c == ' ' || c == '|') continue;
    if (c == 'x' || c == 'o') {
      Voice v = voice;
      if (c == 'o') v.Gain *= 0.5f;
      Emit(v, static_cast<float>(startStep + step), gateSeconds);
    } else if (c != '.') {
      throw std::invalid_argument(std::string("drum pattern: '") + c + "' at step " +
                                  std::to_string(step) + " is not 'x', 'o' or '.'");
    }
    ++step;
  }
  return step;
}

void Sequencer::Chord(const Voice& voice, const int* midiNotes, int count, int startStep,
                      int lengthSteps, float gateFraction) {
  for (int i = 0; i < count; ++i) {
    Note(voice, static_cast<float>(midiNotes[i]), static_cast<float>(startStep),
         static_cast<float>(lengthSteps), gateFraction);
  }
}

}  // namespace eng
