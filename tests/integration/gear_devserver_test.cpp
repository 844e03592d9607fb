// The stand-in server's gear and star rules: equipping and swapping, quick equip, item upgrades and their price,
// dismantling, and star-up and star-down by the recipes, each refusing before anything changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"

namespace {

using nlohmann::json;
using pallowin::devserver::DevServer;
using pallowin::devserver::DevServerOptions;
using pallowin::devserver::RecordedRequest;

// The sample fixtures with a richer wallet.
DevServerOptions RichPlayer() {
  // The lambda runs once, on the first call, and later cases in the same process reuse the folder.
  // Each case expects the same starting numbers, so no case may edit these files.
  static const std::filesystem::path dir = [] {
    // One folder per test process: ctest runs the cases side by side.
    const auto out = std::filesystem::temp_directory_path() / ("gear_devserver_fixtures_" + std::to_string(::getpid()));
    // A process id can come round again, and the copy below has no overwrite option, so it would
    // fail on files left by an earlier run.
    std::filesystem::remove_all(out);
    std::filesystem::copy(DevServerOptions::DefaultFixturesDir(), out, std::filesystem::copy_options::recursive);
    std::ifstream in(out / "player.json");
    json player = json::parse(in);
    // The same file is opened for writing below, so the reader is closed first.
    in.close();
    // This replaces the whole currencies object, so a currency not listed here is gone from the
    // sample. The prices in the cases are worked out from 350 hammer, which is meant to run out
    // before 1000 coin does.
    player["dataStorage"]["currencies"] = {{"coin", 1000}, {"gem", 0}, {"meat", 0}, {"hammer", 350}};
    // shardCount includes the hero itself, so 2 means Shiba plus one copy to spend.
    for (json& hero : player["characters"])
      if (hero["id"] == "char-shiba") hero["shardCount"] = 2;
    // The temporary stream is destroyed at the end of the statement, which flushes the file before
    // a server reads it.
    std::ofstream(out / "player.json") << player.dump();
    return out;
  }();
  DevServerOptions options;
  options.fixturesDir = dir;
  return options;
}

// The server is never started: requests are handed straight to HandleRequest, so no port or
// network is involved. Each case gets a new server and with it the fixture's starting state.
class GearDevServer : public ::testing::Test {
 protected:
  // The query is passed without a question mark, and a call that needs only a query still sends an
  // empty JSON object. Just the body is returned, so the cases judge a reply by its "code" field
  // and not by the HTTP status.
  json Post(const std::string& path, const json& body, const std::string& query = "") {
    RecordedRequest request;
    request.method = "POST";
    request.path = path;
    request.query = query;
    request.headers = {{"Authorization", "Bearer " + token}, {"Content-Type", "application/json"}};
    request.body = body.dump();
    return json::parse(server.HandleRequest(request).body);
  }
  // Returns a parsed copy of the whole player record, so comparing one taken before with one taken
  // after shows whether a refused request changed anything.
  json State() { return json::parse(server.StateJson())["player"]; }
  json Slot(int n) { return State()["dataStorage"]["heroSlots"][n]; }
  json Wallet() { return State()["dataStorage"]["currencies"]; }
  // The record is kept in a local because looping over a member of a temporary would leave the
  // loop with a dangling reference. An unknown id gives a json null, which the dismantling case
  // checks for.
  json Item(const std::string& id) {
    const json state = State();
    for (const json& item : state["equipment"])
      if (item["id"] == id) return item;
    return nullptr;
  }
  // Shards such as "shard-universal" are entries in the same list, so their counts are read
  // through here as well.
  json Hero(const std::string& id) {
    const json state = State();
    for (const json& hero : state["characters"])
      if (hero["id"] == id) return hero;
    return nullptr;
  }

  DevServer server{RichPlayer()};
  // Initialised from the server, so it must stay declared after it.
  std::string token = server.IssueTokens().accessToken;
};

TEST_F(GearDevServer, EquipMovesAWornItemAndAnswersBothSlotsWithTheirGear) {
  // The sample: the Rare helmet is worn by slot 2 (Hamster); Rabbit in slot 0 wears the sword.
  json reply = Post("/api/pallowin/equip/equip-item", {{"userItemId", "item-helmet-1"}, {"heroSlotNumber", 0}, {"itemSlotEnum", 1}});
  ASSERT_EQ(reply["code"], 20000) << reply;
  // Both changed slots come back, the one that received the helmet first and the one that lost it
  // second.
  ASSERT_EQ(reply["data"].size(), 2u);
  EXPECT_EQ(reply["data"][0]["slotNumber"], 0);
  EXPECT_EQ(reply["data"][0]["itemSlots"]["Helmet"],
            (json{{"userItemId", "item-helmet-1"}, {"itemConfigId", "gear_helmet_01"}, {"level", 2}, {"rarity", 2}}));
  EXPECT_EQ(reply["data"][1]["slotNumber"], 2);
  EXPECT_FALSE(reply["data"][1]["itemSlots"].contains("Helmet"));
  // The link is stored twice, as heroSlot on the item and as an entry in the slot, so both sides
  // are checked after the move.
  EXPECT_EQ(Item("item-helmet-1")["heroSlot"], 0);
  EXPECT_FALSE(Slot(2)["itemSlots"].contains("Helmet"));

  // The second helmet takes the first one's place, which comes off.
  reply = Post("/api/pallowin/equip/equip-item", {{"userItemId", "item-helmet-2"}, {"heroSlotNumber", 0}, {"itemSlotEnum", 1}});
  ASSERT_EQ(reply["code"], 20000);
  EXPECT_EQ(Item("item-helmet-1")["isEquipped"], false);
  EXPECT_TRUE(Item("item-helmet-1")["heroSlot"].is_null());

  // Each row pairs a body with its expected code: an unknown item gives 40004, the other bad
  // requests 40000. One snapshot serves all rows, since none may change the record.
  const json before = State();
  const std::pair<json, int> refused[] = {
      {{{"userItemId", "nope"}, {"heroSlotNumber", 0}, {"itemSlotEnum", 1}}, 40004},
      {{{"userItemId", "item-ring-1"}, {"heroSlotNumber", 0}, {"itemSlotEnum", 1}}, 40000},  // wrong kind
      {{{"userItemId", "item-ring-1"}, {"heroSlotNumber", 1}, {"itemSlotEnum", 3}}, 40000},  // empty slot
      {{{"userItemId", "item-ring-1"}, {"heroSlotNumber", 7}, {"itemSlotEnum", 3}}, 40000},
  };
  for (const auto& [body, code] : refused) EXPECT_EQ(Post("/api/pallowin/equip/equip-item", body)["code"], code) << body;
  EXPECT_EQ(State(), before);
}

TEST_F(GearDevServer, QuickEquipFillsOnlyTheEmptyKindsWithFreeItems) {
  // Rabbit already wears the sword, so that kind must keep it while the other five are filled,
  // which makes six in all.
  json reply = Post("/api/pallowin/equip/quick-equip-item", json::object(), "slotIndex=0");
  ASSERT_EQ(reply["code"], 20000) << reply;
  const json gear = Slot(0)["itemSlots"];
  EXPECT_EQ(gear["Weapon1"]["userItemId"], "item-sword-1");
  EXPECT_EQ(gear["Armor"]["userItemId"], "item-armor-1");
  EXPECT_EQ(gear["Helmet"]["userItemId"], "item-helmet-2") << "the helmet worn by slot 2 stays there";
  EXPECT_EQ(gear.size(), 6u);
  EXPECT_EQ(Slot(2)["itemSlots"]["Helmet"]["userItemId"], "item-helmet-1");
  // Slot 1 holds no hero, so there is nobody to equip.
  EXPECT_EQ(Post("/api/pallowin/equip/quick-equip-item", json::object(), "slotIndex=1")["code"], 40000);
}

TEST_F(GearDevServer, AnItemUpgradeCostsFiftyPerLevelPlusFiftyOfCoinAndHammer) {
  // The sword is at level 1: 100 coin and 100 hammer.
  json reply = Post("/api/pallowin/equip/upgrade-item", json::object(), "userItemId=item-sword-1");
  ASSERT_EQ(reply["code"], 20000) << reply;
  EXPECT_EQ(reply["data"]["item"]["level"], 2);
  // The price is 50 * level + 50 in each currency: at level 1 that is 100, so 1000 coin becomes
  // 900 and 350 hammer becomes 250.
  EXPECT_EQ(reply["data"]["currencies"]["coin"], 900);
  EXPECT_EQ(reply["data"]["currencies"]["hammer"], 250);
  // The slot carries its own copy of the level, which has to follow the item.
  EXPECT_EQ(Slot(0)["itemSlots"]["Weapon1"]["slotItemLevel"], 2);
  // Level 2 costs 150, level 3 200: the hammer runs out after one more.
  EXPECT_EQ(Post("/api/pallowin/equip/upgrade-item", json::object(), "userItemId=item-sword-1")["code"], 20000);
  // After paying 150 the wallet has 750 coin but only 100 hammer, short of the 200 that level 3
  // costs, so the next call must fail on hammer alone.
  const json wallet = Wallet();
  EXPECT_EQ(Post("/api/pallowin/equip/upgrade-item", json::object(), "userItemId=item-sword-1")["code"], 40002);
  EXPECT_EQ(Wallet(), wallet) << "nothing taken";
  EXPECT_EQ(Item("item-sword-1")["level"], 3);
}

TEST_F(GearDevServer, UpgradeAllRaisesWornItemsInSlotOrderWhileTheWalletLasts) {
  ASSERT_EQ(Post("/api/pallowin/equip/equip-item", {{"userItemId", "item-armor-1"}, {"heroSlotNumber", 0}, {"itemSlotEnum", 0}})["code"], 20000);
  ASSERT_EQ(Post("/api/pallowin/equip/equip-item", {{"userItemId", "item-ring-1"}, {"heroSlotNumber", 0}, {"itemSlotEnum", 3}})["code"], 20000);
  // Armor, Ring, Weapon1 at level 1 cost 100 each; 350 hammer pays all three.
  json reply = Post("/api/pallowin/equip/upgrade-all-slots", json::object(), "slotIndex=0");
  ASSERT_EQ(reply["code"], 20000) << reply;
  // The order of the items in the reply is part of what is checked, so the ids are collected as
  // they come.
  std::vector<std::string> order;
  for (const json& item : reply["data"]["items"]) order.push_back(item["id"]);
  EXPECT_EQ(order, (std::vector<std::string>{"item-armor-1", "item-ring-1", "item-sword-1"}));
  EXPECT_EQ(Wallet()["hammer"], 50);
  // All three items are now at level 2 and cost 150 each, so the remaining 50 hammer cannot pay
  // for even one and the call is refused. An empty slot is a different error, 40000.
  EXPECT_EQ(Post("/api/pallowin/equip/upgrade-all-slots", json::object(), "slotIndex=0")["code"], 40002);
  EXPECT_EQ(Post("/api/pallowin/equip/upgrade-all-slots", json::object(), "slotIndex=1")["code"], 40000);
}

TEST_F(GearDevServer, DismantlingTakesTheItemOffAndPaysHammers) {
  // This helmet is worn by slot 2, so removing the item must also clear the slot's entry.
  json reply = Post("/api/pallowin/equip/disintegrate", {{"userItemId", "item-helmet-1"}, {"amount", 1}});
  ASSERT_EQ(reply["code"], 20000) << reply;
  EXPECT_TRUE(Item("item-helmet-1").is_null());
  EXPECT_FALSE(Slot(2)["itemSlots"].contains("Helmet"));
  EXPECT_EQ(Wallet()["hammer"], 380);  // level 2 pays 30
  EXPECT_EQ(Post("/api/pallowin/equip/disintegrate", {{"userItemId", "item-helmet-1"}, {"amount", 1}})["code"], 40004);
}

TEST_F(GearDevServer, StarUpSpendsTheRecipeAndStarDownGivesItBack) {
  // Star 0 takes one copy; the sample Rabbit has two shards (itself and one copy).
  json reply = Post("/api/pallowin/equip/upgrade-star",
                    {{"userCharacterId", "char-rabbit"}, {"resources", {{{"userCharacterId", "char-rabbit"}, {"amount", 1}}}}});
  ASSERT_EQ(reply["code"], 20000) << reply;
  EXPECT_EQ(Hero("char-rabbit")["star"], 1);
  // One of the two shards was spent and the hero itself stays, leaving 1.
  EXPECT_EQ(Hero("char-rabbit")["shardCount"], 1);
  // The hero slot keeps its own copy of the star, which must rise with the hero's.
  EXPECT_EQ(Slot(0)["star"], 1);
  EXPECT_TRUE(reply["data"]["character"].is_array());

  // Star 1 needs another copy: refused, nothing spent.
  const json before = State();
  EXPECT_EQ(Post("/api/pallowin/equip/upgrade-star",
                 {{"userCharacterId", "char-rabbit"}, {"resources", {{{"userCharacterId", "char-rabbit"}, {"amount", 1}}}}})["code"],
            40002);
  // An empty resource list does not meet the recipe, which is a bad request (40000), whereas
  // naming a copy the player lacks is a shortage (40002).
  EXPECT_EQ(Post("/api/pallowin/equip/upgrade-star", {{"userCharacterId", "char-rabbit"}, {"resources", json::array()}})["code"], 40000);
  EXPECT_EQ(State(), before);

  reply = Post("/api/pallowin/equip/downgrade-star", json::object(), "userCharacterId=char-rabbit");
  ASSERT_EQ(reply["code"], 20000) << reply;
  EXPECT_EQ(Hero("char-rabbit")["star"], 0);
  EXPECT_EQ(Hero("char-rabbit")["shardCount"], 2);
  // Back at star 0 there is no star left to give back.
  EXPECT_EQ(Post("/api/pallowin/equip/downgrade-star", json::object(), "userCharacterId=char-rabbit")["code"], 40000);
}

TEST_F(GearDevServer, RandomMaterialsMustBeShardsOfTheRecipesStar) {
  // Shiba is at star 2 with one copy: the recipe takes one copy and one star-0 shard.
  auto body = [](std::vector<std::string> picks) {
    // The outer braces make this an array holding one object, the copy of Shiba that each attempt
    // includes, so the picks can be appended to it.
    json resources = {{{"userCharacterId", "char-shiba"}, {"amount", 1}}};
    for (const std::string& id : picks) resources.push_back({{"userCharacterId", id}, {"amount", 1}});
    return json{{"userCharacterId", "char-shiba"}, {"resources", resources}};
  };
  const json before = State();
  // Besides the copy, exactly one star-0 shard fits. The rows try another hero, a shard of the
  // wrong star, one shard too many and none at all.
  const std::vector<std::string> refused[] = {{"char-fennec"}, {"shard-star1"}, {"shard-universal", "shard-universal"}, {}};
  for (const auto& picks : refused)
    EXPECT_EQ(Post("/api/pallowin/equip/upgrade-star", body(picks))["code"], 40000) << body(picks);
  EXPECT_EQ(State(), before);
  ASSERT_EQ(Post("/api/pallowin/equip/upgrade-star", body({"shard-universal"}))["code"], 20000);
  EXPECT_EQ(Hero("char-shiba")["star"], 3);
  // The copy is spent, 2 down to 1, along with one universal shard, which leaves 4 of those.
  EXPECT_EQ(Hero("char-shiba")["shardCount"], 1);
  EXPECT_EQ(Hero("shard-universal")["shardCount"], 4);
}

}  // namespace
