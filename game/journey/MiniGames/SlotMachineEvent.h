#pragma once
#include <string>
#include <vector>

#include "backend/Records/JourneyRecords.h"
#include "engine/time/Task.h"
#include "journey/EndGame/RewardPanel.h"
#include "journey/Events/BaseEvent.h"
#include "ui_shell/Panel.h"

namespace OrvaneTeam {

class SlotMachinePanel;

// The treasure-machine day: one spin of three coin reels. The coins are credited when the third reel stops;
// the results are then reported to the server (with retries) and the day ends.
class SlotMachineEvent : public BaseEvent {
 public:
  std::string TextWellcome = "Deep in the ruins, the party stumbles upon Eustace the Hoarder\u2019s lost treasure.";
  std::string TextReceived = "The party received {0} coins!";
  int coinSum = 0;
  std::vector<int> slotValues;
  std::vector<CoinRollTypes> coinRollTypes;
  // The open SlotMachinePanel (held as its base so that the two headers need not include each other).
  engine::Ref<Panel> slotMachinePanel;
  engine::Ref<RewardPanel> rewardPanel;
  int apiTry = 3;

  // The coin value of one reel at a journey level: (level x 0.1 + 1) x 100 in single precision, cut toward
  // zero, times 1, 2 or 3 for Small, Medium or Big.
  static int ValueFor(CoinRollTypes type, int journeyLevel);
  // The pay of three reel values: their sum, five times over when all three are equal.
  static int PayFor(const std::vector<int>& values);

  void OnEnable() override;
  void OnDisable() override;
  void InjectData(DayConfigEntity configEntity) override;
  void StartEventSequence() override;
  void AddCoinValue(CoinRollTypes type);
  // Reports the reels to the server (retried 2 s apart while apiTry lasts), hides the machine and lists the
  // coins in the reward popup; the day ends when the popup closes.
  void EndEventSequence() override;
  void RewardPanelClose();
  bool ReportAccepted() const { return _reportAccepted; }

 private:
  engine::Task<void> Report();
  bool _reportAccepted = false;
  bool _ending = false;
};

}  // namespace OrvaneTeam
