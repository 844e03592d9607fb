/*
 * Builds and copies the player state and implements the tutorial and dungeon records it owns. The
 * constructor creates the nested records, so a new state can be used at once. The dungeon methods
 * change their counters in place, and OnDungeonWin also reads the current run from
 * PlayerData::battleInfo.
 */
#include "foundation/Data/PlayerStorageDataEntity.h"

#include <algorithm>

#include "foundation/Data/PlayerData.h"

namespace OrvaneTeam {

// Must not call PlayerData::TimeNow for the time: the first instance is built while PlayerData's
// statics are being initialised, ahead of timeFromServer, which TimeNow reads.
PlayerStorageDataEntity::PlayerStorageDataEntity()
    : lastOnlineTime(engine::DateTime::UtcNow()),
      talentTree(std::make_shared<PlayerTalentTree>()),
      profile(std::make_shared<PlayerProfile>()),
      playerInfo(std::make_shared<PlayerInfo>()),
      dungeon(std::make_shared<PlayerDungeon>()),
      shop(std::make_shared<PlayerShop>()),
      quests(std::make_shared<QuestsProgress>()),
      userStateOfflineReward(std::make_shared<::UserStateOfflineReward>()),
      tutorial(std::make_shared<PlayerTutorial>()) {}

int32_t PlayerStorageDataEntity::CountChest(EChestType type, EChestRarity rarity) const {
  int32_t total = 0;
  for (const auto& item : userItems) {
    if (item.type == ServerItemType::chest && item.chestType == type && item.chestRarity == rarity) total += item.amount;
  }
  return total;
}

std::shared_ptr<PlayerStorageDataEntity> PlayerStorageDataEntity::Clone() const {
  auto copy = std::make_shared<PlayerStorageDataEntity>(*this);
  copy->lastOnlineTime = PlayerData::TimeNow();
  return copy;
}

bool PlayerTutorial::IsDone(const std::string& tutorialId) {
  if (!doneTutorials) doneTutorials.emplace();
  return std::find(doneTutorials->begin(), doneTutorials->end(), tutorialId) != doneTutorials->end();
}

void PlayerTutorial::OnDone(const std::string& tutorialId) {
  if (!doneTutorials) doneTutorials.emplace();
  doneTutorials->push_back(tutorialId);
}

PlayerDungeonMode& PlayerDungeon::GetMode(DungeonType type) {
  // Entries are found by position, so DungeonType values must run from 0 without gaps, and
  // reordering them would hand saved progress to another dungeon. A value past the list makes at()
  // throw.
  const auto wanted = engine::EnumEntries<DungeonType>().size();
  while (modes.size() < wanted) modes.emplace_back();
  return modes.at(static_cast<size_t>(type));
}

int32_t PlayerDungeonMode::NumberTicket() {
  const engine::DateTime now = engine::DateTime::UtcNow();
  // A count above 1 is not refilled and does not mark the day: 3 tickets that fall to 1 by noon
  // still become 2 at the next read, once.
  if (lastResetTicket < now.Date() && numberTicket <= 1) {
    numberTicket = 2;
    lastResetTicket = now;
  }
  return numberTicket;
}

void PlayerDungeonMode::OnDungeonWin() {
  --numberTicket;
  const auto& battle = PlayerData::battleInfo;
  // With currentDayIndex 5, winning day 2 costs a ticket and leaves 5, while winning day 5 gives
  // 6. battleInfo must still hold the won run at this point, or progress stays put.
  if (battle && battle->DungeonPlayingDayIndex() == currentDayIndex) ++currentDayIndex;
}

}  // namespace OrvaneTeam
