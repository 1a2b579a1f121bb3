/*
 * Assigns the four values one by one; copying a record onto itself changes nothing.
 */
#include "game/core/AttackInfor.h"

namespace torvik {

void AttackInfor::Copy(const AttackInfor& infor) {
  AnimName = infor.AnimName;
  EndTime = infor.EndTime;
  ChangeTime = infor.ChangeTime;
  Dame = infor.Dame;
}

}  // namespace torvik
