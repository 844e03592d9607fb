// The tutorial system's choice of step on entering home, its chains and records, the run frame's save, and the
// tutorial panel's focus: typing, one message per focus, the button focus and the hand's return.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backend/DB/DBHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/testing/Harness.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "backend/Records/ConfigRecords.h"
#include "backend/Records/JourneyRecords.h"
#include "foundation/Config/ConfigData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Energy/EnergyManager.h"
#include "home/Adventure/AdventurePanel.h"
#include "journey/EndGame/LosingPopup.h"
#include "templates/TutorialTemplates.h"
#include "templates/UiShellTemplates.h"
#include "tutorial/TutorUI.h"
#include "tutorial/TutorialPanel.h"
#include "tutorial/TutorialSystem.h"
#include "ui_shell/HUDSystem.h"

using namespace OrvaneTeam;

namespace {

// The finished steps up to and including step 4, in order. Later cases extend copies of this list.
const std::vector<std::string> kUpToStep4 = {"Tut_00_First_Level", "Tut_01_Deploy_Hero", "Tut_02_Second_Level",
                                             "Tut_03_Claim_Chest", "Tut_04_Upgrade_Hero"};

// Starts with a new player who has finished no step, the persistent system and a HUD, but without
// home screens or an energy manager. Tests that need those add them themselves.
struct Tutorial : ::testing::Test {
  engine::testing::Harness h;
  TutorialSystem* system = nullptr;
  HUDSystem* hud = nullptr;

  void SetUp() override {
    RegisterUiShellTemplates();
    RegisterTutorialTemplates();
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    system = TutorialSystem::CreatePersistent();
    hud = CreateHud();
    h.RunFrames(1);
  }

  // The list is optional in the player state and is created on first use. The returned reference
  // points into that state, so assigning to Done() sets the player's progress; it must not be kept
  // once storageData is replaced.
  std::vector<std::string>& Done() {
    auto& tutorial = PlayerData::storageData->tutorial;
    if (!tutorial->doneTutorials) tutorial->doneTutorials.emplace();
    return *tutorial->doneTutorials;
  }
  bool IsDone(const std::string& id) {
    auto& done = Done();
    return std::find(done.begin(), done.end(), id) != done.end();
  }
};

// Takes the first list by value, so the shared constant passed in stays unchanged.
std::vector<std::string> With(std::vector<std::string> ids, const std::vector<std::string>& more) {
  ids.insert(ids.end(), more.begin(), more.end());
  return ids;
}

TEST_F(Tutorial, EnteringHomeStartsTheFirstStepThatIsDue) {
  struct Case {
    std::vector<std::string> done;
    std::string started;  // "" when none starts
    // The defaults describe a player at level 1 with no idle reward and no stones, so a row names
    // just the conditions that matter to it.
    int journeyLevel = 1;
    bool idleReward = false;
    int blueStones = 0;
  };
  // Each list adds one step to the one before, so every row built on them differs from its
  // neighbour by a single finished step.
  const auto to5 = With(kUpToStep4, {"Tut_05_Skill_Tree"});
  const auto to6 = With(to5, {"Tut_06_Enter_Dungeon"});
  const auto to7 = With(to6, {"Tut_07_Claim_AFK"});
  // Rows come in pairs around each threshold: step 5 is not due at level 3 but is at 4, and step 6
  // is not due at 5 but is at 6. Step 7 at level 7 also needs an idle reward, and step 8 opens at
  // level 8.
  const Case cases[] = {
      {{}, "Tut_00_First_Level"},
      {{"Tut_00_First_Level"}, "Tut_01_Deploy_Hero"},
      // Step 2 only follows step 1: a list without it goes on to the chests.
      {{"Tut_00_First_Level", "Tut_01_Deploy_Hero"}, "Tut_03_Claim_Chest"},
      {{"Tut_00_First_Level", "Tut_01_Deploy_Hero", "Tut_03_Claim_Chest"}, "Tut_04_Upgrade_Hero"},
      {kUpToStep4, ""},
      {kUpToStep4, "", 3},
      {kUpToStep4, "Tut_05_Skill_Tree", 4},
      {to5, "", 5},
      {to5, "Tut_06_Enter_Dungeon", 6},
      {to6, "", 7},
      {to6, "Tut_07_Claim_AFK", 7, true},
      // An empty idle preview skips the claim; the guild can start in its place.
      {to6, "Tut_08_Enter_Guild", 8},
      {to7, "Tut_08_Enter_Guild", 8, true},
      // Blue stones lead to the forge only once the guild step is done.
      {to7, "", 7, false, 3},
      {With(to7, {"Tut_08_Enter_Guild"}), "", 8},
      {With(to7, {"Tut_08_Enter_Guild"}), "Tut_09_Forge_Item", 8, false, 3},
  };
  for (const Case& c : cases) {
    // A harness, player state and system are built anew for every row, since a step started by one
    // row would block the start in the next.
    engine::testing::Harness fresh;
    RegisterUiShellTemplates();
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    PlayerData::storageData->tutorial->doneTutorials = c.done;
    PlayerData::storageData->JourneyLevel = c.journeyLevel;
    if (c.blueStones > 0) {
      ServerItem stones;
      stones.type = ServerItemType::stone;
      stones.configId = "blue_stone";
      stones.amount = c.blueStones;
      PlayerData::storageData->userItems.push_back(stones);
    }
    ConfigData::ServerConfig = std::make_shared<InitUserConfigWrapper>();
    // The stone configuration names the inventory entry the forge (and step 9) counts.
    EquipmentCleanStatStoneData blue;
    blue.id = "blue_stone";
    blue.type = EStoneType::blue_stone;
    // The stone table is optional as well and has to be created before an entry can be put in.
    ConfigData::ServerConfig->stoneConfig.emplace();
    ConfigData::ServerConfig->stoneConfig->insert_or_assign("blue_stone", blue);
    if (c.idleReward) {
      GameIdleRewardConfig idle;
      idle.goldReward = IdleRewardItemConfig{10, 1, 1.0, 2.0};
      ConfigData::ServerConfig->gameIdleReward = idle;
      PlayerData::storageData->userStateOfflineReward = std::make_shared<UserStateOfflineReward>();
      // The last update is set two hours back so that some reward has built up. The claim step
      // needs both this elapsed time and the reward configuration above.
      PlayerData::storageData->userStateOfflineReward->SetLastUpdateTime(engine::DateTime::UtcNow() -
                                                                          engine::TimeSpan(2, 0, 0));
    }
    TutorialSystem* tutorial = TutorialSystem::CreatePersistent();
    fresh.RunFrames(1);
    // The return value, the running flag and the running id must agree. When nothing is due they
    // are false, false and an empty id.
    EXPECT_EQ(tutorial->OnEnterHome(), !c.started.empty()) << c.started << " at level " << c.journeyLevel;
    EXPECT_EQ(tutorial->IsRunning(), !c.started.empty());
    EXPECT_EQ(tutorial->RunningTutID(), c.started);
    EXPECT_TRUE(fresh.HasLog("Tutorial | OnEnterHome"));
  }
}

TEST_F(Tutorial, AStepAlreadyRunningBlocksEveryOtherStart) {
  ASSERT_TRUE(system->OnEnterHome());
  EXPECT_FALSE(system->OnEnterHome());
  EXPECT_EQ(system->RunningTutID(), "Tut_00_First_Level");
  // Asking for the persistent system again returns the existing one, so entering another scene
  // cannot create a second system with its own running step.
  EXPECT_EQ(TutorialSystem::CreatePersistent(), system);
}

TEST_F(Tutorial, FinishingStepOneStartsStepTwoInTheSameFrame) {
  Done() = {"Tut_00_First_Level"};
  ASSERT_TRUE(system->OnEnterHome());
  // Without the home screens every focus of step 1 is skipped with a log line, and the script runs through.
  ASSERT_TRUE(h.RunUntil([&] { return IsDone("Tut_01_Deploy_Hero"); }, 10));
  // RunUntil stops at the first frame in which the record exists, so no further frame has passed
  // here. A chain that waited one frame would show no running step at this point.
  EXPECT_TRUE(system->IsRunning());
  EXPECT_EQ(system->RunningTutID(), "Tut_02_Second_Level");
  EXPECT_TRUE(h.HasLog("no equipment button, focus skipped"));
  EXPECT_TRUE(h.HasLog("[TUTORIAL] send data: {\"tutorialId\":\"Tut_01_Deploy_Hero\"}"));
}

TEST_F(Tutorial, FinishingStepThreeStartsStepFourInTheSameFrame) {
  Done() = {"Tut_00_First_Level", "Tut_01_Deploy_Hero", "Tut_02_Second_Level"};
  ASSERT_TRUE(system->OnEnterHome());
  ASSERT_TRUE(h.RunUntil([&] { return IsDone("Tut_03_Claim_Chest"); }, 10));
  EXPECT_EQ(system->RunningTutID(), "Tut_04_Upgrade_Hero");
  // The two rare chests the step opens were granted to a player without any.
  EXPECT_EQ(PlayerData::storageData->shop->GetChestCount(ChestID::character_rare_chest), 1);
  EXPECT_EQ(PlayerData::storageData->shop->GetChestCount(ChestID::item_rare_chest), 1);
  // Step 4 has no follow-up, so its end leaves the system idle: no running flag and a null running
  // step.
  ASSERT_TRUE(h.RunUntil([&] { return IsDone("Tut_04_Upgrade_Hero"); }, 10));
  EXPECT_FALSE(system->IsRunning());
  EXPECT_EQ(system->RunningTut(), nullptr);
}

TEST_F(Tutorial, AStepOpensNoExtraChestForAPlayerWhoHasThem) {
  Done() = {"Tut_00_First_Level", "Tut_01_Deploy_Hero", "Tut_02_Second_Level"};
  // The grant is decided for each kind of chest separately. The two item chests already owned stay
  // at two, while the missing character chest is still granted.
  PlayerData::storageData->shop->EarnChest(ChestID::item_rare_chest, 2);
  ASSERT_TRUE(system->OnEnterHome());
  ASSERT_TRUE(h.RunUntil([&] { return IsDone("Tut_03_Claim_Chest"); }, 10));
  EXPECT_EQ(PlayerData::storageData->shop->GetChestCount(ChestID::item_rare_chest), 2);
  EXPECT_EQ(PlayerData::storageData->shop->GetChestCount(ChestID::character_rare_chest), 1);
}

// A tutorial battle the energy service refuses ends the step unrecorded; the next entry starts it again.
TEST_F(Tutorial, ARefusedTutorialBattleEndsStepZeroUnrecorded) {
  auto* energy = engine::GameObject::Create("EnergyManager")->AddComponent<EnergyManager>();
  energy->storageData = PlayerData::storageData;
  PlayerData::storageData->Energy = 2;  // below a journey start's cost
  h.RunFrames(1);
  ASSERT_TRUE(system->OnEnterHome());
  // The refusal has to end the step by itself. A step left running would block every later start,
  // as the running-step test shows.
  ASSERT_TRUE(h.RunUntil([&] { return !system->IsRunning(); }, 5));
  EXPECT_FALSE(IsDone("Tut_00_First_Level"));
  EXPECT_TRUE(h.HasLog("ended unrecorded"));
  h.RunFrames(2);
  // Because nothing was recorded, step 0 is still the first one due and starts again on the next
  // entry.
  EXPECT_TRUE(system->OnEnterHome());
  EXPECT_EQ(system->RunningTutID(), "Tut_00_First_Level");
}

// Stands in for the server's answer to a journey start. It accepts at once, whatever battle is
// asked for, and gives the journey one day so that its event list is not empty.
engine::Task<EnergyManager::StartResult> AcceptedStart(BattleInfo) {
  auto answer = std::make_shared<JourneyStartResponse>();
  answer->journeyId = "tutorial_journey_1";
  answer->events.push_back(DayConfigEntity{});
  co_return EnergyManager::StartResult{true, answer};
}

TEST_F(Tutorial, ALostTutorialBattleEndsStepZeroUnrecorded) {
  auto* energyObject = engine::GameObject::Create("EnergyManager");
  // The start loads another scene. The energy manager is kept across that load because the step is
  // still running on the other side.
  engine::DontDestroyOnLoad(energyObject);
  auto* energy = energyObject->AddComponent<EnergyManager>();
  energy->storageData = PlayerData::storageData;
  PlayerData::storageData->Energy = 30;
  // The starter is static and outlives this test's objects, so the last line sets it back to null.
  EnergyManager::SetAdventureStarter(AcceptedStart);
  // The battle scene builds a HUD of its own. The test therefore looks it up through
  // HUDSystem::Existing after the load and does not use the fixture's pointer.
  engine::SceneManager::Register("TutBattle", [](engine::Scene&) { CreateHud(); });
  // The home screen's part: an accepted start loads the battle scene.
  energy->OnGameStart += [] { engine::SceneManager::LoadScene("TutBattle"); };
  h.RunFrames(1);
  ASSERT_TRUE(system->OnEnterHome());
  ASSERT_TRUE(h.RunUntil([] {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene != nullptr && scene->name() == "TutBattle";
  }, 5));
  EXPECT_TRUE(system->IsRunning());
  // These frames show that arriving in the battle scene is not taken as its end: the step goes on
  // until a result popup appears.
  h.RunFrames(5);
  EXPECT_TRUE(system->IsRunning()) << "waits for the end of the battle";
  // The defeat: the battle scene's popup is a defeat, never a victory.
  HUDSystem* battleHud = HUDSystem::Existing();
  ASSERT_NE(battleHud, nullptr);
  engine::GameObject* popup = engine::GameObject::Create("LosingPopup", &battleHud->transform());
  popup->SetActive(false);  // only its type matters here; its own reveal stays asleep
  popup->AddComponent<engine::RectTransform>();
  // The popup is added to the panel list by hand, which lets a lookup by type find it without Show
  // running its reveal.
  battleHud->panels.push_back(popup->AddComponent<LosingPopup>());
  ASSERT_TRUE(h.RunUntil([&] { return !system->IsRunning(); }, 5));
  EXPECT_FALSE(IsDone("Tut_00_First_Level"));
  EXPECT_TRUE(h.HasLog("was lost"));
  EnergyManager::SetAdventureStarter(nullptr);
}

// Reports a release of the primary button during a frame, as the platform's input does before the scripts run.
struct ReleaseOnce : engine::Behaviour {
  void Update() override {
    engine::Input::ReportMouseButtonUp(0);
    // Destroys the component and not its object, so the release is reported in a single frame and
    // cannot end a later wait.
    engine::Object::Destroy(this);
  }
};

// Step 6's last focus ends at a tap anywhere: a touch, or a release of the primary button.
TEST_F(Tutorial, StepSixEndsAtATapAnywhere) {
  // Each kind of tap gets its own harness and player, so the touch count set in the first pass
  // cannot end the wait in the second.
  for (bool touch : {true, false}) {
    engine::testing::Harness fresh;
    RegisterUiShellTemplates();
    RegisterTutorialTemplates();
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    // Step 6 is due with step 5 finished and the level at 6, the same conditions as in the table
    // of starts above.
    PlayerData::storageData->tutorial->doneTutorials = With(kUpToStep4, {"Tut_05_Skill_Tree"});
    PlayerData::storageData->JourneyLevel = 6;
    TutorialSystem* tutorial = TutorialSystem::CreatePersistent();
    CreateHud();
    fresh.RunFrames(1);
    ASSERT_TRUE(tutorial->OnEnterHome());
    // Three seconds take the step through its earlier parts to the last focus. Still running at
    // that point shows that time alone does not end it.
    fresh.RunFor(3);
    EXPECT_TRUE(tutorial->IsRunning()) << "waits for the tap";
    if (touch)
      engine::Input::SetTouchCount(1);
    else
      engine::GameObject::Create("Mouse")->AddComponent<ReleaseOnce>();
    fresh.RunFrames(2);
    EXPECT_FALSE(tutorial->IsRunning()) << touch;
    const auto& done = *PlayerData::storageData->tutorial->doneTutorials;
    // Finished steps are appended, so the newest record is the last entry.
    EXPECT_EQ(done.back(), "Tut_06_Enter_Dungeon");
  }
}

struct Guide : ::testing::Test {
  engine::testing::Harness h;
  TutorUI* guide = nullptr;
  engine::GameObject* mustGo = nullptr;

  // Builds a guide by hand with a new player state. The fields are filled in before the first
  // frame runs, because the guide decides then whether to show the hint.
  void Make(int gamesPlayed, bool runTutorial) {
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    PlayerData::storageData->numberPlayGame = gamesPlayed;
    engine::GameObject* root = engine::GameObject::Create("TutorUI");
    mustGo = engine::GameObject::Create("MustGoObj", &root->transform());
    // Starts hidden, so an active hint afterwards can only have been switched on by the guide.
    mustGo->SetActive(false);
    engine::GameObject* go = engine::GameObject::Create("MustGoBtn", &root->transform());
    go->AddComponent<engine::RectTransform>();
    guide = root->AddComponent<TutorUI>();
    guide->runTutorial = runTutorial;
    guide->MustGoObj = mustGo;
    guide->mustGoBtn = go->AddComponent<engine::Button>();
    h.RunFrames(1);
  }
};

TEST_F(Guide, TheGoHintShowsBeforeTheFirstGameOnlyAndNeverRewritesTheCount) {
  struct Case {
    int games;
    bool runTutorial, hint;
  };
  // The hint needs both conditions: no game played and the tutorial switched on. The last row has
  // a count of 0 but the tutorial off, and must stay without a hint.
  for (const Case& c : {Case{0, true, true}, Case{2, true, false}, Case{0, false, false}}) {
    Make(c.games, c.runTutorial);
    EXPECT_EQ(mustGo->activeSelf(), c.hint) << c.games << c.runTutorial;
    EXPECT_EQ(PlayerData::storageData->numberPlayGame, c.games);
  }
}

TEST_F(Guide, TheSaveActionPointsBackAtGo) {
  Make(0, true);
  // With no game played the hint is already on after the first frame. It is hidden here so that
  // the check proves the save action shows it again.
  mustGo->SetActive(false);
  guide->OnSaveBtn();
  EXPECT_TRUE(mustGo->activeSelf());
}

// The home screen loads the battle scene itself on a game start: while it shows, the guide leaves the load to it,
// so a start loads the battle scene once; without it the guide loads it after its closing cover.
TEST_F(Guide, AGameStartLoadsTheBattleSceneOnce) {
  int battleLoads = 0;
  // Build indexes follow the order of registration. The three empty scenes take the places before
  // the battle scene, and the assertion below confirms that the guide's constant points at it.
  for (const char* name : {"Init", "Services", "Home"}) engine::SceneManager::Register(name, [](engine::Scene&) {});
  engine::SceneManager::Register("Battle", [&battleLoads](engine::Scene&) { ++battleLoads; });
  ASSERT_EQ(engine::SceneManager::NameOfBuildIndex(TutorUI::kBattleSceneIndex), "Battle");
  RegisterUiShellTemplates();
  for (bool homeScreenShows : {true, false}) {
    battleLoads = 0;
    Make(1, true);
    HUDSystem* hud = CreateHud();
    // The guide loads the scene in one of the two cases and has to survive that load to finish its
    // own work.
    engine::DontDestroyOnLoad(&guide->gameObject());
    if (homeScreenShows) {
      engine::GameObject* home = engine::GameObject::Create("AdventurePanel", &hud->transform());
      home->SetActive(false);  // only its type matters: the guide asks the panel manager for it
      home->AddComponent<engine::RectTransform>();
      hud->panels.push_back(home->AddComponent<AdventurePanel>());
    }
    guide->OnGameStart();
    h.RunFor(2.0);
    // No listener here loads the scene for the home screen. Zero loads therefore means that the
    // guide held back, and one load means that it did the work itself.
    EXPECT_EQ(battleLoads, homeScreenShows ? 0 : 1) << homeScreenShows;
    engine::Object::Destroy(&guide->gameObject());
    // The scene load may already have removed the HUD, so the old pointer is not used; whichever
    // HUD exists now is looked up and destroyed before the next case.
    if (HUDSystem* left = HUDSystem::Existing()) engine::Object::Destroy(&left->gameObject());
    h.RunFrames(1);
  }
}

// Adds a button to focus on and an open panel to the tutorial fixture. The base SetUp has to run
// first, because the target is placed under its HUD.
struct Panel_ : Tutorial {
  TutorialPanel* panel = nullptr;
  engine::Button* button = nullptr;
  int taps = 0;

  void SetUp() override {
    Tutorial::SetUp();
    engine::GameObject* target = engine::GameObject::Create("Target", &hud->transform());
    target->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
    target->AddComponent<engine::Image>();
    button = target->AddComponent<engine::Button>();
    // This listener belongs to the control itself. It must keep working during a focus and still
    // be there afterwards, which the listener counts check.
    button->onClick().AddListener([this] { ++taps; });
    panel = TutorialPanel::Open();
    ASSERT_NE(panel, nullptr);
    h.RunFrames(1);
  }
  std::string Typed() const { return panel->_messageTxt->text(); }
};

TEST_F(Panel_, TheMessageIsTypedCompleteAtAnyFrameRate) {
  const std::string message = "Twenty-five characters!!!";
  ASSERT_EQ(message.size(), 25u);
  // The message needs more letters than there are frames at the lower rate: about 10 frames for 25
  // characters. Typing must follow elapsed time, since one letter per frame would leave it
  // unfinished.
  for (double fps : {60.0, 10.0}) {
    panel = TutorialPanel::Open();
    panel->ShowMessage(message, 0.5f);
    // The condition never comes true, so the focus stays open and cannot cut the typing short.
    panel->FocusOnUIUntil(&button->transform(), [] { return false; }, nullptr);
    EXPECT_EQ(Typed(), "");
    h.RunFor(0.5, fps);
    EXPECT_LT(Typed().size(), message.size()) << fps;
    // rfind with start position 0 can match only at the beginning, so a result of 0 means the
    // typed text is a prefix. An empty text would pass too.
    EXPECT_EQ(message.rfind(Typed(), 0), 0u) << "a prefix of the message";
    h.RunFor(0.55, fps);
    EXPECT_EQ(Typed(), message) << fps;
  }
}

TEST_F(Panel_, AButtonFocusRunsTheButtonEndsOnceAndShowsItsMessageOnlyOnce) {
  bool done = false;
  panel->ShowMessage("Tap it", 0.5f);
  panel->FocusOnUI(&button->transform(), button, [&] { done = true; });
  EXPECT_TRUE(panel->_messageTxt->gameObject().activeSelf());
  // Lifted above the panel while the focus runs, with the hand on it.
  auto* lift = button->GetComponent<engine::Canvas>();
  ASSERT_NE(lift, nullptr);
  EXPECT_EQ(lift->sortingOrder(), panel->_canvas->sortingOrder() + 1);
  EXPECT_EQ(panel->_handPointer->parent(), &button->transform());
  // Counted while the focus is active, so it includes the focus's own listener. After the press
  // exactly one must be gone, leaving the button's own.
  const std::size_t listeners = button->onClick().listenerCount();
  h.RunFrames(3);
  EXPECT_FALSE(done);

  // One press has to reach both the button's own action and the focus: the tap counts at once, and
  // the focus finishes within the next frames.
  button->Press();
  EXPECT_EQ(taps, 1);
  h.RunFrames(2);
  EXPECT_TRUE(done);
  EXPECT_EQ(button->onClick().listenerCount(), listeners - 1);
  // The canvas was added just for the lift. If it stayed, the button would go on drawing above its
  // neighbours after the focus.
  EXPECT_EQ(button->GetComponent<engine::Canvas>(), nullptr);
  // The hand is back under the panel, so rebuilding the control cannot take it along.
  EXPECT_EQ(panel->_handPointer->parent(), &panel->transform());
  EXPECT_FALSE(panel->gameObject().activeInHierarchy());

  // The panel is opened again without a new ShowMessage call, so a visible text here would be the
  // previous focus's message.
  panel = TutorialPanel::Open();
  panel->FocusOnUIUntil(&button->transform(), [] { return false; }, nullptr);
  EXPECT_FALSE(panel->_messageTxt->gameObject().activeSelf()) << "a message is shown by one focus only";
}

TEST_F(Panel_, TheSpotlightFormDarkensOnlyTheSpotlightBackground) {
  // The callback is null, so a focus must also work without an end action. The plain dimming layer
  // stays off, or the screen would be darkened twice.
  panel->FocusMaskOnUI(&button->transform(), button, nullptr);
  EXPECT_FALSE(panel->_fadeBG->gameObject().activeSelf());
  EXPECT_TRUE(panel->_mask->gameObject().activeSelf());
  // The dimming fades in, so its final alpha is read after 0.6 seconds and not straight away.
  h.RunFor(0.6);
  EXPECT_NEAR(panel->_maskBG->color().a, TutorialPanel::kDimAlpha, 1e-4);
}

TEST_F(Panel_, TheSaveOfAStepReadsTheRepliesCode) {
  auto transport = engine::FakeTransport::Install();
  engine::GameObject::Create("DBHandler")->AddComponent<DBHandler>();
  // The HTTP status is 200 and the failure shows only in the body's code. A check of the status
  // alone would log a success.
  transport->Respond("save-tutorial", 200, R"({"code":40000,"message":"Missing tutorialId","data":null})");
  // With steps 0 to 3 finished, step 4 starts. It has no follow-up, so its save stays the last
  // request, which the final check reads.
  Done() = {"Tut_00_First_Level", "Tut_01_Deploy_Hero", "Tut_02_Second_Level", "Tut_03_Claim_Chest"};
  ASSERT_TRUE(system->OnEnterHome());
  ASSERT_TRUE(h.RunUntil([&] { return h.HasLog("[TUTORIAL] Save failed! "); }, 10));
  EXPECT_FALSE(h.HasLog("[TUTORIAL] Save success!"));
  // The local record does not depend on the server's answer, so a failed save does not make the
  // player repeat the step in this session.
  EXPECT_TRUE(IsDone("Tut_04_Upgrade_Hero")) << "kept locally";
  ASSERT_FALSE(transport->requests().empty());
  EXPECT_EQ(transport->last().body(), R"({"tutorialId":"Tut_04_Upgrade_Hero"})");
}

}  // namespace
