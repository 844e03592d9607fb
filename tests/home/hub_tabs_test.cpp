// The tab bar's state machine (with overlapping taps), the shop jumps of the tab bar and the currency bar, and the
// home entry's notice and seven-day login on the injectable clock.
#include <gtest/gtest.h>

#include "backend/Records/EventRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/Harness.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Config/EventRunningData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Energy/EnergyManager.h"
#include "home/Hub/BottomPanel.h"
#include "home/Hub/CurrencyUI.h"
#include "home/Hub/HomeController.h"
#include "home/Heroes/HeroSlotPanel.h"
#include "home/Talent/TalentTreePanel.h"
#include "home/Account/LeaderBoardPanel.h"
#include "home/Account/Login7DaysPanel.h"
#include "home/Account/MintPanel.h"
#include "home/Account/PlayerInfoPopupUI.h"
#include "home/Account/SettingPanel.h"
#include "home/Account/TestNetPanel.h"
#include "home/Account/WalletInfoPanel.h"
#include "items/Dungeon/DungeonPanel.h"
#include "items/Forge/ForgePanel.h"
#include "items/Inventory/InventoryPanel.h"
#include "items/Quests/QuestPanel.h"
#include "ui_shell/Panel.h"
#include "items/CurrencyExt.h"
#include "templates/HubTemplates.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"
#include "items/Shop/ShopPanel.h"

using namespace OrvaneTeam;

namespace {

// Builds only the root of a panel, which is enough to test which panel is showing without any of
// its widgets. The RectTransform and the Image go on before P, so they are already there when the
// panel component is added.
template <class P>
void BarePanel(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::Image>();
  root.AddComponent<P>();
}

// Fixture for the tab bar and currency bar tests. The harness is a member, so it exists before
// SetUp runs and lasts through the whole test body.
struct Hub : ::testing::Test {
  engine::testing::Harness h;
  HUDSystem* hud = nullptr;

  void SetUp() override {
    RegisterUiShellTemplates();
    RegisterHubTemplates();
    engine::Templates::Register("ShopPanel", BarePanel<ShopPanel>);
    engine::Templates::Register("HeroSlotPanel", BarePanel<HeroSlotPanel>);
    engine::Templates::Register("TalentTreePanel", BarePanel<TalentTreePanel>);
    engine::Templates::Register("ForgePanel", BarePanel<ForgePanel>);
    engine::Templates::Register("TestNetPanel", BarePanel<TestNetPanel>);
    engine::Templates::Register("Login7DaysPanel", BarePanel<Login7DaysPanel>);
    // A fresh storage for each test keeps lock states and energy set by one test out of the next.
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    hud = CreateHud();
    // These are the panels this HUD is given as sources. The home screen's panel is left out, and
    // the first test depends on that for its log entry.
    for (const char* key : {"BottomPanel", "ShopPanel", "HeroSlotPanel", "TalentTreePanel", "ForgePanel",
                            "TestNetPanel", "Login7DaysPanel"})
      hud->AddPanelSource(key);
  }

  // Opens the bar and runs one frame so that its start-up work is done before a test looks at it.
  // ASSERT macros need a function returning void, so this one uses EXPECT and the callers stop on
  // null themselves.
  BottomPanel* OpenBar() {
    auto* bar = hud->Show<BottomPanel>(ShowType::KeepCurrent, true);
    EXPECT_NE(bar, nullptr);
    h.RunFrames(1);
    return bar;
  }
  static float Width(engine::Button* button) { return button->GetComponent<engine::LayoutElement>()->preferredWidth(); }
  // The helpers find a tab's parts by child index: 0 is the icon, 1 an object expected to be
  // hidden once the tabs are open, 2 the mark of the active tab. Reordering the children in the
  // template breaks these checks.
  static engine::Transform& Icon(engine::Button* button) { return *button->transform().children()[0]; }
  static bool Marked(engine::Button* button) { return button->transform().children()[2]->gameObject().activeSelf(); }
  static std::vector<engine::Button*> Buttons(BottomPanel& bar) {
    return {bar.ShopBtn.get(), bar.EquipBtn.get(), bar.AdventureBtn.get(), bar.TalentTreeBtn.get(), bar.UnknowBtn.get()};
  }
  ShopPanel* Shop() { return hud->GetActivePanel<ShopPanel>(); }
};

TEST_F(Hub, StartHighlightsHomeOpensEveryTabAndSetsTheLocks) {
  auto& state = *PlayerData::storageData;
  // The two locks start from different values, 0 and 1, so the check for 3 below proves that the
  // bar's start raised them.
  state.StateLockShop = 0;
  state.StateLockChest = 1;
  BottomPanel* bar = OpenBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(BottomPanel::Instance(), bar);
  EXPECT_EQ(hud->bottomPanel.get(), bar);
  for (int lock : {state.StateLockShop, state.StateLockEquip, state.StateLockTalent, state.StateLockChest}) EXPECT_EQ(lock, 3);
  // The Adventure tab is highlighted even though its panel could not be opened, so the highlight
  // does not wait for the screen.
  EXPECT_EQ(bar->activeTab(), BottomPanel::Tab::Adventure);
  EXPECT_EQ(bar->currentActiveButton.get(), bar->AdventureBtn.get());
  EXPECT_TRUE(h.HasLog("AdventurePanel"));  // the home screen's template is not in this HUD: logged
  // The Shop tab is inactive here, so its icon is at rest. Its position serves as the rest
  // position for the other tabs too, which requires all icons to share one local position.
  const engine::Vector3 rest = Icon(bar->ShopBtn.get()).localPosition();
  // Half a second outlasts the 0.3 s tab animations, so the exact end values can be compared.
  h.RunFor(0.5);
  EXPECT_EQ(Width(bar->AdventureBtn.get()), 190.0f);
  EXPECT_EQ(Icon(bar->AdventureBtn.get()).localPosition(), rest + bar->childOffset);
  EXPECT_EQ(Icon(bar->AdventureBtn.get()).localScale(), engine::Vector3::one() * 1.1f);
  EXPECT_TRUE(Marked(bar->AdventureBtn.get()));
  EXPECT_EQ(bar->AdventureBtn->GetComponent<engine::Image>()->spriteName(), "Tab_Large");
  for (engine::Button* button : Buttons(*bar)) {
    EXPECT_TRUE(button->transform().children()[0]->gameObject().activeSelf());
    EXPECT_FALSE(button->transform().children()[1]->gameObject().activeSelf());
  }

  // Each tab opens its screen over nothing but the tab bar.
  bar->ShopBtn->onClick().Invoke();
  ASSERT_NE(Shop(), nullptr);
  // A plain tap on the Shop tab opens the first shop tab, unlike the currency bar's jumps, which
  // pick a tab of their own.
  EXPECT_EQ(Shop()->selectedTab, 0);
  EXPECT_EQ(Shop()->navigation, ShopNavigation::Main);
  bar->EquipBtn->onClick().Invoke();
  EXPECT_FALSE(hud->IsShowingPanel<ShopPanel>());
  EXPECT_TRUE(hud->IsShowingPanel<HeroSlotPanel>());
  bar->TalentTreeBtn->onClick().Invoke();
  EXPECT_TRUE(hud->IsShowingPanel<TalentTreePanel>());
  bar->UnknowBtn->onClick().Invoke();
  EXPECT_TRUE(hud->IsShowingPanel<ForgePanel>());
  EXPECT_FALSE(hud->IsShowingPanel<TalentTreePanel>());
  EXPECT_TRUE(hud->IsShowingPanel<BottomPanel>());

  // The active tab again: nothing.
  h.RunFor(0.5);
  // The Forge button has settled by now. If the second tap restarted its animation, the width
  // could differ one frame later.
  const float forgeWidth = Width(bar->UnknowBtn.get());
  bar->UnknowBtn->onClick().Invoke();
  h.RunFrames(1);
  EXPECT_EQ(Width(bar->UnknowBtn.get()), forgeWidth);

  // A second tab bar does not take over.
  auto* second = engine::Instantiate(engine::Templates::Get("BottomPanel"));
  // This bar is created directly and not through the HUD. Instance() must still return the first
  // one.
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(BottomPanel::Instance(), bar);
}

TEST_F(Hub, OverlappingTapsEndAtRestOrRaised) {
  BottomPanel* bar = OpenBar();
  ASSERT_NE(bar, nullptr);
  const engine::Vector3 rest = Icon(bar->ShopBtn.get()).localPosition();
  // Taps faster than the 0.3 s animations, back and forth.
  for (engine::Button* button : {bar->ShopBtn.get(), bar->EquipBtn.get(), bar->ShopBtn.get(), bar->AdventureBtn.get(),
                                 bar->ShopBtn.get(), bar->EquipBtn.get()}) {
    // The taps come 0.1 s apart, so each one lands while earlier 0.3 s animations are still
    // running. The last tap is on Equip, which must be the only raised tab at the end.
    button->onClick().Invoke();
    h.RunFor(0.1);
  }
  h.RunFor(0.5);
  for (engine::Button* button : Buttons(*bar)) {
    SCOPED_TRACE(button->gameObject().name());
    const bool active = button == bar->EquipBtn.get();
    // The comparison is exact on purpose. An animation that took a half-way position as its start
    // and added childOffset to it would leave the icon slightly off, and the error would grow with
    // every tap.
    EXPECT_EQ(Width(button), active ? 190.0f : 120.0f);
    EXPECT_EQ(Icon(button).localPosition(), active ? rest + bar->childOffset : rest);
    EXPECT_EQ(Icon(button).localScale(), engine::Vector3::one() * (active ? 1.1f : 1.0f));
    EXPECT_EQ(Marked(button), active);
  }
}

TEST_F(Hub, ShopJumps) {
  BottomPanel* bar = OpenBar();
  ASSERT_NE(bar, nullptr);
  engine::GameObject* top = engine::GameObject::Create("TopPanel");
  auto* currency = top->AddComponent<CurrencyUI>();
  // Pairs a click handler of the currency bar with the shop tab it should open: gems lead to tab
  // 2, coins and energy to tab 1.
  struct Case {
    void (CurrencyUI::*button)();
    int tab;
  };
  for (const Case& c : {Case{&CurrencyUI::OnBtnGemClick, 2}, Case{&CurrencyUI::OnBtnCoinClick, 1},
                        Case{&CurrencyUI::OnBtnEnergyClick, 1}}) {
    // Each round leaves the shop first, because the currency bar does nothing while the Shop tab
    // is active.
    bar->AdventureBtn->onClick().Invoke();
    (currency->*c.button)();
    ASSERT_NE(Shop(), nullptr);
    EXPECT_EQ(Shop()->selectedTab, c.tab);
    EXPECT_EQ(Shop()->navigation, ShopNavigation::Main);
    EXPECT_EQ(bar->activeTab(), BottomPanel::Tab::Shop);
    EXPECT_TRUE(hud->IsShowingPanel<BottomPanel>()) << "the jump keeps the tab bar";
  }
  // With Shop active the currency bar opens nothing.
  const int opened = Shop()->setDataCount;
  // The data count is compared because the shop is showing either way; only a new SetData call
  // would reveal that the click had got through.
  currency->OnBtnGemClick();
  EXPECT_EQ(Shop()->setDataCount, opened);
  // ShowShopButton still reopens the shop's data.
  bar->ShowShopButton(ShopNavigation::Guild);
  // Here the Shop tab is already active, yet the navigation changes from Main to Guild. The rule
  // that a tap on the active tab does nothing does not apply to this call.
  EXPECT_EQ(Shop()->navigation, ShopNavigation::Guild);
  EXPECT_EQ(Shop()->selectedTab, 0);
  // From another tab it opens the shop and then highlights the Shop tab.
  bar->EquipBtn->onClick().Invoke();
  bar->ShowShopButton(ShopNavigation::Main);
  ASSERT_NE(Shop(), nullptr);
  // The jump has to do both halves of a tab change: move the highlight to Shop and close the
  // screen of the tab it came from.
  EXPECT_EQ(bar->activeTab(), BottomPanel::Tab::Shop);
  EXPECT_FALSE(hud->IsShowingPanel<HeroSlotPanel>());
}

TEST_F(Hub, CurrencyBarFollowsTheWalletAndTheEnergyManager) {
  auto* energy = engine::GameObject::Create("EnergyManager")->AddComponent<EnergyManager>();
  // The energy manager gets its storage and its maximum before the currency bar is activated,
  // since the bar's first text already shows both numbers.
  energy->storageData = PlayerData::storageData;
  energy->MaxEnergy = 30;
  PlayerData::storageData->Energy = 7;
  engine::GameObject* top = engine::GameObject::Create("TopPanel");
  // The object stays inactive while the component is added and its text fields are assigned.
  // Activating it afterwards lets the bar fill in the texts with the fields in place.
  top->SetActive(false);
  auto* currency = top->AddComponent<CurrencyUI>();
  for (auto* field : {&currency->_gemTxt, &currency->_coinTxt, &currency->_energyTxt})
    *field = engine::GameObject::Create("Text", &top->transform())->AddComponent<engine::Text>();
  top->SetActive(true);
  // The current energy is padded to two digits: 7 gives "07/30", and 12 further down gives
  // "12/30".
  EXPECT_EQ(currency->_energyTxt->text(), "07/30");
  CurrencyExt::Earn(CurrencyId::gem, 12);
  // The expected text comes from the wallet and not from the 12 just earned, so the check holds
  // for any starting balance.
  EXPECT_EQ(currency->_gemTxt->text(), std::to_string(CurrencyExt::Amount(CurrencyId::gem)));
  PlayerData::storageData->Energy = 12;
  // Writing the Energy field directly raises no event, so the test raises it by hand to make the
  // bar redraw.
  energy->OnEnergyChanged.Invoke();
  EXPECT_EQ(currency->_energyTxt->text(), "12/30");
  // The bar is destroyed and a frame passes before both sources fire again. A handler that was
  // still subscribed would then work on a destroyed object.
  engine::Object::Destroy(top);
  h.RunFrames(1);
  CurrencyExt::Earn(CurrencyId::gem, 1);  // nothing left subscribed
  energy->OnEnergyChanged.Invoke();
}

// The home entry on the injectable clock.
struct HomeEntry : Hub {
  // Replaces the event list with one seven-day event. The event data is the same in both cases, so
  // only the last claim time decides: a day ago means a reward is waiting, now means today's is
  // already taken.
  void SevenDayEvent(bool available) {
    EventData event;
    event.eventId = "event_sevenday";
    event.data = R"({"dayToClaim":1,"claimedDays":{},"reward":[],"priceClaimSft":0})";
    event.lastClaimTime = available ? engine::DateTime::UtcNow().AddDays(-1) : engine::DateTime::UtcNow();
    EventRunningData::ListEvent = {event};
  }
  HomeController* Enter() {
    return engine::GameObject::Create("HomeController")->AddComponent<HomeController>();
  }
  // The preference holds only the day of the month in local time, so the expected value must come
  // from Now() and not from UtcNow().
  int Today() const { return engine::DateTime::Now().Day(); }
};

TEST_F(HomeEntry, TutorialFirstThenTheNoticeThenTheSevenDayLogin) {
  struct Case {
    const char* name;
    bool tutorialStarts;
    int storedDay;  // -2: preference missing
    bool sevenDay;
    bool notice, login;
  };
  // Every row gives a tutorial answer, a stored day, a reward state and the two panels expected. A
  // stored day of 0 is an offset from today: on the 27th it writes 27, which suppresses the
  // notice.
  const Case cases[] = {
      {"tutorial started", true, -2, true, false, false},
      {"preference missing", false, -2, true, true, true},
      {"same day", false, 0, true, false, true},
      {"no seven-day reward", false, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hud->HideAll();
    // Panels and preferences left by the previous row would change the outcome, so both are
    // cleared before the controller is created.
    engine::Prefs::DeleteAll();
    if (c.storedDay != -2) engine::Prefs::SetInt(HomeController::kDayShowTestnetPanel, Today() + c.storedDay);
    SevenDayEvent(c.sevenDay);
    int asked = 0;
    // The entry hook must be in place before the controller exists. The counter shows that the
    // tutorial is asked exactly once per entry, whatever it answers.
    HomeController::SetTutorialEntry([&] {
      ++asked;
      return c.tutorialStarts;
    });
    HomeController* entry = Enter();
    // The checks at 0.4 s and 0.6 s bracket the moment the notice appears: not yet at the first,
    // already showing at the second.
    h.RunFor(0.4);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(hud->IsShowingPanel<TestNetPanel>());
    h.RunFor(0.2);
    EXPECT_EQ(hud->IsShowingPanel<TestNetPanel>(), c.notice);
    if (c.notice) {
      // Showing the notice stores today's day, which is what keeps it from appearing again on the
      // same day.
      EXPECT_EQ(engine::Prefs::GetInt(HomeController::kDayShowTestnetPanel, -1), Today());
      EXPECT_FALSE(hud->IsShowingPanel<Login7DaysPanel>());
      hud->Hide<TestNetPanel>();  // closing it continues with the seven-day check
    }
    h.RunFrames(2);
    EXPECT_EQ(hud->IsShowingPanel<Login7DaysPanel>(), c.login);
    // The login panel opened on entry must not close on a stray tap.
    if (auto* login = hud->GetActivePanel<Login7DaysPanel>()) EXPECT_FALSE(login->tapToHide);
    engine::Object::Destroy(&entry->gameObject());
    h.RunFrames(1);
  }
}

TEST_F(HomeEntry, TheLoginWaitEndsWithin50MsOfTheClose) {
  // With today already stored the notice is skipped, so the login panel is up after 0.6 s without
  // closing anything first.
  engine::Prefs::SetInt(HomeController::kDayShowTestnetPanel, Today());
  SevenDayEvent(true);
  Enter();
  h.RunFor(0.6);
  auto* login = hud->GetActivePanel<Login7DaysPanel>();
  ASSERT_NE(login, nullptr);
  h.RunFor(1.0);
  EXPECT_FALSE(login->isAllRewardClaimed);  // still waiting
  hud->Hide<Login7DaysPanel>();
  h.RunFor(0.05);
  // The flag stays false for the full second the panel is open and turns true only after it is
  // hidden. The test reads it through the old pointer, so the hidden panel has to stay alive.
  EXPECT_TRUE(login->isAllRewardClaimed);
}

}  // namespace
