#pragma once
#include <cstdint>
#include <memory>

#include "engine/json/EnumNames.h"

namespace OrvaneTeam {

// The server's answer to a journey start (the backend client's record).
struct JourneyStartResponse;

enum class BattleMode : int32_t { Journey = 0, Dungeon = 1, Tutorial = 2 };
ENGINE_ENUM(BattleMode, Journey, Dungeon, Tutorial)

enum class DungeonType : int32_t { Treasure = 0, Forge = 1, Creepy = 2 };
ENGINE_ENUM(DungeonType, Treasure, Forge, Creepy)

// Which run the player starts: a journey, a dungeon day or a tutorial level, plus the server's answer to the
// start. Kept in PlayerData while the run lasts; never saved.
class BattleInfo {
 public:
  BattleInfo(BattleMode mode, OrvaneTeam::DungeonType dungeonType, int32_t dungeonPlayingDayIndex)
      : _mode(mode), _dungeonType(dungeonType), _dungeonPlayingDayIndex(dungeonPlayingDayIndex) {}

  static BattleInfo CreateTutorialBattle(int32_t tutorialLevel) {
    BattleInfo info(BattleMode::Tutorial, OrvaneTeam::DungeonType::Treasure, 0);
    info._tutorialLevel = tutorialLevel;
    return info;
  }

  void UpdateBattleJourney(std::shared_ptr<JourneyStartResponse> journeyData) { _journeyData = std::move(journeyData); }

  BattleMode Mode() const { return _mode; }
  OrvaneTeam::DungeonType DungeonType() const { return _dungeonType; }
  int32_t DungeonPlayingDayIndex() const { return _dungeonPlayingDayIndex; }
  int32_t TutorialLevel() const { return _tutorialLevel; }
  const std::shared_ptr<JourneyStartResponse>& JourneyData() const { return _journeyData; }
  bool IsJourney() const { return _mode == BattleMode::Journey; }
  bool IsDungeon() const { return _mode == BattleMode::Dungeon; }
  bool IsTutorial() const { return _mode == BattleMode::Tutorial; }

 private:
  BattleMode _mode;
  OrvaneTeam::DungeonType _dungeonType;
  int32_t _dungeonPlayingDayIndex;
  int32_t _tutorialLevel = 0;
  std::shared_ptr<JourneyStartResponse> _journeyData;
};

}  // namespace OrvaneTeam
