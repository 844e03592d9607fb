/*
 * Spends a tower's tickets, either on a run just won or on a sweep of floors won earlier, and
 * credits what that earns. Both requests reach the tower's record through Mode, which creates
 * missing records and tops the tickets up first, so the ticket check sees today's count. A win
 * raises currentDayIndex; a sweep only reads it, and FloorRewards grows the base rewards by it.
 * Both edit the shared player state in place and set its changed flag once they succeed.
 */
#include "devserver/DungeonApi.h"

#include "devserver/Fixtures.h"
#include "devserver/JourneyApi.h"
#include "devserver/RequestFields.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>

namespace pallowin::devserver {
namespace {

using wire::ApiError;
using wire::Json;

// Both tables are indexed by adventureType (0 to 2), so their entries must stay in the same order.
constexpr const char* kDungeons[] = {"treasureDungeon", "forgeDungeon", "creepyDungeon"};
constexpr const char* kEncounterKeys[] = {"DungeonTreasureEncounters", "DungeonForgeEncounters",
                                          "DungeonCreepyEncounters"};

// "YYYY-MM-DD" of a UTC instant.
std::string UtcDay(std::chrono::system_clock::time_point now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  // gmtime_r fills this local tm, so threads formatting times at once share no buffer.
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
  return text;
}

std::string UtcStamp(std::chrono::system_clock::time_point now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

// The same growth the client shows in its preview: coins +100 a floor, gems and energy d * (d / 5), hammers
// and meat +50 a floor.
long long Grown(const Json& type, long long base, long long d) {
  // A type comes as a name or a number; the form not given stays "" or -1, which matches no
  // branch.
  const std::string name = type.is_string() ? type.get<std::string>() : std::string();
  const int number = type.is_number_integer() ? type.get<int>() : -1;
  if (name == "Gold" || number == 1) return base + 100 * d;
  // d / 5 is an integer division, so the growth comes in steps: d = 4 adds 0, d = 7 adds 7, d = 10
  // adds 20.
  if (name == "Gem" || number == 2 || name == "Energy" || number == 15) return base + d * (d / 5);
  if (name == "Hammer" || number == 16 || name == "Meat" || number == 17) return base + 50 * d;
  return base;
}

// Null for a type that is not credited as a currency here, which FloorRewards skips. A type added
// here but not to Grown would pay its base amount on every floor.
const char* CurrencyOf(const Json& type) {
  const std::string name = type.is_string() ? type.get<std::string>() : std::string();
  const int number = type.is_number_integer() ? type.get<int>() : -1;
  if (name == "Gold" || number == 1) return "coin";
  if (name == "Gem" || number == 2) return "gem";
  if (name == "Energy" || number == 15) return "energy";
  if (name == "Hammer" || number == 16) return "hammer";
  if (name == "Meat" || number == 17) return "meat";
  return nullptr;
}

}  // namespace

void DungeonApi::TopUpTickets(Json& mode, std::chrono::system_clock::time_point now) {
  const std::string last = mode.value("lastResetTicket", std::string("0001-01-01T00:00:00Z"));
  // Zero-padded dates compare as text in date order. A count of 2 or more also keeps its old
  // stamp: 2 tickets stamped yesterday drop to 1 on a win, and the next call that day makes them 2
  // again.
  if (last.substr(0, 10) < UtcDay(now) && mode.value("numberTicket", 0) <= 1) {
    mode["numberTicket"] = kDailyTickets;
    mode["lastResetTicket"] = UtcStamp(now);
  }
}

Json& DungeonApi::Mode(int dungeonType, std::chrono::system_clock::time_point now) {
  Json& modes = state_.Storage()["userDungeonData"]["modes"];
  if (!modes.is_array()) modes = Json::array();
  while (modes.size() < 3) {
    // The year 1 stamp lies before any real day, so a new record gets its tickets in the
    // TopUpTickets call below.
    modes.push_back({{"numberTicket", 0}, {"lastResetTicket", "0001-01-01T00:00:00Z"}, {"currentDayIndex", 0}});
  }
  // Taken after the loop, since push_back may move the elements. The index is not checked here;
  // callers must pass 0 to 2.
  Json& mode = modes[static_cast<std::size_t>(dungeonType)];
  TopUpTickets(mode, now);
  return mode;
}

Json DungeonApi::FinishDungeon(const ApiCall& call) {
  static constexpr long long kBaseCoins = 500;
  const int dungeonType = static_cast<int>(RequireInt(call.input, "adventureType", 0, 2));
  // Tested before Mode, so a call without a matching run touches no tickets. The -1 defaults make
  // a run lacking either field fail.
  if (state_.run.is_null() || state_.run.value("type", -1) != 1 || state_.run.value("dungeonType", -1) != dungeonType) {
    throw ApiError(wire::kNoRun, "No dungeon run in progress");
  }
  Json& mode = Mode(dungeonType, call.now);
  if (mode.value("numberTicket", 0) <= 0) throw ApiError(wire::kNotEnough, "Not enough dungeon tickets");
  mode["numberTicket"] = mode.value("numberTicket", 0) - 1;
  mode["currentDayIndex"] = mode.value("currentDayIndex", 0) + 1;
  const auto index = static_cast<std::size_t>(dungeonType);
  const Json config = state_.fixtures.init["config"].value("dungeonConfig", Json::object()).value(kDungeons[index], Json());
  const double rate = config.is_object() && config.contains("coin_reward_rate") && config["coin_reward_rate"].is_number()
                          ? config["coin_reward_rate"].get<double>()
                          : 1.0;
  // Without a numeric rate the full 500 is paid; a rate of 1.5 gives 750, fractions are cut off,
  // and a negative rate pays 0.
  const long long coins = std::max(0LL, static_cast<long long>(kBaseCoins * rate));
  state_.Credit("coin", coins);
  // The floor's own day rewards, which the client banks with the run.
  JourneyApi(state_).BankRun(true);
  state_.Storage()["numberPlayGame"] = state_.Storage().value("numberPlayGame", 0) + 1;
  // With the run cleared, a repeated call ends in kNoRun instead of spending a second ticket.
  state_.run = nullptr;
  state_.changed = true;
  Json items = Json::array();
  items.push_back(state_.CurrencyItem("coin", coins));
  return wire::Success(std::move(items));
}

Json DungeonApi::FloorRewards(int dungeonType, long long floorsWon) const {
  Json rewards = Json::array();
  const auto file = state_.contentDir / "text" / "Encouters.json";
  // Without the content file a sweep has no rewards to list.
  if (!std::filesystem::exists(file)) return rewards;
  const Json doc = ReadJsonFile(file);
  const Json base = doc.value(kEncounterKeys[dungeonType], Json::object()).value("reward", Json::array());
  if (!base.is_array()) return rewards;
  for (const Json& entry : base) {
    if (!entry.is_object() || !entry.contains("amount") || !entry["amount"].is_number()) continue;
    const Json type = entry.value("reward_type", Json());
    const char* currency = CurrencyOf(type);
    if (currency == nullptr) continue;
    // The base is rounded down before it grows: 20.7 coins at 3 floors won become 20 + 300 = 320.
    const long long amount = Grown(type, static_cast<long long>(std::floor(entry["amount"].get<double>())), floorsWon);
    if (amount > 0) rewards.push_back({{"currency", currency}, {"amount", amount}});
  }
  return rewards;
}

Json DungeonApi::SweepDungeon(const ApiCall& call) {
  const int dungeonType = static_cast<int>(RequireInt(call.input, "adventureType", 0, 2));
  if (RequireInt(call.input, "amountSweep", 1, 1) != 1) throw ApiError(wire::kBadRequest, "Invalid sweep amount");
  Json& mode = Mode(dungeonType, call.now);
  // currentDayIndex goes up by one per win, so it doubles as the number of floors won; 0 means
  // there is nothing to sweep.
  const long long floorsWon = mode.value("currentDayIndex", 0);
  if (floorsWon <= 0) throw ApiError(wire::kBadRequest, "No floor won to sweep");
  if (mode.value("numberTicket", 0) <= 0) throw ApiError(wire::kNotEnough, "Not enough dungeon tickets");
  mode["numberTicket"] = mode.value("numberTicket", 0) - 1;
  Json items = Json::array();
  for (const Json& reward : FloorRewards(dungeonType, floorsWon)) {
    const std::string currency = reward["currency"].get<std::string>();
    const long long amount = reward["amount"].get<long long>();
    // Credited and listed from the same amount, so the reply matches what the player received.
    state_.Credit(currency, amount);
    items.push_back(state_.CurrencyItem(currency, amount));
  }
  state_.changed = true;
  return wire::Success(std::move(items));
}

}  // namespace pallowin::devserver
