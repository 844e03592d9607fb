// The gear popup: which half a tapped equipment slot opens, the swap list, and the item upgrade group's cost,
// levels, stat rows, upgrade and dismantle.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "backend/DB/DBHandler.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/net/FakeTransport.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerResourceExts.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "home/Heroes/Gear/GearSlotFrame.h"
#include "home/Heroes/Gear/GearUpgradePanel.h"
#include "home/Heroes/HeroDetailPanel.h"
#include "home/Heroes/Gear/HeroDetailTabGear.h"
#include "home/Heroes/Gear/ItemUpgradeGroup.h"
#include "home/Heroes/Gear/SwapItemGroup.h"
#include "items/Equipment/EquipmentOption.h"
#include "items/Equipment/ItemStatInformTemplate.h"
#include "scenes/GameScenes.h"
#include "templates/GearTemplates.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"

using namespace OrvaneTeam;
using nlohmann::json;

namespace {

// Builds an inventory entry whose isEquipped flag is derived from the wearer, so the two cannot
// contradict each other. The id also ends up in the display name, which lets a test tell from a
// label which item is shown.
PlayerItemData Item(const std::string& id, ItemTypes kind, int level = 1, FormationSlots wearer = FormationSlots::None) {
  PlayerItemData item;
  item.userItemId = id;
  item.ItemId = "gear_helmet_01";
  item.itemName = "Item " + id;
  item.level = level;
  item.itemType = kind;
  item.rarity = ItemRarities::Rare;
  item.isEquipped = wearer != FormationSlots::None;
  item.formationSlot = wearer;
  item.mainStats = {ItemStatEntry{ItemStatTypes::Def, 12.5f}};
  return item;
}

// Puts a hero into Slot03 with a worn helmet and adds three more items, then builds the gear tab
// for that hero. Tests tap through the tab and look at the popup it opens.
class GearPopup : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUiShellTemplates();
    RegisterGameScenes();
    RegisterGearTemplates();
    DBHandler::API_ADDRESS = "http://gear.test/";
    engine::GameObject::Create("DBHandler")->AddComponent<DBHandler>();
    loader = engine::GameObject::Create("UserDataLoader")->AddComponent<Tessmor::UserDataLoader>();
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    auto& state = *PlayerData::storageData;
    for (CurrencyId id : {CurrencyId::coin, CurrencyId::gem, CurrencyId::meat, CurrencyId::hammer})
      state.currencies.push_back(PlayerCurrency{id, Currency(1000)});
    // Indexing alone creates the entry, so all four slots exist although just the third one gets a
    // hero.
    for (FormationSlots key : {FormationSlots::Slot01, FormationSlots::Slot02, FormationSlots::Slot03, FormationSlots::Slot04})
      state.listPlayerHeroSlots[key];
    auto& third = state.listPlayerHeroSlots[FormationSlots::Slot03];
    third.userCharacterId = "h-panda";
    third.characterName = CharacterName::RedPanda;
    // One item for each outcome of the helmet swap list: the hero's own helmet, a free helmet, an
    // item of another kind and a helmet worn by the hero of another slot.
    for (const PlayerItemData& item : {Item("worn", ItemTypes::Helmet, 2, FormationSlots::Slot03),
                                       Item("spare", ItemTypes::Helmet), Item("ring", ItemTypes::Ring),
                                       Item("other", ItemTypes::Helmet, 5, FormationSlots::Slot01)})
      state.listPlayerItems.insert_or_assign(item.userItemId, item);
    // A worn item is recorded twice, in the inventory with its wearer and in the hero's slot by
    // userItemId. Both records must name the same id, or a tap on the slot will not find the item.
    PlayerHeroSlotItemData helmet;
    helmet.userItemId = "worn";
    helmet.configId = "gear_helmet_01";
    helmet.slotItemLevel = 2;
    third.equipmentSlots.insert_or_assign(ItemTypes::Helmet, helmet);
    hud = CreateHud();
    hud->AddPanelSource("PopupLoading");
    hud->AddPanelSource(GearUpgradePanel::kTemplateKey);

    auto* go = engine::GameObject::Create("GearGroup");
    // Attaches the tab component to the object, so the lookup on the next line has to come after
    // it.
    BuildGearTab(*go, *engine::GameObject::Create("Detail")->AddComponent<HeroDetailPanel>());
    tab = go->GetComponent<HeroDetailTabGear>();
    PlayerCharacter panda;
    // The same id as in Slot03; the tab finds the hero's formation slot by it.
    panda.id = "h-panda";
    panda.characterName = CharacterName::RedPanda;
    tab->playerCharacter = panda;
    tab->isDeployed = true;
    h.RunFrames(1);
    tab->UpdateGearGroup();
  }

  // Looks the popup up anew on each call and gives null when it is not open, so tests assert on it
  // once after the first tap.
  GearUpgradePanel* Popup() const { return hud->GetActivePanel<GearUpgradePanel>(); }

  // Members are constructed in this order, so the harness exists before the fake transport is
  // installed, and it is destroyed after it.
  engine::testing::Harness h;
  std::shared_ptr<engine::FakeTransport> fake = engine::FakeTransport::Install();
  Tessmor::UserDataLoader* loader = nullptr;
  HUDSystem* hud = nullptr;
  HeroDetailTabGear* tab = nullptr;
};

// The upgrade group opens only if the slot names an item and the inventory still holds it. The
// second half takes the item away from the inventory alone and leaves the slot entry, which must
// lead to the swap list with no chosen item.
TEST_F(GearPopup, AWornOwnedItemOpensTheUpgradeGroupAndAnythingElseTheSwapList) {
  tab->OnBtnGear(ItemTypes::Helmet);
  h.RunFrames(1);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(tab->CurrentItemType(), ItemTypes::Helmet);
  EXPECT_TRUE(Popup()->upgradeItemGroup->gameObject().activeSelf());
  EXPECT_FALSE(Popup()->swapItemGroup->gameObject().activeSelf());
  EXPECT_EQ(Popup()->itemData.userItemId, "worn");

  // The slot still names the helmet, but the inventory no longer holds it.
  PlayerData::storageData->listPlayerItems.erase("worn");
  tab->OnBtnGear(ItemTypes::Helmet);
  h.RunFrames(1);
  EXPECT_FALSE(Popup()->upgradeItemGroup->gameObject().activeSelf());
  EXPECT_TRUE(Popup()->swapItemGroup->gameObject().activeSelf());
  EXPECT_FALSE(Popup()->swapItemGroup->txtChosenItemName->gameObject().activeSelf());
}

TEST_F(GearPopup, TheHelmetSwapListSkipsTheWornHelmetAndListsThoseOfOtherHeroes) {
  tab->OnBtnGear(ItemTypes::Helmet);
  h.RunFrames(1);
  // Goes through the upgrade group's own swap button, the way from a worn item to the list, so the
  // worn helmet becomes the chosen item shown above it.
  Popup()->upgradeItemGroup->OnOpenSwapBtn();
  h.RunFrames(2);
  SwapItemGroup& swap = *Popup()->swapItemGroup;
  EXPECT_TRUE(swap.gameObject().activeSelf());
  EXPECT_EQ(swap.txtChosenItemName->text(), "Item worn");
  EXPECT_EQ(swap.txtChosenItemMainStatName->text(), "DEF");
  EXPECT_EQ(swap.txtChosenItemMainStatValue->text(), "12.5");
  std::vector<std::string> listed;
  for (EquipmentOption* card : swap.Options()) {
    // Cards carry the slot of the hero being edited, not that of the item's wearer: the card for
    // "other" says Slot03 although Slot01 wears it.
    listed.push_back(card->itemData.userItemId);
    EXPECT_EQ(card->formationSlot, FormationSlots::Slot03);
  }
  // Of the four items, "worn" drops out as the chosen one and "ring" as the wrong kind. The rest
  // keep the order in which they were added.
  EXPECT_EQ(listed, (std::vector<std::string>{"spare", "other"}));
  EXPECT_TRUE(swap.Options()[1]->btnSwap->gameObject().activeSelf());
}

// A balance equal to the cost counts as enough, so each level is tried at the exact cost and one
// below. The cost grows by 50 per level: 100 at level 1, 250 at level 4.
TEST_F(GearPopup, CostLabelsWarnInRedOnlyBelowTheCost) {
  struct Case {
    int level;
    int64_t coin;
    std::string label;
  };
  for (const Case& c : {Case{1, 100, "<color=#FFFFFF>100</color>"}, Case{1, 99, "<color=#BC4343>100</color>"},
                        Case{4, 250, "<color=#FFFFFF>250</color>"}, Case{4, 249, "<color=#BC4343>250</color>"}}) {
    // The label compares the cost with the stored balance, so the balance has to be set before the
    // label is built.
    PlayerResourceExts::SetCurrency(*PlayerData::storageData, CurrencyId::coin, Currency(c.coin));
    EXPECT_EQ(ItemUpgradeGroup::CostLabel(ItemUpgradeGroup::UpgradeCost(c.level), CurrencyId::coin), c.label)
        << "level " << c.level << ", coin " << c.coin;
  }
}

TEST_F(GearPopup, TheUpgradeGroupShowsLevelsCostAndFillsOrClearsTheSubStatRows) {
  tab->OnBtnGear(ItemTypes::Helmet);
  h.RunFrames(1);
  ItemUpgradeGroup& group = *Popup()->upgradeItemGroup;
  // Level 2 costs 150 of each currency. Hammer is one short and coin is still 1000, so one label
  // must warn while the other does not.
  PlayerResourceExts::SetCurrency(*PlayerData::storageData, CurrencyId::hammer, Currency(149));
  PlayerItemData item = Item("worn", ItemTypes::Helmet, 2, FormationSlots::Slot03);
  item.subStats = {{ItemStatTypes::Attack, 1}, {ItemStatTypes::MaxHP, 2}, {ItemStatTypes::CritChance, 3}};
  // Fills the fourth row beforehand. With three sub stats the group has to clear it, and without
  // old content a forgotten clear would go unnoticed.
  group.listSubStatInform[3]->Setup(ItemStatTypes::Attack, 9, 1);
  group.Setup(item);
  EXPECT_EQ(group.txtOldLevel->text(), "Lv.2");
  EXPECT_EQ(group.txtNewLevel->text(), "Lv.3");
  EXPECT_EQ(group.txtCoinAmount->text(), "<color=#FFFFFF>150</color>");
  EXPECT_EQ(group.txtHammerAmount->text(), "<color=#BC4343>150</color>");
  // Being short of hammer colours the label but does not disable the button.
  EXPECT_TRUE(group.btnUpgrade->interactable());
  EXPECT_EQ(group.mainStatInform->txtOldValue->text(), "12.50");
  EXPECT_EQ(group.listSubStatInform[2]->txtOldValue->text(), "3.00");
  EXPECT_EQ(group.listSubStatInform[3]->txtStatName->text(), "") << "the fourth row is cleared";
  EXPECT_FALSE(group.gearSlotFrame->txtGearLevel->gameObject().activeSelf());

  std::vector<std::string> errors;
  // The listener writes into the local vector by reference, so it must be removed before the test
  // ends.
  const int listener =
      engine::Debug::AddListener([&](engine::LogLevel, std::string_view line) { errors.emplace_back(line); });
  // Makes five sub stats for four rows. The first added one takes the fourth row and shows 4.00;
  // the fifth finds no row and must be logged instead of written past the end.
  for (int i = 0; i < 2; ++i) item.subStats.push_back({ItemStatTypes::Def, 4});
  group.Setup(item);
  EXPECT_EQ(group.listSubStatInform[3]->txtOldValue->text(), "4.00");
  engine::Debug::RemoveListener(listener);
  EXPECT_NE(std::find(errors.begin(), errors.end(), "Error missing stat info item"), errors.end());
}

TEST_F(GearPopup, AnUpgradeWritesTheAnswerAndShowsTheNewLevelARefusalChangesNothing) {
  tab->OnBtnGear(ItemTypes::Helmet);
  h.RunFrames(1);
  ItemUpgradeGroup& group = *Popup()->upgradeItemGroup;
  // A refusal arrives with HTTP status 200, so the panel has to judge by the code in the body. The
  // item must stay at level 2 and the loading popup must still close.
  fake->Respond("upgrade-item", 200, json{{"code", 40002}, {"message", "short"}, {"data", nullptr}}.dump(), 1);
  group.OnUpgradeBtn();
  h.RunFrames(4);
  EXPECT_EQ(PlayerData::storageData->listPlayerItems.TryGet("worn")->level, 2);
  EXPECT_EQ(hud->GetActivePanel<PopupLoading>(), nullptr);

  // heroSlot counts from zero, so 2 means Slot03.
  const json item = {{"id", "worn"}, {"configId", "gear_helmet_01"}, {"itemRarity", 1}, {"name", "Item worn"},
                     {"itemType", static_cast<int>(ItemTypes::Helmet)}, {"level", 3}, {"isEquipped", true}, {"heroSlot", 2}};
  // Balances in the answer are totals, not differences: 1000 less the cost of 150 leaves 850.
  const json data = {{"currencies", {{"coin", 850}, {"gem", 0}, {"meat", 0}, {"hammer", 850}}}, {"heroSlot", json::array()}, {"item", item}};
  fake->Respond("upgrade-item", 200, json{{"code", 20000}, {"message", ""}, {"data", data}}.dump(), 1);
  group.OnUpgradeBtn();
  // The second call comes before a frame has run, while the first request is open, and must send
  // nothing. Together with the refused attempt that makes two requests.
  group.OnUpgradeBtn();
  h.RunFrames(4);
  ASSERT_EQ(fake->requests().size(), 2u);
  EXPECT_NE(fake->requests().back().url().find("upgrade-item?userItemId=worn"), std::string::npos);
  EXPECT_EQ(PlayerData::storageData->listPlayerItems.TryGet("worn")->level, 3);
  EXPECT_EQ(PlayerResourceExts::GetCurrency(*PlayerData::storageData, CurrencyId::coin), Currency(850));
  EXPECT_EQ(group.txtOldLevel->text(), "Lv.3");
  // The group has redrawn itself for level 3, whose cost is 200; the new balance of 850 covers it,
  // so the label stays white.
  EXPECT_EQ(group.txtCoinAmount->text(), "<color=#FFFFFF>200</color>");
  EXPECT_EQ(hud->GetActivePanel<PopupLoading>(), nullptr);
}

}  // namespace
