#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "items/ItemEnums.h"

namespace OrvaneTeam {

// A gear stat's icon; `icon` is a sprite key of the content store.
struct ItemStatIcon {
  ItemStatTypes itemStatType = ItemStatTypes::Attack;
  std::string icon;
};
ENGINE_JSON(ItemStatIcon, itemStatType, icon)

struct ItemMainStatIcon {
  static constexpr const char* kAssetKey = "ItemMainStatIcon";

  std::vector<ItemStatIcon> iconDatas;

  const ItemStatIcon* GetIconByStatType(ItemStatTypes statType) const;
  static std::optional<ItemMainStatIcon> ReadFromContent();
};
ENGINE_JSON(ItemMainStatIcon, iconDatas)

}  // namespace OrvaneTeam
