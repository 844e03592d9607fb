// The coin mini-games played by the scripted player: the stand-in's journey is a flip-card day and a
// slot-machine day; from the start-up scene the player starts the journey, opens and plays both games through
// the event system, and comes home from the victory popup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "devserver/DevServer.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "home/Adventure/AdventurePanel.h"
#include "journey/EndGame/RewardPanel.h"
#include "journey/EndGame/WinningPopup.h"
#include "journey/MiniGames/FlipCardPanel.h"
#include "journey/MiniGames/SlotMachinePanel.h"
#include "ui_shell/HUDSystem.h"
#include "minigame_journey.h"
#include "stand_in_game.h"

namespace {

using namespace OrvaneTeam;
namespace fs = std::filesystem;

// The sample content with every journey document replaced by a flip-card day and a slot-machine day.
pallowin::devserver::DevServerOptions MiniGameContent() {
  // Builds a scratch copy of the content made mostly of links, so the real files stay as they are
  // while the journey documents differ.
  const fs::path real = pallowin::devserver::DevServerOptions::DefaultContentDir();
  const fs::path dir = fs::path(::testing::TempDir()) / "minigame-autoplay-content";
  // A folder left by an earlier run must go first, because creating a link over an existing name
  // throws. Removal deletes the links themselves and does not follow them.
  fs::remove_all(dir);
  fs::create_directories(dir / "text");
  // "text" is left out here because it was made as a real folder above. Were it a link, the
  // journey files written below would land in the real content.
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "text") fs::create_symlink(entry.path(), dir / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(real / "text"))
    if (entry.path().filename().string().rfind("journey", 0) != 0)
      fs::create_symlink(entry.path(), dir / "text" / entry.path().filename());
  const nlohmann::json doc = pallowin::testing::MiniGameJourneyDocument();
  // Writes journey1.json to journey6.json with the same document, so whichever of the six is
  // served has the same two days. Each temporary stream closes at the end of its statement, before
  // the options are returned.
  for (int n = 1; n <= 6; ++n) std::ofstream(dir / "text" / ("journey" + std::to_string(n) + ".json")) << doc.dump(2);
  pallowin::devserver::DevServerOptions options;
  options.contentDir = dir;
  return options;
}

class MiniGameAutoplay : public pallowin::testing::StandInGame {
 protected:
  MiniGameAutoplay() : StandInGame(MiniGameContent()) {}
  void SetUp() override {
    StandInGame::SetUp();
    // Drops whatever rules an earlier test left before this fixture sets up its own; in the other
    // order the reset would undo the setup.
    AutoPlayer::Reset();
    SetUpAutoPlay();
  }
  void TearDown() override {
    AutoPlayer::Reset();  // no rules: the player stays still in later tests
    StandInGame::TearDown();
  }
};

TEST_F(MiniGameAutoplay, PlaysTheFlipCardAndSlotMachineDaysAndComesHome) {
  // Fails at once if the rule is missing, rather than after the long wait for a game that nobody
  // plays.
  ASSERT_TRUE(AutoPlayer::Instance().HasRule("flip card: open, turn cards"));
  ASSERT_TRUE(h.RunUntil([] { return AtHome() && engine::FindObjectOfType<AdventurePanel>(); }, 60.0));
  auto& state = *PlayerData::storageData;
  if (state.listPlayerHeroSlots.size() == 0 ||
      state.listPlayerHeroSlots.begin()->second.characterName == CharacterName::None)
    state.listPlayerHeroSlots[FormationSlots::Slot01].characterName = CharacterName::Rabbit;
  pallowin::testing::CloseHomeEntryNotices(h);

  // Each flag latches: the panels come and go during the run, so a sighting on one check must
  // still count when the player is home again.
  bool flipped = false, spun = false, won = false, left = false, rewarded = false;
  const bool home = h.RunUntil(
      [&] {
        // There may be no HUD at a given check; the flags then keep their values.
        if (HUDSystem* hud = HUDSystem::Existing()) {
          if (FlipCardPanel* flip = hud->GetActivePanel<FlipCardPanel>()) flipped = flipped || flip->ClaimSettled();
          if (SlotMachinePanel* slot = hud->GetActivePanel<SlotMachinePanel>()) spun = spun || slot->ShownSum() > 0;
          won = won || hud->GetActivePanel<WinningPopup>() != nullptr;
          rewarded = rewarded || hud->GetActivePanel<RewardPanel>() != nullptr;
        }
        // The player is already at home when this wait begins, so without having seen "Battle"
        // first the condition could hold at once, before any game is played.
        left = left || InScene("Battle");
        return left && AtHome() && engine::FindObjectOfType<AdventurePanel>();
      },
      900.0);
  // On a time-out the flags in the message show how far the run got: flip 1, slot 0 means that the
  // cards were settled but the reels had not paid.
  ASSERT_TRUE(home) << "flip " << flipped << ", slot " << spun << ", won " << won;
  EXPECT_TRUE(flipped) << "a size was won by turning cards";
  EXPECT_TRUE(spun) << "the reels paid";
  EXPECT_TRUE(won);
  EXPECT_TRUE(rewarded) << "the days' reward popup was shown, and closed: the run went on";
  EXPECT_GE(server.RequestsTo("/api/pallowin/journey/flip-card").size(), 1u);
  EXPECT_GE(server.RequestsTo("/api/pallowin/journey/slot-machine").size(), 1u);
  // Exactly one end, whereas each game may send several requests: the whole trip must be a single
  // finished run, with no second journey ended on the way home.
  EXPECT_EQ(server.RequestsTo("/api/pallowin/journey/end").size(), 1u);
}

}  // namespace
