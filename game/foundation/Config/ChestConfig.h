#pragma once
// The shop's chest and pack assets.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/Sprite.h"
#include "engine/json/Json.h"
#include "foundation/Config/RewardData.h"
#include "items/ItemEnums.h"

namespace OrvaneTeam {

enum class ChestKey : int32_t { Item = 0, Character = 1, Currency = 2, Currency_Hammer = 3, Currency_Meat = 4 };
ENGINE_ENUM(ChestKey, Item, Character, Currency, Currency_Hammer, Currency_Meat)

struct ChestSubRateConfig {
  ChestKey _key = ChestKey::Item;
  float _weight = 0.0f;
  float _value = 0.0f;
  ChestKey Key() const { return _key; }
  float Weight() const { return _weight; }
  float Value() const { return _value; }
};
ENGINE_JSON(ChestSubRateConfig, _key, _weight, _value)

struct ChestRateConfig {
  ChestKey _key = ChestKey::Item;
  float _weight = 0.0f;
  float _value = 0.0f;
  std::vector<ChestSubRateConfig> _subRates;
  ChestKey Key() const { return _key; }
  float Weight() const { return _weight; }
  float Value() const { return _value; }
  const std::vector<ChestSubRateConfig>& SubRates() const { return _subRates; }
};
ENGINE_JSON(ChestRateConfig, _key, _weight, _value, _subRates)

// A chest's weighted two-level content table.
struct ChestConfig {
  OrvaneTeam::ChestID _chestID = OrvaneTeam::ChestID::item_rare_chest;
  EChestType _chestType = EChestType::character;
  EChestRarity _chestRarity = EChestRarity::normal;
  std::vector<ChestRateConfig> _rates;

  OrvaneTeam::ChestID ChestID() const { return _chestID; }
  EChestType ChestType() const { return _chestType; }
  EChestRarity ChestRarity() const { return _chestRarity; }

  // A weighted pick of a rate entry, then of its sub-rates when it has any; none when nothing can be picked.
  std::optional<std::pair<ChestKey, float>> GetRandomReward() const;
  // A weighted index (r in [0, total]; the first index whose weight covers r). Entries of weight 0 or less are
  // never picked; -1 for an empty list or one without a positive weight.
  static int RandomElementWithWeight(const std::vector<float>& weights);
  // The same with r given (tests).
  static int ElementWithWeight(const std::vector<float>& weights, float r);
};
ENGINE_JSON(ChestConfig, _chestID, _chestType, _chestRarity, _rates)

struct ChestsConfig {
  ChestConfig _equipmentRareChest;
  ChestConfig _equipmentNormalChest;
  ChestConfig _characterRareChest;
  ChestConfig _characterNormalChest;
};
ENGINE_JSON(ChestsConfig, _equipmentRareChest, _equipmentNormalChest, _characterRareChest, _characterNormalChest)

struct ShopRewardConfig {
  RewardType _shopRewardID = RewardType::Exp;
  float _amount = 0.0f;
  RewardType ShopRewardID() const { return _shopRewardID; }
  float Amount() const { return _amount; }
};
ENGINE_JSON(ShopRewardConfig, _shopRewardID, _amount)

// One tile of the shop's daily tab. The pack identifier is the server's pack id (its member name there);
// empty when not set.
struct IAPDailyPackConfig {
  std::string _name;
  std::string _description;
  bool _isFree = false;
  std::string _iapPackageID;
  std::vector<ShopRewardConfig> _shopRewards;
  const std::string& Name() const { return _name; }
  const std::string& Description() const { return _description; }
  bool IsFree() const { return _isFree; }
  const std::string& IapPackageID() const { return _iapPackageID; }
  const std::vector<ShopRewardConfig>& ShopRewards() const { return _shopRewards; }
};
ENGINE_JSON(IAPDailyPackConfig, _name, _description, _isFree, _iapPackageID, _shopRewards)

struct IAPDailysPackConfig {
  std::vector<IAPDailyPackConfig> _packs;
  const std::vector<IAPDailyPackConfig>& Packs() const { return _packs; }
};
ENGINE_JSON(IAPDailysPackConfig, _packs)

struct GuildPackConfig {
  std::string pack_id;
  std::string localization_pack_id;
  std::string packIcon;  // sprite key
};
ENGINE_JSON(GuildPackConfig, pack_id, localization_pack_id, packIcon)

struct IAPGuildPacksConfig {
  std::vector<GuildPackConfig> lsDailyPack;
  std::vector<GuildPackConfig> lsWeeklyPack;
  // The icon of the first entry with that id in the daily or weekly list; none when no entry matches.
  std::optional<engine::Sprite> GetPackIcon(const std::string& packId, bool isDailyPack) const;
  const GuildPackConfig* FindPack(const std::string& packId, bool isDailyPack) const;
};
ENGINE_JSON(IAPGuildPacksConfig, lsDailyPack, lsWeeklyPack)

}  // namespace OrvaneTeam
