/*
 * Mirrors the server's journey configuration as nested records: a journey holds days, a day holds
 * data entries, and each entry holds its possible events. Event kinds, difficulty and luck are
 * kept as plain integers, so a number without a matching enumerator is still held and users must
 * convert it themselves.
 */
#pragma once
// The journey records of the server's game-init configuration.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "foundation/Data/CurrencyId.h"
#include "foundation/Data/EventDataJson.h"

namespace OrvaneTeam {

struct PossibleEventsWrapper {
  int32_t possibleEventType = 0;  // a PossibleEventType value
  int32_t amount = 0;
};
ENGINE_JSON(PossibleEventsWrapper, possibleEventType, amount)

struct DayDataWrapper {
  std::vector<PossibleEventsWrapper> possibleEvents;
  int32_t battleDifficult = 0;  // a BattleDifficult value
  int32_t dayLuckyType = 0;     // a LuckyType value
};
ENGINE_JSON(DayDataWrapper, possibleEvents, battleDifficult, dayLuckyType)

struct DayWrapper {
  int32_t number = 0;
  std::string type;
  // A list, so one day can carry several entries, each with its own events and difficulty.
  std::vector<DayDataWrapper> data;
};
ENGINE_JSON(DayWrapper, number, type, data)

struct JourneyWrapper {
  std::vector<DayWrapper> days;
  std::string id;
  float luckChance = 0.0f;
  float badChance = 0.0f;
  float monster_strength_rate = 0.0f;
  float coin_reward_rate = 0.0f;
};
ENGINE_JSON(JourneyWrapper, days, id, luckChance, badChance, monster_strength_rate, coin_reward_rate)

// An event with alternative texts.
struct RandTextsEventList {
  std::string id;
  std::vector<std::string> text;
  std::vector<Reward> reward;
  // A plain field here, listed with the others below, unlike the property of the same name in
  // EventList.
  int32_t type = 0;
};
ENGINE_JSON(RandTextsEventList, id, text, reward, type)

struct PlayerCurrencyWrapper {
  CurrencyId id = CurrencyId::coin;
  std::string name;
  std::string description;
};
ENGINE_JSON(PlayerCurrencyWrapper, id, name, description)

}  // namespace OrvaneTeam
