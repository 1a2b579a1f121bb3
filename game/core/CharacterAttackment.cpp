/*
 * Builds the attachment names of a skin from its number and a part suffix, and holds the fixed
 * names of the ape. Fields that a builder doesn't set stay empty.
 */
#include "game/core/CharacterAttackment.h"

#include <cstdio>

namespace torvik {
namespace {

// The part names every generated skin uses, after the number: both legs share one picture.
constexpr const char* kDau = "dau";
constexpr const char* kThan = "than";
constexpr const char* kTayTrai = "tr";
constexpr const char* kTayPhai = "tp";
constexpr const char* kChan = "ctr";
constexpr const char* kDuoiToc = "duoitoc";

std::string PartName(int skin, const char* part) {
  char text[48];
  // Pads to two digits, so skin 7 and "dau" give "Torvik_07_dau". Even the longest int with
  // "duoitoc" takes 27 bytes including the terminator, so the text is never cut.
  std::snprintf(text, sizeof text, "Torvik_%02d_%s", skin, part);
  return text;
}

}  // namespace

CharacterAttackment CharacterAttackment::FromSkin(int skin) {
  CharacterAttackment attackment;
  attackment.Dau = PartName(skin, kDau);
  attackment.Than = PartName(skin, kThan);
  attackment.TayTrai = PartName(skin, kTayTrai);
  attackment.TayPhai = PartName(skin, kTayPhai);
  attackment.ChanTrai = PartName(skin, kChan);
  attackment.ChanPhai = PartName(skin, kChan);
  return attackment;
}

const CharacterAttackment& CharacterAttackment::Ape() {
  // Built once, on the first call; the returned reference stays valid until the program ends.
  static const CharacterAttackment ape = [] {
    CharacterAttackment a;
    a.Dau = "Torvik_monkey_dau";
    a.Than = "Torvik_monkey_than";
    a.ChanTrai = a.ChanPhai = "Torvik_monkey_ctr";
    a.TayPhai = "Torvik_monkey_tp";
    a.TayTrai = "Torvik_monkey_tr";
    a.Duoi = "Torvik_30_tail";
    return a;
  }();
  return ape;
}

std::string CharacterAttackment::HairTailName(int skin) { return PartName(skin, kDuoiToc); }

}  // namespace torvik
