/*
 * Holds the live player state and the game clock as process-wide statics and guards how that state
 * reaches the save file. TimeNow picks its source from the state's useLocalTime flag and from
 * timeFromServer, while SaveData raises the save counter and hands the state to PlayerDataStorage.
 * Reset runs from the static registry and has to cover each static defined here.
 */
#include "foundation/Data/PlayerData.h"

#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/time/Time.h"
#include "engine/time/Task.h"
#include "foundation/Data/PlayerDataStorage.h"
#include "foundation/Utils/SaturatingInt.h"

namespace OrvaneTeam {

std::shared_ptr<PlayerStorageDataEntity> PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
std::shared_ptr<BattleInfo> PlayerData::battleInfo;
GameModes PlayerData::currentGameMode = GameModes::MainGamePlay;
std::optional<std::string> PlayerData::CloudSavedGame;
engine::DateTime PlayerData::timeFromServer;

namespace {
engine::StaticResetHook resetHook{[] { PlayerData::Reset(); }};
}  // namespace

void PlayerData::Reset() {
  storageData = std::make_shared<PlayerStorageDataEntity>();
  battleInfo.reset();
  currentGameMode = GameModes::MainGamePlay;
  CloudSavedGame.reset();
  timeFromServer = engine::DateTime();
}

std::filesystem::path PlayerData::PlayerStorageDataPath() {
  return engine::Storage::PersistentDataPath() / kFileName;
}

int PlayerData::Country() { return engine::Prefs::GetInt("Country", 0); }

void PlayerData::SetCountry(int value) {
  engine::Prefs::SetInt("Country", value);
  engine::Prefs::Save();
}

bool PlayerData::CheckUseLocal() { return storageData && storageData->useLocalTime; }

engine::DateTime PlayerData::TimeNow() {
  if (CheckUseLocal()) return engine::DateTime::UtcNow();
  if (timeFromServer == engine::DateTime::MinValue()) {
    engine::Debug::LogWarning("PlayerData: server time is missing, using the device's UTC clock");
    return engine::DateTime::UtcNow();
  }
  // timeFromServer has to be the server time at the moment realtimeSinceStartup was zero: with
  // 12:00:00 stored and 90 seconds elapsed, the result is 12:01:30.
  return timeFromServer.AddSeconds(engine::Time::realtimeSinceStartup());
}

void PlayerData::SaveData() {
  if (!storageData) return;
  if (storageData->versionSave < 0) {
    engine::Debug::LogError("Error version save < 0");
    return;
  }
  // Raised before the call because the text is rendered inside it, so the file carries the new
  // number.
  storageData->versionSave = SaturatingAdd(storageData->versionSave, 1);
  Forget(PlayerDataStorage::SaveData(*storageData));
}

}  // namespace OrvaneTeam
