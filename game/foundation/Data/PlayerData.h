#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/time/DateTime.h"
#include "foundation/Data/BattleInfo.h"
#include "foundation/Data/PlayerStorageDataEntity.h"

namespace OrvaneTeam {

enum class GameModes : int32_t { MainGamePlay = 0 };
ENGINE_ENUM(GameModes, MainGamePlay)

// The static holder of the live player state, the run being played, the cloud-save text and the game clock.
class PlayerData {
 public:
  static constexpr const char* kFileName = "PlayerData.dat";

  // The save file in the persistent data folder.
  static std::filesystem::path PlayerStorageDataPath();

  // The live player state; replaced by the start-up loader, never null after start-up.
  static std::shared_ptr<PlayerStorageDataEntity> storageData;
  static std::shared_ptr<BattleInfo> battleInfo;
  static GameModes currentGameMode;
  // The player state's JSON text in the platform's cloud slot; null when there is none.
  static std::optional<std::string> CloudSavedGame;
  static engine::DateTime timeFromServer;

  // The device preference "Country" (a write saves the preference store).
  static int Country();
  static void SetCountry(int value);

  // The game clock (UTC).
  static engine::DateTime TimeNow();
  static bool CheckUseLocal();

  // The guarded save: only a state whose versionSave is 0 or more is written, with the counter raised first.
  static void SaveData();

  // Back to the state of a new process (the test harness calls it through the static reset hook).
  static void Reset();
};

}  // namespace OrvaneTeam
