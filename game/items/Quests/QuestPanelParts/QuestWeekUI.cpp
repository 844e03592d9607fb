/*
 * Feeds the weekly point bar from QuestsSystem and sends its chest taps back as weekly claims.
 * Until the quest state and configuration are both present, showing it leaves the bar as it was.
 */
#include "items/Quests/QuestPanelParts/QuestWeekUI.h"

#include "foundation/Data/PlayerRecords.h"
#include "items/Quests/QuestsSystem.h"

namespace OrvaneTeam {

void QuestWeekUI::OnShow() {
  QuestsSystem* system = QuestsSystem::Ins();
  if (system == nullptr || !system->Config() || !system->Progress()) return;
  Refresh(system->Config()->WeeklyQuestMarkPoint, system->Progress()->weeklyClaimedMileStone, system->Progress()->weeklyPoint);
}

void QuestWeekUI::OnClaimChest(int index, const QuestRewardMarkPoint& config) {
  if (QuestsSystem* system = QuestsSystem::Ins()) system->ClaimWeeklyGift(index, config);
}

}  // namespace OrvaneTeam
