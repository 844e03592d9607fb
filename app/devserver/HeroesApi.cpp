/*
 * Changes the player's hero line-up and records finished tutorials. The handlers work on the
 * stored "heroSlots": AddHeroSlot decides which hero stands in which slot, SetPlaceInMap moves
 * slots between map places, and UpgradeLevel raises a slot that already holds a hero. Bad input is
 * refused by throwing ApiError. The slot handlers reply with the whole slot list, so the client
 * gets the state after the change.
 */
#include "devserver/HeroesApi.h"

#include "devserver/RequestFields.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace pallowin::devserver {

using wire::ApiError;
using wire::Json;

namespace {

// Valid places run from 0 to 5; -1 marks a slot that stands nowhere.
constexpr int kPlaceCount = 6;

bool HoldsHero(const Json& slot) { return !slot.value("userCharacterId", "").empty(); }

// The coin and meat of the next level, as the level-up tab computes them: n = up((level + 1) / 5).
long long LevelSteps(long long level) {
  // Level 4 gives up(5 / 5) = 1 and level 5 gives up(6 / 5) = 2, so the price rises once every
  // five levels.
  return static_cast<long long>(std::ceil(static_cast<float>(level + 1) / 5.0f));
}

}  // namespace

// The list is the complete line-up, not a change to it: a slot it doesn't name is emptied, and an
// empty list clears them all.
Json HeroesApi::AddHeroSlot(const ApiCall& call) {
  if (!call.input.is_array()) throw ApiError(wire::kBadRequest, "Expected a list of slot and character pairs");
  // Work happens on a copy that is stored only at the end, so a throw on any pair leaves the saved
  // slots as they were.
  Json slots = state_.Storage()["heroSlots"];
  std::vector<std::pair<int, const Json*>> placed;
  for (const auto& pair : call.input) {
    const int slotNumber = static_cast<int>(RequireInt(pair, "slotNumber", 0, 3));
    const std::string characterId = StringField(pair, "userCharacterId");
    const auto& owned = state_.player["characters"];
    const auto hero = std::find_if(owned.begin(), owned.end(), [&](const Json& c) { return c["id"] == characterId; });
    if (hero == owned.end()) throw ApiError(wire::kNotFound, "Hero not owned: " + characterId);
    // A record without a type counts as type 1 and is accepted.
    if (hero->value("type", 1) == 2) throw ApiError(wire::kBadRequest, "A shard cannot hold a slot");
    for (const auto& [number, other] : placed) {
      if (number == slotNumber) throw ApiError(wire::kBadRequest, "Slot given twice: " + std::to_string(slotNumber));
      // Comparing addresses is enough, because both pointers lead into the same character list,
      // which doesn't change during this call.
      if (other == &*hero) throw ApiError(wire::kBadRequest, "Hero given twice: " + characterId);
    }
    placed.emplace_back(slotNumber, &*hero);
  }
  std::vector<Json*> filled;
  for (auto& slot : slots) {
    const int number = slot["slotNumber"].get<int>();
    const auto it = std::find_if(placed.begin(), placed.end(), [&](const auto& p) { return p.first == number; });
    if (it == placed.end()) {
      // Level and star are left alone here. The level belongs to the slot, so the next hero placed
      // in it takes it over.
      slot["userCharacterId"] = "";
      slot["characterName"] = "";
      slot["stats"] = nullptr;
      slot["power"] = 0;
      slot["placeInMap"] = -1;
      continue;
    }
    const Json& hero = *it->second;
    slot["userCharacterId"] = hero["id"];
    slot["characterName"] = hero.value("characterConfigId", "");
    slot["star"] = hero.value("star", 0);
    slot["stats"] = hero.value("stats", Json());
    const Json& stats = slot["stats"];
    // With maxHp 100 and attack 20 the power is 100 + 5 * 20 = 200; a hero without stats gets 0.
    // UpgradeLevel uses the same formula, so change both together.
    slot["power"] = stats.is_object() ? stats.value("maxHp", 0) + 5 * stats.value("attack", 0) : 0;
    filled.push_back(&slot);
  }
  // Every held slot stands on its own place: the first holder of a place keeps it, a slot without one (or
  // sharing one) takes the lowest free place.
  std::vector<bool> taken(kPlaceCount, false);
  std::vector<Json*> homeless;
  for (Json* slot : filled) {
    const int place = slot->value("placeInMap", -1);
    if (place >= 0 && place < kPlaceCount && !taken[place]) {
      taken[place] = true;
    } else {
      homeless.push_back(slot);
    }
  }
  // Runs after the first pass so that no newcomer takes a place another slot already holds. Places
  // 2, 2 and -1 become 2, 0 and 1. At most four slot numbers compete for six places, so one is
  // free.
  for (Json* slot : homeless) {
    const auto free = std::find(taken.begin(), taken.end(), false);
    const int place = static_cast<int>(free - taken.begin());
    taken[place] = true;
    (*slot)["placeInMap"] = place;
  }
  state_.Storage()["heroSlots"] = slots;
  state_.changed = true;
  return wire::Success(state_.Storage()["heroSlots"]);
}

Json HeroesApi::SetPlaceInMap(const ApiCall& call) {
  if (!call.input.is_array()) throw ApiError(wire::kBadRequest, "Expected a list of place pairs");
  // Validated whole before anything changes, so a bad entry leaves every place as it was.
  std::vector<std::pair<int, long long>> moves;
  for (const auto& pair : call.input) {
    // Entries without a slot number, or with -1, are skipped; for -1 the place must still be in
    // range.
    if (!pair.is_object() || !pair.contains("slotNumber") || pair["slotNumber"].is_null()) continue;
    const long long slotNumber = RequireInt(pair, "slotNumber", -1, 3);
    const long long place = RequireInt(pair, "placeNumber", 0, kPlaceCount - 1);
    if (slotNumber < 0) continue;
    // Looked up before any move, so that a refusal comes while every place is unchanged.
    state_.SlotByNumber(static_cast<int>(slotNumber));
    moves.emplace_back(static_cast<int>(slotNumber), place);
  }
  for (const auto& [slotNumber, place] : moves) state_.SlotByNumber(slotNumber)["placeInMap"] = place;
  state_.changed = true;
  return wire::Success(state_.Storage()["heroSlots"]);
}

Json HeroesApi::UpgradeLevel(const ApiCall& call) {
  Json& slot = state_.SlotByNumber(static_cast<int>(RequireInt(call.input, "slotNumber", 0, 3)));
  if (!HoldsHero(slot)) throw ApiError(wire::kBadRequest, "The slot holds no hero");
  // The price follows the level before the upgrade: going from 5 to 6 takes 2 steps, so 1000 coin
  // and 100 meat.
  const long long level = slot.value("level", 1);
  const long long steps = LevelSteps(level);
  const long long coin = 500 * steps;
  const long long meat = 50 * steps;
  // Both prices are checked before either is taken, so a refusal costs nothing.
  if (state_.Currencies().value("coin", 0LL) < coin) throw ApiError(wire::kNotEnough, "Not enough coin");
  if (state_.Currencies().value("meat", 0LL) < meat) throw ApiError(wire::kNotEnough, "Not enough meat");
  state_.Spend("coin", coin);
  state_.Spend("meat", meat);
  slot["level"] = level + 1;
  // Each level adds 10 + 5 * 2 = 20 power and refills health to the new maximum. A slot without
  // stats still gains the level.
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
  // Saving the same tutorial again succeeds without a second entry.
  if (std::find(done.begin(), done.end(), Json(id)) == done.end()) done.push_back(id);
  state_.changed = true;
  return wire::Success(nullptr);
}

}  // namespace pallowin::devserver
