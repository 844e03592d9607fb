/*
 * Follows a game mode switch through two listeners that write what they are told into a shared
 * trace. The fixture puts the listeners and three contexts on one object and initialises the
 * contexts, which registers the listeners with GameplayMode. A switch then runs over frames: the
 * listeners prepare one after the other, the current mode changes, and then the listeners are
 * told. The trace shows the order, and the digits in it are mode values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/GameMode/GameModeContext.h"
#include "foundation/GameMode/GameplayMode.h"
#include "foundation/GameMode/ItemsContext.h"
#include "foundation/GameMode/SlotContext.h"

using namespace OrvaneTeam;

namespace {

// Modes a later game would add.
const GameModes kArena = static_cast<GameModes>(1);
const GameModes kRaid = static_cast<GameModes>(2);

// Global, so the fixture empties it before a test begins.
std::vector<std::string> trace;

std::string Name(GameModes mode) { return std::to_string(static_cast<int>(mode)); }

// Prepares a mode change over a few frames and is told when it is done.
class ModeListener : public engine::Behaviour, public IOnLoadGameMode, public IOnGameModeLoaded {
 public:
  std::string id;
  int frames = 2;
  engine::Routine OnLoadGameMode(GameModes nextMode) override { return Prepare(this, nextMode); }
  // Names the mode as read at this moment, so the entry proves that the mode was set before the
  // listener was told.
  void OnGameModeLoaded() override { trace.push_back(id + " loaded in " + Name(PlayerData::currentGameMode)); }

 private:
  static engine::Routine Prepare(ModeListener* self, GameModes nextMode) {
    trace.push_back(self->id + " prepares " + Name(nextMode));
    // Spreading the work over frames makes overlap visible: listeners preparing side by side would
    // mix their entries.
    for (int i = 0; i < self->frames; ++i) co_await engine::NextFrame{};
    trace.push_back(self->id + " ready");
  }
};

class GameModeTest : public ::testing::Test {
 protected:
  GameModeTest() {
    trace.clear();
    auto* root = engine::GameObject::Create("Services");
    first = root->AddComponent<ModeListener>();
    first->id = "first";
    second = root->AddComponent<ModeListener>();
    second->id = "second";
    context = root->AddComponent<GameModeContext>();
    root->AddComponent<SlotContext>();
    root->AddComponent<ItemsContext>();
    // A mode other than the main one, so that the change made by InitContext can be seen.
    PlayerData::currentGameMode = kRaid;
    for (IGameContext* c : root->GetComponents<IGameContext>()) c->InitContext();
  }

  engine::testing::Harness harness;
  ModeListener* first = nullptr;
  ModeListener* second = nullptr;
  GameModeContext* context = nullptr;
};

TEST_F(GameModeTest, StartUpSetsTheMainModeAndRegistersTheListenersOfItsObject) {
  EXPECT_EQ(PlayerData::currentGameMode, GameModes::MainGamePlay);
  EXPECT_EQ(context->_onLoadGameModes.size(), 2u);
  EXPECT_EQ(GameplayMode::beforeLoadCount(), 2);
  EXPECT_EQ(GameplayMode::afterLoadCount(), 2);
  // This listener is registered already, and adding it again must not raise the count.
  GameplayMode::AddHandle(first);
  EXPECT_EQ(GameplayMode::beforeLoadCount(), 2);

  // The mode is current already, so no switch begins and no listener hears of it.
  GameplayMode::ChangeGameModeTo(GameModes::MainGamePlay);
  EXPECT_FALSE(GameplayMode::IsSwitching());
  harness.RunFrames(5);
  EXPECT_TRUE(trace.empty());
}

TEST_F(GameModeTest, ASwitchPreparesInTurnFromTheLastListenerThenSetsTheModeThenTellsThem) {
  GameplayMode::ChangeGameModeTo(kArena);
  EXPECT_TRUE(GameplayMode::IsSwitching());
  harness.RunFrames(10);
  EXPECT_FALSE(GameplayMode::IsSwitching());
  EXPECT_EQ(PlayerData::currentGameMode, kArena);
  EXPECT_EQ(trace, (std::vector<std::string>{"second prepares 1", "second ready", "first prepares 1", "first ready",
                                             "second loaded in 1", "first loaded in 1"}));
}

TEST_F(GameModeTest, ASecondRequestStopsTheFirstSwitch) {
  first->frames = 5;
  GameplayMode::ChangeGameModeTo(kArena);
  // The second listener is asked first and needs 2 frames, the first needs 5, so after 3 frames
  // the switch is still inside the first one's preparation.
  harness.RunFrames(3);  // the first listener is still preparing
  GameplayMode::ChangeGameModeTo(kRaid);
  harness.RunFrames(20);
  EXPECT_EQ(PlayerData::currentGameMode, kRaid);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "first loaded in 1"), 0);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "first loaded in 2"), 1);
}

TEST_F(GameModeTest, DestroyedListenersAreDroppedAndTheSlotContextKeepsItsFlag) {
  engine::Object::Destroy(first);
  harness.RunFrames(1);
  GameplayMode::ChangeGameModeTo(kArena);
  harness.RunFrames(10);
  EXPECT_EQ(PlayerData::currentGameMode, kArena);
  EXPECT_EQ(GameplayMode::beforeLoadCount(), 1);
  EXPECT_EQ(trace.back(), "second loaded in 1");

  SlotContext::Ready();
  EXPECT_TRUE(SlotContext::IsReady());
  // Initialising again clears the flag that Ready set.
  context->gameObject().GetComponent<SlotContext>()->InitContext();
  EXPECT_FALSE(SlotContext::IsReady());
}

}  // namespace
