/*
 * Dresses a skeleton by setting or clearing the picture of each slot a look affects, and decides
 * whether a clip calls for a stick. Callers usually pass a look through ForAnimation first and
 * hand the result to Apply.
 */
#include "game/gallery/FighterDress.h"

#include <cstdio>
#include <string>
#include <utility>

#include "engine/anim/Skeleton.h"
#include "game/art/FighterArt.h"
#include "game/art/SkinTable.h"
#include "game/core/GameHelper.h"

namespace torvik {

bool FighterDress::Apply(eng::Skeleton& skeleton, const FighterLook& look, const SkinTable& skins) {
  // The lookup comes before any slot is touched, so an unknown skin changes nothing. Past this
  // check, skin is null exactly when the look is the ape.
  const SkinLook* skin = look.IsMonkey ? nullptr : skins.Find(look.Skin);
  if (!look.IsMonkey && !skin) return false;
  auto part = [&](std::string_view suffix) {
    return look.IsMonkey ? "Torvik_monkey_" + std::string(suffix)
                         : FighterArt::SkinPartName(look.Skin, suffix);
  };
  skeleton.SetAttachment(kHeadSlot, part("dau"));
  skeleton.SetAttachment(kBodySlot, part("than"));
  // Both legs use the same "ctr" pictures, though their slots differ.
  const std::pair<std::string_view, std::string_view> limbs[] = {
      {kBackArmSlot, "tr"}, {kFrontArmSlot, "tp"}, {kBackLegSlot, "ctr"}, {kFrontLegSlot, "ctr"}};
  for (const auto& [slot, suffix] : limbs) {
    skeleton.SetAttachment(slot, part(suffix));
    skeleton.SetAttachment(std::string(slot) + std::string(kLowerSuffix),
                           part(std::string(suffix) + std::string(kLowerSuffix)));
  }
  if (skin && skin->Tail != HairTail::None) {
    skeleton.SetAttachment(kHairTailSlot, part("duoitoc"));
  } else {
    // Optional slots are cleared, not skipped: the skeleton may still wear the tail or stick of an
    // earlier look.
    skeleton.ClearAttachment(kHairTailSlot);
  }
  if (look.IsMonkey) {
    skeleton.SetAttachment(kTailSlot, kMonkeyTail);
  } else if (skin->HasMonkeyTail) {
    skeleton.SetAttachment(kTailSlot, part("tail"));
  } else {
    skeleton.ClearAttachment(kTailSlot);
  }
  GameHelper::SetBodyHeight(skeleton, skin ? skin->Height : 1.f);
  if (look.Stick >= 1 && look.Stick <= 3) {
    char name[16];
    std::snprintf(name, sizeof name, "weapon_%02d", look.Stick);
    skeleton.SetAttachment(kWeaponSlot, name);
  } else {
    skeleton.ClearAttachment(kWeaponSlot);
  }
  return true;
}

bool FighterDress::NeedsStick(std::string_view animation) {
  return animation.starts_with("weapon_") || animation == "walk_stick";
}

FighterLook FighterDress::ForAnimation(FighterLook look, std::string_view animation, int stick) {
  // A stick outside 1..3 becomes 1 for a clip that needs one; a look's earlier stick is always
  // replaced.
  look.Stick = NeedsStick(animation) ? (stick >= 1 && stick <= 3 ? stick : 1) : 0;
  return look;
}

}  // namespace torvik
