#pragma once
#include <optional>
#include <string>

#include "backend/Records/ConfigRecords.h"
#include "engine/core/Event.h"
#include "items/ItemEnums.h"
#include "items/PlayerItemData.h"

namespace OrvaneTeam {

// The stone counts for the rest of the game. Counts are read from and written to the live inventory
// (`userItems` of the player state), so a spend or credit made after an inventory download is never lost.
class ForgeHelper {
 public:
  using StoneConfigs = OrderedMap<std::string, ::EquipmentCleanStatStoneData>;

  // Binds the stone configuration downloaded at sign-in.
  static void Init();
  // The first configuration of the stone, in the map's order; none when the stone has no entry.
  static std::optional<::EquipmentCleanStatStoneData> Config(EStoneType stone);
  // The amount of the stone's inventory entry; 0 without a configuration, an inventory or an entry.
  static int Amount(EStoneType stone);
  // The stone's entry gains `amount` (negative to spend, never below 0) and onStoneChanged is raised; nothing
  // happens without an entry.
  static void Earn(EStoneType stone, int amount);
  // The re-rolled item takes the old one's place in listPlayerItems.
  static void ForgeItem(const PlayerItemData& oldItem, const PlayerItemData& newItem);

  static engine::Event<>& onStoneChanged();
  static const StoneConfigs& stoneConfig() { return stoneConfig_; }

 private:
  static inline StoneConfigs stoneConfig_;
};

}  // namespace OrvaneTeam
