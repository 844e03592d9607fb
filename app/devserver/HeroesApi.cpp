#include "devserver/HeroesApi.h"

#include "devserver/RequestFields.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace pallowin::devserver {

using wire::ApiError;
using wire::Json;

Json HeroesApi::AddHeroSlot(const ApiCall& call) {
  if (!call.input.is_array()) throw ApiError(wire::kBadRequest, "Expected a list of slot and character pairs");
  Json slots = state_.Storage()["heroSlots"];
  std::vector<std::pair<int, const Json*>> placed;
  for (const auto& pair : call.input) {
    const int slotNumber = static_cast<int>(RequireInt(pair, "slotNumber", 0, 3));
    const std::string characterId = StringField(pair, "userCharacterId");
    const auto& owned = state_.player["characters"];
    const auto hero = std::find_if(owned.begin(), owned.end(), [&](const Json& c) { return c["id"] == characterId; });
    if (hero == owned.end()) throw ApiError(wire::kNotFound, "Hero not owned: " + characterId);
    placed.emplace_back(slotNumber, &*hero);
  }
  for (auto& slot : slots) {
    const int number = slot["slotNumber"].get<int>();
    const auto it = std::find_if(placed.begin(), placed.end(), [&](const auto& p) { return p.first == number; });
    if (it == placed.end()) {
      slot["userCharacterId"] = "";
      slot["characterName"] = "";
      slot["stats"] = nullptr;
      slot["power"] = 0;
      continue;
    }
    const Json& hero = *it->second;
    slot["userCharacterId"] = hero["id"];
    slot["characterName"] = hero.value("characterConfigId", "");
    slot["star"] = hero.value("star", 0);
    slot["stats"] = hero.value("stats", Json());
    const Json& stats = slot["stats"];
    slot["power"] = stats.is_object() ? stats.value("maxHp", 0) + 5 * stats.value("attack", 0) : 0;
  }
  state_.Storage()["heroSlots"] = slots;
  state_.changed = true;
  return wire::Success(state_.Storage()["heroSlots"]);
}

Json HeroesApi::SetPlaceInMap(const ApiCall& call) {
  if (!call.input.is_array()) throw ApiError(wire::kBadRequest, "Expected a list of place pairs");
  for (const auto& pair : call.input) {
    if (!pair.is_object() || !pair.contains("slotNumber") || pair["slotNumber"].is_null()) continue;
    const int slotNumber = static_cast<int>(RequireInt(pair, "slotNumber", 0, 3));
    state_.SlotByNumber(slotNumber)["placeInMap"] = RequireInt(pair, "placeNumber", -1, 64);
  }
  state_.changed = true;
  return wire::Success(state_.Storage()["heroSlots"]);
}

Json HeroesApi::UpgradeLevel(const ApiCall& call) {
  Json& slot = state_.SlotByNumber(static_cast<int>(RequireInt(call.input, "slotNumber", 0, 3)));
  if (slot.value("userCharacterId", "").empty()) throw ApiError(wire::kBadRequest, "The slot holds no hero");
  const long long level = slot.value("level", 1);
  state_.Spend("coin", 100 * level);
  slot["level"] = level + 1;
  if (slot["stats"].is_object()) {
    Json& stats = slot["stats"];
    stats["attack"] = stats.value("attack", 0) + 2;
    stats["maxHp"] = stats.value("maxHp", 0) + 10;
    stats["health"] = stats["maxHp"];
    slot["power"] = stats.value("maxHp", 0) + 5 * stats.value("attack", 0);
  }
  Json data = Json::object();
  data["currencies"] = state_.Currencies();
  data["heroSlot"] = state_.Storage()["heroSlots"];
  return wire::Success(std::move(data));
}

Json HeroesApi::SaveTutorial(const ApiCall& call) {
  const std::string id = StringField(call.input, "tutorialId");
  if (id.empty()) throw ApiError(wire::kBadRequest, "Missing tutorialId");
  Json& done = state_.Storage()["tutorial"]["doneTutorials"];
  if (!done.is_array()) done = Json::array();
  if (std::find(done.begin(), done.end(), Json(id)) == done.end()) done.push_back(id);
  state_.changed = true;
  return wire::Success(nullptr);
}

}  // namespace pallowin::devserver
