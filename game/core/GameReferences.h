#pragma once
// Templates of the pooled objects of a fight, in one place: the bullets, the three pick-ups, the
// barrels, the hazards and the projectiles of the big moves. Filled when the game boots.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace torvik {

class GameReferences : public eng::Component {
 public:
  static inline GameReferences* Instance = nullptr;

  eng::ObjectTemplate BulletPrefab, CoinItem, GayItem, HpItem, NormalBarrel, RedBarrel, BlueBarrel,
      RollBarrel, FireBullet, ObjAttackSurja, ObjAttackFrizzeLaser, ObjAttackFireOrb, SpitFire,
      BubblePudra, SpikeTrap, FireTrap, BigFireBall;
  // The bursts of the barrels and boxes and the glow a trap gives before it strikes.
  eng::ObjectTemplate HazardFireBlast, HazardIceBlast, HazardBoxBurst, HazardTrapAlert;
  // The splash a falling fire ball leaves where it lands.
  eng::ObjectTemplate HazardFireSplash;
  // What the big fire ball bursts into.
  eng::ObjectTemplate BigBallExplosion;

  // The projectiles of ultimates and ki blasts, found by the names the ultimate catalogue uses;
  // the templates themselves live as long as the scene.
  std::vector<const eng::ObjectTemplate*> Skills;
  const eng::ObjectTemplate* PlayerBulletPrefab = nullptr;
  // The template of that name among Skills, or null.
  const eng::ObjectTemplate* FindSkill(std::string_view name) const;

  // What the fight needs of a skin beyond its pictures: how tall its body stands and the colour
  // of its ki bolts. Filled when the game boots from the skin table.
  struct SkinTrait {
    float Height = 1;
    bool HasKiColor = false;
    eng::Color KiColor;
  };
  // By the skin's body picture ("Torvik_07_than"), the one name every dressed skin carries.
  std::map<std::string, SkinTrait, std::less<>> SkinTraits;
  // The trait of the skin wearing this body picture, or null (the ape, a skin not listed).
  static const SkinTrait* FindSkinTrait(std::string_view bodyPicture);

 protected:
  void OnCreated() override { Instance = this; }
  void OnDestroyed() override {
    if (Instance == this) Instance = nullptr;
  }
};

}  // namespace torvik
