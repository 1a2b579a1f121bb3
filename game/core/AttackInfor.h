#pragma once
// One basic attack of a fighter: the animation it plays and the damage it deals. The two times
// ride along with the record for the tools that tune them; the fight itself reads only the
// animation and the damage.
#include <string>

namespace torvik {

struct AttackInfor {
  std::string AnimName;  // animation of the attack on the fighter skeleton
  float EndTime = 0;     // s
  float ChangeTime = 0;  // s
  int Dame = 0;          // damage of one blow

  AttackInfor() = default;
  AttackInfor(const AttackInfor& infor) = default;
  AttackInfor& operator=(const AttackInfor& infor) = default;

  void Copy(const AttackInfor& infor);

  bool operator==(const AttackInfor&) const = default;
};

}  // namespace torvik
