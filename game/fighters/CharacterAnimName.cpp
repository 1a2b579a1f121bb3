/*
 * Fills a fighter's table of animation names for the stick weapon and kid forms, or puts the
 * defaults back. Every setter writes the whole table, so a fighter can change form in any order
 * and keeps no name from the form before.
 */
#include "game/fighters/CharacterAnimName.h"

namespace torvik {

// A fresh struct brings back the member initialisers of the header, so a default edited there
// changes this form and SetMonkey too.
void CharacterAnimName::SetNormalAnim() { *this = CharacterAnimName{}; }

// A field added to the struct needs a line here and in SetTorvikKid; left out, it would keep the
// name of the previous form.
void CharacterAnimName::SetGayAnim() {
  waking = "weapon_walk";
  idle = "weapon_idle";
  knockout = "weapon_hit_knock";
  knockoutFall = "weapon_hit_knock_fall";
  die = "weapon_die";
  guard = "weapon_guard";
  dash = "weapon_dash_forward";
  charge = "charge";
  skill0 = "fireball_attack_01";
  skill1 = "fireball_attack_02";
  comboSkill = "weapon_combo_skill";
  pickup = "pick_up";
  standup = "weapon_stand_up";
  counter = "fireball_attack_01";
  hits = {"weapon_hit_01", "weapon_hit_02", "weapon_hit_03"};
  normalToCandy = "candy_hit_transform";
  candyToNormal = "candy_to_normal";
  freeze = "freeze";
  teleport = "teleport";
}

void CharacterAnimName::SetTorvikKid() {
  waking = "walk_01";
  idle = "torvikkid_idle";
  knockout = "torvik_kid_hit_knock";
  knockoutFall = "weapon_hit_knock_fall";
  die = "torvik_kid_die";
  guard = "torvik_kid_guard";
  dash = "torvik_kid_dash_forward";
  charge = "torvik_kid_charge";
  skill0 = "fireball_attack_01";
  skill1 = "fireball_attack_02";
  comboSkill = "torvik_kid_combo_skill";
  pickup = "pick_up";
  standup = "torvik_kid_stand_up";
  counter = "fireball_attack_01";
  hits = {"torvik_kid_hit_01", "torvik_kid_hit_02", "torvik_kid_hit_03"};
  normalToCandy = "torvik_hitcandy_hit_transform";
  candyToNormal = "torvik_kid_candy_to_normal";
  freeze = "torvik_kid_freeze";
  teleport = "teleport";
}

}  // namespace torvik
