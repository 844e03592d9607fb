#pragma once
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "items/ItemGenerationConfig.h"
#include "items/PlayerItemData.h"

namespace OrvaneTeam {

// Makes gear items on the device from its three data assets. Registers itself with ItemExt when created.
class ItemSystem : public engine::Behaviour {
 public:
  GameItemConfig gameItemConfig;
  ItemStatNameConfig itemStatNameConfig;
  RarityStatConfig rarityStatConfig;

  void Awake() override;
  void OnDestroy() override;

  // Reads the three assets ("GameItemConfig", "ItemStatNameConfig", "RarityStatConfig") from the content store.
  void LoadConfigFromContent();

  // The first catalogue entry of the kind, with a new id; none without a rarity config or such an entry.
  std::optional<PlayerItemData> GenerateItem(ItemTypes itemType, ItemRarities rarity);
  PlayerItemData CreateItem(const ItemRarityConfigData& rarityConfig, const ItemData& itemData);

  // A random GUID in its 36-character lower-case form.
  static std::string NewGuid();
};

}  // namespace OrvaneTeam
