#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Event.h"
#include "engine/time/DateTime.h"
#include "engine/time/Task.h"
#include "foundation/Data/BattleInfo.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Singletons/SingletonBehavior.h"
#include "foundation/UpdateTime/IOnUpdateSecond.h"

namespace OrvaneTeam {

struct JourneyStartResponse;

// Energy: one point every EnergyRegenTime seconds of real time below the cap, the points earned while the
// game was closed or in the background, and the start of journeys, dungeon runs and tutorial battles with
// the server (journeys and tutorials cost energyEachStartJourney).
//
// The count lives in the player state only: the manager, the home screen, rewards and the save all read and
// change the same number.
class EnergyManager : public SingletonBehavior<EnergyManager>, public IOnUpdateSecond {
 public:
  static constexpr int kDefaultEnergyRegenTime = 300;

  engine::Event<> OnEnergyChanged;
  engine::Event<> OnGameStart;
  engine::Event<float> OnCountdownUpdated;

  // The regeneration cap, read from the player state at load and by UpdateMaxEnergy.
  int MaxEnergy = 0;
  float nextEnergyTime = kDefaultEnergyRegenTime;
  engine::DateTime lastOnlineTime;
  std::shared_ptr<PlayerStorageDataEntity> storageData;
  // A start was accepted since the home screen last opened (the home screen clears it).
  bool decreaseEnergy = false;

  // The live count (the player state's Energy; 0 before the player data is announced).
  int Energy() const { return storageData ? storageData->Energy : 0; }
  void SetEnergy(int energy);
  int EnergyRegenTime() const { return _energyRegenTime; }
  void SetEnergyRegenTime(int seconds) { _energyRegenTime = seconds > 0 ? seconds : kDefaultEnergyRegenTime; }
  // True while a start request is out.
  bool StartInFlight() const { return _startInFlight; }

  // Asks the server to start the run; when accepted charges the energy (not for dungeons) and raises
  // OnGameStart. Refused while a start is out or was accepted since the home screen opened, or without enough
  // energy for a journey or a tutorial.
  void TryStartGame(BattleInfo battleInfo);
  // Adds energy above the cap if need be, and saves.
  void OnEnergyRewarded(int nEnergey);
  void UseEnergy(int totalEnergy);
  void UpdateMaxEnergy();
  // Stamps the last online time and writes the player state to the save file now.
  void SaveEnergyData();
  // Reads the player state and catches up the time the game was closed (called when the data is announced).
  void OnPlayerDataLoaded();

  void OnUpdateSecond() override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool pause) override;

  // The server's start of a run; the default is the journey endpoint of the typed client.
  using StartResult = std::pair<bool, std::shared_ptr<JourneyStartResponse>>;
  using AdventureStarter = std::function<engine::Task<StartResult>(BattleInfo)>;
  static void SetAdventureStarter(AdventureStarter starter);

 private:
  engine::Task<void> TryStartGameAsync(BattleInfo battleInfo);
  // Gives the points of `elapsedSeconds` of time without beats and moves the countdown on.
  void CatchUp(double elapsedSeconds);

  int _energyRegenTime = kDefaultEnergyRegenTime;
  bool _startInFlight = false;
  int _dataLoadedHandle = 0;
  std::optional<engine::DateTime> _pausedAt;
};

}  // namespace OrvaneTeam
