#include "game/boot/PlayerBot.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputFrame.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "game/bosses/BossFeatures.h"
#include "game/bosses/FighterLookBoss.h"
#include "game/core/FightLevel.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/PlayerController.h"
#include "game/hazards/BigFireBall.h"
#include "game/hazards/FireBulletFalling.h"
#include "game/hazards/HazardFeatures.h"
#include "game/hazards/HoldTrap.h"
#include "game/skills/Bullet.h"
#include "game/skills/ObjAttackFireOrb.h"
#include "game/skills/ObjAttackSurja.h"
#include "game/skills/SkillSeams.h"
#include "game/skills/SurjaOrb.h"
#include "game/ui/AdCardPage.h"
#include "game/ui/UiManager.h"

namespace torvik {

namespace {
// Time between two presses of a button: a press is down for one tick and needs an up between.
constexpr double kPressGap = 0.1;
// How long after a skill press the ki must have gone down for the move to count as working.
constexpr double kProbeDelay = 0.6;
// A press can also be lost to a blow landing on the same tick: only presses that fail time after
// time, with none taken between, mean the move is not there (two lost ones in a row used to drop
// the big move for the rest of a long fight).
constexpr int kProbeFailuresToGiveUp = 4;

bool IsWindingUp(const BaseEnemy& e) {
  switch (e.characterState) {
    case CharacterState::AttackCombo:
    case CharacterState::StrongAttack:
    case CharacterState::Dash:
    case CharacterState::TeleAttack:
    case CharacterState::Ulitimate:
      return true;
    default:
      return false;
  }
}
}  // namespace

PlayerBot::PlayerBot(const eng::InputControls& controls)
    : _attack(controls.FindButton(GameConfig::ControlAttack)),
      _guard(controls.FindButton(GameConfig::ControlGuard)),
      _gong(controls.FindButton(GameConfig::ControlGong)),
      _skill(controls.FindButton(GameConfig::ControlNormalSkill)),
      _ultimate(controls.FindButton(GameConfig::ControlUltimate)),
      _moveX(controls.FindAxis(GameConfig::ControlMoveX)),
      _moveY(controls.FindAxis(GameConfig::ControlMoveY)) {}

void PlayerBot::ReleaseAll() { _guardUntil = _noGuardUntil = _chargeSince = _lastPress = -1; }

void PlayerBot::Hold(eng::InputFrame& frame, std::optional<eng::ButtonId> id) const {
  if (id) frame.HoldButton(*id);
}

const BaseCharacter* PlayerBot::Nearest(const PlayerController& player, float& distance) const {
  distance = 1e9f;
  if (!FightLevel::Current) return nullptr;
  const eng::Vec3 p = player.GetTransform().Position();
  const BaseCharacter* best = nullptr;
  float bestScore = 1e9f;
  for (const auto* list : {&FightLevel::Current->Enemies, &FightLevel::Current->BigBosses}) {
    for (const BaseCharacter* c : *list) {
      if (!c || c->IsDead || !c->GetGameObject().IsActiveInHierarchy()) continue;
      eng::Vec3 d = c->GetTransform().Position() - p;
      // Lanes cost more than steps along the strip: the fighter walks both at one speed, but a
      // blow reaches far along x and hardly at all across.
      float dist = std::sqrt(d.x * d.x + 4 * d.y * d.y);
      // A wounded foe (its bar shows it) is worth a few steps more: one beaten foe less shoots.
      float score = dist;
      if (const auto* e = c->AsEnemy(); e && e->CharacterHp && e->CharacterHp->MaxHp > 0)
        score += WoundedFirst * std::clamp(e->CharacterHp->CurHp / e->CharacterHp->MaxHp, 0.f, 1.f);
      // A foe lying down takes no blow until it is up: another one standing near comes first.
      if (c->IsKnowdown) score += DownedLast;
      if (score < bestScore) {
        bestScore = score;
        distance = dist;
        best = c;
      }
    }
  }
  return best;
}

void PlayerBot::BigBlowCount(const PlayerController& player, int& reached, int& near) const {
  reached = near = 0;
  if (!FightLevel::Current) return;
  const eng::Vec3 p = player.GetTransform().Position();
  // The move turns the fighter round first when nobody stands within four steps ahead and
  // someone does behind.
  auto isAhead = [&](float dx, bool isLeft) {
    return isLeft ? dx >= -4 && dx < 0 : dx > 0 && dx <= 4;
  };
  bool isLeft = player.IsFacingLeft;
  bool anyAhead = false, anyBehind = false;
  for (const BaseCharacter* c : FightLevel::Current->Enemies) {
    if (!c || c->IsDead || !c->GetGameObject().IsActiveInHierarchy()) continue;
    const float dx = c->GetTransform().Position().x - p.x;
    anyAhead = anyAhead || isAhead(dx, isLeft);
    anyBehind = anyBehind || isAhead(dx, !isLeft);
  }
  if (!anyAhead && anyBehind) isLeft = !isLeft;
  for (const auto* list : {&FightLevel::Current->Enemies, &FightLevel::Current->BigBosses}) {
    for (const BaseCharacter* c : *list) {
      if (!c || c->IsDead || !c->GetGameObject().IsActiveInHierarchy()) continue;
      const eng::Vec3 d = c->GetTransform().Position() - p;
      // A foe lying down takes no blow.
      if (c->IsKnowdown) continue;
      // A big boss is struck anywhere on its wide body.
      const float half =
          c->CharacterType == CharacterType::BigBoss ? ReachOf(*c) - AttackReach : 0.f;
      const float ahead = isLeft ? -d.x : d.x;
      if (std::fabs(d.y) < BigBlowDepth && std::fabs(d.x) < CrowdDistance + half) ++near;
      if (std::fabs(d.y) < BigBlowDepth && ahead > -0.5f - half && ahead < BigBlowReach + half)
        ++reached;
    }
  }
}

const BaseEnemy* PlayerBot::CloseShooter(const PlayerController& player) const {
  if (!FightLevel::Current) return nullptr;
  const eng::Vec3 p = player.GetTransform().Position();
  for (const BaseCharacter* c : FightLevel::Current->Enemies) {
    const auto* e = c->AsEnemy();
    if (!e || e->IsDead || e->IsBlock || e->characterState != CharacterState::NormalSkill) continue;
    const eng::Vec3 d = e->GetTransform().Position() - p;
    if (std::fabs(d.x) < VolleyRush && std::fabs(d.y) < 0.3f) return e;
  }
  return nullptr;
}

float PlayerBot::ReachOf(const BaseCharacter& target) const {
  if (target.CharacterType != CharacterType::BigBoss) return AttackReach;
  // The blow lands anywhere on the boss's wide body: stand just inside its near edge.
  const auto* body = target.GetGameObject().GetComponent<eng::BoxCollider2D>();
  return body ? body->Size().x * 0.5f + 0.55f : AttackReach;
}

bool PlayerBot::NearestDanger(const PlayerController& player, eng::Vec3& spot) const {
  if (!BossFeatures::Instance) return false;
  const eng::Vec3 p = player.GetTransform().Position();
  const float top = GameConfig::Instance ? GameConfig::Instance->TopY : 1.f;
  float best = 1e9f;
  for (const eng::PooledRef& ref : BossFeatures::Instance->Dangers()) {
    const eng::GameObject* o = ref.Get();
    if (!o) continue;
    const eng::Vec3 s = o->GetTransform().Position();
    // Something still above the strip falls on its own x, whatever lane it will land in.
    const float dy = s.y > top + 0.5f ? 0.f : s.y - p.y;
    const float dx = s.x - p.x;
    if (std::fabs(dx) > DangerDistance || std::fabs(dy) > DangerDistance) continue;
    const float d = dx * dx + dy * dy;
    if (d < best) {
      best = d;
      spot = {s.x, s.y > top + 0.5f ? p.y : s.y, 0};
    }
  }
  return best < 1e8f;
}

bool PlayerBot::IsInBlastLane(const PlayerController& player, float& laneY) const {
  if (!FightLevel::Current) return false;
  const eng::Vec3 p = player.GetTransform().Position();
  for (const BaseCharacter* c : FightLevel::Current->Enemies) {
    const auto* e = c->AsEnemy();
    if (!e || e->IsDead) continue;
    const CharacterState st = e->characterState;
    if (st != CharacterState::Ulitimate && st != CharacterState::NormalSkill) continue;
    const eng::Vec3 d = e->GetTransform().Position() - p;
    // Close by, a blast is beaten out of the caster faster than it is dodged.
    if (std::fabs(d.x) < 1.5f || std::fabs(d.y) > 0.8f) continue;
    const bool facesPlayer = e->IsFacingLeft ? d.x > 0 : d.x < 0;
    if (!facesPlayer) continue;
    laneY = e->GetTransform().Position().y;
    return true;
  }
  return false;
}

float PlayerBot::StrikeSide(const BaseCharacter& target, const eng::Vec3& p) const {
  const eng::Vec3 e = target.GetTransform().Position();
  const float near = p.x <= e.x ? -1.f : 1.f;
  if (!FightLevel::Current || target.CharacterType == CharacterType::BigBoss) return near;
  // The others all on one side of the target: strike from its far side, so every foe stands
  // ahead of the fighter and none at its back.
  int left = 0, right = 0;
  for (const BaseCharacter* c : FightLevel::Current->Enemies) {
    if (!c || c == &target || c->IsDead || !c->GetGameObject().IsActiveInHierarchy()) continue;
    const float x = c->GetTransform().Position().x;
    if (std::fabs(x - e.x) > CrowdDistance) continue;
    (x < e.x ? left : right) += 1;
  }
  if (left == 0 && right > 0) return -1.f;
  if (right == 0 && left > 0) return 1.f;
  return near;
}

bool PlayerBot::IsThreatened(const PlayerController& player) const {
  if (!FightLevel::Current) return false;
  const eng::Vec3 p = player.GetTransform().Position();
  for (const BaseCharacter* c : FightLevel::Current->Enemies) {
    const auto* e = c->AsEnemy();
    if (!e || e->IsDead || !IsWindingUp(*e)) continue;
    eng::Vec3 d = e->GetTransform().Position() - p;
    if (std::fabs(d.x) > GuardDistance || std::fabs(d.y) > 0.6f) continue;
    // Only a blow aimed this way: the enemy faces the player.
    bool facesPlayer = e->IsFacingLeft ? d.x > 0 : d.x < 0;
    if (facesPlayer) return true;
  }
  // A big boss that strikes in close combat gives no wind-up: its blow lands the moment its
  // pause runs out, so the guard goes up just before.
  for (const BaseCharacter* c : FightLevel::Current->BigBosses) {
    const auto* b = dynamic_cast<const FighterLookBoss*>(c);
    if (!b || b->IsDead || !b->IsStarted) continue;
    eng::Vec3 d = b->GetTransform().Position() - p;
    if (std::fabs(d.x) > 3.f || std::fabs(d.y) > 0.7f) continue;
    const double due = b->LastTimeAttack + b->IdleDuration;
    if (b->Now() >= due - 0.3) return true;
  }
  return false;
}

double PlayerBot::UnderFire(const PlayerController& player, GuardCause& cause) const {
  const eng::Vec3 p = player.GetTransform().Position();
  if (FightLevel::Current)
    for (const BaseCharacter* c : FightLevel::Current->Enemies) {
      const auto* e = c->AsEnemy();
      if (!e || e->IsDead) continue;
      const eng::Vec3 d = e->GetTransform().Position() - p;
      const bool facesPlayer = e->IsFacingLeft ? d.x > 0 : d.x < 0;
      if (!facesPlayer) continue;
      // The beam grows across the whole screen and pushes a guarding fighter back along it.
      if (e->characterState == CharacterState::Ulitimate && std::fabs(d.x) < BeamDistance &&
          std::fabs(d.y) < 1.5f) {
        cause = GuardCause::BigMove;
        return 0.6;
      }
      // A ki volley: the glow in the shooter's hand comes before the first blast. Its blasts
      // cross the screen, and each one that lands stuns the fighter until the next arrives, so
      // a volley up to a screen's width away is guarded (a lane across, it flies past).
      if (e->characterState == CharacterState::NormalSkill && std::fabs(d.x) < VolleyDistance &&
          std::fabs(d.y) < 0.8f && e != CloseShooter(player)) {
        cause = GuardCause::Volley;
        return 0.1;
      }
    }
  const HazardFeatures* h = HazardFeatures::Instance;
  if (h && FireOrbBallDue(*h, p)) {
    cause = GuardCause::FireOrb;
    return 0.1;
  }
  // Beams cross the whole strip.
  if (h)
    for (const eng::PooledRef& r : h->MapAttacks)
      if (const eng::GameObject* o = r.Get()) {
        const auto* a = o->GetComponent<MapAttackObj>();
        // Nothing comes during most of the warning: the guard goes up just before the end.
        // A fire orb's launcher throws nothing dangerous itself; its ball is watched above.
        if (!a || a->Age() < MapAttackObj::WarningSeconds - 0.7f ||
            dynamic_cast<const ObjAttackFireOrb*>(a))
          continue;
        // A beam strikes six times and is spent, though it shines on a while.
        const auto* beam = static_cast<const ObjAttackSurja*>(a);
        if (!beam->Surja || beam->Surja->hitTime <= 5) {
          cause = GuardCause::MapBeam;
          return 0.2;
        }
      }
  return 0;
}

bool PlayerBot::FireOrbBallDue(const HazardFeatures& hazards, const eng::Vec3& p) const {
  for (const eng::PooledRef& r : hazards.FireOrbBalls) {
    const eng::GameObject* o = r.Get();
    const auto* b = o ? o->GetComponent<Bullet>() : nullptr;
    if (!b) continue;
    const eng::Vec3 at = o->GetTransform().Position();
    // Its box meets the fighter's body (feet up to 1.8 high) only within this band.
    const float overLane = b->boxSize.y / 2 + FireOrbLaneMargin;
    if (at.y < p.y - overLane || at.y > p.y + FighterHeight + overLane) continue;
    const float dx = p.x - at.x;
    // Past the fighter, or flying the other way: it never comes back.
    if (dx * b->Direct.x <= 0) continue;
    const float gap = std::fabs(dx) - b->boxSize.x / 2 - FighterHalfWidth;
    if (b->speed > 0 && gap / b->speed < FireOrbLead) return true;
  }
  return false;
}

void PlayerBot::HoldGong(eng::InputFrame& frame, const PlayerController& player, double now) {
  const bool wasHeld = now - _gongHeldAt <= 0.05;
  if (!wasHeld) _gongSince = now;
  if (wasHeld && now - _gongSince > 0.2 && !player.IsSuperActiving) {
    // The charge was broken off: let go, so the next hold presses again.
    _gongHeldAt = -1;
    return;
  }
  Hold(frame, _gong);
  _gongHeldAt = now;
}

void PlayerBot::HoldGuard(eng::InputFrame& frame, const PlayerController& player, double now) {
  const bool wasHeld = now - _guardHeldAt <= 0.05;
  if (!wasHeld) _guardSince = now;
  if (wasHeld && now - _guardSince > 0.15 && !player.IsBlockAttack) {
    _guardHeldAt = -1;
    return;
  }
  Hold(frame, _guard);
  _guardHeldAt = now;
}

const char* PlayerBot::ActivityName(Activity a) {
  switch (a) {
    case Activity::Walk:
      return "walk";
    case Activity::Attack:
      return "attack";
    case Activity::KiBlast:
      return "ki_blast";
    case Activity::Ultimate:
      return "ultimate";
    case Activity::Guard:
      return "guard";
    case Activity::Charge:
      return "charge";
    case Activity::Hurt:
      return "hurt";
    case Activity::Down:
      return "down";
    case Activity::Wait:
      return "wait";
    case Activity::Out:
      return "out";
  }
  return "wait";
}

const char* PlayerBot::GuardCauseName(GuardCause c) {
  // The names of the run summary's "bot" record, beside the activities.
  static constexpr const char* kNames[kGuardCauseCount] = {
      "guard_blow", "guard_volley", "guard_big_move", "guard_map_beam", "guard_fire_orb"};
  const auto i = static_cast<int>(c);
  return i >= 0 && i < kGuardCauseCount ? kNames[i] : kNames[0];
}

bool PlayerBot::IsFlinching(const PlayerController& player) {
  if (!player.AnimController) return false;
  const std::string_view now = player.AnimController->CurrentAnimName();
  for (const char* hit : player.anim.hits)
    if (now == hit) return true;
  return false;
}

void PlayerBot::Count(const eng::InputFrame& frame) {
  const double step = _countedAt < 0 ? 0 : std::clamp(frame.Time - _countedAt, 0.0, 0.1);
  _countedAt = frame.Time;
  if (step <= 0 || GameController::GameState != GameState::Playing) return;
  const PlayerController* player = PlayerController::Instance;
  Activity a = Activity::Wait;
  if (!player || player->IsDead || !player->GetGameObject().IsActiveInHierarchy()) {
    a = Activity::Out;
  } else if (player->IsKnowdown || player->IsKnowdown2 || player->IsRevive) {
    a = Activity::Down;
  } else {
    switch (player->characterState) {
      case CharacterState::AttackCombo:
      case CharacterState::StrongAttack:
      case CharacterState::Dash:
      case CharacterState::TeleAttack:
      case CharacterState::Tele:
        a = Activity::Attack;
        break;
      case CharacterState::NormalSkill:
        a = Activity::KiBlast;
        break;
      case CharacterState::Ulitimate:
        a = Activity::Ultimate;
        break;
      case CharacterState::BlockDam:
        a = Activity::Guard;
        break;
      default:
        // Free, or staggered by a hit (which shows only in the body's flinch), charging (which
        // shows in the fighter) or walking.
        a = IsFlinching(*player)      ? Activity::Hurt
            : player->IsSuperActiving ? Activity::Charge
            : player->IsMove          ? Activity::Walk
                                      : Activity::Wait;
        break;
    }
  }
  _seconds[static_cast<int>(a)] += step;
  if (a == Activity::Guard) _guardSeconds[static_cast<int>(_guardCause)] += step;
}

void PlayerBot::Contribute(eng::InputFrame& frame) {
  ++_tick;
  if (!IsEnabled) return;
  Count(frame);
  Decide(frame);
}

void PlayerBot::Decide(eng::InputFrame& frame) {
  // Offered to fight on after a fall, it takes the offer, as a player would, sits through the
  // video and closes it once the reward is earned.
  if (const UiManager* ui = UiManager::Instance; ui && ui->VisiblePopup() == "revive") {
    const std::string page = ui->VisiblePage();
    if (page != "AdCard") _videoSince = -1;
    if (page == "AdCard" && _videoSince < 0) _videoSince = frame.Time;
    const bool isPaid =
        page == "AdCard" && frame.Time - _videoSince > AdCardPage::kVideoSeconds + 0.3;
    if ((page == "PopupPage" || isPaid) && frame.Time - _lastPress >= 0.5) {
      Hold(frame, _attack);
      _lastPress = frame.Time;
    }
    return;
  }
  PlayerController* player = PlayerController::Instance;
  if (!player || !player->GetGameObject().IsActiveInHierarchy() || player->IsDead) return;
  if (GameController::GameState != GameState::Playing) return;
  const double now = frame.Time;
  const CharacterHp& hp = *player->CharacterHp;
  const float ki = hp.CurKi;

  // A skill press that left the ki untouched means the move is not there: stop asking.
  for (MoveProbe* probe : {&_ultimateProbe, &_skillProbe}) {
    if (probe->CheckAt >= 0 && now >= probe->CheckAt) {
      if (ki >= probe->KiBefore - 1.f)
        ++probe->Failures;
      else
        probe->Failures = 0;
      probe->CheckAt = -1;
    }
  }

  float distance = 0;
  const BaseCharacter* target = Nearest(*player, distance);

  // An enemy winding up its big move or shooting ki bullets within reach: a blow before its
  // projectile is out breaks the move off, which beats guarding through it.
  if (FightLevel::Current && now - _lastPress >= kPressGap &&
      (player->characterState == CharacterState::Idle ||
       player->characterState == CharacterState::Moving ||
       player->characterState == CharacterState::None ||
       player->characterState == CharacterState::AttackCombo)) {
    const eng::Vec3 p = player->GetTransform().Position();
    for (const BaseCharacter* c : FightLevel::Current->Enemies) {
      const auto* e = c->AsEnemy();
      if (!e || e->IsDead || e->IsBlock ||
          (e->characterState != CharacterState::Ulitimate &&
           e->characterState != CharacterState::NormalSkill))
        continue;
      const eng::Vec3 d = e->GetTransform().Position() - p;
      const bool isAhead = player->IsFacingLeft ? d.x < 0 : d.x > 0;
      if (!isAhead || std::fabs(d.x) > AttackReach + 0.3f || std::fabs(d.y) > 0.25f) continue;
      Hold(frame, _attack);
      _lastPress = now;
      return;
    }
  }
  // A big move or a map attack on its way: guard until it is spent.
  GuardCause cause = GuardCause::Blow;
  if (const double linger = UnderFire(*player, cause); linger > 0) {
    _guardCause = cause;
    _guardUntil = std::max(_guardUntil, now + linger);
    _chargeSince = -1;
    HoldGuard(frame, *player, now);
    return;
  }
  // Out from under a fire ball coming down near: a step along the strip, away from its mark;
  // but not with the big ball close, which burns far worse.
  const BigFireBall* nearBall = BigFireBall::Instance;
  const bool isBallNear =
      nearBall && nearBall->isLife && nearBall->GetGameObject().IsActiveInHierarchy() &&
      std::fabs(nearBall->GetTransform().Position().x - player->GetTransform().Position().x) <
          BallFirst;
  if (const HazardFeatures* h = HazardFeatures::Instance; h && !isBallNear) {
    const eng::Vec3 p = player->GetTransform().Position();
    for (const eng::PooledRef& r : h->FallingFire) {
      const eng::GameObject* o = r.Get();
      const auto* f = o ? o->GetComponent<FireBulletFalling>() : nullptr;
      if (!f || !f->IsLive() || o->GetTransform().Position().y < p.y + 0.5f) continue;
      // Where its line crosses the fighter's chest.
      const float chestY = p.y + 0.9f;
      const float crossX = f->direct.y != 0
                               ? f->WarningSpot().x + (chestY - f->minY) * f->direct.x / f->direct.y
                               : f->WarningSpot().x;
      const float dx = p.x - crossX;
      // On the big-ball level every step aside lets the ball roll nearer: only a near miss
      // is stepped out of there.
      if (std::fabs(dx) > (SkillSeams::IsBigBallLevel() ? BallFireDodge : FireDodge)) continue;
      // Mid-combo the fighter cannot step: the blows are let go so the combo ends in time.
      if (player->characterState == CharacterState::AttackCombo) return;
      if (_moveX) frame.OfferAxis(*_moveX, dx >= 0 ? 1.f : -1.f);
      return;
    }
  }
  // Off a trap about to strike (or striking): a step across the strip, to the wider side.
  if (const HazardFeatures* h = HazardFeatures::Instance; h && !isBallNear) {
    const eng::Vec3 p = player->GetTransform().Position();
    for (const eng::PooledRef& r : h->Traps) {
      const eng::GameObject* o = r.Get();
      const auto* trap = o ? o->GetComponent<HoldTrap>() : nullptr;
      if (!trap || !(trap->isAttacking || trap->currentTime > trap->fireRate - 0.4f)) continue;
      const eng::Vec3 t = o->GetTransform().Position();
      if (std::fabs(p.x - t.x) > 0.8f || std::fabs(p.y - t.y) > trap->ReachDepth + 0.15f) continue;
      if (player->characterState == CharacterState::AttackCombo) break;
      if (_moveY) frame.OfferAxis(*_moveY, p.y >= t.y ? 1.f : -1.f);
      if (_moveX) frame.OfferAxis(*_moveX, p.x >= t.x ? 1.f : -1.f);
      return;
    }
  }
  // Guard a blow that is coming, for a moment, then strike back before guarding again.
  if (now < _guardUntil) {
    HoldGuard(frame, *player, now);
    return;
  }
  if (now >= _noGuardUntil && IsThreatened(*player)) {
    _guardUntil = now + 0.3;
    _noGuardUntil = now + 1.2;
    _guardCause = GuardCause::Blow;
    _chargeSince = -1;
    HoldGuard(frame, *player, now);
    return;
  }

  // A ki volley a step or two away: the steps to the shooter and a blow cost less than
  // guarding the whole volley.
  if (const BaseEnemy* shooter = CloseShooter(*player);
      shooter && (player->characterState == CharacterState::Idle ||
                  player->characterState == CharacterState::Moving ||
                  player->characterState == CharacterState::None)) {
    const eng::Vec3 p = player->GetTransform().Position();
    const eng::Vec3 d = shooter->GetTransform().Position() - p;
    _chargeSince = -1;
    if (_moveX) frame.OfferAxis(*_moveX, d.x > 0 ? 1.f : -1.f);
    if (_moveY) frame.OfferAxis(*_moveY, std::clamp(d.y / 0.25f, -1.f, 1.f));
    return;
  }
  // The big ball is only broken by big moves: charge the ki, then let one go at it. An enemy
  // nearer than the ball is fought first (the melee blow would turn to it, and a charge next to
  // it would be beaten out of the fighter), unless the ball itself is close.
  const BigFireBall* ball = BigFireBall::Instance;
  const float ballGap =
      ball ? std::fabs(ball->GetTransform().Position().x - player->GetTransform().Position().x)
           : 0.f;
  if (ball && ball->isLife && ball->GetGameObject().IsActiveInHierarchy() &&
      SkillSeams::IsBigBallLevel() &&
      (!target || ballGap < BallFirst || distance > std::min(ballGap, NearDistance))) {
    const CharacterState st = player->characterState;
    const bool isFree = (st == CharacterState::Idle || st == CharacterState::Moving ||
                         st == CharacterState::None) &&
                        now - _gongHeldAt > 0.1 && !player->IsMove;
    // A projectile is aimed at the ball wherever it is; the melee blow of the kid and ape forms
    // waits until the ball is within its reach.
    const float gap = ball->GetTransform().Position().x - player->GetTransform().Position().x;
    const bool isMelee = player->IsTorvikKid || player->IsMonkey;
    const bool isInRange = isMelee ? gap < MeleeBallReach : gap < NearDistance + 3;
    const float meter = SkillSeams::PowerBarFill ? SkillSeams::PowerBarFill() : 1.f;
    const bool isReady = ki >= GameConfig::UltimateKi;
    const bool canStep =
        st == CharacterState::Idle || st == CharacterState::Moving || st == CharacterState::None;
    // Not ready, or waiting for the meter: keep out of the ball's burn, stepping back along the
    // strip ahead of it (it rolls slower than the fighter walks). The melee blow lands 0.8 s after
    // the press, with the ball nearly a unit nearer: wait for the meter well before it can burn.
    const float keepAway = isMelee ? 2.4f : 3.f;
    // Once backing off it goes a unit further, so it can stand and turn before the ball is near.
    const float backTo = keepAway + (isReady ? 0.f : 1.5f);
    if (gap < backTo) _isBackingOff = true;
    if (gap > backTo + 1) _isBackingOff = false;
    if (_isBackingOff && canStep) {
      if (_moveX) frame.OfferAxis(*_moveX, -1);
      return;
    }
    // Stepping back turned the fighter away; the melee blow strikes ahead only.
    if (isMelee && player->IsFacingLeft && canStep) {
      if (_moveX) frame.OfferAxis(*_moveX, 1);
      return;
    }
    if (isReady && isInRange && isFree && now - _lastPress >= kPressGap && meter >= MeterTiming) {
      Hold(frame, _ultimate);
      _lastPress = now;
      return;
    }
    if (isReady) return;
    if (st == CharacterState::Idle || st == CharacterState::None || st == CharacterState::KiUp) {
      HoldGong(frame, *player, now);
    }
    return;
  }

  // A big boss is about to strike a spot next to the fighter: step out of it first. Away
  // across the lanes (towards the middle of the strip when at an edge) and along the strip.
  if (eng::Vec3 spot; NearestDanger(*player, spot)) {
    const eng::Vec3 p = player->GetTransform().Position();
    const float top = GameConfig::Instance ? GameConfig::Instance->TopY : 1.f;
    const float bottom = GameConfig::Instance ? GameConfig::Instance->BottomY : -1.f;
    float ay = p.y >= spot.y ? 1.f : -1.f;
    if ((ay > 0 && p.y > top - 0.3f) || (ay < 0 && p.y < bottom + 0.3f)) ay = -ay;
    float ax = p.x >= spot.x ? 1.f : -1.f;
    if (FightLevel* l = FightLevel::Current;
        l && ((ax > 0 && p.x > l->RightBound - 1.5f) || (ax < 0 && p.x < l->LeftBound + 1.5f)))
      ax = -ax;
    _chargeSince = -1;
    if (_moveX) frame.OfferAxis(*_moveX, ax);
    if (_moveY) frame.OfferAxis(*_moveY, ay);
    return;
  }

  // A blast is on its way along the fighter's lane: step across the strip out of it.
  if (float laneY = 0; IsInBlastLane(*player, laneY)) {
    const float py = player->GetTransform().Position().y;
    const float top = GameConfig::Instance ? GameConfig::Instance->TopY : 1.f;
    const float bottom = GameConfig::Instance ? GameConfig::Instance->BottomY : -1.f;
    float ay = py >= laneY ? 1.f : -1.f;
    if ((ay > 0 && py > top - 0.3f) || (ay < 0 && py < bottom + 0.3f)) ay = -ay;
    _chargeSince = -1;
    if (_moveY) frame.OfferAxis(*_moveY, ay);
    return;
  }

  // Nobody near: charge, but not for ever while a foe waits somewhere on the strip.
  bool wantsKi = ki < hp.MaxKi;
  if (!target || distance > NearDistance) {
    if (_chargeSince < 0) _chargeSince = now;
    bool keepCharging = wantsKi && (!target || now - _chargeSince < 2.5);
    if (keepCharging) {
      HoldGong(frame, *player, now);
      return;
    }
  } else {
    _chargeSince = -1;
  }
  if (!target) return;

  const eng::Vec3 p = player->GetTransform().Position();
  const eng::Vec3 e = target->GetTransform().Position();
  const float side = StrikeSide(*target, p);
  const float reach = ReachOf(*target);
  const float dx = e.x + side * reach - p.x;
  const float dy = e.y - p.y;
  const bool inLane = std::fabs(dy) < 0.25f;
  const bool inReach = inLane && std::fabs(e.x - p.x) <= reach + 0.3f;
  const bool canPress = now - _lastPress >= kPressGap;

  // A big move is only read from the controls between actions; pressed mid-attack it would be
  // lost and count as a failed probe.
  const CharacterState st = player->characterState;
  // Nor on the tick the charge is let go (the release ends the charge first), nor on the tick
  // the stick is let go: stopping a walk puts the fighter back to idle after the input is read.
  const bool isFree =
      (st == CharacterState::Idle || st == CharacterState::Moving || st == CharacterState::None) &&
      now - _gongHeldAt > 0.1 && !player->IsMove;
  // On the big-ball level the ki is kept for the ball: only a big move breaks it.
  const bool isMeleeBigMove = player->IsTorvikKid || player->IsMonkey;
  // The melee big move strikes everyone in its wide box: it waits until it reaches every foe
  // close by (or two), rather than spending the ki on one.
  const bool isBigMoveReady = [&] {
    if (!isMeleeBigMove) return inLane && std::fabs(e.x - p.x) < 4;
    int reached = 0, near = 0;
    BigBlowCount(*player, reached, near);
    return reached >= 2 || (reached >= 1 && (reached >= near || ki >= 0.75f * hp.MaxKi));
  }();
  if (canPress && isFree && !SkillSeams::IsBigBallLevel() && isBigMoveReady &&
      ki >= GameConfig::UltimateKi && _ultimateProbe.Failures < kProbeFailuresToGiveUp &&
      _ultimateProbe.CheckAt < 0) {
    Hold(frame, _ultimate);
    _lastPress = now;
    _ultimateProbe.CheckAt = now + kProbeDelay;
    _ultimateProbe.KiBefore = ki;
    return;
  }
  if (canPress && inLane && isFree && !SkillSeams::IsBigBallLevel()) {
    if (!isMeleeBigMove && ki >= GameConfig::UltimateKi && std::fabs(e.x - p.x) < 4 &&
        _ultimateProbe.Failures < kProbeFailuresToGiveUp && _ultimateProbe.CheckAt < 0) {
      Hold(frame, _ultimate);
      _lastPress = now;
      _ultimateProbe.CheckAt = now + kProbeDelay;
      _ultimateProbe.KiBefore = ki;
      return;
    }
    // A ki blast deals a few points for its ki, a big move far more: blasts spend only the
    // ki beyond one big move.
    if (ki >= GameConfig::UltimateKi + GameConfig::NormalSkillKi && std::fabs(e.x - p.x) > 2.5f &&
        std::fabs(e.x - p.x) < NearDistance && _skillProbe.Failures < kProbeFailuresToGiveUp &&
        _skillProbe.CheckAt < 0) {
      Hold(frame, _skill);
      _lastPress = now;
      _skillProbe.CheckAt = now + kProbeDelay;
      _skillProbe.KiBefore = ki;
      return;
    }
  }

  // Blows are not turned towards a big boss for the fighter: it must face the boss itself.
  const bool facesTarget = player->IsFacingLeft ? e.x < p.x : e.x > p.x;
  if (inReach && !facesTarget && target->CharacterType == CharacterType::BigBoss &&
      player->characterState != CharacterState::AttackCombo) {
    if (_moveX) frame.OfferAxis(*_moveX, e.x > p.x ? 1.f : -1.f);
    return;
  }
  if (inReach) {
    // Out of a flinch the fighter takes the first press it can: one every other tick.
    if (canPress || (st != CharacterState::AttackCombo && now - _lastPress >= 0.03)) {
      Hold(frame, _attack);
      _lastPress = now;
    }
    return;
  }
  // Walk to the striking spot; slow down on the last steps so the bot does not overshoot.
  if (player->characterState == CharacterState::AttackCombo) return;
  float ax = std::clamp(dx / 0.4f, -1.f, 1.f);
  float ay = std::clamp(dy / 0.25f, -1.f, 1.f);
  if (_moveX) frame.OfferAxis(*_moveX, ax);
  if (_moveY) frame.OfferAxis(*_moveY, ay);
}

}  // namespace torvik
