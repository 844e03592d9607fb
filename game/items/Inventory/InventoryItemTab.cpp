/*
 * Lists the player's stackable goods as tiles with an icon and an amount. CollectItems first
 * gathers the entries into itemInfos, and OnShow then clears the old tiles and copies the sample
 * once per entry, so the order of collection is the order on screen.
 */
#include "items/Inventory/InventoryItemTab.h"

#include <fmt/format.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "items/CurrencyExt.h"
#include "items/Inventory/InventoryItemUI.h"
#include "items/Inventory/TemplateCopies.h"
#include "journey/RewardSystem/RewardIconManager.h"

namespace OrvaneTeam {
namespace {

struct ChestKind {
  EChestType type;
  EChestRarity rarity;
  ChestID id;
};
// Type and rarity select the count in the storage, the id selects the icon, so the three must
// agree in each row. The row order is the tile order.
constexpr ChestKind kChests[] = {{EChestType::character, EChestRarity::normal, ChestID::character_normal_chest},
                                 {EChestType::character, EChestRarity::rare, ChestID::character_rare_chest},
                                 {EChestType::item, EChestRarity::normal, ChestID::item_normal_chest},
                                 {EChestType::item, EChestRarity::rare, ChestID::item_rare_chest}};

}  // namespace

// Starts from an empty list, so repeated calls don't pile up entries. Five hammers, no meat and
// two rare item chests give two entries, shown as "x5" and "x2".
void InventoryItemTab::CollectItems() {
  itemInfos.clear();
  const RewardIconManager* icons = RewardIconManager::GetInstance();
  auto add = [this](std::optional<engine::Sprite> sprite, int amount) {
    if (amount >= 1) itemInfos.emplace_back(std::move(sprite), amount);
  };
  add(icons ? icons->GetRewardSprite(RewardType::Hammer) : std::nullopt, CurrencyExt::Amount(CurrencyId::hammer));
  add(icons ? icons->GetRewardSprite(RewardType::Meat) : std::nullopt, CurrencyExt::Amount(CurrencyId::meat));
  // Hammers and meat come from CurrencyExt and are already in the list, so missing storage leaves
  // out just the chests.
  if (!PlayerData::storageData) return;
  for (const ChestKind& chest : kChests)
    add(icons ? icons->GetChestIcon(chest.id) : std::nullopt, PlayerData::storageData->CountChest(chest.type, chest.rarity));
}

void InventoryItemTab::OnShow() {
  CollectItems();
  InventoryItemUI* sample = _itemSample.get();
  if (sample == nullptr) return;
  ClearCopies(sample->gameObject());
  for (const auto& [sprite, amount] : itemInfos) {
    engine::GameObject* copy = AddCopy(sample->gameObject());
    auto* tile = copy != nullptr ? copy->GetComponent<InventoryItemUI>() : nullptr;
    if (tile == nullptr) return;
    if (tile->_icon) tile->_icon->SetSprite(sprite);
    if (tile->_text) tile->_text->SetText(fmt::format("x{}", amount));
  }
}

}  // namespace OrvaneTeam
