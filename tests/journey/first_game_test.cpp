// The player's first game: the Go and Back hints with their arrow, the first tutorial journey's welcome, and the
// level-up flourish.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Config/GameData.h"
#include "items/CurrencyExt.h"
#include "journey/Battle/FTUEBattleUI.h"
#include "journey/Battle/LevelupPanel.h"
#include "journey/EndGame/LosingPopup.h"
#include "journey/EndGame/RunEndPopup.h"
#include "journey/LevelSystem/LevelManager.h"
#include "journey/SkillChoice/ChooseSkillPanel.h"
#include "journey_fixture.h"
#include "templates/BattleHudTemplates.h"
#include "templates/ChoiceTemplates.h"
#include "templates/RunEndTemplates.h"
#include "ui_shell/ArrowFloating.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

using namespace OrvaneTeam;
using namespace journeytest;

namespace {

struct FirstGame : JourneyFixture {
  void SetUp() override {
    JourneyFixture::SetUp();
    // The templates have to be registered before StartGame, which builds the run and its panels
    // from them.
    RegisterBattleHudTemplates();
    RegisterRunEndTemplates();
    RegisterChoiceTemplates();
  }
  // The game count and the journey id are written before StartRun, because the hints and the
  // welcome are decided from them as the run starts. The two frames give the new objects time to
  // do so.
  void StartGame(int gamesPlayed, const std::string& journeyId = "j1") {
    PlayerData::storageData->numberPlayGame = gamesPlayed;
    GameData::currentJourneyId = journeyId;
    StartRun({Day("d1", EventTypes::RestEvent), Day("d2", EventTypes::RestEvent)});
    h.RunFrames(2);
  }
  // Dereferences the instance without a check, so use it after StartGame has built the HUD.
  FTUEBattleUI& hints() { return *FTUEBattleUI::GetInstance(); }
  bool Shown(engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
  bool ArrowShown() { return hints().arrow && hints().arrow->gameObject().activeInHierarchy(); }
  // The message panel is shared, so an open box is not enough: its text must be the welcome text.
  // The checks run left to right and stop at the first missing piece.
  bool WelcomeShown() {
    ShowMessagePanel* box = ShowMessagePanel::Instance.get();
    return box != nullptr && box->gameObject().activeInHierarchy() && box->txtMessage &&
           box->txtMessage->text() == MainPanel::kWelcomeText;
  }
};

TEST_F(FirstGame, TheGoHintPointsAtGoAndGoesWithTheFirstTap) {
  StartGame(0);
  ASSERT_NE(FTUEBattleUI::GetInstance(), nullptr);
  EXPECT_TRUE(Shown(hints().mustGoObj));
  EXPECT_FALSE(Shown(hints().mustBackObj));
  EXPECT_TRUE(ArrowShown());
  // Compares addresses, so the arrow must follow this very button and not merely stand at the same
  // place.
  EXPECT_EQ(hints().arrow->target.get(), &hints().goBtn->transform());
  EXPECT_FLOAT_EQ(hints().arrow->offsetY, 300);
  EXPECT_FLOAT_EQ(hints().arrow->offsetX, 0);
  // One tap has two effects, checked below: the hint and its arrow go away, and the driver starts
  // moving as if Next had been pressed.
  hints().goBtn->onClick().Invoke();
  EXPECT_FALSE(Shown(hints().mustGoObj));
  EXPECT_FALSE(ArrowShown());
  EXPECT_EQ(NextLabel(), "Running") << "Go is the Next button's tap";
}

TEST_F(FirstGame, LaterGamesShowNoHint) {
  StartGame(1);
  ASSERT_NE(FTUEBattleUI::GetInstance(), nullptr);
  EXPECT_FALSE(Shown(hints().mustGoObj));
  EXPECT_FALSE(Shown(hints().mustBackObj));
  EXPECT_FALSE(ArrowShown());
}

TEST_F(FirstGame, ADefeatInTheFirstGamePointsAtBackWhichGoesHome) {
  // The same defeat is played with 0 and then 1 finished games, so the game count alone decides
  // whether the Back hint shows.
  for (int played : {0, 1}) {
    StartGame(played);
    RunEndPopup* popup = RunEndPopup::OpenDefeat();
    ASSERT_NE(popup, nullptr);
    // The hint is looked at after the report has settled, with two more frames for it to appear.
    ASSERT_TRUE(h.RunUntil([&] { return popup->ReportSettled(); }, 10));
    h.RunFrames(2);
    EXPECT_EQ(Shown(hints().mustBackObj), played == 0) << played;
    EXPECT_EQ(ArrowShown(), played == 0) << played;
    // With one game already played there is no Back hint to press, so the rest applies to the
    // first pass.
    if (played != 0) continue;
    EXPECT_EQ(hints().arrow->target.get(), &hints().backBtn->transform());
    hints().backBtn->onClick().Invoke();
    EXPECT_FALSE(Shown(hints().mustBackObj));
    EXPECT_FALSE(ArrowShown());
    // The count was 0 at the start of this pass, so 1 means that going home recorded the game.
    EXPECT_EQ(PlayerData::storageData->numberPlayGame, 1) << "Back went home as the popup's Home does";
  }
}

TEST_F(FirstGame, TheWelcomeOpensOnceInTheFirstTutorialJourneyOnly) {
  // Set before the start, since the start of the run logs the amount.
  CurrencyExt::SetCurrency(CurrencyId::coin, 5000);
  StartGame(0, GameData::journeyTutorial1Id);
  EXPECT_TRUE(h.HasLog("Coin player has: 5000"));
  EXPECT_TRUE(WelcomeShown());
  ShowMessagePanel::Instance->OnCloseButtonClicked();
  // A full second passes after the box is closed, long enough to notice if it were opened again.
  h.RunFor(1);
  EXPECT_FALSE(WelcomeShown()) << "opened once";
  // The second tutorial journey is in the list to show that the welcome belongs to the first one
  // and not to tutorials in general.
  for (const std::string& other : {GameData::journeyTutorial2Id, std::string("journey-3")}) {
    StartGame(1, other);
    EXPECT_FALSE(WelcomeShown()) << other;
  }
}

TEST_F(FirstGame, ALevelUpShowsTheFlourishWhichHidesItself) {
  StartGame(1);
  // 100 points are enough for one level here. The flourish and the skill choice both open from
  // this single call.
  LevelManager::GetInstance()->levelSystem.AddExperience(100);
  HUDSystem* panels = HUDSystem::Existing();
  LevelupPanel* flourish = panels->GetActivePanel<LevelupPanel>();
  ASSERT_NE(flourish, nullptr);
  EXPECT_TRUE(flourish->vfxPrefab->activeSelf());
  ChooseSkillPanel* choice = panels->GetActivePanel<ChooseSkillPanel>();
  ASSERT_NE(choice, nullptr) << "the skill choice opens over the flourish";
  h.RunFor(3.2);  // real time, while the choice keeps the game paused
  // Both the effect object and the panel must be off, because hiding is checked on each of them
  // separately.
  EXPECT_FALSE(flourish->vfxPrefab->activeSelf());
  EXPECT_EQ(panels->GetActivePanel<LevelupPanel>(), nullptr);
  // A second level-up shows it again.
  choice->OnSkillSelected(choice->hand[0]);
  // The pick above has closed the first offer, so this level-up starts from a resumed game.
  LevelManager::GetInstance()->levelSystem.AddExperience(100);
  ASSERT_NE(panels->GetActivePanel<LevelupPanel>(), nullptr);
  // The effect was switched off when the flourish first hid, so showing the panel again has to
  // switch it back on.
  EXPECT_TRUE(panels->GetActivePanel<LevelupPanel>()->vfxPrefab->activeSelf());
}

}  // namespace
