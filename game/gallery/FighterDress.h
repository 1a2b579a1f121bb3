#pragma once
// Puts a look on a fighter skeleton: the attachment of every slot for a numbered skin or the
// ape, with or without a stick in hand. Which stick (if any) an animation needs is decided here
// too, so the window gallery and the contact sheet dress alike.

#include <string_view>

namespace eng {
class Skeleton;
}

namespace torvik {

class SkinTable;

struct FighterLook {
  int Skin = 1;           // 1..30; ignored for the ape
  bool IsMonkey = false;  // the ape form ("Torvik_monkey_*" and the shared ape tail)
  int Stick = 0;          // 0: empty hands; 1..3: "weapon_01".."weapon_03"
};

class FighterDress {
 public:
  static constexpr std::string_view kHeadSlot = "dau";
  static constexpr std::string_view kBodySlot = "than";
  static constexpr std::string_view kBackArmSlot = "tr";
  static constexpr std::string_view kFrontArmSlot = "tp";
  static constexpr std::string_view kBackLegSlot = "ctr";
  static constexpr std::string_view kFrontLegSlot = "ctr2";
  // Below the elbows and knees: each limb slot's lower slot and picture carry this suffix.
  static constexpr std::string_view kLowerSuffix = "_lo";
  static constexpr std::string_view kHairTailSlot = "Torvik_11_duoitoc";
  static constexpr std::string_view kTailSlot = "Torvik_30_tail";
  static constexpr std::string_view kWeaponSlot = "weapon_01";
  // The ape wears the tail picture of the skin that owns one.
  static constexpr std::string_view kMonkeyTail = "Torvik_30_tail";

  // Sets every slot's own picture. False when the skin number is not in the table (the
  // skeleton is left as it was).
  static bool Apply(eng::Skeleton& skeleton, const FighterLook& look, const SkinTable& skins);

  // Stick animations ("weapon_*", "walk_stick") hold one; everything else is empty-handed.
  static bool NeedsStick(std::string_view animation);
  // The look with the stick an animation needs: `stick` (1..3) when it needs one, none otherwise.
  static FighterLook ForAnimation(FighterLook look, std::string_view animation, int stick);
};

}  // namespace torvik
