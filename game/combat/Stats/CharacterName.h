#pragma once
#include <cstdint>

#include "engine/json/EnumNames.h"

namespace OrvaneTeam {

// Every combatant. Heroes are below 50; monsters, bosses and the shard are 50 or more (the talent buff
// relies on that split).
enum class CharacterName : int32_t {
  None = 0,
  FennecFox = 1,
  Shiba = 2,
  Rabbit = 3,
  Sloth = 4,
  Cat = 5,
  Hamster = 6,
  RedPanda = 7,
  Penguin = 8,
  Panda = 9,
  Tiger = 10,
  Pig = 11,
  Monkey = 12,
  Goat = 13,
  Hedgehog = 14,
  Cheetah = 15,
  Slime = 50,
  Slime2 = 51,
  Worm = 52,
  Worm2 = 53,
  PillBug = 54,
  PillBug2 = 55,
  Bee = 56,
  Bee2 = 57,
  Crocodile = 100,
  Frog = 101,
  Shark = 102,
  Shard = 200,
};
ENGINE_ENUM(CharacterName, None, FennecFox, Shiba, Rabbit, Sloth, Cat, Hamster, RedPanda, Penguin, Panda, Tiger, Pig,
            Monkey, Goat, Hedgehog, Cheetah, Slime, Slime2, Worm, Worm2, PillBug, PillBug2, Bee, Bee2, Crocodile, Frog,
            Shark, Shard)

inline bool IsHero(CharacterName name) {
  return static_cast<int32_t>(name) > 0 && static_cast<int32_t>(name) < 50;
}

enum class ChampClass : int32_t { None = 0, Healer = 1, Ranger = 2, Wizard = 3, Fencer = 4, Paladin = 5, Knight = 6 };
ENGINE_ENUM(ChampClass, None, Healer, Ranger, Wizard, Fencer, Paladin, Knight)

// Which defence a hit is measured against.
enum class DamageTypes : int32_t { NULL_ = 0, PHYSICAL = 1, MAGIC = 2 };
ENGINE_ENUM(DamageTypes, (NULL_, "NULL"), PHYSICAL, MAGIC)

enum class EffectsType : int32_t { None = 0 };
ENGINE_ENUM(EffectsType, None)

}  // namespace OrvaneTeam
