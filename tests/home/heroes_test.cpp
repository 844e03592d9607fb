// The hero screens: the roster with its filters and formation editor, the detail screen's stepping, the
// level-up tab's preview, costs and requests, and the squad screen's board.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backend/DB/DBHandler.h"
#include "backend/UserData/UserDataLoader.h"
#include "home/Heroes/HeroSlotRequests.h"
#include "engine/core/GameObject.h"
#include "engine/net/FakeTransport.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerResourceExts.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Pool/ObjectPool.h"
#include "foundation/Pool/ObjectPoolExt.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "home/HeroSlot/HeroSlotExt.h"
#include "home/HeroSlot/HeroSlotSystem.h"
#include "home/Heroes/FormationSlotUI.h"
#include "home/Heroes/HeroDetailPanel.h"
#include "home/Heroes/HeroDetailTabUpgrade.h"
#include "home/Heroes/HeroSlotPanel.h"
#include "home/Heroes/HeroSlotUI.h"
#include "home/Heroes/UpgradeDetailRow.h"
#include "home/Squad/HeroDragHandler.h"
#include "home/Squad/HeroSelectUI.h"
#include "home/Squad/HomeSquadSeam.h"
#include "home/Squad/SetupTeamPanel.h"
#include "home/Squad/SquardUI.h"
#include "scenes/GameScenes.h"
#include "templates/HeroesTemplates.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"

using namespace OrvaneTeam;
using nlohmann::json;

namespace {

// Stands in for the real server address; the fake transport's replies and RequestsTo match only a
// piece of the URL, such as "add-hero-slot".
constexpr const char* kServer = "http://heroes.test/";

// Builds an owned hero with its stats filled in. Attack is 10 plus the enum value of the name, so
// two different heroes never share an attack figure.
PlayerCharacter Owned(std::string id, CharacterName name, int star = 0, ShardType type = ShardType::Character) {
  PlayerCharacter hero;
  hero.id = std::move(id);
  hero.characterName = name;
  hero.star = star;
  hero.type = type;
  Stats stats;
  stats.attack = 10 + static_cast<int>(name);
  hero.stats = stats;
  return hero;
}

// A server slot as the stand-in answers it.
json ServerSlot(int number, const std::string& id, const std::string& name, int place, int level = 1) {
  // An empty slot is written as ServerSlot(1, "", "", -1): the id is an empty string rather than
  // null, the place is -1, and the power drops to 0 because it depends on the id.
  return {{"slotNumber", number}, {"userCharacterId", id}, {"level", level}, {"star", 0}, {"characterName", name},
          {"stats", nullptr},     {"placeInMap", place},   {"power", id.empty() ? 0 : 150}, {"itemSlots", json::object()}};
}

// Wraps data in the envelope the handler reads. Success or refusal is told by the code inside the
// body, so a refusal in these tests is still an HTTP 200, with a code such as 40002 and null data.
std::string Reply(const json& data, int code = 20000) { return json{{"code", code}, {"message", ""}, {"data", data}}.dump(); }

// The fixture gives each test a fresh scene, storage and fake server. Tests drive the panels by
// calling their handlers directly, then read the result from PlayerData::storageData, the widgets
// and the recorded requests.
class HeroScreens : public ::testing::Test {
 protected:
  // The order matters: templates are registered before the HUD creates panels from them, and the
  // storage is filled before the slots are initialised and any panel reads it.
  void SetUp() override {
    RegisterUiShellTemplates();
    RegisterHeroesTemplates();
    DBHandler::API_ADDRESS = kServer;
    auto* services = engine::GameObject::Create("Services");
    ObjectPoolExt::Init(services->AddComponent<ObjectPool>());
    services->AddComponent<HeroSlotSystem>();
    db = engine::GameObject::Create("DBHandler")->AddComponent<DBHandler>();
    loader = engine::GameObject::Create("UserDataLoader")->AddComponent<Tessmor::UserDataLoader>();
    // The storage is a static shared by the whole program, so it is replaced here; otherwise edits
    // made by one test would reach the next.
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    auto& state = *PlayerData::storageData;
    state.versionSave = 0;
    for (CurrencyId id : {CurrencyId::coin, CurrencyId::gem, CurrencyId::meat, CurrencyId::hammer})
      state.currencies.push_back(PlayerCurrency{id, Currency(0)});
    // Tests pick heroes by position in this list: 0 rabbit, 1 fennec, 2 the shard, 3 panda, 4
    // penguin, 5 monkey, 6 cheetah. Inserting or reordering entries changes what those tests
    // check.
    state.ownedCharacters = {Owned("h-rabbit", CharacterName::Rabbit),       Owned("h-fennec", CharacterName::FennecFox, 2),
                             Owned("h-shard", CharacterName::Shard, 0, ShardType::Shard),
                             Owned("h-panda", CharacterName::RedPanda),      Owned("h-penguin", CharacterName::Penguin),
                             Owned("h-monkey", CharacterName::Monkey),       Owned("h-cheetah", CharacterName::Cheetah)};
    // Works on the storage assigned above and leaves four slots without a hero, which SlotIds
    // reports as four dashes.
    HeroSlotExt::InitHeroSlot();
    RegisterGameScenes();
    hud = CreateHud();
    hud->AddPanelSource("PopupLoading");
    AddHeroesPanelSources(*hud);
    // Counts the calls to rebuild the team on the map instead of building one, so a test can tell
    // whether a save or a deployment reached that step.
    HomeSquadSeam::SetInstantiateTeam([this] { ++mapRebuilds; });
  }

  // Changes the stored amounts only. A level-up tab that is already open keeps its old texts until
  // UpdateUpgradeGroup or HeroDataLoader draws it again.
  void SetCoinAndMeat(long long coin, long long meat) {
    PlayerResourceExts::SetCurrency(*PlayerData::storageData, CurrencyId::coin, Currency(coin));
    PlayerResourceExts::SetCurrency(*PlayerData::storageData, CurrencyId::meat, Currency(meat));
  }

  // Puts heroes into slots as a server answer would.
  void Deploy(FormationSlots slot, const std::string& id, int place, int level = 1) {
    // The id has to be one of the owned heroes. A failed ASSERT leaves only this helper, not the
    // calling test, so a wrong id shows up as this failure followed by others about an empty slot.
    PlayerCharacter* hero = nullptr;
    ASSERT_TRUE(HeroSlotExt::GetPlayerCharacter(id, hero));
    auto& record = PlayerData::storageData->listPlayerHeroSlots[slot];
    // Writes straight into the storage and sends no request. The star is left as it was, since the
    // tests that check stars do not get them from here.
    record.userCharacterId = id;
    record.characterName = hero->characterName;
    record.placeInMap = place;
    record.level = level;
    record.stats = hero->stats;
    record.power = 150;
  }

  // Gives one entry per slot in the table's own order, with "-" for a slot that has no id. An id
  // stored as an empty string would come out as "" and fail the comparisons, so they also check
  // that the server's empty ids are turned into no id.
  std::vector<std::string> SlotIds() const {
    std::vector<std::string> ids;
    for (const auto& [key, slot] : PlayerData::storageData->listPlayerHeroSlots)
      ids.push_back(slot.userCharacterId.value_or("-"));
    return ids;
  }

  // Collects every matching request since the start of the test, so expected counts add up: a
  // second save in the same test is expected to give 2, not 1.
  std::vector<const engine::WebRequest*> RequestsTo(const std::string& part) const {
    std::vector<const engine::WebRequest*> out;
    for (const auto& r : fake->requests())
      if (r.url().find(part) != std::string::npos) out.push_back(&r);
    return out;
  }

  // Declared first, so the harness exists before the transport is installed and is destroyed after
  // the members below it.
  engine::testing::Harness h;
  std::shared_ptr<engine::FakeTransport> fake = engine::FakeTransport::Install();
  DBHandler* db = nullptr;
  Tessmor::UserDataLoader* loader = nullptr;
  HUDSystem* hud = nullptr;
  int mapRebuilds = 0;
};

// --- The roster ---

// The list's shown tiles in screen order.
std::vector<CharacterName> Shown(const std::vector<engine::Ref<HeroSlotUI>>& pool) {
  // The order is taken from the children of the first tile's parent, because that is what the
  // player sees; the pool's own order may differ. Tiles the pool keeps but has switched off are
  // skipped, and an empty pool gives an empty list.
  std::vector<CharacterName> names;
  if (pool.empty() || !pool.front()) return names;
  for (engine::Transform* child : pool.front()->transform().parent()->children()) {
    auto* w = child->gameObject().GetComponent<HeroSlotUI>();
    if (w != nullptr && child->gameObject().activeSelf()) names.push_back(w->characterName);
  }
  return names;
}

TEST_F(HeroScreens, ApplySlotsPassesARefusalOnAndKeepsTheTable) {
  Deploy(FormationSlots::Slot01, "h-rabbit", 0, 3);
  // Taken after the rabbit is in place, so a refused batch that cleared or overwrote the table
  // would show, not just one that added to it.
  const auto before = SlotIds();
  HeroSlotWrapper good;
  good.slotNumber = 1;
  good.userCharacterId = "h-panda";
  good.characterName = "RedPanda";
  struct Case {
    const char* why;
    HeroSlotWrapper bad;
  };
  // Server slot numbers start at zero, so 0 to 3 are the four slots and 4 is the first one past
  // the end; -1 below checks the other side.
  HeroSlotWrapper fifth = good;
  fifth.slotNumber = 4;
  HeroSlotWrapper below = good;
  below.slotNumber = -1;
  HeroSlotWrapper unknown = good;
  unknown.slotNumber = 2;
  unknown.characterName = "Nobody";
  // The valid slot comes first in each batch. If slots were written while they were being checked,
  // panda would already be in Slot02 when the bad entry is met, so this proves that the whole
  // batch is checked before anything is written.
  for (const Case& c : {Case{"a fifth slot", fifth}, Case{"slot -1", below}, Case{"an unknown hero", unknown}}) {
    EXPECT_FALSE(HeroSlotRequests::ApplySlots({good, c.bad})) << c.why;
    EXPECT_EQ(SlotIds(), before) << c.why << ": nothing written";
    // Guards against a bad number being added to the table as a new key, which a map's index
    // operator would do without complaint.
    EXPECT_EQ(PlayerData::storageData->listPlayerHeroSlots.size(), 4u) << c.why;
  }
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Hero slots not written: slot number 4 is outside the formation"));
  // The same valid slot passes on its own, so the refusals above were caused by the bad entries.
  // Its number 1 lands in Slot02.
  EXPECT_TRUE(HeroSlotRequests::ApplySlots({good}));
  EXPECT_EQ(PlayerData::storageData->listPlayerHeroSlots.at(FormationSlots::Slot02).userCharacterId, "h-panda");
}

TEST_F(HeroScreens, RosterListsHeroesWithoutSlotAndFiltersByOneClass) {
  Deploy(FormationSlots::Slot01, "h-rabbit", 0);
  auto* roster = ShowHeroesPanel<HeroSlotPanel>(*hud);
  ASSERT_NE(roster, nullptr);
  roster->Init(false);
  // The expected order is that of the owned heroes, with the rabbit left out for holding a slot
  // and the shard for its type.
  const std::vector<CharacterName> all{CharacterName::FennecFox, CharacterName::RedPanda, CharacterName::Penguin,
                                       CharacterName::Monkey, CharacterName::Cheetah};
  EXPECT_EQ(Shown(roster->_heroSlotsPools), all) << "no slot holder, no shard";
  EXPECT_EQ(roster->FirstDeployableHeroSlotUI()->characterName, CharacterName::FennecFox);

  // The steps run one after another on the same roster, so each starts from the filter the step
  // before left behind. Wizard after Ranger replaces it instead of adding to it, a second tap on
  // Wizard keeps it selected, and None clears the choice and brings back the full list.
  const struct {
    ChampClass tap;
    std::vector<ChampClass> selected;
    std::vector<CharacterName> shown;
  } steps[] = {
      {ChampClass::Ranger, {ChampClass::Ranger}, {CharacterName::FennecFox, CharacterName::Monkey, CharacterName::Cheetah}},
      {ChampClass::Wizard, {ChampClass::Wizard}, {CharacterName::RedPanda, CharacterName::Penguin}},
      {ChampClass::Wizard, {ChampClass::Wizard}, {CharacterName::RedPanda, CharacterName::Penguin}},
      {ChampClass::None, {}, all},
  };
  for (const auto& step : steps) {
    roster->OnFilterButtonClick(step.tap);
    EXPECT_EQ(roster->_selectedFilters, step.selected);
    EXPECT_EQ(Shown(roster->_heroSlotsPools), step.shown);
    for (const auto& [c, filter] : roster->heroButtonFilters) {
      // With no filter selected, the None button is the one that is lit, so exactly one button is
      // marked in every step.
      const bool on = step.selected.empty() ? c == ChampClass::None : c == step.selected.front();
      EXPECT_EQ(filter.filterSelected->gameObject().activeSelf(), on) << engine::EnumToString(c);
    }
  }
  // The slot holder is missing from the list but must still be drawn in its formation slot,
  // whichever filter was tapped last.
  const HeroSlotUI& slot = *roster->slotFormationUI.at(FormationSlots::Slot01);
  EXPECT_EQ(slot.levelText->text(), "Lv.1");
  EXPECT_EQ(slot.nameText->text(), "Rabbit");
  EXPECT_EQ(slot.heroIcon->spriteName(), "HeroIcon_Rabbit");
}

TEST_F(HeroScreens, DisplayNamesAndEnergyLabel) {
  EXPECT_EQ(HeroSlotUI::DisplayName(CharacterName::FennecFox), "Fennec Fox");
  EXPECT_EQ(HeroSlotUI::DisplayName(CharacterName::RedPanda), "Red Panda");
  EXPECT_EQ(HeroSlotUI::DisplayName(CharacterName::Cat), "Cat");
  // The current energy is padded to two digits, so 5 becomes "05". It is not cut off at the
  // maximum: 120 of 30 is shown as it is.
  EXPECT_EQ(HeroSlotPanel::EnergyText(5, 30), "05/30");
  EXPECT_EQ(HeroSlotPanel::EnergyText(120, 30), "120/30");
}

TEST_F(HeroScreens, EditorPickUnpickAndPlaceWithTheirLooks) {
  auto* roster = ShowHeroesPanel<HeroSlotPanel>(*hud);
  roster->Init(false);
  roster->OnFormationButtonClick();
  auto& editorSlots = roster->_formationSlotUI->formationSlots;
  // Six of the seven owned heroes: no slot is held yet, so only the shard is left out.
  ASSERT_EQ(roster->lstFormationHeroSlotUI.size(), 6u);

  roster->OnHeroSlotTouched(editorSlots.at(FormationSlots::Slot02).get());
  EXPECT_EQ(SlotIds(), (std::vector<std::string>{"-", "-", "-", "-"})) << "no pick: a slot tap does nothing";

  // The editor's list follows the owned heroes, so index 0 is the rabbit and index 1 the fennec.
  HeroSlotUI* fennec = roster->lstFormationHeroSlotUI[1].get();
  HeroSlotUI* other = roster->lstFormationHeroSlotUI[0].get();
  roster->OnHeroSlotTouched(fennec);
  EXPECT_EQ(roster->chosenFormationHeroSlotUI.get(), fennec);
  EXPECT_TRUE(fennec->selectedImage->gameObject().activeSelf());
  // The picked tile has to stay tappable while the others are greyed out, because tapping it again
  // is the way to undo the pick.
  EXPECT_TRUE(fennec->onTouchButton->interactable());
  EXPECT_FALSE(other->onTouchButton->interactable()) << "grey";
  EXPECT_FLOAT_EQ(other->heroIcon->color().r, 0.5f);

  roster->OnHeroSlotTouched(fennec);
  EXPECT_EQ(roster->chosenFormationHeroSlotUI.get(), nullptr) << "tapped again: unpicked";
  // Undoing the pick must restore every tile, not only the tapped one, since picking had greyed
  // out all the others.
  for (const auto& w : roster->lstFormationHeroSlotUI) {
    EXPECT_TRUE(w->onTouchButton->interactable());
    EXPECT_FLOAT_EQ(w->heroIcon->color().r, 1.0f);
    EXPECT_FALSE(w->selectedImage->gameObject().activeSelf());
  }

  // Placing takes two touches: the first picks the hero and the second names the slot. The slot
  // table changes at once, before anything is saved.
  roster->OnHeroSlotTouched(fennec);
  roster->OnHeroSlotTouched(editorSlots.at(FormationSlots::Slot02).get());
  EXPECT_EQ(SlotIds(), (std::vector<std::string>{"-", "h-fennec", "-", "-"}));
  EXPECT_EQ(PlayerData::storageData->listPlayerHeroSlots.at(FormationSlots::Slot02).star, 2) << "the hero's own";
  EXPECT_EQ(roster->chosenFormationHeroSlotUI.get(), nullptr);
  EXPECT_EQ(roster->lstFormationHeroSlotUI.size(), 5u) << "the placed hero left the list";
}

TEST_F(HeroScreens, RosterSaveSendsHeldSlotsAndKeepsOnlyAcceptedEdits) {
  auto* roster = ShowHeroesPanel<HeroSlotPanel>(*hud);
  roster->Init(false);
  roster->OnFormationButtonClick();
  // The reply is prepared before the save, and the frames run afterwards give the answer time to
  // arrive and be handled.
  fake->Respond("add-hero-slot", 200, Reply(json::array()));
  roster->OnSaveFormationButtonClick();
  h.RunFrames(3);
  ASSERT_EQ(RequestsTo("add-hero-slot").size(), 1u);
  EXPECT_EQ(RequestsTo("add-hero-slot")[0]->body(), "[]") << "an empty squad";

  // A refusal puts the slots back as the server holds them; the editor stays open.
  Deploy(FormationSlots::Slot01, "h-rabbit", 0);
  roster->OnFormationButtonClick();
  // Picks panda as a tap on its tile would, so the next touch on a slot places it.
  roster->AutoChooseCharacterFormation(PlayerData::storageData->ownedCharacters[3]);
  roster->OnHeroSlotTouched(roster->_formationSlotUI->formationSlots.at(FormationSlots::Slot03).get());
  EXPECT_EQ(SlotIds(), (std::vector<std::string>{"h-rabbit", "-", "h-panda", "-"}));
  fake->Respond("add-hero-slot", 200, Reply(nullptr, 40002));
  // Both calls come before any frame has run, so the first request is still waiting for its answer
  // when the second call is made.
  roster->OnSaveFormationButtonClick();
  roster->OnSaveFormationButtonClick();
  h.RunFrames(3);
  const auto sent = RequestsTo("add-hero-slot");
  // This total includes the empty save at the start of the test, so the two calls above added just
  // one request.
  ASSERT_EQ(sent.size(), 2u) << "one request at a time";
  // Only slots with a hero are sent, with numbers starting at zero: Slot01 goes out as 0 and
  // Slot03 as 2, and the empty slot between them is left out.
  EXPECT_EQ(json::parse(sent[1]->body()),
            json::parse(R"([{"slotNumber":0,"userCharacterId":"h-rabbit"},{"slotNumber":2,"userCharacterId":"h-panda"}])"));
  EXPECT_EQ(SlotIds(), (std::vector<std::string>{"h-rabbit", "-", "-", "-"}));
  EXPECT_TRUE(roster->_formationSlotUI->gameObject().activeSelf());

  // Accepted: the server's slots, the editor closed, the map rebuilt.
  roster->AutoChooseCharacterFormation(PlayerData::storageData->ownedCharacters[3]);
  // The refusal removed panda from the table, so it had to be picked again and is now placed a
  // second time in the same slot.
  roster->OnHeroSlotTouched(roster->_formationSlotUI->formationSlots.at(FormationSlots::Slot03).get());
  fake->Respond("add-hero-slot", 200,
                Reply(json::array({ServerSlot(0, "h-rabbit", "Rabbit", 0), ServerSlot(1, "", "", -1),
                                   ServerSlot(2, "h-panda", "RedPanda", 1), ServerSlot(3, "", "", -1)})));
  fake->Respond("user-character", 200, Reply(json::array()));
  roster->OnSaveFormationButtonClick();
  h.RunFrames(3);
  EXPECT_EQ(SlotIds(), (std::vector<std::string>{"h-rabbit", "-", "h-panda", "-"}));
  // The place comes from the server's answer; the editor chose a slot but no place on the map.
  EXPECT_EQ(PlayerData::storageData->listPlayerHeroSlots.at(FormationSlots::Slot03).placeInMap, 1);
  EXPECT_FALSE(roster->_formationSlotUI->gameObject().activeSelf());
  EXPECT_GE(mapRebuilds, 1);

  // Leaving the roster with an unsaved edit drops it.
  roster->OnFormationButtonClick();
  // Index 4 is the penguin. It is placed but not saved, so the storage differs from what the
  // server last confirmed.
  roster->AutoChooseCharacterFormation(PlayerData::storageData->ownedCharacters[4]);
  roster->OnHeroSlotTouched(roster->_formationSlotUI->formationSlots.at(FormationSlots::Slot02).get());
  EXPECT_EQ(SlotIds()[1], "h-penguin");
  // Hiding the panel is what restores the slots; no cancel button is involved. The accepted panda
  // stays, because it belongs to the last confirmed state.
  hud->Hide<HeroSlotPanel>();
  EXPECT_EQ(SlotIds(), (std::vector<std::string>{"h-rabbit", "-", "h-panda", "-"}));
}

// --- The detail screen ---

TEST_F(HeroScreens, SteppingWrapsWithinItsGroupAndSkipsUnknownHeroes) {
  Deploy(FormationSlots::Slot03, "h-rabbit", 0);
  // Slots are filled out of order on purpose, and Slot02 stays empty, so stepping has to pass over
  // a gap.
  Deploy(FormationSlots::Slot01, "h-fennec", 1);
  auto* detail = ShowHeroesPanel<HeroDetailPanel>(*hud);
  ASSERT_NE(detail, nullptr);
  auto& owned = PlayerData::storageData->ownedCharacters;
  detail->HeroDataLoader(owned[0]);
  EXPECT_TRUE(detail->IsDeployedCharacter());
  EXPECT_EQ(hud->GetActivePanel<PopupLoading>(), nullptr) << "the loading popup is hidden";
  // Slots by number: Slot01 fennec, Slot03 rabbit.
  EXPECT_EQ(detail->StepTarget(+1)->id, "h-fennec");
  // With two heroes in the group, a step in either direction ends on the other one, wrapping at
  // the end.
  EXPECT_EQ(detail->StepTarget(-1)->id, "h-fennec");
  detail->OnRight();
  EXPECT_EQ(detail->GetPlayerCharacter()->id, "h-fennec");
  EXPECT_TRUE(detail->imgStarLevel->gameObject().activeSelf());
  EXPECT_FALSE(detail->imgStarLevelGray->gameObject().activeSelf());

  // Heroes without a slot: panda, penguin, monkey, cheetah (never the shard).
  detail->HeroDataLoader(owned[6]);
  // The cheetah is last among the heroes without a slot, so a step forward has to wrap to panda,
  // while a step back goes to monkey.
  EXPECT_FALSE(detail->IsDeployedCharacter());
  // The hero has stats of its own from Owned, yet the screen shows none for a hero without a slot.
  EXPECT_EQ(detail->txtAtk->text(), "N/A");
  EXPECT_FALSE(detail->imgStarLevel->gameObject().activeSelf());
  EXPECT_EQ(detail->StepTarget(+1)->id, "h-panda") << "wraps";
  EXPECT_EQ(detail->StepTarget(-1)->id, "h-monkey");
  owned[3].characterName = CharacterName::Shard;  // a hero the catalogue does not know
  // The type is that of an ordinary hero, so it is the unknown name and not the shard rule that
  // gets this entry passed over. From cheetah the step now goes beyond panda to penguin.
  owned[3].type = ShardType::Character;
  EXPECT_EQ(detail->StepTarget(+1)->id, "h-penguin") << "passed over";

  // One occupied slot: stepping shows the same hero again.
  HeroSlotExt::ClearHeroSlot(CharacterName::Rabbit);
  // With the rabbit cleared from Slot03 the fennec is alone in its group, so the step wraps round
  // to itself instead of finding nothing.
  detail->HeroDataLoader(owned[1]);
  EXPECT_EQ(detail->StepTarget(+1)->id, "h-fennec");
}

TEST_F(HeroScreens, TabTogglesRedrawOnlyOnChange) {
  auto* detail = ShowHeroesPanel<HeroDetailPanel>(*hud);
  // Gives the panel one frame to finish starting up before its groups are looked at.
  h.RunFrames(1);
  EXPECT_TRUE(detail->upgradeGroup->activeSelf());
  detail->OnToggleChanged(detail->toggles[2]);
  EXPECT_TRUE(detail->gearGroup->activeSelf());
  EXPECT_FALSE(detail->upgradeGroup->activeSelf());
  EXPECT_FLOAT_EQ(detail->toggles[0].txtTabTitle->color().r, 0.5f);
  EXPECT_FLOAT_EQ(detail->toggles[2].bgImage->color().a, 1.0f);
  // Shows the upgrade group without changing which tab counts as current. The next toggle names
  // the tab that is already current, so if it redrew anyway the gear group would replace the
  // upgrade group and the check below would fail.
  detail->TurnOnUpgradeGroup();
  detail->OnToggleChanged(detail->toggles[2]);
  EXPECT_TRUE(detail->upgradeGroup->activeSelf()) << "the current tab again: nothing";
}

// --- The level-up tab ---

TEST(HeroLevelUp, PreviewAndCostByLevel) {
  Stats s;
  s.attack = 10, s.physicDamage = 0, s.spellDamage = 0, s.defense = 4, s.spellDefense = 1, s.maxHp = 100;
  // The first gain is level / 5 + 1 in whole numbers: 4 gives 1, 5 gives 2, 499 gives 100. The
  // cost is 500 coins and 50 meat times that same number, so level 10 costs 1500 and 150. In these
  // cases the odd levels raise Defense first and end with Max HP, which gains level + 1, and the
  // even ones start with Attack. The pair 499 and 500 marks where the second gain goes from 1 to
  // 2.
  const struct {
    int level;
    const char* first;
    float gains[3];
    int coin, meat;
  } cases[] = {
      {1, "Defense", {1, 1, 2}, 500, 50},      {4, "Attack", {1, 1, 1}, 500, 50},
      {5, "Defense", {2, 1, 6}, 1000, 100},    {9, "Defense", {2, 1, 10}, 1000, 100},
      {10, "Attack", {3, 1, 1}, 1500, 150},    {499, "Defense", {100, 1, 500}, 50000, 5000},
      {500, "Attack", {101, 2, 2}, 50500, 5050},
  };
  for (const auto& c : cases) {
    const auto rows = HeroDetailTabUpgrade::Preview(c.level, s);
    EXPECT_EQ(rows[0].name, c.first) << c.level;
    // Compares the difference and not the new value, so the table does not depend on the starting
    // stats chosen above.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(rows[i].newValue - rows[i].oldValue, c.gains[i]) << c.level << " row " << i;
    EXPECT_EQ(HeroDetailTabUpgrade::LevelCost(c.level).coin, c.coin) << c.level;
    EXPECT_EQ(HeroDetailTabUpgrade::LevelCost(c.level).meat, c.meat) << c.level;
  }
  EXPECT_EQ(HeroDetailTabUpgrade::Preview(1, s)[2].name, "Max HP");
  EXPECT_EQ(HeroDetailTabUpgrade::Preview(4, s)[1].name, "Physical Damage");
}

TEST(HeroLevelUp, RowFormatRoundsHalvesToEvenAndShowsALossInRed) {
  // The row needs scene objects for its texts, so a harness is set up here, without the storage
  // and panels of the fixture.
  engine::testing::Harness h;
  auto* go = engine::GameObject::Create("Row");
  auto* row = go->AddComponent<UpgradeDetailRow>();
  // The four texts are wired by hand because the row is built without a template, and Setup writes
  // to them.
  row->txtAttributeName = engine::GameObject::Create("N", &go->transform())->AddComponent<engine::Text>();
  row->txtOldValue = engine::GameObject::Create("O", &go->transform())->AddComponent<engine::Text>();
  row->txtNewValue = engine::GameObject::Create("V", &go->transform())->AddComponent<engine::Text>();
  row->txtArrow = engine::GameObject::Create("A", &go->transform())->AddComponent<engine::Text>();
  row->Setup("Attack", 10, 12);
  EXPECT_EQ(row->txtOldValue->text(), "10");
  EXPECT_EQ(row->txtNewValue->text(), "<color=#9FD147>12(+2)</color>");
  EXPECT_EQ(row->txtArrow->text(), "<color=#9FD147>></color>");
  // Both values and their difference, -2.25, have exact float forms, so the expected text does not
  // depend on rounding. The minus sign comes from the number itself, while a gain has its plus
  // sign added.
  row->Setup("Max HP", 12.5f, 10.25f);
  EXPECT_EQ(row->txtOldValue->text(), "12.5");
  EXPECT_EQ(row->txtNewValue->text(), "<color=#BC4343>10.25(-2.25)</color>");
  EXPECT_EQ(row->txtArrow->text(), "<color=#BC4343>></color>");
  // 0.125 is exact in binary and lies halfway between 0.12 and 0.13, so the result shows the rule:
  // 2 is the even last digit. Rounding halves up would give 0.13. For 0.375 the even neighbour is
  // 0.38, the upper one.
  EXPECT_FLOAT_EQ(UpgradeDetailRow::RoundToCents(0.125f), 0.12f) << "a half goes to the even neighbour";
  EXPECT_FLOAT_EQ(UpgradeDetailRow::RoundToCents(0.375f), 0.38f);
}

TEST_F(HeroScreens, UpgradeButtonFollowsTheCostsAndSendsOneRequest) {
  Deploy(FormationSlots::Slot01, "h-rabbit", 0, 4);
  auto* detail = ShowHeroesPanel<HeroDetailPanel>(*hud);
  h.RunFrames(1);
  HeroDetailTabUpgrade& tab = *detail->heroDetailTabUpgrade;
  // Set before the hero is loaded, since loading draws the costs. Level 4 costs exactly 500 coins
  // and 50 meat.
  SetCoinAndMeat(500, 50);
  detail->HeroDataLoader(PlayerData::storageData->ownedCharacters[0]);
  EXPECT_EQ(tab.txtLv->text(), "Lv.4");
  EXPECT_EQ(tab.detailContainer->childCount(), 3);
  EXPECT_EQ(tab.txtcoin->text(), "<color=#9FD147>500</color>/500");
  EXPECT_EQ(tab.txtmeat->text(), "<color=#9FD147>50</color>/50");
  EXPECT_TRUE(tab.btnUpgrade->interactable()) << "exactly the cost";
  EXPECT_FALSE(tab.btnDeploy->gameObject().activeSelf());

  SetCoinAndMeat(499, 50);
  // Needed because changing the stored amounts does not redraw the tab. Coins are one short while
  // the meat still covers its cost, so a single shortage is enough to disable the button.
  tab.UpdateUpgradeGroup();
  EXPECT_EQ(tab.txtcoin->text(), "<color=#BC4343>499</color>/500");
  EXPECT_FALSE(tab.btnUpgrade->interactable()) << "one coin short";
  EXPECT_FLOAT_EQ(tab.txtbtnPromote->color().r, 0.5f);

  SetCoinAndMeat(2000, 200);
  tab.UpdateUpgradeGroup();
  // The server answers with the amounts left over and not with the cost: 2000 - 500 = 1500 coins
  // and 200 - 50 = 150 meat, together with the slot at its new level 5.
  json answer{{"currencies", {{"coin", 1500}, {"gem", 0}, {"meat", 150}, {"hammer", 0}}},
              {"heroSlot", json::array({ServerSlot(0, "h-rabbit", "Rabbit", 0, 5)})}};
  fake->Respond("upgrade-level", 200, Reply(answer), 2);
  tab.UpgradeCharacter();
  tab.UpgradeCharacter();
  h.RunFrames(5);
  const auto sent = RequestsTo("upgrade-level");
  ASSERT_EQ(sent.size(), 1u) << "a tap while one is out does nothing";
  // The slot goes in the URL, numbered from zero, and the body is an empty object.
  EXPECT_NE(sent[0]->url().find("slotNumber=0"), std::string::npos);
  EXPECT_EQ(sent[0]->body(), "{}");
  EXPECT_EQ(PlayerData::storageData->listPlayerHeroSlots.at(FormationSlots::Slot01).level, 5);
  // The stored coins equal the server's figure. Subtracting the cost again after taking that
  // figure over would leave 1000.
  EXPECT_EQ(PlayerResourceExts::GetCurrency(*PlayerData::storageData, CurrencyId::coin), Currency(1500));
  EXPECT_EQ(tab.txtLv->text(), "Lv.5");

  // Level 5 costs 1000 coins and 100 meat, and 1500 and 150 are in hand, so the request really
  // goes out and it is the server that refuses it.
  fake->Respond("upgrade-level", 200, Reply(nullptr, 40002));
  tab.UpgradeCharacter();
  h.RunFrames(3);
  EXPECT_EQ(PlayerData::storageData->listPlayerHeroSlots.at(FormationSlots::Slot01).level, 5) << "refused: unchanged";
  EXPECT_TRUE(h.HasLog("Upgrade fail: "));
}

TEST_F(HeroScreens, DeployTakesTheFirstSlotWithoutAHero) {
  Deploy(FormationSlots::Slot01, "h-rabbit", 0);
  // Slot02 holds no hero but carries a place; Slot03 holds a hero without a name: never overwritten.
  PlayerData::storageData->listPlayerHeroSlots.at(FormationSlots::Slot02).placeInMap = 1;
  Deploy(FormationSlots::Slot03, "h-penguin", 2);
  // The id stays while the name is removed, so a search that judged a slot by its name would take
  // this one for empty.
  PlayerData::storageData->listPlayerHeroSlots.at(FormationSlots::Slot03).characterName = CharacterName::None;
  auto* detail = ShowHeroesPanel<HeroDetailPanel>(*hud);
  h.RunFrames(1);
  detail->HeroDataLoader(PlayerData::storageData->ownedCharacters[6]);
  HeroDetailTabUpgrade& tab = *detail->heroDetailTabUpgrade;
  // For a hero without a slot the tab offers deployment and hides the level-up ingredients.
  EXPECT_TRUE(tab.btnDeploy->gameObject().activeSelf());
  EXPECT_FALSE(tab.ingredientGrp->activeSelf());
  fake->Respond("add-hero-slot", 200,
                Reply(json::array({ServerSlot(0, "h-rabbit", "Rabbit", 0), ServerSlot(1, "h-cheetah", "Cheetah", 1),
                                   ServerSlot(2, "h-penguin", "Penguin", 2), ServerSlot(3, "", "", -1)})));
  tab.DeployCharacter();
  h.RunFrames(3);
  const auto sent = RequestsTo("add-hero-slot");
  ASSERT_EQ(sent.size(), 1u);
  // The heroes already in slots come first and the new one is added at the end, with number 1 for
  // Slot02. The list is therefore not in slot order, and JSON array comparison checks that order
  // too.
  EXPECT_EQ(json::parse(sent[0]->body()), json::parse(R"([{"slotNumber":0,"userCharacterId":"h-rabbit"},
      {"slotNumber":2,"userCharacterId":"h-penguin"},{"slotNumber":1,"userCharacterId":"h-cheetah"}])"));
  EXPECT_EQ(SlotIds(), (std::vector<std::string>{"h-rabbit", "h-cheetah", "h-penguin", "-"}));
  EXPECT_EQ(hud->GetActivePanel<HeroDetailPanel>(), nullptr) << "closed";
  EXPECT_EQ(mapRebuilds, 1);
}

TEST_F(HeroScreens, DeployWithAFullSquadOpensTheEditorWithTheHeroPicked) {
  Deploy(FormationSlots::Slot01, "h-rabbit", 0);
  Deploy(FormationSlots::Slot02, "h-fennec", 1);
  Deploy(FormationSlots::Slot03, "h-panda", 2);
  Deploy(FormationSlots::Slot04, "h-penguin", 3);
  auto* detail = ShowHeroesPanel<HeroDetailPanel>(*hud);
  h.RunFrames(1);
  detail->HeroDataLoader(PlayerData::storageData->ownedCharacters[6]);
  // All four slots are taken, so the hero cannot be placed without replacing another, and that
  // choice is left to the player.
  detail->heroDetailTabUpgrade->DeployCharacter();
  auto* roster = hud->GetActivePanel<HeroSlotPanel>();
  ASSERT_NE(roster, nullptr);
  EXPECT_TRUE(roster->_isFormationSelection);
  ASSERT_NE(roster->chosenFormationHeroSlotUI.get(), nullptr);
  EXPECT_EQ(roster->chosenFormationHeroSlotUI->playerCharacter->id, "h-cheetah");
  EXPECT_EQ(hud->GetActivePanel<HeroDetailPanel>(), nullptr);
  // Opening the editor only picks the hero. Nothing is sent until the player chooses a slot and
  // saves.
  EXPECT_TRUE(RequestsTo("add-hero-slot").empty());
}

// --- The squad screen ---

class SquadScreen : public HeroScreens {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because it creates the storage, the slots and the HUD that
    // the squad screen uses.
    HeroScreens::SetUp();
    // Keeps a copy of the figures handed to the map, so a test can count them after the panel has
    // closed.
    HomeSquadSeam::SetShowTeam([this](const std::vector<HomeMapFigure>& figures) { shownOnMap = figures; });
  }
  SetupTeamPanel* Open() {
    auto* panel = ShowHeroesPanel<SetupTeamPanel>(*hud);
    h.RunFrames(2);
    return panel;
  }
  // Lists the occupied places in ascending order. A place on the board and a formation slot are
  // separate numbers: a hero in Slot03 may stand on place 4.
  std::vector<int> Board(const SquardUI& squad) const {
    std::vector<int> occupied;
    for (int i = 0; i < SquardUI::kPlaceCount; ++i)
      if (squad.CardAt(i) != nullptr) occupied.push_back(i);
    return occupied;
  }
  std::vector<HomeMapFigure> shownOnMap;
};

TEST_F(SquadScreen, PlacesBodyHasOneObjectPerPlace) {
  Deploy(FormationSlots::Slot01, "h-rabbit", 1);
  Deploy(FormationSlots::Slot03, "h-fennec", 4);
  PlayerData::storageData->listPlayerHeroSlots.at(FormationSlots::Slot02).placeInMap = 2;  // no hero: not sent
  std::string text;
  std::string error;
  // Place 1 carries slot 0 and place 4 carries slot 2, counted from zero; every other place gets
  // slot -1. Comparing the text itself also fixes the order of the fields and the absence of
  // spaces.
  ASSERT_TRUE(engine::json::TrySerialize(SquardUI::PlacesBody({0, 1, 2, 3, 4, 5}), text, error));
  EXPECT_EQ(text, R"([{"slotNumber":-1,"placeNumber":0},{"slotNumber":0,"placeNumber":1},)"
                  R"({"slotNumber":-1,"placeNumber":2},{"slotNumber":-1,"placeNumber":3},)"
                  R"({"slotNumber":2,"placeNumber":4},{"slotNumber":-1,"placeNumber":5}])");
}

TEST_F(SquadScreen, TapsFillTheBoardUpToFour) {
  SetupTeamPanel* panel = Open();
  SquardUI& squad = *panel->squardUI;
  // Unlike the roster, this list also has a card for the shard, so card indices match those of the
  // owned heroes.
  ASSERT_EQ(panel->poolChampUI.size(), 7u) << "a card for every owned hero";
  auto& owned = PlayerData::storageData->ownedCharacters;
  // Index 2 is passed over because it is the shard. Each tap takes both a place on the board and a
  // formation slot.
  for (int i : {0, 1, 3, 4}) panel->SelectOrNotSelect(owned[i], panel->poolChampUI[i].get());
  EXPECT_EQ(squad.OccupiedCount(), 4);
  EXPECT_TRUE(panel->poolChampUI[0]->selected->activeSelf());
  panel->SelectOrNotSelect(owned[5], panel->poolChampUI[5].get());
  EXPECT_EQ(squad.OccupiedCount(), 4) << "four on the board: nothing";
  // A refused tap must leave the slot table alone as well; otherwise the hero would hold a slot
  // without standing on the board.
  EXPECT_FALSE(HeroSlotExt::IsInSlot(std::string("h-monkey")));

  panel->SelectOrNotSelect(owned[1], panel->poolChampUI[1].get());
  EXPECT_EQ(squad.OccupiedCount(), 3) << "a hero on the board is taken off";
  EXPECT_FALSE(HeroSlotExt::IsInSlot(std::string("h-fennec")));
  EXPECT_FALSE(panel->poolChampUI[1]->selected->activeSelf());
}

TEST_F(SquadScreen, QuickFillAddsIntoTheLowestEmptyPlaces) {
  Deploy(FormationSlots::Slot01, "h-rabbit", 0);
  Deploy(FormationSlots::Slot02, "h-fennec", 2);
  auto& owned = PlayerData::storageData->ownedCharacters;
  // Must happen before the screen is opened, since its cards are made from this list.
  owned.resize(5);  // three heroes without a slot: panda, penguin and the shard's place taken by monkey below
  owned[2] = Owned("h-monkey", CharacterName::Monkey);
  SetupTeamPanel* panel = Open();
  SquardUI& squad = *panel->squardUI;
  EXPECT_EQ(Board(squad), (std::vector<int>{0, 2}));
  squad.OnQuickBtnClick();
  // Places 0 and 2 were taken and the limit is four heroes, so two can join: monkey, first in the
  // owned order, goes to place 1 and panda to place 3. The penguin is left over although places 4
  // and 5 are still empty.
  EXPECT_EQ(Board(squad), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(squad.CardAt(1)->playerCharacter->id, "h-monkey");
  EXPECT_EQ(squad.CardAt(3)->playerCharacter->id, "h-panda");
  EXPECT_FALSE(HeroSlotExt::IsInSlot(std::string("h-penguin")));
}

TEST_F(SquadScreen, DropsMoveSwapOrReturnTheCard) {
  Deploy(FormationSlots::Slot01, "h-rabbit", 0);
  Deploy(FormationSlots::Slot02, "h-fennec", 1);
  SquardUI& squad = *Open()->squardUI;
  h.RunFor(1.5);  // the panel manager's cover is gone
  // The centre is looked up at each drag from the place itself, so it does not matter which card
  // stands there.
  auto center = [&](int place) { return engine::testing::Pointer::CenterOf(squad.placeTeam[place]->gameObject()); };
  engine::testing::Pointer::Drag(center(0), center(4));
  h.RunFrames(2);
  EXPECT_EQ(Board(squad), (std::vector<int>{1, 4}));
  EXPECT_EQ(squad.CardAt(4)->playerCharacter->id, "h-rabbit");

  // Place 1 is occupied by the fennec, so the drop exchanges the two cards instead of refusing the
  // move or removing a hero.
  engine::testing::Pointer::Drag(center(4), center(1));
  h.RunFrames(2);
  EXPECT_EQ(squad.CardAt(1)->playerCharacter->id, "h-rabbit") << "swapped";
  EXPECT_EQ(squad.CardAt(4)->playerCharacter->id, "h-fennec");

  int reported = 0;
  HeroDragHandler::SetDragEnded([&](HeroDragHandler&) { ++reported; });
  // The release point lies far outside the board. The end of the drag is still reported once, even
  // though no card changed its place.
  engine::testing::Pointer::Drag(center(1), {5000, 5000});
  h.RunFrames(2);
  EXPECT_EQ(squad.CardAt(1)->playerCharacter->id, "h-rabbit") << "released off the board: back";
  EXPECT_EQ(reported, 1);
}

TEST_F(SquadScreen, SaveTellsTheServerNewHeroesThenPlacesAndARefusalRestores) {
  Deploy(FormationSlots::Slot01, "h-rabbit", 0);
  SetupTeamPanel* panel = Open();
  SquardUI& squad = *panel->squardUI;
  auto& owned = PlayerData::storageData->ownedCharacters;
  panel->SelectOrNotSelect(owned[1], panel->poolChampUI[1].get());
  // The tap has already given the fennec a slot in the storage, before any save, which is why a
  // refusal needs something to undo.
  ASSERT_EQ(SlotIds()[1], "h-fennec");

  fake->Respond("add-hero-slot", 200, Reply(nullptr, 40000));
  squad.OnSaveBtn(true);
  squad.OnSaveBtn(true);
  h.RunFrames(3);
  EXPECT_EQ(RequestsTo("add-hero-slot").size(), 1u);
  // The places are sent only after the new heroes are accepted, so a refusal at the first step
  // ends the save.
  EXPECT_TRUE(RequestsTo("set-place-in-map").empty());
  EXPECT_EQ(SlotIds(), (std::vector<std::string>{"h-rabbit", "-", "-", "-"})) << "restored";
  // The board and the card's mark must follow the restored slots, or the screen would still show a
  // hero the server did not accept.
  EXPECT_EQ(Board(squad), (std::vector<int>{0}));
  EXPECT_FALSE(panel->poolChampUI[1]->selected->activeSelf());

  panel->SelectOrNotSelect(owned[1], panel->poolChampUI[1].get());
  // The place is looked up on the board instead of being assumed, so the test does not depend on
  // which empty place a tap fills.
  int fennecPlace = -1;
  for (int i = 0; i < SquardUI::kPlaceCount; ++i)
    if (squad.CardAt(i) && squad.CardAt(i)->playerCharacter->id == "h-fennec") fennecPlace = i;
  // This first answer puts the fennec on place 1 whatever the board shows; the second request
  // carries the board's own place, and its answer is the one that has to remain in the storage.
  fake->Respond("add-hero-slot", 200,
                Reply(json::array({ServerSlot(0, "h-rabbit", "Rabbit", 0), ServerSlot(1, "h-fennec", "FennecFox", 1),
                                   ServerSlot(2, "", "", -1), ServerSlot(3, "", "", -1)})));
  fake->Respond("set-place-in-map", 200,
                Reply(json::array({ServerSlot(0, "h-rabbit", "Rabbit", 0), ServerSlot(1, "h-fennec", "FennecFox", fennecPlace),
                                   ServerSlot(2, "", "", -1), ServerSlot(3, "", "", -1)})));
  squad.OnSaveBtn(true);
  // More frames than for a single save, because the two requests follow one another.
  h.RunFrames(6);
  const auto places = RequestsTo("set-place-in-map");
  ASSERT_EQ(places.size(), 1u);
  const json body = json::parse(places[0]->body());
  ASSERT_EQ(body.size(), 6u);
  // The body has one entry for each of the six places, in order, so the place number is also the
  // index. Slot02 is number 1.
  EXPECT_EQ(body[fennecPlace], (json{{"slotNumber", 1}, {"placeNumber", fennecPlace}})) << "the board's place";
  EXPECT_EQ(PlayerData::storageData->listPlayerHeroSlots.at(FormationSlots::Slot02).placeInMap, fennecPlace);
  EXPECT_EQ(hud->GetActivePanel<SetupTeamPanel>(), nullptr) << "closed";
  EXPECT_EQ(shownOnMap.size(), 2u);
  EXPECT_GE(mapRebuilds, 1);
}

TEST_F(SquadScreen, CancelUndoesTheBoardsSlotEdits) {
  Deploy(FormationSlots::Slot01, "h-rabbit", 0);
  SetupTeamPanel* panel = Open();
  // Clearing the board empties the formation slots in the storage at once, with no save in
  // between.
  panel->squardUI->OnClearAllBtnBtn();
  EXPECT_EQ(SlotIds(), (std::vector<std::string>{"-", "-", "-", "-"}));
  panel->squardUI->OnCancelBtn();
  EXPECT_EQ(SlotIds(), (std::vector<std::string>{"h-rabbit", "-", "-", "-"}));
  // The place has to come back together with the hero; restoring the id alone would leave the
  // rabbit without its position on the board.
  EXPECT_EQ(PlayerData::storageData->listPlayerHeroSlots.at(FormationSlots::Slot01).placeInMap, 0);
}

}  // namespace
