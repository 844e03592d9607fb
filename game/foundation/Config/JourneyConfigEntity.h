/*
 * Models a journey as JSON data: settings plus an ordered list of days, each with a kind and a
 * payload. The encounter loader reads the dungeon plans into this shape and keeps them in GameData
 * by dungeon type. The enums have fixed numbers, and each is followed by a macro that names its
 * members again.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "foundation/Config/RewardData.h"

namespace OrvaneTeam {

// The kind of a journey day; the member names are also the keys of the event templates.
enum class EventTypes : int32_t {
  EMPTY = 0,
  Normal = 1,
  Battle = 2,
  FortuneWheel = 3,
  FortuneChest = 4,
  ArcaneTower = 5,
  CardSkillEvent = 6,
  RestEvent = 7,
  UnoccupiedHutEvent = 8,
  WildCaveEvent = 9,
  CampfireEvent = 10,
  SlotMachineEvent = 11,
  FlipCard = 12,
  ListEvents = 13,
  BadEvents = 14,
};
// A new member has to be added here as well as in the enum, since the macro takes the names one by
// one.
ENGINE_ENUM(EventTypes, EMPTY, Normal, Battle, FortuneWheel, FortuneChest, ArcaneTower, CardSkillEvent, RestEvent,
            UnoccupiedHutEvent, WildCaveEvent, CampfireEvent, SlotMachineEvent, FlipCard, ListEvents, BadEvents)

enum class BattleDifficult : int32_t { EasyBattle = 0, NormalBattle = 1, Boss = 2 };
ENGINE_ENUM(BattleDifficult, EasyBattle, NormalBattle, Boss)

enum class LuckyType : int32_t { Normal = 0, Lucky = 1, Bad = 2 };
ENGINE_ENUM(LuckyType, Normal, Lucky, Bad)

enum class PossibleEventType : int32_t {
  RandomEvent = 0,
  TradeEvent = 1,
  // Numbers do not carry over between the enums: EasyBattleEvent is 2 while
  // BattleDifficult::EasyBattle is 0, and CampfireEvent is 5 here but 10 in EventTypes. Convert by
  // meaning, not by cast.
  EasyBattleEvent = 2,
  NormalBattleEvent = 3,
  BossBattleEvent = 4,
  CampfireEvent = 5,
  DungeonBattleEvent = 6,
};
ENGINE_ENUM(PossibleEventType, RandomEvent, TradeEvent, EasyBattleEvent, NormalBattleEvent, BossBattleEvent,
            CampfireEvent, DungeonBattleEvent)

struct PossibleEvent {
  PossibleEventType possible_event_type = PossibleEventType::RandomEvent;
  float amount = 0.0f;
  bool operator==(const PossibleEvent&) const = default;
};
ENGINE_JSON(PossibleEvent, possible_event_type, amount)

// A day's payload.
struct DayData {
  std::string event_id;
  std::vector<RewardData> reward;
  std::vector<std::string> possible_encounter;
  std::vector<PossibleEvent> possible_events;
  // The member has the same name as its type, so the type is written with its namespace; inside
  // the struct the bare name means the member.
  OrvaneTeam::BattleDifficult BattleDifficult = OrvaneTeam::BattleDifficult::EasyBattle;
  LuckyType DayLuckyType = LuckyType::Normal;
  bool operator==(const DayData&) const = default;
};
ENGINE_JSON(DayData, event_id, reward, possible_encounter, possible_events, BattleDifficult, DayLuckyType)

// One journey day, as the server's journey-start answer and the dungeon plans give it.
struct DayConfigEntity {
  std::string id;
  int32_t number = 0;
  EventTypes type = EventTypes::EMPTY;
  DayData data;
  float dungeon_monster_strength_rate = 0.0f;
  bool operator==(const DayConfigEntity&) const = default;
};
ENGINE_JSON(DayConfigEntity, id, number, type, data, dungeon_monster_strength_rate)

// A journey's or a dungeon's settings and its days (contents "journey1".."journey6", "DungeonTreasure", ...).
struct JourneyConfigEntity {
  float monster_strength_rate = 0.0f;
  float luck_chance = 0.0f;
  float bad_chance = 0.0f;
  int32_t coin_reward_rate = 0;
  std::string journey_name;
  std::vector<DayConfigEntity> days;
  // Compares down to each day's payload: floats must match exactly and the days must be in the
  // same order.
  bool operator==(const JourneyConfigEntity&) const = default;
};
ENGINE_JSON(JourneyConfigEntity, monster_strength_rate, luck_chance, bad_chance, coin_reward_rate, journey_name, days)

}  // namespace OrvaneTeam
