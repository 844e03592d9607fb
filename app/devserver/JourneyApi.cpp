#include "devserver/JourneyApi.h"

#include "devserver/DevServer.h"
#include "devserver/RequestFields.h"
#include "devserver/TutorialApi.h"

#include <algorithm>
#include <array>

namespace pallowin::devserver {

using wire::ApiError;
using wire::Json;

namespace {

constexpr std::array<const char*, 15> kEventTypes = {
    "EMPTY",   "Normal",         "Battle",        "FortuneWheel",   "FortuneChest",
    "ArcaneTower", "CardSkillEvent", "RestEvent", "UnoccupiedHutEvent", "WildCaveEvent",
    "CampfireEvent", "SlotMachineEvent", "FlipCard", "ListEvents", "BadEvents"};

constexpr int kEnergyPerStart = 5;

int EventTypeNumber(const Json& type) {
  if (type.is_number_integer()) return type.get<int>();
  if (type.is_string()) {
    for (std::size_t i = 0; i < kEventTypes.size(); ++i) {
      if (type.get<std::string>() == kEventTypes[i]) return static_cast<int>(i);
    }
  }
  return 0;
}

// The day of the running journey that a claim names; throws when there is none.
const Json& RunDay(const Json& run, const std::string& eventId) {
  if (run.is_null()) throw ApiError(wire::kNoRun, "No journey in progress");
  for (const auto& day : run["days"]) {
    if (day.value("id", "") == eventId) return day;
  }
  throw ApiError(wire::kNotFound, "No such day in the journey: " + eventId);
}

void ClaimOnce(Json& run, const std::string& eventId) {
  Json& claimed = run["claimed"];
  if (std::find(claimed.begin(), claimed.end(), Json(eventId)) != claimed.end()) {
    throw ApiError(wire::kAlreadyDone, "Already claimed");
  }
  claimed.push_back(eventId);
}

}  // namespace

Json JourneyApi::JourneyDays(int mode, int dungeonType, std::string& name, double& strength) {
  Json doc;
  if (mode == 1) {
    static constexpr const char* kDungeons[] = {"treasureDungeon", "forgeDungeon", "creepyDungeon"};
    doc = state_.fixtures.init["config"].value("dungeonConfig", Json::object()).value(kDungeons[dungeonType], Json());
  } else if (mode == 0) {
    int n = state_.Storage().value("journeyLevel", 1) % 6;
    if (n == 0) n = 6;
    const auto file = state_.contentDir / "text" / ("journey" + std::to_string(n) + ".json");
    if (std::filesystem::exists(file)) {
      try {
        doc = ReadJsonFile(file);
        CheckJourneyDocument(doc, file.string());
      } catch (const DevServerError&) {
        doc = nullptr;  // another engineer's content in the making: the fixture journey stands in
      }
    }
  }
  if (!doc.is_object() || !doc.contains("days") || !doc["days"].is_array()) doc = state_.fixtures.journey;
  name = doc.value("journey_name", "Journey");
  strength = doc.contains("monster_strength_rate") && doc["monster_strength_rate"].is_number()
                 ? doc["monster_strength_rate"].get<double>()
                 : 1.0;
  return doc["days"];
}

Json JourneyApi::JourneyStart(const ApiCall& call) {
  const int mode = static_cast<int>(RequireInt(call.input, "type", 0, 2));
  const int dungeonType = static_cast<int>(RequireInt(call.input, "dungeonType", 0, 2));
  const long long tutorialIndex = RequireInt(call.input, "tutorialIndex", -1, 100);
  if (mode == 1) {
    const Json& modes = state_.Storage()["userDungeonData"]["modes"];
    const int tickets = modes.is_array() && modes.size() > static_cast<std::size_t>(dungeonType)
                            ? modes[static_cast<std::size_t>(dungeonType)].value("numberTicket", 0)
                            : 0;
    if (tickets <= 0) throw ApiError(wire::kNotEnough, "Not enough dungeon tickets");
  } else {
    state_.Spend("energy", kEnergyPerStart);
  }
  std::string name;
  double strength = 1.0;
  Json days = JourneyDays(mode, dungeonType, name, strength);
  if (mode == 2) TutorialApi(state_).TutorialJourney(tutorialIndex, days, name, strength);
  std::string journeyId = mode == 2 ? TutorialApi::JourneyId(tutorialIndex) : "";
  if (journeyId.empty()) journeyId = "journey-" + std::to_string(++state_.journeyCounter);
  Json events = Json::array();
  for (std::size_t i = 0; i < days.size(); ++i) {
    Json day = days[i];
    if (!day.contains("id") || !day["id"].is_string() || day["id"].get<std::string>().empty()) {
      day["id"] = journeyId + "-day-" + std::to_string(i + 1);
    }
    day["number"] = static_cast<int>(i + 1);
    day["type"] = EventTypeNumber(day["type"]);
    events.push_back(std::move(day));
  }
  Json data = Json::object();
  data["journeyId"] = journeyId;
  data["journeyName"] = mode == 2 ? TutorialApi::kTutorialLand : name;
  data["monsterStrengthRate"] = strength;
  data["events"] = events;
  state_.run = {{"journeyId", journeyId}, {"type", mode}, {"dungeonType", dungeonType}, {"days", events},
          {"claimed", Json::array()}};
  state_.changed = true;
  return wire::Success(std::move(data));
}

Json JourneyApi::EndJourney(const ApiCall& call) {
  const int mode = static_cast<int>(RequireInt(call.input, "type", 0, 2));
  RequireInt(call.input, "dungeonType", 0, 2);
  const bool won = BoolField(call.input, "isWinner");
  if (state_.run.is_null()) throw ApiError(wire::kNoRun, "No journey in progress");
  if (mode == 0 && won) state_.Storage()["journeyLevel"] = state_.Storage().value("journeyLevel", 1) + 1;
  state_.Storage()["numberPlayGame"] = state_.Storage().value("numberPlayGame", 0) + 1;
  state_.run = nullptr;
  state_.changed = true;
  Json data = Json::object();
  data["journeyLevel"] = state_.Storage()["journeyLevel"];
  data["currencies"] = state_.Currencies();
  return wire::Success(std::move(data));
}

Json JourneyApi::FlipCard(const ApiCall& call) {
  static constexpr long long kCoins[] = {100, 200, 500, 1000};
  const std::string eventId = StringField(call.input, "eventId");
  RunDay(state_.run, eventId);
  const auto type = static_cast<std::size_t>(RequireInt(call.input, "flipCardType", 0, 3));
  const long long coins = kCoins[type] * (BoolField(call.input, "hasDoubleFlip") ? 2 : 1);
  ClaimOnce(state_.run, eventId);
  state_.Credit("coin", coins);
  return wire::Success(coins);
}

Json JourneyApi::SlotMachine(const ApiCall& call) {
  static constexpr long long kCoins[] = {50, 100, 200};
  const std::string eventId = StringField(call.input, "eventId");
  RunDay(state_.run, eventId);
  const auto slots = call.input.is_object() ? call.input.value("slots", Json()) : Json();
  if (!slots.is_array() || slots.empty() || slots.size() > 5) throw ApiError(wire::kBadRequest, "Invalid slots");
  long long coins = 0;
  for (const auto& symbol : slots) {
    if (!symbol.is_number_integer() || symbol.get<int>() < 0 || symbol.get<int>() > 2) {
      throw ApiError(wire::kBadRequest, "Invalid slot symbol");
    }
    coins += kCoins[symbol.get<int>()];
  }
  if (slots.size() >= 3 && std::all_of(slots.begin(), slots.end(), [&](const Json& s) { return s == slots[0]; })) {
    coins *= 3;
  }
  ClaimOnce(state_.run, eventId);
  state_.Credit("coin", coins);
  return wire::Success(coins);
}

Json JourneyApi::NormalEvent(const ApiCall& call) {
  const std::string eventId = StringField(call.input, "eventId");
  const Json day = RunDay(state_.run, eventId);
  ClaimOnce(state_.run, eventId);
  const Json rewards = day.contains("data") && day["data"].is_object() ? day["data"].value("reward", Json()) : Json();
  if (rewards.is_array()) {
    for (const auto& reward : rewards) {
      if (reward.value("reward_type", -1) == 1 && reward.contains("amount") && reward["amount"].is_number()) {
        state_.Credit("coin", static_cast<long long>(reward["amount"].get<double>()));
      }
    }
  }
  state_.changed = true;
  return wire::Success("OK");
}

}  // namespace pallowin::devserver
