// A whole journey played by the scripted player: from the start-up scene against the in-process stand-in
// server, on the virtual clock, with every tap delivered through the event system at the button's place. The
// server sees the start and the end with the right bodies, and the save afterwards holds the banked coins, the
// spent energy and the next journey level.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "devserver/DevServer.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/json/Json.h"
#include "foundation/Config/GameData.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/testing/Harness.h"
#include "foundation/Contexts/MainContext.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDataStorage.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Energy/EnergyManager.h"
#include "home/Adventure/AdventurePanel.h"
#include "items/CurrencyExt.h"
#include "journey/EndGame/LosingPopup.h"
#include "journey/EndGame/WinningPopup.h"
#include "journey/Events/CombatEvent.h"
#include "journey/Events/EventsManager.h"
#include "journey/RewardSystem/CollectedResourceManager.h"
#include "scenes/GameSetup.h"
#include "ui_shell/HUDSystem.h"
#include "stand_in_game.h"

namespace {

using namespace OrvaneTeam;
using nlohmann::json;

class AutoplayJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Start(0);
    SetUpAutoPlay();
    pallowin::testing::StartProgramAgainst(h, server);
  }
  void TearDown() override {
    engine::WebRequest::SetTransport(nullptr);
    server.Stop();
  }

  std::vector<json> BodiesTo(const std::string& path) const {
    std::vector<json> bodies;
    for (const auto& request : server.RequestsTo(path)) bodies.push_back(json::parse(request.body, nullptr, false));
    return bodies;
  }

  static PlayerStorageDataEntity Saved() {
    PlayerDataStorage::WaitForWrites();
    PlayerStorageDataEntity onDisk;
    auto saved = engine::Storage::ReadText(PlayerData::PlayerStorageDataPath());
    std::string error;
    EXPECT_TRUE(saved.text && engine::json::TryParse(*saved.text, onDisk, error)) << error;
    return onDisk;
  }

  engine::testing::Harness h;
  pallowin::devserver::DevServer server;
};

TEST_F(AutoplayJourney, PlaysAWholeJourneyWithBattlesAndComesHome) {
  ASSERT_TRUE(AutoPlayer::Instance().HasRule("day: next"));
  ASSERT_TRUE(h.RunUntil([] { return engine::FindObjectOfType<AdventurePanel>() && MainContext::loadedData(); }, 60.0));
  auto& state = *PlayerData::storageData;
  if (state.listPlayerHeroSlots.size() == 0 ||
      state.listPlayerHeroSlots.begin()->second.characterName == CharacterName::None)
    state.listPlayerHeroSlots[FormationSlots::Slot01].characterName = CharacterName::Rabbit;
  // The home entry's notices are the account tour's; this test is about the journey.
  pallowin::testing::CloseHomeEntryNotices(h);
  // Read until the journey's start takes its energy: the tours before it may earn some (quest rewards).
  int energy = state.Energy;
  const int level = state.JourneyLevel;
  // Read when the journey begins: the home screens' tours before it may spend coins (a talent).
  int coins = -1;
  ASSERT_GE(energy, GameData::energyEachStartJourney);

  int wavesWon = 0, wavesLost = 0;
  CombatEvent::onWaveEnded() += [&](const CombatEvent&, bool won) { (won ? wavesWon : wavesLost) += 1; };
  bool sawBattle = false, won = false, lost = false;
  int banked = 0, collected = 0;
  const bool home = h.RunUntil(
      [&] {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        if (EnergyManager* manager = EnergyManager::GetInstance();
            !sawBattle && manager != nullptr && !manager->decreaseEnergy && PlayerData::storageData)
          energy = PlayerData::storageData->Energy;
        if (scene && scene->name() == "Battle" && !sawBattle) {
          sawBattle = true;
          coins = CurrencyExt::Amount(CurrencyId::coin);
        }
        if (HUDSystem* hud = HUDSystem::Existing()) {
          won = won || hud->GetActivePanel<WinningPopup>() != nullptr;
          lost = lost || hud->GetActivePanel<LosingPopup>() != nullptr;
        }
        if (EventsManager* run = EventsManager::GetInstance()) banked = std::max(banked, run->_currentDay);
        // The run's count as it stands at its end (a bad day can take coins back); banking zeroes it after.
        if (CollectedResourceManager* run = CollectedResourceManager::GetInstance())
          if (!(won || lost) || run->collectedCoin != 0) collected = run->collectedCoin;
        return sawBattle && scene && scene->name() == "Home" && engine::FindObjectOfType<AdventurePanel>();
      },
      1800.0);
  ASSERT_TRUE(home) << "days reached " << banked << ", waves won " << wavesWon << ", lost " << wavesLost;
  EXPECT_GT(wavesWon + wavesLost, 0) << "the journey fought its battle days";
  EXPECT_NE(won, lost) << "one end popup per run";
  EXPECT_GT(AutoPlayer::Instance().taps(), 3);

  // The server saw one start and one end, the end saying how the run went.
  const auto starts = BodiesTo("/api/pallowin/journey/start");
  const auto ends = BodiesTo("/api/pallowin/journey/end");
  ASSERT_GE(starts.size(), 1u);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(starts.front().value("type", -1), 0);
  EXPECT_EQ(ends.front().value("type", -1), 0);
  EXPECT_EQ(ends.front().value("isWinner", !won), won);

  // The save after the run: energy spent, the journey level moved on a victory, the coins banked.
  const PlayerStorageDataEntity saved = Saved();
  EXPECT_LE(saved.Energy, energy - GameData::energyEachStartJourney + 1);
  EXPECT_EQ(saved.JourneyLevel, won ? level + 1 : level);
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::coin), coins + collected) << "the run's coins were banked";
  const auto coin = std::find_if(saved.currencies.begin(), saved.currencies.end(),
                                 [](const PlayerCurrency& c) { return c.id == CurrencyId::coin; });
  ASSERT_NE(coin, saved.currencies.end());
  EXPECT_EQ(coin->amount.value.ToInt64(), CurrencyExt::Amount(CurrencyId::coin));
}

}  // namespace
