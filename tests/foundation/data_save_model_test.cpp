/*
 * Pins down the JSON form of PlayerStorageDataEntity and the counting rules of the records inside
 * it. Render and Read both go through JsonParser, and the round-trip tests render, read back and
 * render again, so a lost, changed or reordered value shows up as a text difference. The remaining
 * tests call the records' own methods directly, and several of those change the record while
 * seeming only to read it. Tests that set the clock, search the log or use the PlayerData statics
 * create a Harness first.
 */
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Parsers/JsonParser.h"

using namespace OrvaneTeam;

namespace {

// A failure prints the parser's message and marks the test as failed, but the test carries on with
// whatever text was produced.
std::string Render(const PlayerStorageDataEntity& state) {
  JsonParser parser;
  std::string json;
  EXPECT_TRUE(parser.TrySerialize(state, json)) << parser.ErrorMessage;
  return json;
}

// The result is null when the text cannot be parsed, so check it before use.
std::shared_ptr<PlayerStorageDataEntity> Read(const std::string& json) {
  JsonParser parser;
  std::shared_ptr<PlayerStorageDataEntity> state;
  EXPECT_TRUE(parser.TryParse(json, state)) << parser.ErrorMessage;
  return state;
}

// The whole text is compared, so member names, their order and their defaults are all part of the
// format. Adding, moving or renaming a saved member means changing the expected text here.
TEST(DataSaveModel, NewRecordRendersExactly) {
  engine::testing::Harness h;  // wall clock 2026-01-05T09:00:00Z
  // Set before the record is built, because lastOnlineTime and the offline reward's lastUpdateTime
  // start at the current time. The 500 milliseconds check that a fraction is written without
  // trailing zeros, as ".5Z".
  h.SetWallClock(engine::DateTime(2026, 1, 5, 8, 15, 30, 500, engine::DateTimeKind::Utc));
  const PlayerStorageDataEntity state;
  // Several conventions are fixed here: a zero float keeps its fraction as 0.0, an unset time is
  // year 1 without a "Z", and texts without a default are null.
  const std::string expected =
      R"({"currencies":[],"items":[],"ownedCharacters":[],"DictClassEquipment":{},"ListUserEquipment":[],)"
      R"("lastOnlineTime":"2026-01-05T08:15:30.5Z","lastNextEnergyTime":0.0,"isOnMusic":true,)"
      R"("talentTree":{"hpTalentLevel":0,"atkTalentLevel":0,"defTalentLevel":0,"rankTalent":1,"countUp":0,)"
      R"("listRankclaimedRewards":{},"atkBonusRank":0,"defBonusRank":0,"totalHpBonus":0,"totalAtkBonus":0,)"
      R"("totalDefBonus":0,"totalMaxEnergyBonus":0,"nextStatsPrice":[]},"JourneyLevel":1,"currentPlayerMap":null,)"
      R"("Energy":60,"MaxEnergy":30,"EnergyMinMax":false,"power":0,"maxStackTimeBurning":5,"versionSave":-1,)"
      R"("Session":0,"timeWatchAds":0,"useLocalTime":false,"bonusMaxEnergy":0,"lastEnergyUpdate":"0001-01-01T00:00:00",)"
      R"("StateLockShop":0,"StateLockEquip":0,"StateLockTalent":0,"StateLockChest":0,"StateLockSquad":0,)"
      R"("numberPlayGame":0,"profile":{"userId":null,"email":null,"displayName":null,"avatarId":null,"role":0,)"
      R"("status":0},"playerInfo":{"playerName":null,"avatarId":null,"frameId":null,"titleId":null},)"
      R"("listPlayerItems":{},)"
      R"("listPlayerHeroSlots":{},"version":null,"dungeon":{"modes":[]},)"
      R"("shop":{"lastTimeGachaFreeEquipmentChest":"0001-01-01T00:00:00","lastTimeGachaFreeCharacterChest":"0001-01-01T00:00:00",)"
      R"("chestCounts":{},"chestGachaTimeCounts":{},"lastClaimDailyFree":"0001-01-01T00:00:00","dailyPacks":[],)"
      R"("freeChestsDatas":[],"chooseCountDatas":[]},"quests":{"dailyQuests":[],"dailyPoint":0,"weeklyPoint":0,)"
      R"("dailyClaimedMileStone":[],"weeklyClaimedMileStone":[]},)"
      R"("userStateOfflineReward":{"lastUpdateTime":"2026-01-05T08:15:30.5Z"},"tutorial":{"doneTutorials":null},)"
      R"("userItems":[]})";
  EXPECT_EQ(Render(state), expected);
}

TEST(DataSaveModel, PopulatedRecordRoundTrips) {
  engine::testing::Harness h;
  PlayerStorageDataEntity state;
  state.currencies.push_back({CurrencyId::coin, Currency(1500)});
  // Too large for 64 bits, so it is given as text and the amount must be kept with full precision
  // on the way out and back.
  state.currencies.push_back({CurrencyId::gem, Currency(std::string("1180591620717411303429"))});  // 2^70 + 5
  state.items.push_back({"potion", 3});
  PlayerCharacter hero;
  hero.id = "c1";
  hero.type = ShardType::Character;
  hero.characterName = CharacterName::Penguin;
  hero.stats = Stats();
  hero.stats->attackSpeed = 1.25f;
  state.ownedCharacters.push_back(hero);
  // Indexing creates the missing class entry and ring entry on the way, so nothing needs to be
  // inserted first.
  state.DictClassEquipment[ChampClass::Healer].DictEquipmentInChampion[EquipmentTypes::Ring].EquipmentID = "r1";
  state.talentTree->ClaimReward(3);
  state.talentTree->nextStatsPrice.push_back({UpType::DEF, 470, 2});
  state.currentPlayerMap = "map_1";
  state.versionSave = 7;
  state.lastNextEnergyTime = 1e20f;
  PlayerItemData item;
  item.userItemId = "u1";
  // 0.05 has no exact float form, so this checks that the written digits lead back to the same
  // float and the same text.
  item.mainStats.push_back({ItemStatTypes::CritChance, 0.05f});
  state.listPlayerItems.insert_or_assign("u1", item);
  PlayerHeroSlotData slot;
  slot.userCharacterId = "c1";
  slot.stats = Stats();
  slot.equipmentSlots[ItemTypes::Weapon1].configId = "gear";
  // Slot03 goes in before Slot01 on purpose: the map must keep insertion order, and a map sorted
  // by key would fail the order checks below.
  state.listPlayerHeroSlots.insert_or_assign(FormationSlots::Slot03, slot);
  state.listPlayerHeroSlots.insert_or_assign(FormationSlots::Slot01, PlayerHeroSlotData{});
  state.dungeon->GetMode(DungeonType::Forge).numberTicket = 4;
  state.shop->EarnChest(ChestID::character_rare_chest, 2);
  state.shop->lastClaimDailyFree = engine::DateTime(2025, 12, 31, 23, 59, 59, engine::DateTimeKind::Utc);
  state.tutorial->OnDone("Tut_01");
  state.quests->dailyQuests.push_back({"q1", 4, true});
  ServerItem chest;
  chest.type = ServerItemType::chest;
  chest.configId = "item_rare_chest";
  chest.rarity = ItemRarities::Epic;
  state.userItems.push_back(chest);

  const std::string json = Render(state);
  // The amount is written as a bare number rather than a quoted text, even at this size.
  EXPECT_NE(json.find(R"("amount":{"value":1180591620717411303429})"), std::string::npos);
  EXPECT_NE(json.find(R"("listPlayerHeroSlots":{"Slot03":{"star":0,"userCharacterId":"c1")"), std::string::npos);
  EXPECT_NE(json.find(R"("equipmentSlots":{"Weapon1":{"userItemId":null,"configId":"gear")"), std::string::npos);
  // HasHero is computed when writing and is true here because the slot has a userCharacterId. The
  // match also shows that Slot01 follows Slot03 in the text.
  EXPECT_NE(json.find(R"("HasHero":true},"Slot01":)"), std::string::npos);
  EXPECT_NE(json.find(R"("DictClassEquipment":{"Healer":{"DictEquipmentInChampion":{"Ring":)"), std::string::npos);
  EXPECT_NE(json.find(R"("chestCounts":{"character_rare_chest":2})"), std::string::npos);
  EXPECT_NE(json.find(R"("listRankclaimedRewards":{"3":true})"), std::string::npos);
  EXPECT_NE(json.find(R"("lastNextEnergyTime":1E+20)"), std::string::npos);
  EXPECT_NE(json.find(R"("type":2,)"), std::string::npos);  // enum values as numbers

  const auto back = Read(json);
  ASSERT_TRUE(back);
  // Comparing texts covers every written member at once, including those with no check of their
  // own.
  EXPECT_EQ(Render(*back), json);
  // Exact arithmetic after reading: ...429 minus 5 is ...424, which is 2^70. A value that had
  // passed through a double would have lost the 5.
  EXPECT_EQ(back->currencies[1].amount - Currency(5), Currency(std::string("1180591620717411303424")));
  std::vector<FormationSlots> order;
  for (const auto& [key, value] : back->listPlayerHeroSlots) order.push_back(key);
  EXPECT_EQ(order, (std::vector<FormationSlots>{FormationSlots::Slot03, FormationSlots::Slot01}));
  EXPECT_TRUE(back->listPlayerHeroSlots.at(FormationSlots::Slot03).HasHero());
  EXPECT_FALSE(back->listPlayerHeroSlots.at(FormationSlots::Slot01).HasHero());
  // The "Z" in the text has to bring back the Utc kind, not just the same clock reading.
  EXPECT_EQ(back->shop->lastClaimDailyFree.Kind(), engine::DateTimeKind::Utc);
}

// Texts without a default are null in the model: written as null, read from null or from text, and a null in
// the file is still null after a read and a write.
TEST(DataSaveModel, TextsWithoutDefaultStayNull) {
  engine::testing::Harness h;
  // The input mixes nulls, real texts and members left out altogether, spread over the nested
  // records, so each record type has to follow the same rule.
  const auto state = Read(
      R"({"items":[{"item_id":null,"owned_amount":2}],)"
      R"("ownedCharacters":[{"id":null,"userId":"","characterConfigId":"Rabbit"}],)"
      R"("DictClassEquipment":{"Healer":{"DictEquipmentInChampion":{"Ring":{"EquipmentID":null}}}},)"
      R"("profile":{"userId":null,"email":"a@b.c","displayName":""},"playerInfo":{"playerName":null},)"
      R"("quests":{"dailyQuests":[{"questId":null,"progress":1}]},)"
      R"("shop":{"dailyPacks":[{"packId":null,"isCanBuy":true}]},)"
      R"("listPlayerItems":{"u1":{"userItemId":null,"ItemId":"","itemName":null,"mainStats":null,"subStats":[]}},)"
      R"("userItems":[{"id":null,"userId":"","configId":null,"mainStats":null,"subStats":null}]})");
  ASSERT_TRUE(state);
  EXPECT_EQ(state->profile->email, "a@b.c");
  EXPECT_EQ(state->ownedCharacters.at(0).characterConfigId, "Rabbit");
  EXPECT_EQ(state->items.at(0).owned_amount, 2);

  const std::string json = Render(*state);
  // Only fragments are compared, since the rest of the record holds defaults. Note that subStats
  // was an empty list in the input and is written as null.
  for (const char* part : {
           R"("items":[{"item_id":null,"owned_amount":2}])",
           R"("ownedCharacters":[{"id":null,"userId":null,"characterConfigId":"Rabbit",)",
           R"("Ring":{"EquipmentID":null,)",
           R"("profile":{"userId":null,"email":"a@b.c","displayName":null,"avatarId":null,)",
           R"("playerInfo":{"playerName":null,"avatarId":null,"frameId":null,"titleId":null})",
           R"("dailyQuests":[{"questId":null,"progress":1,)",
           R"("dailyPacks":[{"packId":null,"isCanBuy":true}])",
           R"("u1":{"userItemId":null,"ItemId":null,"level":0,"itemName":null,)",
           R"("mainStats":null,"subStats":null})",
           R"("userItems":[{"id":null,"userId":null,"configId":null,)",
       }) {
    EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
  }
  // No member may be written as an empty text; a text without content is written as null.
  EXPECT_EQ(json.find(R"(":"")"), std::string::npos) << json;
  // A second read and write must change nothing, so the form reached after the first pass is
  // stable.
  EXPECT_EQ(Render(*Read(json)), json);
}

TEST(DataSaveModel, ReadingRules) {
  engine::testing::Harness h;
  // Map keys by member name or number; missing members keep defaults; null records stay null; HasHero ignored.
  const auto state = Read(
      R"({"listPlayerHeroSlots":{"Slot02":{"level":3,"HasHero":true},"1":{"level":4}},"quests":null,"unknown":5,)"
      R"("Energy":12})");
  ASSERT_TRUE(state);
  // "Slot02" and "1" are the same key, because that enum member has the value 1. The later entry
  // replaces the earlier one, so one slot remains with level 4 instead of 3.
  ASSERT_EQ(state->listPlayerHeroSlots.size(), 1u);
  EXPECT_EQ(state->listPlayerHeroSlots.at(FormationSlots::Slot02).level, 4);
  // The file claims HasHero is true, but the slot has no userCharacterId, and the value is derived
  // from that.
  EXPECT_FALSE(state->listPlayerHeroSlots.at(FormationSlots::Slot02).HasHero());
  // An explicit null clears the record, whereas profile, which the text does not mention, keeps
  // its default object. Code that reads a loaded save must therefore expect null records.
  EXPECT_EQ(state->quests, nullptr);
  ASSERT_TRUE(state->profile);
  EXPECT_EQ(state->Energy, 12);
  EXPECT_EQ(state->MaxEnergy, 30);

  JsonParser parser;
  std::shared_ptr<PlayerStorageDataEntity> bad;
  // One value of the wrong type rejects the whole text: the result stays null, with no partly
  // filled record, and the error is logged.
  EXPECT_FALSE(parser.TryParse(R"({"Energy":"lots"})", bad));
  EXPECT_EQ(bad, nullptr);
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Error parse "));
}

TEST(DataSaveModel, DungeonModesAndTickets) {
  engine::testing::Harness h;
  PlayerDungeon dungeon;
  // Asking an empty dungeon for one mode creates the entries for all three, with Creepy at index
  // 2.
  PlayerDungeonMode& creepy = dungeon.GetMode(DungeonType::Creepy);
  EXPECT_EQ(dungeon.modes.size(), 3u);
  // The equal addresses show that GetMode returns the stored element and not a copy, so changes
  // made through the reference reach the record.
  EXPECT_EQ(&creepy, &dungeon.modes[2]);

  // resetAgo is how far before the current time the last reset lies; resetMoves tells whether
  // reading the tickets should set that reset to now.
  struct Case {
    int tickets;
    engine::TimeSpan resetAgo;
    int want;
    bool resetMoves;
  };
  const Case cases[] = {
      {0, engine::TimeSpan(1, 0, 0, 0), 2, true},    // yesterday, empty: refilled
      {1, engine::TimeSpan(1, 0, 0, 0), 2, true},    // one left: refilled
      {3, engine::TimeSpan(1, 0, 0, 0), 3, false},   // more than one: left alone
      {0, engine::TimeSpan(0, 1, 0, 0), 0, false},   // reset earlier today: no refill
  };
  for (const auto& c : cases) {
    PlayerDungeonMode mode;
    mode.numberTicket = c.tickets;
    const auto now = engine::DateTime::UtcNow();
    // The refill depends on the calendar day and not on elapsed hours. The Harness clock starts at
    // 09:00, so one hour earlier is 08:00 on the same day; a start just after midnight would push
    // that row into yesterday.
    mode.lastResetTicket = now - c.resetAgo;
    // NumberTicket() is more than a getter: it refills to 2 when the last reset was on an earlier
    // day and at most one ticket is left.
    EXPECT_EQ(mode.NumberTicket(), c.want) << c.tickets;
    EXPECT_EQ(mode.lastResetTicket == now, c.resetMoves) << c.tickets;
    // A second read must give the same number, so a refill does not repeat or add up.
    EXPECT_EQ(mode.NumberTicket(), c.want) << "second read, " << c.tickets;
  }

  // OnDungeonWin takes the day that was played from this static battle, so it must be set before
  // the call. Here it is day 2 of Forge.
  PlayerData::battleInfo = std::make_shared<BattleInfo>(BattleMode::Dungeon, DungeonType::Forge, 2);
  PlayerDungeonMode& forge = dungeon.GetMode(DungeonType::Forge);
  forge.numberTicket = 2;
  forge.currentDayIndex = 2;
  forge.OnDungeonWin();
  // Reads the field and not NumberTicket(), which could refill it and hide the ticket that was
  // spent.
  EXPECT_EQ(forge.numberTicket, 1);
  // The played day equals currentDayIndex, so the win moves progress on from 2 to 3.
  EXPECT_EQ(forge.currentDayIndex, 3);
  forge.OnDungeonWin();  // day 2 again (a replay): no progress
  EXPECT_EQ(forge.currentDayIndex, 3);
  forge.EarnTicket(5);
  forge.OnSweepPreviousDayReward();
  // The replay and the sweep each cost a ticket as well: 1 - 1 + 5 - 1 = 4.
  EXPECT_EQ(forge.numberTicket, 4);
}

TEST(DataSaveModel, ShopTutorialAndTalentCounters) {
  PlayerShop shop;
  EXPECT_EQ(shop.GetChestCount(ChestID::item_normal_chest), 0);
  // Asking for the count of an unknown chest also adds an entry with zero, so even a lookup
  // changes the record that gets saved.
  EXPECT_TRUE(shop.chestCounts.contains(ChestID::item_normal_chest));
  shop.EarnChest(ChestID::item_rare_chest, 3);
  // A negative amount takes chests away: 3 - 1 = 2.
  shop.EarnChest(ChestID::item_rare_chest, -1);
  EXPECT_EQ(shop.GetChestCount(ChestID::item_rare_chest), 2);
  shop.OnGachaChest(ChestID::character_normal_chest);
  shop.OnGachaChest(ChestID::character_normal_chest);
  // Gacha counts are kept per chest, apart from the number of chests owned, so item_rare_chest
  // still has zero pulls although two are held.
  EXPECT_EQ(shop.GetChestGachaTimeCount(ChestID::character_normal_chest), 2);
  EXPECT_EQ(shop.GetChestGachaTimeCount(ChestID::item_rare_chest), 0);

  PlayerTutorial tutorial;
  EXPECT_FALSE(tutorial.IsDone("a"));
  // The list starts as null, and IsDone creates it, so a mere question changes how the tutorial
  // record is written.
  ASSERT_TRUE(tutorial.doneTutorials.has_value());
  tutorial.OnDone("a");
  tutorial.OnDone("a");
  // Finishing the same tutorial twice stores it twice, so the size of this list is not the number
  // of different tutorials done.
  EXPECT_EQ(tutorial.doneTutorials->size(), 2u);
  EXPECT_TRUE(tutorial.IsDone("a"));

  PlayerTalentTree talents;
  EXPECT_FALSE(talents.IsRewardClaimed(2));
  talents.ClaimReward(2);
  EXPECT_TRUE(talents.IsRewardClaimed(2));
  // Null means that no price is listed for this stat, so callers must check before they read the
  // price.
  EXPECT_EQ(talents.GetNextStatsPriceData(UpType::ATK), nullptr);
  talents.nextStatsPrice.push_back({UpType::ATK, 10, 1});
  talents.nextStatsPrice.push_back({UpType::ATK, 20, 2});
  ASSERT_NE(talents.GetNextStatsPriceData(UpType::ATK), nullptr);
  // With two entries for the same stat the first in the list wins, giving 10 and not 20.
  EXPECT_EQ(talents.GetNextStatsPriceData(UpType::ATK)->price, 10);
}

TEST(DataSaveModel, CountChestReadsTheRecordItIsCalledOn) {
  engine::testing::Harness h;
  PlayerStorageDataEntity other;
  auto chest = [](EChestType type, EChestRarity rarity, int amount) {
    ServerItem item;
    item.type = ServerItemType::chest;
    item.chestType = type;
    item.chestRarity = rarity;
    item.amount = amount;
    return item;
  };
  other.userItems = {chest(EChestType::item, EChestRarity::rare, 2), chest(EChestType::item, EChestRarity::rare, 3),
                     chest(EChestType::item, EChestRarity::normal, 7)};
  // Same chest type and rarity as the wanted chests but a different item type, so its 100 would
  // show up in the sum if only the chest fields were compared.
  ServerItem stone;
  stone.type = ServerItemType::stone;
  stone.chestType = EChestType::item;
  stone.chestRarity = EChestRarity::rare;
  stone.amount = 100;
  other.userItems.push_back(stone);
  // With the live list emptied, a count taken from PlayerData instead of the record would give 0
  // and fail.
  PlayerData::storageData->userItems.clear();  // the live state holds nothing
  // Amounts are summed, not entries: 2 + 3 = 5. The normal chest with 7 is left out for its
  // rarity.
  EXPECT_EQ(other.CountChest(EChestType::item, EChestRarity::rare), 5);
  EXPECT_EQ(other.CountChest(EChestType::character, EChestRarity::rare), 0);
}

TEST(DataSaveModel, BattleDescriptor) {
  const auto tutorial = BattleInfo::CreateTutorialBattle(2);
  EXPECT_TRUE(tutorial.IsTutorial());
  EXPECT_FALSE(tutorial.IsJourney());
  // The level passed in is kept as given, so subtracting one turns level 2 into the zero-based
  // index 1.
  EXPECT_EQ(tutorial.TutorialLevel() - 1, 1);
  EXPECT_EQ(tutorial.DungeonType(), DungeonType::Treasure);
  const BattleInfo journey(BattleMode::Journey, DungeonType::Treasure, 0);
  EXPECT_EQ(static_cast<int>(journey.Mode()), 0);
  // Outside a tutorial the level is 0, so the same subtraction gives -1, which must not be used as
  // an index.
  EXPECT_EQ(journey.TutorialLevel() - 1, -1);
  EXPECT_TRUE(journey.IsJourney());
  // A battle can be in Journey mode without journey data, so IsJourney() alone does not make this
  // pointer usable.
  EXPECT_EQ(journey.JourneyData(), nullptr);
}

}  // namespace
