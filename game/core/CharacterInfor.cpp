/*
 * Copies a fighter's definition in two stages: the attacks go into a local list, then the plain
 * fields are assigned and the list is moved in.
 */
#include "game/core/CharacterInfor.h"

#include <algorithm>

namespace torvik {

void CharacterInfor::Copy(const CharacterInfor& infor) {
  // The attacks are gathered before anything is overwritten, so copying from oneself keeps them.
  std::vector<AttackInfor> attacks;
  // Six attacks give four and three give three, so the loop never reads past the source; a
  // self-copy drops whatever follows the fourth.
  std::size_t count = std::min<std::size_t>(infor.AttackInfors.size(), BasicAttackCount);
  attacks.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    AttackInfor attack;
    attack.Copy(infor.AttackInfors[i]);
    attacks.push_back(std::move(attack));
  }

  Name = infor.Name;
  MaxHp = infor.MaxHp;
  MaxKI = infor.MaxKI;
  UltimateDam = infor.UltimateDam;
  Attack123Dam = infor.Attack123Dam;
  Attack4Dam = infor.Attack4Dam;
  KiDam = infor.KiDam;
  NormalSkillKi = infor.NormalSkillKi;
  UltimateKi = infor.UltimateKi;
  CounterPerpareKi = infor.CounterPerpareKi;
  DashKi = infor.DashKi;
  UltimateType = infor.UltimateType;
  Index = infor.Index;
  AttackmentIndex = infor.AttackmentIndex;
  // Replaces the whole old list, so references into it are invalid afterwards.
  AttackInfors = std::move(attacks);
}

}  // namespace torvik
