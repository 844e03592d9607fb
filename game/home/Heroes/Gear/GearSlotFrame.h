#pragma once
#include <array>
#include <optional>

#include "engine/core/Behaviour.h"
#include "home/HeroSlot/PlayerHeroSlotData.h"
#include "items/Equipment/GearIconRequest.h"
#include "items/PlayerItemData.h"
#include "journey/Catalogue/GearFrameData.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

// One equipment slot's look: the worn item's icon, its rarity frame and its level. The icons come from the
// registered item system's catalogue through the gear icon cache.
class GearSlotFrame : public engine::Behaviour {
 public:
  std::optional<GearFrameData> gearFrameData;
  engine::Ref<engine::Image> imgGearFrame, imgGearIcon;
  engine::Ref<engine::Text> txtGearLevel;

  void Setup(const PlayerHeroSlotItemData& entry, bool isHideLevel);

  // An entry names an item only with a config id.
  static bool Names(const PlayerHeroSlotItemData& entry) { return entry.configId && !entry.configId->empty(); }
  // The slot entry that shows an owned item.
  static PlayerHeroSlotItemData EntryOf(const PlayerItemData& item);
  // One frame per equipment kind (by ItemTypes value), each set up with the slot's entry of that kind (level
  // shown), or the empty entry.
  static void SetupAll(const std::array<engine::Ref<GearSlotFrame>, 6>& frames, const PlayerHeroSlotData& slot);

 private:
  void Fill(const PlayerHeroSlotItemData& entry, const std::optional<engine::Sprite>& icon);
  void SetFrame(ItemRarities rarity);

  GearIconRequest _icon;
};

}  // namespace OrvaneTeam
