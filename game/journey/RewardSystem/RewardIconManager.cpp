/*
 * Supplies icons for rewards, items, currencies and other kinds, or nothing when there is none.
 * Start launches asynchronous loads for the reward kinds and for the gear the player owns; reward
 * sprites land in two maps as they arrive, so an early lookup may come back empty. Other icons are
 * searched by name in sprite lists. GetServerItemIcon ties these together by choosing a lookup
 * from the item's type.
 */
#include "journey/RewardSystem/RewardIconManager.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/log/Debug.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Loaders/DataLoader.h"
#include "items/EquipmentContainer.h"
#include "items/ItemExt.h"
#include "items/ServerItem.h"

namespace OrvaneTeam {
namespace {

std::string Lower(std::string s) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The key is taken by value: the coroutine outlives the call that started it, and a reference to
// the caller's temporary string would dangle after the first suspension.
engine::Task<void> LoadInto(engine::Ref<RewardIconManager> self, std::string key, RewardType type, bool eventIcon) {
  DataDownloadInfo<engine::Sprite> sprite = co_await DataLoader::LoadAssetAsync<engine::Sprite>(key);
  // The manager may be destroyed while the load is pending, so it is fetched from the Ref only
  // after the wait, and the result is dropped if it is gone.
  RewardIconManager* manager = self.get();
  if (manager == nullptr) co_return;
  if (!sprite.IsSuccess()) {
    engine::Debug::LogError("Failed to preload sprite: " + key);
    co_return;
  }
  (eventIcon ? manager->rewardEventIcons : manager->rewardIcons)[type] = sprite.ResultData;
}

constexpr const char* kGearIconLoadFailed = "Failed to load sprite from AssetReference.";

engine::Task<void> PreloadGearIcon(std::string key, std::string spriteKey) {
  std::optional<engine::Sprite> sprite = co_await ItemExt::LoadAndCacheGearIcon(std::move(key), std::move(spriteKey));
  if (!sprite) engine::Debug::LogError(kGearIconLoadFailed);
}

template <class E>
E ParseOr(const std::string& text, E fallback) {
  E value = fallback;
  // Returning fallback explicitly means the result does not depend on what a failed parse leaves
  // in value.
  return engine::TryParseEnum(text, value) ? value : fallback;
}

}  // namespace

void RewardIconManager::PreloadIcons() {
  for (RewardType type : engine::EnumValues<RewardType>()) {
    const std::string name = engine::EnumToString(type);
    // The enum name serves as the asset key. The loads are not awaited and may finish in any
    // order, which is harmless because they write under different types.
    Forget(LoadInto(this, name, type, false));
    if (std::find(rewardEvents.begin(), rewardEvents.end(), type) != rewardEvents.end())
      Forget(LoadInto(this, "EventIcon_" + name, type, true));
  }
}

void RewardIconManager::Start() {
  // A container set beforehand is kept. This has to come before PreloadIconsEquipmentContainer,
  // which returns at once without a container.
  if (!equipmentContainer) {
    if (auto catalogue = EquipmentContainer::ReadFromContent())
      equipmentContainer = std::make_shared<const EquipmentContainer>(std::move(*catalogue));
  }
  PreloadIcons();
  PreloadIconsEquipmentContainer();
}

void RewardIconManager::PreloadIconsEquipmentContainer() {
  if (!PlayerData::storageData || !equipmentContainer) return;
  std::set<std::string> started;  // two copies of one item and rarity share one load
  for (const auto& [userItemId, item] : PlayerData::storageData->listPlayerItems) {
    std::string key = ItemExt::GearIconKey(item.ItemId, item.rarity);
    // The cache alone would not stop duplicates, because the first copy's load may still be
    // running when the second copy is reached; started covers that gap. Its insert reports false
    // for a key already met in this pass.
    if (GameData::cachedGearSprites.TryGet(key) || !started.insert(key).second) continue;
    std::string spriteKey = ItemExt::GearIconSpriteKey(*equipmentContainer, item.ItemId, item.rarity);
    // An item outside the catalogue, or without an icon at its rarity, has nothing that could load.
    if (spriteKey.empty()) {
      engine::Debug::LogError(kGearIconLoadFailed);
      continue;
    }
    // The coroutine takes over both strings. The set holds its own copy of key, so moving from it
    // does not disturb the duplicate check.
    Forget(PreloadGearIcon(std::move(key), std::move(spriteKey)));
  }
}

std::optional<engine::Sprite> RewardIconManager::GetRewardSprite(RewardType rewardType) const {
  auto it = rewardIcons.find(rewardType);
  if (it == rewardIcons.end()) return std::nullopt;
  return it->second;
}

std::optional<engine::Sprite> RewardIconManager::GetEventRewardSprite(RewardType rewardType) const {
  // A kind whose event icon was not requested, failed to load or is still loading falls back to
  // its ordinary icon.
  if (auto it = rewardEventIcons.find(rewardType); it != rewardEventIcons.end()) return it->second;
  return GetRewardSprite(rewardType);
}

std::optional<engine::Sprite> RewardIconManager::FindByName(const std::vector<engine::Sprite>& list,
                                                            const std::string& name) {
  // Both sides are lowered, so an enum name finds its sprite whatever capitals either uses; the
  // first match wins.
  const std::string wanted = Lower(name);
  for (const auto& sprite : list)
    if (Lower(sprite.name) == wanted) return sprite;
  return std::nullopt;
}

std::optional<engine::Sprite> RewardIconManager::GetItemIcon(const std::string& itemName) const {
  // An empty name counts as having no item and is not logged as an error.
  if (itemName.empty()) return std::nullopt;
  auto found = FindByName(itemIcons, itemName);
  if (!found) engine::Debug::LogError("Can't find item " + itemName);
  return found;
}

std::optional<engine::Sprite> RewardIconManager::GetCurrencyIcon(CurrencyId currencyId) const {
  // The enumerator's name is the search key, so the list needs a sprite of that name. The chest,
  // ticket and hero lookups work the same way.
  const std::string name = engine::EnumToString(currencyId);
  auto found = FindByName(currencyIcons, name);
  if (!found) engine::Debug::LogError("Can't find currencyId " + name);
  return found;
}

std::optional<engine::Sprite> RewardIconManager::GetChestIcon(ChestID chestID) const {
  const std::string name = engine::EnumToString(chestID);
  auto found = FindByName(chestIcons, name);
  if (!found) engine::Debug::LogError("Can't find chestID " + name);
  return found;
}

std::optional<engine::Sprite> RewardIconManager::GetTicketIcon(DungeonType ticketID) const {
  const std::string name = engine::EnumToString(ticketID);
  auto found = FindByName(ticketIcons, name);
  if (!found) engine::Debug::LogError("Can't find ticketID " + name);
  return found;
}

std::optional<engine::Sprite> RewardIconManager::GetHeroIcon(CharacterName characterName) const {
  const std::string name = engine::EnumToString(characterName);
  auto found = FindByName(heroIcons, name);
  if (!found) engine::Debug::LogError("Can't find characterName " + name);
  return found;
}

std::optional<engine::Sprite> RewardIconManager::GetStoneIcon(const std::string& stoneID) const {
  RewardType type = RewardType::Exp;
  if (!engine::TryParseEnum(stoneID, type, true)) {
    engine::Debug::LogError("Can't find stoneID " + stoneID);
    return std::nullopt;
  }
  // Stone ids are RewardType names, so the icon comes from the preloaded reward maps rather than a
  // list. A valid id whose icon is absent returns nothing without a log entry.
  return GetEventRewardSprite(type);
}

std::optional<engine::Sprite> RewardIconManager::GetServerItemIcon(const ServerItem& item) const {
  switch (item.type) {
    // A configId that names no known value falls back to a default: coin here, item_rare_chest for
    // chests and Treasure for tickets. An unknown currency therefore shows the coin icon.
    case ServerItemType::currency: return GetCurrencyIcon(ParseOr(item.configId, CurrencyId::coin));
    case ServerItemType::equipment: return GetItemIcon(item.configId);
    case ServerItemType::chest: return GetChestIcon(ParseOr(item.configId, ChestID::item_rare_chest));
    case ServerItemType::ticket: return GetTicketIcon(ParseOr(item.configId, DungeonType::Treasure));
    // Energy has a single icon, so configId is not read.
    case ServerItemType::energy: return GetRewardSprite(RewardType::Energy);
    case ServerItemType::stone: return GetStoneIcon(item.configId);
    default: return std::nullopt;
  }
}

}  // namespace OrvaneTeam
