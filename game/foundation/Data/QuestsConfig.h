#pragma once
// The quest part of the server's game configuration (`quests` of the game-init answer). The keys are the
// server's, capitals included; enums travel as numbers.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "items/ServerItem.h"

namespace OrvaneTeam {

// The event a daily quest counts. The three tower keys are 2 + the DungeonType number.
enum class QuestKey : int32_t {
  FirstLogin = 0,
  UseSweep = 1,
  ClearTreasureTower = 2,
  ClearForgeTower = 3,
  ClearCreepyTower = 4,
  ClaimIdleReward = 5,
  OpenHeroChest = 6,
  OpenEquipmentChest = 7,
};
ENGINE_ENUM(QuestKey, FirstLogin, UseSweep, ClearTreasureTower, ClearForgeTower, ClearCreepyTower, ClaimIdleReward,
            OpenHeroChest, OpenEquipmentChest)

// One daily quest: `Id` joins a QuestProgress by its questId; `Require` completes it; `Reward` is its points.
struct QuestConfig {
  std::string Id;
  std::string Name;
  std::string Description;
  uint32_t Require = 0;
  uint32_t Reward = 0;
  QuestKey Key = QuestKey::FirstLogin;
};
ENGINE_JSON(QuestConfig, Id, Name, Description, Require, Reward, Key)

// One milestone of a point bar: the points that open its chest and what the chest gives.
struct QuestRewardMarkPoint {
  uint32_t Point = 0;
  std::vector<ServerItem> Rewards;
};
ENGINE_JSON(QuestRewardMarkPoint, Point, Rewards)

// A milestone's index is its position in its list.
struct QuestsConfig {
  std::vector<QuestConfig> dailyQuests;
  std::vector<QuestRewardMarkPoint> DailyQuestMarkPoint;
  std::vector<QuestRewardMarkPoint> WeeklyQuestMarkPoint;
};
ENGINE_JSON(QuestsConfig, dailyQuests, DailyQuestMarkPoint, WeeklyQuestMarkPoint)

}  // namespace OrvaneTeam
