/*
 * Holds the boss's HP and ki and sends each change to the HUD as a fraction through the current
 * level's seams. Without a level, or with a seam unset, the numbers still change and just the
 * display is skipped.
 */
#include "game/bosses/BossHp.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/bosses/BaseBigBoss.h"
#include "game/core/FightLevel.h"

namespace torvik {

namespace {
LevelSeams* Seams() { return FightLevel::Current ? &FightLevel::Current->Seams : nullptr; }
}  // namespace

void BossHp::OnCreated() { _owner = GetGameObject().GetComponent<BaseBigBoss>(); }

void BossHp::OnEnabled() {
  // The boss template adds this component before the boss itself, so the lookup at creation can
  // come up empty and is repeated here.
  if (!_owner) _owner = GetGameObject().GetComponent<BaseBigBoss>();
  CurHp = MaxHp;
  CurKi = MaxKi * 0.5f;
  ShowBar();
}

void BossHp::OnStart() { ShowBar(); }

void BossHp::ShowBar() {
  if (LevelSeams* s = Seams(); s && s->ShowBigBossBar) s->ShowBigBossBar(true);
  PushHp();
  PushKi();
}

void BossHp::PushHp() {
  // SubHp has no floor: 10 HP of 1000 less 20 gives a fraction of -0.01, which the bar receives as
  // 0.
  _temp = MaxHp > 0 ? CurHp / MaxHp : 0;
  if (LevelSeams* s = Seams(); s && s->BigBossUpdateHp) s->BigBossUpdateHp(std::max(0.f, _temp));
}

void BossHp::SubHp(float value) {
  CurHp -= value;
  // The boss ignores a second death of its own, so calling it on every hit at 0 is harmless.
  if (CurHp <= 0 && _owner) _owner->SetDie();
  PushHp();
}

void BossHp::AddHp(float value) {
  CurHp = std::min(MaxHp, CurHp + value);
  PushHp();
}

void BossHp::PushKi() {
  if (LevelSeams* s = Seams(); s && s->BigBossUpdateKi)
    s->BigBossUpdateKi(MaxKi > 0 ? CurKi / MaxKi : 0);
}

void BossHp::SubKi(float value) {
  CurKi = std::max(0.f, CurKi - value);
  PushKi();
}
void BossHp::AddKi(float value) {
  CurKi = std::min(MaxKi, CurKi + value);
  PushKi();
}

}  // namespace torvik
