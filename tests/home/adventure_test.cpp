// The home screen's tables (journey title, start-button rule, countdown) and the journey start from it.
#include <gtest/gtest.h>

#include "backend/Records/JourneyRecords.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Energy/EnergyManager.h"
#include "foundation/Loaders/DataLoader.h"
#include "foundation/Pool/ObjectPool.h"
#include "foundation/Pool/ObjectPoolExt.h"
#include "home/Adventure/AdventurePanel.h"
#include "journey/Rooms/EnvironmentConfig.h"
#include "templates/JourneyTemplates.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"

using namespace OrvaneTeam;

namespace engine {
// GoogleTest finds PrintTo by argument-dependent lookup, so it must sit in the namespace of Color.
// Without it a failed colour comparison would print raw bytes.
inline void PrintTo(const Color& c, std::ostream* os) { *os << c.r << "," << c.g << "," << c.b << "," << c.a; }
}  // namespace engine

namespace {

// Four landscapes repeat, and a Roman numeral counts the rounds from the second one on. Level 12
// gives (12 - 1) % 4 = 3, the lake, and (12 - 1) / 4 = 2 full rounds before it, hence III. Level 0
// lies before the first landscape and gives an empty title.
TEST(AdventureTitle, LevelsCycleThroughTheLandscapes) {
  engine::testing::Harness h;
  auto config = EnvironmentConfig::LoadFromContent();
  const std::string village = config->Find(EnvironmentType::Village)->EnvironmentName;
  const std::string lake = config->Find(EnvironmentType::Lake)->EnvironmentName;
  const std::pair<int, std::string> cases[] = {{1, "1. " + village},        {4, "4. " + lake},
                                               {5, "5. " + village + " II"}, {8, "8. " + lake + " II"},
                                               {12, "12. " + lake + " III"}, {0, ""}};
  for (auto& [level, title] : cases) EXPECT_EQ(AdventurePanel::JourneyTitle(level, *config), title) << level;
}

// Stands in for the server call. The 500 ms wait leaves a window in which a second tap meets a
// start that is still pending.
engine::Task<EnergyManager::StartResult> SlowStart(BattleInfo) {
  co_await engine::Delay(500);
  auto answer = std::make_shared<JourneyStartResponse>();
  answer->journeyId = "j9";
  answer->events.push_back(DayConfigEntity{});
  co_return EnergyManager::StartResult{true, answer};
}

// Sets up the services, the player state and a counting journey starter. Open then shows the panel
// on top of that state.
struct Home : ::testing::Test {
  engine::testing::Harness h;
  EnergyManager* energy = nullptr;
  int starts = 0;

  void SetUp() override {
    RegisterUiShellTemplates();
    RegisterJourneyTemplates();
    auto* services = engine::GameObject::Create("Services");
    ObjectPoolExt::Init(services->AddComponent<ObjectPool>());
    DataLoader::Init();
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    PlayerData::storageData->versionSave = 0;
    energy = engine::GameObject::Create("EnergyManager")->AddComponent<EnergyManager>();
    // The manager and PlayerData share one state object, so energy spent through the manager is
    // visible to the assertions.
    energy->storageData = PlayerData::storageData;
    energy->MaxEnergy = 30;
    EnergyManager::SetAdventureStarter([this](BattleInfo info) {
      ++starts;
      return SlowStart(info);
    });
  }
  // The starter captures this fixture, so it has to be removed before the fixture is destroyed.
  void TearDown() override { EnergyManager::SetAdventureStarter(nullptr); }

  // Writes the state before showing the panel, then runs three frames. Passing hero as false does
  // not take away a hero set earlier, so a caller that opens repeatedly must clear the slots
  // itself. The result may be null, which callers assert on.
  AdventurePanel* Open(int level, int energyAmount, bool hero) {
    auto& state = *PlayerData::storageData;
    state.JourneyLevel = level;
    state.Energy = energyAmount;
    if (hero) state.listPlayerHeroSlots[FormationSlots::Slot01].characterName = CharacterName::Rabbit;
    HUDSystem* hud = CreateHud();
    hud->AddPanelSource("AdventurePanel");
    auto* panel = hud->Show<AdventurePanel>(ShowType::KeepCurrent, true);
    h.RunFrames(3);
    return panel;
  }
};

// Two independent conditions meet in the button: the label colour follows energy alone, the squad
// arrow follows the missing hero alone, and the button needs both. Energies 4 and 5 sit on either
// side of the limit.
TEST_F(Home, TheStartRuleNeedsAHeroAndFiveEnergy) {
  struct Case {
    int energy;
    bool hero, interactable, arrow;
    engine::Color label;
  };
  const engine::Color red(1, 0, 0, 1), white(1, 1, 1, 1);
  const Case cases[] = {{4, true, false, false, red}, {5, true, true, false, white},
                        {4, false, false, true, red}, {5, false, false, true, white}};
  for (const Case& c : cases) {
    PlayerData::storageData->listPlayerHeroSlots.clear();
    AdventurePanel* panel = Open(1, c.energy, c.hero);
    ASSERT_NE(panel, nullptr);
    panel->UpdateEnergyUI();
    EXPECT_EQ(panel->StartBtn->interactable(), c.interactable) << c.energy << c.hero;
    EXPECT_EQ(panel->arrowSquad->activeSelf(), c.arrow) << c.energy << c.hero;
    EXPECT_EQ(panel->energyTxtBtn->color(), c.label);
    // Amounts below ten get a leading zero, so 4 reads 04/30; the 30 is the MaxEnergy set by the
    // fixture.
    EXPECT_EQ(panel->energyTxt->text(), (c.energy < 10 ? "0" : "") + std::to_string(c.energy) + "/30");
  }
}

TEST_F(Home, TheCountdownShowsMinutesAndSecondsBelowTheMaximum) {
  AdventurePanel* panel = Open(1, 5, true);
  ASSERT_NE(panel, nullptr);
  // 75.5 s is one minute and 15.5 s; the fraction is dropped, not rounded up.
  panel->UpdateCountdownTimer(75.5f);
  EXPECT_EQ(panel->timeCountDown->text(), "01:15");
  EXPECT_TRUE(panel->timeCountDown->gameObject().activeSelf());
  panel->UpdateCountdownTimer(0);
  EXPECT_EQ(panel->timeCountDown->text(), "");
  PlayerData::storageData->Energy = 30;
  // Twelve seconds remain, but energy is at its maximum, so the timer is hidden whatever value it
  // gets.
  panel->UpdateCountdownTimer(12);
  EXPECT_FALSE(panel->timeCountDown->gameObject().activeSelf());
}

TEST_F(Home, TheTitleLoadsWithTheJourneyDocument) {
  AdventurePanel* panel = Open(5, 5, true);
  ASSERT_NE(panel, nullptr);
  h.RunFrames(3);
  // The expected title comes from the same function, so this line proves that the document was
  // loaded and applied; the format itself is checked in the title table. Level 5 is the village
  // again, which the sprite name confirms independently.
  EXPECT_EQ(panel->txtJourneyName->text(), AdventurePanel::JourneyTitle(5, *panel->environmentConfig));
  EXPECT_EQ(panel->bgEnvironment->sprite()->name, "MapIcon_Village");
}

TEST_F(Home, LevelZeroFindsNoLandscapeAndHidesTravel) {
  AdventurePanel* panel = Open(0, 5, true);
  ASSERT_NE(panel, nullptr);
  h.RunFrames(3);
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Missing config for enviroment"));
  EXPECT_EQ(panel->txtJourneyName->text(), "");
  EXPECT_FALSE(panel->travelBtn->gameObject().activeSelf());
}

// The second tap comes while the start is pending, the third after the 500 ms answer has arrived;
// neither may start another journey. Twelve energy covers the limit of five twice, so lack of
// energy is not what holds the extra taps back.
TEST_F(Home, ADoubleTapOnStartStartsOneJourneyAndSpendsOnce) {
  AdventurePanel* panel = Open(1, 12, true);
  ASSERT_NE(panel, nullptr);
  panel->StartBtn->onClick().Invoke();
  panel->StartBtn->onClick().Invoke();
  h.RunFor(1.0);
  panel->StartBtn->onClick().Invoke();
  h.RunFor(0.5);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(PlayerData::storageData->Energy, 12 - GameData::energyEachStartJourney);
  ASSERT_TRUE(PlayerData::battleInfo);
  EXPECT_EQ(PlayerData::battleInfo->JourneyData()->journeyId, "j9");
}

TEST_F(Home, FeatureButtonsAskThePanelManager) {
  AdventurePanel* panel = Open(1, 5, true);
  ASSERT_NE(panel, nullptr);
  // Open registers a source for AdventurePanel only, so the request for the squad panel shows up
  // as the panel manager's error. That is enough to prove the tap got there.
  panel->SquadBtn->onClick().Invoke();
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Can't find UI Panel with type"));
}

}  // namespace
