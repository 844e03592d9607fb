#pragma once
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "foundation/Data/IDataLoader.h"
#include "items/EquipmentContainer.h"
#include "items/ItemGenerationConfig.h"
#include "items/PlayerItemData.h"

namespace OrvaneTeam {

// Makes gear items on the device from its three data assets and holds the gear catalogue that gives owned
// gear its icons. Registers itself with ItemExt when created.
class ItemSystem : public engine::Behaviour, public IDataLoaded {
 public:
  GameItemConfig gameItemConfig;
  ItemStatNameConfig itemStatNameConfig;
  RarityStatConfig rarityStatConfig;
  EquipmentContainer equipmentContainer;

  void Awake() override;
  void OnDestroy() override;
  // After the start-up loaders: reads the gear catalogue ("EquipmentContainer") unless one is set.
  void OnLoaded() override;

  // Reads the three assets ("GameItemConfig", "ItemStatNameConfig", "RarityStatConfig") from the content store.
  void LoadConfigFromContent();

  // The first catalogue entry of the kind, with a new id; none without a rarity config or such an entry.
  std::optional<PlayerItemData> GenerateItem(ItemTypes itemType, ItemRarities rarity);
  PlayerItemData CreateItem(const ItemRarityConfigData& rarityConfig, const ItemData& itemData);

  // A random GUID in its 36-character lower-case form.
  static std::string NewGuid();
};

}  // namespace OrvaneTeam
