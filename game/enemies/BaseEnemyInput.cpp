/*
 * Supplies the parts of an enemy's decision: distance and sight tests, timed rolls that add
 * candidate states, and the final draw. A recipe clears listActionCanDo, calls the adding
 * operations and ends in CommonDraw, which writes the chosen state to the owner. Nothing here
 * empties the list, so a recipe must clear it first or old candidates stay in the draw.
 */
#include "game/enemies/BaseEnemyInput.h"

#include <cmath>

#include "engine/platform/Random.h"
#include "engine/scene/Transform.h"
#include "game/core/GameConfig.h"
#include "game/enemies/FightView.h"
#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"

namespace torvik {

namespace {
// Enough for the longest recipe, so a decision never grows the list in a running fight.
constexpr std::size_t ListCapacity = 24;

// With no target this is the fighter's own position, so distances come out as 0: in line, and no
// need to move.
eng::Vec3 TargetPosition(const BaseEnemy& o) {
  return o.Target ? o.Target->GetTransform().Position() : o.GetTransform().Position();
}
}  // namespace

BaseEnemyInput::BaseEnemyInput() { listActionCanDo.reserve(ListCapacity); }

float BaseEnemyInput::GetXDistance() const {
  return std::fabs(Owner->GetTransform().Position().x - TargetPosition(*Owner).x);
}

// Both tests must hold: a target 6 away but 0.4 higher gives false.
bool BaseEnemyInput::NeedMove() const { return GetXDistance() >= 5 && CanAttackFromADistance(); }

bool BaseEnemyInput::CanAttackFromADistance() const {
  return std::fabs(Owner->GetTransform().Position().y - TargetPosition(*Owner).y) < 0.3f;
}

bool BaseEnemyInput::CheckIsInsideCamera() const {
  return std::fabs(Owner->GetTransform().Position().x - FightView::CameraX()) <
         GameConfig::CamWidth;
}

bool BaseEnemyInput::IsInSight() const {
  return std::fabs(FightView::CameraX() - Owner->GetTransform().Position().x) <=
         FightView::SightHalfWidth();
}

// The sight rule sits here so that it also covers states a recipe appends directly, without a
// timer or roll.
void BaseEnemyInput::Append(CharacterState state) {
  const bool isRanged = state == CharacterState::NormalSkill || state == CharacterState::Ulitimate;
  if (isRanged && !IsInSight()) return;
  listActionCanDo.push_back(state);
}

// Looser than the 0.3 of CanAttackFromADistance: a height difference of 0.4 is in line here but
// not there.
bool BaseEnemyInput::CheckIsSameYWithTarget() const {
  return std::fabs(Owner->GetTransform().Position().y - TargetPosition(*Owner).y) < 0.5f;
}

bool BaseEnemyInput::IsFar() const { return Owner->CheckNeedMoveToTarget(GameConfig::AttackRange); }

bool BaseEnemyInput::IsMaxKi() const { return Owner->CharacterHp && Owner->CharacterHp->IsMaxKi(); }

int BaseEnemyInput::DrawPercent() { return eng::Random::Global().Percent(); }
int BaseEnemyInput::DrawIndex(int count) { return eng::Random::Global().Range(0, count); }

// The timer is tested first, so a state still waiting uses up no random number. With maxTime 5,
// exactly 5 s is still too early.
bool BaseEnemyInput::TimedRoll(double timer, int percent, float maxTime) {
  if (!(SinceTimer(timer) > maxTime)) return false;
  return Roll(percent);
}

void BaseEnemyInput::AddComboAttack(int percent, float maxTime) {
  if (TimedRoll(Owner->LastTimeCombo, percent, maxTime)) Append(CharacterState::AttackCombo);
}

void BaseEnemyInput::AddNormalSkill(int percent, float maxTime) {
  if (!TimedRoll(Owner->LastTimeNormalSkill, percent, maxTime)) return;
  Append(CharacterState::NormalSkill);
}

void BaseEnemyInput::AddTele(int percent, float maxTime) {
  if (TimedRoll(Owner->LastTimeTele, percent, maxTime)) Append(CharacterState::Tele);
}

void BaseEnemyInput::AddIdle(int percent, float maxTime) {
  if (TimedRoll(Owner->LastTimeIdle, percent, maxTime)) Append(CharacterState::Idle);
}

void BaseEnemyInput::AddJump(int percent, float maxTime) {
  if (TimedRoll(Owner->LastTimeJump, percent, maxTime)) Append(CharacterState::Jump);
}

void BaseEnemyInput::AddDash(int percent, float maxTime) {
  if (TimedRoll(Owner->LastTimeDash, percent, maxTime)) Append(CharacterState::Dash);
}

void BaseEnemyInput::AddUltimate(int percent, float maxTime) {
  if (TimedRoll(Owner->LastTimeUltimtate, percent, maxTime)) Append(CharacterState::Ulitimate);
}

void BaseEnemyInput::AddMoving(int percent) {
  if (Roll(percent)) Append(CharacterState::Moving);
}

// No timer or roll: below a third of the bar it is added on every call. With MaxKi 90, 29
// qualifies and 30 does not.
void BaseEnemyInput::AddKiUp() {
  const CharacterHp* hp = Owner->CharacterHp;
  if (hp && hp->CurKi < hp->MaxKi / 3) Append(CharacterState::KiUp);
}

void BaseEnemyInput::AddBlockDam(int percent, float maxTime) { (void)percent, (void)maxTime; }

// Idle passes the sight rule everywhere, so the draw has at least one entry. With Moving listed
// twice and Idle once, Moving wins two draws in three.
eng::TaskStatus BaseEnemyInput::CommonDraw() {
  if (listActionCanDo.empty()) Append(CharacterState::Idle);
  int i = DrawIndex(static_cast<int>(listActionCanDo.size()));
  Owner->characterState = listActionCanDo[static_cast<std::size_t>(i)];
  return eng::TaskStatus::Success;
}

eng::TaskStatus BaseEnemyInput::OnUpdate() { return CommonDraw(); }

}  // namespace torvik
