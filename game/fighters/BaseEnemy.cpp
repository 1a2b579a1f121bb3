/*
 * Holds a fighter's body rules: walking, ice sliding, facing, attacking, being hit and dying. An
 * attack method only starts an animation; the blow lands later, when AnimController passes a
 * timeline event to CheckComboHit, which calls TakeDam on the fighters it finds. Both TakeDam
 * overloads run TakeDamSteps, which pushes the fighter, sets its flags and hands the damage to the
 * OnHit hooks. Walking moves the transform directly, while blows and dashes set the rigid body's
 * velocity. IsInAttack marks a held slot in the shared attacker count, so it must change only
 * together with that count.
 */
#include "game/fighters/BaseEnemy.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/InputControls.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/controls/FightControls.h"
#include "game/core/EffectManager.h"
#include "game/core/FightLevel.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/core/GameHelper.h"
#include "game/core/GamePool.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/FightTrace.h"
#include "game/skills/KiBlast.h"
#include "game/skills/SkillTrace.h"

namespace torvik {

namespace {
const std::vector<BaseCharacter*>& EnemyList() {
  // A static list, so the returned reference stays valid when no level is running and loops simply
  // find nobody.
  static const std::vector<BaseCharacter*> empty;
  return FightLevel::Current ? FightLevel::Current->Enemies : empty;
}
float TopY() { return GameConfig::Instance ? GameConfig::Instance->TopY : 1.f; }
float BottomY() { return GameConfig::Instance ? GameConfig::Instance->BottomY : -1.f; }
void Sound(FightSound s, int index = 0) {
  if (GameController::Instance) GameController::Instance->PlaySound(s, index);
}
// The two overloads let the TakeDamSteps template read a position from either kind of source.
eng::Vec3 PositionOf(const BaseCharacter* c) { return c->GetTransform().Position(); }
eng::Vec3 PositionOf(const eng::Transform* t) { return t->Position(); }
}  // namespace

// A pooled object can be despawned and spawned again as someone else at the same address, so the
// spawn reference decides whether it is still the same life. Without a pool, being active is the
// only test.
BaseEnemy* FighterRef::Get() const {
  if (!Fighter) return nullptr;
  if (Spawn.Pool) return Spawn.IsAlive() ? Fighter : nullptr;
  return Fighter->GetGameObject().IsActiveInHierarchy() ? Fighter : nullptr;
}

void FighterRef::Set(BaseEnemy* fighter) {
  Fighter = fighter;
  // Cleared first, so that the previous fighter's spawn never vouches for the new one.
  Spawn = {};
  if (fighter && GamePool::ObjPool) Spawn = GamePool::ObjPool->RefOf(&fighter->GetGameObject());
}

double BaseEnemy::Now() const { return GetScene().Time().Time(); }
float BaseEnemy::DeltaTime() const { return GetScene().Time().DeltaTime(); }

// ---- lifecycle ----

void BaseEnemy::OnCreated() {
  // The tasks of its tree add their hooks the first time they run, mid-fight: room kept now.
  OnHit.reserve(4);
  OnDie.reserve(4);
  BaseCharacter::OnCreated();
  anim.SetNormalAnim();
  Rigid = GetGameObject().GetComponent<eng::Rigidbody2D>();
  if (Rigid) {
    Rigid->SetBodyType(eng::RigidbodyType2D::Dynamic);
    // No gravity, since y is depth on the strip. The drag makes the velocities set by blows and
    // dashes die away without further code.
    Rigid->SetGravityScale(0);
    Rigid->SetLinearDrag(10);
    Rigid->SetFreezeRotation(true);
  }
  if (EffectActiveSuper) EffectActiveSuper->SetActive(false);
  if (EffectSuper) EffectSuper->SetActive(false);
  AnimController = GetGameObject().GetComponent<torvik::AnimController>();
  CharacterHp = GetGameObject().GetComponent<torvik::CharacterHp>();
  if (!Root) {
    if (eng::GameObject* r = GetGameObject().Find("Root")) Root = &r->GetTransform();
  }
}

// Runs again each time the object is switched on. IsInAttack can be cleared without touching the
// shared count because OnDisabled has already returned the slot.
void BaseEnemy::OnEnabled() {
  ActiveTime = 0;
  IsCandy = IsFreeze = WasHit = IsDash = IsBlockAttack = IsBlock = IsCameraTarget = false;
  ShowGuardShield(false);
  IsWalkStick = false;
  IsInAttack = false;
  CanNextAttack = true;
  characterState = CharacterState::Idle;
  _tracedState = characterState;
  // False the first time the fighter is enabled, when OnStart does the reset instead.
  if (isInit) ResetCharacter();
}

void BaseEnemy::OnStart() {
  isInit = true;
  ResetCharacter();
}

void BaseEnemy::OnUpdate() {
  ActiveTime += DeltaTime();
  IceSlide();
}

void BaseEnemy::OnLateUpdate() {
  // Compared once per frame, after the updates: a state entered and left within one frame is not
  // traced.
  if (characterState != _tracedState) {
    FightTrace::StateChanged(*this, _tracedState, characterState);
    _tracedState = characterState;
  }
}

void BaseEnemy::OnDisabled() {
  GetScene().Tweens().Kill(dieTween);
  // Whatever switches the fighter off (death, leaving the map, the end of the fight), a held
  // slot goes back exactly once.
  ReleaseAttackSlot();
}

// ---- movement and facing ----

void BaseEnemy::Move(eng::Vec3 direct) {
  if (direct.x == 0 && direct.y == 0) {
    // Only the first tick without input does this, so the idle loop and state are not forced over
    // what starts later. _currentDirect is left as it was, and on an ice map IceSlide goes on
    // gliding with it.
    if (IsMove) {
      IsMove = false;
      AnimController->PlayLoop(anim.idle);
      AnimController->StopMoveFx();
      characterState = CharacterState::Idle;
    }
    return;
  }
  AnimController->StopMoveFx();
  // On ice the direction only leans towards the input: a tick of 0.02 seconds covers a tenth of
  // the difference. The cap of 1 keeps a long frame from overshooting.
  bool isIce = FightLevel::Current && FightLevel::Current->IsIceMap;
  if (isIce)
    _currentDirect = eng::Lerp(_currentDirect, direct, std::min(1.f, 5.f * DeltaTime()));
  else
    _currentDirect = direct;
  AnimController->PlayLoop(anim.waking);
  IsMove = true;
  // Faces the input, not the smoothed direction, so on ice the fighter turns at once while still
  // drifting the old way.
  UpdateFacingWithFacingDirect(direct);
  ChangeCharacterPosition(_currentDirect);
}

// Facing and movement are given separately, so a fighter can back away while looking at its
// opponent.
void BaseEnemy::ExecuteMove(eng::Vec3 facingDirect, eng::Vec3 moveDirect) {
  UpdateFacingWithFacingDirect(facingDirect);
  ChangeCharacterPosition(moveDirect);
}

void BaseEnemy::ChangeCharacterPosition(eng::Vec3 direct) {
  _currentDirect = direct;
  eng::Vec3 v = direct * MoveSpeed;
  float len = v.Length();
  // Caps the speed without raising it: at MoveSpeed 4 the direction (1, 1) gives a length of about
  // 5.66, scaled back to 4, while a half-tilted stick stays at 2.
  if (len > MoveSpeed && len > 0) v = v * (MoveSpeed / len);
  eng::Vec3 p = GetTransform().Position() + v * DeltaTime();
  GetTransform().SetPosition(CorrectPosition(p));
  // Sorted after the move, because the drawing order depends on the new y.
  GameHelper::OrderByY(GetTransform());
}

// Holds y within the strip; x passes through unchanged.
eng::Vec3 BaseEnemy::CorrectPosition(eng::Vec3 position) const {
  if (position.y > TopY()) position.y = TopY();
  if (position.y < BottomY()) position.y = BottomY();
  return position;
}

void BaseEnemy::SetPosition(eng::Vec3 position) {
  GetTransform().SetPosition(position);
  // Moved along with the body, so that the next UpdateFacing does not take the jump for a walk and
  // turn the fighter.
  OldPosition = position;
}

void BaseEnemy::UpdateFacing() {
  eng::Vec3 p = GetTransform().Position();
  // Steps of 0.01 or less keep the facing. OldPosition moves on with each call, so small steps do
  // not add up to a turn.
  float dx = p.x - OldPosition.x;
  if (dx < -0.01f)
    SetFacingLeft();
  else if (dx > 0.01f)
    SetFacingRight();
  OldPosition = p;
}

void BaseEnemy::UpdateFacing2() {
  eng::Vec3 p = GetTransform().Position();
  float dx = p.x - OldPosition.x;
  // No movement at all counts as "left": the threshold test is strict on the right only.
  if (dx < 0.00001f)
    SetFacingLeft();
  else
    SetFacingRight();
  OldPosition = p;
}

void BaseEnemy::UpdateFacingWithFacingDirect(eng::Vec3 d) {
  if (d.x < -0.01f) {
    if (!IsFacingLeft) SetFacingLeft();
  } else if (d.x > 0.01f) {
    if (IsFacingLeft) SetFacingRight();
  }
  // Updated even without a turn, so a later UpdateFacing measures only the movement made after
  // this call.
  OldPosition = GetTransform().Position();
}

void BaseEnemy::CheckFacing(eng::Vec3 p) {
  float x = GetTransform().Position().x;
  if (p.x < x)
    SetFacingLeft();
  else if (p.x > x)
    SetFacingRight();
}

// Mirrors Root alone, not the fighter's own transform. The flag changes even without a Root, since
// attacks, counters and searches go by it.
void BaseEnemy::SetFacingLeft() {
  if (Root) Root->SetLocalScale({-1, 1, 1});
  IsFacingLeft = true;
}

void BaseEnemy::SetFacingRight() {
  if (Root) Root->SetLocalScale({1, 1, 1});
  IsFacingLeft = false;
}

void BaseEnemy::SetAttackState() {
  IsMove = false;
  CanNextAttack = false;
}

// ---- queries ----

BaseEnemy* BaseEnemy::GetNearestEnemy() const {
  float x = GetTransform().Position().x;
  // Also the limit of the search: nobody 1000 or more away is found.
  float best = 1000;
  BaseCharacter* winner = nullptr;
  for (BaseCharacter* c : EnemyList()) {
    if (c == this) continue;
    float dx = c->GetTransform().Position().x - x;
    // Facing right at x 0, a fighter at 2 is ahead and one at -1 is not. One at exactly the same x
    // is neither ahead nor behind.
    bool ahead = IsFacingLeft ? dx < 0 : dx > 0;
    if (ahead && std::fabs(dx) < best) {
      best = std::fabs(dx);
      winner = c;
    }
  }
  // A big boss nearest hides any normal enemy beyond it.
  if (!winner || winner->CharacterType == torvik::CharacterType::BigBoss) return nullptr;
  return dynamic_cast<BaseEnemy*>(winner);
}

// Looks up to 4 units along the facing, counting exactly 4; y is not considered. HaveEnemiesBehind
// is its mirror, and CheckAttackDirect uses the pair.
bool BaseEnemy::HaveEnemiesAHead() const {
  float x = GetTransform().Position().x;
  for (BaseCharacter* c : EnemyList()) {
    if (c == this) continue;
    float dx = c->GetTransform().Position().x - x;
    if (IsFacingLeft ? (dx >= -4 && dx < 0) : (dx > 0 && dx <= 4)) return true;
  }
  return false;
}

bool BaseEnemy::HaveEnemiesBehind() const {
  float x = GetTransform().Position().x;
  for (BaseCharacter* c : EnemyList()) {
    if (c == this) continue;
    float dx = c->GetTransform().Position().x - x;
    if (IsFacingLeft ? (dx > 0 && dx <= 4) : (dx >= -4 && dx < 0)) return true;
  }
  return false;
}

bool BaseEnemy::IsMovePress() const {
  auto* gc = GameController::Instance;
  if (!gc || !gc->Controls) return false;
  return gc->Controls->Axis(FightControls::MoveX) != 0 ||
         gc->Controls->Axis(FightControls::MoveY) != 0;
}

void BaseEnemy::CheckAttackDirect() {
  // Turns only when the player is not steering, nobody is in front and somebody is behind, so the
  // turn never overrides a held direction or an opponent ahead.
  if (!IsMovePress() && !HaveEnemiesAHead() && HaveEnemiesBehind()) {
    if (IsFacingLeft)
      SetFacingRight();
    else
      SetFacingLeft();
  }
}

// True when a ray 1 unit long meets nothing on BoundLayer. Without a physics world there is
// nothing to meet, so the way counts as free.
bool BaseEnemy::IsCanMoveLeft() const {
  auto* world = GetScene().GetSystem<eng::PhysicsWorld>();
  if (!world) return true;
  eng::RaycastHit2D hit[1];
  return world->Raycast(GetTransform().Position().XY(), {-1, 0}, 1,
                        eng::ContactFilter2D::ForLayers(BoundLayer), hit) == 0;
}

bool BaseEnemy::IsCanMoveRight() const {
  auto* world = GetScene().GetSystem<eng::PhysicsWorld>();
  if (!world) return true;
  eng::RaycastHit2D hit[1];
  return world->Raycast(GetTransform().Position().XY(), {1, 0}, 1,
                        eng::ContactFilter2D::ForLayers(BoundLayer), hit) == 0;
}

bool BaseEnemy::CheckNeedMoveToTarget(float attackRange) const {
  if (!Target) return true;
  eng::Vec3 d = Target->GetTransform().Position() - GetTransform().Position();
  // Both axes must be close: with a range of 1.5, a target 1 away in x but 0.6 away in y still has
  // to be approached.
  return !(std::fabs(d.x) < attackRange && std::fabs(d.y) < 0.5f);
}

// ---- attack slots ----

void BaseEnemy::SetCharacterToAttackState() {
  // The crowd rule holds whoever asks (the level's hand-out, a hit's retaliation): never more
  // attackers than slots, and one fighter holds at most one, so each slot is returned once.
  if (IsInAttack || GameController::NumEnemyInAttack >= GameController::MaxEnemiesCanAttack) return;
  countTimeInAttack = 2;
  IsInAttack = true;
  GameController::NumEnemyInAttack += 1;
}

void BaseEnemy::ReleaseAttackSlot() {
  // Makes repeated calls harmless. SetDead, RemoveEnemy and OnDisabled may all run for one death,
  // and only the first gives the slot back.
  if (!IsInAttack) return;
  IsInAttack = false;
  GameController::ReleaseAttackSlot();
  FightTrace::AttackSlotReturned(*this);
}

// ---- ice ----

void BaseEnemy::IceSlide() {
  // Takes over only while the fighter is not walking, so Move and the glide do not both shift it
  // in one tick.
  if (IsMove || !FightLevel::Current || !FightLevel::Current->IsIceMap) return;
  float len = _currentDirect.Length();
  if (len > 0) {
    AnimController->RunMoveEf();
    UpdateFacingWithFacingDirect(_currentDirect);
    ChangeCharacterPosition(_currentDirect);
    // The direction's length falls by 0.3 per second, so a glide from length 1 lasts about 3.3
    // seconds. A last piece no longer than the step becomes zero, as subtracting it would turn the
    // glide backwards.
    float step = 0.3f * DeltaTime();
    _currentDirect = len <= step ? eng::Vec3{} : _currentDirect * ((len - step) / len);
  } else {
    AnimController->StopMoveFx();
  }
}

// ---- attacks ----

void BaseEnemy::UpdateComboIndex() {
  // Runs 0, 1, 2, 3 and back to 0, which keeps it a valid index into the four BaseAttacks.
  ComboIndex += 1;
  if (ComboIndex > 3) ComboIndex = 0;
}

void BaseEnemy::AttackCombo() {
  AnimController->StopMoveFx();
  Sound(FightSound::Atk, ComboIndex);
  IsMove = false;
  CanNextAttack = false;
  // Stops leftover sideways speed, so a push or dash does not carry the fighter through its
  // attack.
  if (Rigid) Rigid->SetVelocity({0, Rigid->Velocity().y});
  if (!IsAI && AnimController->KhoiEffect) {
    AnimController->KhoiEffect->SetActive(true);
    // The puff is a parameter, not a capture: a coroutine keeps its parameters in its own frame,
    // while captures would vanish with the temporary lambda.
    StartRoutine([](eng::GameObject* puff) -> eng::Routine {
      co_await eng::WaitRealSeconds{0.15f};
      puff->SetActive(false);
    }(AnimController->KhoiEffect));
  }
  // Only a probe, which harms nobody. With someone in reach the combo moves on; otherwise it falls
  // back to 0 and a randomly drawn attack is played.
  if (CheckComboHit(true, 0.5f, false, false)) {
    AnimController->PlayAttack(AnimController->BaseAttacks[static_cast<std::size_t>(ComboIndex)],
                               1);
    UpdateComboIndex();
  } else {
    ComboIndex = 0;
    int r = eng::Random::Global().Range(0, 3);
    AnimController->PlayAttack(AnimController->BaseAttacks[static_cast<std::size_t>(r)], 1);
  }
  delayResetCombo = 1;
}

void BaseEnemy::AttackCombo2() {
  Sound(FightSound::Atk, ComboIndex);
  IsMove = false;
  CanNextAttack = false;
  if (Rigid) Rigid->SetVelocity({0, Rigid->Velocity().y});
  AnimController->PlayAttack(AnimController->BaseAttacks[static_cast<std::size_t>(ComboIndex)], 1);
  delayResetCombo = 1;
  // Advanced without a probe, unlike AttackCombo, so this combo moves on even when it strikes air.
  // It comes after the lines above, which use the current index.
  UpdateComboIndex();
}

void BaseEnemy::AttackComboCombo(float timeScale) {
  // Counts the blows of this one skill; CheckComboHit raises it each time a COMBOSKILL strike
  // touches something.
  ComboSkillCount = 0;
  Sound(FightSound::Atk, ComboIndex);
  IsMove = false;
  CanNextAttack = false;
  if (Rigid) Rigid->SetVelocity({0, Rigid->Velocity().y});
  AnimController->PlayAttack(anim.comboSkill, timeScale);
}

void BaseEnemy::Dash() {
  IsDash = true;
  IsMove = false;
  Sound(FightSound::Teleport);
  AnimController->RunDashEffect();
  AnimController->RunDashFx();
  AnimController->Play(anim.dash, 1);
  // Drops any ice glide, which would otherwise add its own movement to the dash.
  _currentDirect = {};
  if (Rigid)
    Rigid->SetVelocity({IsFacingLeft ? -GameConfig::DashVelocity : GameConfig::DashVelocity, 0});
}

// Enemies run by the AI deal a flat 10, which is also the answer for an index outside the
// character's attack data.
int BaseEnemy::GetComboAttackDam(int index) const {
  if (IsAI) return 10;
  if (index < 0 || index >= static_cast<int>(CharacterInfor.AttackInfors.size())) return 10;
  return CharacterInfor.AttackInfors[static_cast<std::size_t>(index)].Dame;
}

int BaseEnemy::GetUltimateDam() const { return IsAI ? 15 : CharacterInfor.UltimateDam; }

// Serves both as a probe and as the strike itself, depending on isCheck. True comes only from a
// probe that finds something or from a tele attack; an ordinary strike shows its result through
// TakeDam, the sparks and the Ki gain.
bool BaseEnemy::CheckComboHit(bool isCheck, float leng, bool isKnock, bool isMulti) {
  eng::BoxCollider2D* box = AnimController ? AnimController->AttackBox : nullptr;
  if (!box) return false;
  const eng::ContactFilter2D& filter = AnimController->EnemyContactFilter2D;
  if (isCheck) {
    eng::Vec2 dir{IsFacingLeft ? -leng : leng, 0};
    // Leaves before anything is spent: a probe uses up neither the tele attack nor a count of
    // CountAttackGay.
    return box->Cast(dir.Normalized(), 0.5f, filter, hits) > 0;
  }
  eng::Vec3 myPos = GetTransform().Position();
  if (IsTeleAttack) {
    // The victim is the fighter last struck by a knock-down blow. If it has gone since, Get gives
    // null and the blow goes on below as an ordinary strike.
    if (BaseEnemy* victim = lastHitTransform.Get()) {
      auto& rng = eng::Random::Global();
      float rx = rng.Range(0.3f, 0.8f);
      float ry = rng.Range(-0.2f, 0.3f);
      eng::Vec3 vp = victim->GetTransform().Position();
      // Lands on the victim's far side: from x 5 against a victim at 3, an rx of 0.5 gives 2.5.
      // The facing below then turns right, back towards the victim.
      float ox = myPos.x > vp.x ? -rx : rx;
      float oy = vp.y > (TopY() + BottomY()) / 2 ? ry : -ry;
      eng::Vec3 np = CorrectPosition(vp + eng::Vec3{ox, oy, 0});
      GetTransform().SetPosition(np);
      GameHelper::OrderByY(GetTransform());
      // Taken after the jump, so that UpdateFacing does not read it as movement.
      OldPosition = GetTransform().Position();
      IsDash = false;
      if (ox < 0)
        SetFacingRight();
      else
        SetFacingLeft();
      // Set before TakeDam, which reads BreakKnockout at its end to choose the strong throw.
      victim->BreakKnockout = true;
      victim->IsKnowdown2 = true;
      victim->TakeDam(10, true, GetTransform().Position(), this, DamSource::NormalDam);
      IsTeleAttack = false;
      if (EffectManager::Instance)
        EffectManager::Instance->SpawnHitKnockDownEffect(vp + eng::Vec3{0, 1.5f, 0}, SparkTint());
      return true;
    }
    IsTeleAttack = false;
  }
  // Before the early return below, so that a strike touching no fighter can still break a box. AI
  // fighters do not damage boxes.
  if (!IsAI) HitBoxes(*box);
  // A cast of no distance finds what the attack box overlaps at this moment.
  int n = box->Cast({0, 0}, 0, filter, hits);
  if (n == 0) return false;
  // SetGay allows 10 strikes, and one that finds nothing is free. On the tenth RemoveGay shrinks
  // the box, but the hits are already collected, so that strike still lands at full reach.
  if (IsGay) {
    CountAttackGay -= 1;
    if (CountAttackGay <= 0) RemoveGay();
  }
  float dam = 10;
  // A multi hit goes first and outranks the combo's own damage.
  if (isMulti)
    dam = 2.5f;
  else if (IsCombo)
    dam = static_cast<float>(GetComboAttackDam(ComboIndex));
  if (HitDataIndexName == torvik::HitDataIndexName::COMBOSKILL) {
    ComboSkillCount += 1;
    // May turn the attacker between blows of the skill. The hits were taken before the turn, so it
    // affects the later blows.
    CheckAttackDirect();
  }
  bool landed = false;
  BaseEnemy* lastNormal = nullptr;
  float firstX = 0;
  bool hasFirst = false;
  for (int i = 0; i < n; ++i) {
    eng::BoxCollider2D* c = hits[static_cast<std::size_t>(i)].Collider;
    if (!c) continue;
    auto* ch = c->GetGameObject().GetComponentInParent<BaseCharacter>();
    // The attack box may overlap the attacker's own collider, which must not count.
    if (!ch || ch == this) continue;
    if (!hasFirst) {
      firstX = ch->GetTransform().Position().x;
      hasFirst = true;
    }
    // Handled before the cast to BaseEnemy, so a big boss needs no such type; it cannot counter
    // and is not remembered for a tele attack.
    if (ch->CharacterType == torvik::CharacterType::BigBoss) {
      ch->TakeDam(dam, isKnock, myPos, this, DamSource::NormalDam);
      landed = true;
      continue;
    }
    auto* f = dynamic_cast<BaseEnemy*>(ch);
    if (!f) continue;
    // Kept before the death test, so a body knocked down while already dead is remembered as well.
    if (isKnock) lastHitTransform.Set(f);
    if (f->IsDead) continue;
    lastNormal = f;
    eng::Vec3 fp = f->GetTransform().Position();
    // A counter works only towards the front: a defender at x 3 facing right answers an attacker
    // at 4, but not one at 2.
    bool facesAttacker =
        (!f->IsFacingLeft && myPos.x > fp.x) || (f->IsFacingLeft && myPos.x < fp.x);
    if (f->characterState == CharacterState::CounterPrepare && f->CharacterHp &&
        f->CharacterHp->CurKi >= 20 && facesAttacker) {
      // The defender is the source, so the attacker turns to it and is thrown away from it.
      TakeDam(0, true, fp, f, DamSource::NormalDam);
      // Relies on the turn made by TakeDam just above: with the defender on the right the attacker
      // now faces right, so it flies left at 40.
      MoveOnhit(!IsFacingLeft, 40);
      f->CharacterHp->SubKi(20);
      SkillTrace::KiSpent(*f, 20, "counter");
      Sound(FightSound::Counter);
      if (EffectManager::Instance)
        EffectManager::Instance->SpawnCounterEffect(fp + eng::Vec3{0, 1.5f, 0});
      FightTrace::Countered(*this, *f);
      // Skips the damage and leaves landed alone, so a blow that is only countered earns neither a
      // spark nor Ki.
      continue;
    }
    f->TakeDam(dam, isKnock, myPos, this, DamSource::NormalDam);
    landed = true;
    if (HitDataIndexName == torvik::HitDataIndexName::SUPER_ATK_1 && !IsKnowdown && f->Rigid)
      f->Rigid->SetVelocity({0, f->Rigid->Velocity().y});
  }
  if (HitDataIndexName == torvik::HitDataIndexName::SUPER_ATK_1 && Rigid)
    Rigid->SetVelocity({IsFacingLeft ? -40.f : 40.f, Rigid->Velocity().y});
  if (landed) {
    // Puts the spark towards the first character hit, at most 1 unit out: a gap of 0.4 gives 0.4,
    // a gap of 3 gives 1.
    float u = std::min(std::fabs(myPos.x - firstX), 1.f);
    eng::Vec3 offset{IsFacingLeft ? -u : u, 1, 0};
    if (auto* em = EffectManager::Instance) {
      if (isKnock)
        em->SpawnHitKnockDownEffect(
            (lastNormal ? lastNormal->GetTransform().Position() : myPos) + offset, SparkTint());
      else if (isMulti)
        em->SpawnHitStickEffect(myPos + offset, SparkTint());
      else
        em->SpawnHitEffect(myPos + offset, SparkTint());
    }
    // Once per strike, however many characters it hit.
    if (CharacterHp) CharacterHp->AddKi(5);
  }
  OnComboHit();
  return false;
}

void BaseEnemy::FireBullet() { KiBlast::Fire(*this, 5); }

void BaseEnemy::HitBoxes(eng::BoxCollider2D& box) {
  // Barrels and boxes answer through the hook the hazards fill in; the cast is made here so
  // that the attack box's reach is the same for them as for fighters.
  std::array<eng::RaycastHit2D, 3> found{};
  // The array's size is the limit: one strike reaches at most three boxes.
  int n = box.Cast({0, 0}, 0, AnimController->BoxContactFilter2D, found);
  for (int i = 0; i < n; ++i)
    if (found[static_cast<std::size_t>(i)].Collider && OnHitBox)
      OnHitBox(*found[static_cast<std::size_t>(i)].Collider, 10, GetTransform());
}

// ---- damage ----

template <class Source>
void BaseEnemy::TakeDamSteps(float dam, bool isKnowdown, eng::Vec3 damDirect, Source* ower,
                             DamSource damSource, bool isFighterSource) {
  // These first steps also apply to a blow refused below: it stops the walk and the glide, and its
  // source is recorded for SetDead to read.
  _currentDirect = {};
  if (damSource == DamSource::UltimateDam) UltimateKnockout = isKnowdown;
  IsMove = false;
  CurDamsource = damSource;
  // IsBlock refuses the blow outright, while IsBlockAttack, further down, still lets the push and
  // the sound through.
  if (IsDead || IsBlock) return;
  // A knock-down on a fighter already down asks for the strong throw at the end. It must be read
  // before IsKnowdown is overwritten below.
  if (IsKnowdown && isKnowdown) BreakKnockout = true;
  eng::Vec3 pos = GetTransform().Position();
  if (isFighterSource && ower) {
    if (pos.x < PositionOf(ower).x)
      SetFacingRight();
    else
      SetFacingLeft();
  }
  Sound(FightSound::Hit);
  WasHit = true;
  // A blow between fighters shakes the camera only when the one hit is not run by the AI; other
  // sources always shake it.
  if ((!isFighterSource || !IsAI) && GameController::Instance) GameController::Instance->ShakeHit();
  // Despite its name damDirect is a place, the point the blow came from; a positive d.x means it
  // came from the right.
  eng::Vec3 d = damDirect - pos;
  // Holds the kind of blow just while MoveOnHit runs. It is cleared again so that a dash or guard
  // leaves no knock-down behind, and set once more below for a blow that gets through.
  IsKnowdown = isKnowdown;
  if (characterState != CharacterState::Knockdown) MoveOnHit(d.x > 0, damSource);
  IsKnowdown = false;
  if (IsDash || IsBlockAttack) {
    // A guarded blow sparks on the guard, in front of the body; a dash just slips it.
    if (IsBlockAttack && EffectManager::Instance)
      EffectManager::Instance->SpawnGuardedEffect(
          pos + eng::Vec3{IsFacingLeft ? -0.45f : 0.45f, 1.1f, -0.01f});
    FightTrace::Hit(*this, ower, dam, isKnowdown, damSource, true);
    return;
  }
  _damDirect = d;
  if (isKnowdown && GameController::Instance) GameController::Instance->ShakeKnockdown();
  if (isFighterSource) IsDam = true;
  // Any source sets this, while IsDam is for blows from fighters. SitInMapAction wakes its sitter
  // on it.
  IsTakeDam = true;
  if (IsSuperActiving) {
    IsSuperActiving = false;
    StopActiveSuper();
  }
  AnimController->SetGhostTrail(true);
  IsKnowdown = isKnowdown;
  AnimController->RunHitColor();
  // This method changes no health itself; the damage goes out through these hooks, which a dash or
  // guard never reaches.
  for (auto& fn : OnHit)
    if (fn) fn(dam);
  if (BreakKnockout && ower) {
    int s =
        isFighterSource ? eng::Random::Global().Range(50, 60) : eng::Random::Global().Range(30, 40);
    // Comes last because it replaces the velocity set by the earlier push.
    MoveOnhitWithDirect(PositionOf(ower) - GetTransform().Position(), static_cast<float>(s));
  }
  FightTrace::Hit(*this, ower, dam, isKnowdown, damSource, false);
}

void BaseEnemy::TakeDam(float dam, bool isKnowdown, eng::Vec3 damDirect, BaseCharacter* ower,
                        DamSource damSource) {
  TakeDamSteps(dam, isKnowdown, damDirect, ower, damSource, true);
}

void BaseEnemy::TakeDam(float dam, bool isKnowdown, eng::Vec3 damDirect, eng::Transform* ower,
                        DamSource damSource) {
  TakeDamSteps(dam, isKnowdown, damDirect, ower, damSource, false);
}

// The distance is used as a speed, and the drag set in OnCreated brings the body to rest. The
// vertical speed is kept.
void BaseEnemy::MoveOnhit(bool moveToLeft, float distance, float) {
  OldPosition = GetTransform().Position();
  if (Rigid) Rigid->SetVelocity({moveToLeft ? -distance : distance, Rigid->Velocity().y});
}

void BaseEnemy::MoveOnhitWithDirect(eng::Vec3 direct, float distance, float) {
  if (direct.y == 0) direct.y = eng::Random::Global().Range(-10.f, 10.f);
  // The direction points at the source, so x is reversed to throw the fighter away from it.
  if (Rigid) Rigid->SetVelocity({direct.x > 0 ? -distance : distance, direct.y});
}

void BaseEnemy::RunHitAnim() {
  // A guarding fighter keeps its guard pose; Knockdown refuses for the same reason.
  if (IsBlockAttack) return;
  int r = eng::Random::Global().Range(0, 3);
  AnimController->Play(anim.hits[static_cast<std::size_t>(r)], 1);
}

void BaseEnemy::Knockdown() {
  if (IsBlockAttack) return;
  IsKnowdown = true;
  AnimController->Play(anim.knockout, 1);
}

eng::Color BaseEnemy::SparkTint() const {
  return eng::Color::Hex(IsAI ? EffectManager::kEnemySpark : EffectManager::kPlayerSpark);
}

void BaseEnemy::ShowGuardShield(bool isShown) {
  if (GuardShield) GuardShield->SetActive(isShown);
}

// The shield and IsBlockAttack go on together and must go off together through StopBlockState, or
// blows would be stopped without a visible guard.
void BaseEnemy::RunBlockState() {
  AnimController->StopMoveFx();
  ShowGuardShield(true);
  IsBlockAttack = true;
  IsMove = false;
  AnimController->Play(anim.guard, 1);
}

void BaseEnemy::StopBlockState() {
  AnimController->PlayLoop(anim.idle);
  ShowGuardShield(false);
  IsBlockAttack = false;
}

void BaseEnemy::RunActiveSuper() {
  Sound(FightSound::ChargeKiStart);
  IsMove = false;
  // May be called repeatedly while charging: the loop starts once, though the sound plays on each
  // call.
  if (!IsSuperActiving) {
    IsSuperActiving = true;
    AnimController->PlayLoop(anim.charge);
  }
}

void BaseEnemy::StopActiveSuper() {
  if (EffectActiveSuper) EffectActiveSuper->SetActive(false);
  IsSuperActiving = false;
  // In these three states another animation is in charge, and going back to idle would cut it
  // short.
  if (characterState != CharacterState::Ulitimate && characterState != CharacterState::Hit &&
      characterState != CharacterState::Knockdown)
    AnimController->PlayLoop(anim.idle);
  IsMove = false;
}

void BaseEnemy::SetDead() {
  // A finishing ultimate blow without knock-down leaves the fighter standing at 0 HP or less.
  if (CurDamsource == DamSource::UltimateDam && !UltimateKnockout) return;
  if (IsDead) return;
  // The drop and the OnDie hooks run while IsDead is still false, so a hook that reads it sees a
  // living fighter.
  DropItem();
  for (auto& fn : OnDie)
    if (fn) fn();
  IsDead = true;
  // Thrown back only when its health has run out; one killed by ForceDead with health left stays
  // where it is.
  if (CharacterHp && CharacterHp->CurHp <= 0) MoveOnhit(!IsFacingLeft, 40);
  ReleaseAttackSlot();
  FightTrace::Died(*this);
}

void BaseEnemy::ForceDead() {
  // Overwrites a recorded ultimate blow, which could otherwise make SetDead return without doing
  // anything.
  CurDamsource = DamSource::NormalDam;
  SetDead();
}

void BaseEnemy::RemoveCharacter() {
  eng::ObjectPool* pool = GamePool::ObjPool;
  // Asking the pool first makes a second call harmless and leaves alone a fighter that was not
  // spawned from it.
  if (pool && pool->IsSpawned(&GetGameObject())) pool->Despawn(&GetGameObject());
}

void BaseEnemy::RemoveEnemy() {
  ReleaseAttackSlot();
  // Taken off the level's list before the despawn, since searches walk that list and would meet a
  // fighter no longer in play.
  if (FightLevel::Current) FightLevel::Current->Forget(this);
  RemoveCharacter();
}

void BaseEnemy::ResetCharacter() {
  IsKnowdown2 = IsKnowdown = IsDead = IsTakeDam = IsMove = false;
  AnimController->ResetAnim();
  // The tween is killed before the white tint is set, or it would colour the body again. White
  // also restores the alpha that a death fade took to 0.
  AnimController->KillTint();
  AnimController->SetTint(eng::Color::White());
  if (EffectSuper) EffectSuper->SetActive(false);
  ComboIndex = 0;
  AnimController->UpdateIceMap();
  if (AnimController->Anim)
    AnimController->Anim->GetSkeleton().ClearAttachment(GameConfig::AttackmentWeapon);
}

void BaseEnemy::SetBoxSize1() {
  if (!AnimController || !AnimController->AttackBox) return;
  AnimController->AttackBox->SetOffset({0.5157828f, 0.9843013f});
  AnimController->AttackBox->SetSize({1.053698f, 0.4338655f});
}

// Lengthens the reach forward only. With the offset as the centre, both boxes begin at about
// -0.01, but SetBoxSize1 ends near 1.04 and this one near 1.75.
void BaseEnemy::SetBoxSize2() {
  if (!AnimController || !AnimController->AttackBox) return;
  AnimController->AttackBox->SetOffset({0.8697764f, 0.9843013f});
  AnimController->AttackBox->SetSize({1.761685f, 0.4338655f});
}

// Switches the count, box, animations and attack names together; RemoveGay undoes the last three
// once the count has run out.
void BaseEnemy::SetGay() {
  CountAttackGay = 10;
  SetBoxSize2();
  IsGay = true;
  anim.SetGayAnim();
  AnimController->SetGayAttackInfor();
}

void BaseEnemy::RemoveGay() {
  if (AnimController->Anim)
    AnimController->Anim->GetSkeleton().ClearAttachment(GameConfig::AttackmentWeapon);
  SetDefaultBox();
  IsGay = false;
  // The ordinary animations depend on the form the fighter has now, and IsMonkey wins if both
  // flags are set.
  if (IsMonkey)
    anim.SetMonkey();
  else if (IsTorvikKid)
    anim.SetTorvikKid();
  else
    anim.SetNormalAnim();
  AnimController->SetNormalAttackInfor(CharacterInfor);
}

}  // namespace torvik
