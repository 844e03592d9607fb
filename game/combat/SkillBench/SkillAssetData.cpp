/*
 * Holds the starting values of the hero skills in one constant table, keyed by skill class name.
 * SkillDevContext copies it into its own list, so changes made there don't reach this table.
 */
#include "combat/SkillBench/SkillAssetData.h"

namespace OrvaneTeam {

const std::vector<std::pair<std::string, SkillAssetData>>& DefaultSkillTypes() {
  using C = ChampClass;
  using T = SkillTargetTypes;
  using D = DamageTypes;
  // Built once, on the first call, so the returned reference stays valid until the program ends.
  // Values are matched to SkillAssetData's fields by position, so a field moved there must be
  // moved in the rows too. StormThrust reads as cooldown 3, multiplier 0.5, effect duration 0 and
  // animation delay 0.42; the other rows stop at the animation state and keep the default delay of
  // 0.
  static const std::vector<std::pair<std::string, SkillAssetData>> table = {
      {"StormThrust", {"Storm Thrust", 3, C::Fencer, T::current_target, 0.5f, D::PHYSICAL, 0, "fencer_attack_2", 0.42f}},
      {"FlameBurst", {"Flame Burst", 0, C::Wizard, T::current_target, 0.5f, D::MAGIC, 3, "RageSkill"}},
      {"BurningArrow", {"Burning Arrow", 0, C::Ranger, T::farest_enemy, 0.5f, D::MAGIC, 2, "RageSkill"}},
      {"PhoenixRebirth", {"Phoenix Rebirth", 4, C::Healer, T::lowest_hp_ally, 0.5f, D::MAGIC, 27, "meleAttack"}},
      {"HydroShotProjectile", {"Hydro Shot", 6, C::Ranger, T::current_target, 0.5f, D::PHYSICAL, 3, "meleAttack"}},
      {"TidalWave", {"Tidal Wave", 0, C::Paladin, T::current_target, 0.5f, D::MAGIC, 0, "RageSkill"}},
      {"IceLance", {"Ice Lance", 0, C::Fencer, T::current_target, 0.5f, D::MAGIC, 2, "RageSkill"}},
      {"HealingRain", {"Healing Rain", 5, C::Healer, T::lowest_hp_ally, 0.5f, D::MAGIC, 0, "meleAttack"}},
      {"FrozenNova", {"Frozen Nova", 4, C::Wizard, T::current_target, 0.5f, D::MAGIC, 2, "meleAttack"}},
      {"VineWhip", {"Vine Whip", 3, C::Fencer, T::current_target, 0.5f, D::PHYSICAL, 3, "meleAttack"}},
      {"ThornStrike", {"Thorn Strike", 4, C::Paladin, T::current_target, 0.5f, D::MAGIC, 0, "meleAttack"}},
      {"LeafStorm", {"Leaf Storm", 4, C::Wizard, T::current_target, 0.5f, D::MAGIC, 2, "meleAttack"}},
      {"AncientOakShield", {"Ancient Oak Shield", 0, C::Healer, T::lowest_hp_ally, 0.5f, D::MAGIC, 5, "RageSkill"}},
      {"Sanctuary", {"Sanctuary", 3, C::Paladin, T::self, 0.5f, D::MAGIC, 3, "meleAttack"}},
      {"HolyStrike", {"Holy Strike", 3, C::Knight, T::current_target, 0.5f, D::PHYSICAL, 3, "meleAttack"}},
  };
  return table;
}

}  // namespace OrvaneTeam
