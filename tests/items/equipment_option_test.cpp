// The equipment option card, the stat abbreviations and the item stat row.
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
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "items/Equipment/EquipmentOption.h"
#include "items/Equipment/ItemStatInformTemplate.h"
#include "items/ItemExt.h"
#include "scenes/GameScenes.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"

using namespace OrvaneTeam;
using nlohmann::json;

namespace {

// The known stats are 0 to 12. The table goes on to 13, the first value past the end, and to 255,
// so a number cast from server data that matches no stat gives "N/A".
TEST(StatsAbbreviate, NamesEveryStatAndNothingElse) {
  const std::pair<int, const char*> table[] = {{0, "ATK"},     {1, "P.DMG"},  {2, "S.DMG"},     {3, "DEF"},
                                               {4, "S.DEF"},   {5, "CR.%"},   {6, "CR.DMG"},    {7, "HP"},
                                               {8, "HP.RE"},   {9, "HEAL.AMP"}, {10, "RE.DMG"}, {11, "CDR"},
                                               {12, "ATK.SPD"}, {13, "N/A"},  {255, "N/A"}};
  for (const auto& [value, name] : table)
    EXPECT_EQ(EquipmentOption::StatsAbbreviate(static_cast<ItemStatTypes>(value)), name) << value;
}

// The two formatters differ on purpose in their trailing zeros: 12.5 is "12.5" on the card and
// "12.50" in a row, and 10 has no decimals on the card.
TEST(StatFormats, CardShowsUpToTwoDecimalsAndRowsAlwaysTwo) {
  EXPECT_EQ(EquipmentOption::FormatStatValue(12.5f), "12.5");
  EXPECT_EQ(EquipmentOption::FormatStatValue(10.0f), "10");
  EXPECT_EQ(EquipmentOption::FormatStatValue(0.256f), "0.26");
  EXPECT_EQ(ItemStatInformTemplate::FormatF2(12.5f), "12.50");
  // Exact halves of a hundredth go to the even neighbour.
  EXPECT_EQ(ItemStatInformTemplate::FormatF2(0.125f), "0.12");
  // 0.375 is 37.5 hundredths and goes up to 38, while 0.125 is 12.5 hundredths and goes down to
  // 12. Both are exact in binary, so they are true ties and show the rounding rule.
  EXPECT_EQ(ItemStatInformTemplate::FormatF2(0.375f), "0.38");
  // A tiny negative value rounds to zero and must not keep its minus sign.
  EXPECT_EQ(ItemStatInformTemplate::FormatF2(-0.001f), "0.00");
}

// Builds the row by hand without a template: one object with the component and three child texts
// for its labels.
class StatRow : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* go = engine::GameObject::Create("Row");
    row = go->AddComponent<ItemStatInformTemplate>();
    // The loop goes over pointers to the members, so each assignment fills the row's own field and
    // not a copy.
    for (auto* text : {&row->txtStatName, &row->txtOldValue, &row->txtNewValue})
      *text = engine::GameObject::Create("T", &go->transform())->AddComponent<engine::Text>();
  }
  engine::testing::Harness h;
  ItemStatInformTemplate* row = nullptr;
};

// The third argument is the level to preview, not the item's present one. The next value is the
// base times 1.1 to that level plus the level: 13.31 + 3 = 16.31.
TEST_F(StatRow, ShowsTheValueNowAndAtTheNextLevel) {
  // An item at level 2 previews level 3: 1.1^3 x 10 + 3.
  row->Setup(ItemStatTypes::MaxHP, 10.0f, 3);
  EXPECT_EQ(row->txtStatName->text(), "HP");
  EXPECT_EQ(row->txtOldValue->text(), "10.00");
  EXPECT_EQ(row->txtNewValue->text(), "16.31");
  // At level 0 the factor is 1 and nothing is added, so both columns agree. The stat number 40 is
  // unknown, yet the row still shows its values.
  row->Setup(static_cast<ItemStatTypes>(40), 12.5f, 0);
  EXPECT_EQ(row->txtStatName->text(), "N/A");
  EXPECT_EQ(row->txtOldValue->text(), "12.50");
  EXPECT_EQ(row->txtNewValue->text(), "12.50");
  row->ClearData();
  // The three texts are joined, so the result is empty only when each label was cleared.
  EXPECT_EQ(row->txtStatName->text() + row->txtOldValue->text() + row->txtNewValue->text(), "");
}

constexpr const char* kServer = "http://gear.test/";

// Makes a rare sword unless the test changes it. The slot counts only for a worn item: a free one
// is stored with None whatever the caller passes, so the two fields cannot contradict each other.
PlayerItemData Item(std::string id, ItemTypes type, bool worn, FormationSlots slot, std::vector<ItemStatEntry> main) {
  PlayerItemData item;
  item.userItemId = std::move(id);
  item.ItemId = "sword";
  item.itemName = "Sharp Sword";
  item.rarity = ItemRarities::Rare;
  item.itemType = type;
  item.isEquipped = worn;
  item.formationSlot = worn ? slot : FormationSlots::None;
  item.mainStats = std::move(main);
  return item;
}

// The card is wired by hand to plain images, texts and buttons, with just enough lookup data for
// the tests. Its requests go through DBHandler to the fake transport, and the answers land in the
// static PlayerData storage.
class Card : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUiShellTemplates();
    RegisterGameScenes();
    // The address is static and is set before the DBHandler component is created.
    DBHandler::API_ADDRESS = kServer;
    db = engine::GameObject::Create("DBHandler")->AddComponent<DBHandler>();
    loader = engine::GameObject::Create("UserDataLoader")->AddComponent<Tessmor::UserDataLoader>();
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    // Two heroes are on the team. Their ids and names are repeated in the server answers of the
    // swap test and have to agree with them.
    auto& slots = PlayerData::storageData->listPlayerHeroSlots;
    slots[FormationSlots::Slot01].characterName = CharacterName::Rabbit;
    slots[FormationSlots::Slot01].userCharacterId = "h-rabbit";
    slots[FormationSlots::Slot02].characterName = CharacterName::FennecFox;
    slots[FormationSlots::Slot02].userCharacterId = "h-fennec";
    hud = CreateHud();
    // Equipping shows this popup while the request is out, so the HUD needs a source for it.
    hud->AddPanelSource("PopupLoading");

    auto* go = engine::GameObject::Create("EquipmentOption");
    card = go->AddComponent<EquipmentOption>();
    for (auto* image : {&card->imgEquipmentFrame, &card->imgEquipmentIcon, &card->imgCharacterFrame,
                        &card->imgCharacterIcon, &card->imgMainStatIcon})
      *image = engine::GameObject::Create("I", &go->transform())->AddComponent<engine::Image>();
    for (auto* text : {&card->txtEquipmentName, &card->txtMainStatName, &card->txtMainStatValue})
      *text = engine::GameObject::Create("T", &go->transform())->AddComponent<engine::Text>();
    card->btnEquip = engine::GameObject::Create("BtnEquip", &go->transform())->AddComponent<engine::Button>();
    card->btnSwap = engine::GameObject::Create("BtnSwap", &go->transform())->AddComponent<engine::Button>();
    // The lookups hold one entry each: the FennecFox icon, the Rare frame and the Attack icon. A
    // test that expects another picture has to add its data first.
    ObjectData fennec;
    fennec.characterIcon.chamName = CharacterName::FennecFox;
    fennec.characterIcon.iconSmall = "HeroIconSmall_FennecFox";
    card->characterDatabase.objectsData = {fennec};
    card->gearFrameData = GearFrameData{{{ItemRarities::Rare, "Frame_Rare"}}};
    card->itemMainStatIcon = ItemMainStatIcon{{{ItemStatTypes::Attack, "StatIcon_Attack"}}};
    // The frame runs after all fields are wired, so whatever the card does in its first frame
    // finds them filled.
    h.RunFrames(1);
  }

  // Looks at the object's own active flag, so a hidden parent makes no difference.
  static bool Shown(engine::Component* c) { return c->gameObject().activeSelf(); }
  // Turns all hero slots into one text, so a test can compare the whole state before and after.
  // The check is EXPECT because a fatal assertion cannot be used in a function that returns a
  // value.
  static std::string SlotsText() {
    std::string text;
    std::string error;
    EXPECT_TRUE(engine::json::TrySerialize(PlayerData::storageData->listPlayerHeroSlots, text, error)) << error;
    return text;
  }

  engine::testing::Harness h;
  // As a member initializer this runs before SetUp, so the fake is in place before DBHandler
  // exists.
  std::shared_ptr<engine::FakeTransport> fake = engine::FakeTransport::Install();
  DBHandler* db = nullptr;
  Tessmor::UserDataLoader* loader = nullptr;
  HUDSystem* hud = nullptr;
  EquipmentOption* card = nullptr;
};

// A free item offers Equip and hides the wearer. An item worn by another hero offers Swap and
// shows that hero's icon. The same card is set up twice, so the second call also has to undo what
// the first one showed.
TEST_F(Card, ShowsAFreeItemWithEquipAndAWornOneWithSwapAndItsWearer) {
  // The sprite is put in the cache under the item id and rarity beforehand. That lets the icon be
  // checked right after Setup, with no frame in between.
  GameData::cachedGearSprites.insert_or_assign(ItemExt::GearIconKey("sword", ItemRarities::Rare), engine::Sprite{"sword_rare"});
  card->Setup(Item("u1", ItemTypes::Weapon1, false, FormationSlots::None, {{ItemStatTypes::Attack, 12.5f}}),
              FormationSlots::Slot01);
  EXPECT_EQ(card->imgEquipmentIcon->sprite()->name, "sword_rare");
  EXPECT_EQ(card->imgEquipmentFrame->sprite()->name, "Frame_Rare");
  EXPECT_EQ(card->txtEquipmentName->text(), "Sharp Sword");
  EXPECT_EQ(card->txtMainStatName->text(), "ATK");
  EXPECT_EQ(card->txtMainStatValue->text(), "12.5");
  EXPECT_EQ(card->imgMainStatIcon->sprite()->name, "StatIcon_Attack");
  EXPECT_TRUE(Shown(card->btnEquip.get()));
  EXPECT_FALSE(Shown(card->btnSwap.get()));
  EXPECT_FALSE(Shown(card->imgCharacterIcon.get()));

  // The item sits on Slot02 while Slot01 is being dressed. The icon must be that of the wearer,
  // FennecFox, and not that of the hero the card was opened for.
  card->Setup(Item("u2", ItemTypes::Weapon1, true, FormationSlots::Slot02, {{ItemStatTypes::Attack, 3}}),
              FormationSlots::Slot01);
  EXPECT_FALSE(Shown(card->btnEquip.get()));
  EXPECT_TRUE(Shown(card->btnSwap.get()));
  EXPECT_TRUE(Shown(card->imgCharacterIcon.get()));
  EXPECT_EQ(card->imgCharacterIcon->sprite()->name, "HeroIconSmall_FennecFox");
}

// The first Setup fills the icon and the stat line, so leftovers would show after the second one.
TEST_F(Card, AnItemWithoutIconOrMainStatIsShownEmptyNeverWithTheLastItemsIcon) {
  GameData::cachedGearSprites.insert_or_assign(ItemExt::GearIconKey("sword", ItemRarities::Rare), engine::Sprite{"sword_rare"});
  card->Setup(Item("u1", ItemTypes::Weapon1, false, FormationSlots::None, {{ItemStatTypes::Attack, 1}}),
              FormationSlots::Slot01);
  // This item has no main stat and gets an id without a sprite, which covers both gaps at once.
  PlayerItemData unknown = Item("u3", ItemTypes::Ring, false, FormationSlots::None, {});
  unknown.ItemId = "not-in-catalogue";
  unknown.itemName = "Odd Ring";
  card->Setup(unknown, FormationSlots::Slot01);
  // The frames give an icon request started by Setup time to finish, so the check covers a late
  // result as well as the immediate one.
  h.RunFrames(2);
  EXPECT_FALSE(card->imgEquipmentIcon->sprite().has_value());
  EXPECT_EQ(card->txtEquipmentName->text(), "Odd Ring");
  EXPECT_EQ(card->txtMainStatName->text(), "");
  EXPECT_EQ(card->txtMainStatValue->text(), "");
  EXPECT_FALSE(Shown(card->imgMainStatIcon.get()));
}

// One hero slot as the server sends it. The stats are null, so reading the answer has to cope with
// that, and the gear is an object keyed by item type name.
json SlotAnswer(int number, const std::string& hero, const std::string& name, const json& gear) {
  return {{"slotNumber", number}, {"userCharacterId", hero}, {"level", 3},        {"star", 1},
          {"characterName", name}, {"stats", nullptr},       {"placeInMap", number}, {"power", 400},
          {"itemSlots", gear}};
}

// The flow is a request to equip, the returned slots written to storage, then a download of the
// items. The loading popup covers the whole of it.
TEST_F(Card, SwapSendsTheSlotBeingDressedAndWritesTheAnswer) {
  card->Setup(Item("u2", ItemTypes::Helmet, true, FormationSlots::Slot02, {{ItemStatTypes::Def, 3}}),
              FormationSlots::Slot01);
  // nlohmann turns a list of pairs that start with a string into an object. The two slot objects
  // are not such pairs, so they form an array, with the helmet now on slot 0 and nothing on slot
  // 1.
  const json answer = {
      {"code", 20000},
      {"message", ""},
      {"data",
       {SlotAnswer(0, "h-rabbit", "Rabbit", {{"Helmet", {{"userItemId", "u2"}, {"itemConfigId", "helm"}, {"level", 2}, {"rarity", 2}}}}),
        SlotAnswer(1, "h-fennec", "FennecFox", json::object())}}};
  fake->Respond("equip-item", 200, answer.dump(), 1);
  // The item list agrees with the slots: the helmet is equipped with heroSlot 0, and the item's
  // formationSlot must come out as Slot01.
  const json items = {{"code", 20000},
                      {"message", ""},
                      {"data",
                       {{{"id", "u2"}, {"configId", "helm"}, {"itemRarity", 2}, {"name", "Helm"}, {"itemType", 1},
                         {"level", 2}, {"isEquipped", true}, {"heroSlot", 0}}}}};
  fake->Respond("user-item", 200, items.dump(), 1);
  card->btnSwap->onClick().Invoke();
  card->btnSwap->onClick().Invoke();  // a second tap while the first is out sends nothing
  h.RunFrames(1);
  // One frame after the taps the answer is still awaited and the popup is up. By the end of the
  // test it must be gone.
  EXPECT_NE(hud->GetActivePanel<PopupLoading>(), nullptr);
  h.RunFrames(8);

  // Exactly two requests: one to equip and one for the items. A second tap that got through would
  // add to them.
  ASSERT_EQ(fake->requests().size(), 2u);
  // Slot numbers on the wire start at zero, so Slot01 is sent as 0. It is the slot being dressed,
  // not the wearer's Slot02. Comparing parsed JSON keeps the check independent of the key order.
  EXPECT_EQ(json::parse(fake->requests()[0].body()),
            (json{{"userItemId", "u2"}, {"heroSlotNumber", 0}, {"itemSlotEnum", 1}}));
  EXPECT_NE(fake->requests()[1].url().find("user-item"), std::string::npos);
  auto& slots = PlayerData::storageData->listPlayerHeroSlots;
  const auto* worn = slots[FormationSlots::Slot01].equipmentSlots.TryGet(ItemTypes::Helmet);
  ASSERT_NE(worn, nullptr);
  EXPECT_EQ(worn->userItemId.value_or(""), "u2");
  EXPECT_EQ(worn->slotItemLevel, 2);
  EXPECT_EQ(slots[FormationSlots::Slot01].power, 400);
  EXPECT_TRUE(slots[FormationSlots::Slot02].equipmentSlots.empty());
  ASSERT_NE(PlayerData::storageData->listPlayerItems.TryGet("u2"), nullptr);
  EXPECT_EQ(PlayerData::storageData->listPlayerItems.TryGet("u2")->formationSlot, FormationSlots::Slot01);
  EXPECT_EQ(hud->GetActivePanel<PopupLoading>(), nullptr);
  EXPECT_FALSE(card->Equipping());
}

// Both ways to fail run on one card: a refusal inside an HTTP 200 answer, then a broken
// connection. Neither may change a slot or start the item download.
TEST_F(Card, ARefusalOrATransferFailureOnlyHidesTheLoadingPopup) {
  card->Setup(Item("u1", ItemTypes::Ring, false, FormationSlots::None, {{ItemStatTypes::Def, 3}}),
              FormationSlots::Slot02);
  const std::string before = SlotsText();
  fake->Respond("equip-item", 200, json{{"code", 40001}, {"message", "no"}, {"data", nullptr}}.dump());
  card->btnEquip->onClick().Invoke();
  // The first attempt has to finish here and clear its busy flag, or the second click would send
  // nothing and the request count would stay at one.
  h.RunFrames(5);
  fake->FailConnection("equip-item", "down");
  card->btnEquip->onClick().Invoke();
  h.RunFrames(5);
  EXPECT_EQ(fake->requests().size(), 2u);
  EXPECT_EQ(SlotsText(), before);
  EXPECT_EQ(hud->GetActivePanel<PopupLoading>(), nullptr);
  EXPECT_FALSE(card->Equipping());
}

}  // namespace
