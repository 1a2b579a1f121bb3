/*
 * Maps cue numbers to sounds. The constructor looks up each slot once, in the order of kSlots, so
 * _cues[n] belongs to cue n and Play needs no name lookup.
 */
#include "game/sound/FightSounds.h"

#include <iterator>

namespace torvik {

namespace {

// In cue order: the position of a slot is its cue's number.
constexpr std::string_view kSlots[] = {"Atk",     "Hit",     "Teleport", "ChargeKiStart",
                                       "HitCoin", "Counter", "Surja"};
// Catches a cue added after or before Surja without a matching slot; it checks the count, not the
// order.
static_assert(std::size(kSlots) == static_cast<std::size_t>(FightSound::Surja) + 1,
              "every fight sound cue needs its slot");

}  // namespace

FightSounds::FightSounds(eng::AudioSystem& audio, const eng::SoundTable& table) : _audio(audio) {
  for (std::string_view slot : kSlots) _cues.push_back(table.Slot(slot));
}

std::string_view FightSounds::SlotOf(int cue) {
  if (cue < 0 || cue >= static_cast<int>(std::size(kSlots))) return {};
  return kSlots[cue];
}

eng::EffectHandle FightSounds::Play(int cue, int index) {
  if (cue < 0 || cue >= static_cast<int>(_cues.size())) return {};
  const std::vector<eng::SoundRef>& refs = _cues[static_cast<std::size_t>(cue)];
  // Also keeps the modulo below from dividing by zero.
  if (refs.empty()) return {};
  // With four sounds in the slot, index 5 plays the second one.
  const std::size_t pick = static_cast<std::size_t>(index) % refs.size();
  return _audio.PlayEffect(refs[pick].Clip, refs[pick].Volume);
}

}  // namespace torvik
