/*
 * Rebuilds the hero tab from the player's stored characters each time the tab is shown, copying a
 * sample tile for each entry. Earlier copies are cleared first, even when no player data is
 * loaded, so the tab is then empty.
 */
#include "items/Inventory/InventoryCharacterTab.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "items/Inventory/InventoryCharacterUI.h"
#include "items/Inventory/TemplateCopies.h"
#include "journey/RewardSystem/RewardIconManager.h"

namespace OrvaneTeam {

void InventoryCharacterTab::OnShow() {
  InventoryCharacterUI* sample = _characterSample.get();
  if (sample == nullptr) return;
  ClearCopies(sample->gameObject());
  if (!PlayerData::storageData) return;
  const RewardIconManager* icons = RewardIconManager::GetInstance();
  for (const PlayerCharacter& hero : PlayerData::storageData->ownedCharacters) {
    engine::GameObject* copy = AddCopy(sample->gameObject());
    auto* tile = copy != nullptr ? copy->GetComponent<InventoryCharacterUI>() : nullptr;
    if (tile == nullptr) return;
    if (tile->_icon) tile->_icon->SetSprite(icons != nullptr ? icons->GetHeroIcon(hero.characterName) : std::nullopt);
    // Shard entries are labelled with their count and the others with the hero's name: 12 shards
    // read "12", without the name.
    if (tile->_text)
      tile->_text->SetText(hero.type == ShardType::Shard ? std::to_string(hero.shardCount)
                                                             : std::string(engine::EnumToString(hero.characterName)));
  }
}

}  // namespace OrvaneTeam
