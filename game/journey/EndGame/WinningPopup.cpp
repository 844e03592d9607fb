/*
 * Handles a won run. The first Show starts VictorySequence, which fills the texts, pauses the game
 * and reports the win: through ReportEnd for a journey or tutorial, through FinishDungeon for a
 * dungeon. Reward entries appear only after the server has accepted. The pause lasts until
 * BeginHome lifts it, so whatever runs in between must not rely on game time passing.
 */
#include "journey/EndGame/WinningPopup.h"

#include <memory>
#include <optional>

#include "backend/DB/DBHandler.h"
#include "backend/Endpoints/JourneyBackendApi.h"
#include "backend/Records/ServerRecords.h"
#include "engine/json/EnumNames.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDataExts.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/UpdateTime/UpdateTimeExt.h"
#include "foundation/Utils/GameUtils.h"
#include "journey/Events/EventsManager.h"
#include "items/Quests/QuestsSystem.h"
#include "journey/RewardSystem/CollectedResourceManager.h"
#include "journey/RewardSystem/RewardManager.h"
#include "journey/Rooms/EnvironmentConfig.h"

namespace OrvaneTeam {
namespace {

// The request body of a dungeon finish; adventureType carries the numeric value of the
// DungeonType.
struct DungeonFinishBody {
  int32_t adventureType = 0;
  ENGINE_JSON_INTRUSIVE(DungeonFinishBody, adventureType)
};

constexpr int kLandCount = 4;  // the EnvironmentType values

}  // namespace

void WinningPopup::Show(const std::any& data, bool dup) {
  RunEndPopup::Show(data, dup);
  // The sequence reports the win, so a repeated Show must not start it again.
  if (_started) return;
  _started = true;
  engine::Forget(VictorySequence().BindTo(*this));
}

void WinningPopup::Start() {
  RunEndPopup::Start();
  if (RewardManager* rewards = RewardManager::GetInstance()) rewards->RewardCharacterByJourney();
  // The resources are banked as soon as the popup starts, whereas the defeat popup waits for Home;
  // OnHome therefore only has to save.
  if (CollectedResourceManager* collected = CollectedResourceManager::GetInstance()) {
    collected->SaveColletectedResources();
  }
  if (homeBtn) homeBtn->onClick().AddListener([this] { OnHome(); });
}

engine::Task<void> WinningPopup::VictorySequence() {
  PlayBanner(kVictoryBanner);
  // Read before the report, whose answer writes the journey level, so the popup names the chapter
  // just played.
  const int level = PlayerData::storageData ? PlayerData::storageData->JourneyLevel : 1;
  EventsManager* events = EventsManager::GetInstance();
  if (chapter) chapter->SetText("Chapter " + std::to_string(level));
  // The current day counts as conquered here, while the defeat popup takes one off.
  if (conquestedDays && events) conquestedDays->SetText(std::to_string(events->_currentDay) + " Days");
  if (conquestTotal && events) conquestTotal->SetText(std::to_string(events->TotalDayInJourney()) + " Days");
  ClearedLandNameText();
  UpdateTimeExt::PauseGame(true);
  // Noted before the first frame banks and zeroes the counter.
  CollectedResourceManager* collected = CollectedResourceManager::GetInstance();
  const int coins = collected ? collected->collectedCoin : 0;
  const BattleInfo info = PlayerData::battleInfo ? *PlayerData::battleInfo : BattleInfo::CreateTutorialBattle(1);
  switch (info.Mode()) {
    case BattleMode::Journey:
    case BattleMode::Tutorial: {
      engine::Debug::Log("Battle mode " + engine::EnumToString(info.Mode()) + ", collected coin: " + std::to_string(coins));
      // Without an accepted report the sequence ends here: no coin entry is shown and _revealDone
      // stays false, but the status text explains it. The banking in Start does not depend on this
      // result.
      if (!co_await ReportEnd(info.Mode(), info.DungeonType(), true)) co_return;
      std::vector<ServerItem> entries;
      // With no coins the list stays empty, yet GenerateRewards still runs so that the reveal is
      // marked as done.
      if (coins > 0) {
        ServerItem coin;
        coin.type = ServerItemType::currency;
        coin.configId = "coin";
        coin.amount = coins;
        entries.push_back(coin);
      }
      GenerateRewards(entries);
      break;
    }
    case BattleMode::Dungeon:
      co_await FinishDungeon(info.DungeonType());
      break;
  }
}

// The ticket is spent, the floor advanced and the rewards credited only once the server accepted the finish: a
// failed or refused finish leaves the ticket for another try.
engine::Task<void> WinningPopup::FinishDungeon(DungeonType dungeonType) {
  DBHandler* db = DBHandler::GetInstance();
  if (db == nullptr) {
    // Nothing can be sent without the handler, but the report still counts as settled, or code
    // waiting on ReportSettled would wait forever.
    _reportSettled = true;
    co_return;
  }
  struct Reply {
    bool done = false;
    bool ok = false;
    std::vector<ServerItem> items;
  };
  // Both callbacks share ownership of the reply, so an answer that comes after the popup is gone
  // still has valid memory to write to.
  auto reply = std::make_shared<Reply>();
  db->Post(
      DBHandler::API_ADDRESS + DBHandler::API_DUNGEON_FINISH, DungeonFinishBody{static_cast<int32_t>(dungeonType)},
      [reply](const std::string& text) {
        GenericServerCallback<std::vector<ServerItem>> parsed;
        std::string error;
        // Text that does not parse and a parsed reply with any code other than 20000 both count as
        // not accepted.
        reply->ok = engine::json::TryParse(text, parsed, error) && parsed.code == 20000;
        if (reply->ok) reply->items = std::move(parsed.data);
        // Set last, because the wait below takes it as the sign that ok and items are final.
        reply->done = true;
      },
      [reply](const std::string&) { reply->done = true; });
  if (QuestsSystem* quests = QuestsSystem::Ins()) quests->IncrementQuestMilestone(QuestsSystem::TowerQuestKey(dungeonType), 1);
  co_await engine::WaitUntilAsync([reply] { return reply->done; });
  _reportSettled = true;
  if (!reply->ok) {
    SetStatus("The server did not accept the dungeon's finish. Your ticket is kept.");
    engine::Debug::LogWarning("Dungeon finish not accepted");
    co_return;
  }
  if (auto& state = PlayerData::storageData) {
    // A player without dungeon data gets a default record first, so the win has somewhere to be
    // noted.
    if (!state->dungeon) state->dungeon = std::make_shared<PlayerDungeon>();
    state->dungeon->GetMode(dungeonType).OnDungeonWin();
  }
  GenerateRewards(reply->items);
  // GenerateRewards only displays the items; this credits them. The save follows, so that it
  // covers both the credit and the dungeon win.
  PlayerDataExts::AddReward(reply->items);
  PlayerData::SaveData();
}

void WinningPopup::ClearedLandNameText() {
  if (!txtLandNameCleared) return;
  if (GameData::currentJourneyId == GameData::journeyTutorial1Id ||
      GameData::currentJourneyId == GameData::journeyTutorial2Id) {
    txtLandNameCleared->SetText("Tutorial");
    return;
  }
  const int level = PlayerData::storageData ? PlayerData::storageData->JourneyLevel : 1;
  // Levels count from 1 and lands from 0; the max keeps a level of 0 from producing a negative
  // land.
  const int zeroBased = std::max(0, level - 1);
  // Lands repeat every four levels: level 1 gives land 0, level 4 land 3 and level 6 land 1.
  const auto land = static_cast<EnvironmentType>(zeroBased % kLandCount);
  const EnvironmentData* data = environmentConfig ? environmentConfig->Find(land) : nullptr;
  if (data == nullptr) {
    txtLandNameCleared->SetText("Finished");
    return;
  }
  std::string text = data->EnvironmentName;
  // Counts completed rounds through the configured lands: with four of them, level 6 gives 5 / 4 =
  // 1 and the name gets II, while levels 1 to 4 get no numeral. The land above repeats by
  // kLandCount and this by the size of Data, so the two must be equal for the numeral to change as
  // the lands start over.
  const int cycle = zeroBased / static_cast<int>(environmentConfig->Data.size());
  if (cycle > 0) text += " " + GameUtils::ToRoman(cycle + 1);
  txtLandNameCleared->SetText(text);
}

void WinningPopup::OnHome() {
  // Only the first tap gets past this, so the save and the scene change happen once.
  if (!BeginHome()) return;
  PlayerData::SaveData();
  CloseScene(kHomeSceneIndex, 1);
}

}  // namespace OrvaneTeam
