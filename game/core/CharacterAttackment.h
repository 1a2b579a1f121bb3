#pragma once
// A fighter's skin: the attachment names dressed onto the skeleton's slots. An empty name leaves
// the slot bare (no hair tail, no weapon, no tail).
#include <string>
#include <string_view>

namespace torvik {

struct CharacterAttackment {
  std::string Dau;       // head
  std::string Than;      // body
  std::string TayTrai;   // left arm
  std::string TayPhai;   // right arm
  std::string ChanTrai;  // left leg
  std::string ChanPhai;  // right leg: one leg picture serves both legs
  std::string DuoiToc;   // hair tail
  std::string Weapon;
  std::string Duoi;  // tail

  // The six body parts of a numbered skin, "Torvik_07_dau" and so on; hair tail, weapon and tail
  // stay empty. `skin` is written with two digits, so it must lie in 0..99.
  static CharacterAttackment FromSkin(int skin);
  // The giant ape's body, whatever skin turned into it.
  static const CharacterAttackment& Ape();
  // The picture the ape's tail slot takes once the change is over, and the slot.
  static constexpr std::string_view kApeTailSlot = "Torvik_30_tail";
  static constexpr std::string_view kApeTail = "Torvik_monkey_tail";
  // "Torvik_07_duoitoc" for skin 7.
  static std::string HairTailName(int skin);

  bool operator==(const CharacterAttackment&) const = default;
};

}  // namespace torvik
