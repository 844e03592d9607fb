/*
 * Shows a chest zone's two tiles and draws its progress bar from the choose counts in the player
 * save.
 */
#include "items/Shop/ShopGachaZone.h"

#include <fmt/format.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "items/Shop/ShopChestUI.h"

namespace OrvaneTeam {

void ShopGachaZone::OnShow() {
  for (ShopChestUI* tile : {_rareChestUI.get(), _normalChestUI.get()}) {
    if (tile != nullptr) tile->OnShow(*this);
  }
  Refresh();
}

void ShopGachaZone::Refresh() {
  // The rare tile decides which saved count the zone follows; without that tile it falls back to
  // the character count.
  const EChestType kind = _rareChestUI ? _rareChestUI->ChestType() : EChestType::character;
  int32_t count = 0;
  const auto& state = PlayerData::storageData;
  if (state && state->shop) {
    for (const ShopChooseCountData& entry : state->shop->chooseCountDatas) {
      if (entry.type == kind) {
        count = entry.count;
        break;
      }
    }
  }
  // The saved count may run past one cycle: with 10 openings per choice, 23 shows 3/10 and a fill
  // of 0.3, and 20 is back at 0/10. The test for a positive limit also keeps zero out of the
  // modulo and the division.
  const int32_t n = _maxChestToClaim > 0 ? count % _maxChestToClaim : 0;
  const float fill = _maxChestToClaim > 0 ? static_cast<float>(n) / static_cast<float>(_maxChestToClaim) : 0.0f;
  if (_progressBar) _progressBar->SetFillAmount(fill);
  if (_progressText) _progressText->SetText(fmt::format("{}/{}", n, _maxChestToClaim));
}

}  // namespace OrvaneTeam
