#pragma once
// Recipes of the pooled projectiles: the five energy-wave colours, the five fire-orb colours,
// the flaming projectiles, the bullet storms, the map beam, the ki bullets and their burst.
// The ultimate catalogue names them ("SurjaBlue", "FireOrbRed", ...). Kept in one place for the
// life of the scene, since pools tell templates apart by address.
#include <deque>
#include <string_view>

#include "engine/scene/Scene.h"

namespace torvik {

class SkillTemplates {
 public:
  SkillTemplates();
  // The template of that name, or null.
  const eng::ObjectTemplate* Find(std::string_view name) const;
  const eng::ObjectTemplate& PlayerBullet() const { return *_playerBullet; }
  const eng::ObjectTemplate& EnemyBullet() const { return *_enemyBullet; }
  const eng::ObjectTemplate& BulletExplosion() const { return *_explosion; }
  const std::deque<eng::ObjectTemplate>& All() const { return _all; }

 private:
  eng::ObjectTemplate& Add(eng::ObjectTemplate t);
  std::deque<eng::ObjectTemplate> _all;
  const eng::ObjectTemplate* _playerBullet = nullptr;
  const eng::ObjectTemplate* _enemyBullet = nullptr;
  const eng::ObjectTemplate* _explosion = nullptr;
};

}  // namespace torvik
