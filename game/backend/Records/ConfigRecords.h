#pragma once
// The server's game configuration (the `config` of "api/pallowin/game/init").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "combat/SkillSystem/Ability.h"
#include "engine/json/Json.h"
#include "foundation/Config/JourneyConfigEntity.h"
#include "foundation/Data/EventDataJson.h"
#include "foundation/Data/JourneyWrapper.h"
#include "foundation/Data/OrderedMap.h"
#include "foundation/Data/QuestsConfig.h"
#include "foundation/Talent/TalentTreeWrapper.h"
#include "items/ItemConfigWrapper.h"
#include "items/ItemEnums.h"
#include "items/ItemGenerationConfig.h"
#include "items/ServerItem.h"

struct EnvironmentDataWrapper {
  std::string id;
  std::string name;
  std::string text;
};
ENGINE_JSON(EnvironmentDataWrapper, id, name, text)

struct IdleRewardItemConfig {
  int32_t baseReward = 0;
  int32_t stageRequire = 0;
  double rewardPerStageMin = 0;
  double rewardPerStageMax = 0;
};
ENGINE_JSON(IdleRewardItemConfig, baseReward, stageRequire, rewardPerStageMin, rewardPerStageMax)

struct StarRewardConfig {
  int32_t starCount = 0;
  int32_t stageRequire = 0;
};
ENGINE_JSON(StarRewardConfig, starCount, stageRequire)

struct GameIdleRewardConfig {
  std::optional<IdleRewardItemConfig> goldReward;
  std::optional<IdleRewardItemConfig> gemReward;
  std::optional<IdleRewardItemConfig> meatReward;
  std::optional<IdleRewardItemConfig> hammerReward;
  std::optional<IdleRewardItemConfig> universalHeroShardReward;
  std::vector<StarRewardConfig> starAppear;
};
ENGINE_JSON(GameIdleRewardConfig, goldReward, gemReward, meatReward, hammerReward, universalHeroShardReward,
            starAppear)

// One guild shop entry. The keys are written with capitals; lower-case keys fill them too.
struct GuildShopItemData {
  std::string Id;
  std::optional<OrvaneTeam::ServerItem> Item;
  int32_t maxAmountToBuy = 0;
  uint32_t price = 0;
};
ENGINE_JSON(GuildShopItemData, Id, Item, maxAmountToBuy, price)

struct GuildShopData {
  std::vector<GuildShopItemData> dailyItems;
  std::vector<GuildShopItemData> weeklyItems;
};
ENGINE_JSON(GuildShopData, dailyItems, weeklyItems)

struct EquipmentCleanStatStoneData {
  std::string id;
  std::string name;
  std::string description;
  OrvaneTeam::EStoneType type = OrvaneTeam::EStoneType::blue_stone;
};
ENGINE_JSON(EquipmentCleanStatStoneData, id, name, description, type)

namespace OrvaneTeam {
// The journeys of the three dungeons; an absent one reads as an empty journey, never as none.
struct DungeonConfig {
  JourneyConfigEntity treasureDungeon;
  JourneyConfigEntity forgeDungeon;
  JourneyConfigEntity creepyDungeon;
};
ENGINE_JSON(DungeonConfig, treasureDungeon, forgeDungeon, creepyDungeon)
}  // namespace OrvaneTeam

// The server's game configuration; every member is none until the server's record is read. `skills` holds the
// abilities' base records: each entry is read as a plain Ability whatever kind it names, so a skill kind this
// client does not know never makes the configuration unreadable.
struct InitUserConfigWrapper {
  std::optional<std::vector<OrvaneTeam::Encounter>> encounters;
  std::optional<std::vector<OrvaneTeam::RandTextsEventList>> encounterTypes;
  std::optional<std::vector<EnvironmentDataWrapper>> environments;
  std::optional<std::vector<OrvaneTeam::EventList>> events;
  std::optional<std::vector<OrvaneTeam::ItemConfigWrapper>> items;
  std::optional<std::vector<OrvaneTeam::JourneyWrapper>> journey;
  std::optional<std::vector<OrvaneTeam::ItemRarityConfigData>> rarities;
  std::optional<std::vector<OrvaneTeam::Ability>> skills;
  std::optional<std::vector<OrvaneTeam::TalentTreeWrapper>> talentTrees;
  std::optional<std::vector<OrvaneTeam::PlayerCurrencyWrapper>> currencies;
  std::optional<OrvaneTeam::QuestsConfig> quests;
  std::optional<GameIdleRewardConfig> gameIdleReward;
  std::optional<GuildShopData> shopGuild;
  std::optional<OrvaneTeam::DungeonConfig> dungeonConfig;
  std::optional<OrvaneTeam::OrderedMap<std::string, EquipmentCleanStatStoneData>> stoneConfig;
};
ENGINE_JSON(InitUserConfigWrapper, encounters, encounterTypes, environments, events, items, journey, rarities, skills,
            talentTrees, currencies, quests, gameIdleReward, shopGuild, dungeonConfig, stoneConfig)
