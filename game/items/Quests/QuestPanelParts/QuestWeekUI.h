#pragma once
#include "items/Quests/QuestPanelParts/QuestPeriodUI.h"

namespace OrvaneTeam {

// The weekly point bar.
class QuestWeekUI : public QuestPeriodUI {
 public:
  void OnShow();
  void OnClaimChest(int index, const QuestRewardMarkPoint& config) override;
};

}  // namespace OrvaneTeam
