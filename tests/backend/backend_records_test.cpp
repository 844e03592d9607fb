/*
 * Checks how the backend records are read from and written to JSON. Read, Unreadable and Write
 * wrap the parser and serializer, and the tests feed them replies shaped like the server's and
 * compare fields or the exact text. The rules they hold in place are that keys match whatever
 * their case, missing keys leave defaults or null, enum values are accepted as a number or a name,
 * and a value of the wrong type makes the whole read fail. Most tests need no harness; the last
 * one uses it to control the clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "backend/Api/ApiResponseData.h"
#include "backend/Records/JourneyRecords.h"
#include "backend/Records/PathTableRecords.h"
#include "backend/Records/ServerRecords.h"
#include "backend/Records/ShopRecords.h"
#include "backend/Records/UserRecords.h"
#include "engine/json/Json.h"
#include "engine/testing/Harness.h"

using namespace OrvaneTeam;

namespace {

// Starts from a value-initialised record, so a field whose key is absent keeps its default. A
// parse failure is recorded with the error and the text, but the record is still returned, so
// tests assert on pointers and sizes before going into them.
template <class T>
T Read(const std::string& text) {
  T value{};
  std::string error;
  EXPECT_TRUE(engine::json::TryParse(text, value, error)) << error << "\n" << text;
  return value;
}

// Returns the verdict instead of asserting, so the calling line is the one reported when a bad
// text is accepted.
template <class T>
bool Unreadable(const std::string& text) {
  T value{};
  std::string error;
  return !engine::json::TryParse(text, value, error);
}

// The output is compact and has a fixed member order, which is what lets the tests compare it with
// whole strings.
template <class T>
std::string Write(const T& value) {
  std::string text;
  std::string error;
  EXPECT_TRUE(engine::json::TrySerialize(value, text, error)) << error;
  return text;
}

TEST(BackendRecords, EnvelopesMatchKeysIgnoringCaseAndKeepDefaults) {
  // "Code" and "MESSAGE" fill code and message, the unknown key "extra" is skipped, and the item
  // type is accepted both as 0 and as "ticket".
  const auto generic = Read<GenericServerCallback<std::vector<ServerItem>>>(
      R"({"Code":20000,"MESSAGE":"ok","data":[{"configId":"gem","type":0,"amount":5},{"configId":"Forge","type":"ticket","amount":1}],"extra":1})");
  EXPECT_EQ(generic.code, 20000);
  EXPECT_EQ(generic.message, "ok");
  ASSERT_EQ(generic.data.size(), 2u);
  EXPECT_EQ(generic.data[1].type, ServerItemType::ticket);

  const auto noData = Read<MessageUserDataCallback>(R"({"code":20000,"message":"m","userId":"u"})");
  EXPECT_FALSE(noData.data) << "a missing data key leaves data null";
  // Text in a number field is an error and is not turned into 0, so a malformed reply cannot pass
  // for one with code 0.
  EXPECT_TRUE(Unreadable<MessageCallback>(R"({"code":"abc"})"));
  EXPECT_TRUE(Unreadable<MessageCallback>("not json"));

  const auto afk = Read<AFKDataRespone>(
      R"({"code":20000,"data":{"rewards":[{"configId":"coin","amount":100}],"lastUpdateTime":"2026-01-04T08:00:00Z"}})");
  ASSERT_EQ(afk.data.rewards.size(), 1u);
  // The trailing Z makes this a UTC time, so the expected value is built with the Utc kind.
  EXPECT_EQ(afk.data.lastUpdateTime, engine::DateTime(2026, 1, 4, 8, 0, 0, engine::DateTimeKind::Utc));
}

// Balances need 64 bits: 2147483648 is one more than a signed 32-bit integer holds, and 5000000000
// is too large even for an unsigned one. Negative values are kept and not raised to 0, and writing
// the record gives back the same text.
TEST(BackendRecords, BalancesPast32BitsAreRead) {
  const auto wrapper = Read<CurrenciesWrapper>(R"({"coin":5000000000,"gem":2147483648,"meat":-1,"hammer":0})");
  EXPECT_EQ(wrapper.coin, 5000000000LL);
  EXPECT_EQ(wrapper.gem, 2147483648LL);
  EXPECT_EQ(wrapper.meat, -1);
  EXPECT_EQ(Write(wrapper), R"({"coin":5000000000,"gem":2147483648,"meat":-1,"hammer":0})");
}

TEST(BackendRecords, UserDataReply) {
  // A full sign-in reply. The profile appears twice, beside data and inside it, and the checks
  // below read the inner one. An empty lastEnergyUpdate must not make the reply unreadable.
  const auto reply = Read<MessageUserDataCallback>(R"({"code":20000,"message":"","userId":"u1",
    "profile":{"userId":"u1","displayName":"Ann","avatarId":"Rabbit"},
    "data":{"userId":"u1","profile":{"email":"a@b","displayName":"Ann","avatarId":"Rabbit","role":2,"status":1},
      "dataStorage":{"currencies":{"coin":10,"gem":20,"meat":30,"hammer":40},"items":[{"item_id":"x","owned_amount":3}],
        "heroSlots":[{"slotNumber":0,"userCharacterId":"c1","level":3,"star":1,"characterName":"Rabbit",
                      "stats":{"attack":12,"maxHp":100},"placeInMap":2,"power":9000000000,"itemSlots":{"Armor":{"userItemId":"i1"}}},
                     {"slotNumber":1,"userCharacterId":"","characterName":""}],
        "offers":[{"id":"o","offerType":3,"endTime":"2026-01-06T00:00:00Z","purchased":false}],
        "lastOnlineTime":"2026-01-05T08:00:00Z","isOnMusic":true,"journeyLevel":4,"energy":25,"power":123,
        "bonusMaxEnergy":5,"lastEnergyUpdate":"","numberPlayGame":2,"currentPlayerMap":"m","session":7,
        "userStateOfflineReward":{"lastUpdateTime":"2026-01-05T07:00:00Z"},"tutorial":null,"maxEnergy":30}}})");
  // Each level may be absent, so the whole chain is checked before it is dereferenced.
  ASSERT_TRUE(reply.data && reply.data->dataStorage && reply.data->profile);
  EXPECT_EQ(reply.data->profile->avatarId, "Rabbit");
  EXPECT_EQ(reply.data->profile->role, 2);
  const PlayerDataWrapper& state = *reply.data->dataStorage;
  ASSERT_TRUE(state.currencies);
  EXPECT_EQ(state.currencies->hammer, 40);
  ASSERT_EQ(state.heroSlots.size(), 2u);
  EXPECT_EQ(state.heroSlots[0].stats.attack, 12);
  // A hero's power is 64-bit too: 9000000000 would not fit in 32 bits.
  EXPECT_EQ(state.heroSlots[0].power, 9000000000LL);
  // Item slots are a map whose JSON keys are enum names, so "Armor" is looked up as
  // ItemTypes::Armor.
  EXPECT_EQ(state.heroSlots[0].itemSlots.TryGet(ItemTypes::Armor)->userItemId, "i1");
  // The second slot has no hero. Its id may be null as well as empty, so value_or lets both count
  // as empty.
  EXPECT_TRUE(state.heroSlots[1].characterName.empty() && state.heroSlots[1].userCharacterId.value_or("").empty());
  EXPECT_EQ(state.offers[0].offerType, 3);
  EXPECT_EQ(state.session, 7);
  // An explicit null is read the same way as a missing object.
  EXPECT_FALSE(state.tutorial);
  ASSERT_TRUE(state.userStateOfflineReward);
  // Read through a method that returns a DateTime, here the time the server sent. The last test
  // covers a record that the client creates itself.
  EXPECT_EQ(state.userStateOfflineReward->lastUpdateTime(),
            engine::DateTime(2026, 1, 5, 7, 0, 0, engine::DateTimeKind::Utc));
  // The same number is accepted as a gem balance above. Here it must fail, because wrapping would
  // turn it into a large negative energy.
  EXPECT_TRUE(Unreadable<PlayerDataWrapper>(R"({"energy":2147483648})")) << "a 32-bit field stays 32-bit";
}

TEST(BackendRecords, HeroSlotStarAndTalentRecords) {
  // The record is filled by position, so reordering its members would change what this initialiser
  // means as well as the text written.
  EXPECT_EQ(Write(StarUpWrapper{"h1", {{"m1", 1}}}), R"({"userCharacterId":"h1","resources":[{"userCharacterId":"m1","amount":1}]})");
  const auto talent = Read<BuyTalentCallback>(R"({"code":20000,"data":{
      "nextRankReport":{"newRank":3,"nextRankReward":[{"code":1,"oldValue":5,"bonusValue":2,"newValue":7}]},
      "currencies":{"coin":1,"gem":2,"meat":3,"hammer":4},
      "userTalent":{"hpTalentLevel":1,"listRankClaimedRewards":{"1":true,"2":false},"COUNDEFBONUSRANKTUP":6,"totalMaxEnergyBonus":2},
      "nextStatsPrice":[{"stat":2,"price":100,"bonus":5}],"rewardMidLevelTalent":[{"type":"MaxEnergy","amount":1}],
      "heroSlots":[],"maxEnergy":0}})");
  ASSERT_TRUE(talent.data && talent.data->userTalent && talent.data->nextRankReport);
  // The key arrives in capitals, yet it must still match letter for letter, so the member's
  // unusual spelling is part of the wire format and cannot be tidied up.
  EXPECT_EQ(talent.data->userTalent->coundefBonusRanktUp, 6);
  // The JSON keys "1" and "2" become integers. TryGet returns a pointer, so the value is
  // dereferenced: rank 2 is present in the map and holds false.
  EXPECT_EQ(*talent.data->userTalent->listRankClaimedRewards.TryGet(2), false);
  // Numbers map to the enum by value: code 1 is ATK, and stat 2 on the next line is DEF.
  EXPECT_EQ(talent.data->nextRankReport->nextRankReward[0].code, UpType::ATK);
  EXPECT_EQ(talent.data->nextStatsPrice[0].stat, UpType::DEF);
  EXPECT_EQ(talent.data->rewardMidLevelTalent[0].type, RewardTalentType::MaxEnergy);

  const auto star = Read<StarCallBackData>(
      R"({"code":20000,"data":{"heroSlot":[{"slotNumber":2}],"character":[{"id":"c","characterName":3,"star":2}]}})");
  ASSERT_TRUE(star.data);
  // The character is given here as the number 3. The shop reply further down names its character
  // as text, and both forms must work.
  EXPECT_EQ(star.data->character[0].characterName, CharacterName::Rabbit);
  const auto upgrade = Read<MessageUpgradeSlotCallback>(R"({"code":20000,"data":{"heroSlot":[]}})");
  ASSERT_TRUE(upgrade.data);
  EXPECT_FALSE(upgrade.data->currencies) << "a missing wallet stays none";
}

// The rarity, talent-rank and quest tables of the configuration are records, not raw JSON.
TEST(BackendRecords, ServerConfigurationTables) {
  // The two daily quests differ on purpose: the first uses capitalised keys and a numeric quest
  // key, the second lower-case keys and a named one. The second also leaves out its name and
  // reward, which must not make the reply unreadable.
  const auto init = Read<MessageInitUserDataCallback>(R"({"code":20000,"data":{"config":{
      "rarities":[{"id":"Epic","numberOfStats":3,"minBasePercent":0.1,"maxBasePercent":0.25}],
      "talentTrees":[{"id":"r1","name":"Bronze","nameRank":"I","rankPoint":5,"hpAddFor1Lv":3,"typeBar":1,
                      "rewards":[{"currency":"gem","amount":20}]}],
      "quests":{"dailyQuests":[{"Id":"q1","Name":"Log in","Description":"d","Require":1,"Reward":10,"Key":5},
                               {"id":"q2","require":3,"key":"OpenHeroChest"}],
                "DailyQuestMarkPoint":[{"Point":40,"Rewards":[{"configId":"gem","type":0,"amount":5}]}]}}}})");
  ASSERT_TRUE(init.data && init.data->config);
  const InitUserConfigWrapper& config = *init.data->config;
  // A table can be absent altogether, so its presence is checked before its size.
  ASSERT_TRUE(config.rarities && config.rarities->size() == 1u);
  EXPECT_EQ(config.rarities->at(0).numberOfStats, 3);
  EXPECT_FLOAT_EQ(config.rarities->at(0).maxBasePercent, 0.25f);
  ASSERT_TRUE(config.talentTrees && config.talentTrees->size() == 1u);
  const TalentTreeWrapper& rank = config.talentTrees->at(0);
  EXPECT_EQ(rank.rankPoint, 5);
  EXPECT_EQ(rank.typeBar, TypeProgressBar::Finish);
  ASSERT_EQ(rank.rewards.size(), 1u);
  EXPECT_EQ(rank.rewards[0].amount, 20);
  ASSERT_TRUE(config.quests);
  ASSERT_EQ(config.quests->dailyQuests.size(), 2u);
  // Key 5 in the reply is ClaimIdleReward, so the order of the enum has to stay in step with the
  // server.
  EXPECT_EQ(config.quests->dailyQuests[0].Key, QuestKey::ClaimIdleReward);
  EXPECT_EQ(config.quests->dailyQuests[0].Reward, 10u);
  EXPECT_EQ(config.quests->dailyQuests[1].Id, "q2") << "lower-case keys fill the capitalised ones";
  EXPECT_EQ(config.quests->dailyQuests[1].Key, QuestKey::OpenHeroChest);
  ASSERT_EQ(config.quests->DailyQuestMarkPoint.size(), 1u);
  EXPECT_EQ(config.quests->DailyQuestMarkPoint[0].Point, 40u);
  EXPECT_EQ(config.quests->DailyQuestMarkPoint[0].Rewards.at(0).amount, 5);
  // A missing list inside a table that is present is empty, not null, so it can be looped over
  // without a check.
  EXPECT_TRUE(config.quests->WeeklyQuestMarkPoint.empty());
  // Searching backwards from position 0 can match only at the start, so this tests a prefix. It
  // shows that keys are written with the member's own capitals, whatever case they were read in.
  EXPECT_EQ(Write(*config.quests).rfind(R"({"dailyQuests":[{"Id":"q1","Name":"Log in",)", 0), 0u);

  // A table of the wrong shape makes the reply unreadable rather than half read.
  EXPECT_TRUE(Unreadable<MessageInitUserDataCallback>(
      R"({"code":20000,"data":{"config":{"quests":{"dailyQuests":[{"Require":"many"}]}}}})"));
}

TEST(BackendRecords, ServerConfiguration) {
  // A default configuration has none of these tables, so code that uses one has to check that it
  // was sent.
  const InitUserConfigWrapper empty;
  EXPECT_FALSE(empty.encounters || empty.quests || empty.shopGuild || empty.stoneConfig || empty.dungeonConfig);

  // The sections include values that might break a strict reader: a skill of unknown kind, a
  // quests object holding just an unfamiliar key, and an event id in capitals. None of them may
  // cost the rest of the reply.
  const auto init = Read<MessageInitUserDataCallback>(R"({"code":20000,"data":{"config":{
      "stoneConfig":{"blue":{"id":"blue","type":0},"red":{"id":"red","type":"red_stone"}},
      "shopGuild":{"dailyItems":[{"id":"d1","item":{"configId":"gem","amount":5},"maxAmountToBuy":2,"price":4000000000}]},
      "gameIdleReward":{"goldReward":{"baseReward":10,"rewardPerStageMin":0.5,"rewardPerStageMax":1.25},"starAppear":[{"starCount":1}]},
      "dungeonConfig":{"forgeDungeon":{"monster_strength_rate":1.5}},
      "skills":[{"kind":"NoSuchKind","name":"Fireball","cooldownTime":2.5,"skillTargetType":"nearest_enemy"},{"name":"Heal"}],"quests":{"daily":[]},
      "currencies":[{"id":1,"name":"Gem"}]},
    "eventSystem":[{"eventId":"EVENT_SEVENDAY","data":"{\"dayToClaim\":2}","lastClaimTime":"2026-01-04T00:00:00Z"},
                   {"eventId":"halloween"}]}})");
  ASSERT_TRUE(init.data && init.data->config);
  const InitUserConfigWrapper& config = *init.data->config;
  ASSERT_TRUE(config.stoneConfig);
  EXPECT_EQ(config.stoneConfig->size(), 2u);
  // The stone table is a map keyed by text, and its type is given once as the number 0 and once by
  // name.
  EXPECT_EQ(config.stoneConfig->TryGet("red")->type, EStoneType::red_stone);
  ASSERT_TRUE(config.shopGuild);
  EXPECT_EQ(config.shopGuild->dailyItems[0].Id, "d1") << "lower-case keys fill the capitalised ones";
  // 4000000000 is above the signed 32-bit limit of 2147483647 and must not come out negative.
  EXPECT_EQ(config.shopGuild->dailyItems[0].price, 4000000000u);
  EXPECT_TRUE(config.shopGuild->weeklyItems.empty());
  EXPECT_DOUBLE_EQ(config.gameIdleReward->goldReward->rewardPerStageMax, 1.25);
  EXPECT_FLOAT_EQ(config.dungeonConfig->forgeDungeon.monster_strength_rate, 1.5f);
  // The creepy dungeon is not in the reply. It is a plain member, so it exists with an empty list
  // of days instead of being null.
  EXPECT_TRUE(config.dungeonConfig->creepyDungeon.days.empty());
  ASSERT_EQ(config.skills->size(), 2u) << "an unknown kind is still read";
  EXPECT_EQ((*config.skills)[0].name, "Fireball");
  EXPECT_FLOAT_EQ((*config.skills)[0].cooldownTime, 2.5f);
  EXPECT_EQ((*config.skills)[0].skillTargetType, OrvaneTeam::SkillTargetTypes::nearest_enemy);
  // The skill after the unknown one is read in full, so the odd entry neither ends the list nor
  // shifts it.
  EXPECT_EQ((*config.skills)[1].name, "Heal");
  // This table is missing from the reply, and reading the others must not create it.
  EXPECT_FALSE(config.encounters);

  ASSERT_EQ(init.data->eventSystem.size(), 2u);
  // Event ids match whatever their case. An id with no enum value, such as "halloween", gives none
  // instead of an error, so a new event on the server does not break the reply.
  EXPECT_EQ(init.data->eventSystem[0].eventType(), EventData::EventTypes::event_sevenday);
  EXPECT_EQ(init.data->eventSystem[1].eventType(), EventData::EventTypes::none);
  // The numeric form is accepted as text too, so "1" gives the same event as its name.
  EXPECT_EQ(EventData::ParseEventTypes("1"), EventData::EventTypes::event_sevenday);
  const auto login = Read<EventLogin7Days>(
      R"({"dayToClaim":2,"claimedDays":{"1":1},"reward":[{"day":1,"data":[{"type":0,"value":5}]}],"priceClaimSft":3})");
  // The days are integer keys in memory but strings in JSON, where object keys are always strings.
  // The next line checks that they are written back as "1".
  EXPECT_EQ(*login.claimedDays.TryGet(1), 1);
  EXPECT_EQ(Write(login).find(R"("claimedDays":{"1":1})") != std::string::npos, true);
}

TEST(BackendRecords, ShopRecords) {
  // Enum values are written as numbers, and for the amount the number is the quantity itself: ten
  // goes out as 10.
  EXPECT_EQ(Write(ShopOpenChestSender{EChestType::item, EChestRarity::rare, EOpenChestAmount::ten, false}),
            R"({"chestType":1,"chestRarity":1,"amount":10,"isInTutorial":false})");
  // Missing optional values are written as null, so the purchase token and package name keep their
  // keys in the body.
  EXPECT_EQ(Write(ShopBuyPackSender{PlatformType::googleStore, "daily_free", std::nullopt, std::nullopt}),
            R"({"store":0,"productId":"daily_free","purchaseToken":null,"packageName":null})");
  EXPECT_EQ(Write(ShopChooseItemSender{EChestType::character, "Rabbit"}), R"({"type":0,"configId":"Rabbit"})");
  const auto info = Read<ApiResponseData<GetInfoShopData>>(R"({"code":20000,"data":{
      "currencies":{"coin":1,"gem":2,"meat":3,"hammer":4},"chest":[{"id":"c","type":2,"amount":3,"chestType":1}],
      "chooseCount":[{"type":1,"chestRarity":1,"count":7,"canOpen":1}],"pityCount":[{"chestType":0,"count":2}],
      "freeChests":[{"chestType":0,"chestRarity":0,"isFree":true}],"dailyPacks":[{"packId":"p","isCanBuy":true}]}})");
  // type and chestType are separate enums in the same entry: type 2 means the inventory item is a
  // chest, and chestType 1 says which sort.
  EXPECT_EQ(info.data.chest[0].type, EInventoryType::chest);
  EXPECT_EQ(info.data.chooseCount[0].count, 7);
  EXPECT_TRUE(info.data.freeChests[0].isFree);
  // Read without the code and data envelope. Type 4 is Weapon1, rarity 3 is Epic, and the
  // character is given by name.
  const auto opened = Read<ShopOpenChestData>(R"({"currentCurrencies":{"gem":1},
      "receiveItems":[{"name":"Sword","itemType":4,"mainStats":[{"statType":0,"statValue":1.5}],"id":"u1","itemRarity":3}],
      "receiveCharacters":[{"characterName":"Cat"}]})");
  EXPECT_TRUE(opened.freeChests.empty());
  EXPECT_EQ(opened.receiveItems[0].itemType, ItemTypes::Weapon1);
  EXPECT_EQ(opened.receiveItems[0].itemRarity, ItemRarities::Epic);
  EXPECT_EQ(opened.receiveCharacters[0].characterName, CharacterName::Cat);
  EXPECT_EQ(Read<ShopBuyPackData>(R"({"energy":0})").energy, 0);
}

TEST(BackendRecords, JourneyProfileAndWalletRecords) {
  // The default tutorialIndex is 0, which is also what the first tutorial battle sends in the
  // endpoint tests. An ordinary battle sends -1, so whoever fills in this request has to set the
  // index.
  EXPECT_EQ(Write(JourneyStartRequest{}), R"({"type":0,"dungeonType":0,"tutorialIndex":0})");
  // The number of days comes from the event list, so an empty list gives 0.
  EXPECT_EQ(Read<JourneyStartResponse>(R"({"journeyId":"j","events":[]})").TotalDays(), 0);
  EXPECT_EQ(Write(GPGSAuthCodeSender{"code"}), R"({"serverAuthCode":"code"})");
  const auto wallet = Read<UserWalletInfo>(R"({"userId":"u","walletAddress":{"futurepass":"0x1","EOA":"0x2"}})");
  ASSERT_TRUE(wallet.walletAddress);
  EXPECT_EQ(*wallet.walletAddress->TryGet(EWalletType::eoa), "0x2");
  // "EOA" was accepted in capitals but is written in the enum's own spelling, with the entries
  // still in the order they were read.
  EXPECT_EQ(Write(wallet), R"({"userId":"u","walletAddress":{"futurepass":"0x1","eoa":"0x2"}})");
  // For a string payload, null becomes an empty string and a plain value such as true becomes its
  // text, while an array is refused.
  EXPECT_EQ(Read<ApiResponseData<std::string>>(R"({"code":20000,"data":null})").data, "");
  EXPECT_TRUE(Unreadable<ApiResponseData<std::string>>(R"({"code":20000,"data":[1]})"));
  EXPECT_EQ(Read<ApiResponseData<std::string>>(R"({"code":20000,"data":true})").data, "true");
}

TEST(BackendRecords, OfflineRewardCreatedByTheClientStartsNow) {
  // Created before the record because it controls the clock. No time passes between the two reads,
  // so the times can be compared for exact equality; with a running clock they could differ.
  engine::testing::Harness h;
  const UserStateOfflineReward fresh;
  EXPECT_EQ(fresh.lastUpdateTime(), engine::DateTime::UtcNow());
}

}  // namespace
