/*
 * Adds to BaseEnemy what belongs to the player's fighter: the global Instance, form changes, the
 * combo count, the silhouette and its own damage rules. A fight is set up through PrepareForFight,
 * which loads the stats with SetInfor before choosing the form. SetToMonkey later alters those
 * loaded stats in place. Each frame OnUpdate runs the combo timers around the base step and then
 * fades the silhouette by whether someone stands in front.
 */
#include "game/fighters/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/EffectManager.h"
#include "game/core/FightLevel.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/core/GameHelper.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/HpBar.h"

namespace torvik {

void PlayerController::OnCreated() {
  // Instance, type and the AI flag are all set before the base runs, so anything the base does on
  // creation already sees a player.
  Instance = this;
  CharacterType = torvik::CharacterType::Player;
  IsAI = false;
  BaseEnemy::OnCreated();
  OnHit.push_back([this](float f) { HitDamage(f); });
}

void PlayerController::SetModeHp(float hp) {
  CharacterHp->MaxHp = hp;
  CharacterHp->CurHp = hp;
}

void PlayerController::PrepareForFight(const torvik::CharacterInfor& infor, bool isKid) {
  SetInfor(infor);
  ResetCharacter();
  if (isKid)
    anim.SetTorvikKid();
  else
    anim.SetNormalAnim();
  IsTorvikKid = isKid;
  // The kid form has its own, smaller body.
  AnimController->UseKidBody(IsTorvikKid);
  RemoveGay();
  // Comes after the animation set and the body are chosen, so the idle clip is the new form's and
  // plays on the new form's body.
  AnimController->PlayLoop(anim.idle);
  IsMonkey = false;
}

void PlayerController::Revive() {
  // Raised before the object is switched on, so code run by enabling it already sees a revive.
  IsRevive = true;
  GetGameObject().SetActive(true);
  ResetCharacter();
}

void PlayerController::OnDestroyed() {
  // Leaves Instance alone if a newer player has taken it over, so destroying the old one late does
  // no harm.
  if (Instance == this) Instance = nullptr;
}

void PlayerController::OnEnabled() {
  BaseEnemy::OnEnabled();
  SetFacingRight();
}

void PlayerController::OnStart() {
  BaseEnemy::OnStart();
  if (CharacterHp && CharacterHp->HpBar) {
    CharacterHp->HpBar->ShowHp(false);
    CharacterHp->HpBar->ShowKi(false);
  }
}

void PlayerController::OnUpdate() {
  float dt = DeltaTime();
  if (GameController::ComboCount() > 0) {
    // Tested before the subtraction, so the combo ends one update after the time runs out: from 2
    // with steps of 0.5, the fourth update reaches 0 and the fifth clears the count.
    if (CountTotalComboCountDown <= 0) GameController::SetComboCount(0);
    CountTotalComboCountDown -= dt;
  }
  // The player's fighter does not count ActiveTime: only the ice slide of the base step.
  float active = ActiveTime;
  BaseEnemy::OnUpdate();
  ActiveTime = active;
  if (delayResetCombo > 0) {
    delayResetCombo -= dt;
    if (delayResetCombo < 0) ComboIndex = 0;
  }
  UpdateSilhouette(dt);
}

// Someone hides the player by standing lower in y, which is nearer the viewer, and close enough in
// x. With the player at y 1, an enemy at y 0.5 and within 0.6 sideways hides him; one at the same
// y does not. The dead and the inactive are passed over.
bool PlayerController::IsHiddenByAnyone() const {
  const FightLevel* level = FightLevel::Current;
  if (!level) return false;
  const eng::Vec3 me = GetTransform().Position();
  auto hides = [&](const BaseCharacter* c, float reach, float depth) {
    if (!c || c == this || c->IsDead || !c->GetGameObject().IsActiveInHierarchy()) return false;
    const eng::Vec3 p = c->GetTransform().Position();
    const float inFront = me.y - p.y;
    return inFront > 0 && inFront < depth && std::abs(p.x - me.x) < reach;
  };
  // A big boss is several times a fighter's size: it hides him from further off.
  for (const BaseCharacter* c : level->BigBosses)
    if (hides(c, 2.f, 3.f)) return true;
  for (const BaseCharacter* c : level->Enemies)
    if (hides(c, 0.6f, 1.2f)) return true;
  return false;
}

void PlayerController::UpdateSilhouette(float dt) {
  const float target = IsHiddenByAnyone() && !IsDead ? 1.f : 0.f;
  const float step = dt * 6;  // about a sixth of a second either way
  // min and max stop the fade exactly on its target, so it neither overshoots nor jitters. At 60
  // frames a second a step is 0.1, ten frames for a full change.
  _silhouette = _silhouette < target ? std::min(target, _silhouette + step)
                                     : std::max(target, _silhouette - step);
  if (AnimController) AnimController->SetSilhouette(_silhouette);
}

void PlayerController::SetInfor(const torvik::CharacterInfor& characterInfor) {
  AnimController->InitAttackInfor(characterInfor);
  CharacterInfor.Copy(characterInfor);
  CharacterInfor.Attackment = characterInfor.Attackment;
  // Room for the ape's attack names, which a revive puts in mid-fight.
  for (AttackInfor& a : CharacterInfor.AttackInfors) a.AnimName.reserve(32);
  // Follows the copy, so it works from the new stats. Because SetInfor overwrites the stats, it
  // also removes any doubling left by SetToMonkey.
  UpdateUltimateData();
  ResetCharacter();
  MoveSpeed = GameConfig::MoveSpeedRate * 3;
  CheckSlowMap();
  RemoveGay();
  if (Shadow) Shadow->SetActive(true);
}

void PlayerController::SetDefaultBox() {
  // The kid fighter reaches further; the rule follows the fighter actually fighting.
  bool isKidFighter = GameController::Instance && GameController::Instance->FightingIndex() == 0;
  // The ape form takes box size 1 even when the kid is the one fighting.
  if (isKidFighter && !IsMonkey)
    SetBoxSize2();
  else
    SetBoxSize1();
}

void PlayerController::CheckSlowMap() {
  if (!FightLevel::Current || !FightLevel::Current->IsSlowMap) return;
  // SetInfor can run many times; stopping the earlier routine keeps two timers from running side
  // by side.
  StopRoutine(_slowMap);
  // `self` is passed as a parameter because a coroutine copies its parameters into its own frame.
  // A captured `this` would sit in the temporary lambda, gone by the first resume.
  _slowMap = StartRoutine([](PlayerController* self) -> eng::Routine {
    float t = eng::Random::Global().Range(5.f, 10.f);
    for (;;) {
      // Every 5 to 10 seconds of game time IsWalkStick is raised and a new wait is drawn. The loop
      // has no end of its own and runs until the routine is stopped.
      if (t <= 0) {
        t = eng::Random::Global().Range(5.f, 10.f);
        self->IsWalkStick = true;
      }
      t -= self->DeltaTime();
      co_await eng::NextFrame{};
    }
  }(this));
}

void PlayerController::SetToMonkey() {
  SetBoxSize1();
  IsTorvikKid = false;
  IsMonkey = true;
  // Doubles in place, so it must run once per SetInfor: a Dame of 10 becomes 20, and a second call
  // would make it 40. The size test covers fighters with fewer than four attacks.
  for (std::size_t i = 0; i < 4 && i < CharacterInfor.AttackInfors.size(); ++i)
    CharacterInfor.AttackInfors[i].Dame *= 2;
  CharacterInfor.UltimateDam *= 2;
  CharacterInfor.Attack4Dam *= 2;
  CharacterInfor.Attack123Dam *= 2;
  AnimController->UseKidBody(false);
  if (AnimController->Anim)
    GameHelper::SetCharacterAttackments(AnimController->Anim->GetSkeleton(),
                                        CharacterAttackment::Ape());
  // The change lands with a burst of light where the fighter stood.
  if (auto* em = EffectManager::Instance)
    em->SpawnAt(em->boss_destroy_effect, 0.6f,
                GetTransform().Position() + eng::Vec3{0, 1.2f, -0.05f});
  static const char* names[] = {"monkey_basic_attack_01", "monkey_basic_attack_02",
                                "monkey_basic_attack_03", "monkey_basic_attack_04"};
  // Each name is 22 characters long, within the 32 reserved in SetInfor, so the change allocates
  // nothing for them mid-fight.
  for (std::size_t i = 0; i < 4 && i < CharacterInfor.AttackInfors.size(); ++i)
    CharacterInfor.AttackInfors[i].AnimName = names[i];
  anim.SetMonkey();
}

void PlayerController::TakeDam(float dam, bool isKnowdown, eng::Vec3 damDirect, BaseCharacter* ower,
                               DamSource damSource) {
  // Down or reviving, melee cannot touch the player (bullets and traps still can).
  if (IsDead || IsRevive || IsKnowdown) return;
  const bool isGuarded = IsBlock || IsDash || IsBlockAttack;
  // The guard state was read above, before this call can alter it, so the number keeps the look of
  // the moment of impact.
  BaseEnemy::TakeDam(dam, isKnowdown, damDirect, ower, damSource);
  // The player's own losses pop up too, red, so a hit taken in a crowd is not missed.
  if (EffectManager::Instance)
    EffectManager::Instance->SpawnScoreUp(
        GetTransform().Position() + eng::Vec3{0, 2.3f, 0}, static_cast<int>(dam),
        DamageNumberLook::Of(damSource, isKnowdown, isGuarded, true));
}

void PlayerController::MoveOnHit(bool isDamLeft, DamSource damSource) {
  float speed = IsKnowdown ? 40.f : (damSource == DamSource::UltimateDam ? 10.f : 0.f);
  MoveOnhit(isDamLeft, speed);
}

void PlayerController::OnComboHit() {
  GameController::SetComboCount(GameController::ComboCount() + 1);
  // Every hit refills the 2 seconds that OnUpdate counts down, so the combo lives as long as hits
  // keep coming inside that window.
  CountTotalComboCountDown = 2;
}

}  // namespace torvik
