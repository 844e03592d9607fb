// The choose-a-reward popup: which options it lists and with which pictures, the single tick, a pick sent and
// the owned list reloaded, and the shop's two choose buttons.
#include <gtest/gtest.h>

#include "backend/Api/ApiConfigs.h"
#include "backend/Api/ApiExt.h"
#include "backend/Api/BackendApiService.h"
#include "backend/DB/DBHandler.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/core/GameObject.h"
#include "engine/net/FakeTransport.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "items/EquipmentContainer.h"
#include "items/Shop/ShopChooseOption.h"
#include "items/Shop/ShopChoosePanel.h"
#include "items/Shop/ShopPanel.h"
#include "journey/Catalogue/ObjectsDatabaseOs.h"
#include "scenes/GameScenes.h"
#include "templates/HubTemplates.h"
#include "templates/ShopTemplates.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

using namespace OrvaneTeam;

namespace {

// The name doubles as config id, so a list of ids can be read as a list of heroes. The icon key is
// built from it too: "Cheetah" gives "HeroIconSmall_Cheetah".
ObjectData Hero(const char* name, CharacterRarities rarity) {
  ObjectData hero;
  hero.Name = name;
  hero.configID = name;
  hero.rarity = rarity;
  hero.characterIcon.iconSmall = std::string("HeroIconSmall_") + name;
  return hero;
}

// Maps rarities to content keys. A key may name a picture that does not exist, which is how the
// tests provoke a failed load.
EquipmentConfig Gear(const char* id, std::initializer_list<std::pair<ItemRarities, const char*>> icons) {
  EquipmentConfig entry;
  entry.EquipmentData.Id = id;
  for (const auto& [rarity, key] : icons) entry.EquipmentData.iconEquipDict.insert_or_assign(rarity, key);
  return entry;
}

struct ShopChoose : ::testing::Test {
  engine::testing::Harness h;
  // Set up with the fixture's members, before SetUp creates the backend service, so the requests
  // of these tests meet scripted answers.
  std::shared_ptr<engine::FakeTransport> fake = engine::FakeTransport::Install();
  HUDSystem* hud = nullptr;
  ShopChoosePanel* panel = nullptr;

  // Puts the save, the scenes and the templates in place before the HUD, then the API table before
  // the service that takes it. The root address is set on the table first, so the service receives
  // it complete.
  void SetUp() override {
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    PlayerData::storageData->shop = std::make_shared<PlayerShop>();
    RegisterGameScenes();
    RegisterUiShellTemplates();
    RegisterHubTemplates();
    RegisterShopTemplates();
    hud = CreateHud();
    AddShopPanelSources(*hud);
    for (const char* key : {"PopupLoading", "ShowMessagePanel"}) hud->AddPanelSource(key);
    h.RunFor(1.2);
    auto table = ApiConfigs::LoadFromContent();
    table->SetApiRoot("http://shop.test/");
    engine::GameObject::Create("Backend")->AddComponent<BackendApiService>(table);
    engine::GameObject::Create("DBHandler")->AddComponent<DBHandler>();
    engine::GameObject::Create("UserDataLoader")->AddComponent<Tessmor::UserDataLoader>();
    h.RunFrames(1);
  }

  // Opens the popup of a kind over these catalogues and lets its pictures load.
  void Open(EChestType type) {
    // The catalogues are assigned between showing the panel and calling Setup, since Setup builds
    // the options from them. The ASSERT below leaves this helper only; the calling test carries
    // on.
    panel = hud->Show<ShopChoosePanel>(ShowType::KeepCurrent, true);
    ASSERT_NE(panel, nullptr);
    auto heroes = std::make_shared<ObjectsDatabaseOs>();
    // Two heroes of the top rarity are placed among lower ones, so that both the filter and the
    // order of the result can be seen.
    heroes->objectsData = {Hero("Rabbit", CharacterRarities::Normal), Hero("Cheetah", CharacterRarities::SuperRare),
                           Hero("Shiba", CharacterRarities::Rare), Hero("Sloth", CharacterRarities::SuperRare)};
    panel->characterDatabase = heroes;
    auto gear = std::make_shared<EquipmentContainer>();
    gear->ListEquipmentConfigs = {
        Gear("gear_armor_01", {{ItemRarities::Legendary, "Gear_Armor_01_Legendary"}}),
        // No Legendary picture in the content: the entry's own picture stands in.
        Gear("gear_ring_01", {{ItemRarities::Common, "Gear_Ring_01_Common"}, {ItemRarities::Legendary, "Missing_Pic"}}),
        Gear("gear_bare", {{ItemRarities::Legendary, "Missing_Pic"}})};
    panel->equipmentDatabase = gear;
    // Setup is started without waiting for its result; the frames that follow give it time to load
    // the pictures and finish.
    engine::Forget(panel->Setup(type));
    h.RunFrames(4);
  }

  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (const auto& option : panel->lstShopChooseOption) ids.push_back(option->RewardConfigId());
    return ids;
  }
  // Adds the flags as 0 or 1, so a second tick left behind shows up as 2.
  int Ticks() const {
    int n = 0;
    for (const auto& option : panel->lstShopChooseOption) n += option->IsTicked();
    return n;
  }
  // Clicks through the pointer and not by calling the handler, so the option must really be
  // reachable by input.
  void Tap(int option) { engine::testing::Pointer::Click(panel->lstShopChooseOption.at(option)->gameObject()); }
  // With no message box open it returns an empty string, so a comparison with an expected text
  // fails cleanly instead of reading through null.
  std::string Message() {
    auto* box = hud->GetActivePanel<ShowMessagePanel>();
    return box ? box->txtMessage->text() : std::string();
  }
  // Filters all requests recorded so far by the pick's path, in the order they were sent. The list
  // grows over a test, so a comparison with a single body also shows that one pick was sent.
  std::vector<std::string> PickBodies() const {
    std::vector<std::string> bodies;
    const std::string path = ApiExt::Service()->_apiConfigs->Find(ApiTypes::ShopChooseItem)->apiPath;
    for (const auto& r : fake->requests())
      if (r.url().find(path) != std::string::npos) bodies.push_back(r.body());
    return bodies;
  }
  // Taken from the loaded API table, so the scripted answers follow the path that the service
  // itself uses.
  std::string PickPath() const { return ApiExt::Service()->_apiConfigs->Find(ApiTypes::ShopChooseItem)->apiPath; }
};

}  // namespace

// Rabbit and Shiba fall out by rarity; Cheetah and Sloth remain in the order of the catalogue.
// Options of this kind use the character icon and hide the equipment icon.
TEST_F(ShopChoose, HeroesOfTheTopRarityOnlyInCatalogueOrder) {
  Open(EChestType::character);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"Cheetah", "Sloth"}));
  const ShopChooseOption& first = *panel->lstShopChooseOption[0];
  EXPECT_TRUE(first.imgCharacterIcon->gameObject().activeSelf());
  EXPECT_FALSE(first.imgEquipmentIcon->gameObject().activeSelf());
  // The sprite is optional and has to be present before its name is read.
  ASSERT_TRUE(first.imgCharacterIcon->sprite().has_value());
  EXPECT_EQ(first.imgCharacterIcon->sprite()->name, "HeroIconSmall_Cheetah");
  EXPECT_EQ(Ticks(), 0);
  EXPECT_FALSE(hud->IsShowingPanel<PopupLoading>());
}

// Gear is not filtered: even an entry whose picture cannot be loaded stays in the list and can be
// picked.
TEST_F(ShopChoose, EveryGearEntryWithItsLegendaryPictureOrTheEntrysOwn) {
  Open(EChestType::item);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"gear_armor_01", "gear_ring_01", "gear_bare"}));
  auto picture = [&](int i) {
    const auto& sprite = panel->lstShopChooseOption[i]->imgEquipmentIcon->sprite();
    return sprite ? sprite->name : std::string("none");
  };
  EXPECT_EQ(picture(0), "Gear_Armor_01_Legendary");
  // The cache key is the config id, an underscore and the rarity name. The ring fell back to its
  // Common picture, so nothing may be stored under its Legendary key.
  EXPECT_NE(GameData::cachedGearSprites.TryGet("gear_armor_01_Legendary"), nullptr);
  EXPECT_EQ(picture(1), "Gear_Ring_01_Common");
  EXPECT_EQ(GameData::cachedGearSprites.TryGet("gear_ring_01_Legendary"), nullptr);  // a failed load caches nothing
  EXPECT_EQ(picture(2), "none");
  EXPECT_FALSE(panel->lstShopChooseOption[0]->imgCharacterIcon->gameObject().activeSelf());
}

// Both taps come before the next frame, so the second has to clear the first tick without waiting
// for an update.
TEST_F(ShopChoose, ASecondTickMovesTheOnlyTickAndTheSelection) {
  Open(EChestType::item);
  Tap(0);
  Tap(1);
  h.RunFrames(1);
  EXPECT_EQ(Ticks(), 1);
  EXPECT_TRUE(panel->lstShopChooseOption[1]->IsTicked());
  // The fallback text makes an absent selection readable in a failure message.
  EXPECT_EQ(panel->rewardConfigId.value_or("none"), "gear_ring_01");
}

TEST_F(ShopChoose, APickReloadsTheOwnedGearAndTheNextOpeningStartsUnticked) {
  Open(EChestType::item);
  Tap(1);
  // The answers are scripted before the click because a pick causes two requests in a row: the
  // pick itself and then the reload of the owned gear.
  fake->Respond(PickPath(), 200, R"({"code":20000,"message":"ok","data":"ok"})");
  fake->Respond("equip/user-item", 200, R"({"code":20000,"data":[]})");
  engine::testing::Pointer::Click(panel->btnSelect->gameObject());
  ASSERT_TRUE(h.RunUntil([&] { return !hud->IsShowingPanel<ShopChoosePanel>(); }, 3.0));
  // Type 1 stands for the item kind, and the id is that of the second option, the one tapped.
  EXPECT_EQ(PickBodies(), std::vector<std::string>{R"({"type":1,"configId":"gear_ring_01"})"});
  EXPECT_EQ(Message(), ShopChoosePanel::kReceivedMessage);
  EXPECT_FALSE(hud->IsShowingPanel<PopupLoading>());

  Open(EChestType::item);
  // Opening again must rebuild the options and clear the selection. Three ids, not six, show that
  // the list was replaced.
  EXPECT_EQ(Ticks(), 0);
  EXPECT_FALSE(panel->rewardConfigId.has_value());
  EXPECT_EQ(Ids().size(), 3u);  // the old tiles are gone, not added to
}

TEST_F(ShopChoose, ARefusedPickOrAFailedReloadSaysSoAndCloses) {
  // A null reload marks the row in which the pick is refused; no reload answer is scripted for it.
  struct Case {
    const char* pick;
    const char* reload;
    const char* message;
  };
  // Both refusals travel in an HTTP 200, so success is judged by the body. In the second row the
  // pick is accepted, but the owned list comes back as null and counts as a failed reload.
  const Case cases[] = {
      {R"({"code":400,"message":"Not offered","data":null})", nullptr, ShopChoosePanel::kPickFailMessage},
      {R"({"code":20000,"data":"ok"})", R"({"code":20000,"data":null})", ShopChoosePanel::kReloadFailMessage}};
  for (const Case& c : cases) {
    Open(EChestType::character);
    fake->Respond(PickPath(), 200, c.pick);
    if (c.reload) fake->Respond("equip/user-character", 200, c.reload);
    engine::Forget(panel->OnSelectBtn());  // nothing ticked: the server refuses or the reload fails
    ASSERT_TRUE(h.RunUntil([&] { return !hud->IsShowingPanel<ShopChoosePanel>(); }, 3.0)) << c.message;
    EXPECT_EQ(Message(), c.message);
    EXPECT_FALSE(hud->IsShowingPanel<PopupLoading>());
    // Closes the box so that the next row cannot pass on the message of this one.
    hud->Hide<ShowMessagePanel>();
    h.RunFrames(2);
  }
  // The first row's request: type 0 for the character kind and an empty id, because nothing was
  // ticked.
  EXPECT_EQ(PickBodies().front(), R"({"type":0,"configId":""})");
}

TEST_F(ShopChoose, TheShopsChooseButtonsOpenOnlyAPickToMake) {
  // Answered for as long as the test runs, so the number of loads the shop makes does not matter
  // here.
  fake->RespondAlways(ApiExt::Service()->_apiConfigs->Find(ApiTypes::GuildGetUserGuild)->apiPath, 200,
                      R"({"code":20000,"data":null})");
  // The item kind has nothing to open although its count is 3, while the character kind has one.
  // The buttons must therefore go by canOpen and not by count.
  fake->RespondAlways(ApiExt::Service()->_apiConfigs->Find(ApiTypes::ShopGetInfo)->apiPath, 200,
                      R"({"code":20000,"data":{"chooseCount":[{"type":1,"chestRarity":1,"count":3,"canOpen":0},)"
                      R"({"type":0,"chestRarity":1,"count":50,"canOpen":1}]}})");
  auto* shop = hud->Show<ShopPanel>(ShowType::KeepCurrent, true);
  shop->SetData(ShopNavigation::Main, 0, nullptr);
  // The buttons depend on the shop info, so the first press waits until the load has finished.
  ASSERT_TRUE(h.RunUntil([&] { return shop->IsDoneSetup(); }, 2.0));
  shop->btnItemChooseChest->onClick().Invoke();
  h.RunFrames(2);
  EXPECT_FALSE(hud->IsShowingPanel<ShopChoosePanel>());
  shop->btnCharacterChooseChest->onClick().Invoke();
  // Waits for the loading popup to go as well, because the panel is already showing while its
  // options are still being built.
  ASSERT_TRUE(h.RunUntil([&] { return hud->IsShowingPanel<ShopChoosePanel>() && !hud->IsShowingPanel<PopupLoading>(); }, 2.0));
  auto* choose = hud->GetActivePanel<ShopChoosePanel>();
  EXPECT_EQ(choose->chestType, EChestType::character);
  ASSERT_FALSE(choose->lstShopChooseOption.empty());  // the content catalogue's top-rarity heroes
  EXPECT_EQ(choose->lstShopChooseOption[0]->RewardConfigId(), "Cheetah");
}
