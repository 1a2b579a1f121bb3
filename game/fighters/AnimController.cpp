/*
 * Drives whichever body Anim points at, the normal one or the kid one, and turns that body's
 * timeline events into blows. OnCreated settles the bodies, OnStart subscribes to both, and from
 * then on OnAnimationEvent marks the kind of blow on the BaseEnemy and calls its CheckComboHit.
 * The hit flash and the death fade share one tween handle, so starting either ends the other. The
 * ice effects run on a separate skeleton, and most calls do nothing when the skeleton they need is
 * absent.
 */
#include "game/fighters/AnimController.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/CharacterInfor.h"
#include "game/core/GameController.h"
#include "game/core/GameHelper.h"
#include "game/core/GameReferences.h"
#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/HpBar.h"

namespace torvik {

void AnimController::OnCreated() {
  // Room for the longest attack names, so switching to the weapon's attacks mid-fight does
  // not grow them.
  for (std::string& name : BaseAttacks) name.reserve(32);
  _mBaseEnemy = GetGameObject().GetComponent<BaseEnemy>();
  // Must come before the loop below and before OnStart, which both work on NormalAnim; UseKidBody
  // also returns to it.
  if (!NormalAnim) NormalAnim = Anim;
  if (eng::GameObject* fx = GetGameObject().Find("IceMoveFx")) {
    WalkingFxSpin = fx->GetComponent<eng::SkeletonAnimation>();
    fx->SetActive(false);
  }
  eng::GhostTrailSettings trail;
  trail.IsAdditive = false;
  trail.MaxGhosts = 20;
  trail.FadeSpeed = 5;
  for (eng::SkeletonAnimation* a : {NormalAnim, KidAnim})
    if (a) a->ConfigureGhostTrail(trail);
}

void AnimController::OnEnabled() {
  SetGhostTrail(false);
  if (KhoiEffect) KhoiEffect->SetActive(false);
  if (Anim) Anim->GetState().TimeScale = 1;
}

// Both bodies are subscribed at once, so a later UseKidBody needs no new subscription. A stored id
// of 0 means not subscribed, which keeps a second call from doubling the events.
void AnimController::OnStart() {
  auto subscribe = [this](eng::SkeletonAnimation* a) -> std::uint32_t {
    if (!a) return 0;
    return a->GetState().SubscribeEvents(
        [this](const eng::AnimationEvent& e) { OnAnimationEvent(e.Name, e.AnimationName); });
  };
  if (!_subscription) _subscription = subscribe(NormalAnim);
  if (!_kidSubscription) _kidSubscription = subscribe(KidAnim);
}

void AnimController::UseKidBody(bool isKid) {
  // Asking for the kid body of a fighter that has none gives the normal body.
  eng::SkeletonAnimation* next = isKid && KidAnim ? KidAnim : NormalAnim;
  if (next == Anim) return;
  // The tint is carried over, so a swap in the middle of a hit colour or fade does not show a
  // jump.
  eng::Color tint = Anim ? Anim->Tint() : eng::Color::White();
  if (Anim) Anim->GetGameObject().SetActive(false);
  Anim = next;
  Anim->GetGameObject().SetActive(true);
  Anim->SetTint(tint);
}

void AnimController::Play(std::string_view animName, float timeScale) {
  if (!Anim) return;
  // The speed belongs to the animation state, not to this clip: it stays in force for a following
  // Play2, until Play, PlayLoop or OnEnabled sets it again.
  Anim->GetState().TimeScale = timeScale;
  Anim->GetState().SetAnimation(animName, false);
}

void AnimController::Play2(std::string_view animName) {
  if (Anim) Anim->GetState().SetAnimation(animName, false);
}

void AnimController::PlayLoop(std::string_view animName) {
  if (!Anim) return;
  auto& st = Anim->GetState();
  // Move asks for the walk loop on every tick; without this return the loop would restart each
  // time and never get past its first frame.
  if (st.CurrentName() == animName) return;
  st.TimeScale = 1;
  st.SetAnimation(animName, true);
}

float AnimController::GetAnimLeng(std::string_view animName) const {
  return Anim ? GameHelper::GetAnimationLeng(*Anim, animName) : 0.f;
}

float AnimController::GetCurAnimLeng() const {
  return Anim ? GetAnimLeng(Anim->GetState().CurrentName()) : 0.f;
}

std::string_view AnimController::CurrentAnimName() const {
  return Anim ? Anim->GetState().CurrentName() : std::string_view{};
}

void AnimController::SetTint(eng::Color c) {
  if (Anim) Anim->SetTint(c);
}

void AnimController::SetFlash(float amount) {
  if (!Anim) return;
  if (auto* r = Anim->GetGameObject().GetComponent<eng::SkeletonRenderer>()) r->Flash.a = amount;
}

void AnimController::SetSilhouette(float amount) {
  if (!Anim) return;
  // The input is clamped and then scaled: 0.5 gives an alpha of 0.3, and 1 or more gives 0.6.
  if (auto* r = Anim->GetGameObject().GetComponent<eng::SkeletonRenderer>())
    r->Silhouette.a = 0.6f * std::clamp(amount, 0.f, 1.f);
}

// Stops the colour where it stands and clears only the flash, so callers that want a plain body
// must set the tint afterwards.
void AnimController::KillTint() {
  GetScene().Tweens().Kill(hitColorTween);
  SetFlash(0);
}

void AnimController::RunHitColor() {
  // The old tween has to go before the tint is reset, or its next step would write over the new
  // colour.
  StopMoveFx();
  KillTint();
  SetTint(NormalColor);
  // The blow lands as a white flash that fades while the body reddens, then the red fades back.
  // The flash follows the furthest the tint has gone towards red, so it does not return with
  // the yoyo. Flash reduction softens both.
  _hitStrength = torvik::GameController::CurrentFlashStrength();
  // At strength 0.5 and a white NormalColor the target is (1, 0.5, 0.5) and the flash starts at
  // 0.3; at 0 the target equals NormalColor and nothing shows.
  _hitRed = eng::Lerp(NormalColor, eng::Color(1, 0, 0, 1), _hitStrength);
  _flashLeft = 1;
  SetFlash(kHitFlash * _hitStrength);
  hitColorTween = GetScene()
                      .Tweens()
                      .Colour(NormalColor, _hitRed, 0.1f,
                              [this](eng::Color c) {
                                SetTint(c);
                                // Green measures how far the reddening has come. From white to
                                // full red the span is 1, so a green of 0.25 leaves a quarter of
                                // the flash. A span of 0, as at strength 0, would divide by zero
                                // and counts as no flash left.
                                const float span = NormalColor.g - _hitRed.g;
                                const float left = span > 0 ? (c.g - _hitRed.g) / span : 0.f;
                                _flashLeft = std::min(_flashLeft, left);
                                SetFlash(kHitFlash * _hitStrength * _flashLeft);
                              })
                      .SetLoops(2, eng::LoopType::Yoyo)
                      .Handle();
}

void AnimController::RunDieAnim(std::function<void()> onComplete) {
  if (_mBaseEnemy) Play2(_mBaseEnemy->anim.die);
  // Ends a hit tween still running, which would otherwise fight the fade over the tint.
  KillTint();
  // Kept in the hit tween's handle so that KillTint can stop the fade when the fighter is reset.
  // With the delay it completes after 0.7 seconds.
  hitColorTween = GetScene()
                      .Tweens()
                      .Colour(eng::Color::White(), eng::Color(1, 1, 1, 0), 0.3f,
                              [this](eng::Color c) { SetTint(c); })
                      .SetDelay(0.4f)
                      .SetEase(eng::Ease::OutBounce)
                      .OnComplete(std::move(onComplete))
                      .Handle();
}

void AnimController::SetGhostTrail(bool isOn) {
  if (Anim) Anim->GetGhostTrail().SetEnabled(isOn);
}

void AnimController::RunDashEffect() {
  SetGhostTrail(true);
  if (KhoiEffect) KhoiEffect->SetActive(true);
}

void AnimController::StopDashEffect() {
  SetGhostTrail(false);
  if (KhoiEffect) KhoiEffect->SetActive(false);
}

void AnimController::RunMoveEf() {
  if (!WalkingFxSpin) return;
  WalkingFxSpin->GetGameObject().SetActive(true);
  // IceSlide calls this on each sliding tick, so the loop is started only when it is not already
  // the current one.
  if (WalkingFxSpin->GetState().CurrentName() != iceSpark)
    WalkingFxSpin->GetState().SetAnimation(iceSpark, true);
}

void AnimController::RunDashFx() {
  if (!WalkingFxSpin) return;
  WalkingFxSpin->GetGameObject().SetActive(true);
  // A single burst, restarted on each call, unlike the sliding loop in RunMoveEf.
  WalkingFxSpin->GetState().SetAnimation(iceDash, false);
}

void AnimController::StopMoveFx() {
  // Move calls this every tick it walks; the name test avoids setting the empty animation again
  // when nothing is current.
  if (WalkingFxSpin && !WalkingFxSpin->GetState().CurrentName().empty())
    WalkingFxSpin->GetState().SetEmptyAnimation();
}

// OnCreated leaves the effect object switched off; this switches it on with nothing playing.
// ResetCharacter calls it for each new life.
void AnimController::UpdateIceMap() {
  if (!WalkingFxSpin) return;
  WalkingFxSpin->GetGameObject().SetActive(true);
  WalkingFxSpin->GetState().SetEmptyAnimation();
}

void AnimController::ResetAnim() {
  if (!Anim || !_mBaseEnemy) return;
  // The empty animation drops whatever clip was left from before, and idle is queued behind it as
  // a loop.
  Anim->GetState().SetEmptyAnimation();
  Anim->GetState().AddAnimation(_mBaseEnemy->anim.idle, true);
}

void AnimController::InitAttackInfor(const CharacterInfor& characterInfor) {
  SetNormalAttackInfor(characterInfor);
  // Both bodies are dressed, so that a swap by UseKidBody keeps the character's look.
  for (eng::SkeletonAnimation* a : {NormalAnim, KidAnim})
    if (a) GameHelper::SetCharacterAttackments(a->GetSkeleton(), characterInfor.Attackment);
  // The bar over the head follows the body's height.
  if (_mBaseEnemy && _mBaseEnemy->CharacterHp && _mBaseEnemy->CharacterHp->HpBar) {
    const GameReferences::SkinTrait* trait =
        GameReferences::FindSkinTrait(characterInfor.Attackment.Than);
    _mBaseEnemy->CharacterHp->HpBar->StandOver(trait ? trait->Height : 1.f);
  }
}

void AnimController::SetNormalAttackInfor(const CharacterInfor& characterInfor) {
  // Bounded by the four slots and by the data: with two entries, slots 0 and 1 change while 2 and
  // 3 keep their names.
  for (std::size_t i = 0; i < 4 && i < characterInfor.AttackInfors.size(); ++i)
    BaseAttacks[i] = characterInfor.AttackInfors[i].AnimName;
}

void AnimController::SetGayAttackInfor() {
  // Assigned in place: the names fit the room made when the controller was created.
  static constexpr const char* kWeaponAttacks[4] = {
      "weapon_basic_attack_01", "weapon_basic_attack_02", "weapon_basic_attack_03",
      "weapon_basic_attack_04"};
  for (std::size_t i = 0; i < BaseAttacks.size(); ++i) BaseAttacks[i] = kWeaponAttacks[i];
}

void AnimController::UpdateBaseCharacter() {
  if (_mBaseEnemy) _mBaseEnemy->BoundLayer = eng::LayerMask::GetMask({"Water"});
}

void AnimController::OnAnimationEvent(std::string_view eventName, std::string_view animationName) {
  if (!_mBaseEnemy) return;
  BaseEnemy& f = *_mBaseEnemy;
  // Cleared for each event, because CheckComboHit picks its damage by IsCombo and a mark left from
  // an earlier blow would change it.
  f.IsCombo = false;
  f.IsMulti = false;
  bool isKnock = false, isMulti = false;
  if (eventName == "Hit") {
    static constexpr torvik::HitDataIndexName kinds[] = {
        torvik::HitDataIndexName::ATK_COMBO_1, torvik::HitDataIndexName::ATK_COMBO_2,
        torvik::HitDataIndexName::ATK_COMBO_3, torvik::HitDataIndexName::ATK_COMBO_4};
    bool matched = false;
    for (std::size_t i = 0; i < 4; ++i) {
      // The slot is found by the clip's name rather than by ComboIndex, which AttackCombo and
      // AttackCombo2 may already have moved on. The fourth attack knocks down.
      if (animationName == BaseAttacks[i]) {
        f.HitDataIndexName = kinds[i];
        f.IsCombo = true;
        if (i == 3) isKnock = true;
        matched = true;
        break;
      }
    }
    if (!matched && animationName == f.anim.comboSkill)
      f.HitDataIndexName = torvik::HitDataIndexName::COMBOSKILL;
  }
  if (eventName == "Multi Hit") isMulti = true;
  if (eventName == "Hit_Knock_Out" || eventName == "Hit Knock Out") isKnock = true;
  f.IsMulti = isMulti;
  // A fighter already dead lands no more blows, whatever its animation still plays.
  if (AttackBox && !f.IsDead) f.CheckComboHit(false, 0, isKnock, isMulti);
}

}  // namespace torvik
