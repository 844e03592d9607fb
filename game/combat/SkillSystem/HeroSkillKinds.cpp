/*
 * Makes the hero skills known to the rest of the program in two registries: ability types by name
 * in the JSON polymorphic registry, and builders for their flying objects in the engine's
 * templates. Register has to run before a skill is created by name or a shot is made from one of
 * these keys, and it may be called again without effect. The list of names is kept by hand beside
 * the registrations, so a new skill has to be added in both places under the same spelling.
 */
#include "combat/SkillSystem/HeroSkillKinds.h"

#include "combat/SkillSystem/Ability.h"
#include "combat/SkillSystem/SkillActive/AncientOakShield.h"
#include "combat/SkillSystem/SkillActive/AngelCallSpell/AngelCallSpell.h"
#include "combat/SkillSystem/SkillActive/AquaSlash.h"
#include "combat/SkillSystem/SkillActive/BattleCrySpell.h"
#include "combat/SkillSystem/SkillActive/BoneBreakSpell.h"
#include "combat/SkillSystem/SkillActive/BubbleShield.h"
#include "combat/SkillSystem/SkillActive/BurningArrow.h"
#include "combat/SkillSystem/SkillActive/ConeSlashSpell.h"
#include "combat/SkillSystem/SkillActive/CycloneSpell.h"
#include "combat/SkillSystem/SkillActive/DeadlyPoke.h"
#include "combat/SkillSystem/SkillActive/FireBall/FireBall.h"
#include "combat/SkillSystem/SkillActive/FlameBurst.h"
#include "combat/SkillSystem/SkillActive/FrostArrow/FrostArrow.h"
#include "combat/SkillSystem/SkillActive/FrostArrow/FrostArrowProjectile.h"
#include "combat/SkillSystem/SkillActive/FrozenNova.h"
#include "combat/SkillSystem/SkillActive/GuardianBlessSpell.h"
#include "combat/SkillSystem/SkillActive/HealingRain.h"
#include "combat/SkillSystem/SkillActive/HeavySmash.h"
#include "combat/SkillSystem/SkillActive/HolyStrike.h"
#include "combat/SkillSystem/SkillActive/HydroShot.h"
#include "combat/SkillSystem/SkillActive/IceLance.h"
#include "combat/SkillSystem/SkillActive/IceSpell/IceSpellProjectile.h"
#include "combat/SkillSystem/SkillActive/IcySpearSpell/IcySpearProjectile.h"
#include "combat/SkillSystem/SkillActive/IcySpearSpell/IcySpearSpell.h"
#include "combat/SkillSystem/SkillActive/LeafStorm.h"
#include "combat/SkillSystem/SkillActive/MultiShot/MultiShotObject.h"
#include "combat/SkillSystem/SkillActive/MultiShot/MultiShotSpell.h"
#include "combat/SkillSystem/SkillActive/PhoenixRebirth.h"
#include "combat/SkillSystem/SkillActive/RainArrowSpell.h"
#include "combat/SkillSystem/SkillActive/Sanctuary.h"
#include "combat/SkillSystem/SkillActive/ShieldBash.h"
#include "combat/SkillSystem/SkillActive/StormThrust.h"
#include "combat/SkillSystem/SkillActive/ThornStrike.h"
#include "combat/SkillSystem/SkillActive/TidalWave/TidalWave.h"
#include "combat/SkillSystem/SkillActive/TidalWave/TidalWaveProjectile.h"
#include "combat/SkillSystem/SkillActive/VineWhip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/json/JsonPolymorphic.h"
#include "engine/physics/SphereCollider.h"

namespace OrvaneTeam {
namespace {

// A flying object with a small trigger sphere and its projectile component.
template <class Projectile>
void Shot(const char* key, float radius) {
  // An existing template under this key wins, so one registered earlier with another radius or
  // component stays as it is.
  if (engine::Templates::Has(key)) return;
  // The builder is stored and run later for an object, after this function has returned, which is
  // why the radius is captured by value.
  engine::Templates::Register(key, [radius](engine::GameObject& root) {
    auto* trigger = root.AddComponent<engine::SphereCollider>();
    trigger->SetRadius(radius);
    // As a trigger the sphere reports overlaps and does not push bodies away. It is fully set up
    // before the projectile component is added, so that component can already find it.
    trigger->SetIsTrigger(true);
    root.AddComponent<Projectile>();
  });
}

}  // namespace

void HeroSkillKinds::Register() {
  auto& registry = engine::json::PolymorphicRegistry<Ability>::Instance();
  // One name stands for the whole batch: when AquaSlash is known, none of the others is
  // registered. New kinds belong inside this block, and nothing else should register AquaSlash
  // alone beforehand, or the rest would be left out.
  if (!registry.IsRegistered("AquaSlash")) {
  registry.Register<AncientOakShield>("AncientOakShield");
  registry.Register<AngelCallSpell>("AngelCallSpell");
  registry.Register<AquaSlash>("AquaSlash");
  registry.Register<BattleCrySpell>("BattleCrySpell");
  registry.Register<BoneBreakSpell>("BoneBreakSpell");
  registry.Register<BubbleShield>("BubbleShield");
  registry.Register<BurningArrow>("BurningArrow");
  registry.Register<ConeSlashSpell>("ConeSlashSpell");
  registry.Register<CycloneSpell>("CycloneSpell");
  registry.Register<DeadlyPoke>("DeadlyPoke");
  registry.Register<FireBall>("FireBall");
  registry.Register<FlameBurst>("FlameBurst");
  registry.Register<FrostArrow>("FrostArrow");
  registry.Register<FrozenNova>("FrozenNova");
  registry.Register<GuardianBlessSpell>("GuardianBlessSpell");
  registry.Register<HealingRain>("HealingRain");
  registry.Register<HeavySmash>("HeavySmash");
  registry.Register<HolyStrike>("HolyStrike");
  registry.Register<HydroShot>("HydroShot");
  registry.Register<IceLance>("IceLance");
  registry.Register<IcySpearSpell>("IcySpearSpell");
  registry.Register<LeafStorm>("LeafStorm");
  registry.Register<MultiShotSpell>("MultiShotSpell");
  registry.Register<PhoenixRebirth>("PhoenixRebirth");
  registry.Register<RainArrowSpell>("RainArrowSpell");
  registry.Register<Sanctuary>("Sanctuary");
  registry.Register<ShieldBash>("ShieldBash");
  registry.Register<StormThrust>("StormThrust");
  registry.Register<ThornStrike>("ThornStrike");
  registry.Register<TidalWave>("TidalWave");
  registry.Register<VineWhip>("VineWhip");
  }
  // These calls stand outside the block above because each checks its own key. A template that is
  // absent is therefore added even when the ability kinds are already known. The projectile type
  // and the key must belong together, since the key is all that the firing code passes on.
  Shot<FrostArrowProjectile>(kFrostArrowKey, 0.3f);
  Shot<MultiShotObject>(kMultiShotKey, 0.3f);
  Shot<IceSpellProjectile>(kIceSpellKey, 0.3f);
  Shot<IcySpearProjectile>(kIcySpearKey, 0.3f);
  // The wave gets a radius of 1.0 against 0.3 for the other shots, so it touches targets more than
  // three times as far from its centre.
  Shot<TidalWaveProjectile>(kTidalWaveKey, 1.0f);
}

// The vector is built on the first call and lives until the program ends, so callers may keep the
// reference. It does not consult the registry and gives the same 31 names whether or not Register
// has run. They stand in the order of the registrations above, which makes the two lists easy to
// compare.
const std::vector<std::string>& HeroSkillKinds::Names() {
  static const std::vector<std::string> names = {"AncientOakShield", "AngelCallSpell", "AquaSlash", "BattleCrySpell", "BoneBreakSpell", "BubbleShield", "BurningArrow", "ConeSlashSpell", "CycloneSpell", "DeadlyPoke", "FireBall", "FlameBurst", "FrostArrow", "FrozenNova", "GuardianBlessSpell", "HealingRain", "HeavySmash", "HolyStrike", "HydroShot", "IceLance", "IcySpearSpell", "LeafStorm", "MultiShotSpell", "PhoenixRebirth", "RainArrowSpell", "Sanctuary", "ShieldBash", "StormThrust", "ThornStrike", "TidalWave", "VineWhip"};
  return names;
}

}  // namespace OrvaneTeam
