/*
 * Checks that game content loads into the static GameData tables and that the player data helpers
 * work on it correctly. Loaders are run as tasks on a test harness, first on the sample content
 * and then on a temporary folder holding damaged or partial files. The sample content is also
 * checked for cross references, so an id that names nothing fails here. The remaining tests cover
 * wallet changes, rewards, weighted chest picks and daily login claims.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/ContentStore.h"
#include "engine/testing/Harness.h"
#include "foundation/Config/ChestConfig.h"
#include "foundation/Config/ConfigEventDataLoader.h"
#include "foundation/Config/CurrencyDataLoader.h"
#include "foundation/Config/EncoutersDataLoader.h"
#include "foundation/Config/EventRunningData.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDataExts.h"
#include "foundation/Data/PlayerResourceExts.h"
#include "foundation/Parsers/JsonParser.h"
#include "items/CurrencyExt.h"

using namespace OrvaneTeam;

namespace {

// Starts the task and runs the harness until it completes, with a limit so that a stuck loader
// fails instead of hanging. The assert returns only from this helper, so after a timeout the
// calling test goes on, but Result() is not asked of an unfinished task.
void RunTask(engine::testing::Harness& h, engine::Task<void> task) {
  task.Start();
  ASSERT_TRUE(h.RunUntil([&] { return task.IsCompleted(); }, 30.0));
  task.Result();
}

// Runs the three loaders one after another. They are locals that outlive their own tasks; what
// they load is read afterwards from GameData.
void LoadAll(engine::testing::Harness& h) {
  ConfigEventDataLoader events;
  CurrencyDataLoader currencies;
  EncoutersDataLoader encounters;
  RunTask(h, events.LoadData());
  RunTask(h, currencies.LoadData());
  RunTask(h, encounters.LoadData());
}

// A content folder of its own, restored when the test ends.
class TempContent {
 public:
  // The process id in the folder name keeps test processes running side by side apart, and
  // remove_all clears what an earlier run with the same id may have left. The text subfolder must
  // be made here because an ofstream creates no directories.
  TempContent() : previous_(engine::ContentStore::Root()) {
    root_ = std::filesystem::temp_directory_path() / ("fdata_content_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "text");
    engine::ContentStore::SetRoot(root_);
  }
  // The old root is put back before the folder is deleted, so the store never points at a missing
  // one.
  ~TempContent() {
    engine::ContentStore::SetRoot(previous_);
    std::filesystem::remove_all(root_);
  }
  // The temporary stream is closed at the end of the statement, so the file is complete before a
  // loader reads it.
  void Text(const std::string& key, const std::string& json) { std::ofstream(root_ / "text" / (key + ".json")) << json; }
  // Copies from the previous root, not the current one. A missing source or an existing target
  // makes copy_file throw.
  void CopyFrom(const std::string& key) {
    std::filesystem::copy_file(previous_ / "text" / (key + ".json"), root_ / "text" / (key + ".json"));
  }

 private:
  std::filesystem::path root_, previous_;
};

TEST(DataConfig, SampleContentFillsEveryTableWithoutErrors) {
  engine::testing::Harness h;
  LoadAll(h);
  EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 0);
  EXPECT_EQ(GameData::listCurrencies.size(), 4u);
  EXPECT_FALSE(GameData::DictNormalEvent.empty());
  EXPECT_FALSE(GameData::DictBadEvent.empty());
  EXPECT_FALSE(GameData::DictLuckyEvent.empty());
  EXPECT_FALSE(GameData::DictTradeEvent.empty());
  EXPECT_EQ(GameData::DictEncountersDifficult.size(), 3u);
  EXPECT_EQ(GameData::DictDungeonBattleEncounters.size(), 3u);
  EXPECT_EQ(GameData::DictDungeonJourneyConfig.size(), 3u);

  // The content is consistent: every encounter id names an encounter, every enemy a character, every day's
  // event an event of its table, on the six journeys and the three dungeons.
  auto knownEnemy = [](const std::string& id) {
    CharacterName name{};
    return engine::FindEnumByName(id, name, false) && static_cast<int>(name) >= 50;
  };
  for (const auto& [id, encounter] : GameData::DictEncounters) {
    EXPECT_FALSE(encounter.enemy_list.empty()) << id;
    for (const auto& enemy : encounter.enemy_list) EXPECT_TRUE(knownEnemy(enemy)) << id << ": " << enemy;
  }
  for (const auto* groups : {&GameData::DictEncountersDifficult}) {
    for (const auto& [key, group] : *groups)
      for (const auto& id : group.Encounters) EXPECT_TRUE(GameData::DictEncounters.contains(id)) << id;
  }
  for (const auto& [key, group] : GameData::DictDungeonBattleEncounters)
    for (const auto& id : group.Encounters) EXPECT_TRUE(GameData::DictEncounters.contains(id)) << id;

  // Collects the six numbered journeys and the dungeon plans into one list, so the checks below
  // treat both alike.
  std::vector<JourneyConfigEntity> journeys;
  for (int n = 1; n <= 6; ++n) {
    JsonParser parser;
    JourneyConfigEntity journey;
    // A missing file becomes an empty string, which must fail to parse, so the assert catches
    // absent and broken journeys alike.
    ASSERT_TRUE(parser.TryParse(engine::ContentStore::ReadText("journey" + std::to_string(n)).value_or(""), journey));
    EXPECT_FALSE(journey.days.empty());
    journeys.push_back(journey);
  }
  for (const auto& [type, dungeon] : GameData::DictDungeonJourneyConfig) journeys.push_back(dungeon);
  for (const auto& journey : journeys) {
    for (const auto& day : journey.days) {
      for (const auto& id : day.data.possible_encounter)
        EXPECT_TRUE(GameData::DictEncounters.contains(id)) << journey.journey_name << " day " << day.number;
      // A battle day needs at least one encounter to choose from; other kinds of day may list
      // none.
      if (day.type == EventTypes::Battle) {
        EXPECT_FALSE(day.data.possible_encounter.empty()) << day.id;
      }
      const std::string& event = day.data.event_id;
      // The event id is optional, and an empty one is skipped. One that is set may come from any
      // of the four tables.
      if (event.empty()) continue;
      const bool known = GameData::DictNormalEvent.contains(event) || GameData::DictBadEvent.contains(event) ||
                         GameData::DictLuckyEvent.contains(event) || GameData::DictTradeEvent.contains(event);
      EXPECT_TRUE(known) << journey.journey_name << " day " << day.number << ": " << event;
    }
  }
}

// The trade table is looked up by day kind: each id is an EventTypes name, and the kinds that read their welcome
// text from it have an entry.
TEST(DataConfig, TheTradeTableIsKeyedByDayKind) {
  engine::testing::Harness h;
  LoadAll(h);
  for (const auto& [id, entry] : GameData::DictTradeEvent) {
    // The start value is only a placeholder; the check rests on whether the id parses as an
    // EventTypes name.
    EventTypes kind = EventTypes::EMPTY;
    EXPECT_TRUE(engine::TryParseEnum(id, kind)) << id;
    EXPECT_FALSE(entry.text.empty()) << id;
  }
  for (const char* kind : {"FortuneWheel", "UnoccupiedHutEvent", "WildCaveEvent", "RestEvent"})
    EXPECT_TRUE(GameData::DictTradeEvent.contains(kind)) << kind;
}

TEST(DataConfig, MissingOrDamagedContentLeavesTablesEmpty) {
  engine::testing::Harness h;
  TempContent content;
  // Two entries share the id "a". The first must win, with its single reward, and the second must
  // not overwrite it.
  content.Text("NormalJsonEvent",
               R"({"event_list":[{"id":"a","text":"first","reward":[{"reward_type":1,"amount":5}]},{"id":"a","text":"second"}]})");
  // Cut off in the middle, so the parse fails: its table stays empty and an error is logged, while
  // the other files still load.
  content.Text("BadJsonEvent", R"({"event_list":[{"id":)");
  // Ids may be names or numbers, and 0 ends up as coin in the checks below. The repeated gem is
  // dropped, so the name "dup" must not show up.
  content.Text("CurrencyConfig", R"({"currencies":[{"id":"gem"},{"id":0},{"id":"gem","name":"dup"}]})");
  // Only the easy group is given, yet all three difficulty keys must exist afterwards.
  content.Text("Encouters", R"({"EasyEncounters":{"Encounters":["e1"]},"encounters":[{"id":"e1","enemy_list":["Slime"]}]})");
  // Treasure and Creepy are supplied but Forge is not, which shows that one missing dungeon does
  // not stop the others.
  content.CopyFrom("DungeonTreasure");
  content.CopyFrom("DungeonCreepy");
  LoadAll(h);

  ASSERT_EQ(GameData::DictNormalEvent.size(), 1u);
  EXPECT_EQ(GameData::DictNormalEvent.at("a").text, "first");
  EXPECT_EQ(GameData::DictNormalEvent.at("a").reward.size(), 1u);
  EXPECT_TRUE(GameData::DictBadEvent.empty());
  EXPECT_TRUE(GameData::DictTradeEvent.empty());
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Error parse "));

  // Reads the ids by iteration, because the table must keep the order of the file: gem first,
  // although coin has the id 0.
  std::vector<CurrencyId> order;
  for (const auto& [id, entry] : GameData::listCurrencies) order.push_back(id);
  EXPECT_EQ(order, (std::vector<CurrencyId>{CurrencyId::gem, CurrencyId::coin}));
  EXPECT_EQ(GameData::listCurrencies.at(CurrencyId::gem).name, "");

  EXPECT_EQ(GameData::DictEncountersDifficult.size(), 3u);  // Boss present, empty
  EXPECT_TRUE(GameData::DictEncountersDifficult.at(BattleDifficult::Boss).Encounters.empty());
  EXPECT_TRUE(GameData::DictDungeonJourneyConfig.contains(DungeonType::Treasure));
  EXPECT_FALSE(GameData::DictDungeonJourneyConfig.contains(DungeonType::Forge));
  EXPECT_TRUE(GameData::DictDungeonJourneyConfig.contains(DungeonType::Creepy));

  // Gem before coin in the table: an empty wallet gets gem first.
  PlayerStorageDataEntity state;
  // New wallet entries follow the table's order, so the file decides which currency comes first.
  PlayerDataExts::InitPlayerCurrencies(&state);
  ASSERT_EQ(state.currencies.size(), 2u);
  EXPECT_EQ(state.currencies[0].id, CurrencyId::gem);
  EXPECT_EQ(state.currencies[1].id, CurrencyId::coin);
}

TEST(DataConfig, MissingEncountersSkipDungeonPlans) {
  engine::testing::Harness h;
  TempContent content;
  content.CopyFrom("DungeonTreasure");
  // A dungeon plan is present but the encounter file is not. Plans refer to encounters, so the
  // loader must leave both tables empty rather than load a plan alone.
  EncoutersDataLoader loader;
  RunTask(h, loader.LoadData());
  EXPECT_TRUE(GameData::DictEncountersDifficult.empty());
  EXPECT_TRUE(GameData::DictDungeonJourneyConfig.empty());
}

TEST(DataUtilities, InitPlayerCurrenciesKeepsExistingEntries) {
  engine::testing::Harness h;
  LoadAll(h);
  PlayerStorageDataEntity state;
  // Fills the wallet with all four currencies of the table, so the call below has nothing to add.
  for (const auto id : {CurrencyId::coin, CurrencyId::gem, CurrencyId::meat, CurrencyId::hammer})
    state.currencies.push_back({id, Currency(7)});
  // Loading may have logged lines too; clearing them makes the count cover only the call below.
  h.ClearLogs();
  PlayerDataExts::InitPlayerCurrencies(&state);
  EXPECT_EQ(state.currencies.size(), 4u);
  int lines = 0;
  // Searching backwards from position 0 can match only at the start, so this counts the lines that
  // begin with the prefix.
  for (const auto& line : h.logs()) lines += line.message.rfind("currencies: ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(lines, 4);
  EXPECT_FALSE(h.HasLog("Add new currency id"));
  // A null state is allowed: the helper logs a message and returns.
  PlayerDataExts::InitPlayerCurrencies(nullptr);
  EXPECT_TRUE(h.HasLog("Player storage data entity is null..."));
}

TEST(DataUtilities, AddRewardAppliesKnownItemsAndSkipsUnknownNames) {
  engine::testing::Harness h;
  // Works on the shared player state, not a local one, because AddReward takes no state argument.
  auto& state = *PlayerData::storageData;
  state.currencies = {{CurrencyId::coin, Currency(10)}, {CurrencyId::gem, Currency(0)}};
  // Energy already stands above its maximum of 8, so the reward of 5 must give 15. A cap applied
  // to rewards would show up here.
  state.Energy = 10;
  state.MaxEnergy = 8;
  ServerItem stone;
  stone.type = ServerItemType::stone;
  stone.configId = "red_stone";
  stone.amount = 1;
  state.userItems.push_back(stone);
  int changes = 0;
  CurrencyExt::onCurrencyChanged += [&] { ++changes; };

  auto item = [](ServerItemType type, std::string configId, int amount) {
    ServerItem i;
    i.type = type;
    i.configId = std::move(configId);
    i.amount = amount;
    return i;
  };
  // Mixes valid items with names that match nothing. Each bad one must be skipped by itself, so
  // that the valid ones after it still count.
  PlayerDataExts::AddReward({item(ServerItemType::currency, "gem", 5), item(ServerItemType::currency, "diamond", 99),
                             item(ServerItemType::currency, "", 99), item(ServerItemType::chest, "character_rare_chest", 2),
                             item(ServerItemType::chest, "golden_chest", 9), item(ServerItemType::ticket, "Forge", 3),
                             item(ServerItemType::ticket, "Volcano", 3), item(ServerItemType::energy, "", 5),
                             item(ServerItemType::stone, "red_stone", 4), item(ServerItemType::stone, "green_stone", 4),
                             item(ServerItemType::universalHeroShard, "x", 4)});
  EXPECT_EQ(state.currencies[0].amount, Currency(10));  // coin untouched by the unknown names
  EXPECT_EQ(state.currencies[1].amount, Currency(5));
  // Only the gem reward changes the wallet, so the event fires once; the two unknown currencies
  // raise none.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(state.shop->GetChestCount(ChestID::character_rare_chest), 2);
  EXPECT_EQ(state.shop->GetChestCount(ChestID::item_rare_chest), 0);
  EXPECT_EQ(state.dungeon->GetMode(DungeonType::Forge).numberTicket, 3);
  EXPECT_EQ(state.dungeon->GetMode(DungeonType::Treasure).numberTicket, 0);
  EXPECT_EQ(state.Energy, 15);  // above the cap
  // The red stone is already owned, so its amount grows from 1 to 5 in the existing entry.
  EXPECT_EQ(state.userItems[0].amount, 5);
  EXPECT_EQ(h.CountLogs(engine::LogLevel::Warning), 5);
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "unknown configId 'diamond'"));
}

TEST(DataUtilities, WalletEntriesAndHeroes) {
  engine::testing::Harness h;
  PlayerStorageDataEntity state;
  state.currencies = {{CurrencyId::coin, Currency(30)}};
  // Taking 50 from 30 is refused as a whole: the balance stays at 30 and is not lowered to 0. With
  // 80 the same call goes through and leaves 30.
  PlayerResourceExts::AddCurrency(state, CurrencyId::coin, -50);
  EXPECT_EQ(PlayerResourceExts::GetCurrency(state, CurrencyId::coin), Currency(30));
  PlayerResourceExts::SetCurrency(state, CurrencyId::coin, Currency(80));
  PlayerResourceExts::AddCurrency(state, CurrencyId::coin, -50);
  EXPECT_EQ(PlayerResourceExts::GetCurrency(state, CurrencyId::coin), Currency(30));
  // Reading a currency without an entry gives 0 and creates none.
  EXPECT_EQ(PlayerResourceExts::GetCurrency(state, CurrencyId::gem), Currency(0));
  PlayerResourceExts::AddCurrency(state, CurrencyId::gem, 5);  // no entry: nothing
  EXPECT_EQ(state.currencies.size(), 1u);
  // One more than the balance fails and takes nothing, so the exact amount on the next line still
  // succeeds and empties the entry.
  EXPECT_FALSE(PlayerResourceExts::ConsumeCurrency(state, CurrencyId::coin, Currency(31)));
  EXPECT_TRUE(PlayerResourceExts::ConsumeCurrency(state, CurrencyId::coin, Currency(30)));
  EXPECT_EQ(PlayerResourceExts::GetCurrency(state, CurrencyId::coin), Currency(0));

  PlayerDataExts::AddNewCharacter(state, CharacterName::Tiger);
  // Adding an owned character again must not create a second entry.
  PlayerDataExts::AddNewCharacter(state, CharacterName::Tiger);
  ASSERT_EQ(state.ownedCharacters.size(), 1u);
  EXPECT_EQ(state.ownedCharacters[0].star, 0);

  // The three points fit one unit for each full 15, rounded down: 30 gives 2, 29 gives 1 and 0
  // gives 0.
  EXPECT_EQ(PlayerDataExts::CalculateCurrencyByTime(30), Currency(2));
  EXPECT_EQ(PlayerDataExts::CalculateCurrencyByTime(29), Currency(1));
  EXPECT_EQ(PlayerDataExts::CalculateCurrencyByTime(0), Currency(0));

  PlayerItems* found = nullptr;
  EXPECT_FALSE(PlayerDataExts::GetPlayerItem(state, "x", found));
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Cant find item id: x"));
}

TEST(DataChests, WeightedPicks) {
  // The roll r is on the scale of the summed weights, not 0 to 1; want is the index picked, or -1
  // for none.
  struct Case {
    std::vector<float> weights;
    float r;
    int want;
  };
  // Weights are summed in order and the first entry whose running sum reaches r wins. For {1, 0,
  // 3}, a roll of 1.0 still picks index 0, and 1.5 passes over the zero weight to index 2. A zero
  // weight is not picked even at r = 0, and a roll past the total takes the last entry. Empty or
  // all-zero lists give -1.
  const Case cases[] = {
      {{1, 0, 3}, 1.0f, 0}, {{1, 0, 3}, 1.5f, 2}, {{0, 3}, 0.0f, 1}, {{2, 0}, 2.0f, 0},
      {{}, 0.0f, -1},      {{0, 0}, 0.0f, -1},   {{1, 1}, 5.0f, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ChestConfig::ElementWithWeight(c.weights, c.r), c.want) << c.r;

  engine::testing::Harness h;
  EXPECT_EQ(ChestConfig::RandomElementWithWeight({}), -1);
  EXPECT_EQ(ChestConfig::RandomElementWithWeight({0, 0}), -1);
  // The draws are random, so this repeats them to make a wrong pick of the zero weight likely to
  // show.
  for (int i = 0; i < 200; ++i) EXPECT_NE(ChestConfig::RandomElementWithWeight({1, 0, 3}), 1);

  ChestConfig empty;
  EXPECT_FALSE(empty.GetRandomReward().has_value());
  ChestConfig flat;
  // A single entry makes the random reward certain, so key and amount can be compared exactly.
  flat._rates.push_back({ChestKey::Currency_Meat, 1.0f, 20.0f, {}});
  const auto reward = flat.GetRandomReward();
  ASSERT_TRUE(reward.has_value());
  EXPECT_EQ(reward->first, ChestKey::Currency_Meat);
  EXPECT_FLOAT_EQ(reward->second, 20.0f);

  JsonParser parser;
  IAPGuildPacksConfig packs;
  ASSERT_TRUE(parser.TryParse(engine::ContentStore::ReadAssetText("IAPGuildPacksConfig").value_or(""), packs));
  // The flag is part of the lookup: the same id has an icon with false and none with true, and an
  // unknown id has none.
  EXPECT_TRUE(packs.GetPackIcon("weekly_forge_tower_ticket", false).has_value());
  EXPECT_FALSE(packs.GetPackIcon("weekly_forge_tower_ticket", true).has_value());
  EXPECT_FALSE(packs.GetPackIcon("nope", false).has_value());
  ChestsConfig chests;
  ASSERT_TRUE(parser.TryParse(engine::ContentStore::ReadAssetText("ChestsConfig").value_or(""), chests));
  EXPECT_EQ(chests._characterRareChest.ChestID(), ChestID::character_rare_chest);
  IAPDailysPackConfig daily;
  ASSERT_TRUE(parser.TryParse(engine::ContentStore::ReadAssetText("IAPDailysPackConfig").value_or(""), daily));
  // An assert, because the next line reads the first pack and must not run on an empty list.
  ASSERT_FALSE(daily.Packs().empty());
  EXPECT_TRUE(daily.Packs()[0].IsFree());
}

}  // namespace

namespace {

TEST(DataUtilities, SevenDayLoginAvailability) {
  engine::testing::Harness h;  // today is 2026-01-05 (UTC)
  // Checked before an event is listed: with nothing to claim from, the answer is false.
  EXPECT_FALSE(PlayerDataExts::HaveLogin7DaysRewardAvailable(PlayerData::storageData.get()));
  struct Case {
    engine::DateTime lastClaim;
    int claimedDays;
    bool want;
  };
  // Claims are compared by calendar day: one made at 23:00 the day before already allows a new
  // one, while one made at 00:30 today does not. With all seven days claimed, the old date no
  // longer matters.
  const Case cases[] = {
      {engine::DateTime(2026, 1, 4, 23, 0, 0, engine::DateTimeKind::Utc), 3, true},
      {engine::DateTime(2026, 1, 5, 0, 30, 0, engine::DateTimeKind::Utc), 3, false},  // already today
      {engine::DateTime(2026, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc), 7, false},   // all seven claimed
  };
  for (const auto& c : cases) {
    EventLogin7Days login;
    for (int d = 1; d <= c.claimedDays; ++d) login.claimedDays.insert_or_assign(d, 1);
    EventData event;
    event.eventId = "event_sevenday";
    event.lastClaimTime = c.lastClaim;
    JsonParser parser;
    // The login progress travels as JSON text inside the event's data field, so it has to be
    // serialized before the event is listed.
    ASSERT_TRUE(parser.TrySerialize(login, event.data));
    // Assigning replaces the whole list, so each case sees only its own event.
    EventRunningData::ListEvent = {event};
    // Player data may be null here; the answer comes from the listed event, as the first case
    // still gives true.
    EXPECT_EQ(PlayerDataExts::HaveLogin7DaysRewardAvailable(nullptr), c.want) << c.lastClaim.ToString();
  }
}

}  // namespace
