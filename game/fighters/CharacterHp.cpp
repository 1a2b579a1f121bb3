/*
 * Keeps a fighter's hp and ki and sends each change, as a fraction of the maximum, to the display
 * in use. Hits arrive through the fighter's OnHit list, and one that leaves no hp calls SetDead. A
 * fighter shown as a boss reports through the GameController seams, others through the callbacks
 * and the floating bar.
 */
#include "game/fighters/CharacterHp.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/core/GameController.h"
#include "game/fighters/BaseEnemy.h"
#include "game/fighters/HpBar.h"

namespace torvik {

void CharacterHp::OnCreated() {
  _baseEnemy = GetGameObject().GetComponent<BaseEnemy>();
  if (_baseEnemy) {
    // Hooked up here and not in OnEnabled, because a second entry in the list would subtract each
    // hit twice.
    _baseEnemy->OnHit.push_back([this](float dam) { SubHp(dam); });
    _baseEnemy->OnDie.push_back([this] {
      if (HpBar) HpBar->GetGameObject().SetActive(false);
      auto* gc = GameController::Instance;
      if (IsBoss && gc && gc->Seams.ShowBossBar) gc->Seams.ShowBossBar(false);
    });
  }
  if (!HpBar) HpBar = GetGameObject().GetComponentInChildren<torvik::HpBar>(true);
}

void CharacterHp::OnEnabled() {
  if (HpBar) HpBar->GetGameObject().SetActive(true);
  // The refill reads MaxHp now; raising MaxHp later does not raise CurHp.
  CurHp = MaxHp;
  CurKi = MaxKi * 0.5f;
  UpdateHp();
  UpdateKi();
  // Has to follow the SetActive above, since it hides the floating bar again for a boss.
  EnableBossHpBar();
}

void CharacterHp::OnStart() { EnableBossHpBar(); }

void CharacterHp::SubHp(float value) {
  CurHp -= value;
  if (CurHp <= 0 && _baseEnemy) _baseEnemy->SetDead();
  UpdateHp();
}

void CharacterHp::AddHp(float value) {
  CurHp = std::min(MaxHp, CurHp + value);
  UpdateHp();
}

void CharacterHp::SubKi(float value) {
  CurKi = std::max(CurKi - value, 0.f);
  UpdateKi();
  if (_baseEnemy && _baseEnemy->EffectSuper && _baseEnemy->EffectSuper->IsActiveSelf())
    _baseEnemy->EffectSuper->SetActive(false);
}

void CharacterHp::AddKi(float value) {
  CurKi += value;
  // Landing exactly on the maximum shows no aura: only an overshoot does.
  if (CurKi > MaxKi) {
    CurKi = MaxKi;
    if (_baseEnemy && _baseEnemy->EffectSuper) _baseEnemy->EffectSuper->SetActive(true);
  }
  UpdateKi();
}

void CharacterHp::UpdateHp() {
  _temp = CurHp / MaxHp;
  if (IsShownAsBoss()) {
    auto* gc = GameController::Instance;
    if (gc && gc->Seams.BossUpdateHp) gc->Seams.BossUpdateHp(_temp);
    // The early return means OnHpChanged stays silent for a boss.
    return;
  }
  if (OnHpChanged) OnHpChanged(_temp);
  if (HpBar) HpBar->SetHp(_temp, static_cast<int>(CurHp));
}

void CharacterHp::UpdateKi() {
  _temp = CurKi / MaxKi;
  if (IsShownAsBoss()) {
    auto* gc = GameController::Instance;
    if (gc && gc->Seams.BossUpdateKi) gc->Seams.BossUpdateKi(_temp);
    return;
  }
  if (HpBar) HpBar->SetKi(_temp);
  if (OnKiChanged) OnKiChanged(_temp);
}

void CharacterHp::EnableBossHpBar() {
  if (!IsShownAsBoss()) return;
  auto* gc = GameController::Instance;
  if (gc && gc->Seams.ShowBossBar) gc->Seams.ShowBossBar(true);
  if (HpBar) HpBar->GetGameObject().SetActive(false);
}

}  // namespace torvik
