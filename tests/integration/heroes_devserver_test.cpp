// The stand-in server's hero-slot rules: the places a filled slot gets, what a level-up costs and refuses, and
// a places body that is checked whole.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"

namespace {

using nlohmann::json;
using pallowin::devserver::DevServer;
using pallowin::devserver::RecordedRequest;

// Hands requests straight to the server object in the same process, so no socket or client is
// involved. A test posts a body through Post, looks at the reply's code, then reads the slots or
// the wallet back from StateJson to see what the request really changed. The fixture object, and
// with it the server's state, is built anew for each test, so the level-ups of one test do not
// drain the wallet of another.
class HeroesDevServer : public ::testing::Test {
 protected:
  // The returned json is the reply's body, so the tests read its code field and not an HTTP
  // status. A call whose argument travels in the query still sends a body, an empty object.
  json Post(const std::string& path, const json& body, const std::string& query = "") {
    RecordedRequest request;
    request.method = "POST";
    request.path = path;
    request.query = query;
    request.headers = {{"Authorization", "Bearer " + token}, {"Content-Type", "application/json"}};
    request.body = body.dump();
    return json::parse(server.HandleRequest(request).body);
  }
  json Slots() { return json::parse(server.StateJson())["player"]["dataStorage"]["heroSlots"]; }
  json Wallet() { return json::parse(server.StateJson())["player"]["dataStorage"]["currencies"]; }

  DevServer server;
  // Must stay below server: members are initialised in declaration order, and this one calls into
  // it.
  std::string token = server.IssueTokens().accessToken;
};

TEST_F(HeroesDevServer, FilledSlotsTakeTheLowestFreePlace) {
  // The sample player: Rabbit in slot 0 at place 0, Hamster in slot 2 at place 3.
  json reply = Post("/api/pallowin/equip/add-hero-slot",
                    json::array({{{"slotNumber", 0}, {"userCharacterId", "char-rabbit"}},
                                 {{"slotNumber", 2}, {"userCharacterId", "char-hamster"}},
                                 {{"slotNumber", 1}, {"userCharacterId", "char-cheetah"}},
                                 {{"slotNumber", 3}, {"userCharacterId", "char-penguin"}}}));
  // Listed heroes that already have a place keep it, so 0 and 3 are taken. Cheetah then gets 1 and
  // Penguin gets 2, the next free one below Hamster's 3.
  ASSERT_EQ(reply["code"], 20000) << reply;
  const json slots = Slots();
  EXPECT_EQ(slots[0]["placeInMap"], 0);
  EXPECT_EQ(slots[1]["placeInMap"], 1);
  EXPECT_EQ(slots[2]["placeInMap"], 3);
  EXPECT_EQ(slots[3]["placeInMap"], 2);

  // The list replaces the whole line-up: slot 0 is not named, so it is emptied and its place
  // becomes -1. Cheetah keeps place 1 although 0 is free now.
  reply = Post("/api/pallowin/equip/add-hero-slot", json::array({{{"slotNumber", 1}, {"userCharacterId", "char-cheetah"}}}));
  EXPECT_EQ(Slots()[0]["placeInMap"], -1) << "emptied";
  EXPECT_EQ(Slots()[1]["placeInMap"], 1);

  // Refused in turn: an id that is not a hero's, one slot named twice, and one hero put in two
  // slots.
  const json refused[] = {
      json::array({{{"slotNumber", 0}, {"userCharacterId", "shard-universal"}}}),
      json::array({{{"slotNumber", 0}, {"userCharacterId", "char-rabbit"}}, {{"slotNumber", 0}, {"userCharacterId", "char-fennec"}}}),
      json::array({{{"slotNumber", 0}, {"userCharacterId", "char-rabbit"}}, {{"slotNumber", 1}, {"userCharacterId", "char-rabbit"}}}),
  };
  for (const json& body : refused) {
    EXPECT_EQ(Post("/api/pallowin/equip/add-hero-slot", body)["code"], 40000) << body;
    EXPECT_EQ(Slots()[1]["userCharacterId"], "char-cheetah") << "unchanged";
  }
}

TEST_F(HeroesDevServer, LevelUpChargesByTheLevelAndRefusesBeforeTakingAnything) {
  // Each level costs 500 coin and 50 meat per started five levels; the sample wallet runs dry at level 8.
  for (int level = 1;; ++level) {
    const json before = Wallet();
    const json reply = Post("/api/pallowin/equip/upgrade-level", json::object(), "slotNumber=0");
    // The price follows the level being reached, rounded up in fives: level 4 to 5 gives 9 / 5 = 1
    // step, level 5 to 6 gives 10 / 5 = 2. At level 8 the next one needs 1000 coin and 100 meat.
    const long long steps = (level + 1 + 4) / 5;
    if (before["coin"].get<long long>() < 500 * steps || before["meat"].get<long long>() < 50 * steps) {
      EXPECT_EQ(reply["code"], 40002) << reply;
      EXPECT_EQ(Wallet(), before) << "nothing taken";
      EXPECT_EQ(Slots()[0]["level"], level);
      EXPECT_EQ(level, 8);
      break;
    }
    ASSERT_EQ(reply["code"], 20000) << "level " << level << ": " << reply;
    EXPECT_EQ(Wallet()["coin"], before["coin"].get<long long>() - 500 * steps);
    EXPECT_EQ(Wallet()["meat"], before["meat"].get<long long>() - 50 * steps);
    // Ends the otherwise endless loop if the wallet never runs dry.
    ASSERT_LT(level, 20);
  }
  EXPECT_EQ(Post("/api/pallowin/equip/upgrade-level", json::object(), "slotNumber=1")["code"], 40000) << "no hero";
}

TEST_F(HeroesDevServer, PlacesAreCheckedWholeBeforeAnyMoves) {
  // Slot 0's move to place 4 would be valid alone; place 9 in the second entry has to stop it too.
  json reply = Post("/api/pallowin/equip/set-place-in-map",
                    json::array({{{"slotNumber", 0}, {"placeNumber", 4}}, {{"slotNumber", 2}, {"placeNumber", 9}}}));
  EXPECT_EQ(reply["code"], 40000);
  EXPECT_EQ(Slots()[0]["placeInMap"], 0);
  // An entry with slot -1 is passed over without failing the body, and slot 0 still moves.
  reply = Post("/api/pallowin/equip/set-place-in-map",
               json::array({{{"slotNumber", -1}, {"placeNumber", 0}}, {{"slotNumber", 0}, {"placeNumber", 4}}}));
  EXPECT_EQ(reply["code"], 20000);
  EXPECT_EQ(Slots()[0]["placeInMap"], 4);
}

}  // namespace
