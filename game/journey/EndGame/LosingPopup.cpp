/*
 * Runs the defeat side of a run's end. The first Show starts DefeatSequence, which waits until the
 * end report has settled before it fills the texts, plays the banner and reveals the coin entry.
 * Home does not wait for that: it banks the resources, saves and then loads the home scene.
 */
#include "journey/EndGame/LosingPopup.h"

#include "journey/Battle/FTUEBattleUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "journey/Events/EventsManager.h"
#include "journey/RewardSystem/CollectedResourceManager.h"

namespace OrvaneTeam {

void LosingPopup::Show(const std::any& data, bool dup) {
  RunEndPopup::Show(data, dup);
  // A repeated Show must not send a second report or restart the reveal.
  if (_started) return;
  _started = true;
  engine::Forget(DefeatSequence().BindTo(*this));
}

void LosingPopup::Start() {
  RunEndPopup::Start();
  if (homeBtn) homeBtn->onClick().AddListener([this] { OnHome(); });
}

engine::Task<void> LosingPopup::DefeatSequence() {
  const BattleInfo info = PlayerData::battleInfo ? *PlayerData::battleInfo : BattleInfo::CreateTutorialBattle(1);
  co_await ReportEnd(info.Mode(), info.DungeonType(), false);
  const int level = PlayerData::storageData ? PlayerData::storageData->JourneyLevel : 1;
  EventsManager* events = EventsManager::GetInstance();
  // The day on which the squad fell does not count: a defeat on day 5 shows 4, one on day 1 shows
  // 0.
  const int survived = events ? std::max(0, events->_currentDay - 1) : 0;
  const int total = events ? events->TotalDayInJourney() : 0;
  if (chapter) chapter->SetText("Chapter " + std::to_string(level));
  if (conquestedDays) conquestedDays->SetText(std::to_string(survived) + " Days");
  if (conquestTotal) conquestTotal->SetText(std::to_string(total) + " Days");
  if (txtDaysSurvived) {
    txtDaysSurvived->SetText("Days Survived\r\n" + std::to_string(survived) + "/" + std::to_string(total));
  }
  ServerItem coin;
  coin.type = ServerItemType::currency;
  coin.configId = "coin";
  CollectedResourceManager* collected = CollectedResourceManager::GetInstance();
  // A coin entry is shown even for an amount of 0; the victory popup leaves it out in that case.
  coin.amount = collected ? collected->collectedCoin : 0;
  if (FTUEBattleUI::IsFirstGame())
    if (FTUEBattleUI* hints = FTUEBattleUI::GetInstance()) hints->TurnOnFTUELose();
  PlayBanner(kDefeatBanner);
  GenerateRewards({coin});
}

void LosingPopup::OnHome() {
  // Later taps stop here, so the run's resources are not banked a second time.
  if (!BeginHome()) return;
  if (CollectedResourceManager* collected = CollectedResourceManager::GetInstance()) {
    collected->SaveColletectedResources();
  }
  PlayerData::SaveData();
  CloseScene(kHomeSceneIndex, 1);
}

}  // namespace OrvaneTeam
