#pragma once
// Recipes of the pooled projectiles: the five energy-wave colours, the five fire-orb colours,
// the flaming projectiles, the bullet storms, the map beam, the ki bullets and their burst.
// Also the map's attack launchers (the energy beam, the freezing laser and the fire orb) with
// their waves, fire ball and warnings. The ultimate catalogue names them ("SurjaBlue",
// "FireOrbRed", ...). Kept in one place for the life of the scene, since pools tell templates apart
// by address.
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
  const eng::ObjectTemplate& MapBeam() const { return *_mapBeam; }
  const eng::ObjectTemplate& MapLaser() const { return *_mapLaser; }
  const eng::ObjectTemplate& MapFireOrb() const { return *_mapFireOrb; }

 private:
  eng::ObjectTemplate& Add(eng::ObjectTemplate t);
  std::deque<eng::ObjectTemplate> _all;
  const eng::ObjectTemplate* _playerBullet = nullptr;
  const eng::ObjectTemplate* _enemyBullet = nullptr;
  const eng::ObjectTemplate* _explosion = nullptr;
  const eng::ObjectTemplate* _mapBeam = nullptr;
  const eng::ObjectTemplate* _mapLaser = nullptr;
  const eng::ObjectTemplate* _mapFireOrb = nullptr;
};

}  // namespace torvik
