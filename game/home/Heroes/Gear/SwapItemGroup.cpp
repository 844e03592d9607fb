/*
 * Fills the swap list of the gear popup. Setup draws the worn item's frame, name and headline
 * stat, then clears the old option cards and makes one card for each item that Candidates copies
 * out of the player's storage. Options reads the cards back from the container's children, so the
 * container itself is the only record of what is listed.
 */
#include "home/Heroes/Gear/SwapItemGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "home/Heroes/Gear/GearSlotFrame.h"
#include "items/Equipment/EquipmentOption.h"

namespace OrvaneTeam {

std::vector<PlayerItemData> SwapItemGroup::Candidates(ItemTypes kind, const std::string& exceptUserItemId) {
  std::vector<PlayerItemData> list;
  if (!PlayerData::storageData) return list;
  for (const auto& [id, item] : PlayerData::storageData->listPlayerItems)
    if (item.itemType == kind && item.userItemId != exceptUserItemId) list.push_back(item);
  return list;
}

std::vector<EquipmentOption*> SwapItemGroup::Options() const {
  std::vector<EquipmentOption*> cards;
  if (!optionContainer) return cards;
  for (engine::Transform* child : optionContainer->children()) {
    // Setup destroys the old cards and adds new ones in the same call, so a card already marked
    // for destruction may still be a child here and must not be counted.
    if (child->gameObject().IsDestroyRequested()) continue;
    if (auto* card = child->gameObject().GetComponent<EquipmentOption>()) cards.push_back(card);
  }
  return cards;
}

void SwapItemGroup::GoToTop() {
  if (optionScrollRect) optionScrollRect->SetVerticalNormalizedPosition(1.0f);
}

void SwapItemGroup::Setup(ItemTypes kind, const std::optional<PlayerItemData>& item) {
  // Points into the caller's item, so it is good for this call only. It is null both with nothing
  // worn and with an item that has no main stats.
  const ItemStatEntry* headline = item && !item->mainStats.empty() ? &item->mainStats.front() : nullptr;
  if (gearSlotFrame) gearSlotFrame->Setup(item ? GearSlotFrame::EntryOf(*item) : PlayerHeroSlotItemData{}, false);
  if (imgChosenItemMainStatIcon) {
    const ItemStatIcon* icon = headline && itemMainStatIcon ? itemMainStatIcon->GetIconByStatType(headline->statType) : nullptr;
    if (icon != nullptr) {
      imgChosenItemMainStatIcon->SetSprite(std::string_view(icon->icon));
    } else {
      imgChosenItemMainStatIcon->SetSprite(std::nullopt);
    }
    imgChosenItemMainStatIcon->gameObject().SetActive(item.has_value());
  }
  if (txtChosenItemName) {
    txtChosenItemName->SetText(item ? item->itemName : "");
    txtChosenItemName->gameObject().SetActive(item.has_value());
  }
  // An item without a main stat shows no headline stat.
  if (txtChosenItemMainStatName) {
    txtChosenItemMainStatName->SetText(headline ? EquipmentOption::StatsAbbreviate(headline->statType) : "");
    txtChosenItemMainStatName->gameObject().SetActive(item.has_value());
  }
  if (txtChosenItemMainStatValue) {
    txtChosenItemMainStatValue->SetText(headline ? EquipmentOption::FormatStatValue(headline->statValue) : "");
    txtChosenItemMainStatValue->gameObject().SetActive(item.has_value());
  }

  if (!optionContainer) return;
  // Clearing comes before the template check, so without a template the list ends up empty instead
  // of showing cards of another kind.
  for (engine::Transform* child : optionContainer->children()) engine::Object::Destroy(&child->gameObject());
  if (!equipmentOptionTemplate) return;
  for (const PlayerItemData& candidate : Candidates(kind, item ? item->userItemId : std::string())) {
    EquipmentOption* card = engine::Instantiate(equipmentOptionTemplate.get(), optionContainer.get());
    if (card == nullptr) continue;
    // Switched on by hand, so the template may stay inactive.
    card->gameObject().SetActive(true);
    card->Setup(candidate, formationSlot);
  }
}

}  // namespace OrvaneTeam
