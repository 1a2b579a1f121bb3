#pragma once
// The animation names a fighter plays, one set per form: normal (and the giant ape), the stick
// weapon and the kid.
#include <array>

namespace torvik {

struct CharacterAnimName {
  const char* waking = "walk_01";
  const char* idle = "idle";
  const char* knockout = "hit_knock";
  const char* knockoutFall = "hit_knock_fall";
  const char* die = "die";
  const char* guard = "guard";
  const char* dash = "dash_forward";
  const char* charge = "charge";
  const char* skill0 = "fireball_attack_01";
  const char* skill1 = "fireball_attack_02";
  const char* comboSkill = "combo_skill";
  const char* pickup = "pick_up";
  const char* standup = "stand_up";
  const char* counter = "fireball_attack_01";
  std::array<const char*, 3> hits{"hit_01", "hit_02", "hit_03"};
  const char* normalToCandy = "candy_hit_transform";
  const char* candyToNormal = "candy_to_normal";
  const char* freeze = "freeze";
  const char* teleport = "teleport";

  void SetNormalAnim();
  void SetMonkey() { SetNormalAnim(); }
  void SetGayAnim();
  void SetTorvikKid();
};

}  // namespace torvik
