// The stand-in's rules that keep its books equal to the client's: the run's bank at its end, energy on the
// server's clock, the midnight resets, chests, a shared quest key and the concrete list days.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "devserver/DevServer.h"
#include "devserver/JourneyApi.h"
#include <unistd.h>

namespace {

using nlohmann::json;
using pallowin::devserver::DevServer;
using pallowin::devserver::DevServerOptions;
using pallowin::devserver::JourneyApi;
using pallowin::devserver::RecordedRequest;
using Clock = std::chrono::system_clock;

// 2030-01-06 is a Sunday.
Clock::time_point Utc(int year, int month, int day, int hour, int minute) {
  // tm counts years from 1900 and months from 0, so 2030-01-06 goes in as 130, 0, 6. timegm reads
  // the fields as UTC; mktime would apply the machine's time zone and shift the midnights the
  // tests rely on.
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  return Clock::from_time_t(timegm(&tm));
}

// Drops everything below a second and writes UTC with a trailing Z. The energy test compares this
// text with the server's `lastOnlineTime` character by character, so the format has to stay the
// same as the server's.
std::string Iso(Clock::time_point t) {
  const std::time_t s = Clock::to_time_t(t);
  std::tm tm{};
  gmtime_r(&s, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

// A file that cannot be opened or is not JSON makes the parse throw, so a test stops there instead
// of going on with an empty document.
json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// Sessions outlive the days a test moves its clock through.
DevServerOptions LongSessions(DevServerOptions options = {}) {
  // The fixture takes one token in SetUp and never renews it, so its lifetime has to cover each
  // jump of the clock.
  options.accessTokenLifetime = std::chrono::hours(24 * 365);
  return options;
}

// Drives the server by direct calls to HandleRequest, without starting a listener, on a clock that
// moves when a test changes now_. now_ is declared before server_ and so outlives it, which the
// clock callback needs because it reads now_ through `this`.
class StandIn : public ::testing::Test {
 protected:
  explicit StandIn(DevServerOptions options = {}) : server_(LongSessions(std::move(options))) {}
  void SetUp() override {
    // Set before the token is issued and before the first request. The callback reads now_ each
    // time it is called, so Advance or a plain assignment to now_ takes effect without setting the
    // clock again.
    server_.SetClock([this] { return now_; });
    token_ = server_.IssueTokens().accessToken;
    Get("/api/pallowin/game/user");  // the first request after the jump to the test's day
  }

  // Returns the parsed reply body alone; callers judge success by its `code` field, 20000 when
  // accepted. A body passed with GET is dropped.
  json Call(const std::string& method, const std::string& path, const json& body) {
    RecordedRequest request;
    request.method = method;
    request.path = path;
    request.headers = {{"Authorization", "Bearer " + token_}, {"Content-Type", "application/json"}};
    if (method == "POST") request.body = body.dump();
    return json::parse(server_.HandleRequest(request).body);
  }
  json Post(const std::string& path, const json& body) { return Call("POST", path, body); }
  json Get(const std::string& path) { return Call("GET", path, nullptr); }
  // Reads the player through a request, as the client does, while State takes the server's whole
  // state, shop and equipment included, without one.
  json Storage() { return Get("/api/pallowin/game/user")["data"]["dataStorage"]; }
  json State() { return json::parse(server_.StateJson()); }
  void Advance(std::chrono::seconds s) { now_ += s; }

  json Start(int mode = 0, int dungeonType = 0) {
    return Post("/api/pallowin/journey/start", {{"type", mode}, {"dungeonType", dungeonType}, {"tutorialIndex", -1}});
  }
  // Ends the run with the same mode and dungeonType its Start was given; the tower runs pass both
  // explicitly.
  json End(bool won, int mode = 0, int dungeonType = 0) {
    return Post("/api/pallowin/journey/end", {{"type", mode}, {"dungeonType", dungeonType}, {"isWinner", won}});
  }

  // Ten minutes before a UTC midnight that also starts a new week, so a short advance reaches both
  // resets.
  Clock::time_point now_ = Utc(2030, 1, 6, 23, 50);
  DevServer server_;
  std::string token_;
};

// ---- energy ---------------------------------------------------------------------------------------------------

TEST_F(StandIn, EnergyRegeneratesOnePointEveryFiveMinutesBelowTheCapAndCatchesUp) {
  // The seed player starts exactly at the cap of 30, so the first spend is what sets the countdown
  // going.
  ASSERT_EQ(Storage()["energy"], 30);
  ASSERT_EQ(Start()["code"], 20000);  // 25; the count starts now
  // The clock has not moved since Start, so this is the moment of the spend, and the anchors in
  // the table count from it.
  const Clock::time_point spent = now_;
  ASSERT_EQ(End(false)["code"], 20000);
  struct Step {
    long long advance;
    int energy;
    long long anchor;  // seconds after the spend that `lastOnlineTime` names
  };
  // In order; at the cap the countdown stands still, its anchor included.
  const Step steps[] = {
      {299, 25, 0},          // not yet
      {1, 26, 300},          // the first point
      {450, 27, 600},        // a part of a period keeps counting
      {150, 28, 900},
      {3 * 3600, 30, 900 + 3 * 3600},  // offline catch-up stops at the cap
      {-3600, 30, 900 + 3 * 3600},     // a clock set back earns nothing
  };
  long long elapsed = 0;
  // The steps build on each other. The totals are 299 s, 300 s, 750 s and 900 s, giving 25, 26, 27
  // and 28; three more hours would earn 36 points, but two fill the cap and the anchor moves up to
  // the current time.
  for (const Step& step : steps) {
    Advance(std::chrono::seconds(step.advance));
    elapsed += step.advance;
    // One reply supplies both values, so the count and its anchor belong to the same moment.
    const json storage = Storage();
    EXPECT_EQ(storage["energy"], step.energy) << "after " << elapsed << " s";
    // The anchor moves by whole periods below the cap. At 750 s it names 600 s, so the 150 s
    // already waited still count and the next point comes at 900 s; an anchor set to the time of
    // reading would lose them.
    EXPECT_EQ(storage["lastOnlineTime"], Iso(spent + std::chrono::seconds(step.anchor))) << "after " << elapsed << " s";
  }
}

TEST_F(StandIn, EnergyAboveTheCapStaysAndAStartSpendsTheCaughtUpCount) {
  ASSERT_EQ(Start()["code"], 20000);
  ASSERT_EQ(End(false)["code"], 20000);
  Advance(std::chrono::minutes(10));  // 27
  ASSERT_EQ(Start()["code"], 20000);
  // 25 after the first start, 27 after ten minutes, 22 after the second start. Spending from the
  // stored 25 without catching up would leave 20.
  EXPECT_EQ(Storage()["energy"], 22);
  ASSERT_EQ(End(false)["code"], 20000);
  // The daily milestone's energy lifts the count over the cap, where it stays.
  for (int i = 0; i < 2; ++i) Post("/api/pallowin/quest/add-event-quest", {{"questKey", 5}, {"amount", 1}});
  // The ten-minute advance has already taken the clock from 23:50 to midnight, so these reports,
  // the claims and the milestone fall on one UTC day. Reported before it, they would be lost to
  // the daily reset.
  Post("/api/pallowin/quest/add-event-quest", {{"questKey", 0}, {"amount", 1}});
  ASSERT_EQ(Post("/api/pallowin/quest/claim-quest", {{"questId", "quest_first_login"}})["code"], 20000);
  ASSERT_EQ(Post("/api/pallowin/quest/claim-quest", {{"questId", "quest_idle_claim"}})["code"], 20000);
  // Two hours are worth 24 points, more than the 8 missing from 22, so the milestone's reward
  // lands on a full count.
  Advance(std::chrono::hours(2));  // 30
  ASSERT_EQ(Post("/api/pallowin/quest/claim-mile-stone", {{"isDayly", true}, {"index", 0}})["code"], 20000);
  EXPECT_EQ(Storage()["energy"], 32);
  Advance(std::chrono::hours(2));
  // The same 32 after two more hours shows both halves of the rule: nothing is added above the cap
  // and the surplus is not cut back to 30.
  EXPECT_EQ(Storage()["energy"], 32);
}

// ---- midnight -------------------------------------------------------------------------------------------------

TEST_F(StandIn, DailyThingsComeBackAtUtcMidnightAndWeeklyOnesOnMonday) {
  // Uses up what the day offers and leaves 20 daily points behind. An ASSERT that fails in here
  // leaves the lambda, not the test. `weekly` is set just when the week's milestone is still open,
  // as it can be claimed once a week.
  auto takeEverything = [&](bool weekly) {
    ASSERT_EQ(Post("/api/pallowin/shop/buy-pack", {{"productId", "daily_free_pack"}})["code"], 20000);
    // The second purchase on the same day has to be refused, which shows that the later successes
    // come from the reset.
    EXPECT_EQ(Post("/api/pallowin/shop/buy-pack", {{"productId", "daily_free_pack"}})["code"], 40003);
    ASSERT_EQ(Post("/api/pallowin/shop/open-chest", {{"chestType", 1}, {"chestRarity", 0}, {"amount", 1}})["code"],
              20000);
    for (int i = 0; i < 2; ++i) Post("/api/pallowin/quest/add-event-quest", {{"questKey", 5}, {"amount", 1}});
    Post("/api/pallowin/quest/add-event-quest", {{"questKey", 0}, {"amount", 1}});
    ASSERT_EQ(Post("/api/pallowin/quest/claim-quest", {{"questId", "quest_first_login"}})["code"], 20000);
    ASSERT_EQ(Post("/api/pallowin/quest/claim-quest", {{"questId", "quest_idle_claim"}})["code"], 20000);
    ASSERT_EQ(Post("/api/pallowin/quest/claim-mile-stone", {{"isDayly", true}, {"index", 0}})["code"], 20000);
    if (weekly) ASSERT_EQ(Post("/api/pallowin/quest/claim-mile-stone", {{"isDayly", false}, {"index", 0}})["code"], 20000);
  };
  auto freeGearChest = [&] {
    // Kept in a local because the loop walks references into it; indexing the temporary from
    // State() directly in the loop header would leave them dangling.
    const json state = State();
    for (const json& chest : state["shop"]["freeChests"])
      if (chest["chestType"] == 1 && chest["chestRarity"] == 0) return chest["isFree"].get<bool>();
    return false;
  };
  auto freePack = [&] {
    const json state = State();
    for (const json& pack : state["shop"]["dailyPacks"])
      if (pack["packId"] == "daily_free_pack") return pack["isCanBuy"].get<bool>();
    return false;
  };
  // weeklyPoint stands apart from newWeek because the points build up within a week: Tuesday still
  // shows the 20 that Monday's claims earned.
  struct Case {
    const char* name;
    Clock::time_point at;
    bool newDay;
    bool newWeek;
    int weeklyPoint;  // after the resets
  };
  const Case cases[] = {
      {"Sunday 23:59", Utc(2030, 1, 6, 23, 59), false, false, 20},
      {"Monday 00:01", Utc(2030, 1, 7, 0, 1), true, true, 0},
      {"Tuesday 00:05", Utc(2030, 1, 8, 0, 5), true, false, 20},
  };
  // Everything is taken at Sunday 23:50, so the 23:59 row starts with nothing left and proves that
  // minutes passing without a midnight bring nothing back.
  takeEverything(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    now_ = c.at;
    // This request goes out on the new time before freePack and freeGearChest look at the state,
    // which they read without a request of their own.
    const json quests = Storage()["quests"];
    EXPECT_EQ(freePack(), c.newDay);
    EXPECT_EQ(freeGearChest(), c.newDay);
    EXPECT_EQ(quests["dailyPoint"], c.newDay ? 0 : 20);
    EXPECT_EQ(quests["dailyClaimedMileStone"].empty(), c.newDay);
    EXPECT_EQ(quests["weeklyPoint"], c.weeklyPoint);
    EXPECT_EQ(quests["weeklyClaimedMileStone"].empty(), c.newWeek);
    for (const json& quest : quests["dailyQuests"]) {
      // On an unchanged day the quests hold differing progress, so the zeroes are expected after a
      // reset and not otherwise.
      if (!c.newDay) continue;
      EXPECT_EQ(quest["progress"], 0) << quest["questId"];
      EXPECT_EQ(quest["received"], false) << quest["questId"];
    }
    // Sets up the next row: what is taken here has to be back on the next new day, and Tuesday's
    // call skips the weekly milestone Monday already claimed.
    if (c.newDay) takeEverything(c.newWeek);  // everything can be taken again, once
  }
}

// ---- quests ---------------------------------------------------------------------------------------------------

TEST_F(StandIn, EachReportOfASharedKeyCountsOnOneQuest) {
  // The client sends one report per quest of the key; both quests of key 5 move by one, as on the device.
  for (int i = 0; i < 2; ++i)
    ASSERT_EQ(Post("/api/pallowin/quest/add-event-quest", {{"questKey", 5}, {"amount", 1}})["code"], 20000);
  const json quests = Storage()["quests"];
  for (const json& quest : quests["dailyQuests"]) {
    const std::string id = quest["questId"];
    // The `||` binds before the `?:`, so both ids expect 1 and the other quests 0. If a report
    // counted on each quest of its key, these two would stand at 2.
    EXPECT_EQ(quest["progress"], id == "quest_idle_claim" || id == "quest_idle_claim_three" ? 1 : 0) << id;
  }
}

TEST_F(StandIn, DismantlingPaysOneHammerPerItemWhateverItsRarity) {
  // The first two pieces no hero wears: a common and an uncommon one.
  const json before = State()["player"];
  json picked = json::array();
  for (const json& item : before["equipment"])
    if (!item.value("isEquipped", false) && picked.size() < 2) picked.push_back({{"userItemId", item["id"]}});
  // The sum below expects exactly two hammers, so the seed has to hold at least two unworn pieces.
  ASSERT_EQ(picked.size(), 2u);
  const json reply = Post("/api/pallowin/equip/disintegrate-multiple", picked);
  ASSERT_EQ(reply["code"], 20000) << reply;
  // The reply carries the new balance, not the amount paid, so the two hammers are added to the
  // balance read beforehand.
  EXPECT_EQ(reply["data"]["currencies"]["hammer"].get<long long>(),
            before["dataStorage"]["currencies"]["hammer"].get<long long>() + 2);
}

// ---- chests ---------------------------------------------------------------------------------------------------

TEST_F(StandIn, EveryChestKindGrantsWhatItShows) {
  const json catalogue = ReadJson(DevServerOptions::DefaultContentDir() / "assets" / "GameItemConfig.json")["itemConfigs"];
  // Indexed by the numeric itemType of a reply, so the order matters: 0 is Armor and 5 is Weapon2.
  // The catalogue spells the same types as text.
  const char* kItemTypes[] = {"Armor", "Helmet", "Necklace", "Ring", "Weapon1", "Weapon2"};
  struct Kind {
    int chestType;
    int chestRarity;
  };
  // The checks below sit in loops over what a chest gave and would pass on empty lists; the
  // counters prove that both gear and heroes came up.
  int gear = 0;
  int heroes = 0;
  for (const Kind kind : {Kind{1, 0}, Kind{1, 1}, Kind{0, 0}, Kind{0, 1}}) {
    for (int i = 0; i < 3; ++i) {
      // Read again for each opening, because whether a hero is new or a duplicate depends on what
      // the openings before it granted.
      const json before = State()["player"];
      const json reply = Post("/api/pallowin/shop/open-chest",
                              {{"chestType", kind.chestType}, {"chestRarity", kind.chestRarity}, {"amount", 1}});
      ASSERT_EQ(reply["code"], 20000) << reply;
      const json after = State()["player"];
      for (const json& item : reply["data"]["receiveItems"]) {
        ++gear;
        const json& entry = catalogue[item["configId"].get<std::string>()];
        EXPECT_EQ(kItemTypes[item["itemType"].get<int>()], entry["itemType"]) << item;
        ASSERT_EQ(item["mainStats"].size(), entry["mainStats"].size()) << item;
        EXPECT_FALSE(item["mainStats"].empty()) << item;
        EXPECT_EQ(item["subStats"].size(), entry["subStats"].size()) << item;
        // One chest is opened at a time, so the piece just granted is expected to be the last in
        // the list.
        EXPECT_EQ(after["equipment"].back()["id"], item["id"]) << "kept by the server";
      }
      for (const json& hero : reply["data"]["receiveCharacters"]) {
        ++heroes;
        const std::string name = hero["characterConfigId"];
        auto shards = [&](const json& player) {
          for (const json& owned : player["characters"])
            if (owned["characterConfigId"] == name) return owned["shardCount"].get<int>();
          // -1 means not owned, which has to differ from 0, a hero owned without any shards.
          return -1;
        };
        if (shards(before) < 0) {
          EXPECT_EQ(hero["type"], 1) << name;
          EXPECT_GE(shards(after), 0) << name << " is owned now";
        } else {
          EXPECT_EQ(hero["type"], 2) << name << " was owned: it comes as a shard";
          EXPECT_EQ(shards(after), shards(before) + 1) << name;
        }
      }
    }
  }
  EXPECT_GT(gear, 0);
  EXPECT_GT(heroes, 0);
}

// ---- the run's books ------------------------------------------------------------------------------------------

json Day(const std::string& id, const char* type, json reward = json::array()) {
  // The id is what a claim sends as eventId and what DrawIndex takes to choose a drawn day's
  // entry, so each day of a journey here has its own.
  return {{"id", id},
          {"number", 0},
          {"type", type},
          {"data",
           {{"event_id", ""}, {"reward", std::move(reward)}, {"possible_encounter", json::array()},
            {"possible_events", json::array()}, {"BattleDifficult", "EasyBattle"}, {"DayLuckyType", "Normal"}}},
          {"dungeon_monster_strength_rate", 0.0}};
}

DevServerOptions BooksContent(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  // An existing folder is no error here, and the copies and journey files overwrite what is there,
  // so leftovers of an earlier run do no harm.
  fs::create_directories(dir / "text");
  for (const char* table : {"NormalJsonEvent.json", "BadJsonEvent.json"})
    fs::copy_file(DevServerOptions::DefaultContentDir() / "text" / table, dir / "text" / table,
                  fs::copy_options::overwrite_existing);
  json journey = {{"monster_strength_rate", 1.0}, {"luck_chance", 0.0}, {"bad_chance", 0.0},
                  {"coin_reward_rate", 1},        {"journey_name", "Books"}, {"days", json::array()}};
  // The order is part of the test, as losses are clamped along the way. f1 carries a fraction to
  // be cut (7.9 gives 7) and a type written as a number, 16, which the test expects as hammers.
  // The 100 on the last day must not appear in a won run's bank.
  journey["days"] = {Day("n1", "Normal"),
                     Day("b1", "BadEvents"),
                     Day("s1", "SlotMachineEvent"),
                     Day("f1", "Battle",
                         {{{"reward_type", "Gold"}, {"amount", 7.9}}, {{"reward_type", 16}, {"amount", 3}},
                          {{"reward_type", "Meat"}, {"amount", 2}}, {{"reward_type", "Energy"}, {"amount", 1}}}),
                     Day("c1", "FlipCard"),
                     Day("last", "Battle", {{{"reward_type", "Gold"}, {"amount", 100}}})};
  // Every journey level plays it: a won run moves the level on.
  for (int n = 1; n <= 6; ++n) std::ofstream(dir / "text" / ("journey" + std::to_string(n) + ".json")) << journey.dump(2);
  DevServerOptions options;
  options.contentDir = dir;
  return options;
}

class RunBooks : public StandIn {
 protected:
  // The folder is filled while the base's argument is evaluated, so the content is in place before
  // the server is built. Dir is static because no object exists yet at that point.
  RunBooks() : StandIn(BooksContent(Dir())) {}
  ~RunBooks() override { std::filesystem::remove_all(Dir()); }
  // The process id keeps test processes running side by side apart, while the constructor and
  // destructor of one process arrive at the same path.
  static std::filesystem::path Dir() {
    return std::filesystem::temp_directory_path() / ("stand_in_books_" + std::to_string(::getpid()));
  }
  // The run's coin counter as the client keeps it: a loss takes at most what was collected.
  static void Collect(long long& counter, long long amount) { counter = std::max(0LL, counter + amount); }
  // Collects the Gold rows of the entry both sides draw for a normal or bad day.
  void CollectDrawn(long long& counter, const char* table, const std::string& journeyId, const std::string& dayId) {
    // DrawIndex gives the same entry for the same journey id, day id and list size, so the test
    // can work out the day's reward without asking the server.
    const json list = ReadJson(Dir() / "text" / table)["event_list"];
    // Rows are applied one at a time in list order, each cut towards zero: 7.9 counts as 7 and
    // -7.9 as -7, where rounding down would give -8.
    for (const json& reward : list[JourneyApi::DrawIndex(journeyId, dayId, list.size())]["reward"])
      if (reward["reward_type"] == "Gold") Collect(counter, static_cast<long long>(std::trunc(reward["amount"].get<double>())));
  }
};

TEST_F(RunBooks, TheEndBanksWhatTheRunCollectedOnTheClient) {
  struct Case {
    const char* name;
    bool won;
    bool slot;  // the slot-machine day was claimed
    bool flip;  // the flip-card day was claimed
  };
  const Case cases[] = {
      {"won with both games", true, true, true},
      {"lost after the slot machine", false, true, false},
      {"lost before any claim", false, false, false},
      {"won without the claims arriving", true, false, false},
  };
  // All rows play the same player in turn, so balances are compared as differences from `before`,
  // and the row after a won run plays one level higher.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const json before = Storage();
    const json started = Start();
    ASSERT_EQ(started["code"], 20000);
    const std::string journeyId = started["data"]["journeyId"];
    long long slotCoins = 0;
    long long flipCoins = 0;
    if (c.slot) {
      const json slot = Post("/api/pallowin/journey/slot-machine", {{"eventId", "s1"}, {"slots", {0, 0, 0}}});
      ASSERT_EQ(slot["code"], 20000);
      // The client's pay: 110 a symbol at level 1, 120 at level 2; three alike pay five times.
      const int level = before["journeyLevel"];
      // Three equal symbols: at level 1 that is 110 * 3 * 5 = 1650, at level 2 it is 120 * 3 * 5 =
      // 1800. The level is the one read before the start.
      EXPECT_EQ(slot["data"], (100 + 10 * level) * 3 * 5) << "level " << level;
      // A retry of the same claim is answered alike and counted once.
      EXPECT_EQ(Post("/api/pallowin/journey/slot-machine", {{"eventId", "s1"}, {"slots", {0, 0, 0}}}), slot);
      slotCoins = slot["data"].get<long long>();
    }
    if (c.flip) {
      const json flip = Post("/api/pallowin/journey/flip-card",
                             {{"eventId", "c1"}, {"flipCardType", 1}, {"hasDoubleFlip", false}});
      ASSERT_EQ(flip["code"], 20000);
      // The amount is taken as answered; what is tested is that the end banks exactly this much.
      flipCoins = flip["data"].get<long long>();
    }
    EXPECT_EQ(Storage()["currencies"], before["currencies"]) << "nothing is banked before the end";
    // Nothing in this test claims the f1 battle, so a won run is the sole proof that it was
    // passed.
    const bool reachedBattle = c.won;
    // The days the run is known to have passed, in their order: n1, b1, s1, f1, c1.
    long long coins = 0;
    // A claim on s1 proves that n1 and b1 before it were passed too, so a lost run with that claim
    // banks all three. A lost run without a claim banks nothing.
    if (c.won || c.slot) {
      // n1 has to come before b1 because the counter stops at zero: a gain of 50 then a loss of 40
      // leaves 10, the other way round it leaves 50.
      CollectDrawn(coins, "NormalJsonEvent.json", journeyId, "n1");
      CollectDrawn(coins, "BadJsonEvent.json", journeyId, "b1");
      Collect(coins, slotCoins);
    }
    if (reachedBattle) {
      Collect(coins, 7);  // f1; the last battle's own rewards are never applied on a won run
      Collect(coins, flipCoins);
    }
    const json end = End(c.won);
    ASSERT_EQ(end["code"], 20000);
    // The balances are read after this second end, so a run banked twice would also show in the
    // differences below.
    EXPECT_EQ(End(c.won), end) << "a repeated end is answered as the first";
    const json after = Storage();
    EXPECT_EQ(after["currencies"]["coin"].get<long long>() - before["currencies"]["coin"].get<long long>(), coins);
    EXPECT_EQ(after["currencies"]["hammer"].get<long long>() - before["currencies"]["hammer"].get<long long>(),
              reachedBattle ? 3 : 0);
    EXPECT_EQ(after["currencies"]["meat"].get<long long>() - before["currencies"]["meat"].get<long long>(),
              reachedBattle ? 2 : 0);
    // The start costs 5 and f1's Energy row gives 1 back, so a won run is down 4 and a lost one 5.
    // The clock stands still during the run, so no point regenerates in between.
    EXPECT_EQ(after["energy"].get<int>() - before["energy"].get<int>(), reachedBattle ? -4 : -5);
    Advance(std::chrono::hours(1));  // energy back at the cap
  }
}

// A run's losses take at most what it has collected, row by row in the order the run met them, as the client's
// counters do: a run that starts with a loss never takes coins from the wallet.
DevServerOptions LossContent(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  fs::create_directories(dir / "text");
  // Builds a table with a single entry, so the draw can pick no other, whatever journey id the
  // server hands out.
  auto table = [](json rewards) { return json{{"event_list", {{{"id", "only"}, {"text", "x"}, {"reward", std::move(rewards)}}}}}; };
  std::ofstream(dir / "text" / "BadJsonEvent.json") << table({{{"reward_type", "Gold"}, {"amount", -40}}}).dump();
  std::ofstream(dir / "text" / "NormalJsonEvent.json")
      << table({{{"reward_type", "Gold"}, {"amount", -30}}, {{"reward_type", "Gold"}, {"amount", 50}}}).dump();
  json journey = {{"monster_strength_rate", 1.0}, {"luck_chance", 0.0}, {"bad_chance", 0.0},
                  {"coin_reward_rate", 1},        {"journey_name", "Losses"}};
  // The losing day comes first, so its -40 meets an empty counter.
  journey["days"] = {Day("b1", "BadEvents"), Day("n1", "Normal"), Day("last", "Battle")};
  for (int n = 1; n <= 6; ++n) std::ofstream(dir / "text" / ("journey" + std::to_string(n) + ".json")) << journey.dump();
  DevServerOptions options;
  options.contentDir = dir;
  return options;
}

class RunLosses : public StandIn {
 protected:
  RunLosses() : StandIn(LossContent(Dir())) {}
  ~RunLosses() override { std::filesystem::remove_all(Dir()); }
  static std::filesystem::path Dir() {
    return std::filesystem::temp_directory_path() / ("stand_in_losses_" + std::to_string(::getpid()));
  }
};

TEST_F(RunLosses, ALossTakesAtMostWhatTheRunCollected) {
  for (const bool won : {false, true}) {
    SCOPED_TRACE(won ? "won" : "lost after the normal day");
    const long long before = Storage()["currencies"]["coin"];
    ASSERT_EQ(Start()["code"], 20000);
    // This claim proves that n1, and b1 before it, were passed. Without it the lost run would have
    // nothing to bank.
    ASSERT_EQ(Post("/api/pallowin/journey/normal-event", {{"eventId", "n1"}})["code"], 20000);
    // Clamping just the total would give -40 - 30 + 50 = -20 and so bank 0; the 50 expected below
    // comes out only if each row is clamped in turn.
    ASSERT_EQ(End(won)["code"], 20000);
    // -40 from nothing is 0; then -30 is 0 again and +50 banks 50.
    EXPECT_EQ(Storage()["currencies"]["coin"].get<long long>() - before, 50);
    Advance(std::chrono::hours(1));
  }
}

// ---- day kinds ------------------------------------------------------------------------------------------------

TEST_F(StandIn, ListDaysAreResolvedAndTheSampleJourneysAndTowersHoldEveryKind) {
  std::set<int> kinds;
  // The server picks the journey by the player's level, which each won end moves on; `level` here
  // just counts the runs and labels the failures.
  for (int level = 1; level <= 6; ++level) {
    const json started = Start();
    ASSERT_EQ(started["code"], 20000) << level;
    for (const json& day : started["data"]["events"]) {
      // 13 is the number of a list day. The start has to answer with the concrete day chosen from
      // it.
      EXPECT_NE(day["type"], 13) << "journey " << level << " day " << day["id"];
      kinds.insert(day["type"].get<int>());
    }
    ASSERT_EQ(End(true)["code"], 20000);
    // An hour is worth 12 points against the 5 a start costs, so energy does not run out over the
    // six journeys.
    Advance(std::chrono::hours(1));
  }
  for (int tower = 0; tower < 3; ++tower) {
    const json started = Start(1, tower);
    ASSERT_EQ(started["code"], 20000) << tower;
    for (const json& day : started["data"]["events"]) kinds.insert(day["type"].get<int>());
    ASSERT_EQ(End(false, 1, tower)["code"], 20000);
  }
  // Every kind but the list itself; the list days' content files hold it.
  for (int kind = 0; kind <= 14; ++kind) {
    if (kind != 13) EXPECT_TRUE(kinds.contains(kind)) << "kind " << kind << " never comes";
  }
  bool listInContent = false;
  for (int n = 1; n <= 6; ++n) {
    // A start never answers with the list kind, so the content files are read directly; there the
    // type is the text "ListEvents", not a number.
    const json doc = ReadJson(DevServerOptions::DefaultContentDir() / "text" / ("journey" + std::to_string(n) + ".json"));
    for (const json& day : doc["days"]) listInContent = listInContent || day["type"] == "ListEvents";
  }
  // Without a list day in the content, the check for kind 13 above would pass without testing
  // anything.
  EXPECT_TRUE(listInContent);
}

}  // namespace
