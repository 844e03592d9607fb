/*
 * Draws an equipment slot from a slot entry. Setup switches the icon and the level on or off at
 * once, then starts an icon request whose callback, Fill, writes the sprite, the rarity frame and
 * the level text together. An entry that names no item gets no request and is reset to the Common
 * frame. SetupAll runs this for a whole hero slot.
 */
#include "home/Heroes/Gear/GearSlotFrame.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace OrvaneTeam {

void GearSlotFrame::SetFrame(ItemRarities rarity) {
  if (!imgGearFrame) return;
  const GearFrame* frame = gearFrameData ? gearFrameData->GetFrameByRarity(rarity) : nullptr;
  if (frame != nullptr) {
    imgGearFrame->SetSprite(std::string_view(frame->frame));
  } else {
    imgGearFrame->SetSprite(std::nullopt);
  }
}

PlayerHeroSlotItemData GearSlotFrame::EntryOf(const PlayerItemData& item) {
  PlayerHeroSlotItemData entry;
  entry.userItemId = item.userItemId;
  entry.configId = item.ItemId;
  entry.slotItemLevel = item.level;
  entry.rarity = item.rarity;
  return entry;
}

void GearSlotFrame::SetupAll(const std::array<engine::Ref<GearSlotFrame>, 6>& frames, const PlayerHeroSlotData& slot) {
  for (ItemTypes kind : engine::EnumValues<ItemTypes>()) {
    // The kind's value is the array index, so the values of ItemTypes must stay within 0 to 5.
    GearSlotFrame* frame = frames[static_cast<std::size_t>(kind)].get();
    if (frame == nullptr) continue;
    const PlayerHeroSlotItemData* entry = slot.equipmentSlots.TryGet(kind);
    frame->Setup(entry ? *entry : PlayerHeroSlotItemData{}, false);
  }
}

void GearSlotFrame::Setup(const PlayerHeroSlotItemData& entry, bool isHideLevel) {
  const bool named = Names(entry);
  if (imgGearIcon) imgGearIcon->gameObject().SetActive(named);
  if (txtGearLevel) txtGearLevel->gameObject().SetActive(named && !isHideLevel);
  if (!named) {
    // An empty slot never keeps the icon of what it wore before.
    if (imgGearIcon) imgGearIcon->SetSprite(std::nullopt);
    // A request still out for the previous item could otherwise fill the emptied slot.
    _icon.Cancel();
    SetFrame(ItemRarities::Common);
    return;
  }
  engine::Ref<GearSlotFrame> self(this);
  // Until the callback runs, the frame and the level text stay as they were last drawn.
  _icon.Start(*this, *entry.configId, entry.rarity, [self, entry](const std::optional<engine::Sprite>& icon) {
    if (GearSlotFrame* frame = self.get()) frame->Fill(entry, icon);
  });
}

void GearSlotFrame::Fill(const PlayerHeroSlotItemData& entry, const std::optional<engine::Sprite>& icon) {
  // A missing icon clears the old sprite, but the frame and the level are still drawn.
  if (!icon) engine::Debug::LogWarning("Failed to load sprite from AssetReference.");
  if (imgGearIcon) imgGearIcon->SetSprite(icon);
  SetFrame(entry.rarity);
  if (txtGearLevel) txtGearLevel->SetText("Lv." + std::to_string(entry.slotItemLevel));
}

}  // namespace OrvaneTeam
