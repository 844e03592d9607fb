/*
 * Runs the coin-machine event from its story text to the closing of the reward popup.
 * StartEventSequence shows the panel and hands it this event; reel results come in through
 * AddCoinValue, and the third one settles the pay. After the spin the panel calls
 * EndEventSequence, which starts Report; that posts the reel kinds, opens the popup and leaves
 * RewardPanelClose to end the event in the base class. The Next button stays hidden from OnEnable
 * until reporting is over.
 */
#include "journey/MiniGames/SlotMachineEvent.h"

#include "backend/Endpoints/JourneyBackendApi.h"
#include "engine/core/Find.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "journey/Battle/MainPanel.h"
#include "journey/Events/EventsManager.h"
#include "journey/MiniGames/SlotMachinePanel.h"
#include "journey/RewardSystem/RewardManager.h"
#include "journey/Squad/RunSquad.h"
#include "journey/StoryGameUI/JourneyNumberText.h"
#include "journey/StoryGameUI/StorylineUI.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {
void ShowNext(bool show) {
  if (MainPanel* hud = MainPanel::GetInstance(); hud && hud->NextBtn) hud->NextBtn->gameObject().SetActive(show);
}
void StopSquad() {
  if (auto* squad = engine::FindObjectOfType<RunSquad>()) squad->StopMove();
}
}  // namespace

int SlotMachineEvent::ValueFor(CoinRollTypes type, int journeyLevel) {
  // At level 5 the base is (0.5 + 1) x 100 = 150, so Small gives 150, Medium 300 and Big 450.
  const int base = static_cast<int>((static_cast<float>(journeyLevel) * 0.1f + 1.0f) * 100.0f);
  return base * (static_cast<int>(type) + 1);
}

int SlotMachineEvent::PayFor(const std::vector<int>& values) {
  int sum = 0;
  for (int v : values) sum += v;
  // The size test comes first, so a shorter list is not read past its end. The values 150, 150,
  // 150 pay 2250, while 150, 300, 150 pay 600.
  const bool same = values.size() == 3 && values[0] == values[1] && values[1] == values[2];
  return same ? sum * 5 : sum;
}

void SlotMachineEvent::OnEnable() {
  BaseEvent::OnEnable();
  slotValues.clear();
  coinRollTypes.clear();
  coinSum = 0;
  apiTry = 3;
  _reportAccepted = false;
  _ending = false;
  ShowNext(false);
}

void SlotMachineEvent::OnDisable() { BaseEvent::OnDisable(); }

void SlotMachineEvent::InjectData(DayConfigEntity configEntity) {
  BaseEvent::InjectData(std::move(configEntity));
  // configEntity has been moved from by now, so the story is given the base class's member
  // instead.
  if (StorylineUI* story = StorylineUI::GetInstance()) story->ShowStoryUI(TextWellcome, {}, _dayConfigEntity, true);
}

void SlotMachineEvent::StartEventSequence() {
  StopSquad();
  SlotMachinePanel* panel = HUDSystem::Instance()->Show<SlotMachinePanel>(ShowType::KeepCurrent, true);
  slotMachinePanel = panel;
  if (panel) panel->SetEvent(this);
}

void SlotMachineEvent::AddCoinValue(CoinRollTypes type) {
  // A fourth value is dropped; otherwise the pay below would be credited again.
  if (slotValues.size() >= 3) return;
  const int level = PlayerData::storageData ? PlayerData::storageData->JourneyLevel : 1;
  const int value = ValueFor(type, level);
  coinRollTypes.push_back(type);
  slotValues.push_back(value);
  auto* panel = static_cast<SlotMachinePanel*>(slotMachinePanel.get());
  if (panel) panel->CoinSumTextUpdate(value);
  if (slotValues.size() < 3) return;
  const int pay = PayFor(slotValues);
  coinSum += pay;
  if (pay != slotValues[0] + slotValues[1] + slotValues[2] && panel) panel->PentaOn();
  const std::string text = FillFirstArgument(TextReceived, std::to_string(coinSum));
  if (RewardManager* rewards = RewardManager::GetInstance()) rewards->RewardCoin(coinSum, true, text, true);
  engine::Debug::Log(text);
}

void SlotMachineEvent::EndEventSequence() {
  if (_ending) return;
  _ending = true;
  Forget(Report());
}

engine::Task<void> SlotMachineEvent::Report() {
  EventsManager* events = EventsManager::GetInstance();
  const std::string eventId = events ? events->GetCurrentEventId() : "";
  for (;;) {
    auto [success, amount] = co_await JourneyBackendApi::PostSlotMachineReward(eventId, coinRollTypes);
    (void)amount;
    // With apiTry at 3, a call that keeps failing is posted four times with three 2 s waits
    // between; the event then goes on to the popup with _reportAccepted false.
    if (success || apiTry <= 0) {
      _reportAccepted = success;
      break;
    }
    co_await engine::Delay(2000);
    --apiTry;
  }
  HUDSystem::Instance()->Hide<SlotMachinePanel>();
  ShowNext(true);
  RewardPanel* popup = RewardPanel::Open();
  rewardPanel = popup;
  // Without a popup there is no onClose to end the event, so it is ended here.
  if (popup == nullptr) {
    RewardPanelClose();
    co_return;
  }
  engine::Ref<SlotMachineEvent> self(this);
  popup->onClose = [self] {
    if (self) self->RewardPanelClose();
  };
  popup->GenerateRewards({{RewardType::Gold, static_cast<float>(coinSum), nullptr}});
}

// The coins flew to the counter when the third reel stopped; closing the popup only ends the day.
void SlotMachineEvent::RewardPanelClose() {
  if (rewardPanel) rewardPanel->onClose = nullptr;
  rewardPanel = nullptr;
  // The base version is named outright because the override would return at once, with _ending
  // already set.
  BaseEvent::EndEventSequence();
}

}  // namespace OrvaneTeam
