#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combat/Stats/CharacterName.h"
#include "engine/json/Json.h"

namespace OrvaneTeam {

class Ability;

// What an actor of one character holds: its rotation, its on-death ability, its rage skill and a hero's
// active-skill slot (ability keys; empty keeps the template's).
struct ActorAbilitySet {
  std::vector<std::string> abilities;
  std::string onDeadAbility;
  std::string rageAbility;
  std::string activeAbility;
};
ENGINE_JSON(ActorAbilitySet, abilities, onDeadAbility, rageAbility, activeAbility)

// The ability data assets of the content, by key: one shared, unchanging object per key, so every actor that
// holds a key holds the same asset (its working state is its own, see AbilityRuntime).
class AbilityAssets {
 public:
  static constexpr const char* kActorAbilitiesKey = "ActorAbilities";
  static constexpr const char* kAbilitiesLabel = "Abilities";

  // The asset under `key`, or none (logged) when it is missing or unreadable.
  static std::shared_ptr<const Ability> Get(const std::string& key);
  // Reads an ability from JSON text, whatever its kind; none with `error` set on failure.
  static std::shared_ptr<const Ability> Parse(const std::string& text, std::string& error);
  // The actor-ability table's entry of the character, or none.
  static const ActorAbilitySet* ForCharacter(CharacterName name);
  // Registers every ability kind and the templates of the abilities' own objects (idempotent).
  static void RegisterKinds();
  static std::vector<std::string> Kinds();
};

}  // namespace OrvaneTeam
