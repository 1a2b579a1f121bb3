/*
 * Flies a ki bolt in a straight line and colours it. SetDam fixes the side, direction and damage
 * of a shot; each tick then moves the bolt, lets CheckEnter strike, and removes it once it is far
 * from the camera.
 */
#include "game/skills/Bullet.h"

#include <cmath>

#include "engine/camera/CameraController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameController.h"

namespace torvik {

void Bullet::OnCreated() {
  BaseBullet::OnCreated();
  // The template builds the halo on the bolt and the tail as the child "Tail" before this.
  _halo = GetGameObject().GetComponent<eng::SpriteRenderer>();
  if (eng::GameObject* tail = GetGameObject().Find("Tail"))
    _tail = tail->GetComponent<eng::SpriteRenderer>();
  // Kept before SetKiColor can change the tail, so a null tint can bring this colour back on a
  // reused bolt.
  if (_tail) _sideColor = _tail->Tint;
}

void Bullet::SetKiColor(const eng::Color* tint) {
  const eng::Color c = tint ? *tint : _sideColor;
  // Only the hue changes; each sprite keeps its own alpha.
  if (_tail) _tail->Tint = eng::Color(c.r, c.g, c.b, _tail->Tint.a);
  if (_halo) _halo->Tint = eng::Color(c.r, c.g, c.b, _halo->Tint.a);
}

void Bullet::OnEnabled() {
  BaseBullet::OnEnabled();
  _isViewed = false;
}

void Bullet::SetDam(float d, bool isPlayer, eng::Vec3 startPosition, bool facingLeft) {
  BaseBullet::SetDam(d, isPlayer, startPosition, facingLeft);
  isFacingLeft = facingLeft;
  Direct = facingLeft ? eng::Vec3{-1, 0, 0} : eng::Vec3{1, 0, 0};
  GetTransform().SetRotation(0);
}

void Bullet::UpdateScale() { GetTransform().SetLocalScale({isFacingLeft ? -1.f : 1.f, 1, 1}); }

void Bullet::OnUpdate() {
  eng::Transform& t = GetTransform();
  t.SetPosition(t.Position() + Direct * (GetScene().Time().DeltaTime() * speed));
  // The bolt was removed by its hit, so nothing more may be done with it this tick.
  if (!CheckEnter()) return;
  auto* gc = GameController::Instance;
  // Without a camera the distance is measured from x = 0.
  float camX = gc && gc->Camera() ? gc->Camera()->Camera().Position.x : 0.f;
  if (std::abs(t.Position().x - camX) > 15) RemoveBullet();
}

}  // namespace torvik
