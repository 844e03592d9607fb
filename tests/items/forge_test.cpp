// The stone forge: stone counts in the live inventory, the picker, the "???" preview, a forge and its result
// colours, and a refused or failed forge that changes nothing.
#include <gtest/gtest.h>

#include "foundation/Data/PlayerDataExts.h"
#include "tutorial/TutorialSystem.h"

#include <memory>
#include <string>
#include <vector>

#include "backend/DB/DBHandler.h"
#include "backend/Records/ConfigRecords.h"
#include "engine/core/GameObject.h"
#include "engine/net/FakeTransport.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Config/ConfigData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "items/Equipment/EquipmentOption.h"
#include "items/Forge/ForgeHelper.h"
#include "items/Forge/ForgePanel.h"
#include "items/Forge/ForgePanelForge.h"
#include "items/Forge/ForgePanelSelect.h"
#include "items/Forge/ForgePanelSelectItem.h"
#include "items/Forge/ForgePanelStat.h"
#include "scenes/GameScenes.h"
#include "templates/HubTemplates.h"
#include "templates/InventoryTemplates.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

using namespace OrvaneTeam;

namespace {

ItemStatEntry Line(ItemStatTypes type, float value) { return ItemStatEntry{type, value}; }

// Makes an inventory entry for a stack of stones. The configId is the text that links it to the
// stone configuration.
ServerItem Stones(const char* configId, int amount) {
  ServerItem stone;
  stone.type = ServerItemType::stone;
  stone.configId = configId;
  stone.amount = amount;
  return stone;
}

// Links a stone id to its enum type. Without such an entry the helper reports none of that stone,
// even when the inventory holds some.
EquipmentCleanStatStoneData StoneConfig(const char* id, EStoneType type) {
  EquipmentCleanStatStoneData config;
  config.id = id;
  config.name = id;
  config.type = type;
  return config;
}

// Expected stat names come from the card's own table, so these tests hold if an abbreviation is
// changed there.
std::string Abbr(ItemStatTypes type) { return EquipmentOption::StatsAbbreviate(type); }

// The re-rolled sword: the main stat rose, the first sub line kept its type and value, the second changed type.
constexpr const char* kRerolled =
    R"({"code":20000,"message":"ok","data":{"id":"sword-1","configId":"sword","itemRarity":1,"name":"Sword",)"
    R"("itemType":4,"mainStats":[{"statType":0,"statValue":12.5}],)"
    R"("subStats":[{"statType":3,"statValue":3},{"statType":2,"statValue":1.5}],"level":1,"isEquipped":true,"heroSlot":0}})";

// A test opens the panel, picks the sword, and then compares the rows of the view with the stored
// item. Stones and items live in the static PlayerData storage and the stone types in ConfigData,
// so SetUp replaces both for each test.
struct Forge : ::testing::Test {
  engine::testing::Harness h;
  std::shared_ptr<engine::FakeTransport> fake = engine::FakeTransport::Install();
  HUDSystem* hud = nullptr;

  void SetUp() override {
    RegisterGameScenes();
    RegisterUiShellTemplates();
    RegisterHubTemplates();
    RegisterInventoryTemplates();
    engine::GameObject::Create("DBHandler")->AddComponent<DBHandler>();
    auto config = std::make_shared<InitUserConfigWrapper>();
    // The stone map is optional and must be created before entries can be put in it.
    config->stoneConfig.emplace();
    config->stoneConfig->insert_or_assign("blue_stone", StoneConfig("blue_stone", EStoneType::blue_stone));
    config->stoneConfig->insert_or_assign("red_stone", StoneConfig("red_stone", EStoneType::red_stone));
    ConfigData::ServerConfig = config;
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    auto& s = *PlayerData::storageData;
    // One main and two sub stats make three lines, so rows 0 to 2 are used and row 3 stays hidden.
    // The sword is worn, which gives it the hero frame in the picker.
    PlayerItemData sword;
    sword.userItemId = "sword-1";
    sword.ItemId = "sword";
    sword.isEquipped = true;
    sword.mainStats = {Line(ItemStatTypes::Attack, 10)};
    sword.subStats = {Line(ItemStatTypes::Def, 3), Line(ItemStatTypes::CritChance, 2)};
    s.listPlayerItems.insert_or_assign(sword.userItemId, sword);
    // The ring is free and has no stats. It is there so that the picker has a second tile, one
    // without a frame.
    PlayerItemData ring;
    ring.userItemId = "ring-1";
    ring.ItemId = "ring";
    s.listPlayerItems.insert_or_assign(ring.userItemId, ring);
    // The stock covers three situations: blue is configured and held, yellow is held but not
    // configured, and red is configured but not held.
    s.userItems = {Stones("blue_stone", 1), Stones("yellow_stone", 4)};
    hud = CreateHud();
    AddInventoryPanelSources(*hud);
  }

  ForgePanel* Open() {
    auto* panel = hud->Show<ForgePanel>(ShowType::KeepCurrent, true);
    h.RunFrames(2);
    return panel;
  }
  // The blue forge view with the sword picked.
  ForgePanelForge& BlueForgeWithSword(ForgePanel& panel) {
    // The order matters: the blue button opens the forge view, the choose button then opens its
    // picker, and only then is there a tile to press.
    panel.blueForgeBtn->Press();
    ForgePanelForge& view = *panel._forgeZone;
    panel._choseEquipmentBtn->Press();
    engine::Button* first = panel.firstSelectableItem();
    // A fatal assertion cannot be used in a function that returns a reference, so the failure is
    // recorded and the pointer is tested again before the press.
    EXPECT_NE(first, nullptr);
    if (first != nullptr) first->Press();
    return view;
  }
  // Gives the four labels of a row from left to right: old name, old value, new name, new value.
  // One comparison then covers the whole row.
  static std::vector<std::string> Row(const ForgePanelStat& row) {
    return {row._currentStatName->text(), row._currentStatValue->text(), row._newStatName->text(),
            row._newStatValue->text()};
  }
};

// A stone counts only if it has both a configuration and an inventory entry. The helper reads the
// current list each time, so no count is left over from a list that was replaced.
TEST_F(Forge, TheHelperCountsAndSpendsInTheLiveInventory) {
  ForgeHelper::Init();
  EXPECT_EQ(ForgeHelper::Amount(EStoneType::blue_stone), 1);
  EXPECT_EQ(ForgeHelper::Amount(EStoneType::yellow_stone), 0);  // no configuration
  EXPECT_EQ(ForgeHelper::Amount(EStoneType::red_stone), 0);     // no entry
  int raised = 0;
  // The event is static and the handler refers to a local variable, so it has to be removed before
  // the test ends.
  const auto handle = ForgeHelper::onStoneChanged() += [&raised] { ++raised; };
  // An inventory download replaces the list: counts and spends follow the new one.
  PlayerData::storageData->userItems = {Stones("blue_stone", 5)};
  EXPECT_EQ(ForgeHelper::Amount(EStoneType::blue_stone), 5);
  // Spending is earning a negative amount: 5 - 2 leaves 3, and the change is announced once.
  ForgeHelper::Earn(EStoneType::blue_stone, -2);
  EXPECT_EQ(PlayerData::storageData->userItems[0].amount, 3);
  ForgeHelper::Earn(EStoneType::red_stone, 4);  // no entry: nothing is made
  EXPECT_EQ(PlayerData::storageData->userItems.size(), 1u);
  // Earning a stone that has no entry changed nothing, so it must not raise the event either.
  EXPECT_EQ(raised, 1);
  ForgeHelper::onStoneChanged() -= handle;
}

// A reward takes another path than Earn but must announce the change in the same way. The one
// stone in stock and the two credited make the three that the tutorial reads.
TEST_F(Forge, AStoneCreditedByARewardRaisesTheChangeAndCountsForTheTutorial) {
  int raised = 0;
  const auto handle = ForgeHelper::onStoneChanged() += [&raised] { ++raised; };
  ServerItem reward = Stones("blue_stone", 2);
  PlayerDataExts::AddReward({reward});
  EXPECT_EQ(raised, 1) << "an open forge view follows the credit";
  EXPECT_EQ(TutorialSystem::BlueStones(), 3);
  ForgeHelper::onStoneChanged() -= handle;
}

// Follows the screen from the main view to the picker, the preview and back. Each step switches
// some objects on and others off, so both sides are checked.
TEST_F(Forge, ThePickerListsEveryItemAndThePreviewHidesTheNewLines) {
  ForgePanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  // The first label is for blue stones and the second for red. Red has no inventory entry and
  // shows 0.
  EXPECT_EQ(panel->_stoneCountTxts[0]->text(), "1");
  EXPECT_EQ(panel->_stoneCountTxts[1]->text(), "0");
  panel->blueForgeBtn->Press();
  ForgePanelForge& view = *panel->_forgeZone;
  EXPECT_TRUE(view.gameObject().activeSelf());
  EXPECT_FALSE(panel->_descriptionTxt->gameObject().activeSelf());
  EXPECT_EQ(view._titleTxt->text(), "Blue Forge");
  EXPECT_FALSE(view._objectsShowWhenHasItem[0]->activeSelf());
  EXPECT_TRUE(view._objectsShowWhenNotHasItem[0]->activeSelf());

  panel->_choseEquipmentBtn->Press();
  std::vector<bool> framed;
  // The tiles are siblings of the sample they are copied from. The sample itself and inactive
  // tiles are skipped, so what remains is what the player sees.
  engine::Transform& tiles = *view._selectUI->_equipmentSample->transform().parent();
  for (int i = 0; i < tiles.childCount(); ++i) {
    auto* tile = tiles.GetChild(i)->gameObject().GetComponent<ForgePanelSelectItem>();
    if (tile != &*view._selectUI->_equipmentSample && tile->gameObject().activeSelf())
      framed.push_back(tile->_heroFrame->activeSelf());
  }
  // Two tiles mean both items are offered. The frame marks the worn sword and is missing on the
  // free ring.
  EXPECT_EQ(framed, (std::vector<bool>{true, false}));
  panel->firstSelectableItem()->Press();
  EXPECT_FALSE(view._selectUI->gameObject().activeSelf());
  EXPECT_TRUE(view._objectsShowWhenHasItem[0]->activeSelf());
  // The stones held come before the price, so one stone in stock is exactly enough.
  EXPECT_EQ(view._priceTxt->text(), "1/1");
  // A main stat keeps its type when rolled, so only its new value is hidden. A sub stat may change
  // type, so its new name is hidden as well.
  EXPECT_EQ(Row(*view._statUIs[0]), (std::vector<std::string>{Abbr(ItemStatTypes::Attack), "10.00",
                                                               Abbr(ItemStatTypes::Attack), "???"}));
  EXPECT_EQ(Row(*view._statUIs[2]), (std::vector<std::string>{Abbr(ItemStatTypes::CritChance), "2.00", "???", "???"}));
  EXPECT_FALSE(view._statUIs[3]->gameObject().activeSelf());

  panel->CloseBtnPressed();  // the forge view goes back to the main view
  EXPECT_TRUE(panel->_descriptionTxt->gameObject().activeSelf());
  EXPECT_TRUE(hud->IsShowingPanel<ForgePanel>());
}

// Covers a whole forge: the button is locked, one request goes out, the stone is spent when the
// item comes back, and the result stays on screen until OK is pressed.
TEST_F(Forge, OneStoneForgesOnceAndShowsOldAgainstNew) {
  ForgePanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  ForgePanelForge& view = BlueForgeWithSword(*panel);
  fake->Respond("roll-stat-line", 200, kRerolled);
  view.forgeBtn->Press();
  // No frame has run yet, so the lock must be set by the press itself. Otherwise a quick second
  // press could start another forge.
  EXPECT_TRUE(view.Forging());
  EXPECT_FALSE(view.forgeBtn->interactable());
  h.RunFrames(10);
  ASSERT_EQ(fake->requests().size(), 1u);
  EXPECT_EQ(fake->requests()[0].body(), R"({"userEquipmentId":"sword-1","stoneId":"blue_stone"})");
  EXPECT_FALSE(view.Forging());
  EXPECT_TRUE(view.forgeBtn->interactable());
  EXPECT_FALSE(hud->IsShowingPanel<PopupLoading>());
  EXPECT_TRUE(view.btnOk->gameObject().activeSelf());
  // Attack went from 10 to 12.5, and a higher value of the same stat is green.
  EXPECT_EQ(Row(*view._statUIs[0]), (std::vector<std::string>{Abbr(ItemStatTypes::Attack), "10.00",
                                                               Abbr(ItemStatTypes::Attack), "<color=green>12.50</color>"}));
  EXPECT_EQ(view._statUIs[1]->_newStatValue->text(), "<color=red>3.00</color>");  // equal is red
  // This line went from one stat to another, so the two numbers cannot be compared and the new one
  // has no colour.
  EXPECT_EQ(Row(*view._statUIs[2]), (std::vector<std::string>{Abbr(ItemStatTypes::CritChance), "2.00",
                                                               Abbr(ItemStatTypes::SpellDamage), "1.50"}));
  // The last stone is gone, but its entry stays in the list with amount 0. The main view's label
  // follows as well.
  EXPECT_EQ(PlayerData::storageData->userItems[0].amount, 0);
  EXPECT_EQ(panel->_stoneCountTxts[0]->text(), "0");
  EXPECT_FLOAT_EQ(PlayerData::storageData->listPlayerItems.at("sword-1").mainStats[0].statValue, 12.5f);

  // OK turns the result into the new starting point: 12.50 moves to the left column, the right one
  // is hidden again, and the price reads "0/1".
  view.btnOk->Press();
  EXPECT_FALSE(view.btnOk->gameObject().activeSelf());
  EXPECT_EQ(view._priceTxt->text(), "0/1");
  EXPECT_EQ(view._statUIs[0]->_currentStatValue->text(), "12.50");
  EXPECT_EQ(view._statUIs[1]->_newStatValue->text(), "???");
  view.forgeBtn->Press();  // no stone left: nothing is sent
  h.RunFrames(5);
  EXPECT_EQ(fake->requests().size(), 1u);
  EXPECT_FALSE(view.Forging());
}

// A refusal, a success without an item, a server error and a broken connection must all end alike:
// one message, the button free again, and stone, item and preview as before.
TEST_F(Forge, ARefusalOrAFailedTransferChangesNothing) {
  struct Case {
    const char* name;
    long status;
    const char* body;
    bool dropConnection;
  };
  const Case cases[] = {
      {"refused", 200, R"({"code":40002,"message":"Not enough stones","data":null})", false},
      {"no item", 200, R"({"code":20000,"message":"ok","data":null})", false},
      {"server error", 500, "down", false},
      {"no connection", 0, "", true},
  };
  ForgePanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  ForgePanelForge& view = BlueForgeWithSword(*panel);
  // A copy and not a reference, so a change to the stored sword would show in the comparison.
  const PlayerItemData before = PlayerData::storageData->listPlayerItems.at("sword-1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.dropConnection) {
      fake->FailConnection("roll-stat-line", "refused");
    } else {
      fake->Respond("roll-stat-line", c.status, c.body);
    }
    view.forgeBtn->Press();
    h.RunFrames(10);
    EXPECT_FALSE(view.Forging());
    EXPECT_TRUE(view.forgeBtn->interactable());
    EXPECT_FALSE(hud->IsShowingPanel<PopupLoading>());
    ShowMessagePanel* box = hud->GetActivePanel<ShowMessagePanel>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->txtMessage->text(), ForgePanelForge::kForgeFailMessage);
    // The message is closed before the next case, so the box found there belongs to that case and
    // not to this one.
    hud->Hide<ShowMessagePanel>();
    h.RunFrames(2);
    // The stone must still be there, also because the next case needs it to send its request.
    EXPECT_EQ(ForgeHelper::Amount(EStoneType::blue_stone), 1);
    EXPECT_EQ(PlayerData::storageData->listPlayerItems.at("sword-1"), before);
    EXPECT_FALSE(view.btnOk->gameObject().activeSelf());
    EXPECT_EQ(view._statUIs[1]->_newStatValue->text(), "???");
  }
}

// The rows run to the longer of the two stat lists, and a side that has ended gets empty labels
// instead of being read past its end.
TEST_F(Forge, ResultRowsStayWithinBothStatLists) {
  ForgePanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  ForgePanelForge& view = BlueForgeWithSword(*panel);
  PlayerItemData fewer = PlayerData::storageData->listPlayerItems.at("sword-1");
  // The new item has a single sub stat against the sword's three lines. Row 0 then sets Attack
  // against MaxHP, uncoloured because the types differ, and row 1 has nothing on the right.
  fewer.mainStats.clear();
  fewer.subStats = {Line(ItemStatTypes::MaxHP, 4)};
  view.UpdateStatAfterFord(fewer);  // the old list has 3 lines, the new one 1
  EXPECT_TRUE(view._statUIs[2]->gameObject().activeSelf());
  EXPECT_EQ(Row(*view._statUIs[0]), (std::vector<std::string>{Abbr(ItemStatTypes::Attack), "10.00",
                                                               Abbr(ItemStatTypes::MaxHP), "4.00"}));
  EXPECT_EQ(Row(*view._statUIs[1]), (std::vector<std::string>{Abbr(ItemStatTypes::Def), "3.00", "", ""}));
  // An item without a main stat: its first line is a sub line and may change type.
  view.OnChoseDone(fewer);
  EXPECT_EQ(Row(*view._statUIs[0]), (std::vector<std::string>{Abbr(ItemStatTypes::MaxHP), "4.00", "???", "???"}));
  // Choosing an item with one line must also hide the rows that the longer comparison had switched
  // on.
  EXPECT_FALSE(view._statUIs[1]->gameObject().activeSelf());
}

}  // namespace
