/*
 * Keeps the energy count moving and starts runs with the server. OnPlayerDataLoaded binds
 * storageData and pays for the time away; after that the one-second beat counts nextEnergyTime
 * down, and CatchUp covers time spent paused. Points earned by time stop at MaxEnergy. A start
 * goes through TryStartGameAsync, which sends the request, stores the accepted battle, charges the
 * energy where the run costs any and then raises OnGameStart. While storageData is null, energy
 * changes have no effect.
 */
#include "foundation/Energy/EnergyManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "backend/Endpoints/JourneyBackendApi.h"
#include "backend/Records/JourneyRecords.h"
#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDataStorage.h"
#include "foundation/UpdateTime/UpdateTimeExt.h"
#include "foundation/Contexts/MainContext.h"
#include "foundation/Utils/SaturatingInt.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace OrvaneTeam {
namespace {

// An empty starter means the default journey endpoint is used; the reset hook below brings that
// state back.
EnergyManager::AdventureStarter& Starter() {
  static EnergyManager::AdventureStarter starter;
  return starter;
}
const engine::StaticResetHook kResetHook{[] { Starter() = nullptr; }};

// Clears the manager's in-flight mark however the start ends (answer, refusal, or a failed transfer).
struct InFlightMark {
  engine::Ref<EnergyManager> manager;
  bool* flag;
  ~InFlightMark() {
    // The flag is a member of the manager, so it may be written only while the manager still
    // exists.
    if (manager) *flag = false;
  }
};

}  // namespace

void EnergyManager::SetAdventureStarter(AdventureStarter starter) { Starter() = std::move(starter); }

void EnergyManager::Awake() {
  SingletonBehavior<EnergyManager>::Awake();
  _dataLoadedHandle = MainContext::OnPlayerDataLoaded() += engine::Delegate<>(this, &EnergyManager::OnPlayerDataLoaded);
}

void EnergyManager::OnDestroy() { MainContext::OnPlayerDataLoaded() -= _dataLoadedHandle; }

void EnergyManager::OnEnable() { UpdateTimeExt::AddHandle(this); }
void EnergyManager::OnDisable() { UpdateTimeExt::RemoveHandle(this); }

void EnergyManager::SetEnergy(int energy) {
  if (storageData) storageData->Energy = energy;
}

void EnergyManager::OnPlayerDataLoaded() {
  storageData = PlayerData::storageData;
  if (!storageData) {
    engine::Debug::LogError("EnergyManager | no player state to read the energy from");
    return;
  }
  MaxEnergy = storageData->MaxEnergy;
  lastOnlineTime = storageData->lastOnlineTime;
  const double regen = _energyRegenTime;
  double elapsed = (engine::DateTime::UtcNow() - lastOnlineTime).TotalSeconds();
  if (elapsed < 0) {
    // The device clock moved back: that time earns nothing, and takes nothing away.
    engine::Debug::LogWarning("EnergyManager | the clock is behind the last online time; no energy caught up");
    elapsed = 0;
  }
  // Catching up only ever adds: a count above the cap (rewards) stays as it is.
  if (storageData->EnergyMinMax && Energy() < MaxEnergy) {
    // With 300 seconds per point, 750 seconds away earn 2 points and leave 150 seconds to the next
    // one. The minimum is taken in double, before the cast, so a very long absence cannot overflow
    // int.
    const double earned = std::trunc(elapsed / regen);
    SetEnergy(static_cast<int>(std::min<double>(Energy() + earned, MaxEnergy)));
  }
  nextEnergyTime = Energy() < MaxEnergy ? static_cast<float>(regen - std::fmod(elapsed, regen)) : static_cast<float>(regen);
  // Saving stamps the current time as last online, so the next load does not pay for the same
  // absence again.
  SaveEnergyData();
  OnEnergyChanged.Invoke();
}

void EnergyManager::OnUpdateSecond() {
  // At or above the cap the countdown stands still.
  if (!storageData || Energy() >= MaxEnergy) return;
  storageData->EnergyMinMax = true;
  nextEnergyTime -= 1.0f;
  OnCountdownUpdated.Invoke(nextEnergyTime);
  if (nextEnergyTime > 0) return;
  nextEnergyTime = static_cast<float>(_energyRegenTime);
  SetEnergy(std::min(Energy() + 1, MaxEnergy));
  SaveEnergyData();
  OnEnergyChanged.Invoke();
}

void EnergyManager::OnApplicationPause(bool pause) {
  if (pause) {
    _pausedAt = engine::DateTime::UtcNow();
    return;
  }
  // A resume with no recorded pause has no span to measure.
  if (!_pausedAt) return;
  const double elapsed = (engine::DateTime::UtcNow() - *_pausedAt).TotalSeconds();
  _pausedAt.reset();
  // The beat stood still in the background; a clock set back meanwhile gives nothing.
  if (elapsed > 0) CatchUp(elapsed);
}

void EnergyManager::CatchUp(double elapsedSeconds) {
  if (!storageData || Energy() >= MaxEnergy) return;
  storageData->EnergyMinMax = true;
  // The time away is shorter than the countdown: no point is due, so only the countdown moves and
  // nothing is saved.
  if (elapsedSeconds < nextEnergyTime) {
    nextEnergyTime -= static_cast<float>(elapsedSeconds);
    OnCountdownUpdated.Invoke(nextEnergyTime);
    return;
  }
  const double regen = _energyRegenTime;
  // The first point needs only the rest of the running countdown, the later ones a full interval
  // each. With 100 seconds left, 300 per point and 750 elapsed, 650 lie beyond the first point: 1
  // + 2 = 3 points, and the next is due in 300 - 50 = 250 seconds.
  const double beyondFirst = elapsedSeconds - nextEnergyTime;
  const double points = 1 + std::trunc(beyondFirst / regen);
  SetEnergy(static_cast<int>(std::min<double>(Energy() + points, MaxEnergy)));
  nextEnergyTime = static_cast<float>(regen - std::fmod(beyondFirst, regen));
  if (Energy() >= MaxEnergy) nextEnergyTime = static_cast<float>(regen);
  SaveEnergyData();
  OnEnergyChanged.Invoke();
  OnCountdownUpdated.Invoke(nextEnergyTime);
}

void EnergyManager::OnEnergyRewarded(int nEnergey) {
  SetEnergy(SaturatingAdd(Energy(), nEnergey));
  SaveEnergyData();
}

void EnergyManager::UseEnergy(int totalEnergy) {
  SetEnergy(Energy() - totalEnergy);
  OnEnergyChanged.Invoke();
}

void EnergyManager::UpdateMaxEnergy() {
  if (storageData) MaxEnergy = storageData->MaxEnergy;
}

void EnergyManager::SaveEnergyData() {
  if (!storageData) return;
  storageData->lastOnlineTime = engine::DateTime::UtcNow();
  Forget(PlayerDataStorage::SaveData(*storageData));
}

void EnergyManager::TryStartGame(BattleInfo battleInfo) { Forget(TryStartGameAsync(std::move(battleInfo))); }

// A member coroutine: bound to the manager, so it never resumes after the manager is destroyed.
engine::Task<void> EnergyManager::TryStartGameAsync(BattleInfo battleInfo) {
  const int cost = GameData::energyEachStartJourney;
  if (decreaseEnergy || _startInFlight) co_return;
  if (Energy() < cost && !battleInfo.IsDungeon()) co_return;

  // Marked before the request goes out, so a second tap during the wait is refused.
  _startInFlight = true;
  InFlightMark inFlight{engine::Ref<EnergyManager>(this), &_startInFlight};
  engine::Task<StartResult> request =
      Starter() ? Starter()(battleInfo) : JourneyBackendApi::AdventureStart(battleInfo);
  StartResult answer = co_await request;

  // Success needs both the flag and a response; either one missing counts as a failed start, and
  // the journey id is cleared so no earlier one stays current.
  if (!answer.first || !answer.second) {
    GameData::currentJourneyId.clear();
    std::string data = "null";
    if (answer.second) {
      std::string error;
      engine::json::TrySerialize(*answer.second, data, error);
    }
    engine::Debug::LogError("API start adventure failed. Data: " + data);
    // A refusal or no answer changes what the player can do: say so rather than leave the tap unanswered.
    const std::string& reason = JourneyBackendApi::LastStartFailure();
    if (HUDSystem* hud = HUDSystem::Existing()) {
      if (ShowMessagePanel* box = hud->Show<ShowMessagePanel>(ShowType::KeepCurrent, true))
        box->Show("The journey could not be started: " + (reason.empty() ? std::string("no answer.") : reason), nullptr);
    }
    co_return;
  }

  // The answer is applied to battleInfo before the copy is made, so PlayerData::battleInfo
  // includes it.
  battleInfo.UpdateBattleJourney(answer.second);
  PlayerData::battleInfo = std::make_shared<BattleInfo>(battleInfo);
  decreaseEnergy = true;
  GameData::currentJourneyId = answer.second->journeyId;
  if (battleInfo.IsTutorial() || battleInfo.IsJourney()) {
    SetEnergy(Energy() - cost);
    SaveEnergyData();
    OnEnergyChanged.Invoke();
  }
  // Raised last: listeners find the battle, the journey id and the charged energy already in
  // place.
  OnGameStart.Invoke();
}

}  // namespace OrvaneTeam
