/*
 * Drives one fighter through a battle: stats, movement, facing, damage, timed buffs, death and the
 * walk back between waves. Awake caches the components, Start fills the stats before the canvases
 * that read them, and StartAttack begins the fight by remembering the position that
 * MoveBackOriginPos later returns to. A state machine ticked on the fixed step picks the
 * behaviour, while battleState tells which phase the actor is in. Battle effects change
 * _finalStats, which is rebuilt from _gameStats, and a version counter lets delayed undo steps
 * notice such a rebuild. Timed effects run as routines on the actor, counted in fixed seconds.
 */
#include "combat/Actor/ActorController.h"

#include <cmath>

#include "combat/Actor/ActorDetection.h"
#include "combat/Actor/BattleHost.h"
#include "combat/Actor/CharCanvasContainer.h"
#include "combat/Actor/HealbarCanvas.h"
#include "combat/Actor/Health.h"
#include "combat/Actor/Rage.h"
#include "combat/Actor/RageCanvas.h"
#include "combat/Actor/SkillActive.h"
#include "combat/Animation/ActorAnimator.h"
#include "combat/EffectStatus/StatusEffectHandler.h"
#include "combat/SkillSystem/AbilityHolder.h"
#include "combat/StateMachine/State.h"
#include "combat/Stats/CharacterStatsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/render/Camera.h"
#include "combat/Actor/FixedWait.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "foundation/Config/GameData.h"
#include "foundation/Pool/ParticleSystem.h"
#include "home/HeroSlot/HeroSlotExt.h"

namespace OrvaneTeam {

namespace {

// Fraction of an attacker's moveSpeed that a hero's return slow takes away; InitStatsAtStart
// writes it into all three stat copies of a hero.
constexpr float kHeroReturnSlow = 0.3f;
constexpr float kReturnSlowSeconds = 0.5f;
constexpr float kTurnRate = 10.0f;
// Used both as the length of the turn tween and as the wait before the walk in MoveBackOriginPos,
// so the two stay in step.
constexpr float kTurnBackSeconds = 0.1f;

// Blends two rotations along the shorter arc, with t clamped to 0..1. For a dot of 0 and t = 0.5,
// theta is 90 degrees and both weights are sin(45)/1, about 0.707.
engine::Quaternion Slerp(engine::Quaternion a, engine::Quaternion b, float t) {
  t = engine::Mathf::Clamp01(t);
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // A quaternion and its negative are the same rotation; flipping b when the dot is negative keeps
  // the blend from going the long way round.
  if (dot < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  float wa = 1.0f - t, wb = t;
  // For nearly equal rotations sin(theta) approaches zero and the division would become unstable,
  // so the plain linear weights stay in use and the normalisation below corrects the length.
  if (dot < 0.9995f) {
    const float theta = std::acos(dot);
    const float s = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  engine::Quaternion q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
  const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return n > 0.0f ? engine::Quaternion{q.x / n, q.y / n, q.z / n, q.w / n} : b;
}

// Picks the step of the loop that is calling, so code reached from either the fixed step or the
// frame update advances by the right amount of time.
float StepTime() {
  return engine::Time::inFixedTimeStep() ? engine::Time::fixedDeltaTime() : engine::Time::deltaTime();
}

void PlayOn(const engine::Ref<ActorAnimator>& animator, const char* state, float speed) {
  if (ActorAnimator* a = animator.get()) a->PlayAnimation(state, speed);
}

}  // namespace

ActorController::ActorController() = default;
ActorController::~ActorController() = default;

void ActorController::Awake() {
  _actorDetect = GetComponent<ActorDetection>();
  _agent = GetComponent<engine::NavAgent>();
  _obstacle = GetComponent<engine::NavObstacle>();
  _abilityHolder = GetComponent<AbilityHolder>();
  _health = GetComponent<Health>();
  _rage = GetComponent<Rage>();
  _skillActive = GetComponent<SkillActive>();
  if (!Animator) Animator = GetComponentInChildren<ActorAnimator>(true);
  // The authored scale is captured once, before facing or hit punches change it. ApplyFacing and
  // TakeDamage both compute from this value instead of the current one, so errors can't build up.
  if (ActorAnimator* model = Animator.get()) {
    _modelTransform = &model->transform();
    _modelScale = model->transform().localScale();
  }
}

void ActorController::OnEnable() { ApplyFacing(); }

void ActorController::Start() {
  if (isPlayerActor && _playerCharacter) {
    PlayerHeroSlotData* slot = nullptr;
    if (HeroSlotExt::GetHeroSlotData(_playerCharacter->id, slot) && slot) _playerHeroSlotData = *slot;
  }
  for (const auto* state : {&idleState, &runState, &attackState, &stunState, &rageSkillState, &activeSkillState})
    if (State* s = state->get()) s->InitState(this, &_stateMachine);
  // Must come before InitCanvases, which reads _finalStats.hasRage to decide whether the rage bar
  // is shown.
  InitStatsAtStart();
  InitCanvases();
  if (ActorDetection* detection = _actorDetect.get()) detection->Init(isPlayerActor, this);
  // Navigation stays off until FindEnemyInBoard has something to walk to.
  if (engine::NavAgent* agent = _agent.get()) agent->SetEnabled(false);
  // The delayed call holds a Ref rather than a bare this, because the actor may be gone when the
  // random delay of up to one second ends.
  engine::Ref<ActorController> self(this);
  Invoke("StartDelay", [self] {
    ActorController* actor = self.get();
    // A host that started the actor before its delay ran out (a fight begun early, a fast game speed) keeps it
    // as it is: no second start, no fresh origin.
    if (!actor || actor->battleState == BattleState::Attack) return;
    actor->_stateMachine.Initialize(actor->idleState.get());
    // An actor that spawns while a battle is already running is handed to the host here, after its
    // idle state has been entered, so that it can join the fight.
    if (IBattleHost* host = BattleHost::Current())
      if (host->IsBattling()) host->SetupAttackAfterSpawn(*actor);
  }, engine::Random::Range(0.0f, 1.0f), true);
  if (OnAtkDefChange) OnAtkDefChange();
}

// Fills the stat copies from one source: the hero slot for heroes, otherwise InitCustomStats if
// set, then the stats manager, and originStats when there is no manager. The components below are
// initialised last because they take their starting values from _finalStats.
void ActorController::InitStatsAtStart() {
  if (isPlayerActor) {
    if (_playerHeroSlotData && _playerHeroSlotData->stats) {
      // Heroes start at full health in every copy, whatever health the slot's stats carried. A
      // hero without slot data skips this block and keeps the stats it already had.
      for (Stats* copy : {&_originStats, &_gameStats, &_finalStats}) {
        copy->InitStats(*_playerHeroSlotData->stats, 1.0f);
        copy->health = copy->maxHp;
        copy->returnSlowPercentage = kHeroReturnSlow;
      }
    }
  } else if (InitCustomStats) {
    InitCustomStats();
  } else {
    float rate = 1.0f;
    if (IBattleHost* host = BattleHost::Current())
      if (auto journeyRate = host->MonsterStrengthRate()) rate = *journeyRate;
    // The journey rate can strengthen a monster but not weaken it: 1.5 stays 1.5, while 0.8
    // becomes 1.
    rate = std::max(rate, 1.0f);
    if (CharacterStatsManager* manager = CharacterStatsManager::Instance()) {
      // A name the manager doesn't know is logged and leaves the stats as they were; originStats
      // is not tried in that case.
      if (const Stats* base = manager->DictCharacterStats().TryGet(characterName)) {
        _gameStats.InitStats(*base, rate);
        _finalStats.InitStats(*base, rate);
      } else {
        engine::Debug::LogError("Missing config");
      }
    } else if (originStats) {
      _finalStats.InitStats(originStats->Stats, rate);
      _gameStats.InitStats(originStats->Stats, rate);
    }
  }
  _isActorDead = false;
  if (Rage* rage = _rage.get()) rage->Init(0, _finalStats.rage(), this);
  if (SkillActive* slot = _skillActive.get()) slot->Init(this);
  // Health receives the address of _finalStats, not a copy of the values, so the stats must be
  // filled before this call.
  if (Health* health = _health.get()) health->Init(&_finalStats, this);
  if (AbilityHolder* holder = _abilityHolder.get()) holder->ResetActiveAbilityLv();
}

// Chooses which bars are visible and gives their canvases the battle camera. Health bars show on
// enemies in normal fights and on heroes in a guild raid; the rage bar shows on enemies that have
// rage.
void ActorController::InitCanvases() {
  if (engine::GameObject* container = charCanvasContainer.get())
    if (auto* follower = container->GetComponent<CharCanvasContainer>()) follower->Init(&transform());
  IBattleHost* host = BattleHost::Current();
  const bool guildRaid = host && host->IsGuildRaid();
  if (HealbarCanvas* bar = healbarCanvas.get()) bar->gameObject().SetActive(isPlayerActor ? guildRaid : !guildRaid);
  if (RageCanvas* bar = rageCanvas.get()) bar->gameObject().SetActive(_finalStats.hasRage && !isPlayerActor);
  // The bars are world-space canvases seen through the battle camera, wherever their container hangs.
  engine::Camera* camera = engine::Camera::main();
  const auto seeThrough = [camera](const engine::GameObject& root) {
    for (engine::Canvas* canvas : root.GetComponentsInChildren<engine::Canvas>(true)) canvas->SetWorldCamera(camera);
  };
  seeThrough(gameObject());
  // The container may hang outside this actor's hierarchy, where the search from gameObject()
  // would not reach its canvases.
  if (engine::GameObject* container = charCanvasContainer.get()) seeThrough(*container);
}

void ActorController::Update() {
  // The model's scale is rewritten only when the actor's forward crosses to the other side in x,
  // or when facing was not applied yet.
  if (!_facingApplied || (transform().forward().x < 0.0f) != _isRightDirection) ApplyFacing();
}

void ActorController::ApplyFacing() {
  _isRightDirection = transform().forward().x < 0.0f;
  _facingApplied = true;
  if (!_enableUpdateRightSide) return;
  if (engine::Transform* model = _modelTransform.get()) {
    engine::Vector3 scale = model->localScale();
    scale.x = std::fabs(_modelScale.x) * (_isRightDirection ? -1.0f : 1.0f);
    model->SetLocalScale(scale);
  }
}

// States tick on the fixed step, so the pace of combat doesn't follow the frame rate.
void ActorController::FixedUpdate() { _stateMachine.Update(); }

// Undoes the slow at the head of the queue. Each slow lasts equally long, so the first one queued
// is also the first one due. The entry is removed before any check, so it can't be given back
// twice.
void ActorController::EndOldestSlow() {
  if (_pendingSlows.empty()) return;
  const PendingSlow slow = _pendingSlows.front();
  _pendingSlows.erase(_pendingSlows.begin());
  ActorController* actor = slow.attacker.get();
  // A changed version means the attacker's _finalStats were rebuilt since the slow. The reduction
  // vanished with the old values, and adding the amount now would leave the attacker too fast.
  if (!actor || actor->_finalStatsVersion != slow.attackerVersion) return;
  actor->_finalStats.isSlowing = false;
  actor->_finalStats.moveSpeed += slow.amount;
}

void ActorController::OnDisable() {
  // Deactivation ends the restore routines: give the slows back now rather than never.
  while (!_pendingSlows.empty()) EndOldestSlow();
  // Shots still waiting for their delay are hidden along with the shooter; those already released
  // have left this list and fly on.
  for (auto& projectile : _waitingProjectile)
    if (engine::GameObject* go = projectile.get()) go->SetActive(false);
}

void ActorController::OnDestroy() {
  if (engine::GameObject* parent = HealthBarParent()) engine::Object::Destroy(parent);
}

engine::GameObject* ActorController::HealthBarParent() const {
  HealbarCanvas* bar = healbarCanvas.get();
  if (!bar) return nullptr;
  engine::Transform* parent = bar->transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

engine::NavAgent* ActorController::Agent() const { return _agent.get(); }
engine::NavObstacle* ActorController::Obstacle() const { return _obstacle.get(); }
float ActorController::CurrentRage() const { return _rage ? _rage->CurrentRage() : 0.0f; }

// Begins the fight for this actor. The position is saved before any movement, and battleState is
// set before FindEnemyInBoard, which returns at once in any other state.
void ActorController::StartAttack() {
  _ogPosition = transform().position();
  battleState = BattleState::Attack;
  OnStartAttack.Invoke();
  FindEnemyInBoard();
  IBattleHost* host = BattleHost::Current();
  engine::Transform* layer = host ? host->HealthPopup() : nullptr;
  if (engine::GameObject* container = charCanvasContainer.get()) {
    if (layer) container->transform().SetParent(layer, true);
    SetBarContainerScales(false);
  }
}

// Resets the bars to unit scale, which matters after reparenting has changed their local scale.
// With negateHeroX, a hero's container gets the negative of its current x instead: 1 becomes -1,
// and a second such call turns it back to 1.
void ActorController::SetBarContainerScales(bool negateHeroX) {
  if (engine::GameObject* container = charCanvasContainer.get()) {
    engine::Vector3 scale = engine::Vector3::one();
    if (negateHeroX && isPlayerActor) scale.x = -container->transform().localScale().x;
    container->transform().SetLocalScale(negateHeroX ? scale : engine::Vector3::one());
  }
  if (RageCanvas* row = statusEffectCanvas.get()) row->transform().SetLocalScale(engine::Vector3::one());
  if (HealbarCanvas* bar = healbarCanvas.get()) bar->transform().SetLocalScale(engine::Vector3::one());
  if (_finalStats.hasRage)
    if (RageCanvas* bar = rageCanvas.get()) bar->transform().SetLocalScale(engine::Vector3::one());
}

void ActorController::ShowStatBars(engine::Transform* canvasParent) {
  if (!canvasParent)
    if (IBattleHost* host = BattleHost::Current()) canvasParent = host->HealthPopup();
  if (engine::GameObject* container = charCanvasContainer.get())
    if (canvasParent) container->transform().SetParent(canvasParent, true);
  SetBarContainerScales(true);
}

// Rebuilds the battle stats from _gameStats, dropping temporary changes. The version must rise
// with each such rebuild so that pending slows aren't given back to fresh values.
void ActorController::InitFinalStats() {
  _finalStats.InitStats(_gameStats, 1.0f);
  ++_finalStatsVersion;
}

// Carries health and rage over to the next fight. Both are copied into _gameStats first, since the
// rebuild on the following lines would otherwise overwrite the battle's result with the older
// values.
void ActorController::ResetStatsAfterBattle() {
  _gameStats.SetRage(_finalStats.rage());
  _gameStats.health = _finalStats.health;
  _finalStats.InitStats(_gameStats, 1.0f);
  ++_finalStatsVersion;
  _finalStats.Shield = 0;
  _gameStats.Shield = 0;
  if (OnShieldChange) OnShieldChange();
}

// Looks for an enemy and starts running towards it. An actor that isn't attacking, is dead or has
// no health left is ignored. When nothing is found, an enemy goes idle but a hero keeps its
// current state.
void ActorController::FindEnemyInBoard() {
  if (battleState != BattleState::Attack || _isActorDead || _finalStats.health <= 0) return;
  ActorDetection* detection = _actorDetect.get();
  if (detection && detection->FindEnemyInBoard()) {
    if (engine::NavAgent* agent = _agent.get()) {
      agent->SetEnabled(true);
      agent->SetSpeed(kBaseNavSpeed * _finalStats.moveSpeed);
      if (ActorController* target = MoveTarget.get()) agent->SetDestination(target->transform().position());
    }
    _stateMachine.ChangeState(runState.get());
  } else if (!isPlayerActor) {
    _stateMachine.ChangeState(idleState.get());
  }
}

// Turns gradually towards the target and refreshes the walk destination. Each call covers a share
// of the remaining angle: with a 0.02 s step the factor is 0.02 * 10 = 0.2.
void ActorController::UpdateTargetPos(ActorController* target) {
  if (!target || _isActorDead || _finalStats.health <= 0) return;
  const engine::Vector3 direction = target->transform().position() - transform().position();
  // When both stand on the same spot there is no direction to look in, so the rotation is kept.
  if (direction.magnitude() > 1e-5f) {
    const engine::Quaternion look = engine::Quaternion::LookRotation(direction.normalized());
    transform().SetRotation(Slerp(transform().rotation(), look, StepTime() * kTurnRate));
  }
  if (engine::NavAgent* agent = _agent.get())
    if (agent->enabled()) agent->SetDestination(target->transform().position());
}

// The agent is halted and switched off before the obstacle goes on, so the actor stops steering
// before it starts to block others.
void ActorController::StopMoveToTarget() {
  if (engine::NavAgent* agent = _agent.get()) {
    agent->SetVelocity(engine::Vector3::zero());
    agent->SetEnabled(false);
  }
  if (engine::NavObstacle* obstacle = _obstacle.get()) obstacle->SetEnabled(true);
}

void ActorController::MoveToTarget() {
  if (engine::NavAgent* agent = _agent.get()) agent->SetEnabled(true);
}

// Applies a hit in a fixed order: reduction, return attack, return slow, shield, then Health with
// what is left. Each stage works on the amount the previous one produced, so reordering them
// changes the result. An actor with no health ignores the hit.
void ActorController::TakeDamage(int damage, DamageTypes type, ActorController* attacker, bool isReturnedDamage,
                                 bool hasTweenHealthBar) {
  if (_finalStats.health <= 0) return;
  // The fraction is the part removed, rounded up in the defender's favour: 0.25 of 50 is 12.5, so
  // 13 is removed and 37 remains. At 1 or above nothing is removed.
  if (_gameStats.damageTakenPercentage < 1.0f)
    damage -= static_cast<int>(std::ceil(_gameStats.damageTakenPercentage * static_cast<float>(damage)));
  // Sends a share back and keeps a share, both taken from the same amount: for 200 damage with
  // both percentages at 50, the attacker takes 100 and 100 stays here. The returned hit is flagged
  // so that two actors with this ability can't bounce it between them forever.
  if (_finalStats.hasReturnAtk && !isReturnedDamage && attacker) {
    attacker->TakeDamage(static_cast<int>(_finalStats.returnAtkPercent * static_cast<float>(damage) / 100.0f), type,
                         this, true, false);
    engine::Debug::Log("RETURN DAM ACTIVATED!");
    damage = static_cast<int>(_finalStats.returnTakeAtkPercent * static_cast<float>(damage) / 100.0f);
  }
  // An attacker carries one slow at a time. At moveSpeed 4 and a fraction of 0.3, 1.2 is taken and
  // that exact amount is queued for the return.
  if (_finalStats.hasReturnSlow && attacker && !attacker->_finalStats.isSlowing) {
    // Give back exactly what was taken: the attacker's speed may have changed for other reasons meanwhile.
    const float taken = attacker->_finalStats.moveSpeed * _finalStats.returnSlowPercentage;
    attacker->_finalStats.isSlowing = true;
    attacker->_finalStats.moveSpeed -= taken;
    _pendingSlows.push_back({engine::Ref<ActorController>(attacker), taken, attacker->_finalStatsVersion});
    // The actor is passed as an argument, not captured: a coroutine keeps its parameters in its
    // own frame, while captures would die with the temporary lambda at the first wait. The other
    // routines here follow the same rule.
    StartRoutine([](ActorController* self) -> engine::Routine {
      co_await WaitFixedSeconds(kReturnSlowSeconds);
      self->EndOldestSlow();
    }(this));
  }
  // Kept so that Health also learns the size of the hit before the shield absorbed any of it.
  const int beforeShield = damage;
  if (_finalStats.Shield > 0) {
    const int oldShield = _finalStats.Shield;
    // A shield of 30 against 50 damage gives -20, so the shield is used up and 20 goes through. A
    // shield of 80 leaves 30 and lets nothing through.
    const int rest = oldShield - damage;
    if (rest < 0) {
      _finalStats.Shield = 0;
      _gameStats.Shield = 0;
      damage -= oldShield;
    } else {
      _finalStats.Shield = rest;
      // The lasting copy is only ever lowered here; a shield gained just for this battle must not
      // raise it.
      _gameStats.Shield = std::min(_gameStats.Shield, rest);
      damage = 0;
    }
    if (OnShieldChange) OnShieldChange();
  }
  if (Health* health = _health.get())
    health->TakeDamage(damage, type, hasTweenHealthBar, _finalStats.Shield, attacker, beforeShield);
  // The punch plays on the model, so the actor's collider keeps its size whatever the frame rate.
  if (engine::Transform* model = _modelTransform.get()) {
    engine::Ref<engine::Transform> ref(model);
    // Back to the model's own scale, keeping the facing's sign, whatever punch was running.
    engine::Tween::KillAll(*model);
    const engine::Vector3 rest{std::copysign(_modelScale.x, model->localScale().x), _modelScale.y, _modelScale.z};
    // Grows the model to 110% and then back, 0.1 s each way; with a mirrored x of -1.2 the peak is
    // -1.32. The Ref covers a model destroyed between the two tweens.
    engine::Tweens::Scale(*model, rest * 1.1f, 0.1f)
        .SetEase(engine::Ease::InOutCubic)
        .OnComplete([ref, rest] {
          if (engine::Transform* t = ref.get()) engine::Tweens::Scale(*t, rest, 0.1f).SetEase(engine::Ease::InOutCubic);
        });
  }
}

void ActorController::RefillRageAfterLife() {
  if (!isPlayerActor || !_finalStats.hasRage) return;
  if (Rage* rage = _rage.get()) {
    rage->Init(0, _finalStats.rage(), this);
    rage->InvokeOnRageChange();
  }
}

// Marks the actor dead at once, so targeting and turning ignore it, but delays the rest until the
// death animation has finished. Enemies lose their health bar immediately, while heroes keep
// theirs for Revive.
void ActorController::PlayerDead() {
  _isActorDead = true;
  RefillRageAfterLife();
  if (!isPlayerActor)
    if (engine::GameObject* parent = HealthBarParent()) engine::Object::Destroy(parent);
  engine::Ref<ActorController> self(this);
  auto finish = [self] {
    ActorController* actor = self.get();
    if (!actor) return;
    // The on-death ability is cast while the actor is still active: a cast needs an active caster.
    if (AbilityHolder* holder = actor->_abilityHolder.get()) holder->ActivateOnDeadAbility(nullptr, 1.0f);
    // Deactivation runs OnDisable, which gives back pending slows and hides waiting shots, before
    // the OnDead listeners are told.
    actor->gameObject().SetActive(false);
    actor->battleState = BattleState::WaitingNextEvent;
    actor->OnDead.Invoke();
  };
  ActorAnimator* animator = Animator.get();
  if (animator && animator->gameObject().activeInHierarchy()) {
    animator->PlayAnimation(GameData::ANIM_DEAD, 1.0f, finish, animator->GetAnimDurationLength(GameData::ANIM_DEAD));
  } else {
    // Without a model to wait for, the death completes at once (it would never complete otherwise).
    finish();
  }
}

// Brings the actor back and sends it to its starting place. The object has to be active before
// MoveBackOriginPos, which starts no walk for an inactive one.
void ActorController::Revive() {
  if (Health* health = _health.get()) health->Revive();
  _isActorDead = false;
  gameObject().SetActive(true);
  if (HealbarCanvas* bar = healbarCanvas.get()) bar->gameObject().SetActive(true);
  RefillRageAfterLife();
  if (RageCanvas* row = statusEffectCanvas.get()) row->gameObject().SetActive(true);
  MoveBackOriginPos(false);
}

// Ends the fight for this actor and walks it home. battleState is EndBattle during the walk and
// becomes WaitingNextWave on arrival; an inactive actor stays in EndBattle. OnRoundEnd fires only
// for the end of a wave, not for a revive.
void ActorController::MoveBackOriginPos(bool isEndOfWave) {
  if (isEndOfWave) OnRoundEnd.Invoke();
  // The obstacle goes off before the agent is used again for the walk.
  if (engine::NavObstacle* obstacle = _obstacle.get()) obstacle->SetEnabled(false);
  battleState = BattleState::EndBattle;
  if (StatusEffectHandler* effects = statusEffectHandler.get()) effects->ClearEffects();
  _stateMachine.ChangeState(idleState.get());
  // The turn is shown by a tween; the walk starts when it is done, counted in fixed steps so the walk back (and
  // with it the next wave's start) does not depend on the frame rate.
  engine::Tweens::LocalRotate(transform(), {0.0f, 120.0f, 0.0f}, kTurnBackSeconds);
  if (!gameObject().activeInHierarchy()) return;
  StartRoutine([](ActorController* a) -> engine::Routine {
    co_await WaitFixedSeconds(kTurnBackSeconds);
    engine::NavAgent* walker = a->_agent.get();
    if (!walker) co_return;
    walker->SetEnabled(true);
    walker->SetStoppingDistance(0.0f);
    walker->SetDestination(a->_ogPosition);
    PlayOn(a->Animator, GameData::ANIM_MOVE, 1.0f);
    // The remaining distance means little while the path is still being computed, so a pending
    // path counts as not yet arrived. The agent is fetched again after each step because it can
    // disappear during the wait.
    while (walker && walker->enabled() &&
           (walker->pathPending() || walker->remainingDistance() > walker->stoppingDistance())) {
      co_await engine::WaitForFixedUpdate{};
      walker = a->_agent.get();
    }
    // If the agent was switched off or lost during the walk, the routine ends without reporting
    // arrival.
    if (!walker || !walker->enabled()) co_return;
    walker->SetEnabled(false);
    PlayOn(a->Animator, GameData::ANIM_IDLE, 1.0f);
    a->battleState = BattleState::WaitingNextWave;
    engine::Tweens::LocalRotate(a->transform(), {0.0f, 120.0f, 0.0f}, 0.2f);
  }(this));
}

void ActorController::InvokeAtkDefChange() {
  if (OnAtkDefChange) OnAtkDefChange();
}

// Shows running through animation and dust only; the agent is not touched here.
void ActorController::Move(float speed) {
  PlayOn(Animator, GameData::ANIM_RUN, speed);
  if (ParticleSystem* dust = moveParticles.get()) dust->Play();
}

void ActorController::StopMove() {
  PlayOn(Animator, GameData::ANIM_IDLE, 1.0f);
  if (ParticleSystem* dust = moveParticles.get()) dust->Stop();
}

// Walks to the same remembered position as MoveBackOriginPos, but without watching for arrival or
// changing battleState.
void ActorController::MoveForwardPos() {
  if (engine::NavAgent* agent = _agent.get()) {
    agent->SetEnabled(true);
    agent->SetDestination(_ogPosition);
  }
  PlayOn(Animator, GameData::ANIM_MOVE, 1.0f);
}

void ActorController::OnStunState() { _stateMachine.ChangeState(stunState.get()); }

// Forces the actor to attack the given target for a while. A taunt during a running one is ignored
// and doesn't extend it: with 3 s running, a 5 s taunt arriving after 1 s changes nothing.
void ActorController::ModifyAtkTaunt(ActorController* targetActor, float duration) {
  if (_isTaunted) return;
  _isTaunted = true;
  UpdateTargetPos(targetActor);
  // Set before the attack state is entered, so that the state starts with the new target.
  Target = targetActor;
  _stateMachine.ChangeState(attackState.get());
  StopRoutine(_tauntRoutine);
  _tauntRoutine = StartRoutine([](ActorController* self, float seconds) -> engine::Routine {
    co_await WaitFixedSeconds(seconds);
    self->_isTaunted = false;
    self->_stateMachine.ChangeState(self->runState.get());
  }(this, duration));
  if (OnAtkDefChange) OnAtkDefChange();
}

// Raises defense for a time and later subtracts the same amount, so overlapping buffs add up: +10
// for 5 s and +5 for 3 s give +15 until 3 s and +10 until 5 s. Negative values are refused.
void ActorController::BuffADelay(int defValue, int duration, bool /*resetColor*/) {
  if (defValue < 0) return;
  _finalStats.defense += defValue;
  StartRoutine([](ActorController* self, int value, float seconds) -> engine::Routine {
    co_await WaitFixedSeconds(seconds);
    self->_finalStats.defense -= value;
  }(this, defValue, static_cast<float>(duration)));
}

void ActorController::ActivateReturnAtkAbility(float duration) {
  _finalStats.hasReturnAtk = true;
  StartRoutine([](ActorController* self, float seconds) -> engine::Routine {
    co_await WaitFixedSeconds(seconds);
    self->_finalStats.hasReturnAtk = false;
  }(this, duration));
}

// Lets TakeDamage slow attackers while the flag is set. A slow already dealt ends on its own
// timer, even if this ability runs out first.
void ActorController::ActivateReturnSlowAbility(float duration) {
  _finalStats.hasReturnSlow = true;
  StartRoutine([](ActorController* self, float seconds) -> engine::Routine {
    co_await WaitFixedSeconds(seconds);
    self->_finalStats.hasReturnSlow = false;
  }(this, duration));
}

void ActorController::AddWaitingProjectile(engine::GameObject* projectile) { _waitingProjectile.emplace_back(projectile); }

void ActorController::ShootWaitingProjectile(engine::GameObject* projectile, float delayBeforeShoot) {
  engine::Ref<engine::GameObject> ref(projectile);
  StartRoutine([](ActorController* self, engine::Ref<engine::GameObject> shot, float seconds) -> engine::Routine {
    co_await WaitFixedSeconds(seconds);
    if (engine::GameObject* go = shot.get()) go->SetActive(true);
    // Once released, the shot leaves the waiting list; otherwise OnDisable would hide it in flight
    // when the shooter is deactivated.
    std::erase_if(self->_waitingProjectile, [&](const engine::Ref<engine::GameObject>& p) { return p == shot; });
  }(this, ref, delayBeforeShoot));
}

// The push moves the actor's collider, so it advances on the fixed step: what the actor meets on its way, and
// where it stands when struck next, is the same at any frame rate.
void ActorController::KnockBack(float distance) {
  engine::Transform* model = _modelTransform.get();
  // The push goes against the model's forward when there is a model: facing +x from x = 5, a
  // distance of 2 ends at x = 3.
  const engine::Vector3 forward = model ? model->forward() : transform().forward();
  const engine::Vector3 from = transform().position();
  // A new push replaces a running one and starts from wherever the actor stands now, so two
  // routines never fight over the position.
  StopRoutine(_knockBackRoutine);
  _knockBackRoutine = StartRoutine([](ActorController* self, engine::Vector3 start, engine::Vector3 end) -> engine::Routine {
    float elapsed = 0.0f;
    while (elapsed < kKnockBackSeconds) {
      co_await engine::WaitForFixedUpdate{};
      elapsed += engine::Time::fixedDeltaTime();
      const float eased = engine::EvaluateEase(engine::Ease::OutExpo, elapsed / kKnockBackSeconds);
      self->transform().SetPosition(engine::Vector3::LerpUnclamped(start, end, eased));
    }
  }(this, from, from - forward * distance));
}

// Turning changes the facing that cones, pushes and shots read, so it advances on the fixed step.
void ActorController::TurnTo(float yaw, float seconds) {
  const float from = transform().rotation().eulerAngles().y;
  // Wraps the difference into -180 up to but not including 180, so the turn takes the short way.
  // From 350 to 10: -340 + 540 = 200, minus 180 gives +20. Adding 540 keeps the second fmod's
  // input positive, since fmod keeps the sign of its input.
  const float delta = std::fmod(std::fmod(yaw - from, 360.0f) + 540.0f, 360.0f) - 180.0f;
  StopRoutine(_turnRoutine);
  _turnRoutine = StartRoutine([](ActorController* self, float start, float turn, float length) -> engine::Routine {
    float elapsed = 0.0f;
    while (elapsed < length) {
      co_await engine::WaitForFixedUpdate{};
      elapsed += engine::Time::fixedDeltaTime();
      const float eased = engine::EvaluateEase(engine::Ease::OutQuad, length > 0.0f ? elapsed / length : 1.0f);
      self->transform().SetRotation(engine::Quaternion::Euler(0.0f, start + turn * eased, 0.0f));
    }
  }(this, from, delta, seconds));
}

// Shows the level-up effect as a child of the actor, so it follows along, and destroys it after
// one second. An empty or unregistered template name simply shows nothing.
void ActorController::LogicLevelUp() {
  if (vfxKakaBoom.empty() || !engine::Templates::Has(vfxKakaBoom)) return;
  if (engine::GameObject* effect = engine::Instantiate(engine::Templates::Get(vfxKakaBoom), transform().position(),
                                                       transform().rotation(), &transform()))
    engine::Object::Destroy(effect, 1.0f);
}

}  // namespace OrvaneTeam
