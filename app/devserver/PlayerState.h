#pragma once

#include "devserver/AccountStore.h"
#include "devserver/Fixtures.h"
#include "devserver/SessionStore.h"
#include "devserver/Wire.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

namespace pallowin::devserver {

// The state that every subsystem's endpoints share: the fixture seed, the players, the guilds, the accounts and
// sessions, and the helpers that more than one subsystem uses. The members `player` to `lastResetWeek` hold the
// player a request acts on (Select); at rest they hold the dev player, the one that the sign-in by code and
// accounts without a player of their own share. Each registered account has its player apart. Not thread-safe:
// the server holds its lock around every request.
class PlayerState {
 public:
  using Json = wire::Json;
  static constexpr std::size_t kMaxDisplayName = 32;  // characters, not bytes

  PlayerState(Fixtures seed, std::filesystem::path content, std::chrono::seconds accessLifetime,
              std::chrono::seconds refreshLifetime, std::chrono::system_clock::time_point now);

  // The selected player back to the fixture's player; accounts, sessions, guilds and the other players stay.
  void Reset(std::chrono::system_clock::time_point now);

  // The players. `account` is a session's account ("user:<name>" for a registered one).
  // Makes the members hold the player of `account`: its own when it has one, the dev player otherwise. Swaps,
  // never copies, so it costs nothing per request. Select("") goes back to the dev player.
  void Select(const std::string& account);
  const std::string& Selected() const { return selected_; }
  bool HasOwnPlayer(const std::string& account) const { return others_.count(account) != 0; }
  // A player of its own for `account`, seeded as a new player with a userId of its own and the profile given.
  // Selects the dev player first.
  void AddPlayer(const std::string& account, const std::string& displayName, const std::string& email,
                 std::chrono::system_clock::time_point now);
  // Forgets the player of `account` (the dev player stays); selects the dev player first.
  void RemovePlayer(const std::string& account);
  std::size_t PlayerCount() const { return others_.size() + 1; }

  Json& Storage() { return player["dataStorage"]; }
  Json& Currencies() { return player["dataStorage"]["currencies"]; }
  // Changes a currency (or energy), clamped to 0..INT32_MAX; Spend refuses with 40002 when there is too little.
  void Credit(const std::string& currency, long long amount);
  void Spend(const std::string& currency, long long amount);
  // A reward item of `amount` of `currency` as the inventory lists it.
  Json CurrencyItem(const std::string& currency, long long amount);
  // Adds `amount` chests of a kind to the inventory (one entry per kind).
  void AddChest(const std::string& configId, int chestType, int chestRarity, long long amount);
  Json PlayerProfile() const;
  Json UserDataWrapper() const;
  // An event as the client reads it: its `data` as JSON text.
  Json EventForWire(const Json& event) const;
  Json TalentData() const;

  // The rules that run on the server's clock, applied before every request: energy regeneration and the
  // daily and weekly resets.
  void Tick(std::chrono::system_clock::time_point now);
  // One point every kEnergyRegenSeconds while the count is below `maxEnergy`, counted from the anchor
  // `lastEnergyUpdate` (the client's rule); a count at or above the cap (rewards) stays as it is and its anchor
  // stands still until a spend takes it below. The anchor is also answered as `lastOnlineTime`, so the client's
  // own catch-up at sign-in adds nothing on top.
  void CatchUpEnergy(std::chrono::system_clock::time_point now);
  // At the first request after UTC midnight: daily packs, free chests, daily quests, points and claimed
  // milestones; after Monday 00:00 UTC also the weekly points and milestones.
  void ApplyResets(std::chrono::system_clock::time_point now);
  static constexpr long long kEnergyRegenSeconds = 300;
  std::chrono::system_clock::time_point lastTick{};  // the clock of the request being answered
  Json& SlotByNumber(int slotNumber);  // throws ApiError 40004

  Json ToJson() const;
  void LoadJson(const Json& doc, const std::string& where);  // throws DevServerError

  Fixtures fixtures;
  std::filesystem::path contentDir;
  AccountStore accounts;
  SessionStore sessions;
  Json player;          // the fixture's player record, then the live state
  Json events;          // the running events, `data` kept as an object
  Json shop;            // GetInfoShopData without currencies
  // The journey in progress: journeyId, type, dungeonType, days, claimed (day ids), paid (coins per claimed day).
  Json run = nullptr;
  // The last run's end as it was answered: journeyId, type, dungeonType, isWinner, data; a repeat is answered so.
  Json lastEnd = nullptr;
  Json guilds = nullptr;  // every guild with its members and join requests; null until the guild endpoints seed it
  long long guildCounter = 0;
  long long journeyCounter = 0;
  long long itemCounter = 0;
  long long analyticsEvents = 0;
  std::string lastResetDay;   // "YYYY-MM-DD" (UTC) of the last daily reset
  std::string lastResetWeek;  // "YYYY-MM-DD" (UTC) of the Monday of the last weekly reset
  long long playerCounter = 0;  // numbers the registered players' userIds
  bool changed = false;  // set by a request that changed the state

 private:
  // What is the player's own: their record, their events and shop, their journey, their resets.
  struct Record {
    Json player, events, shop, run, lastEnd;
    std::string lastResetDay, lastResetWeek;
  };
  void SwapWith(Record& record);
  void Seed(const Json& seedPlayer, const Json& seedShop, std::chrono::system_clock::time_point now);
  static Json RecordJson(const Record& record);
  static Record ReadRecord(const Json& doc);  // of a checked document
  // The registered accounts' players by account. While one of them is selected, its entry holds the dev player.
  std::map<std::string, Record> others_;
  std::string selected_;

  long long EnergyNumber(const char* key, long long fallback);
  // The regeneration anchor, answered as `lastOnlineTime` too.
  void StampEnergy(std::chrono::system_clock::time_point anchor);
};

}  // namespace pallowin::devserver
