/*
 * Gathers one combatant's references, statistics and fight state behind a single interface,
 * through which its states, detection and abilities reach each other. ActorDetection writes the
 * actor's two targets, Target for an enemy in attack range and MoveTarget for the nearest one on
 * the board, and reads the final copy's health to tell the living from the dead. The component
 * getters hand out plain pointers taken from engine::Ref members, so they give null while a
 * reference is empty. The final statistics can be changed from outside, and a version counter
 * tells the holder of an older change whether they have been rebuilt since.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "combat/Actor/BattleState.h"
#include "combat/Stats/CharacterName.h"
#include "combat/Stats/CharactorStats.h"
#include "combat/Stats/Stats.h"
#include "combat/StateMachine/StateMachine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Data/PlayerRecords.h"
#include "home/HeroSlot/PlayerHeroSlotData.h"

namespace engine {
// Forward declarations are enough because these types appear here only inside Ref or as pointers.
// A source file that calls their members has to include their full headers.
class GameObject;
class Transform;
class NavAgent;
class NavObstacle;
class Canvas;
}  // namespace engine

// Declared at global scope on purpose: inside OrvaneTeam the same line would name a different
// type.
class StatusEffectHandler;

namespace OrvaneTeam {

class ActorAnimator;
class ActorDetection;
class AbilityHolder;
class CharCanvasContainer;
class HealbarCanvas;
class Health;
class ParticleSystem;
class Rage;
class RageCanvas;
class SkillActive;
class State;

class TargetDetector;

// The battle actor on the top object of every hero and monster: its three statistic copies, its health, rage
// and active-skill components, its state machine (advanced on the fixed step), detection, bars, animator and
// navigation. Every hit on it goes through TakeDamage.
class ActorController : public engine::Behaviour {
 public:
  static constexpr float kBaseNavSpeed = 3.5f;

  ActorController();
  ~ActorController() override;

  // Editor data.
  ChampClass champClass = ChampClass::None;
  CharacterName characterName = CharacterName::None;
  bool isPlayerActor = false;
  engine::Ref<State> idleState, runState, attackState, stunState, rageSkillState, activeSkillState;
  // Can be empty, so test it before reading the value.
  std::optional<CharactorStats> originStats;
  engine::Ref<engine::Transform> impactVfxPoint;
  engine::Ref<engine::GameObject> charCanvasContainer;
  engine::Ref<HealbarCanvas> healbarCanvas;
  engine::Ref<RageCanvas> rageCanvas, statusEffectCanvas;
  std::string vfxKakaBoom;  // template key of the level-up effect
  engine::Ref<TargetDetector> targetDetector;
  engine::Ref<ActorAnimator> Animator;
  engine::Ref<ParticleSystem> moveParticles;
  engine::Ref<StatusEffectHandler> statusEffectHandler;
  bool _enableUpdateRightSide = false;

  // Fight state.
  BattleState battleState = BattleState::Null;
  // ActorDetection::CheckEnemyInRangeAttack sets this, and clears it when no living enemy is in
  // range. During a taunt that check returns before it touches the field.
  engine::Ref<ActorController> Target;
  // ActorDetection::FindEnemyInBoard overwrites this with its result, null included. That search
  // makes no exception for a taunt, so this can name a different actor than Target.
  engine::Ref<ActorController> MoveTarget;

  engine::Event<> OnDead, OnRoundEnd, OnStartAttack;
  // Each of these holds a single callable, so assigning a handler replaces the earlier one.
  // Calling an empty std::function throws, so test it first.
  std::function<void()> OnAtkDefChange, OnShieldChange, InitCustomStats;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  void StartAttack();
  void InitFinalStats();
  void ResetStatsAfterBattle();
  void MoveBackOriginPos(bool isEndOfWave);
  void Revive();
  void TakeDamage(int damage, DamageTypes type, ActorController* attacker, bool isReturnedDamage = false,
                  bool hasTweenHealthBar = false);
  void ShowStatBars(engine::Transform* canvasParent);
  void InvokeAtkDefChange();
  void Move(float speed);
  void StopMove();
  void FindEnemyInBoard();
  void UpdateTargetPos(ActorController* target);
  void StopMoveToTarget();
  void MoveToTarget();
  void MoveForwardPos();
  void OnStunState();
  void ModifyAtkTaunt(ActorController* targetActor, float duration);
  void BuffADelay(int defValue, int duration, bool resetColor);
  void ActivateReturnAtkAbility(float duration);
  void ActivateReturnSlowAbility(float duration);
  void AddWaitingProjectile(engine::GameObject* projectile);
  void ShootWaitingProjectile(engine::GameObject* projectile, float delayBeforeShoot);
  void KnockBack(float distance);
  // Turns about the vertical axis to `yaw` degrees over `seconds` of fixed steps (the latest turn wins).
  void TurnTo(float yaw, float seconds);
  static constexpr float kKnockBackSeconds = 0.5f;
  void LogicLevelUp();
  void PlayerDead();

  // Reads the final copy, not the Health component. Both health getters return float, so their
  // quotient keeps its fraction: 30 of 40 gives 0.75. Rule out a maximum of 0 before dividing.
  float CurrentHealth() const { return static_cast<float>(_finalStats.health); }
  float MaxHP() const { return static_cast<float>(_finalStats.maxHp); }
  float CurrentRage() const;
  bool IsPlayerActor() const { return isPlayerActor; }
  State* IdleState() const { return idleState.get(); }
  State* MoveState() const { return runState.get(); }
  State* AttackState() const { return attackState.get(); }
  State* StunState() const { return stunState.get(); }
  State* RageSkillState() const { return rageSkillState.get(); }
  State* ActiveSkillState() const { return activeSkillState.get(); }
  Health* GetHealth() const { return _health.get(); }
  Rage* GetRage() const { return _rage.get(); }
  SkillActive* GetSkillActive() const { return _skillActive.get(); }
  ActorDetection* ActorDetect() const { return _actorDetect.get(); }
  AbilityHolder* GetAbilityHolder() const { return _abilityHolder.get(); }
  // Gives the live copy and not a snapshot: health written through it counts in the very next
  // detection query. Such a write does not by itself raise FinalStatsVersion().
  Stats& FinalStats() { return _finalStats; }
  const Stats& FinalStats() const { return _finalStats; }
  Stats& GameStats() { return _gameStats; }
  Stats& OriginStats() { return _originStats; }
  // Raised each time the final copy is rebuilt: an undo by subtraction recorded under an older version has
  // nothing left to give back (the rebuild already did).
  unsigned FinalStatsVersion() const { return _finalStatsVersion; }
  bool IsTaunted() const { return _isTaunted; }
  // Detection does not consult this flag. It goes by final health, where 0 or less means dead.
  bool IsActorDead() const { return _isActorDead; }
  StateMachine& GetStateMachine() { return _stateMachine; }
  engine::NavAgent* Agent() const;
  engine::NavObstacle* Obstacle() const;
  engine::Vector3 OgPosition() const { return _ogPosition; }

  // Null until SetPlayerCharacter has been called. The pointer leads into this actor's own
  // storage, so it must not outlive the actor, and a later SetPlayerCharacter changes the record
  // it shows.
  const PlayerCharacter* GetPlayerCharacter() const { return _playerCharacter ? &*_playerCharacter : nullptr; }
  // Stores a copy, so later changes to the caller's record do not show up here.
  void SetPlayerCharacter(const PlayerCharacter& character) { _playerCharacter = character; }

  // Refers to the live list. Changing the vector during a loop over it can invalidate the
  // iterators, so loop over a copy if the body may add or remove projectiles.
  const std::vector<engine::Ref<engine::GameObject>>& waitingProjectile() const { return _waitingProjectile; }

 private:
  void InitStatsAtStart();
  void InitCanvases();
  void ApplyFacing();
  void RefillRageAfterLife();
  void SetBarContainerScales(bool negateHeroX);
  engine::GameObject* HealthBarParent() const;
  // Lifts the return slow this actor laid on an attacker longest ago.
  void EndOldestSlow();

  // What is needed to undo one slow: whom it was laid on, how much was taken and the attacker's
  // statistics version at that time. If 0.5 was taken under version 3 and the attacker is now at
  // version 4, the rebuild has already restored it, and giving back 0.5 again would leave the
  // value too high.
  struct PendingSlow {
    // A Ref and not a plain pointer, because the attacker can be destroyed before its slow ends.
    // Check it before use.
    engine::Ref<ActorController> attacker;
    float amount = 0.0f;
    unsigned attackerVersion = 0;
  };
  std::vector<PendingSlow> _pendingSlows;

  Stats _finalStats, _gameStats, _originStats;
  // Compare versions for equality and not for order, since an unsigned counter wraps to 0 after
  // its largest value.
  unsigned _finalStatsVersion = 0;
  StateMachine _stateMachine;
  engine::Ref<Health> _health;
  engine::Ref<Rage> _rage;
  engine::Ref<SkillActive> _skillActive;
  engine::Ref<ActorDetection> _actorDetect;
  engine::Ref<AbilityHolder> _abilityHolder;
  engine::Ref<engine::NavAgent> _agent;
  engine::Ref<engine::NavObstacle> _obstacle;
  std::vector<engine::Ref<engine::Canvas>> canvases;
  engine::Vector3 _ogPosition{};
  bool _isActorDead = false;
  bool _isTaunted = false;
  engine::RoutineHandle _tauntRoutine;
  engine::RoutineHandle _knockBackRoutine;
  // Handle of the turn in progress, which lets a newer turn take its place. Two turns running
  // together would both write the rotation.
  engine::RoutineHandle _turnRoutine;
  std::vector<engine::Ref<engine::GameObject>> _waitingProjectile;
  std::optional<PlayerCharacter> _playerCharacter;
  std::optional<PlayerHeroSlotData> _playerHeroSlotData;
  engine::Ref<engine::Transform> _modelTransform;
  engine::Vector3 _modelScale = engine::Vector3::one();
  bool _isRightDirection = false;
  bool _facingApplied = false;
};

}  // namespace OrvaneTeam
