/*
 * Keeps the live game state of the dev player and the registered players, and moves it along with
 * the server's clock. Select swaps one player's record into the members, and the helpers work on
 * those members alone, so a player must be selected before Tick, Credit or Spend touches it. Tick
 * comes before the request's own work, because Spend dates the energy countdown by the time Tick
 * stored. ToJson and LoadJson carry the players to and from one JSON document, with the dev player
 * at its top level and the others in a list.
 */
#include "devserver/PlayerState.h"

#include "devserver/EquipApi.h"

#include "devserver/DevServer.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <optional>
#include <ctime>

namespace pallowin::devserver {

using wire::ApiError;
using wire::Json;

namespace {

using TimePoint = std::chrono::system_clock::time_point;

// Our own "2026-01-05T09:00:00Z"; none for any other text.
std::optional<TimePoint> ParseIsoUtc(const std::string& text) {
  std::tm tm{};
  char zone = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                  &tm.tm_min, &tm.tm_sec, &zone) != 7 ||
      zone != 'Z') {
    return std::nullopt;
  }
  // std::tm counts years from 1900 and months from 0, so 2026-01 becomes 126 and 0. timegm reads
  // the fields as UTC, where mktime would apply the machine's time zone.
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  return std::chrono::system_clock::from_time_t(timegm(&tm));
}

// The Monday (UTC) of the week that holds `now`, as "YYYY-MM-DD".
std::string WeekStartUtc(TimePoint now) {
  const auto days = std::chrono::floor<std::chrono::days>(now);
  const std::chrono::weekday weekday{days};
  // c_encoding has Sunday as 0, so adding 6 modulo 7 gives the days since Monday: 0 for a Monday,
  // 6 for a Sunday. Sunday 2026-01-11 goes back to 2026-01-05.
  const auto monday = days - std::chrono::days((weekday.c_encoding() + 6) % 7);
  return wire::DateUtc(monday);
}

}  // namespace

PlayerState::PlayerState(Fixtures seed, std::filesystem::path content, std::chrono::seconds accessLifetime,
                         std::chrono::seconds refreshLifetime, std::chrono::system_clock::time_point now)
    : fixtures(std::move(seed)), contentDir(std::move(content)), sessions(accessLifetime, refreshLifetime) {
  Reset(now);
}

void PlayerState::Reset(std::chrono::system_clock::time_point now) { Seed(fixtures.player, fixtures.shop, now); }

// Fills the members only: Reset leaves the result there, while AddPlayer moves it into a record.
// The player has to be assigned first, because Storage() reaches into it.
void PlayerState::Seed(const Json& seedPlayer, const Json& seedShop, std::chrono::system_clock::time_point now) {
  player = seedPlayer;
  EquipApi::SeedGear(player, fixtures.gear);
  // A new player's idle time starts now.
  Json& idle = Storage()["userStateOfflineReward"];
  if (!idle.is_object()) idle = Json::object();
  if (idle.value("lastUpdateTime", "").empty()) idle["lastUpdateTime"] = wire::IsoUtc(now);
  events = fixtures.init["eventSystem"];
  shop = seedShop;
  run = nullptr;
  lastEnd = nullptr;
  lastTick = now;
  // The seed is today's state: the first resets come at the next midnight.
  lastResetDay = wire::DateUtc(now);
  lastResetWeek = WeekStartUtc(now);
  // With the seed's own stamp left in place, the first CatchUpEnergy could pay out for time before
  // this player existed.
  Storage()["lastEnergyUpdate"] = wire::IsoUtc(now);
  Storage()["lastOnlineTime"] = wire::IsoUtc(now);
}

// A second call with the same record restores both sides, which Select relies on. Guilds, counters
// and `lastTick` are not in Record and stay shared; a new field of the player's own belongs here,
// in RecordJson and in ReadRecord.
void PlayerState::SwapWith(Record& record) {
  std::swap(player, record.player);
  std::swap(events, record.events);
  std::swap(shop, record.shop);
  std::swap(run, record.run);
  std::swap(lastEnd, record.lastEnd);
  std::swap(lastResetDay, record.lastResetDay);
  std::swap(lastResetWeek, record.lastResetWeek);
}

void PlayerState::Select(const std::string& account) {
  const std::string target = others_.count(account) != 0 ? account : std::string();
  if (target == selected_) return;
  // This must come before the next swap. With A selected, A's entry holds the dev player; going
  // straight to B would leave A's player in B's entry and the dev player in A's.
  if (!selected_.empty()) SwapWith(others_.at(selected_));  // the dev player back into the members
  selected_.clear();
  if (!target.empty()) {
    SwapWith(others_.at(target));
    selected_ = target;
  }
}

void PlayerState::AddPlayer(const std::string& account, const std::string& displayName, const std::string& email,
                            std::chrono::system_clock::time_point now) {
  Select("");
  Record dev;
  SwapWith(dev);
  Seed(fixtures.newcomerPlayer, fixtures.newcomerShop, now);
  // The seed's records name the seed's player: every one of them becomes this player's.
  const Json seedId = player["userId"];
  const Json ownId = "player-" + std::to_string(++playerCounter);
  // A lambda cannot name itself in its body, so it receives itself as `self` to recurse. It
  // compares with a copy of the old id, because the walk overwrites the player's userId.
  const auto rename = [&](auto& self, Json& node) -> void {
    if (node.is_object()) {
      for (auto& [key, value] : node.items()) {
        if (key == "userId" && value == seedId) {
          value = ownId;
        } else {
          self(self, value);
        }
      }
    } else if (node.is_array()) {
      for (Json& item : node) self(self, item);
    }
  };
  rename(rename, player);
  if (!displayName.empty()) player["profile"]["displayName"] = displayName;
  if (!email.empty()) player["profile"]["email"] = email;
  Record own;
  SwapWith(own);
  SwapWith(dev);  // the dev player back into the members
  others_[account] = std::move(own);
  changed = true;
}

// The selection goes back first because the entry of a selected account holds the dev player, and
// erasing it then would destroy that player.
void PlayerState::RemovePlayer(const std::string& account) {
  Select("");
  if (others_.erase(account) != 0) changed = true;
}

void PlayerState::Tick(std::chrono::system_clock::time_point now) {
  CatchUpEnergy(now);
  ApplyResets(now);
}

void PlayerState::CatchUpEnergy(std::chrono::system_clock::time_point now) {
  // Stored ahead of the early returns, because Spend needs it even when no point is due.
  lastTick = now;
  Json& storage = Storage();
  const long long cap = EnergyNumber("maxEnergy", 30);
  const long long energy = EnergyNumber("energy", 0);
  // At or above the cap the countdown stands still; it starts when a spend takes the count below (Spend).
  if (energy >= cap) return;
  const Json stampField = storage.contains("lastEnergyUpdate") ? storage["lastEnergyUpdate"] : Json();
  const auto anchor = ParseIsoUtc(stampField.is_string() ? stampField.get<std::string>() : std::string());
  // No anchor, or a clock set back: that time earns nothing and takes nothing away; the count restarts now.
  if (!anchor || *anchor > now) {
    StampEnergy(now);
    return;
  }
  const long long elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - *anchor).count();
  // Only whole periods count. With the anchor at 09:00:00 and now at 09:12:30, 750 seconds give 2
  // points, the anchor moves to 09:10:00 and 150 seconds stay on the countdown.
  const long long points = elapsed / kEnergyRegenSeconds;
  // Leaving the stamp alone lets the seconds add up across requests; a new one here would keep a
  // client that asks often from ever gaining a point.
  if (points <= 0) return;
  storage["energy"] = std::min(energy + points, cap);
  // The part of a period already run keeps counting.
  StampEnergy(*anchor + std::chrono::seconds(points * kEnergyRegenSeconds));
}

// An absent key, or a value that is not an integer, gives the fallback, so a damaged field does
// not throw.
long long PlayerState::EnergyNumber(const char* key, long long fallback) {
  const Json& storage = Storage();
  return storage.contains(key) && storage[key].is_number_integer() ? storage[key].get<long long>() : fallback;
}

void PlayerState::StampEnergy(std::chrono::system_clock::time_point anchor) {
  const std::string stamp = wire::IsoUtc(anchor);
  Storage()["lastEnergyUpdate"] = stamp;
  Storage()["lastOnlineTime"] = stamp;
  changed = true;
}

void PlayerState::ApplyResets(std::chrono::system_clock::time_point now) {
  const std::string today = wire::DateUtc(now);
  const std::string week = WeekStartUtc(now);
  // ReadRecord leaves these empty when the document has no dates. Starting from today grants no
  // reset, so quests and packs stay as loaded.
  if (lastResetDay.empty() || lastResetWeek.empty()) {
    lastResetDay = today;
    lastResetWeek = week;
    changed = true;
    return;
  }
  // YYYY-MM-DD compares as text in calendar order. Less-than rather than unequal keeps a clock set
  // back from causing another reset; several missed days give a single one.
  const bool newDay = lastResetDay < today;
  const bool newWeek = lastResetWeek < week;
  if (!newDay && !newWeek) return;
  Json& quests = Storage()["quests"];
  if (newDay) {
    if (shop.contains("dailyPacks") && shop["dailyPacks"].is_array()) {
      for (Json& pack : shop["dailyPacks"])
        if (pack.is_object()) pack["isCanBuy"] = true;
    }
    if (shop.contains("freeChests") && shop["freeChests"].is_array()) {
      for (Json& chest : shop["freeChests"])
        if (chest.is_object()) chest["isFree"] = true;
    }
    if (quests.is_object()) {
      if (quests.contains("dailyQuests") && quests["dailyQuests"].is_array()) {
        for (Json& quest : quests["dailyQuests"]) {
          if (!quest.is_object()) continue;
          quest["progress"] = 0;
          quest["received"] = false;
        }
      }
      quests["dailyPoint"] = 0;
      quests["dailyClaimedMileStone"] = Json::array();
    }
    lastResetDay = today;
  }
  // Judged apart from the day: from Sunday 2026-01-11 to Monday 2026-01-12 both turn, while on
  // Tuesday only the day does, as the week's Monday is still 2026-01-12.
  if (newWeek) {
    if (quests.is_object()) {
      quests["weeklyPoint"] = 0;
      quests["weeklyClaimedMileStone"] = Json::array();
    }
    lastResetWeek = week;
  }
  changed = true;
}

// Energy may rise above maxEnergy here, and a negative amount stops at 0. The currency must
// already have a number in the record: an absent one reads as null and the conversion throws.
void PlayerState::Credit(const std::string& currency, long long amount) {
  Json& target = currency == "energy" ? Storage()["energy"] : Currencies()[currency];
  const long long value = std::clamp(target.get<long long>() + amount, 0LL, static_cast<long long>(INT32_MAX));
  target = value;
  changed = true;
}

void PlayerState::Spend(const std::string& currency, long long amount) {
  Json& target = currency == "energy" ? Storage()["energy"] : Currencies()[currency];
  // Checked before any write, so a refused spend leaves the balance and the energy anchor
  // untouched.
  if (target.get<long long>() < amount) throw ApiError(wire::kNotEnough, "Not enough " + currency);
  const long long before = target.get<long long>();
  target = before - amount;
  changed = true;
  // Taken below the cap: the first point comes one period from now, as the client's countdown starts now.
  if (currency == "energy") {
    const long long cap = EnergyNumber("maxEnergy", 30);
    // Only the crossing restarts the countdown. With a cap of 30, going from 32 to 27 stamps; from
    // 25 to 20 the running period continues, and from 60 to 55 nothing counts yet.
    if (before >= cap && before - amount < cap) StampEnergy(lastTick);
  }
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

void PlayerState::AddChest(const std::string& configId, int chestType, int chestRarity, long long amount) {
  constexpr int kChestItemType = 2;
  Json& inventory = player["inventory"];
  if (!inventory.is_array()) inventory = Json::array();
  changed = true;
  for (Json& item : inventory) {
    // A stack is found by type and configId alone; its chestType and chestRarity stay as first
    // stored, whatever the call passes.
    if (item.value("type", -1) == kChestItemType && item.value("configId", std::string()) == configId) {
      item["amount"] = std::min(item.value("amount", 0LL) + amount, static_cast<long long>(INT32_MAX));
      return;
    }
  }
  Json item = CurrencyItem(configId, amount);
  // CurrencyItem has just advanced the counter, so the same number is used under another prefix:
  // from 7 it goes to 8, giving inv-chest-8.
  item["id"] = "inv-chest-" + std::to_string(itemCounter);
  item["type"] = kChestItemType;
  item["chestType"] = chestType;
  item["chestRarity"] = chestRarity;
  inventory.push_back(std::move(item));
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

// Works on a copy, so the stored event keeps its object. Data that is already text passes through,
// as a second dump would quote it again.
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

// Matches the slotNumber field, not the position. The result refers into the selected player's
// record, so writing through it changes the state; `changed` is left to the caller.
Json& PlayerState::SlotByNumber(int slotNumber) {
  for (auto& slot : Storage()["heroSlots"]) {
    if (slot["slotNumber"].get<int>() == slotNumber) return slot;
  }
  throw ApiError(wire::kNotFound, "No such hero slot: " + std::to_string(slotNumber));
}

PlayerState::Record PlayerState::ReadRecord(const Json& doc) {
  Record record;
  record.player = doc["player"];
  record.events = doc["events"];
  record.shop = doc["shop"];
  record.run = doc.value("run", Json());
  // A run without its two lists is dropped: the player loses the journey, but the rest of the
  // record still loads.
  if (!record.run.is_null() && !(record.run.is_object() && record.run.value("days", Json()).is_array() &&
                                 record.run.value("claimed", Json()).is_array())) {
    record.run = nullptr;
  }
  record.lastEnd = doc.value("lastEnd", Json());
  if (!record.lastEnd.is_object()) record.lastEnd = nullptr;
  // A state file from before the resets were kept: today counts as reset already.
  const auto text = [&](const char* key) {
    return doc.contains(key) && doc[key].is_string() ? doc[key].get<std::string>() : std::string();
  };
  record.lastResetDay = text("lastResetDay");
  record.lastResetWeek = text("lastResetWeek");
  return record;
}

Json PlayerState::RecordJson(const Record& record) {
  Json doc = Json::object();
  doc["player"] = record.player;
  doc["events"] = record.events;
  doc["shop"] = record.shop;
  doc["run"] = record.run;
  doc["lastEnd"] = record.lastEnd;
  doc["lastResetDay"] = record.lastResetDay;
  doc["lastResetWeek"] = record.lastResetWeek;
  return doc;
}

Json PlayerState::ToJson() const {
  if (!selected_.empty()) {
    // The top level must hold the dev player, but the members hold another one now. This method is
    // const, so a copy is switched back; its selection is empty, which ends the recursion.
    PlayerState rest = *this;
    rest.Select("");
    return rest.ToJson();
  }
  Json doc = Json::object();
  doc["format"] = 1;
  doc["player"] = player;
  doc["events"] = events;
  doc["shop"] = shop;
  doc["run"] = run;
  doc["lastEnd"] = lastEnd;
  doc["journeyCounter"] = journeyCounter;
  doc["itemCounter"] = itemCounter;
  doc["guilds"] = guilds;
  doc["guildCounter"] = guildCounter;
  doc["lastResetDay"] = lastResetDay;
  doc["lastResetWeek"] = lastResetWeek;
  doc["accounts"] = accounts.ToJson();
  doc["sessions"] = sessions.ToJson();
  // The registered accounts' own players; the members above are the dev player's.
  Json players = Json::array();
  for (const auto& [account, record] : others_) {
    Json entry = RecordJson(record);
    entry["account"] = account;
    players.push_back(std::move(entry));
  }
  doc["players"] = std::move(players);
  doc["playerCounter"] = playerCounter;
  return doc;
}

// Player entries are checked and gathered in `loaded` before any current state is replaced, so a
// bad entry leaves the running state whole.
void PlayerState::LoadJson(const Json& doc, const std::string& where) {
  if (!doc.is_object() || doc.value("format", 0) != 1) throw DevServerError(where + ": not a state file of format 1");
  CheckPlayerDocument(doc.value("player", Json()), where + " player");
  if (!doc.value("events", Json()).is_array() || !doc.value("shop", Json()).is_object()) {
    throw DevServerError(where + ": events or shop missing");
  }
  // A file from before players were kept apart has none: its accounts share the dev player, as they did.
  std::map<std::string, Record> loaded;
  const Json players = doc.value("players", Json::array());
  if (!players.is_array()) throw DevServerError(where + ": players must be a list");
  for (const Json& entry : players) {
    if (!entry.is_object() || !entry.value("account", Json()).is_string()) {
      throw DevServerError(where + ": every player needs an account");
    }
    const std::string account = entry["account"].get<std::string>();
    const std::string at = where + " player of " + account;
    CheckPlayerDocument(entry.value("player", Json()), at);
    if (!entry.value("events", Json()).is_array() || !entry.value("shop", Json()).is_object()) {
      throw DevServerError(at + ": events or shop missing");
    }
    if (account.empty() || loaded.count(account) != 0) throw DevServerError(at + ": account empty or repeated");
    loaded[account] = ReadRecord(entry);
  }
  try {
    accounts.FromJson(doc.value("accounts", Json::array()));
    sessions.FromJson(doc.value("sessions", Json::array()));
  } catch (const DevServerError& error) {
    throw DevServerError(where + ": " + error.what());
  }
  // No swap back is needed, as the old entries are about to go. A selection left standing would
  // make the next Select look for an entry that may not exist.
  selected_.clear();
  Record dev = ReadRecord(doc);
  SwapWith(dev);
  others_ = std::move(loaded);
  // Counters go on from the saved values so that new ids do not meet old ones: a playerCounter of
  // 3 makes the next player-4.
  journeyCounter = doc.value("journeyCounter", 0LL);
  itemCounter = doc.value("itemCounter", 0LL);
  playerCounter = doc.value("playerCounter", 0LL);
  guilds = doc.value("guilds", Json());
  if (!guilds.is_array()) guilds = nullptr;
  guildCounter = doc.value("guildCounter", 0LL);
}

}  // namespace pallowin::devserver
