/*
 * Draws a point bar with one chest per milestone, for whichever period a subclass passes to
 * Refresh. Each chest gets this object along with its index, reached state and claimed state.
 */
#include "items/Quests/QuestPanelParts/QuestPeriodUI.h"

#include <algorithm>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/Inventory/TemplateCopies.h"
#include "items/Quests/QuestPanelParts/QuestSingleChestUI.h"

namespace OrvaneTeam {

// The bar is measured against the highest milestone, in whatever order they come: with 20, 100 and
// 60, 50 points fill 0.5 and 150 stop at 1.
float QuestPeriodUI::Fill(const std::vector<QuestRewardMarkPoint>& milestones, uint32_t points) {
  if (milestones.empty()) return 0.0f;
  uint32_t max = 0;
  for (const QuestRewardMarkPoint& mark : milestones) max = std::max(max, mark.Point);
  // Milestones that all need 0 points count as reached, which also avoids dividing by zero.
  if (max == 0) return 1.0f;
  return std::min(1.0f, static_cast<float>(points) / static_cast<float>(max));
}

void QuestPeriodUI::Refresh(const std::vector<QuestRewardMarkPoint>& milestones, const std::vector<uint32_t>& claimed,
                            uint32_t points) {
  if (_pointText) _pointText->SetText(std::to_string(points));
  if (_progressBar) _progressBar->SetFillAmount(Fill(milestones, points));
  QuestSingleChestUI* sample = _chestUISample.get();
  if (sample == nullptr) return;
  ClearCopies(sample->gameObject());
  for (std::size_t i = 0; i < milestones.size(); ++i) {
    // The claimed list holds milestone indexes, not points: 0 and 2 mark the first and third
    // chests.
    const bool isClaimed = std::find(claimed.begin(), claimed.end(), static_cast<uint32_t>(i)) != claimed.end();
    engine::GameObject* copy = AddCopy(sample->gameObject());
    if (copy == nullptr) return;
    if (auto* chest = copy->GetComponent<QuestSingleChestUI>())
      chest->Show(this, static_cast<int>(i), points >= milestones[i].Point, isClaimed, milestones[i]);
  }
}

}  // namespace OrvaneTeam
