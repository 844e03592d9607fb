#pragma once
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "combat/Actor/IBattleHost.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/time/Task.h"
#include "foundation/Config/EncounterData.h"
#include "foundation/Data/BattleInfo.h"
#include "journey/Events/BaseEvent.h"

namespace OrvaneTeam {

class ActorController;
class EnemyPlacement;

// The event of a battle day: it draws the day's encounters (one per wave), spawns each wave into its enemy
// slots, starts every actor, listens to the deaths, brings the next wave in and ends the day, or the run (the
// victory popup after the last day's battle, the defeat popup when the squad has fallen). While enabled it is
// the fight's battle host.
class CombatEvent : public BaseEvent, public IBattleHost {
 public:
  engine::Ref<EnemyPlacement> enemyPlacement;
  engine::Vector3 originPosEnemyPlacement{5.0f, 0.0f, 0.0f};
  std::vector<engine::Ref<ActorController>> mobs;
  std::vector<engine::Ref<ActorController>> playerCharacter;
  int _waveCount = 0;
  int _totalWave = 0;
  bool isBattling = false;
  bool isEndBattle = false;
  std::string openCombatTxt = "Goblim Wraith appearoaches you";
  static engine::Ref<CombatEvent> instance;

  // Game seconds from the squad being known to the first fight, and the waits around a later wave.
  static constexpr float kFirstFightDelay = 5.6f;
  static constexpr float kNextWaveDelay = 2.5f;
  static constexpr float kNextWaveSettle = 0.5f;
  static constexpr int kWaveArrivalMs = 1000;
  static constexpr int kWalkInMs = 2000;
  static constexpr int kPopupDelayMs = 2000;
  static constexpr float kVictoryDelay = 2.0f;
  static inline const engine::Vector3 kNextWaveOffset{4.0f, 0.0f, 0.0f};

  const std::vector<engine::Ref<ActorController>>& PlayerCharacters();
  bool IsBattling() const override { return isBattling; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void InjectData(DayConfigEntity day) override;
  // Arms Next as "Continue" for the wait before the fight (CheckEventForBtnLater); the fight itself starts with
  // the first wave.
  void StartEventSequence() override;
  static constexpr float kNextButtonDelay = 0.25f;
  // After 0.25 s, Next reads "Continue" with the day not ended, unless the fight or the day's end came first.
  engine::Routine CheckEventForBtnLater();

  engine::Routine PlayEvent();
  engine::Routine PlayNextWave();
  engine::Routine EndBattle();
  void StartAttack();
  void CheckEnemyDie();
  void CheckPlayerDie();
  void AssignOnDeadActionAll();
  void DiscardOnDeadActionAll();

  // IBattleHost
  std::optional<float> MonsterStrengthRate() const override;
  void SetupAttackAfterSpawn(ActorController& actor) override;
  const std::vector<engine::Ref<ActorController>>* Mobs() const override { return &mobs; }
  engine::Transform* HealthPopup() const override;
  // The run driver's floating numbers.
  IDamageNumberDisplay* DamageNumbers() override;
  void DiscardOnDeadAction(ActorController& actor) override;
  void AddToMobList(ActorController& actor) override;
  void ShowRageSkillActive(CharacterName characterName) override;
  void StartSpawnChampionUI() override;

  // The encounter group of a battle: the day's difficulty for journeys and tutorials, the run's dungeon for
  // dungeons; none for any other mode or a group the tables lack.
  static const EncounterDifficultData* EncounterGroup(const BattleInfo* info, BattleDifficult difficulty);
  // The encounters of a day whose record names none: one drawn uniformly (journeys, tutorials), the dungeon
  // day's by index (dungeons), none otherwise or from an empty group.
  static std::vector<std::string> DrawEncounter(const BattleInfo* info, BattleDifficult difficulty,
                                                std::mt19937& random);

  // Raised once for every wave that is fought: its index, its monsters; and when it ends, whether the squad
  // won it. The trace and tests watch these.
  static engine::Event<const CombatEvent&>& onWaveStarted();
  static engine::Event<const CombatEvent&, bool>& onWaveEnded();
  double WaveStartTime() const { return _waveStartTime; }

 private:
  engine::Task<void> LoadWave(int wave);
  engine::Task<void> WalkInWave();
  engine::Task<void> OpenDefeatLater();
  engine::Routine VictoryRoutine();
  engine::Routine WaitForArrival();
  // A wave that could not be loaded or has no enemy is passed over, so the day never stalls.
  void SkipWave(const std::string& why);
  void OnWaveCleared();
  void WalkHeroesBack(bool resetStats);
  void WatchHero(ActorController& hero);
  void WatchEnemy(ActorController& enemy);
  void UnwatchAll();
  void ReleaseFallen();
  bool AnyHeroAlive();
  bool LivingHeroesBack();
  void StopRoad();

  struct Watch {
    engine::Ref<ActorController> actor;
    int handle = 0;
  };
  std::vector<Watch> _heroWatches, _enemyWatches;
  std::vector<engine::Ref<ActorController>> _fallen;
  bool _runEnded = false;
  double _waveStartTime = 0;
};

}  // namespace OrvaneTeam
