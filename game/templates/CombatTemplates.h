#pragma once
#include <string>
#include <vector>

#include "combat/Stats/CharacterName.h"

namespace engine {
class GameObject;
}

namespace OrvaneTeam {

// What a battle actor's template is made of (the editor data of a hero, monster or boss template).
struct BattleActorSpec {
  CharacterName characterName = CharacterName::None;
  ChampClass champClass = ChampClass::None;
  bool isPlayerActor = false;
  // A ranged attack state firing `bulletKey`; otherwise melee.
  bool ranged = false;
  std::string bulletKey;
  // The rage skill is a flurry of blows on the clip's "RageSkill" events; otherwise a plain rage skill.
  bool flurryRage = false;
  // Flees between the "Corner" markers instead of the plain move state.
  bool runAway = false;
  bool hasActiveSkill = false;
  std::string controllerKey;
};

// The template keys: a hero, monster or boss is keyed by its CharacterName member name.
constexpr const char* kStraightBulletKey = "StraightBullet";
// Bullets and skill projectiles.
constexpr const char* kArrowBulletKey = "ArrowBullet";
constexpr const char* kRockBulletKey = "RockBullet";
constexpr const char* kSpellBulletKey = "SpellBullet";
constexpr const char* kLightningStrikeBulletKey = "LightningStrikeBullet";
constexpr const char* kFireBallProjectileKey = "FireBallProjectile";
constexpr const char* kTrueStrikeArrowKey = "TrueStrikeArrow";
constexpr const char* kBurningArrowKey = "BurningArrow";
constexpr const char* kMagicProjectileKey = "MagicProjectile";
// Skill objects and effects.
constexpr const char* kBulletSkillKey = "HomingSkillObject";
constexpr const char* kMeleeSkillKey = "MeleeSkillObject";
constexpr const char* kRegionEffectKey = "RegionEffect";
constexpr const char* kHitVfxKey = "HitVfx";
constexpr const char* kStatusEffectIconKey = "StatusEffectIcon";

// Every battle actor template, heroes first.
const std::vector<BattleActorSpec>& CombatActorSpecs();
const BattleActorSpec* FindCombatActorSpec(CharacterName name);
// Builds a battle actor on `root` (its components in script order, the model with its animator and the bar
// container as children).
void BuildBattleActor(engine::GameObject& root, const BattleActorSpec& spec);
// Registers the actor templates, the bullets, the skill objects and the effects.
void RegisterCombatTemplates();

}  // namespace OrvaneTeam
