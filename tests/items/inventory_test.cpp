// The inventory screen's tabs and the dismantling zone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/Api/ApiConfigs.h"
#include "backend/Api/ApiExt.h"
#include "backend/Api/BackendApiService.h"
#include "backend/DB/DBHandler.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/FakeTransport.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "items/CurrencyExt.h"
#include "items/Inventory/InventoryCharacterTab.h"
#include "items/Inventory/InventoryCharacterUI.h"
#include "items/Inventory/InventoryEquipmentTab.h"
#include "items/Inventory/InventoryEquipmentUI.h"
#include "items/Inventory/InventoryItemTab.h"
#include "items/Inventory/InventoryItemUI.h"
#include "items/Inventory/InventoryPanel.h"
#include "items/Inventory/InventoryRecycleZone.h"
#include "items/Rewards/ShopRewardInfoUI.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "journey/RewardSystem/RewardIconManager.h"
#include "scenes/GameScenes.h"
#include "templates/HubTemplates.h"
#include "templates/InventoryTemplates.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

using namespace OrvaneTeam;

namespace {

ServerItem Chest(EChestType type, EChestRarity rarity, int amount) {
  ServerItem item;
  item.type = ServerItemType::chest;
  item.chestType = type;
  item.chestRarity = rarity;
  item.amount = amount;
  return item;
}

// All gear shares the ItemId "sword", so the tests tell two pieces apart by userItemId alone.
PlayerItemData Gear(const char* id, bool worn = false) {
  PlayerItemData item;
  item.userItemId = id;
  item.ItemId = "sword";
  item.isEquipped = worn;
  return item;
}

// Walks the direct children in sibling order and skips the inactive ones, so a hidden sample tile
// is not counted and an index into the result is the position among the shown tiles.
std::vector<engine::GameObject*> Children(engine::Transform& parent) {
  std::vector<engine::GameObject*> shown;
  for (int i = 0; i < parent.childCount(); ++i)
    if (parent.GetChild(i)->gameObject().activeSelf()) shown.push_back(&parent.GetChild(i)->gameObject());
  return shown;
}

struct Inventory : ::testing::Test {
  engine::testing::Harness h;
  std::shared_ptr<engine::FakeTransport> fake = engine::FakeTransport::Install();
  HUDSystem* hud = nullptr;

  // The templates are registered before the HUD is created and asked for panels. storageData is
  // replaced with a fresh entity, so no gear or balance from another test is left in it.
  void SetUp() override {
    RegisterGameScenes();
    RegisterUiShellTemplates();
    RegisterHubTemplates();
    RegisterInventoryTemplates();
    auto table = ApiConfigs::LoadFromContent();
    table->SetApiRoot("https://game.example");
    engine::GameObject::Create("Backend")->AddComponent<BackendApiService>(table);
    engine::GameObject::Create("DBHandler")->AddComponent<DBHandler>();
    engine::GameObject::Create("UserDataLoader")->AddComponent<Tessmor::UserDataLoader>();
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    auto& s = *PlayerData::storageData;
    // Key and userItemId are the same string. Only "b" is worn, which lets the tests show that
    // worn gear is listed and can be picked like the rest.
    for (const char* id : {"a", "b", "c"}) s.listPlayerItems.insert_or_assign(id, Gear(id, id[0] == 'b'));
    hud = CreateHud();
    AddInventoryPanelSources(*hud);
  }
  // Callers check the result for null before they use it. The two frames run before any tile is
  // read, so work the panel leaves for its first updates is done.
  InventoryPanel* Open() {
    auto* panel = hud->Show<InventoryPanel>(ShowType::KeepCurrent, true);
    h.RunFrames(2);
    return panel;
  }
  engine::Transform& Content(const engine::Ref<engine::ScrollRect>& view) {
    return view->content()->gameObject().transform();
  }
  // Gives the ids in sibling order. Each active child must carry an InventoryEquipmentUI, since
  // the result of GetComponent is used without a check.
  std::vector<std::string> Ids(engine::Transform& parent) {
    std::vector<std::string> ids;
    for (engine::GameObject* go : Children(parent)) ids.push_back(go->GetComponent<InventoryEquipmentUI>()->_playerItemData.userItemId);
    return ids;
  }
};

TEST_F(Inventory, GoodsComeInTheirOrderAndOnlyWhenOwned) {
  InventoryItemTab tabModel;
  auto& s = *PlayerData::storageData;
  // With no items and no currency earned the list stays empty: a zero balance gets no entry.
  tabModel.CollectItems();
  EXPECT_TRUE(tabModel.itemInfos.empty());
  s.userItems = {Chest(EChestType::item, EChestRarity::rare, 4), Chest(EChestType::character, EChestRarity::rare, 2),
                 Chest(EChestType::item, EChestRarity::normal, 3), Chest(EChestType::character, EChestRarity::normal, 1),
                 Chest(EChestType::item, EChestRarity::rare, 1)};
  CurrencyExt::Earn(CurrencyId::hammer, 7);
  CurrencyExt::Earn(CurrencyId::meat, 9);
  InventoryPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->OpenTab(1);
  EXPECT_EQ(panel->_tabTitleTxt->text(), "Item");
  std::vector<int> amounts;
  for (const auto& [sprite, amount] : panel->_itemTab->itemInfos) amounts.push_back(amount);
  // Hammer 7 and meat 9 come first, then the character chests, normal 1 and rare 2, then the item
  // chests, normal 3 and rare 5. The two rare item records are added up, 4 + 1 = 5, so five
  // records and two currencies make six entries.
  EXPECT_EQ(amounts, (std::vector<int>{7, 9, 1, 2, 3, 5}));
  const auto tiles = Children(*panel->_itemTab->_itemSample->transform().parent());
  ASSERT_EQ(tiles.size(), 6u);
  EXPECT_EQ(tiles[0]->GetComponent<InventoryItemUI>()->_text->text(), "x7");
  EXPECT_FALSE(panel->_characterTab->gameObject().activeSelf());
}

TEST_F(Inventory, HeroesShowTheirNameAndShardsTheirCount) {
  PlayerCharacter hero;
  hero.type = ShardType::Character;
  hero.characterName = CharacterName::Cat;
  PlayerCharacter shard;
  shard.type = ShardType::Shard;
  shard.characterName = CharacterName::Tiger;
  shard.shardCount = 12;
  // The type of the entry picks the label: a Character shows its name and a Shard its shardCount,
  // so the two tiles read "Cat" and "12".
  PlayerData::storageData->ownedCharacters = {hero, shard};
  InventoryPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  // There is no OpenTab call here, so this title also fixes which tab the panel starts on.
  EXPECT_EQ(panel->_tabTitleTxt->text(), "Character");
  const auto tiles = Children(*panel->_characterTab->_characterSample->transform().parent());
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[0]->GetComponent<InventoryCharacterUI>()->_text->text(), "Cat");
  EXPECT_EQ(tiles[1]->GetComponent<InventoryCharacterUI>()->_text->text(), "12");
}

TEST_F(Inventory, TapsMovePicksAndTheLabelCounts) {
  InventoryPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->OpenTab(2);
  EXPECT_EQ(Children(*panel->_equipmentTab->_equipmentSample->transform().parent()).size(), 3u);
  panel->OnRecycleBtnPressed();
  InventoryRecycleZone& zone = *panel->_recycleZone;
  ASSERT_TRUE(zone.gameObject().activeSelf());
  EXPECT_EQ(zone._hammerCountTxt->text(), "x0");
  EXPECT_EQ(Ids(Content(zone._bottomSR)), (std::vector<std::string>{"a", "b", "c"}));
  zone._bottomItems[0]->_button->Press();  // a
  // A press takes the tile out of _bottomItems, so the indexes shift: after "a" has left, the list
  // is b, c and index 1 is "c".
  zone._bottomItems[1]->_button->Press();  // c
  // The label counts picks, one per piece, and goes down again when a piece is taken back. It is
  // not the payout: in the dismantle test two picks bring 20 hammers.
  EXPECT_EQ(zone._hammerCountTxt->text(), "x2");
  EXPECT_EQ(Ids(Content(zone._topSR)), (std::vector<std::string>{"a", "c"}));
  zone._topItems[0]->_button->Press();  // a goes back, to the end
  EXPECT_EQ(zone._hammerCountTxt->text(), "x1");
  EXPECT_EQ(Ids(Content(zone._bottomSR)), (std::vector<std::string>{"b", "a"}));
  zone.CancelBtnPressed();
  EXPECT_FALSE(zone.gameObject().activeSelf());
}

TEST_F(Inventory, ADismantleShowsTheHammersTheServerPaid) {
  // The 5 hammers held before make the gain differ from the new balance: the server answers with
  // 25, so the popup must show 25 - 5 = 20.
  CurrencyExt::Earn(CurrencyId::hammer, 5);
  InventoryPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->OnRecycleBtnPressed();
  InventoryRecycleZone& zone = *panel->_recycleZone;
  zone._bottomItems[0]->_button->Press();  // a
  zone._bottomItems[0]->_button->Press();  // b, first of the rest
  // The currencies in the answer are new totals, not amounts to add. Both answers are queued
  // before the button is pressed, because the press starts the request.
  fake->Respond("disintegrate-multiple", 200,
                R"({"code":20000,"message":"ok","data":{"currencies":{"coin":0,"gem":0,"meat":0,"hammer":25},"heroSlot":[]}})");
  fake->Respond("user-item", 500, "down");  // the reload fails: the picks still leave
  zone.RecycleBtnPressed();
  h.RunFrames(20);
  ASSERT_FALSE(fake->requests().empty());
  // One request carries all the picks, in the order they were picked, each with amount 1.
  EXPECT_EQ(fake->requests()[0].body(), R"([{"userItemId":"a","amount":1},{"userItemId":"b","amount":1}])");
  EXPECT_FALSE(zone.Recycling());
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::hammer), 25);
  // The reload is answered with a 500, so this removal cannot come from fresh server data and has
  // to be made locally.
  EXPECT_FALSE(PlayerData::storageData->listPlayerItems.contains("a"));
  EXPECT_FALSE(PlayerData::storageData->listPlayerItems.contains("b"));
  EXPECT_EQ(Ids(Content(zone._bottomSR)), (std::vector<std::string>{"c"}));
  EXPECT_EQ(zone._hammerCountTxt->text(), "x0");
  ShopRewardPanel* popup = hud->GetActivePanel<ShopRewardPanel>();
  ASSERT_NE(popup, nullptr);
  // The tiles are read three seconds later and must be active in the hierarchy, so a reward that
  // is still hidden does not count.
  h.RunFor(3.0);
  bool shown20 = false;
  for (ShopRewardInfoUI* tile : popup->gameObject().GetComponentsInChildren<ShopRewardInfoUI>())
    shown20 = shown20 || (tile->gameObject().activeInHierarchy() && tile->_amountTxt && tile->_amountTxt->text().find("20") != std::string::npos);
  EXPECT_TRUE(shown20);
}

TEST_F(Inventory, AFailedDismantleKeepsThePicks) {
  InventoryPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->OnRecycleBtnPressed();
  InventoryRecycleZone& zone = *panel->_recycleZone;
  zone._bottomItems[2]->_button->Press();
  // The HTTP status is 200 but the code is not 20000: the refusal is in the body, so the status
  // alone must not pass for success.
  fake->Respond("disintegrate-multiple", 200, R"({"code":40004,"message":"no","data":null})");
  zone.RecycleBtnPressed();
  h.RunFrames(10);
  ShowMessagePanel* box = hud->GetActivePanel<ShowMessagePanel>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->txtMessage->text(), InventoryRecycleZone::kFailMessage);
  // The pick stays in the upper list and the gear in the player's data, and Recycling() must be
  // false again, so the busy state does not outlast the failed request.
  EXPECT_EQ(Ids(Content(zone._topSR)), (std::vector<std::string>{"c"}));
  EXPECT_EQ(PlayerData::storageData->listPlayerItems.size(), 3u);
  EXPECT_FALSE(zone.Recycling());
}

}  // namespace
