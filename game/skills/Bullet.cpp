#include "game/skills/Bullet.h"

#include <cmath>

#include "engine/camera/CameraController.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameController.h"

namespace torvik {

void Bullet::OnCreated() { BaseBullet::OnCreated(); }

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
  if (!CheckEnter()) return;
  auto* gc = GameController::Instance;
  float camX = gc && gc->Camera() ? gc->Camera()->Camera().Position.x : 0.f;
  if (std::abs(t.Position().x - camX) > 15) RemoveBullet();
}

}  // namespace torvik
