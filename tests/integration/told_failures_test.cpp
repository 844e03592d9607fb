// Failures that change what the player can do are shown with the message box: a save that cannot be written
// (once a session, with the reason) and a journey start the server refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/storage/Storage.h"
#include "engine/ui/Text.h"
#include "foundation/Data/BattleInfo.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDataStorage.h"
#include "foundation/Energy/EnergyManager.h"
#include "stand_in_game.h"
#include "ui_shell/ShowMessagePanel.h"

namespace {

using OrvaneTeam::PlayerData;
using OrvaneTeam::ShowMessagePanel;

// Shared steps for both tests: reach Home with no notice left open, cause a failure, then read the
// message box. Clearing the box first means that one found later belongs to the failure under
// test.
class ToldFailures : public pallowin::testing::StandInGame {
 protected:
  // Null covers both a box that was never made and one that exists but is hidden, so a single
  // pointer check answers whether the player sees it.
  static ShowMessagePanel* OpenBox() {
    ShowMessagePanel* box = ShowMessagePanel::Instance.get();
    return box != nullptr && box->gameObject().activeInHierarchy() ? box : nullptr;
  }
  void ReachHome() {
    ASSERT_TRUE(h.RunUntil([&] { return AtHome(); }, 30.0));
    pallowin::testing::CloseHomeEntryNotices(h);
    if (ShowMessagePanel* box = OpenBox()) box->OnCloseButtonClicked();
    h.RunFrames(2);
  }
};

TEST_F(ToldFailures, ASaveThatCannotBeWrittenIsToldOnceASession) {
  ReachHome();
  // The predicate answers true for every path, so each write fails until the null at the end
  // removes it. It is set after ReachHome, which leaves start-up writes alone.
  engine::Storage::SetWriteFaultForTesting([](const std::filesystem::path&) { return true; });
  PlayerData::SaveData();
  h.RunFrames(3);
  ShowMessagePanel* box = OpenBox();
  ASSERT_NE(box, nullptr);
  EXPECT_NE(box->txtMessage->text().find("Your progress cannot be saved on this device: "), std::string::npos)
      << box->txtMessage->text();
  EXPECT_NE(box->txtMessage->text().find("test fault"), std::string::npos) << "the reason is given";
  box->OnCloseButtonClicked();
  h.RunFrames(3);

  // The fault is still in place, so this save fails too. The box was closed above, so a null now
  // means it did not reopen.
  PlayerData::SaveData();
  h.RunFrames(3);
  EXPECT_EQ(OpenBox(), nullptr) << "once a session";
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "PlayerData: the save cannot be written"));
  engine::Storage::SetWriteFaultForTesting(nullptr);
}

TEST_F(ToldFailures, ARefusedJourneyStartShowsTheServersMessage) {
  ReachHome();
  // The refusal arrives with HTTP status 200; only the code 40002 in the body marks it.
  server.FailNextRequest("/api/pallowin/journey/start", 200,
                         R"({"code":40002,"message":"Not enough energy","data":null})");
  OrvaneTeam::EnergyManager* energy = OrvaneTeam::EnergyManager::GetInstance();
  ASSERT_NE(energy, nullptr);
  energy->TryStartGame(OrvaneTeam::BattleInfo(OrvaneTeam::BattleMode::Journey, OrvaneTeam::DungeonType::Treasure, 0));
  ASSERT_TRUE(h.RunUntil([] { return OpenBox() != nullptr; }, 10.0));
  EXPECT_EQ(OpenBox()->txtMessage->text(), "The journey could not be started: Not enough energy");
}

}  // namespace
