/*
 * Loads a GameReferences registry with the templates a fight spawns from, then with the per-skin
 * body traits. Templates come in layers: empty placeholders first, then the hazards' own, then the
 * map attacks taken from the skills, so a later assignment replaces an earlier one and the order
 * matters. The registry ends up holding pointers into the skill templates and into itself, so
 * neither may go away or move while fights use it.
 */
#include "game/boot/ReferenceTemplates.h"

#include "game/art/SkinTable.h"
#include "game/core/CharacterAttackment.h"
#include "game/core/EffectManager.h"
#include "game/core/GameReferences.h"
#include "game/fighters/FighterTemplates.h"
#include "game/hazards/BigFireBall.h"
#include "game/hazards/HazardTemplates.h"
#include "game/skills/SkillTemplates.h"

namespace torvik {

void FillReferenceTemplates(GameReferences& refs, const SkillTemplates& skills) {
  refs.CoinItem = FighterTemplates::Coin();
  refs.GayItem = FighterTemplates::Stick();
  refs.HpItem = FighterTemplates::Hp();
  refs.BulletPrefab = skills.EnemyBullet();
  refs.PlayerBulletPrefab = &skills.PlayerBullet();
  // Cleared first so that a second fill does not list the skills twice. The entries are addresses
  // inside `skills`, not copies.
  refs.Skills.clear();
  for (const eng::ObjectTemplate& t : skills.All()) refs.Skills.push_back(&t);
  // Hazards no level feature brings yet build empty objects, so a level naming one loads.
  for (eng::ObjectTemplate* t :
       {&refs.NormalBarrel, &refs.RedBarrel, &refs.BlueBarrel, &refs.RollBarrel, &refs.FireBullet,
        &refs.ObjAttackSurja, &refs.ObjAttackFrizzeLaser, &refs.ObjAttackFireOrb, &refs.SpitFire,
        &refs.BubblePudra, &refs.SpikeTrap, &refs.FireTrap, &refs.BigFireBall})
    t->Build = [](eng::GameObject&) {};
  // Must follow the placeholder loop, which would otherwise wipe these builders with empty ones;
  // the three map attacks below are set last for the same reason.
  HazardTemplates::Fill(refs);
  refs.ObjAttackSurja = skills.MapBeam();
  refs.ObjAttackFrizzeLaser = skills.MapLaser();
  refs.ObjAttackFireOrb = skills.MapFireOrb();
  refs.BigBallExplosion = EffectManager::GlowTemplate("BigBallExplosion", "hz_bigball_blast",
                                                      eng::Color::Hex(0xFF9A3A), 1.f);
  // Takes the address of the blast template in `refs`, so the blast is filled in just before.
  refs.BigFireBall = BigFireBall::Template(&refs.BigBallExplosion);
  // An empty table (a bad file, which stops a drawn run at boot) leaves every body as rigged.
  refs.SkinTraits.clear();
  // Channels pass through unscaled, with full opacity.
  auto toColor = [](const Rgb& c) {
    return eng::Color(static_cast<float>(c.R), static_cast<float>(c.G), static_cast<float>(c.B), 1);
  };
  // Keyed by the attachment's Than value; if two skins share one, the later skin's trait stays.
  for (const SkinLook& skin : SkinTable::Default().Skins()) {
    GameReferences::SkinTrait trait;
    trait.Height = skin.Height;
    trait.HasKiColor = skin.HasKiColor;
    trait.KiColor = toColor(skin.KiColor);
    refs.SkinTraits[CharacterAttackment::FromSkin(skin.Number).Than] = trait;
  }
  // The ape's entry is added only beside real skins, so an empty table leaves the map wholly
  // empty.
  if (!SkinTable::Default().Skins().empty()) {
    GameReferences::SkinTrait ape;  // stands as rigged
    ape.HasKiColor = true;
    ape.KiColor = toColor(SkinTable::Default().ApeKiColor());
    refs.SkinTraits[CharacterAttackment::Ape().Than] = ape;
  }
}

}  // namespace torvik
