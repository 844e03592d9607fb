// The tutorial against the stand-in when the player leaves its path: step 1's squad stage with Cancel, Save or
// Clear All tapped before the drag, a tap on the dim, and step 4 with a wallet that cannot pay the level-up. The
// screen always keeps a control the player can tap, and a step that could not go on comes back at the next home
// entry, unrecorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "fixture_copy.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "home/Squad/SetupTeamPanel.h"
#include "home/Squad/SquardUI.h"
#include "stand_in_game.h"
#include "tutorial/Tutorial01DeployHero.h"
#include "tutorial/Tutorial04UpgradeHero.h"
#include "tutorial/TutorialPanel.h"
#include "tutorial/TutorialRunner.h"
#include "tutorial/TutorialSystem.h"
#include "ui_shell/HUDSystem.h"

namespace {

using namespace OrvaneTeam;
using json = nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kSavePath = "/api/pallowin/adventure/save-tutorial";

// A new player who has done the first `done` steps; `edit` changes the new player's record further.
pallowin::devserver::DevServerOptions DueFor(const fs::path& dir, int done, const std::function<void(json&)>& edit) {
  static const std::vector<std::string> kSteps = {"Tut_00_First_Level", "Tut_01_Deploy_Hero", "Tut_02_Second_Level",
                                                  "Tut_03_Claim_Chest"};
  pallowin::testing::CopyFixtures(dir, [](json&) {});
  json patch;
  {
    std::ifstream in(dir / "new-player.json");
    patch = json::parse(in);
  }
  patch["player"]["dataStorage"]["tutorial"]["doneTutorials"] =
      std::vector<std::string>(kSteps.begin(), kSteps.begin() + done);
  edit(patch["player"]["dataStorage"]);
  std::ofstream(dir / "new-player.json") << patch.dump();
  pallowin::devserver::DevServerOptions options;
  options.fixturesDir = dir;
  options.newPlayer = true;
  return options;
}

TutorialPanel* FocusPanel() {
  HUDSystem* hud = HUDSystem::Existing();
  return hud != nullptr ? hud->GetActivePanel<TutorialPanel>() : nullptr;
}

// What a finger can do now: the tutorial's lifted control is the topmost thing at its centre, or no tutorial
// panel is up at all (a request's loading popup, which goes with its answer, counts as a wait).
bool SomethingTappable() {
  if (HUDSystem* hud = HUDSystem::Existing(); hud != nullptr && hud->IsShowingPanel<PopupLoading>()) return true;
  TutorialPanel* panel = FocusPanel();
  if (panel == nullptr || !panel->gameObject().activeInHierarchy()) return true;
  engine::Transform* target = panel->FocusTarget();
  if (target == nullptr || !target->gameObject().activeInHierarchy()) return false;
  const engine::RaycastResult hit = engine::EventSystem::Raycast(engine::testing::Pointer::CenterOf(target->gameObject()));
  for (engine::Transform* t = hit.gameObject ? &hit.gameObject->transform() : nullptr; t != nullptr; t = t->parent())
    if (t == target) return true;
  return false;
}

class TutorialOffPath : public ::testing::Test {
 protected:
  void Start(pallowin::devserver::DevServerOptions options) {
    server = std::make_unique<pallowin::devserver::DevServer>(std::move(options));
    server->Start(0);
    pallowin::testing::StartProgramAgainst(h, *server);
    ASSERT_TRUE(h.RunUntil([] {
      engine::Scene* scene = engine::SceneManager::GetActiveScene();
      return scene != nullptr && scene->name() == "Home" && TutorialSystem::IsRunningNow();
    }, 60.0));
  }
  void TearDown() override {
    engine::WebRequest::SetTransport(nullptr);
    if (server) server->Stop();
  }
  // Taps each lifted control (a button or toggle) until `reached` holds.
  bool FollowUntil(const std::function<bool()>& reached) {
    return h.RunUntil([&] {
      if (reached()) return true;
      TutorialPanel* panel = FocusPanel();
      engine::Transform* target = panel ? panel->FocusTarget() : nullptr;
      if (target != nullptr && target->gameObject().GetComponent<engine::Selectable>() != nullptr)
        engine::testing::Pointer::Click(target->gameObject());
      return false;
    }, 60.0);
  }
  bool StepComesBackAtHome(const char* id) {
    engine::SceneManager::LoadScene("Home");
    return h.RunUntil([id] {
      TutorialSystem* system = TutorialSystem::Instance();
      return system != nullptr && system->IsRunning() && system->RunningTutID() == id;
    }, 30.0);
  }

  engine::testing::Harness h;
  std::unique_ptr<pallowin::devserver::DevServer> server;
};

enum class OffPath { Cancel, Save, ClearAll, TapOnTheDim };

class StepOneOffPath : public TutorialOffPath, public ::testing::WithParamInterface<OffPath> {};

TEST_P(StepOneOffPath, TheBoardStaysTappableOrTheStepEndsAndComesBack) {
  Start(DueFor(h.dataPath() / "fixtures", 1, [](json&) {}));
  SetupTeamPanel* squad = nullptr;
  ASSERT_TRUE(FollowUntil([&] {
    HUDSystem* hud = HUDSystem::Existing();
    squad = hud ? hud->GetActivePanel<SetupTeamPanel>() : nullptr;
    TutorialPanel* panel = FocusPanel();
    return squad != nullptr && panel != nullptr && panel->FocusTarget() == squad->GoForTutorial.get();
  }));
  h.RunFrames(3);
  SquardUI& editor = *squad->squardUI;
  EXPECT_TRUE(SomethingTappable());
  // Only the board is lifted: a finger on Cancel lands on the dim.
  const engine::RaycastResult onCancel =
      engine::EventSystem::Raycast(engine::testing::Pointer::CenterOf(editor.CancelBtn->gameObject()));
  EXPECT_NE(onCancel.gameObject, &editor.CancelBtn->gameObject());

  switch (GetParam()) {
    case OffPath::Cancel: engine::testing::Pointer::Click(editor.CancelBtn->gameObject()); break;
    case OffPath::Save: engine::testing::Pointer::Click(editor.SaveBtn->gameObject()); break;
    case OffPath::ClearAll: engine::testing::Pointer::Click(editor.ClearAllBtn->gameObject()); break;
    case OffPath::TapOnTheDim: engine::testing::Pointer::Tap(engine::testing::Pointer::CenterOf(editor.CancelBtn->gameObject())); break;
  }
  // Once a closing screen and the step's panel have played out (a few frames), a control is tappable, and it
  // stays so.
  h.RunFor(0.5);
  for (int frame = 0; frame < 180; ++frame) {
    h.RunFrames(1);
    ASSERT_TRUE(SomethingTappable()) << "frame " << frame;
  }
  if (!TutorialSystem::IsRunningNow()) {
    EXPECT_TRUE(h.HasLog("ended unrecorded"));
    EXPECT_TRUE(server->RequestsTo(kSavePath).empty()) << "a step that could not go on is not recorded";
    EXPECT_TRUE(StepComesBackAtHome(Tutorial01DeployHero::RUNNER_ID));
  } else {
    TutorialPanel* panel = FocusPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->FocusTarget(), squad->GoForTutorial.get()) << "still on the board";
  }
}

INSTANTIATE_TEST_SUITE_P(Tutorial, StepOneOffPath,
                         ::testing::Values(OffPath::Cancel, OffPath::Save, OffPath::ClearAll, OffPath::TapOnTheDim));

TEST_F(TutorialOffPath, StepFourWithAPoorWalletNeverLiftsTheDisabledLevelUp) {
  Start(DueFor(h.dataPath() / "fixtures", 4, [](json& storage) {
    storage["currencies"]["coin"] = 10;
    storage["currencies"]["meat"] = 0;
  }));
  ASSERT_TRUE(FollowUntil([] { return !TutorialSystem::IsRunningNow(); }));
  for (int frame = 0; frame < 60; ++frame) {
    h.RunFrames(1);
    ASSERT_TRUE(SomethingTappable()) << "frame " << frame;
  }
  EXPECT_TRUE(h.HasLog("the level-up button cannot be tapped"));
  EXPECT_TRUE(server->RequestsTo(kSavePath).empty());
  EXPECT_TRUE(StepComesBackAtHome(Tutorial04UpgradeHero::RUNNER_ID));
}

}  // namespace
