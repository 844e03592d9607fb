#include "journey/MiniGames/FlipCardEvent.h"

#include "engine/time/Routine.h"
#include "journey/MiniGames/FlipCardPanel.h"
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
  isDoubleFlip = false;
  _claimAccepted = false;
  _creditedCoins = 0;
  HUDSystem::Instance()->Show<FlipCardPanel>(ShowType::KeepCurrent, true);
  if (auto* panel = HUDSystem::Instance()->GetActivePanel<FlipCardPanel>()) panel->SetEvent(this);
}

void FlipCardEvent::SettleClaim(bool accepted, int coins) {
  _claimAccepted = accepted;
  _creditedCoins = accepted ? coins : 0;
}

void FlipCardEvent::EndEventSequence() {
  HUDSystem::Instance()->Hide<FlipCardPanel>();
  // The log tells what the run received: the server's amount, or that the claim failed.
  if (StorylineUI* story = StorylineUI::GetInstance()) {
    if (_claimAccepted) {
      std::string line = TextReceived;
      line.replace(line.find("{0}"), 3, std::to_string(_creditedCoins));
      story->ShowStoryUI(line, {{RewardType::Gold, static_cast<float>(_creditedCoins)}}, std::nullopt, false);
    } else {
      story->ShowStoryUI(TextClaimFailed, {}, std::nullopt, false);
    }
  }
  BaseEvent::EndEventSequence();
}

}  // namespace OrvaneTeam
