/*
 * Draws one milestone chest and passes a tap on it back to the owning bar, which decides what
 * claiming means. Show can be called again on the same chest, because it rebuilds the click
 * handler from the new state.
 */
#include "items/Quests/QuestPanelParts/QuestSingleChestUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/Quests/QuestPanelParts/QuestPeriodUI.h"

namespace OrvaneTeam {

void QuestSingleChestUI::Show(QuestPeriodUI* questPeriodUI, int index, bool isFull, bool isClaimed,
                              const QuestRewardMarkPoint& config) {
  _questPeriodUI = questPeriodUI;
  _index = index;
  _config = config;
  const bool claimable = isFull && !isClaimed;
  if (_glow) _glow->SetActive(claimable);
  if (_iconImg) {
    _iconImg->SetSprite(isClaimed ? _openSprite : _closeSprite);
    _iconImg->SetNativeSize();
  }
  if (_pointTxt) _pointTxt->SetText(std::to_string(config.Point));
  if (!_button) return;
  // Listeners go before the claimable test, so a chest redrawn as claimed also loses the handler
  // it had while it was claimable.
  _button->onClick().RemoveAllListeners();
  if (!claimable) return;
  engine::Ref<QuestSingleChestUI> self(this);
  _button->onClick().AddListener([self] {
    QuestSingleChestUI* chest = self.get();
    if (chest == nullptr) return;
    if (QuestPeriodUI* bar = chest->_questPeriodUI.get()) bar->OnClaimChest(chest->_index, chest->_config);
  });
}

}  // namespace OrvaneTeam
