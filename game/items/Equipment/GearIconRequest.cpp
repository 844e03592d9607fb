/*
 * Each request takes a new number from a shared counter, then fills from the cache at once or
 * starts a load that fills only if its number is still the latest.
 */
#include "items/Equipment/GearIconRequest.h"

#include "engine/core/Behaviour.h"
#include "engine/time/Task.h"
#include "foundation/Config/GameData.h"
#include "items/ItemExt.h"

namespace OrvaneTeam {

namespace {
engine::Task<void> LoadThenFill(engine::Behaviour& host, std::shared_ptr<uint64_t> latest, uint64_t id,
                                std::string itemId, ItemRarities rarity, GearIconRequest::Fill fill) {
  std::optional<engine::Sprite> icon = co_await ItemExt::LoadGearIcon(itemId, rarity);
  (void)host;  // binds the load to the widget's life
  if (*latest == id && fill) fill(icon);
}
}  // namespace

void GearIconRequest::Start(engine::Behaviour& host, const std::string& itemId, ItemRarities rarity, Fill fill) {
  // Counted even for a cached icon: with load 1 on its way, this makes 2, and load 1 then finds 2
  // and fills nothing.
  const uint64_t id = ++*_latest;
  if (const engine::Sprite* cached = GameData::cachedGearSprites.TryGet(ItemExt::GearIconKey(itemId, rarity))) {
    if (fill) fill(*cached);
    return;
  }
  engine::Forget(LoadThenFill(host, _latest, id, itemId, rarity, std::move(fill)));
}

}  // namespace OrvaneTeam
