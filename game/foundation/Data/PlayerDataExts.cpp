/*
 * Completes a player state with missing wallet entries and a starting roster, applies server
 * rewards, and answers a few queries. InitPlayerCurrencies and InitPlayerChars keep existing
 * entries, so repeating them adds no duplicates. AddReward works on PlayerData::storageData rather
 * than on a passed state: where a reward is named by configId it turns that text into an enum
 * member first, then raises the matching count.
 */
#include "foundation/Data/PlayerDataExts.h"

#include <fmt/format.h>

#include "engine/log/Debug.h"
#include "foundation/Config/EventRunningData.h"
#include "foundation/Config/GameData.h"
#include "foundation/Parsers/JsonParser.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Utils/SaturatingInt.h"
#include "home/HeroSlot/HeroSlotExt.h"
#include "items/CurrencyExt.h"
#include "items/Forge/ForgeHelper.h"
#include "items/ItemExt.h"

namespace OrvaneTeam {

namespace {

// The member of E that a server configId names; a name that is not a member is reported, never guessed.
template <class E>
bool ParseConfigId(const ServerItem& item, E& out) {
  if (engine::FindEnumByName(item.configId, out, false)) return true;
  engine::Debug::LogWarning(fmt::format("AddReward: unknown configId '{}' for a reward of type {}; skipped",
                                        item.configId, engine::EnumToString(item.type)));
  return false;
}

// The stone entry of the inventory gains the amount; nothing when the inventory holds no such stone.
void EarnStone(PlayerStorageDataEntity& state, EStoneType stone, int32_t amount) {
  // Stones are inventory entries matched by type and by the enumerator's name, so the entry's
  // configId must equal that name exactly. Only the first match gains the amount.
  const std::string_view id = engine::EnumName(stone);
  for (auto& entry : state.userItems) {
    if (entry.type == ServerItemType::stone && entry.configId == id) {
      entry.amount += amount;
      return;
    }
  }
}

}  // namespace

void PlayerDataExts::InitPlayerCurrencies(PlayerStorageDataEntity* state) {
  if (!state) {
    engine::Debug::Log("Player storage data entity is null...");
    return;
  }
  for (const auto& [id, config] : GameData::listCurrencies) {
    bool present = false;
    for (const auto& entry : state->currencies) present = present || entry.id == id;
    if (present) continue;
    engine::Debug::Log(fmt::format("Add new currency id: {}", engine::EnumToString(id)));
    state->currencies.push_back(PlayerCurrency{id, Currency()});
  }
  for (const auto& entry : state->currencies)
    engine::Debug::Log(fmt::format("currencies: {} {}", engine::EnumToString(entry.id), entry.amount.ToString()));
}

// characterName alone decides whether the hero is already owned. The id texts and type of the new
// record keep their defaults, so heroes have to be looked up by name.
void PlayerDataExts::AddNewCharacter(PlayerStorageDataEntity& state, CharacterName name) {
  for (const auto& hero : state.ownedCharacters)
    if (hero.characterName == name) return;
  PlayerCharacter hero;
  hero.characterName = name;
  hero.star = 0;
  state.ownedCharacters.push_back(std::move(hero));
}

// The first seven-day event in the list decides; data that does not parse counts as no reward. Six
// claimed days with the last claim yesterday give true, seven claimed days give false whatever the
// date.
bool PlayerDataExts::HaveLogin7DaysRewardAvailable(const PlayerStorageDataEntity* /*state*/) {
  for (const auto& event : EventRunningData::ListEvent) {
    if (event.eventType() != EventData::EventTypes::event_sevenday) continue;
    JsonParser parser;
    EventLogin7Days login;
    if (!parser.TryParse(event.data, login)) return false;
    const bool claimedToday = event.lastClaimTime.Date() == engine::DateTime::UtcNow().Date();
    return !claimedToday && login.claimedDays.size() < 7;
  }
  return false;
}

void PlayerDataExts::AddReward(const std::vector<ServerItem>& items) {
  auto& state = PlayerData::storageData;
  if (!state) return;
  for (const auto& item : items) {
    switch (item.type) {
      case ServerItemType::currency: {
        CurrencyId id{};
        if (ParseConfigId(item, id)) CurrencyExt::Earn(id, item.amount);
        break;
      }
      case ServerItemType::equipment: {
        if (auto generated = ItemExt::GenerateItem(ItemRarities::Common)) {
          // The id is copied before the item is moved into the map. An item already stored under
          // that id is replaced.
          const std::string key = generated->userItemId;
          state->listPlayerItems.insert_or_assign(key, std::move(*generated));
        }
        break;
      }
      case ServerItemType::chest: {
        ChestID id{};
        // The name is parsed before the shop is tested, so a bad configId is reported even without
        // a shop; a missing shop drops the reward without a message.
        if (ParseConfigId(item, id) && state->shop) state->shop->EarnChest(id, item.amount);
        break;
      }
      case ServerItemType::ticket: {
        DungeonType type{};
        if (ParseConfigId(item, type) && state->dungeon) state->dungeon->GetMode(type).EarnTicket(item.amount);
        break;
      }
      case ServerItemType::universalHeroShard: break;
      case ServerItemType::energy: state->Energy = SaturatingAdd(state->Energy, item.amount); break;
      case ServerItemType::stone: {
        EStoneType stone{};
        if (ParseConfigId(item, stone)) {
          EarnStone(*state, stone, item.amount);
          // An open forge view follows the count.
          ForgeHelper::onStoneChanged().Invoke();
        }
        break;
      }
      default:
        engine::Debug::LogWarning(
            fmt::format("AddReward: unknown reward type {}; skipped", engine::EnumToString(item.type)));
        break;
    }
  }
}

void PlayerDataExts::InitPlayerChars(PlayerStorageDataEntity* state) {
  if (!state) {
    engine::Debug::LogError("playerStorageDataEntity is NULL!");
    return;
  }
  // A state that already owns a hero is left alone, which also keeps the slot calls below from
  // overwriting its formation.
  if (!state->ownedCharacters.empty()) return;
  for (const auto name : {CharacterName::Cat, CharacterName::Rabbit, CharacterName::FennecFox, CharacterName::Shiba,
                          CharacterName::Hamster, CharacterName::Panda, CharacterName::Penguin, CharacterName::Tiger,
                          CharacterName::Cheetah, CharacterName::Pig, CharacterName::Monkey, CharacterName::Goat,
                          CharacterName::Hedgehog})
    AddNewCharacter(*state, name);
  HeroSlotExt::SetHeroToSlot(CharacterName::Cat, FormationSlots::Slot01);
  HeroSlotExt::SetHeroToSlot(CharacterName::Rabbit, FormationSlots::Slot02);
  HeroSlotExt::SetHeroToSlot(CharacterName::FennecFox, FormationSlots::Slot03);
}

// The pointer refers to the entry inside state.items, so it must not be kept across a change to
// that list, such as InitPlayerItems erasing entries. With duplicate ids the first one wins.
bool PlayerDataExts::GetPlayerItem(PlayerStorageDataEntity& state, const std::string& itemId, PlayerItems*& item) {
  for (auto& entry : state.items) {
    if (entry.item_id == itemId) {
      item = &entry;
      return true;
    }
  }
  item = nullptr;
  engine::Debug::LogError("Cant find item id: " + itemId);
  return false;
}

// Fractions of a second are cut off, so 0.9 seconds counts as 0 and, like a time already past,
// yields Currency().
Currency PlayerDataExts::CalculateCurrencyByTime(engine::DateTime timeBuildDone) {
  const auto span = timeBuildDone - PlayerData::TimeNow();
  return CalculateCurrencyByTime(static_cast<int>(span.Ticks() / engine::TimeSpan::TicksPerSecond));
}

Currency PlayerDataExts::CalculateCurrencyByTime(int totalSeconds) {
  if (totalSeconds <= 0) return Currency();
  // About one unit per 30 seconds, cut to a whole number, plus one: 10 seconds give 1, 45 seconds
  // give 1.5, cut to 1, and so 2.
  const float units = static_cast<float>(totalSeconds) * 0.033333335f;
  return Currency(static_cast<int64_t>(units) + 1);
}

void PlayerDataService::InitMapData(FillDataModes /*mode*/) {}

void PlayerDataService::InitPlayerItems() {
  auto& state = PlayerData::storageData;
  if (!state) return;
  auto& items = state->items;
  // Runs from the back so that an erase shifts only entries already checked. The index is tested
  // before it is decremented, so the body sees size - 1 down to 0 and an empty list skips the
  // loop.
  for (size_t i = items.size(); i-- > 0;) {
    if (items[i].item_id.empty()) items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace OrvaneTeam
