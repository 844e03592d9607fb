#include "devserver/PlayerState.h"

#include "devserver/EquipApi.h"

#include "devserver/DevServer.h"

#include <algorithm>
#include <climits>

namespace pallowin::devserver {

using wire::ApiError;
using wire::Json;

PlayerState::PlayerState(Fixtures seed, std::filesystem::path content, std::chrono::seconds accessLifetime,
                         std::chrono::seconds refreshLifetime, std::chrono::system_clock::time_point now)
    : fixtures(std::move(seed)), contentDir(std::move(content)), sessions(accessLifetime, refreshLifetime) {
  Reset(now);
}

void PlayerState::Reset(std::chrono::system_clock::time_point now) {
  player = fixtures.player;
  EquipApi::SeedGear(player, fixtures.gear);
  // A new player's idle time starts now.
  Json& idle = Storage()["userStateOfflineReward"];
  if (!idle.is_object()) idle = Json::object();
  if (idle.value("lastUpdateTime", "").empty()) idle["lastUpdateTime"] = wire::IsoUtc(now);
  events = fixtures.init["eventSystem"];
  shop = fixtures.shop;
  run = nullptr;
  guilds = nullptr;
}

void PlayerState::Credit(const std::string& currency, long long amount) {
  Json& target = currency == "energy" ? Storage()["energy"] : Currencies()[currency];
  const long long value = std::clamp(target.get<long long>() + amount, 0LL, static_cast<long long>(INT32_MAX));
  target = value;
  changed = true;
}

void PlayerState::Spend(const std::string& currency, long long amount) {
  Json& target = currency == "energy" ? Storage()["energy"] : Currencies()[currency];
  if (target.get<long long>() < amount) throw ApiError(wire::kNotEnough, "Not enough " + currency);
  target = target.get<long long>() - amount;
  changed = true;
}

Json PlayerState::CurrencyItem(const std::string& currency, long long amount) {
  Json item = Json::object();
  item["id"] = "reward-" + std::to_string(++itemCounter);
  item["userId"] = player["userId"];
  item["configId"] = currency;
  item["type"] = currency == "energy" ? 5 : 0;
  item["amount"] = amount;
  item["chestType"] = 0;
  item["chestRarity"] = 0;
  item["rarity"] = nullptr;
  item["mainStats"] = nullptr;
  item["subStats"] = nullptr;
  return item;
}

Json PlayerState::PlayerProfile() const {
  const Json& p = player["profile"];
  Json profile = Json::object();
  profile["userId"] = player["userId"];
  for (const char* key : {"email", "displayName", "avatarId", "role", "status"}) profile[key] = p.value(key, Json());
  return profile;
}

Json PlayerState::UserDataWrapper() const {
  Json data = Json::object();
  data["userId"] = player["userId"];
  data["profile"] = player["profile"];
  data["dataStorage"] = player["dataStorage"];
  return data;
}

Json PlayerState::EventForWire(const Json& event) const {
  Json out = event;
  if (out.contains("data") && !out["data"].is_string()) out["data"] = out["data"].dump();
  return out;
}

Json PlayerState::TalentData() const {
  const Json& talent = player["talent"];
  Json data = Json::object();
  data["nextRankReport"] = {{"newRank", talent["userTalent"].value("rankTalent", 0)}, {"nextRankReward", Json::array()}};
  data["currencies"] = player["dataStorage"]["currencies"];
  data["userTalent"] = talent["userTalent"];
  data["nextStatsPrice"] = talent["nextStatsPrice"];
  data["rewardMidLevelTalent"] = Json::array();
  data["heroSlots"] = player["dataStorage"]["heroSlots"];
  data["maxEnergy"] = 0;
  return data;
}

Json& PlayerState::SlotByNumber(int slotNumber) {
  for (auto& slot : Storage()["heroSlots"]) {
    if (slot["slotNumber"].get<int>() == slotNumber) return slot;
  }
  throw ApiError(wire::kNotFound, "No such hero slot: " + std::to_string(slotNumber));
}

Json PlayerState::ToJson() const {
  Json doc = Json::object();
  doc["format"] = 1;
  doc["player"] = player;
  doc["events"] = events;
  doc["shop"] = shop;
  doc["run"] = run;
  doc["journeyCounter"] = journeyCounter;
  doc["itemCounter"] = itemCounter;
  doc["guilds"] = guilds;
  doc["guildCounter"] = guildCounter;
  doc["accounts"] = accounts.ToJson();
  doc["sessions"] = sessions.ToJson();
  return doc;
}

void PlayerState::LoadJson(const Json& doc, const std::string& where) {
  if (!doc.is_object() || doc.value("format", 0) != 1) throw DevServerError(where + ": not a state file of format 1");
  CheckPlayerDocument(doc.value("player", Json()), where + " player");
  if (!doc.value("events", Json()).is_array() || !doc.value("shop", Json()).is_object()) {
    throw DevServerError(where + ": events or shop missing");
  }
  try {
    accounts.FromJson(doc.value("accounts", Json::array()));
    sessions.FromJson(doc.value("sessions", Json::array()));
  } catch (const DevServerError& error) {
    throw DevServerError(where + ": " + error.what());
  }
  player = doc["player"];
  events = doc["events"];
  shop = doc["shop"];
  run = doc.value("run", Json());
  if (!run.is_null() && !(run.is_object() && run.value("days", Json()).is_array() &&
                           run.value("claimed", Json()).is_array())) {
    run = nullptr;
  }
  journeyCounter = doc.value("journeyCounter", 0LL);
  itemCounter = doc.value("itemCounter", 0LL);
  guilds = doc.value("guilds", Json());
  if (!guilds.is_array()) guilds = nullptr;
  guildCounter = doc.value("guildCounter", 0LL);
}

}  // namespace pallowin::devserver
