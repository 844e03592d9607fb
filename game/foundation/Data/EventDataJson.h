/*
 * Models the catalogue as plain records, each followed by the list of members in its JSON form.
 * EventDataJson is the root: one journey made of days, beside flat lists of events and encounters.
 * A day names its event by text id, not by pointer, so joining the two takes a lookup such as
 * those in LoadJsonEvent.
 */
#pragma once
// The local journey event catalogue (content "FakeEvent").
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace OrvaneTeam {

struct Reward {
  std::string currency;
  int32_t amount = 0;
  // Compares member by member, which also lets whole reward lists be compared.
  bool operator==(const Reward&) const = default;
};
ENGINE_JSON(Reward, currency, amount)

struct Day {
  // LoadJsonEvent finds a day by this value, not by its position in the list.
  int32_t number = 0;
  std::string type;
  std::vector<std::string> possible_encounter;
  std::string reward_event;
  std::string event_id;
};
ENGINE_JSON(Day, number, type, possible_encounter, reward_event, event_id)

struct Journey {
  // Both rates start at 0, whereas LoadJsonEvent's getters answer 1 when there is no journey at
  // all.
  float monster_strength_rate = 0.0f;
  float coin_reward_rate = 0.0f;
  std::vector<Day> days;
};
ENGINE_JSON(Journey, monster_strength_rate, coin_reward_rate, days)

// An event text with its rewards. `type` is a property: the JSON library reads it, the engine's built-in
// reader (which the catalogue uses) does not.
struct EventList {
  std::string id;
  std::string text;
  std::vector<Reward> reward;
  int32_t type() const { return _type; }
  void SetType(int32_t value) { _type = value; }

 private:
  int32_t _type = 0;
};
ENGINE_JSON_MEMBERS(EventList, ENGINE_JSON_FIELD(EventList, id), ENGINE_JSON_FIELD(EventList, text),
                    ENGINE_JSON_FIELD(EventList, reward),
                    ::engine::json::Property("type", &EventList::type, &EventList::SetType))

// The enemy in each of six places.
struct ListEnemy {
  std::string slot_1;
  std::string slot_2;
  std::string slot_3;
  std::string slot_4;
  std::string slot_5;
  std::string slot_6;
};
ENGINE_JSON(ListEnemy, slot_1, slot_2, slot_3, slot_4, slot_5, slot_6)

struct Encounter {
  std::string id;
  // May be null; copies of an Encounter share the same ListEnemy.
  std::shared_ptr<ListEnemy> enemy_list;
  int32_t type() const { return _type; }
  void SetType(int32_t value) { _type = value; }

 private:
  int32_t _type = 0;
};
ENGINE_JSON_MEMBERS(Encounter, ENGINE_JSON_FIELD(Encounter, id), ENGINE_JSON_FIELD(Encounter, enemy_list),
                    ::engine::json::Property("type", &Encounter::type, &Encounter::SetType))

struct EventDataJson {
  // Null until a journey is read, so readers must check it before reaching the days.
  std::shared_ptr<OrvaneTeam::Journey> journey;
  std::vector<EventList> event_list;
  std::vector<Encounter> encounters;
};
ENGINE_JSON(EventDataJson, journey, event_list, encounters)

struct Encounters {
  std::vector<Encounter> encounters;
};
ENGINE_JSON(Encounters, encounters)

struct EncounterTypes {
  // Holds EventList records, not Encounter ones.
  std::vector<EventList> encounterTypes;
};
ENGINE_JSON(EncounterTypes, encounterTypes)

}  // namespace OrvaneTeam
