// The hero gear tab: the equipment slot frames, quick equip (what counts as filled, the slot it names) and
// upgrade all.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backend/DB/DBHandler.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/core/GameObject.h"
#include "engine/net/FakeTransport.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerResourceExts.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "home/Heroes/Gear/GearSlotFrame.h"
#include "home/Heroes/Gear/HeroDetailTabGear.h"
#include "items/ItemExt.h"
#include "scenes/GameScenes.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

using namespace OrvaneTeam;
using nlohmann::json;

namespace {

// Makes a slot entry that always names an item id, while the config id can be absent or empty.
// That lets tests show that the config id decides whether a slot counts as filled.
PlayerHeroSlotItemData Worn(const std::string& id, std::optional<std::string> config = "gear_ring_01") {
  PlayerHeroSlotItemData entry;
  entry.userItemId = id;
  entry.configId = std::move(config);
  entry.slotItemLevel = 3;
  entry.rarity = ItemRarities::Epic;
  return entry;
}

// Gives every equipment kind an entry, with an id made from the kind's number: the ring is kind 3
// and gets "u3". Tests start from this and take one piece away.
OrderedMap<ItemTypes, PlayerHeroSlotItemData> FullGear() {
  OrderedMap<ItemTypes, PlayerHeroSlotItemData> gear;
  for (ItemTypes kind : engine::EnumValues<ItemTypes>()) gear.insert_or_assign(kind, Worn("u" + std::to_string(static_cast<int>(kind))));
  return gear;
}

// Covers the three ways a slot can fall short: no entry for a kind, an entry without a config id
// and an entry with an empty one. The last two still carry a userItemId, which must not be enough.
TEST(QuickEquipRule, ASlotIsFullOnlyWhenEveryKindNamesAnItem) {
  PlayerHeroSlotData slot;
  slot.equipmentSlots = FullGear();
  EXPECT_TRUE(HeroDetailTabGear::AllSlotsFilled(slot));
  slot.equipmentSlots.erase(ItemTypes::Ring);
  EXPECT_FALSE(HeroDetailTabGear::AllSlotsFilled(slot));
  // Starts again from full gear, so the ring entry replaced next is the one difference.
  slot.equipmentSlots = FullGear();
  slot.equipmentSlots.insert_or_assign(ItemTypes::Ring, Worn("u3", std::nullopt));
  EXPECT_FALSE(HeroDetailTabGear::AllSlotsFilled(slot)) << "an entry without configId is empty";
  slot.equipmentSlots.insert_or_assign(ItemTypes::Ring, Worn("u3", ""));
  EXPECT_FALSE(HeroDetailTabGear::AllSlotsFilled(slot));
}

// Assembles the gear tab by hand, with just the fields these tests touch, for a hero in Slot03
// that wears nothing yet. The wallet starts at zero and the inventory empty, so whatever a test
// finds there came from a reply.
class GearTab : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUiShellTemplates();
    RegisterGameScenes();
    DBHandler::API_ADDRESS = "http://gear.test/";
    engine::GameObject::Create("DBHandler")->AddComponent<DBHandler>();
    loader = engine::GameObject::Create("UserDataLoader")->AddComponent<Tessmor::UserDataLoader>();
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    auto& state = *PlayerData::storageData;
    for (CurrencyId id : {CurrencyId::coin, CurrencyId::gem, CurrencyId::meat, CurrencyId::hammer})
      state.currencies.push_back(PlayerCurrency{id, Currency(0)});
    // Creates all four slots by indexing; the ones without a hero keep their default values.
    for (FormationSlots key : {FormationSlots::Slot01, FormationSlots::Slot02, FormationSlots::Slot03, FormationSlots::Slot04})
      state.listPlayerHeroSlots[key];
    auto& third = state.listPlayerHeroSlots[FormationSlots::Slot03];
    third.userCharacterId = "h-panda";
    third.characterName = CharacterName::RedPanda;
    hud = CreateHud();
    hud->AddPanelSource("PopupLoading");

    auto* go = engine::GameObject::Create("GearGroup");
    tab = go->AddComponent<HeroDetailTabGear>();
    tab->txtUndeployed = engine::GameObject::Create("TxtUndeployed", &go->transform())->AddComponent<engine::Text>();
    tab->gear_equipGroup = engine::GameObject::Create("EquipGroup", &go->transform());
    // Frames lie in the order of the ItemTypes values, so a test reaches the frame of a kind by
    // casting the kind to an index.
    for (auto& frame : tab->slotFrames) frame = MakeFrame(tab->gear_equipGroup.get());
    PlayerCharacter panda;
    panda.id = "h-panda";
    panda.characterName = CharacterName::RedPanda;
    // The tab looks for the slot whose userCharacterId equals this character's id, so it has to
    // match the one given to Slot03 above.
    tab->playerCharacter = panda;
    tab->isDeployed = true;
    h.RunFrames(1);
  }

  // Builds one frame with its border, icon and level label as children. Frames show nothing about
  // an item until UpdateGearGroup fills them.
  static GearSlotFrame* MakeFrame(engine::GameObject* parent) {
    auto* go = engine::GameObject::Create("GearSlotFrame", &parent->transform());
    auto* frame = go->AddComponent<GearSlotFrame>();
    frame->gearFrameData = GearFrameData::ReadFromContent();
    frame->imgGearFrame = engine::GameObject::Create("Frame", &go->transform())->AddComponent<engine::Image>();
    frame->imgGearIcon = engine::GameObject::Create("Icon", &go->transform())->AddComponent<engine::Image>();
    frame->txtGearLevel = engine::GameObject::Create("Level", &go->transform())->AddComponent<engine::Text>();
    return frame;
  }

  // Looks the slot up on each call instead of keeping a reference, so it also sees a slot that an
  // answer has rewritten. Indexing would create the slot if it were missing.
  PlayerHeroSlotData& Third() { return PlayerData::storageData->listPlayerHeroSlots[FormationSlots::Slot03]; }

  engine::testing::Harness h;
  std::shared_ptr<engine::FakeTransport> fake = engine::FakeTransport::Install();
  Tessmor::UserDataLoader* loader = nullptr;
  HUDSystem* hud = nullptr;
  HeroDetailTabGear* tab = nullptr;
};

TEST_F(GearTab, FramesShowTheWornItemsAndEmptySlotsTheCommonFrameAlone) {
  // The icon is taken from the sprite cache by config id and rarity. The key must match what Worn
  // fills in, and the sprite must be there before UpdateGearGroup runs.
  GameData::cachedGearSprites.insert_or_assign(ItemExt::GearIconKey("gear_ring_01", ItemRarities::Epic),
                                               engine::Sprite{"Gear_Ring_01_Epic"});
  Third().equipmentSlots.insert_or_assign(ItemTypes::Ring, Worn("u3"));
  // Armor has an entry without a config id and the helmet has none at all; the loop below expects
  // both to look equally empty.
  Third().equipmentSlots.insert_or_assign(ItemTypes::Armor, Worn("u0", std::nullopt));
  tab->UpdateGearGroup();
  EXPECT_EQ(tab->CurrentFormationSlot(), FormationSlots::Slot03);
  EXPECT_FALSE(tab->txtUndeployed->gameObject().activeSelf());
  const GearSlotFrame& ring = *tab->slotFrames[static_cast<int>(ItemTypes::Ring)];
  EXPECT_EQ(ring.imgGearIcon->sprite()->name, "Gear_Ring_01_Epic");
  EXPECT_EQ(ring.imgGearFrame->sprite()->name, "Frame_Epic");
  EXPECT_EQ(ring.txtGearLevel->text(), "Lv.3");
  EXPECT_TRUE(ring.txtGearLevel->gameObject().activeSelf());
  for (ItemTypes empty : {ItemTypes::Armor, ItemTypes::Helmet}) {
    const GearSlotFrame& frame = *tab->slotFrames[static_cast<int>(empty)];
    EXPECT_FALSE(frame.imgGearIcon->gameObject().activeSelf());
    // The sprite itself is removed, not just hidden, so an old icon cannot reappear when the
    // object is activated again.
    EXPECT_FALSE(frame.imgGearIcon->sprite().has_value());
    EXPECT_FALSE(frame.txtGearLevel->gameObject().activeSelf());
    EXPECT_EQ(frame.imgGearFrame->sprite()->name, "Frame_Common");
  }

  tab->isDeployed = false;
  // No slot holds this id, so the current slot falls back to Slot01. Getting Slot01 therefore does
  // not prove that the hero stands there.
  tab->playerCharacter->id = "h-nobody";
  tab->UpdateGearGroup();
  EXPECT_TRUE(tab->txtUndeployed->gameObject().activeSelf());
  EXPECT_FALSE(tab->gear_equipGroup->activeSelf());
  EXPECT_EQ(tab->CurrentFormationSlot(), FormationSlots::Slot01);
}

// The check is made on the local state before anything is sent: with every kind filled the player
// gets a message, and neither a request nor a loading popup remains.
TEST_F(GearTab, QuickEquipWithEverySlotWornShowsAMessageAndSendsNothing) {
  Third().equipmentSlots = FullGear();
  tab->UpdateGearGroup();
  tab->QuickEquipGear();
  h.RunFrames(2);
  EXPECT_TRUE(fake->requests().empty());
  ASSERT_TRUE(ShowMessagePanel::Instance);
  EXPECT_EQ(ShowMessagePanel::Instance->txtMessage->text(), "All item slots are equipped!");
  EXPECT_EQ(hud->GetActivePanel<PopupLoading>(), nullptr);
}

TEST_F(GearTab, QuickEquipNamesTheSlotAndWritesTheReloadedGear) {
  Third().equipmentSlots = FullGear();
  // One gap is enough for quick equip to go to the server.
  Third().equipmentSlots.erase(ItemTypes::Ring);
  tab->UpdateGearGroup();
  json slots = json::array();
  // The answer lists all four slots, with the hero in number 2 and the others blank. Its itemSlots
  // are empty, so the ring can reach the slot only through the item list answered next.
  for (int n = 0; n < 4; ++n)
    slots.push_back({{"slotNumber", n}, {"userCharacterId", n == 2 ? "h-panda" : ""}, {"level", 1}, {"star", 0},
                     {"characterName", n == 2 ? "RedPanda" : ""}, {"stats", nullptr}, {"placeInMap", n == 2 ? 0 : -1},
                     {"power", n == 2 ? 500 : 0}, {"itemSlots", json::object()}});
  fake->Respond("quick-equip-item", 200, json{{"code", 20000}, {"message", ""}, {"data", slots}}.dump(), 1);
  const json ring = {{"id", "u-ring"}, {"configId", "gear_ring_01"}, {"itemRarity", 1}, {"name", "Ring"},
                     {"itemType", 3}, {"level", 1}, {"isEquipped", true}, {"heroSlot", 2}};
  // The inner braces make an array with one item. isEquipped and heroSlot 2 tie the ring to
  // Slot03.
  fake->Respond("user-item", 200, json{{"code", 20000}, {"message", ""}, {"data", {ring}}}.dump(), 1);
  tab->QuickEquipGear();
  // Called again while the first request is open, this must send nothing. The two requests counted
  // below are one quick equip and one reload of the items.
  tab->QuickEquipGear();
  h.RunFrames(8);
  ASSERT_EQ(fake->requests().size(), 2u);
  // The slot is named by a zero-based index, so Slot03 is sent as 2.
  EXPECT_NE(fake->requests()[0].url().find("quick-equip-item?slotIndex=2"), std::string::npos) << fake->requests()[0].url();
  EXPECT_EQ(fake->requests()[0].body(), "{}");
  EXPECT_EQ(Third().power, 500);
  const auto* worn = Third().equipmentSlots.TryGet(ItemTypes::Ring);
  ASSERT_NE(worn, nullptr);
  EXPECT_EQ(worn->userItemId.value_or(""), "u-ring");
  EXPECT_EQ(hud->GetActivePanel<PopupLoading>(), nullptr);
  // Checked after both answers: the flag has to be down again, or the next tap would be ignored.
  EXPECT_FALSE(tab->RequestInFlight());
}

TEST_F(GearTab, QuickEquipAnsweredWithAnUnknownHeroEndsTheRequestAndKeepsTheSlots) {
  Third().equipmentSlots = FullGear();
  Third().equipmentSlots.erase(ItemTypes::Ring);
  // Differs from the 500 in the answer, so the last assertion can tell an untouched slot from a
  // rewritten one.
  Third().power = 123;
  tab->UpdateGearGroup();
  json slots = json::array();
  // The answer reports success, but its character name matches no known hero, so the slot cannot
  // be converted. The request must still end and close the loading popup, or the tab would ignore
  // later taps.
  slots.push_back({{"slotNumber", 2}, {"userCharacterId", "h-panda"}, {"level", 1}, {"star", 0},
                   {"characterName", "Nobody"}, {"stats", nullptr}, {"placeInMap", 0}, {"power", 500},
                   {"itemSlots", json::object()}});
  fake->Respond("quick-equip-item", 200, json{{"code", 20000}, {"message", ""}, {"data", slots}}.dump(), 1);
  fake->Respond("user-item", 200, json{{"code", 20000}, {"message", ""}, {"data", json::array()}}.dump(), 1);
  tab->QuickEquipGear();
  h.RunFrames(8);
  EXPECT_FALSE(tab->RequestInFlight()) << "never stuck";
  EXPECT_EQ(hud->GetActivePanel<PopupLoading>(), nullptr);
  EXPECT_EQ(Third().power, 123);
}

TEST_F(GearTab, UpgradeAllWritesTheWalletItemsAndSlotsOrNothingOnARefusal) {
  // Worn gives the ring level 3, the value that must survive the refusal.
  Third().equipmentSlots.insert_or_assign(ItemTypes::Ring, Worn("u-ring"));
  tab->UpdateGearGroup();
  // Status 200 with an error code and null data: nothing may be written, and the loading popup has
  // to close all the same.
  fake->Respond("upgrade-all-slots", 200, json{{"code", 40002}, {"message", "short"}, {"data", nullptr}}.dump());
  tab->UpgradeAllGear();
  h.RunFrames(4);
  EXPECT_EQ(Third().equipmentSlots.TryGet(ItemTypes::Ring)->slotItemLevel, 3);
  EXPECT_EQ(hud->GetActivePanel<PopupLoading>(), nullptr);

  const json ring = {{"id", "u-ring"}, {"configId", "gear_ring_01"}, {"itemRarity", 3}, {"name", "Ring"},
                     {"itemType", 3}, {"level", 4}, {"isEquipped", true}, {"heroSlot", 2}};
  // heroSlot is empty, so the ring's new level in the slot must be derived from the item list. The
  // balances replace the fixture's zeros.
  const json data = {{"currencies", {{"coin", 7}, {"gem", 0}, {"meat", 0}, {"hammer", 9}}}, {"heroSlot", json::array()}, {"items", {ring}}};
  fake->Respond("upgrade-all-slots", 200, json{{"code", 20000}, {"message", ""}, {"data", data}}.dump());
  tab->UpgradeAllGear();
  h.RunFrames(4);
  EXPECT_NE(fake->requests().back().url().find("upgrade-all-slots?slotIndex=2"), std::string::npos);
  EXPECT_EQ(Third().equipmentSlots.TryGet(ItemTypes::Ring)->slotItemLevel, 4);
  // The inventory was empty before, so this entry was added by the answer.
  EXPECT_EQ(PlayerData::storageData->listPlayerItems.TryGet("u-ring")->level, 4);
  EXPECT_EQ(PlayerResourceExts::GetCurrency(*PlayerData::storageData, CurrencyId::hammer), Currency(9));
  // The test does not call UpdateGearGroup after the answer; the tab has to redraw its frames by
  // itself.
  EXPECT_EQ(tab->slotFrames[static_cast<int>(ItemTypes::Ring)]->txtGearLevel->text(), "Lv.4");
}

}  // namespace
