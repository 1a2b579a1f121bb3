#pragma once
// The player's bot: an input source that plays the player's fighter through the same named
// controls a person uses. It walks to the nearest enemy, chains combos, guards when an enemy
// close by starts a blow, charges ki with "Gong" when no one is near, and presses
// "NormalSkill" and "Ultimate" when it has the ki (it stops trying a move that never spends
// any, for a fighter or a build without it). It reads the fight, never writes to it.
#include <optional>

#include "engine/input/ControlId.h"
#include "engine/input/InputControls.h"
#include "engine/input/InputSource.h"
#include "engine/math/Vec.h"

namespace torvik {

class BaseCharacter;
class PlayerController;

class PlayerBot : public eng::InputSource {
 public:
  explicit PlayerBot(const eng::InputControls& controls);

  float AttackReach = 0.95f;    // how far in front of an enemy the bot stands to strike
  float NearDistance = 7;       // beyond this nobody is near: time to charge
  float MeleeBallReach = 2.2f;  // a melee big move lets go once the big ball is this close
  float GuardDistance = 2.2f;   // an enemy starting a blow this close is guarded against
  float DangerDistance = 1.5f;  // a spot a big boss is about to strike is left this far behind

  void Contribute(eng::InputFrame& frame) override;
  void ReleaseAll() override;

  bool IsEnabled = true;

 private:
  const BaseCharacter* Nearest(const PlayerController& player, float& distance) const;
  bool IsThreatened(const PlayerController& player) const;
  // The nearest spot a big boss's attack is about to strike, when the player stands too close.
  bool NearestDanger(const PlayerController& player, eng::Vec3& spot) const;
  // How far from a target's centre the bot stands to strike it: a big boss is wide.
  float ReachOf(const BaseCharacter& target) const;
  void Hold(eng::InputFrame& frame, std::optional<eng::ButtonId> id) const;

  std::optional<eng::ButtonId> _attack, _guard, _gong, _skill, _ultimate;
  std::optional<eng::AxisId> _moveX, _moveY;
  int _tick = 0;
  double _guardUntil = -1, _noGuardUntil = -1;
  double _chargeSince = -1;
  double _lastPress = -1;
  // A move is dropped when a press with enough ki left the ki where it was.
  struct MoveProbe {
    double CheckAt = -1;
    float KiBefore = 0;
    int Failures = 0;
  };
  MoveProbe _ultimateProbe, _skillProbe;
  double _gongHeldAt = -1;  // last time the bot held the charge button
};

}  // namespace torvik
