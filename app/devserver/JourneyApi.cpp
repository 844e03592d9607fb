/*
 * Runs a journey from start to payout, with one run at a time held in the shared state_.run, which
 * is null between runs. JourneyStart picks the days, gives each an id and a numeric type, and
 * stores the same list it sends. FlipCard, SlotMachine and NormalEvent then mark days as claimed
 * and note the coins owed, without crediting them. EndJourney has BankRun work out the rewards of
 * the finished days, credits them and keeps its reply for a retry. Random choices are hashes of
 * journey and day names, so they can be worked out again instead of being stored.
 */
#include "devserver/JourneyApi.h"

#include "devserver/DevServer.h"
#include "devserver/RequestFields.h"
#include "devserver/TutorialApi.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pallowin::devserver {

using wire::ApiError;
using wire::Json;

namespace {

// A name's position is its type number, so the order must not change: "Battle" is 2 and
// "ListEvents" is 13. The day constants below repeat four of these positions.
constexpr std::array<const char*, 15> kEventTypes = {
    "EMPTY",   "Normal",         "Battle",        "FortuneWheel",   "FortuneChest",
    "ArcaneTower", "CardSkillEvent", "RestEvent", "UnoccupiedHutEvent", "WildCaveEvent",
    "CampfireEvent", "SlotMachineEvent", "FlipCard", "ListEvents", "BadEvents"};
constexpr int kNormalDay = 1;
constexpr int kBattleDay = 2;
constexpr int kListDay = 13;
constexpr int kBadDay = 14;

// The reward kinds by number, as the day records and the event tables may write them either way.
constexpr std::array<const char*, 28> kRewardTypes = {
    "Exp",        "Gold",        "Gem",         "MaxHP",         "Atk",        "Def",
    "Hp",         "Spell",       "RageGained",  "CritChance",    "CritDamage", "ShieldByMaxHp",
    "Rage",       "SpellCrit",   "CommonSkill", "Energy",        "Hammer",     "Meat",
    "DungeonTreasureTicket", "DungeonForgeTicket", "DungeonCreepyTicket", "ChestEquipmentRare",
    "ChestCharacterRare", "MaxEnergy", "GuildPoint", "blue_stone", "yellow_stone", "red_stone"};

// What a `ListEvents` candidate turns into. Random and trade candidates name a group of kinds.
constexpr std::array<const char*, 7> kPossibleEvents = {"RandomEvent",       "TradeEvent",      "EasyBattleEvent",
                                                        "NormalBattleEvent", "BossBattleEvent", "CampfireEvent",
                                                        "DungeonBattleEvent"};
constexpr std::array<int, 5> kRandomKinds = {4, 5, 11, 12, 3};  // fortune chest, arcane tower, slots, flip card, wheel
constexpr std::array<int, 3> kTradeKinds = {7, 8, 9};         // rest, unoccupied hut, wild cave

constexpr int kEnergyPerStart = 5;

// Accepts a number or an exact, case-sensitive name. An integer is returned as it stands, even
// beyond the end of the table, so callers must cope with numbers that have no name; anything else
// unknown gives -1.
int EnumNumber(const Json& value, const auto& names) {
  if (value.is_number_integer()) return value.get<int>();
  if (value.is_string()) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (value.get<std::string>() == names[i]) return static_cast<int>(i);
    }
  }
  return -1;
}

// Unknown and missing types become 0, "EMPTY", instead of -1.
int EventTypeNumber(const Json& type) { return std::max(0, EnumNumber(type, kEventTypes)); }

// The result must stay the same across runs and platforms, because draws are recomputed from it.
// The cast to unsigned char keeps bytes above 127 from being sign-extended, and the unsigned
// multiplication wraps by definition.
std::uint32_t Fnv1a(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

// The amount as the client counts it: a 32-bit float truncated toward zero.
long long Whole(const Json& amount) {
  return amount.is_number() ? static_cast<long long>(std::trunc(static_cast<float>(amount.get<double>()))) : 0;
}

// What one run has earned so far, gathered before anything reaches the player's balance. Since
// Collect stops at zero on every step, order matters: +50, -80, +30 ends at 30, while the plain
// sum would be 0. Energy is summed without that floor.
struct Banked {
  long long coin = 0;
  long long hammer = 0;
  long long meat = 0;
  long long energy = 0;

  // As the client's run counters, in the order the run met them: a loss takes at most what the run has
  // collected, so a run never banks below zero.
  static void Collect(long long& counter, long long amount) { counter = std::max(0LL, counter + amount); }
};

// A day's own reward list as the day's end applies it: coins, hammers and meat into the run, energy at once.
void AddDayRewards(const Json& rewards, Banked& banked) {
  if (!rewards.is_array()) return;
  for (const Json& reward : rewards) {
    if (!reward.is_object()) continue;
    const long long amount = Whole(reward.value("amount", Json()));
    // The numbers are positions in kRewardTypes: 1 Gold, 15 Energy, 16 Hammer, 17 Meat. Other
    // kinds bank nothing here.
    switch (EnumNumber(reward.value("reward_type", Json()), kRewardTypes)) {
      case 1: Banked::Collect(banked.coin, amount); break;
      case 15: banked.energy += amount; break;
      case 16: Banked::Collect(banked.hammer, amount); break;
      case 17: Banked::Collect(banked.meat, amount); break;
      default: break;
    }
  }
}

// The coins of a normal or bad entry into the run, row by row: only its Gold counts.
void CollectEntryCoins(const Json& entry, Banked& banked) {
  for (const Json& reward : entry.value("reward", Json::array())) {
    if (reward.is_object() && EnumNumber(reward.value("reward_type", Json()), kRewardTypes) == 1) {
      Banked::Collect(banked.coin, Whole(reward.value("amount", Json())));
    }
  }
}

// The day of the running journey that a claim names; throws when there is none.
const Json& RunDay(const Json& run, const std::string& eventId) {
  if (run.is_null()) throw ApiError(wire::kNoRun, "No journey in progress");
  for (const auto& day : run["days"]) {
    if (day.value("id", "") == eventId) return day;
  }
  throw ApiError(wire::kNotFound, "No such day in the journey: " + eventId);
}

// The run is const here, so operator[] cannot create a missing key: "claimed" must already exist,
// as JourneyStart ensures.
bool Claimed(const Json& run, const std::string& eventId) {
  const Json& claimed = run["claimed"];
  return std::find(claimed.begin(), claimed.end(), Json(eventId)) != claimed.end();
}

// A claim is taken once; its repeat (a retry whose first answer was lost) is answered with the first amount.
void RecordClaim(Json& run, const std::string& eventId, long long coins) {
  run["claimed"].push_back(eventId);
  if (!run.contains("paid") || !run["paid"].is_object()) run["paid"] = Json::object();
  run["paid"][eventId] = coins;
}

// Gives 0 for a day that was not claimed, so BankRun can add it for each day without asking first.
long long PaidBefore(const Json& run, const std::string& eventId) {
  return run.contains("paid") && run["paid"].is_object() ? run["paid"].value(eventId, 0LL) : 0LL;
}

}  // namespace

// Hashes "journeyId/dayId" and takes the remainder, so the same journey, day and table size give
// the same entry. A change in the table's length can shift the draws of a run in progress. An
// empty table also gives 0, which is no valid index, so the caller must test for emptiness first.
std::size_t JourneyApi::DrawIndex(std::string_view journeyId, std::string_view dayId, std::size_t tableSize) {
  if (tableSize == 0) return 0;
  std::string key(journeyId);
  key += '/';
  key += dayId;
  return Fnv1a(key) % tableSize;
}

long long JourneyApi::SlotPay(const Json& slots, int journeyLevel) {
  // The client's values: (level x 0.1 + 1) x 100 per symbol step, in 32-bit floats; three alike pay five times.
  const int base = static_cast<int>((static_cast<float>(journeyLevel) * 0.1f + 1.0f) * 100.0f);
  // At level 5 the base is 150: symbols 0, 1, 2 pay 150 x (1 + 2 + 3) = 900, and 1, 1, 1 pay 150 x
  // 6 x 5 = 4500. Two alike earn no bonus, and neither do fewer than three symbols.
  long long sum = 0;
  for (const Json& symbol : slots) sum += static_cast<long long>(base) * (symbol.get<int>() + 1);
  const bool same = slots.size() == 3 && slots[0] == slots[1] && slots[1] == slots[2];
  return same ? sum * 5 : sum;
}

// A file that is missing, fails with DevServerError or has no event_list array yields an empty
// list. BankRun then leaves out the entry coins, so the end of a journey does not fail over
// content.
Json JourneyApi::EventTable(const char* name) const {
  const auto file = state_.contentDir / "text" / (std::string(name) + ".json");
  if (!std::filesystem::exists(file)) return Json::array();
  try {
    const Json doc = ReadJsonFile(file);
    const Json list = doc.is_object() ? doc.value("event_list", Json::array()) : Json::array();
    return list.is_array() ? list : Json::array();
  } catch (const DevServerError&) {
    return Json::array();
  }
}

// Replaces a list day's type with a concrete one, drawn by weight from its possible_events. The
// key is built from the journey id and the zero-based index, and its two suffixes give separate
// hashes for the kind and for the choice within a group.
void JourneyApi::ResolveListDay(Json& day, const std::string& journeyId, std::size_t index) const {
  const std::string key = journeyId + "/" + std::to_string(index);
  Json candidates = Json::array();
  double total = 0;
  if (day.contains("data") && day["data"].is_object()) {
    for (const Json& candidate : day["data"].value("possible_events", Json::array())) {
      if (!candidate.is_object()) continue;
      const int kind = EnumNumber(candidate.value("possible_event_type", Json()), kPossibleEvents);
      const double weight = candidate.value("amount", 0.0);
      // Written as a negated test so that a NaN weight is dropped along with zero and negative
      // ones.
      if (kind < 0 || !(weight > 0)) continue;
      candidates.push_back({{"kind", kind}, {"weight", weight}});
      total += weight;
    }
  }
  int chosen = 0;  // no usable candidate: a random happening
  if (total > 0) {
    // Scales the hash to a point from 0 up to, but not including, the total, then walks the
    // weights until the point is used up. With weights 1 and 3 and a point of 2, the first leaves
    // 1 and the second leaves -2, so the second wins. If rounding keeps r from going below zero,
    // the last candidate stands.
    double r = static_cast<double>(Fnv1a(key + "/kind") % 1000000u) / 1000000.0 * total;
    for (const Json& candidate : candidates) {
      chosen = candidate["kind"].get<int>();
      r -= candidate["weight"].get<double>();
      if (r < 0) break;
    }
  }
  const std::uint32_t pick = Fnv1a(key + "/pick");
  // Battle is the starting value, so cases 2 to 4 need only set the difficulty, while kind 6 and
  // numbers without a case stay plain battles.
  int type = kBattleDay;
  switch (chosen) {
    case 0: type = kRandomKinds[pick % kRandomKinds.size()]; break;
    case 1: type = kTradeKinds[pick % kTradeKinds.size()]; break;
    // A chosen kind other than 0 came from a candidate inside day["data"], so that is known to be
    // an object here.
    case 2: day["data"]["BattleDifficult"] = 0; break;
    case 3: day["data"]["BattleDifficult"] = 1; break;
    case 4: day["data"]["BattleDifficult"] = 2; break;
    case 5: type = 10; break;
    default: break;
  }
  day["type"] = type;
}

// Returns the day list and fills in name and strength. Mode 1 reads a dungeon from the fixtures,
// using dungeonType as an index that the caller must already have limited to 0 to 2. Mode 0 reads
// a content file by level. Mode 2 matches neither branch and gets the fixture journey, which
// JourneyStart then hands to TutorialApi to adjust.
Json JourneyApi::JourneyDays(int mode, int dungeonType, std::string& name, double& strength) {
  Json doc;
  if (mode == 1) {
    static constexpr const char* kDungeons[] = {"treasureDungeon", "forgeDungeon", "creepyDungeon"};
    doc = state_.fixtures.init["config"].value("dungeonConfig", Json::object()).value(kDungeons[dungeonType], Json());
  } else if (mode == 0) {
    // Six journeys repeat: level 6 uses journey6, level 7 uses journey1 and level 12 uses journey6
    // again.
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
  // The common fallback for a missing file, a rejected document, an absent dungeon and the
  // tutorial mode, so a usable days array is not needed from any of them.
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
    // Charged for modes 0 and 2 before any run state changes, so if Spend throws, the previous run
    // is left as it was.
    state_.Spend("energy", kEnergyPerStart);
  }
  std::string name;
  double strength = 1.0;
  Json days = JourneyDays(mode, dungeonType, name, strength);
  if (mode == 2) TutorialApi(state_).TutorialJourney(tutorialIndex, days, name, strength);
  std::string journeyId = mode == 2 ? TutorialApi::JourneyId(tutorialIndex) : "";
  // Used for modes 0 and 1, and for a tutorial index to which TutorialApi gives no id. The counter
  // lives in the state, so successive journeys get different ids and with them different draws.
  if (journeyId.empty()) journeyId = "journey-" + std::to_string(++state_.journeyCounter);
  Json events = Json::array();
  for (std::size_t i = 0; i < days.size(); ++i) {
    Json day = days[i];
    // Claims look days up by id, so each needs a non-empty string; the first day of journey-7
    // becomes journey-7-day-1 if it has none.
    if (!day.contains("id") || !day["id"].is_string() || day["id"].get<std::string>().empty()) {
      day["id"] = journeyId + "-day-" + std::to_string(i + 1);
    }
    day["number"] = static_cast<int>(i + 1);
    // The type must be a number before the comparison with kListDay. After this step the stored
    // days hold numeric types, which BankRun relies on.
    day["type"] = EventTypeNumber(day["type"]);
    if (day["type"] == kListDay) ResolveListDay(day, journeyId, i);
    events.push_back(std::move(day));
  }
  Json data = Json::object();
  data["journeyId"] = journeyId;
  data["journeyName"] = mode == 2 ? TutorialApi::kTutorialLand : name;
  data["monsterStrengthRate"] = strength;
  data["events"] = events;
  // Stores the days exactly as sent, resolved list days included, so that the payout matches what
  // the client played. A run still in progress is replaced here without being banked.
  state_.run = {{"journeyId", journeyId}, {"type", mode}, {"dungeonType", dungeonType}, {"days", events},
                {"claimed", Json::array()}, {"paid", Json::object()}};
  state_.lastEnd = nullptr;
  state_.changed = true;
  return wire::Success(std::move(data));
}

// Adds up the rewards of the finished days and credits them. A win counts all days; otherwise
// everything up to the last claimed day counts, unclaimed days in between included, so claims on
// days 2 and 5 bank days 1 to 5. It leaves state_.run in place for EndJourney to clear.
void JourneyApi::BankRun(bool won) {
  const Json& run = state_.run;
  if (!run.is_object()) return;
  const Json& days = run["days"];
  // The last day the run is known to have finished.
  long long last = -1;
  for (std::size_t i = 0; i < days.size(); ++i) {
    if (won || Claimed(run, days[i].value("id", ""))) last = static_cast<long long>(i);
  }
  const std::string journeyId = run.value("journeyId", "");
  const Json normal = EventTable("NormalJsonEvent");
  const Json bad = EventTable("BadJsonEvent");
  Banked banked;
  for (long long i = 0; i <= last; ++i) {
    const Json& day = days[static_cast<std::size_t>(i)];
    const std::string id = day.value("id", "");
    const int type = day.value("type", 0);
    // A won last battle ends the run at once: its day's own rewards are never applied on the client.
    const bool endsTheRun = won && i + 1 == static_cast<long long>(days.size()) && type == kBattleDay;
    if (!endsTheRun && day.contains("data") && day["data"].is_object()) {
      AddDayRewards(day["data"].value("reward", Json()), banked);
    }
    const Json& table = type == kNormalDay ? normal : bad;
    // The type test comes with the emptiness test because table points at the bad list for every
    // type but normal, and because DrawIndex gives 0 for an empty table.
    if ((type == kNormalDay || type == kBadDay) && !table.empty()) {
      CollectEntryCoins(table[DrawIndex(journeyId, id, table.size())], banked);
    }
    // Adds what FlipCard or SlotMachine recorded for this day. It comes after the day's other
    // coins, and that order counts because losses stop at zero.
    Banked::Collect(banked.coin, PaidBefore(run, id));
  }
  if (banked.coin != 0) state_.Credit("coin", banked.coin);
  if (banked.hammer != 0) state_.Credit("hammer", banked.hammer);
  if (banked.meat != 0) state_.Credit("meat", banked.meat);
  if (banked.energy != 0) state_.Credit("energy", banked.energy);
  state_.changed = true;
}

Json JourneyApi::EndJourney(const ApiCall& call) {
  const int mode = static_cast<int>(RequireInt(call.input, "type", 0, 2));
  const int dungeonType = static_cast<int>(RequireInt(call.input, "dungeonType", 0, 2));
  const bool won = BoolField(call.input, "isWinner");
  if (state_.run.is_null()) {
    // A retry must match the stored end in mode, dungeon and outcome. The defaults of -1 and !won
    // can never match, so a record lacking a field is not taken for a repeat.
    const Json& last = state_.lastEnd;
    if (last.is_object() && last.value("type", -1) == mode && last.value("dungeonType", -1) == dungeonType &&
        last.value("isWinner", !won) == won) {
      return wire::Success(last["data"]);  // a retry whose answer was lost: nothing is credited again
    }
    throw ApiError(wire::kNoRun, "No journey in progress");
  }
  // Banking needs the run and its claims, so it comes before the run is cleared. The reply is
  // built after the credits and the level change, so it shows the new values; only a win in mode 0
  // raises the level.
  BankRun(won);
  if (mode == 0 && won) state_.Storage()["journeyLevel"] = state_.Storage().value("journeyLevel", 1) + 1;
  state_.Storage()["numberPlayGame"] = state_.Storage().value("numberPlayGame", 0) + 1;
  Json data = Json::object();
  data["journeyLevel"] = state_.Storage()["journeyLevel"];
  data["currencies"] = state_.Currencies();
  // Reads the journey id from the run, so it must come before the run is set to null.
  state_.lastEnd = {{"journeyId", state_.run.value("journeyId", "")}, {"type", mode}, {"dungeonType", dungeonType},
                    {"isWinner", won}, {"data", data}};
  state_.run = nullptr;
  state_.changed = true;
  return wire::Success(std::move(data));
}

Json JourneyApi::FlipCard(const ApiCall& call) {
  static constexpr long long kCoins[] = {100, 200, 500, 1000};
  const std::string eventId = StringField(call.input, "eventId");
  // Called only for its checks: it throws when no run is in progress or the day is not part of it.
  RunDay(state_.run, eventId);
  // The range check also guards the index into kCoins. Type 2 pays 500, or 1000 with the double
  // flip.
  const auto type = static_cast<std::size_t>(RequireInt(call.input, "flipCardType", 0, 3));
  // A repeat returns the recorded amount even if it names another card type, so a second call
  // cannot change the payout.
  if (Claimed(state_.run, eventId)) return wire::Success(PaidBefore(state_.run, eventId));
  const long long coins = kCoins[type] * (BoolField(call.input, "hasDoubleFlip") ? 2 : 1);
  // Counted into the run: the client banks the coins with the run's others at its end.
  RecordClaim(state_.run, eventId, coins);
  state_.changed = true;
  return wire::Success(coins);
}

Json JourneyApi::SlotMachine(const ApiCall& call) {
  const std::string eventId = StringField(call.input, "eventId");
  RunDay(state_.run, eventId);
  const auto slots = call.input.is_object() ? call.input.value("slots", Json()) : Json();
  if (!slots.is_array() || slots.empty() || slots.size() > 3) throw ApiError(wire::kBadRequest, "Invalid slots");
  for (const auto& symbol : slots) {
    // The integer test comes first because get<int> throws on a value that is not a number.
    // Symbols 0 to 2 count as 1 to 3 in SlotPay.
    if (!symbol.is_number_integer() || symbol.get<int>() < 0 || symbol.get<int>() > 2) {
      throw ApiError(wire::kBadRequest, "Invalid slot symbol");
    }
  }
  if (Claimed(state_.run, eventId)) return wire::Success(PaidBefore(state_.run, eventId));
  // Uses the level at the time of the claim. The amount is recorded with the claim, so BankRun
  // does not compute it again.
  const long long coins = SlotPay(slots, state_.Storage().value("journeyLevel", 1));
  RecordClaim(state_.run, eventId, coins);
  state_.changed = true;
  return wire::Success(coins);
}

Json JourneyApi::NormalEvent(const ApiCall& call) {
  const std::string eventId = StringField(call.input, "eventId");
  RunDay(state_.run, eventId);
  if (Claimed(state_.run, eventId)) return wire::Success("OK");
  // The coins themselves are the drawn entry's, counted when the run is banked; the claim marks the day reached.
  RecordClaim(state_.run, eventId, 0);
  state_.changed = true;
  return wire::Success("OK");
}

}  // namespace pallowin::devserver
