#pragma once
#include "items/Shop/ShopChestUI.h"

namespace OrvaneTeam {

// The free single opening as the shop information reports it for the tile's kind; claiming it takes one off
// the local chest counter. The four concrete tiles differ only in their chest configuration.
class ShopChestTile : public ShopChestUI {
 public:
  bool IsX1FreeNow() override;
  void OnClaimX1Free() override;
};

class EquipmentRareChestUI final : public ShopChestTile {};
class EquipmentNormalChestUI final : public ShopChestTile {};
class CharacterRareChestUI final : public ShopChestTile {};
class CharacterNormalChestUI final : public ShopChestTile {};

}  // namespace OrvaneTeam
