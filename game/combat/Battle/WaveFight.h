#pragma once
#include <optional>
#include <string>
#include <vector>

#include "combat/Actor/IBattleHost.h"
#include "combat/Stats/CharacterName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace OrvaneTeam {

class ActorController;

// The battle scene's own fight, standing in for a journey's combat day: it spawns each wave of monsters, starts
// every actor's attack at a set game time (so a fight's course does not depend on the frame rate), listens to
// the deaths, and at a wave's end resets the heroes and walks them back; then the next wave, until the waves
// run out or the squad falls. Every hit taken is written to the hit log.
class WaveFight : public engine::Behaviour, public IBattleHost {
 public:
  enum class Phase { WaitingToSpawn, Spawned, Fighting, WalkingBack, Finished };
  struct Hit {
    double time = 0;
    std::string defender;
    int amount = 0;
    int healthAfter = 0;
    bool operator==(const Hit&) const = default;
  };

  std::vector<std::vector<CharacterName>> waves;
  std::vector<engine::Ref<engine::Transform>> monsterPlaces;
  engine::Ref<engine::Transform> healthPopup;
  // Game seconds from the scene's start to the first wave's spawn, and from a spawn to its fight (longer than
  // any actor's start delay).
  float firstSpawnAt = 0.5f;
  float fightDelay = 2.0f;
  std::optional<float> monsterStrengthRate;

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // IBattleHost
  std::optional<float> MonsterStrengthRate() const override { return monsterStrengthRate; }
  bool IsBattling() const override { return _phase == Phase::Fighting; }
  void SetupAttackAfterSpawn(ActorController& actor) override;
  const std::vector<engine::Ref<ActorController>>* Mobs() const override { return &_mobs; }
  engine::Transform* HealthPopup() const override { return healthPopup.get(); }
  // A summoned minion joins the wave: the wave ends when it is down too.
  void AddToMobList(ActorController& actor) override;

  Phase phase() const { return _phase; }
  int waveIndex() const { return _waveIndex; }
  bool IsFinished() const { return _phase == Phase::Finished; }
  // "Player" when the squad cleared every wave, "Enemy" when it fell; empty while fighting.
  const std::string& winner() const { return _winner; }
  // The game time of the blow that decided the fight.
  double endTime() const { return _endTime; }
  const std::vector<Hit>& hitLog() const { return _hitLog; }
  const std::vector<engine::Ref<ActorController>>& mobs() const { return _mobs; }

 private:
  void SpawnWave();
  void StartWave();
  void Watch(ActorController& actor, const std::string& label);
  void OnActorDead();
  void EndWave(bool squadWon);
  std::vector<ActorController*> Heroes() const;
  static bool AllDown(const std::vector<ActorController*>& actors);

  Phase _phase = Phase::WaitingToSpawn;
  int _waveIndex = 0;
  double _phaseTime = 0;
  std::vector<engine::Ref<ActorController>> _mobs;
  std::vector<engine::Ref<ActorController>> _watched;
  std::vector<Hit> _hitLog;
  std::string _winner;
  double _endTime = 0;
  double _lastHitTime = 0;
};

}  // namespace OrvaneTeam
