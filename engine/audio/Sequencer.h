#pragma once
// Writes step patterns (one token per step, at a tempo) into a Synth: the way the music loops
// are composed in code. A pattern that repeats also plays one more time past the loop's end, so
// the synthesiser's loop crossfade sees the real continuation.
#include <string_view>

#include "engine/audio/Synth.h"

namespace eng {

class Sequencer {
 public:
  // loopSteps > 0 repeats every event that many steps later while it still fits the buffer.
  Sequencer(Synth& synth, float bpm, int stepsPerBeat, int loopSteps = 0);

  float StepSeconds() const { return _stepSeconds; }

  // Tokens split by spaces: a note ("A4", "C#5", "Bb3"), "-" to hold the previous note one
  // more step, "." for a rest, "|" is ignored (bar lines for the reader). The voice's pitch is
  // replaced by the note's (a sweep keeps its ratio). Returns the number of steps read.
  // An unknown token throws std::invalid_argument naming it and its step.
  int Line(const Voice& voice, std::string_view pattern, int startStep, int transpose = 0,
           float gateFraction = 0.85f);

  // One character per step: 'x' a full hit, 'o' a soft one (half gain), '.' nothing; "|" and
  // spaces are ignored. Each hit opens the gate for gateSeconds.
  int Hits(const Voice& voice, std::string_view pattern, int startStep, float gateSeconds);

  // The same voice at several notes together, held lengthSteps.
  void Chord(const Voice& voice, const int* midiNotes, int count, int startStep, int lengthSteps,
             float gateFraction = 0.95f);

  // A note held lengthSteps (fractional gate), at a MIDI number.
  void Note(const Voice& voice, float midi, float startStep, float lengthSteps,
            float gateFraction = 0.85f);

 private:
  void Emit(const Voice& voice, float atStep, float gateSeconds);

  Synth& _synth;
  float _stepSeconds;
  int _loopSteps;
};

// MIDI number of a note name such as "C4" (60), "F#3", "Bb5"; -1 if it is not a note name.
int NoteNameToMidi(std::string_view name);

}  // namespace eng
