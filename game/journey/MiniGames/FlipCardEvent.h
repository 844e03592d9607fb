#pragma once
#include <string>

#include "engine/time/Routine.h"
#include "journey/EndGame/RewardPanel.h"
#include "journey/Events/BaseEvent.h"

namespace OrvaneTeam {

// The treasure-maze day: the flip-card game, whose won size is claimed from the server; the run receives the
// coins the server credited.
class FlipCardEvent : public BaseEvent {
 public:
  std::string TextWellcome = "The party stumbled upon a secret maze brimming with treasure.";
  std::string TextReceived = "You received {0} coins!";
  std::string TextClaimFailed = "The treasure could not be claimed: no coins were received.";
  int goldAmount = 0;
  bool isDoubleFlip = false;
  float delayShowTextDuration = 1.5f;
  engine::Ref<RewardPanel> rewardPanel;

  void InjectData(DayConfigEntity configEntity) override;
  void StartEventSequence() override;
  // Hides the game, tells the story log what the server credited and lists it in the reward popup; the day
  // ends when the popup closes.
  void EndEventSequence() override;
  // The popup's close handler: the coin burst (when coins were credited), then the base end of the day.
  void RewardPanelClose();
  // The claim's outcome: whether the server accepted it, and the coins it credited.
  void SettleClaim(bool accepted, int coins);
  bool ClaimAccepted() const { return _claimAccepted; }
  int CreditedCoins() const { return _creditedCoins; }

 private:
  engine::Routine WelcomeLater();
  bool _claimAccepted = false;
  int _creditedCoins = 0;
};

}  // namespace OrvaneTeam
