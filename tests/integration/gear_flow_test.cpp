// The gear and star screens against the stand-in server: one squad hero quick-equipped, an item upgraded, the
// hero starred up and down again; the request log, the wallet, the owned heroes and the slots agree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"
#include "engine/core/Scene.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "foundation/Contexts/MainContext.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerResourceExts.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "home/HeroSlot/HeroSlotExt.h"
#include "home/Heroes/Gear/GearUpgradePanel.h"
#include "home/Heroes/Gear/HeroDetailTabGear.h"
#include "home/Heroes/Gear/ItemUpgradeGroup.h"
#include "home/Heroes/HeroDetailPanel.h"
#include "home/Heroes/Stars/HeroDetailTabStarUp.h"
#include "home/Heroes/Stars/StarDownPanel.h"
#include "scenes/GameSetup.h"
#include "fixture_copy.h"
#include "stand_in_game.h"
#include "templates/HeroesTemplates.h"
#include "engine/ui/Text.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/ConfirmPanel.h"
#include "ui_shell/HUDSystem.h"

namespace {

using namespace OrvaneTeam;
using nlohmann::json;
namespace fs = std::filesystem;
using engine::testing::Pointer;

// The sample player with coin and hammers for an item upgrade.
fs::path GearFixtures(const fs::path& under) {
  // The helmet upgrade takes 100 of each currency and the dismantled armour pays 20 hammer, so
  // this wallet ends at 900 coin and 220 hammer. The copy lies in the harness's data folder, so
  // the shared sample is not touched.
  return pallowin::testing::CopyFixtures(under / "fixtures", [](json& player) {
    player["dataStorage"]["currencies"]["coin"] = 1000;
    player["dataStorage"]["currencies"]["hammer"] = 300;
  });
}

// Runs the real program against a server on a local port, so each step can be checked on three
// sides: the screens, the game's own data and the server's record. The harness is declared first
// and so outlives the server.
class GearFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture folder must be set before the server is constructed from these options, and the
    // server must be listening before the program is pointed at it.
    options.fixturesDir = GearFixtures(h.dataPath());
    server = std::make_unique<pallowin::devserver::DevServer>(options);
    server->Start(0);
    pallowin::testing::StartProgramAgainst(h, *server);
  }
  void TearDown() override {
    // The transport is detached while the server is still up, so that the game has no route to it
    // once it stops.
    engine::WebRequest::SetTransport(nullptr);
    server->Stop();
  }

  // The scene can be null between loads. An active Home scene is not enough, as the steps below
  // also need the player data to be loaded.
  static bool InHome() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->name() == "Home" && MainContext::loadedData();
  }
  json Server() const { return json::parse(server->StateJson())["player"]; }
  // Goes through the text form to get a plain integer that can be compared with the server's JSON
  // numbers.
  static long long Amount(CurrencyId id) {
    return std::stoll(PlayerResourceExts::GetCurrency(*PlayerData::storageData, id).ToString());
  }
  // Looks the hero up by id on each call and gives null when it is not found. The waits below call
  // it again on each poll, so they do not hold a pointer from before a server reply.
  static const PlayerCharacter* Rabbit() {
    PlayerCharacter* hero = nullptr;
    return HeroSlotExt::GetPlayerCharacter(std::string("char-rabbit"), hero) ? hero : nullptr;
  }

  engine::testing::Harness h;
  pallowin::devserver::DevServerOptions options;
  std::unique_ptr<pallowin::devserver::DevServer> server;
};

TEST_F(GearFlow, EquipUpgradeStarUpAndStarDownOneHero) {
  ASSERT_TRUE(h.RunUntil(InHome, 30.0));
  pallowin::testing::CloseHomeEntryNotices(h);
  // Drops the requests made while starting, so the log checked at the end belongs to the steps
  // below.
  server->ClearRequests();
  HUDSystem* hud = HUDSystem::Instance();
  auto* detail = ShowHeroesPanel<HeroDetailPanel>(*hud);
  ASSERT_NE(detail, nullptr);
  ASSERT_NE(Rabbit(), nullptr);
  // Opening the panel does not choose a hero; this call gives it the one to show.
  detail->HeroDataLoader(*Rabbit());
  h.RunFrames(2);

  // Gear tab: quick equip fills the empty kinds, then the worn helmet is upgraded once.
  Pointer::Click(detail->togGear->gameObject());
  h.RunFrames(2);
  HeroDetailTabGear* gear = detail->heroDetailTabGear.get();
  ASSERT_TRUE(gear->isActiveAndEnabled());
  Pointer::Click(gear->btnQuickEquip->gameObject());
  // This wait ends as soon as no request is running, so it relies on the click having already
  // started one.
  ASSERT_TRUE(h.RunUntil([&] { return !gear->RequestInFlight(); }, 10.0));
  PlayerHeroSlotData* slot = nullptr;
  ASSERT_TRUE(HeroSlotExt::GetHeroSlotData(std::string("char-rabbit"), slot));
  ASSERT_NE(slot->equipmentSlots.TryGet(ItemTypes::Helmet), nullptr);
  // The other helmet is worn by another hero, and quick equip takes only free items, so the second
  // one must land here.
  EXPECT_EQ(slot->equipmentSlots.TryGet(ItemTypes::Helmet)->userItemId.value_or(""), "item-helmet-2");

  // The buttons are indexed by the numeric value of the item kind, so the array has to keep the
  // order of ItemTypes.
  Pointer::Click(gear->slotButtons[static_cast<std::size_t>(ItemTypes::Helmet)]->gameObject());
  h.RunFrames(2);
  auto* popup = hud->GetActivePanel<GearUpgradePanel>();
  ASSERT_NE(popup, nullptr);
  ItemUpgradeGroup& upgrade = *popup->upgradeItemGroup;
  ASSERT_TRUE(upgrade.gameObject().activeInHierarchy());
  Pointer::Click(upgrade.btnUpgrade->gameObject());
  ASSERT_TRUE(h.RunUntil([&] { return !upgrade.RequestInFlight(); }, 10.0));
  // Level 1 to 2 costs 50 * 1 + 50 = 100 of each currency: 1000 coin becomes 900 and 300 hammer
  // becomes 200.
  EXPECT_EQ(PlayerData::storageData->listPlayerItems.TryGet("item-helmet-2")->level, 2);
  EXPECT_EQ(Amount(CurrencyId::coin), 900);
  EXPECT_EQ(Amount(CurrencyId::hammer), 200);
  // The popup is closed before another item is tapped, so that the next lookup finds the popup
  // opened for the armour.
  hud->Hide<GearUpgradePanel>();
  h.RunFrames(2);

  // The quick-equipped armour dismantled after the confirmation: it leaves the slot and pays 20 hammers.
  Pointer::Click(gear->slotButtons[static_cast<std::size_t>(ItemTypes::Armor)]->gameObject());
  h.RunFrames(2);
  popup = hud->GetActivePanel<GearUpgradePanel>();
  ASSERT_NE(popup, nullptr);
  // Dismantling cannot be undone here, so the popup must be showing the armour before its button
  // is pressed.
  ASSERT_EQ(popup->itemData.userItemId, "item-armor-1");
  Pointer::Click(popup->upgradeItemGroup->btnDisintegrate->gameObject());
  h.RunFrames(2);
  auto* confirm = hud->GetActivePanel<ConfirmPanel>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->txtMessage->text(), "Do you really want to dismantle your equipment?");
  // Despite its name, this is the button that accepts: the dismantling goes ahead after it is
  // clicked.
  Pointer::Click(confirm->_closeBtn->gameObject());
  // The popup closes once its item is gone, so its disappearance marks the end of the request.
  ASSERT_TRUE(h.RunUntil([&] { return hud->GetActivePanel<GearUpgradePanel>() == nullptr; }, 10.0));
  h.RunFrames(2);
  EXPECT_EQ(PlayerData::storageData->listPlayerItems.TryGet("item-armor-1"), nullptr);
  // The slot is looked up again rather than reusing the pointer taken before the dismantling.
  ASSERT_TRUE(HeroSlotExt::GetHeroSlotData(std::string("char-rabbit"), slot));
  const PlayerHeroSlotItemData* armor = slot->equipmentSlots.TryGet(ItemTypes::Armor);
  // An emptied kind may be missing altogether or remain as an entry with no config id, and both
  // count as not worn.
  EXPECT_TRUE(armor == nullptr || !armor->configId) << "the slot no longer wears it";
  // 200 left after the upgrade plus the 20 paid for the armour.
  EXPECT_EQ(Amount(CurrencyId::hammer), 220);

  // Star-up tab: star 0 takes one copy, which the sample Rabbit holds.
  Pointer::Click(detail->togStarUp->gameObject());
  h.RunFrames(2);
  HeroDetailTabStarUp* star = detail->heroDetailTabStarUp.get();
  ASSERT_TRUE(star->isActiveAndEnabled());
  // The button can be pressed only if the screen has found the recipe affordable, so this checks
  // its reading of the player's copies before any request is sent.
  ASSERT_TRUE(star->btnStarUp->interactable());
  Pointer::Click(star->btnStarUp->gameObject());
  // Waits for the game's own data to show the new star, not merely for a reply to arrive.
  ASSERT_TRUE(h.RunUntil([] { return Rabbit() != nullptr && Rabbit()->star == 1; }, 10.0));
  h.RunFrames(2);
  EXPECT_EQ(detail->GetPlayerCharacter()->star, 1) << "the screen shows the hero found again by id";

  // Star-down gives the star back.
  Pointer::Click(detail->btnStarDown->gameObject());
  h.RunFrames(2);
  auto* down = hud->GetActivePanel<StarDownPanel>();
  ASSERT_NE(down, nullptr);
  // The tiles show what the star-down will return, and Rabbit's one spent copy means there must be
  // at least one.
  EXPECT_FALSE(down->Tiles().empty());
  Pointer::Click(down->btnStarDown->gameObject());
  ASSERT_TRUE(h.RunUntil([] { return Rabbit() != nullptr && Rabbit()->star == 0; }, 10.0));
  h.RunFrames(2);
  // Nothing here hides the panel, so it must have closed by itself after the star-down.
  EXPECT_EQ(hud->GetActivePanel<StarDownPanel>(), nullptr);
  EXPECT_EQ(detail->GetPlayerCharacter()->star, 0);

  std::vector<std::string> paths;
  // Only POSTs to the equip routes are kept, so other traffic does not disturb the comparison. The
  // exact list also shows that each action sent one request, in the order of the taps.
  for (const auto& request : server->Requests())
    if (request.method == "POST" && request.path.find("/equip/") != std::string::npos) paths.push_back(request.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"/api/pallowin/equip/quick-equip-item", "/api/pallowin/equip/upgrade-item",
                                             "/api/pallowin/equip/disintegrate", "/api/pallowin/equip/upgrade-star", "/api/pallowin/equip/downgrade-star"}));
  const json player = Server();
  EXPECT_EQ(player["dataStorage"]["currencies"]["coin"], Amount(CurrencyId::coin));
  EXPECT_EQ(player["dataStorage"]["currencies"]["hammer"], Amount(CurrencyId::hammer));
  // Goes from the server's list to the game's: a hero missing from the game fails the test, while
  // an extra one held only by the game would go unnoticed.
  for (const json& hero : player["characters"]) {
    PlayerCharacter* local = nullptr;
    ASSERT_TRUE(HeroSlotExt::GetPlayerCharacter(hero["id"].get<std::string>(), local)) << hero["id"];
    EXPECT_EQ(local->star, hero["star"].get<int>()) << hero["id"];
    EXPECT_EQ(local->shardCount, hero["shardCount"].get<int>()) << hero["id"];
  }
  // at() throws if the game lacks a slot the server lists, so a missing slot cannot pass unseen.
  for (const json& s : player["dataStorage"]["heroSlots"]) {
    const PlayerHeroSlotData& local = PlayerData::storageData->listPlayerHeroSlots.at(static_cast<FormationSlots>(s["slotNumber"].get<int>()));
    EXPECT_EQ(local.userCharacterId.value_or(""), s["userCharacterId"].get<std::string>());
    EXPECT_EQ(local.star, s["star"].get<int>());
  }
  // The helmet must still be worn at its upgraded level after the dismantling and both star
  // changes.
  const PlayerHeroSlotItemData* helmet = slot->equipmentSlots.TryGet(ItemTypes::Helmet);
  ASSERT_NE(helmet, nullptr);
  EXPECT_EQ(helmet->slotItemLevel, 2);
}

}  // namespace
