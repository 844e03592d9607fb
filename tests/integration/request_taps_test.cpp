// Every request-sending control against the stand-in, tapped as an impatient player taps: twice in one frame,
// twice 0.3 s apart while the answer is out, or once and its screen hidden before the answer. One request
// reaches the server, it is charged once, and the client's state agrees with the server's afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "devserver/DevServer.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "fixture_copy.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerResourceExts.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "home/HeroSlot/HeroSlotExt.h"
#include "home/Heroes/Gear/GearUpgradePanel.h"
#include "home/Heroes/Gear/HeroDetailTabGear.h"
#include "home/Heroes/Gear/ItemUpgradeGroup.h"
#include "home/Heroes/Gear/SwapItemGroup.h"
#include "items/Equipment/EquipmentOption.h"
#include "items/Quests/QuestPanel.h"
#include "items/Quests/QuestPanelParts/QuestDayUI.h"
#include "items/Quests/QuestPanelParts/QuestSingleChestUI.h"
#include "items/Quests/QuestsSystem.h"
#include "items/Shop/ShopChooseOption.h"
#include "items/Shop/ShopChoosePanel.h"
#include "home/Heroes/HeroDetailPanel.h"
#include "home/Talent/ThreeBtnUpTalent.h"
#include "home/Talent/TalentTreePanel.h"
#include "items/Inventory/InventoryEquipmentUI.h"
#include "items/Inventory/InventoryPanel.h"
#include "items/Inventory/InventoryRecycleZone.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "items/Shop/ShopChestUI.h"
#include "items/Shop/ShopDailyPackUI.h"
#include "items/Shop/ShopDailyPacks.h"
#include "items/Shop/ShopGachaZone.h"
#include "items/Shop/ShopPanel.h"
#include "engine/core/Scene.h"
#include "engine/json/Json.h"
#include "engine/storage/Storage.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/PlayerDataStorage.h"
#include "home/Adventure/AdventurePanel.h"
#include "journey/Battle/MainPanel.h"
#include "journey/EndGame/WinningPopup.h"
#include "journey/Events/EventsManager.h"
#include "stand_in_game.h"
#include "tap_cases.h"
#include "templates/HeroesTemplates.h"
#include "ui_shell/HUDSystem.h"

namespace {

using namespace OrvaneTeam;
using nlohmann::json;
namespace fs = std::filesystem;

using pallowin::testing::Taps;

// Runs one test body over a table of controls that each send a request. A table row is a set of
// callbacks working on a shared Flow, which holds the harness, the server and the screen pointers
// found while opening. The fixture edits a copy of the server's data, starts the server and then
// the program. The test waits for the home screen, runs the row's open step and passes the row
// with a tap pattern to CheckTaps. Open has to succeed first, because the other callbacks use the
// pointers it stored.
struct Flow;

// One control: how its screen is opened, the tap, whether its request is out, how its screen is hidden, the
// server path it posts to, and the number the client and the server must agree on afterwards.
struct Control {
  const char* name;
  const char* path;
  // Returns false when the screen or the control cannot be reached, which ends the test before a
  // tap is made.
  std::function<bool(Flow&)> open;
  std::function<void(Flow&)> tap;
  // Reads the control's own in-flight state, not the server's, so it shows what the client
  // believes about its request.
  std::function<bool(Flow&)> busy;
  std::function<void(Flow&)> hide;
  // Both sides are widened to long long so that balances, item counts and yes-or-no states compare
  // alike. A balance might give {4700, 4700}, and a helmet worn on both sides gives {1, 1}.
  std::function<std::pair<long long, long long>(Flow&)> agree;  // (client, server)
  // What the player sees of a refusal; the message box unless the control says otherwise.
  std::function<std::string(Flow&)> refusal = [](Flow&) { return pallowin::testing::ShownMessage(); };
};

using pallowin::testing::Amount;

// The state of one case. The raw pointers do not own their targets: they are filled by an open
// step and hold while that screen exists. After a scene change, hud has to be read again.
struct Flow {
  // Declared before the server, so it is built first and destroyed last.
  engine::testing::Harness h;
  std::unique_ptr<pallowin::devserver::DevServer> server;
  HUDSystem* hud = nullptr;
  ShopPanel* shop = nullptr;
  ThreeBtnUpTalent* talent = nullptr;
  InventoryRecycleZone* zone = nullptr;
  HeroDetailTabGear* gear = nullptr;
  ItemUpgradeGroup* upgrade = nullptr;
  EquipmentOption* option = nullptr;
  std::string equipped;  // the option's item, kept past its card
  ShopChoosePanel* choose = nullptr;
  engine::Button* chest = nullptr;
  // A checked reference instead of a raw pointer, because the Home button takes the popup away
  // with its scene while the callbacks still ask about it.
  engine::Ref<WinningPopup> victory;
  int level = 0;  // the journey level before the run's end

  // Parses the server's state afresh on each call, so a value read after the answer is not an old
  // snapshot.
  json Storage() const { return json::parse(server->StateJson())["player"]["dataStorage"]; }
  // A currency the server does not list throws here instead of passing as a balance of 0.
  long long ServerCurrency(const char* id) const { return Storage()["currencies"][id].get<long long>(); }
  std::size_t ServerItems() const { return json::parse(server->StateJson())["player"]["equipment"].size(); }
  // A null button is recorded as a failure and nothing is clicked. The assertion returns from this
  // helper alone, so the calling step carries on.
  void Click(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    engine::testing::Pointer::Click(button->gameObject());
  }

  bool OpenShop() {
    shop = hud->Show<ShopPanel>(ShowType::KeepCurrent, true);
    if (shop == nullptr) return false;
    shop->SetData(ShopNavigation::Main, 0, nullptr);
    // Ready means that the shop has finished its setup and the loading popup is gone. After 10
    // seconds without both, the result is false and the open step fails.
    return h.RunUntil([&] { return shop->IsDoneSetup() && !hud->IsShowingPanel<PopupLoading>(); }, 10.0);
  }
  // Searches the cards again on each call, so no card pointer is kept in the Flow. Null means that
  // the shop, its pack zone or the free pack is missing; the row's open step checks for that
  // before the tap.
  ShopDailyPackUI* FreePack() {
    ShopDailyPacks* packs = shop ? shop->ShopDailyPacksZone() : nullptr;
    if (packs == nullptr) return nullptr;
    for (const auto& pack : packs->_packUIs)
      if (pack && pack->_packConfig.IapPackageID() == "daily_free_pack") return pack.get();
    return nullptr;
  }
  // Whether the rabbit wears the helmet `id`, in the save and on the server.
  std::pair<long long, long long> WearsHelmet(const std::string& id) const {
    // A hero without slot data, or with an empty helmet slot, counts as not wearing it.
    PlayerHeroSlotData* slot = nullptr;
    HeroSlotExt::GetHeroSlotData(std::string("char-rabbit"), slot);
    const auto* helmet = slot ? slot->equipmentSlots.TryGet(ItemTypes::Helmet) : nullptr;
    const bool worn = helmet != nullptr && helmet->userItemId.value_or("") == id;
    // Stays false when the server has no item with this id or the item lacks the flag. A helmet
    // worn in the save alone gives {1, 0}, which is a disagreement.
    bool serverWorn = false;
    const json state = json::parse(server->StateJson());
    for (const json& item : state["player"]["equipment"])
      if (item["id"] == id) serverWorn = item.value("isEquipped", false);
    return {worn, serverWorn};
  }
  static bool InScene(const char* name) {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene != nullptr && scene->name() == name;
  }
  // Start tapped on the home screen: the run's scene, its waves emptied (this is about the report, not the fight).
  bool StartRun() {
    for (auto& entry : GameData::DictEncounters) entry.second.enemy_list.clear();
    auto* home = hud->Show<AdventurePanel>(ShowType::KeepCurrent, true);
    if (home == nullptr) return false;
    // Noted before the tap on Start, because the VictoryReport row later compares the current
    // level with it to tell whether the win has been counted.
    level = PlayerData::storageData->JourneyLevel;
    Click(home->StartBtn.get());
    if (!h.RunUntil([] { return EventsManager::GetInstance() && MainPanel::GetInstance(); }, 20.0)) return false;
    // The tap has changed the scene, so the pointer taken on the home screen is replaced.
    hud = HUDSystem::Instance();
    return true;
  }
  // Reads the level from the save file after pending writes have finished, so it checks what was
  // stored and not what is in memory. A missing or unparsable save gives -1.
  static int SavedLevel() {
    PlayerDataStorage::WaitForWrites();
    PlayerStorageDataEntity onDisk;
    auto saved = engine::Storage::ReadText(PlayerData::PlayerStorageDataPath());
    std::string error;
    return saved.text && engine::json::TryParse(*saved.text, onDisk, error) ? onDisk.JourneyLevel : -1;
  }
  bool OpenGearTab() {
    auto* detail = ShowHeroesPanel<HeroDetailPanel>(*hud);
    PlayerCharacter* hero = nullptr;
    // The hero is looked up only once the panel exists, and either failure ends the step. The hero
    // has to be loaded before the gear toggle is clicked.
    if (detail == nullptr || !HeroSlotExt::GetPlayerCharacter(std::string("char-rabbit"), hero)) return false;
    detail->HeroDataLoader(*hero);
    h.RunFrames(2);
    engine::testing::Pointer::Click(detail->togGear->gameObject());
    h.RunFrames(2);
    gear = detail->heroDetailTabGear.get();
    // The tab must be active as well as present, which shows that the click on the toggle took
    // effect.
    return gear != nullptr && gear->isActiveAndEnabled();
  }
};

// The test parameter is an index into this table. Each row gives name, path, open, tap, busy, hide
// and agree in the order of Control's fields. Only VictoryReport adds its own refusal text; the
// other rows use the message box.
const std::vector<Control> kControls = {
    {"ChestTenForGems", "/api/pallowin/shop/open-chest",
     [](Flow& f) { return f.OpenShop(); },
     [](Flow& f) { f.Click(f.shop->EquipmentGachaZone()->RareChestUI()->_x10Btn.get()); },
     [](Flow& f) { return f.shop->EquipmentGachaZone()->RareChestUI()->Opening(); },
     [](Flow& f) { f.hud->Hide<ShopPanel>(); },
     [](Flow& f) { return std::pair{Amount(CurrencyId::gem), f.ServerCurrency("gem")}; }},
    {"FreeDailyPack", "/api/pallowin/shop/buy-pack",
     [](Flow& f) { return f.OpenShop() && f.FreePack() != nullptr; },
     [](Flow& f) { f.Click(f.FreePack()->_purchaseBtn.get()); },
     [](Flow& f) { return f.FreePack()->Claiming(); },
     [](Flow& f) { f.hud->Hide<ShopPanel>(); },
     [](Flow& f) { return std::pair{Amount(CurrencyId::gem), f.ServerCurrency("gem")}; }},
    {"TalentPurchase", "/api/pallowin/talent-tree/buy",
     [](Flow& f) {
       auto* tree = f.hud->Show<TalentTreePanel>(ShowType::KeepCurrent, true);
       f.h.RunFrames(3);
       f.talent = tree ? tree->threeBtnUpTalent.get() : nullptr;
       return f.talent != nullptr;
     },
     [](Flow& f) { f.Click(f.talent->upHpBtn.get()); },
     [](Flow& f) { return f.talent->Buying(); },
     [](Flow& f) { f.hud->Hide<TalentTreePanel>(); },
     [](Flow& f) { return std::pair{Amount(CurrencyId::coin), f.ServerCurrency("coin")}; }},
    {"Dismantle", "/api/pallowin/equip/disintegrate-multiple",
     [](Flow& f) {
       auto* inventory = f.hud->Show<InventoryPanel>(ShowType::KeepCurrent, true);
       if (inventory == nullptr) return false;
       f.h.RunFrames(2);
       inventory->OpenTab(2);
       inventory->OnRecycleBtnPressed();
       f.zone = inventory->_recycleZone.get();
       // With nothing to dismantle the row cannot be tested, so the open step fails here.
       if (f.zone == nullptr || f.zone->_bottomItems.empty()) return false;
       // The item is picked while opening, so the taps under test go to the recycle action alone
       // and cannot change the selection.
       f.zone->_bottomItems[0]->_button->Press();
       return true;
     },
     [](Flow& f) { f.zone->RecycleBtnPressed(); },
     [](Flow& f) { return f.zone->Recycling(); },
     [](Flow& f) { f.hud->Hide<InventoryPanel>(); },
     [](Flow& f) {
       // Dismantling is checked by item counts: if one of 8 items goes, both sides must hold 7.
       return std::pair{static_cast<long long>(PlayerData::storageData->listPlayerItems.size()),
                        static_cast<long long>(f.ServerItems())};
     }},
    {"QuickEquip", "/api/pallowin/equip/quick-equip-item",
     [](Flow& f) { return f.OpenGearTab(); },
     [](Flow& f) { f.Click(f.gear->btnQuickEquip.get()); },
     [](Flow& f) { return f.gear->RequestInFlight(); },
     [](Flow& f) { f.hud->Hide<HeroDetailPanel>(); },
     [](Flow& f) { return f.WearsHelmet("item-helmet-2"); }},
    {"UpgradeAll", "/api/pallowin/equip/upgrade-all-slots",
     [](Flow& f) { return f.OpenGearTab(); },
     [](Flow& f) { f.Click(f.gear->btnUpgradeAll.get()); },
     [](Flow& f) { return f.gear->RequestInFlight(); },
     [](Flow& f) { f.hud->Hide<HeroDetailPanel>(); },
     [](Flow& f) { return std::pair{Amount(CurrencyId::hammer), f.ServerCurrency("hammer")}; }},
    {"ItemUpgrade", "/api/pallowin/equip/upgrade-item",
     [](Flow& f) {
       if (!f.OpenGearTab()) return false;
       // This request goes to the quick-equip path, not to the upgrade path this row names.
       f.Click(f.gear->btnQuickEquip.get());  // a worn helmet to upgrade
       // The equip has to finish before the slot is clicked: a worn helmet leads to the upgrade
       // group, while an empty slot opens the swap list.
       if (!f.h.RunUntil([&] { return !f.gear->RequestInFlight(); }, 20.0)) return false;
       f.Click(f.gear->slotButtons[static_cast<std::size_t>(ItemTypes::Helmet)].get());
       f.h.RunFrames(2);
       auto* popup = f.hud->GetActivePanel<GearUpgradePanel>();
       f.upgrade = popup ? popup->upgradeItemGroup.get() : nullptr;
       return f.upgrade != nullptr && f.upgrade->gameObject().activeInHierarchy();
     },
     [](Flow& f) { f.Click(f.upgrade->btnUpgrade.get()); },
     [](Flow& f) { return f.upgrade->RequestInFlight(); },
     [](Flow& f) {
       // The popup was opened from the hero panel, so it is hidden before the panel beneath it.
       f.hud->Hide<GearUpgradePanel>();
       f.hud->Hide<HeroDetailPanel>();
     },
     [](Flow& f) { return std::pair{Amount(CurrencyId::coin), f.ServerCurrency("coin")}; }},
    {"Equip", "/api/pallowin/equip/equip-item",
     [](Flow& f) {
       // Nothing is equipped beforehand, unlike in the upgrade row, because this row needs the
       // empty slot.
       if (!f.OpenGearTab()) return false;
       f.Click(f.gear->slotButtons[static_cast<std::size_t>(ItemTypes::Helmet)].get());  // empty: the swap list
       f.h.RunFrames(2);
       auto* popup = f.hud->GetActivePanel<GearUpgradePanel>();
       // A missing popup or swap group gives an empty list, so the search finds nothing and the
       // step returns false.
       const auto options = popup && popup->swapItemGroup ? popup->swapItemGroup->Options() : std::vector<EquipmentOption*>{};
       f.option = nullptr;
       // The loop does not stop at the first match. If the first and third cards offer Equip, the
       // third is the one tapped.
       for (EquipmentOption* option : options)  // an unworn helmet: Equip, not Swap
         if (option->btnEquip && option->btnEquip->gameObject().activeInHierarchy()) f.option = option;
       // Copied now because the comparison runs after the screen may have been hidden, when the
       // card can no longer be asked for its id.
       if (f.option != nullptr) f.equipped = f.option->itemData.userItemId;
       return f.option != nullptr;
     },
     [](Flow& f) { f.Click(f.option->btnEquip.get()); },
     [](Flow& f) { return f.option->Equipping(); },
     [](Flow& f) {
       f.hud->Hide<GearUpgradePanel>();
       f.hud->Hide<HeroDetailPanel>();
     },
     [](Flow& f) { return f.WearsHelmet(f.equipped); }},
    {"ChooseSelect", "/api/pallowin/shop/choose-item",
     [](Flow& f) {
       if (!f.OpenShop() || !f.shop->btnItemChooseChest) return false;
       f.Click(f.shop->btnItemChooseChest.get());
       // The panel is looked up again on each poll, since it need not exist right after the click.
       // Its options must also be filled in and the loading popup gone.
       if (!f.h.RunUntil([&] {
             f.choose = f.hud->GetActivePanel<ShopChoosePanel>();
             return f.choose != nullptr && !f.choose->lstShopChooseOption.empty() &&
                    !f.hud->IsShowingPanel<PopupLoading>();
           }, 10.0))
         return false;
       // An option is chosen here so that the taps under test hit the select button alone.
       f.Click(f.choose->lstShopChooseOption[0]->button.get());
       return true;
     },
     [](Flow& f) { f.Click(f.choose->btnSelect.get()); },
     [](Flow& f) { return f.choose->Selecting(); },
     [](Flow& f) { f.hud->Hide<ShopChoosePanel>(); },
     [](Flow& f) {
       // A pick adds an item, so the item counts are compared rather than a balance.
       return std::pair{static_cast<long long>(PlayerData::storageData->listPlayerItems.size()),
                        static_cast<long long>(f.ServerItems())};
     }},
    {"MilestoneChest", "/api/pallowin/quest/claim-mile-stone",
     [](Flow& f) {
       auto* quests = f.hud->Show<QuestPanel>(ShowType::KeepCurrent, true);
       f.h.RunFrames(3);
       // Cleared first, so that finding no chest fails the step. The search passes over the sample
       // card and takes the first other chest that has a button.
       f.chest = nullptr;
       if (quests != nullptr && quests->_dayUI)
         for (QuestSingleChestUI* chest : quests->_dayUI->gameObject().GetComponentsInChildren<QuestSingleChestUI>(false))
           if (chest != quests->_dayUI->_chestUISample.get() && chest->_button) {
             f.chest = chest->_button.get();
             break;
           }
       return f.chest != nullptr;
     },
     [](Flow& f) { f.Click(f.chest); },
     [](Flow&) { return QuestsSystem::Ins()->ClaimingGift(); },
     [](Flow& f) { f.hud->Hide<QuestPanel>(); },
     [](Flow& f) { return std::pair{Amount(CurrencyId::gem), f.ServerCurrency("gem")}; }},
    {"VictoryReport", "/api/pallowin/journey/end",
     [](Flow& f) { return f.StartRun(); },
     [](Flow& f) { f.victory = engine::Ref<WinningPopup>(dynamic_cast<WinningPopup*>(RunEndPopup::OpenVictory())); },
     [](Flow& f) { return f.victory ? !f.victory->ReportSettled() : PlayerData::storageData->JourneyLevel == f.level; },
     [](Flow& f) {  // Home before the answer: the run's scene goes
       // Leaving through the Home button destroys the popup. From then on, busy compares levels: a
       // run started at level 3 counts as unanswered while the level in memory is still 3.
       ASSERT_TRUE(f.victory);
       f.Click(f.victory->homeBtn.get());
       ASSERT_TRUE(f.h.RunUntil([] { return Flow::InScene("Home"); }, 20.0));
       // The pointer from the run's scene is replaced once Home is active.
       f.hud = HUDSystem::Instance();
     },
     [](Flow& f) {
       // The client's side comes from disk, so a level raised in memory but not saved counts as a
       // disagreement.
       return std::pair{static_cast<long long>(Flow::SavedLevel()), f.Storage()["journeyLevel"].get<long long>()};
     },
     [](Flow& f) {  // the popup's report line
       return f.victory && f.victory->txtReportStatus ? f.victory->txtReportStatus->text() : std::string();
     }},
};

// The parameter pairs a row index with a tap pattern. GoogleTest builds a new fixture for each
// pair, so each case has its own Flow, server and data.
class RequestTaps : public ::testing::TestWithParam<std::tuple<int, Taps>> {
 protected:
  void SetUp() override {
    pallowin::devserver::DevServerOptions options;
    // The edits are made to a copy in the harness's data folder, and the server is pointed at that
    // copy.
    options.fixturesDir = pallowin::testing::CopyFixtures(f.h.dataPath() / "fixtures", [](json& player) {
      // These three balances are the ones the rows compare: gems for the chests and the free pack,
      // coins for talents and item upgrades, hammers for upgrading all slots.
      player["dataStorage"]["currencies"]["gem"] = 5000;
      player["dataStorage"]["currencies"]["coin"] = 20000;
      player["dataStorage"]["currencies"]["hammer"] = 2000;
      player["dataStorage"]["quests"]["dailyPoint"] = 100;  // every daily milestone chest is open
    });
    {  // gear picks earned: a second pick, were it sent, would be granted too
      std::ifstream in(options.fixturesDir / "shop.json");
      // The file is parsed in full before the same path is opened for writing, which empties it.
      json shop = json::parse(in);
      for (json& count : shop["chooseCount"]) count["canOpen"] = 3;
      std::ofstream(options.fixturesDir / "shop.json") << shop.dump();
    }
    // Created after both edits, so the server is given the finished data. It is started before the
    // program that connects to it.
    f.server = std::make_unique<pallowin::devserver::DevServer>(options);
    f.server->Start(0);
    pallowin::testing::StartProgramAgainst(f.h, *f.server);
  }
  void TearDown() override {
    // The transport is set through a static call, so it is cleared before this case's server goes
    // away.
    engine::WebRequest::SetTransport(nullptr);
    f.server->Stop();
  }
  Flow f;
};

TEST_P(RequestTaps, OneRequestOneChargeAndTheAnswerKept) {
  const Control& control = kControls[std::get<0>(GetParam())];
  const Taps taps = std::get<1>(GetParam());
  // The scene being active is not enough: the open steps read player data, so the loaded flag is
  // awaited too.
  ASSERT_TRUE(f.h.RunUntil([] {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene != nullptr && scene->name() == "Home" && MainContext::loadedData();
  }, 30.0));
  // Entry notices are closed before a screen is opened, so they are not lying over the control
  // when it is tapped.
  pallowin::testing::CloseHomeEntryNotices(f.h);
  // SetUp leaves this null and the open steps use it without a check, so it is set just before
  // them.
  f.hud = HUDSystem::Instance();
  // A failed open must stop the test here, since the tap and busy callbacks would follow pointers
  // that were not filled.
  ASSERT_TRUE(control.open(f)) << control.name;
  // The flow's own refusal text where it has one, else the server's.
  pallowin::testing::CheckTaps(f, control, taps,
                               [&] { EXPECT_NE(control.refusal(f), "") << control.name << ": the refusal is seen"; });
}

// Both helpers take the table as a template argument, so the cases and their names are drawn from
// its rows.
INSTANTIATE_TEST_SUITE_P(Controls, RequestTaps, pallowin::testing::EveryCase<kControls>(),
                         pallowin::testing::CaseName<kControls>);

}  // namespace
