// The hero screens against the stand-in server: a hero deployed from its detail screen, its slot levelled up,
// moved on the squad board and saved; the server, the wallet, the local save and the home map agree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"
#include "engine/core/Scene.h"
#include "engine/json/Json.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Button.h"
#include "foundation/Contexts/MainContext.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDataStorage.h"
#include "foundation/Data/PlayerResourceExts.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "home/HeroSlot/HeroSlotExt.h"
#include "home/Heroes/HeroDetailPanel.h"
#include "home/Heroes/HeroDetailTabUpgrade.h"
#include "home/Heroes/HeroSlotPanel.h"
#include "home/Squad/HomeSquadSeam.h"
#include "home/Squad/SetupTeamPanel.h"
#include "home/Squad/SquardUI.h"
#include "scenes/GameSetup.h"
#include "templates/HeroesTemplates.h"
#include "ui_shell/HUDSystem.h"
#include "fixture_copy.h"
#include "stand_in_game.h"
#include "tap_cases.h"
#include "home/Map/CharacterInventory.h"
#include "combat/Actor/ActorController.h"

namespace {

using namespace OrvaneTeam;
using nlohmann::json;
namespace fs = std::filesystem;
using engine::testing::Pointer;

// The sample player with enough coin and meat for a level-up.
fs::path RichFixtures(const fs::path& under) {
  // One level-up from level 1 costs 500 coin and 50 meat, so these amounts leave 4500 and 150,
  // which the flow checks later.
  return pallowin::testing::CopyFixtures(under / "fixtures", [](json& player) {
    player["dataStorage"]["currencies"]["coin"] = 5000;
    player["dataStorage"]["currencies"]["meat"] = 200;
  });
}

class HeroesFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The copied fixtures have to exist before the server is built from the options, and the
    // server has to be started before the program that signs in to it.
    options.fixturesDir = RichFixtures(h.dataPath());
    server = std::make_unique<pallowin::devserver::DevServer>(options);
    server->Start(0);
    pallowin::testing::StartProgramAgainst(h, *server);
  }
  void TearDown() override {
    // The transport is taken away first, so the program has no way left to send to a server that
    // is stopping.
    engine::WebRequest::SetTransport(nullptr);
    server->Stop();
  }

  // The scene's name alone is not enough: the player data must be loaded too before a test may
  // read it.
  static bool InHome() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->name() == "Home" && MainContext::loadedData();
  }

  json ServerSlots() const { return json::parse(server->StateJson())["player"]["dataStorage"]["heroSlots"]; }

  static long long Amount(CurrencyId id) {
    // std::stoll reads just the leading digits, so this relies on ToString writing plain whole
    // numbers such as 4500.
    return std::stoll(PlayerResourceExts::GetCurrency(*PlayerData::storageData, id).ToString());
  }

  // Declared first and so destroyed last: the server's fixtures are copied below the harness's
  // data path.
  engine::testing::Harness h;
  pallowin::devserver::DevServerOptions options;
  std::unique_ptr<pallowin::devserver::DevServer> server;
};

TEST_F(HeroesFlow, DeployLevelUpMoveAndSave) {
  ASSERT_TRUE(h.RunUntil(InHome, 30.0));
  pallowin::testing::CloseHomeEntryNotices(h);
  // Drops what the sign-in sent, so the request list checked further down starts with this flow's
  // own calls.
  server->ClearRequests();
  HUDSystem* hud = HUDSystem::Instance();
  // The home scene's panel manager holds the hero screens without being told.
  auto* roster = hud->Show<HeroSlotPanel>(ShowType::KeepCurrent, true);
  ASSERT_NE(roster, nullptr);
  roster->Init(false);
  HeroSlotUI* first = roster->FirstDeployableHeroSlotUI();
  ASSERT_NE(first, nullptr);
  // Rabbit and Hamster are deployed in the sample player, which leaves the fennec as the first
  // hero that can be.
  ASSERT_EQ(first->characterName, CharacterName::FennecFox);
  Pointer::Click(first->onTouchButton->gameObject());
  h.RunFrames(2);
  auto* detail = hud->GetActivePanel<HeroDetailPanel>();
  ASSERT_NE(detail, nullptr);
  ASSERT_EQ(detail->GetPlayerCharacter()->id, "char-fennec");
  HeroDetailTabUpgrade* tab = detail->heroDetailTabUpgrade.get();
  Pointer::Click(tab->btnDeploy->gameObject());
  // The deployment goes through the server, so the wait is for the local slots to hold the hero
  // and not for a set number of frames.
  ASSERT_TRUE(h.RunUntil([] { return HeroSlotExt::IsInSlot(std::string("char-fennec")); }, 10.0));
  h.RunFrames(2);
  PlayerHeroSlotData* slot = nullptr;
  // The slot is looked up again after each later server call, so no check depends on an older
  // pointer still being the current entry.
  ASSERT_TRUE(HeroSlotExt::GetHeroSlotData(std::string("char-fennec"), slot));
  // Slots 0 and 2 and places 0 and 3 are taken in the sample, so the new hero lands in slot 1 at
  // place 1.
  EXPECT_EQ(ServerSlots()[1]["userCharacterId"], "char-fennec") << "the first free slot";
  EXPECT_EQ(slot->placeInMap, 1) << "the lowest free place";

  // The deployed hero's slot levelled up.
  detail = ShowHeroesPanel<HeroDetailPanel>(*hud);
  PlayerCharacter* fennec = nullptr;
  ASSERT_TRUE(HeroSlotExt::GetPlayerCharacter(std::string("char-fennec"), fennec));
  detail->HeroDataLoader(*fennec);
  tab = detail->heroDetailTabUpgrade.get();
  ASSERT_TRUE(tab->btnUpgrade->interactable());
  Pointer::Click(tab->btnUpgrade->gameObject());
  // Would also pass at once if the click had started nothing; the level and the balances below
  // prove that the upgrade ran.
  ASSERT_TRUE(h.RunUntil([&] { return !tab->UpgradeInFlight(); }, 10.0));
  ASSERT_TRUE(HeroSlotExt::GetHeroSlotData(std::string("char-fennec"), slot));
  EXPECT_EQ(slot->level, 2);
  EXPECT_EQ(Amount(CurrencyId::coin), 4500);
  EXPECT_EQ(Amount(CurrencyId::meat), 150);
  // A refused level-up changes nothing, and the player reads why.
  server->FailNextRequest("api/pallowin/equip/upgrade-level", 200, pallowin::testing::kRefusal);
  // The refusal is armed before this click and is used up by the next upgrade request. It comes
  // with HTTP status 200, so the client has to notice it from the body.
  Pointer::Click(tab->btnUpgrade->gameObject());
  ASSERT_TRUE(h.RunUntil([&] { return !tab->UpgradeInFlight(); }, 10.0));
  EXPECT_EQ(pallowin::testing::ShownMessage(), pallowin::testing::kRefusalText);
  ASSERT_TRUE(HeroSlotExt::GetHeroSlotData(std::string("char-fennec"), slot));
  EXPECT_EQ(slot->level, 2);
  EXPECT_EQ(Amount(CurrencyId::coin), 4500);
  // The message and the detail screen are closed before the squad board is opened and dragged on.
  hud->Hide<ShowMessagePanel>();
  detail->OnBack();

  // Moved on the board from place 1 to place 5 and saved.
  auto* squadPanel = ShowHeroesPanel<SetupTeamPanel>(*hud);
  h.RunFor(1.5);
  SquardUI& squad = *squadPanel->squardUI;
  ASSERT_NE(squad.CardAt(1), nullptr);
  // The drag changes the board alone. Nothing goes to the server until the save button is pressed,
  // which is why the log below holds a single set-place-in-map at this point.
  Pointer::Drag(Pointer::CenterOf(squad.placeTeam[1]->gameObject()), Pointer::CenterOf(squad.placeTeam[5]->gameObject()));
  h.RunFrames(2);
  ASSERT_NE(squad.CardAt(5), nullptr);
  Pointer::Click(squad.SaveBtn->gameObject());
  // A save that succeeds closes the panel, so its absence is the sign that the reply was handled.
  ASSERT_TRUE(h.RunUntil([&] { return hud->GetActivePanel<SetupTeamPanel>() == nullptr; }, 10.0));

  std::vector<std::string> paths;
  // Other calls may be logged in between, so just the posts to the equip endpoints are kept, in
  // the order they arrived.
  for (const auto& request : server->Requests()) {
    if (request.method == "POST" && request.path.find("/equip/") != std::string::npos) paths.push_back(request.path);
  }
  EXPECT_EQ(paths, (std::vector<std::string>{"/api/pallowin/equip/add-hero-slot", "/api/pallowin/equip/upgrade-level",
                                             "/api/pallowin/equip/upgrade-level",  // the refused one
                                             "/api/pallowin/equip/set-place-in-map"}));
  const json wallet = json::parse(server->StateJson())["player"]["dataStorage"]["currencies"];
  // A level-up charged on one side alone would show here as a difference of 500 coin and 50 meat.
  EXPECT_EQ(wallet["coin"], Amount(CurrencyId::coin));
  EXPECT_EQ(wallet["meat"], Amount(CurrencyId::meat));

  // The save file is written in the background; read before the writes end, it could still hold an
  // older state.
  PlayerDataStorage::WaitForWrites();
  PlayerStorageDataEntity onDisk;
  auto saved = engine::Storage::ReadText(PlayerData::PlayerStorageDataPath());
  std::string error;
  ASSERT_TRUE(saved.text && engine::json::TryParse(*saved.text, onDisk, error)) << error;
  const json serverSlots = ServerSlots();
  for (const auto& s : serverSlots) {
    const auto key = static_cast<FormationSlots>(s["slotNumber"].get<int>());
    const std::string id = s["userCharacterId"].get<std::string>();
    // The same checks run on the state in memory and on the one read back from disk, so a change
    // that was never saved fails too.
    for (const PlayerStorageDataEntity* state : {PlayerData::storageData.get(), &onDisk}) {
      const PlayerHeroSlotData& local = state->listPlayerHeroSlots.at(key);
      // An empty slot has an empty id on the server and may have no value locally; value_or makes
      // the two equal. Place and level are compared just for filled slots.
      EXPECT_EQ(local.userCharacterId.value_or(""), id);
      if (!id.empty()) EXPECT_EQ(local.placeInMap, s["placeInMap"].get<int>()) << id;
      if (!id.empty()) EXPECT_EQ(local.level, s["level"].get<int>()) << id;
    }
  }
  EXPECT_EQ(serverSlots[1]["placeInMap"], 5);
  EXPECT_EQ(serverSlots[1]["level"], 2);

  // The home map shows the squad at the slots' places.
  CharacterInventory* map = CharacterInventory::instance();
  ASSERT_NE(map, nullptr);
  std::map<int, CharacterName> figures;
  for (const auto& figure : map->mapObjectPool) {
    // The pool may hold empty entries and inactive figures, which are not part of the squad on
    // show.
    if (!figure || !figure->activeSelf()) continue;
    for (std::size_t place = 0; place < map->placeInMap.size(); ++place) {
      const engine::Transform* marker = map->placeInMap[place].get();
      // A figure counts as standing at a place when it is within 0.01 of the marker. One that
      // stands at no marker is left out, and the comparison below then fails.
      if (marker && engine::Vector3::Distance(marker->position(), figure->transform().position()) < 0.01f)
        figures[static_cast<int>(place)] = figure->GetComponent<ActorController>()->characterName;
    }
  }
  // Expected from the slots: Rabbit at 0, Hamster at 3 and the fennec at 5.
  std::map<int, CharacterName> squadPlaces;
  for (const auto& [key, s] : PlayerData::storageData->listPlayerHeroSlots)
    if (s.HasHero()) squadPlaces[s.placeInMap] = s.characterName;
  EXPECT_EQ(figures, squadPlaces);

  // A refused save leaves the slots as the server holds them and the screen open.
  squadPanel = ShowHeroesPanel<SetupTeamPanel>(*hud);
  h.RunFor(1.5);
  // squad still refers to the board from the first opening, so this part relies on the panel being
  // shown again and not rebuilt.
  ASSERT_NE(squad.CardAt(5), nullptr);
  Pointer::Drag(Pointer::CenterOf(squad.placeTeam[5]->gameObject()), Pointer::CenterOf(squad.placeTeam[2]->gameObject()));
  h.RunFrames(2);
  ASSERT_NE(squad.CardAt(2), nullptr);
  server->FailNextRequest("api/pallowin/equip/set-place-in-map", 200, R"({"code":40000,"message":"No","data":null})");
  Pointer::Click(squad.SaveBtn->gameObject());
  // The panel stays open after a refusal, so the wait is on the save itself and not on the panel
  // closing as before.
  ASSERT_TRUE(h.RunUntil([&] { return !squad.SaveInFlight(); }, 10.0));
  ASSERT_TRUE(HeroSlotExt::GetHeroSlotData(std::string("char-fennec"), slot));
  EXPECT_EQ(slot->placeInMap, 5);
  EXPECT_EQ(ServerSlots()[1]["placeInMap"], 5);
  // The card was dragged to place 2; after the refusal it has to be back at 5, where the slot is.
  EXPECT_NE(squad.CardAt(5), nullptr) << "the board follows the slots";
  EXPECT_EQ(hud->GetActivePanel<SetupTeamPanel>(), squadPanel);
  EXPECT_EQ(pallowin::testing::ShownMessage(), "No") << "the server's reason is shown";
}

}  // namespace
