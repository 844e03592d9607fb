/*
 * Fills a strip with one item per reward of a rank and hides the strip when its claim button is
 * pressed. SetupDataReward sizes the container, grows the pool to the reward count, then fills the
 * items in use and switches off the rest. Pooled items are kept between calls, so a shorter list
 * reuses the first ones.
 */
#include "home/Talent/RewardTalentTree.h"

#include <string>

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace OrvaneTeam {

void RewardTalentTree::Awake() {
  engine::Ref<RewardTalentTree> self(this);
  if (claimBtn) claimBtn->onClick().AddListener([self] {
      if (RewardTalentTree* strip = self.get()) strip->gameObject().SetActive(false);
    });
}

void RewardTalentTree::SetupDataReward(const TalentTreeData& entry) {
  if (!rewardContainer || !rewardPrefab) return;
  const auto n = static_cast<int>(entry.rewards.size());
  const auto* itemRect = rewardPrefab->GetComponent<engine::RectTransform>();
  const float itemWidth = itemRect != nullptr ? itemRect->rect().width : 0;
  const float spacing = horizontalLayoutGroup ? horizontalLayoutGroup->spacing() : 0;
  // Spacing lies only between items: three items 100 wide with spacing 10 need 3 * 100 + 2 * 10 =
  // 320. The zero case keeps an empty list from giving a negative width.
  const float width = n > 0 ? n * itemWidth + (n - 1) * spacing : 0;
  rewardContainer->SetSizeDelta({width, rewardContainer->sizeDelta().y});
  while (static_cast<int>(rewardPool.size()) < n) {
    engine::GameObject* item = engine::Instantiate(rewardPrefab.get(), &rewardContainer->transform());
    if (item == nullptr) return;
    // A new item stays hidden until the loop below has a reward for it.
    item->SetActive(false);
    rewardPool.emplace_back(item);
  }
  for (int i = 0; i < static_cast<int>(rewardPool.size()); ++i) {
    engine::GameObject* item = rewardPool[i].get();
    if (item == nullptr) continue;
    item->SetActive(i < n);
    if (i >= n) continue;
    engine::Transform& t = item->transform();
    if (t.childCount() > 0)
      if (auto* image = t.GetChild(0)->gameObject().GetComponent<engine::Image>())
        image->SetSprite(entry.rewards[i].iconReward);
    if (t.childCount() > 1)
      if (auto* text = t.GetChild(1)->gameObject().GetComponent<engine::Text>())
        text->SetText("x" + std::to_string(entry.rewards[i].amount));
  }
}

}  // namespace OrvaneTeam
