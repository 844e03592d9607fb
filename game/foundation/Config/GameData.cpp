/*
 * Defines the static tables and values of GameData and registers a hook that puts them back to
 * their starting state. The content loaders add entries with try_emplace, so clearing the tables
 * is what lets a later load bring in new values for ids already seen.
 */
#include "foundation/Config/GameData.h"

#include "engine/core/StaticRegistry.h"

namespace OrvaneTeam {

OrderedMap<CurrencyId, CurrencyDataEntity> GameData::listCurrencies;
OrderedMap<std::string, ConfigEventEntity> GameData::DictNormalEvent;
OrderedMap<std::string, ConfigEventEntity> GameData::DictLuckyEvent;
OrderedMap<std::string, ConfigEventEntity> GameData::DictBadEvent;
OrderedMap<std::string, ConfigEventEntity> GameData::DictTradeEvent;
OrderedMap<std::string, EncounterEntity> GameData::DictEncounters;
OrderedMap<BattleDifficult, EncounterDifficultData> GameData::DictEncountersDifficult;
OrderedMap<DungeonType, EncounterDifficultData> GameData::DictDungeonBattleEncounters;
OrderedMap<DungeonType, JourneyConfigEntity> GameData::DictDungeonJourneyConfig;
OrderedMap<std::string, engine::Sprite> GameData::cachedGearSprites;
int GameData::energyEachStartJourney = 5;
std::string GameData::currentJourneyId;
std::string GameData::journeyTutorial1Id = "tutorial_journey_1";
std::string GameData::journeyTutorial2Id = "tutorial_journey_2";

namespace {
engine::StaticResetHook resetHook{[] { GameData::Reset(); }};
}  // namespace

void GameData::Reset() {
  listCurrencies.clear();
  DictNormalEvent.clear();
  DictLuckyEvent.clear();
  DictBadEvent.clear();
  DictTradeEvent.clear();
  DictEncounters.clear();
  DictEncountersDifficult.clear();
  DictDungeonBattleEncounters.clear();
  DictDungeonJourneyConfig.clear();
  cachedGearSprites.clear();
  // The starting values here repeat the initialisers above; change both places together, or a
  // reset gives a different state from a new process.
  energyEachStartJourney = 5;
  currentJourneyId.clear();
  journeyTutorial1Id = "tutorial_journey_1";
  journeyTutorial2Id = "tutorial_journey_2";
}

}  // namespace OrvaneTeam
