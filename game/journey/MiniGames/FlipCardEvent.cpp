/*
 * Runs the flip-card day from its delayed welcome line to the reward popup. The panel plays the
 * game and reports the claim through SettleClaim before it calls EndEventSequence, because the log
 * line, the popup and the coin burst all read that stored outcome. The day itself ends in
 * RewardPanelClose.
 */
#include "journey/MiniGames/FlipCardEvent.h"

#include "engine/time/Routine.h"
#include "journey/Battle/MainPanel.h"
#include "journey/MiniGames/FlipCardPanel.h"
#include "journey/StoryGameUI/JourneyNumberText.h"
#include "journey/StoryGameUI/StorylineUI.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

void FlipCardEvent::InjectData(DayConfigEntity configEntity) {
  BaseEvent::InjectData(std::move(configEntity));
  StartRoutine(WelcomeLater());
}

engine::Routine FlipCardEvent::WelcomeLater() {
  co_await engine::WaitForSeconds{delayShowTextDuration};
  if (StorylineUI* story = StorylineUI::GetInstance()) story->ShowStoryUI(TextWellcome, {}, _dayConfigEntity, true);
}

void FlipCardEvent::StartEventSequence() {
  // Results of an earlier game are cleared before the panel opens, so a past double or credit
  // can't carry over.
  isDoubleFlip = false;
  _claimAccepted = false;
  _creditedCoins = 0;
  HUDSystem::Instance()->Show<FlipCardPanel>(ShowType::KeepCurrent, true);
  // The active panel can be looked up once Show has run; it needs this event to report the double
  // flip and the claim.
  if (auto* panel = HUDSystem::Instance()->GetActivePanel<FlipCardPanel>()) panel->SetEvent(this);
}

void FlipCardEvent::SettleClaim(bool accepted, int coins) {
  _claimAccepted = accepted;
  // A refused claim stores 0 coins, so the popup still opens with 0 gold and no burst follows.
  _creditedCoins = accepted ? coins : 0;
}

void FlipCardEvent::EndEventSequence() {
  HUDSystem::Instance()->Hide<FlipCardPanel>();
  // The log tells what the run received: the server's amount, or that the claim failed.
  if (StorylineUI* story = StorylineUI::GetInstance()) {
    if (_claimAccepted) {
      const std::string line = FillFirstArgument(TextReceived, std::to_string(_creditedCoins));
      story->ShowStoryUI(line, {{RewardType::Gold, static_cast<float>(_creditedCoins)}}, std::nullopt, false);
    } else {
      story->ShowStoryUI(TextClaimFailed, {}, std::nullopt, false);
    }
  }
  RewardPanel* popup = RewardPanel::Open();
  rewardPanel = popup;
  // With no popup there is nothing to close, so the day is ended directly rather than left
  // waiting.
  if (popup == nullptr) {
    RewardPanelClose();
    return;
  }
  engine::Ref<FlipCardEvent> self(this);
  popup->onClose = [self] {
    if (self) self->RewardPanelClose();
  };
  popup->GenerateRewards({{RewardType::Gold, static_cast<float>(_creditedCoins), nullptr}});
}

void FlipCardEvent::RewardPanelClose() {
  if (rewardPanel) rewardPanel->onClose = nullptr;
  rewardPanel = nullptr;
  // The claimed coins were added without a burst; the burst also brings the counter up to them.
  if (_creditedCoins > 0)
    if (MainPanel* hud = MainPanel::GetInstance()) hud->ExplodeCoinsVFX();
  BaseEvent::EndEventSequence();
}

}  // namespace OrvaneTeam
