#pragma once
#include <string>

#include "engine/time/Routine.h"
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

  void InjectData(DayConfigEntity configEntity) override;
  void StartEventSequence() override;
  // Hides the game and tells the story log what the server credited, then ends the day.
  void EndEventSequence() override;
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
