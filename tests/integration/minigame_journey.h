#pragma once
// A stand-in journey document of two days, a flip-card day and a slot-machine day, for the mini-game tests.
#include <nlohmann/json.hpp>

namespace pallowin::testing {

inline nlohmann::json MiniGameJourneyDocument() {
  const auto day = [](const char* id, int number, const char* type) {
    return nlohmann::json{{"id", id},
                          {"number", number},
                          {"type", type},
                          {"data",
                           {{"event_id", ""},
                            {"reward", nlohmann::json::array()},
                            {"possible_encounter", nlohmann::json::array()},
                            {"possible_events", nlohmann::json::array()},
                            {"BattleDifficult", "EasyBattle"},
                            {"DayLuckyType", "Normal"}}},
                          {"dungeon_monster_strength_rate", 0.0}};
  };
  return {{"monster_strength_rate", 1.0},
          {"journey_name", "Treasure Test"},
          {"days", {day("mg-flip", 1, "FlipCard"), day("mg-slot", 2, "SlotMachineEvent")}}};
}

}  // namespace pallowin::testing
