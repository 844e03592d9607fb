#pragma once
#include "items/Quests/QuestPanelParts/QuestPeriodUI.h"

namespace OrvaneTeam {

// The daily point bar.
class QuestDayUI : public QuestPeriodUI {
 public:
  void OnShow();
  void OnClaimChest(int index, const QuestRewardMarkPoint& config) override;
};

}  // namespace OrvaneTeam
