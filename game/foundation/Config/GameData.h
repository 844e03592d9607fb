/*
 * Holds shared static state: the configuration tables that the content loaders fill, a gear icon
 * cache, a few changeable values and fixed names. Nothing here loads by itself, so a table is
 * empty until its loader has run and stays empty when that content fails to load.
 */
#pragma once
#include <string>

#include "engine/content/Sprite.h"
#include "foundation/Config/CurrencyDataEntity.h"
#include "foundation/Config/EncounterData.h"
#include "foundation/Config/JourneyConfigEntity.h"
#include "foundation/Config/RandomEventData.h"
#include "foundation/Data/BattleInfo.h"
#include "foundation/Data/OrderedMap.h"

namespace OrvaneTeam {

// The configuration tables (filled once at start-up from the JSON content) and the game's constants.
class GameData {
 public:
  static OrderedMap<CurrencyId, CurrencyDataEntity> listCurrencies;
  // Each event table is filled from its own content, so the same id can stand in more than one of
  // them with different events.
  static OrderedMap<std::string, ConfigEventEntity> DictNormalEvent;
  static OrderedMap<std::string, ConfigEventEntity> DictLuckyEvent;
  static OrderedMap<std::string, ConfigEventEntity> DictBadEvent;
  static OrderedMap<std::string, ConfigEventEntity> DictTradeEvent;
  static OrderedMap<std::string, EncounterEntity> DictEncounters;
  // Gets its three entries together when the encounter content loads, even if a group in it is
  // empty.
  static OrderedMap<BattleDifficult, EncounterDifficultData> DictEncountersDifficult;
  static OrderedMap<DungeonType, EncounterDifficultData> DictDungeonBattleEncounters;
  // A type is missing here when its own plan failed to load, even if the encounter tables are
  // full, so a lookup has to allow for no entry.
  static OrderedMap<DungeonType, JourneyConfigEntity> DictDungeonJourneyConfig;
  // Gear icons by catalogue id + "_" + rarity name; filled on demand, never emptied.
  static OrderedMap<std::string, engine::Sprite> cachedGearSprites;

  static int energyEachStartJourney;
  static std::string currentJourneyId;
  static std::string journeyTutorial1Id;
  static std::string journeyTutorial2Id;

  // These are plain character pointers: == between two of them compares addresses, so compare them
  // as std::string or std::string_view. Some texts differ from the constant's name, such as
  // "death3" for ANIM_DEAD.
  static constexpr const char* ANIM_IDLE = "Idle";
  static constexpr const char* ANIM_RUN = "Run";
  static constexpr const char* ANIM_MOVE = "Move";
  static constexpr const char* ANIM_ATTACK = "Attack";
  static constexpr const char* ANIM_CAST = "Cast";
  static constexpr const char* ANIM_STAB_DASH = "StabDash";
  static constexpr const char* ANIM_JUMP = "Jump";
  static constexpr const char* ANIM_THROW = "Throw";
  static constexpr const char* ANIM_CELEBRATE = "celebrate1";
  static constexpr const char* ANIM_RAGE_SKILL = "RageSkill";
  static constexpr const char* ANIM_MELE_ATTACK = "meleAttack";
  static constexpr const char* ANIM_DEAD = "death3";
  static constexpr const char* PlayerTag = "Player";
  static constexpr const char* EnemyTag = "Enemy";
  static constexpr const char* greenCol = "#9FD147";
  static constexpr const char* redCol = "#BC4343";
  static constexpr const char* whiteCol = "#FFFFFF";
  static constexpr const char* blackCol = "#000000";

  static constexpr int maxStarUp = 14;
  static constexpr const char* weeklyTreasureTowerTicket = "weekly_treasure_tower_ticket";
  static constexpr const char* weeklyForgeTowerTicket = "weekly_forge_tower_ticket";
  static constexpr const char* weeklyCreepyTowerTicket = "weekly_creepy_tower_ticket";
  static constexpr const char* weeklyRandomDiamondPack = "weekly_random_diamond_pack";

  // Empty tables and the initial constants, as in a new process.
  static void Reset();
};

}  // namespace OrvaneTeam
