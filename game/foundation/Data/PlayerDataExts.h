#pragma once
#include <string>
#include <vector>

#include "foundation/Currency/Currency.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "items/ServerItem.h"

namespace OrvaneTeam {

// Completes and changes the player state: wallet entries, heroes, granted rewards.
class PlayerDataExts {
 public:
  // A zero wallet entry for every configured currency the state lacks, in table order.
  static void InitPlayerCurrencies(PlayerStorageDataEntity* state);
  static void AddNewCharacter(PlayerStorageDataEntity& state, CharacterName name);
  // The 7-day login event is running, was last claimed on another UTC day and has fewer than 7 claimed days.
  static bool HaveLogin7DaysRewardAvailable(const PlayerStorageDataEntity* state);
  // Applies the server's reward items to the live state. An item whose configId names no member of its
  // enumeration is skipped with a warning.
  static void AddReward(const std::vector<ServerItem>& items);
  static void InitPlayerChars(PlayerStorageDataEntity* state);
  static bool GetPlayerItem(PlayerStorageDataEntity& state, const std::string& itemId, PlayerItems*& item);
  static Currency CalculateCurrencyByTime(engine::DateTime timeBuildDone);
  static Currency CalculateCurrencyByTime(int totalSeconds);
};

// Two maintenance operations on the live state.
class PlayerDataService {
 public:
  enum class FillDataModes : int32_t { None = 0, Starter = 1, FullMap = 2 };
  static void InitMapData(FillDataModes mode);
  // Drops items whose item_id is empty.
  static void InitPlayerItems();
};

}  // namespace OrvaneTeam
