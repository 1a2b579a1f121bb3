#pragma once
// The player's fighter as the fight's controller sees it: switched on for a fight, set up for the
// chosen fighter and the mode's HP, and brought back by a revive.
namespace eng {
class GameObject;
}

namespace torvik {

struct CharacterInfor;

class FightPlayer {
 public:
  virtual ~FightPlayer() = default;
  virtual eng::GameObject& PlayerObject() = 0;
  // Full health at the mode's HP.
  virtual void SetModeHp(float hp) = 0;
  // Takes on the fighter's definition, in the kid form or the grown one, standing idle.
  virtual void PrepareForFight(const CharacterInfor& infor, bool isKid) = 0;
  // Back on the strip where it fell, with full health.
  virtual void Revive() = 0;
  // On a slow map, starts the episodes that hold the fighter now and then.
  virtual void CheckSlowMap() = 0;
};

}  // namespace torvik
