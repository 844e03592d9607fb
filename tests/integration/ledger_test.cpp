// The ledger: a long session of the scripted player with a new player against the in-process stand-in (the
// tutorial, the home tours, the shop, the guild, journeys won and lost, a tower, hero level-ups), then the
// stand-in's state and the client's save compared member by member; then a sign-in, which must change none of
// them. The stand-in runs on the client's clock, as it does in the program.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "engine/core/StaticRegistry.h"
#include "engine/time/DateTime.h"
#include "engine/time/Runtime.h"
#include "foundation/Data/PlayerDataStorage.h"
#include "stand_in_game.h"

namespace {

using namespace OrvaneTeam;
using json = nlohmann::json;

pallowin::devserver::DevServerOptions NewPlayer() {
  pallowin::devserver::DevServerOptions options;
  options.newPlayer = true;
  options.accessTokenLifetime = std::chrono::hours(24 * 30);
  return options;
}

// The members both sides keep, in one shape: the first difference names its member.
json FromSave(const json& save) {
  json out = json::object();
  static const char* kCurrencies[] = {"coin", "gem", "meat", "hammer"};
  for (const json& currency : save["currencies"]) {
    const int id = currency["id"];
    if (id >= 0 && id < 4) out[std::string("currency ") + kCurrencies[id]] = currency["amount"]["value"];
  }
  out["journey level"] = save["JourneyLevel"];
  out["games played"] = save["numberPlayGame"];
  for (const json& hero : save["ownedCharacters"]) {
    const std::string key = "hero " + hero["characterConfigId"].get<std::string>();
    out[key] = {{"shards", hero["shardCount"]}, {"star", hero["star"]}};
  }
  for (const auto& [id, item] : save["listPlayerItems"].items()) {
    out["gear " + id] = {{"item", item["ItemId"]}, {"level", item["level"]}, {"rarity", item["rarity"]},
                         {"type", item["itemType"]}};
  }
  for (const json& item : save["userItems"]) {
    if (item.value("amount", 0) == 0) continue;  // a used-up entry is kept by one side and dropped by the other
    out["inventory " + item["configId"].get<std::string>()] = item["amount"];
  }
  for (const auto& [slot, data] : save["listPlayerHeroSlots"].items()) {
    out["slot " + slot] = {{"hero", data.value("userCharacterId", std::string())}, {"star", data["star"]}};
  }
  if (save.contains("dungeon") && save["dungeon"].is_object()) {
    int tower = 0;
    for (const json& mode : save["dungeon"]["modes"]) {
      out["tower " + std::to_string(tower++)] = {{"tickets", mode["numberTicket"]}, {"floor", mode["currentDayIndex"]}};
    }
  }
  return out;
}

json FromServer(const json& state) {
  const json& player = state["player"];
  const json& storage = player["dataStorage"];
  json out = json::object();
  for (const char* currency : {"coin", "gem", "meat", "hammer"}) out[std::string("currency ") + currency] = storage["currencies"][currency];
  out["journey level"] = storage["journeyLevel"];
  out["games played"] = storage["numberPlayGame"];
  for (const json& hero : player["characters"]) {
    out["hero " + hero["characterConfigId"].get<std::string>()] = {{"shards", hero["shardCount"]}, {"star", hero["star"]}};
  }
  for (const json& item : player["equipment"]) {
    out["gear " + item["id"].get<std::string>()] = {
        {"item", item["configId"]}, {"level", item["level"]}, {"rarity", item["itemRarity"]}, {"type", item["itemType"]}};
  }
  for (const json& item : player["inventory"]) {
    if (item.value("amount", 0) == 0) continue;
    out["inventory " + item["configId"].get<std::string>()] = item["amount"];
  }
  for (const json& slot : storage["heroSlots"]) {
    char name[16];
    std::snprintf(name, sizeof name, "Slot%02d", slot["slotNumber"].get<int>() + 1);
    out[std::string("slot ") + name] = {{"hero", slot.value("userCharacterId", std::string())}, {"star", slot["star"]}};
  }
  if (storage.contains("userDungeonData") && storage["userDungeonData"].contains("modes")) {
    int tower = 0;
    for (const json& mode : storage["userDungeonData"]["modes"]) {
      out["tower " + std::to_string(tower++)] = {{"tickets", mode["numberTicket"]}, {"floor", mode["currentDayIndex"]}};
    }
  }
  return out;
}

// "" when the two agree; else the first member that differs, with both values.
std::string FirstDifference(const json& client, const json& server) {
  for (const auto& [member, value] : client.items()) {
    if (!server.contains(member)) return member + ": the client has " + value.dump() + ", the stand-in nothing";
    if (server[member] != value) return member + ": the client has " + value.dump() + ", the stand-in " + server[member].dump();
  }
  for (const auto& [member, value] : server.items()) {
    if (!client.contains(member)) return member + ": the stand-in has " + value.dump() + ", the client nothing";
  }
  return "";
}

class Ledger : public pallowin::testing::StandInGame {
 protected:
  Ledger() : StandInGame(NewPlayer()) {}
  // The stand-in reads the client's wall clock, mirrored once a frame (its threads never touch the engine).
  void MirrorClock() {
    ticks_ = engine::DateTime::UtcNow().Ticks();
    engine::Runtime::RegisterSystem(engine::Runtime::Phase::EndOfFrame,
                                    [this] { ticks_ = engine::DateTime::UtcNow().Ticks(); });
  }
  void SetUp() override {
    MirrorClock();
    server.SetClock([this] {
      const long long micros = (ticks_.load() - engine::DateTime::UnixEpochTicks) / 10;
      return std::chrono::system_clock::time_point(std::chrono::microseconds(micros));
    });
    server.Start(0);
    SetUpAutoPlay();
    StartProgram();
  }

  // The save as the program leaves it when the player leaves it (leaving saves the whole state).
  json Save() {
    engine::Runtime::Instance().SetApplicationPause(true);
    PlayerDataStorage::WaitForWrites();
    std::ifstream in(h.dataPath() / "PlayerData.dat");
    return json::parse(in);
  }
  json ServerState() { return json::parse(server.StateJson()); }
  int Ends(const char* path) { return static_cast<int>(server.RequestsTo(path).size()); }
  int Wins() {
    int won = 0;
    for (const auto& request : server.RequestsTo("/api/pallowin/journey/end"))
      won += json::parse(request.body, nullptr, false).value("isWinner", false) ? 1 : 0;
    return won + Ends("/api/pallowin/Dungeon/finish-dungeon");
  }

  std::atomic<long long> ticks_{0};
};

TEST_F(Ledger, AfterALongSessionTheStandInAndTheSaveAgreeAndASignInChangesNothing) {
  ASSERT_TRUE(h.RunUntil(AtHome, 120.0));
  // Long enough for the tours, the shop and the guild, two towers and runs won and lost.
  // The session ends at home, between two journeys.
  ASSERT_TRUE(h.RunUntil(
      [&] {
        return Ends("/api/pallowin/journey/end") >= 6 && Wins() >= 3 && AutoPlayer::Instance().ToursDone() && AtHome();
      },
      3000.0))
      << Ends("/api/pallowin/journey/end") << " ends, " << Wins() << " won";
  AutoPlayer::Reset();
  h.RunFor(10.0);
  EXPECT_GE(Ends("/api/pallowin/Dungeon/finish-dungeon"), 1);
  EXPECT_GE(server.RequestsTo("/api/pallowin/equip/upgrade-level").size(), 1u);

  const json client = FromSave(Save());
  const json state = ServerState();
  EXPECT_EQ(FirstDifference(client, FromServer(state)), "");
  const int clientEnergy = Save()["Energy"];
  const int serverEnergy = state["player"]["dataStorage"]["energy"];
  EXPECT_LE(std::abs(clientEnergy - serverEnergy), 1) << "energy within one regeneration step";

  // A new start of the program signs in and downloads the player: the books stay as they were.
  engine::Runtime::Reset();
  engine::StaticRegistry::ResetAll();
  MirrorClock();
  StartProgram();
  ASSERT_TRUE(h.RunUntil(AtHome, 120.0));
  h.RunFor(5.0);
  const json again = FromSave(Save());
  EXPECT_EQ(FirstDifference(client, again), "") << "the sign-in changed the save";
  EXPECT_EQ(FirstDifference(again, FromServer(ServerState())), "") << "after the sign-in";
}

}  // namespace
