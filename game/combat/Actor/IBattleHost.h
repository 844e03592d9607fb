#pragma once
#include <optional>
#include <string>
#include <vector>

#include "combat/Stats/CharacterName.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace OrvaneTeam {

class ActorController;

// The floating damage-number display of a battle scene.
class IDamageNumberDisplay {
 public:
  virtual ~IDamageNumberDisplay() = default;
  // style: "default" or "critical".
  virtual void Show(const std::string& text, engine::Vector3 position, const std::string& style) = 0;
};

// What the fights ask of the run that owns them (a journey's run driver with its combat day, a guild raid, the
// battle scene's own wave fight). Combat reads it through BattleHost; with none, actors fight on their own.
class IBattleHost {
 public:
  virtual ~IBattleHost() = default;
  // The running journey's monster strength rate; none while no journey answer is held.
  virtual std::optional<float> MonsterStrengthRate() const { return std::nullopt; }
  // A combat day is running and fighting: a newly started actor joins it.
  virtual bool IsBattling() const { return false; }
  // Subscribes the end-of-wave check to the actor's death and starts its attack.
  virtual void SetupAttackAfterSpawn(ActorController& /*actor*/) {}
  // The current wave's monsters while a combat event is running; none otherwise.
  virtual const std::vector<engine::Ref<ActorController>>* Mobs() const { return nullptr; }
  // The screen-space layer the bar containers move under once fighting.
  virtual engine::Transform* HealthPopup() const { return nullptr; }
  virtual IDamageNumberDisplay* DamageNumbers() { return nullptr; }
  // Queues the hero's rage-skill banner on the battle HUD.
  virtual void ShowRageSkillActive(CharacterName /*characterName*/) {}
  // Asks the battle HUD to build the hero status cards.
  virtual void StartSpawnChampionUI() {}
  // The scrolling backdrop of the battle scene.
  virtual void MoveBackdrop(float /*increaseSpeed*/) {}
  virtual void StopBackdrop() {}
  // While true heroes show their world-space HP bar and monsters hide theirs.
  virtual bool IsGuildRaid() const { return false; }
  // A summoner's minions take its place: its death alone no longer counts for the wave's end.
  virtual void DiscardOnDeadAction(ActorController& /*actor*/) {}
  // A monster that joins the running wave (a summoned minion).
  virtual void AddToMobList(ActorController& /*actor*/) {}
};

}  // namespace OrvaneTeam
