/*
 * Feeds the daily milestones, claimed list and points into the shared bar of QuestPeriodUI, and
 * passes a chest claim back to the quest system.
 */
#include "items/Quests/QuestPanelParts/QuestDayUI.h"

#include "foundation/Data/PlayerRecords.h"
#include "items/Quests/QuestsSystem.h"

namespace OrvaneTeam {

void QuestDayUI::OnShow() {
  QuestsSystem* system = QuestsSystem::Ins();
  // Without config or progress the bar keeps what it last showed.
  if (system == nullptr || !system->Config() || !system->Progress()) return;
  Refresh(system->Config()->DailyQuestMarkPoint, system->Progress()->dailyClaimedMileStone, system->Progress()->dailyPoint);
}

void QuestDayUI::OnClaimChest(int index, const QuestRewardMarkPoint& config) {
  if (QuestsSystem* system = QuestsSystem::Ins()) system->ClaimDailyGift(index, config);
}

}  // namespace OrvaneTeam
