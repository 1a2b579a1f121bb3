#pragma once
// The player's bot: an input source that plays the player's fighter through the same named
// controls a person uses. It walks to the nearest enemy (a wounded one counts nearer), striking
// it from the side that keeps the other foes ahead, chains combos, guards when an enemy close by
// starts a blow, a ki volley winds up in its lane, or an enemy's big move or a map attack is
// aimed its way, lets a combo go to step from under falling fire, charges ki with "Gong" when no
// one is near (pressing it anew when a hit broke the charge off), and presses "Ultimate" when it
// has the ki (the kid's melee big move once its box reaches two foes or every foe close by) and
// "NormalSkill" only with ki to spare beyond a big move, which deals far more for its ki (it stops
// trying a move that never spends any, for a fighter or a build without it). On the big-ball level
// it lets its big move go when the timing meter stands high, and it takes the offer to fight on
// after a fall. It reads the fight, never writes to it.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/input/ControlId.h"
#include "engine/input/InputControls.h"
#include "engine/input/InputSource.h"
#include "engine/math/Vec.h"

namespace torvik {

class BaseCharacter;
class BaseEnemy;
class HazardFeatures;
class PlayerController;

class PlayerBot : public eng::InputSource {
 public:
  explicit PlayerBot(const eng::InputControls& controls);

  float AttackReach = 0.95f;    // how far in front of an enemy the bot stands to strike
  float NearDistance = 7;       // beyond this nobody is near: time to charge
  float MeleeBallReach = 3.8f;  // a melee big move lets go once the big ball is this close
  float GuardDistance = 2.2f;   // an enemy starting a blow this close is guarded against
  float BeamDistance = 24;      // an enemy's big move this far away along the strip still reaches
  float CrowdDistance = 6;      // foes this close to the target count when picking its side
  float MeterTiming = 0.6f;     // the timing meter's fill the bot waits for on the big-ball level
  float BallFirst = 6;          // the big ball this close comes before any enemy
  float DangerDistance = 1.5f;  // a spot a big boss is about to strike is left this far behind
  float VolleyRush = 2.5f;      // a ki volley shot from this close is struck, not guarded
  float VolleyDistance = 10;    // a ki volley winding up this close along the lane is guarded
  float WoundedFirst = 2;       // a foe at full HP counts this much farther than one beaten down
  float DownedLast = 1.5f;      // a foe lying down counts this much farther
  float FireDodge = 1.2f;       // falling fire crossing the chest this near is stepped away from
  float BallFireDodge = 0.9f;   // the same beside the big ball
  float BigBlowReach = 2.8f;    // the melee big move's box reaches this far ahead
  float BigBlowDepth = 1.3f;    // and this far across the lanes
  float FireOrbLead = 0.7f;     // a fire orb's ball this many seconds from the body is guarded
  float FireOrbLaneMargin = 0.1f;  // and counted in the fighter's lane this much beyond its reach
  // The fighter's body box, feet up, as its template builds it.
  static constexpr float FighterHeight = 1.8f;
  static constexpr float FighterHalfWidth = 0.35f;

  // What the fighter was doing, tick by tick: where a fight's time goes (the run summary's
  // "bot" record, which the balance lab sums per level).
  enum class Activity : std::int32_t {
    Walk = 0,      // on its way, a foe or a safe spot ahead
    Attack = 1,    // blows, strong blows and dashes
    KiBlast = 2,   // the normal skill
    Ultimate = 3,  // the big move, from the press to the end of its cast
    Guard = 4,
    Charge = 5,
    Hurt = 6,  // flinching from a hit
    Down = 7,  // knocked down, getting up or reviving
    Wait = 8,  // free and standing, or just up from a flinch and not yet free
    Out = 9,   // dead, or the offer to fight on is showing
  };
  static constexpr int kActivityCount = 10;
  static const char* ActivityName(Activity a);
  double SecondsIn(Activity a) const { return _seconds[static_cast<int>(a)]; }
  // What the guard was raised against: the guarding seconds split by cause.
  enum class GuardCause : std::int32_t {
    Blow = 0,     // an enemy close by starting a blow (or a big boss's blow coming due)
    Volley = 1,   // a ki volley winding up in the fighter's lane
    BigMove = 2,  // an enemy's big move aimed along the strip
    MapBeam = 3,  // a beam of the map
    FireOrb = 4,  // a fire orb's ball
  };
  static constexpr int kGuardCauseCount = 5;
  static const char* GuardCauseName(GuardCause c);
  double GuardSecondsFor(GuardCause c) const { return _guardSeconds[static_cast<int>(c)]; }

  void Contribute(eng::InputFrame& frame) override;
  void ReleaseAll() override;

  bool IsEnabled = true;

 private:
  void Decide(eng::InputFrame& frame);
  // Books the time since the last tick to what the fighter is doing now.
  void Count(const eng::InputFrame& frame);
  static bool IsFlinching(const PlayerController& player);
  const BaseCharacter* Nearest(const PlayerController& player, float& distance) const;
  bool IsThreatened(const PlayerController& player) const;
  // An enemy's big move aimed this way, or a map beam or fire orb coming across the screen: how
  // long to keep guarding after it is last seen (0: nothing coming).
  double UnderFire(const PlayerController& player, GuardCause& cause) const;
  // A fire orb's ball flying at the fighter at `p` in its lane, about to reach it.
  bool FireOrbBallDue(const HazardFeatures& hazards, const eng::Vec3& p) const;
  // Holds "Gong", letting go for a tick when a hit broke the charge off so the next hold is a
  // fresh press.
  void HoldGong(eng::InputFrame& frame, const PlayerController& player, double now);
  // Holds "Guard" the same way: a hold that did not raise the guard (pressed while the fighter
  // could not act) is let go for a tick and pressed again.
  void HoldGuard(eng::InputFrame& frame, const PlayerController& player, double now);
  // The nearest spot a big boss's attack is about to strike, when the player stands too close.
  bool NearestDanger(const PlayerController& player, eng::Vec3& spot) const;
  // The lane of an enemy casting a ki blast or a big move at the fighter from afar, when the
  // fighter stands in it: the y to get away from.
  bool IsInBlastLane(const PlayerController& player, float& laneY) const;
  // The side of the target to strike it from (-1: its left, 1: its right).
  float StrikeSide(const BaseCharacter& target, const eng::Vec3& p) const;
  // How far from a target's centre the bot stands to strike it: a big boss is wide.
  float ReachOf(const BaseCharacter& target) const;
  // An enemy shooting a ki volley in the fighter's lane close enough to be struck.
  const BaseEnemy* CloseShooter(const PlayerController& player) const;
  // The foes the melee big move, let go now, would strike, and those close enough to wait for.
  void BigBlowCount(const PlayerController& player, int& reached, int& near) const;
  void Hold(eng::InputFrame& frame, std::optional<eng::ButtonId> id) const;

  std::optional<eng::ButtonId> _attack, _guard, _gong, _skill, _ultimate;
  std::optional<eng::AxisId> _moveX, _moveY;
  int _tick = 0;
  std::array<double, kActivityCount> _seconds{};
  std::array<double, kGuardCauseCount> _guardSeconds{};
  GuardCause _guardCause = GuardCause::Blow;  // what the last guard was raised against
  double _countedAt = -1;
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
  double _gongSince = -1;   // start of the current hold
  double _guardHeldAt = -1, _guardSince = -1;
  bool _isBackingOff = false;  // stepping back ahead of the big ball
  double _videoSince = -1;     // when the revive's video came up
};

}  // namespace torvik
