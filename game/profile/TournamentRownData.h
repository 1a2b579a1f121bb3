#pragma once
// How a computer opponent of the tournament, versus and training modes fights: chances (in
// percent) that each action is offered, and the pauses (s) before it may come again.
namespace torvik {

struct TournamentRownData {
  int Combo = 0;
  int NormalSkill = 0;
  int Block = 0;
  int PowerAndDash = 0;
  int Tele = 0;
  int Dash = 0;
  int Ultimate = 0;
  int Moving = 0;
  int Idle = 0;
  float ComboDelay = 0;
  float NormalSkillDelay = 0;
  float BlockDelay = 0;
  float PowerAndDashDelay = 0;
  float TeleDelay = 0;
  float DashDelay = 0;
  float UltimateDelay = 0;
  float MovingDelay = 0;
  float IdleDelay = 0;

  bool operator==(const TournamentRownData&) const = default;
};

}  // namespace torvik
