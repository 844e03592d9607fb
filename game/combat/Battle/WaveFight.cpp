/*
 * Runs a series of monster waves against the squad as a small state machine, and serves as the
 * current battle host while it exists. FixedUpdate moves the phases that depend on time or on
 * heroes returning: a wave spawns, waits out fightDelay, and starts attacking. The fighting phase
 * is left only through OnActorDead, which the watched actors' death events call. EndWave then
 * either sends the heroes back, after which the next wave spawns, or finishes the fight.
 */
#include "combat/Battle/WaveFight.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/BattleHost.h"
#include "combat/Actor/Health.h"
#include "combat/Battle/PlayerControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

namespace OrvaneTeam {

void WaveFight::Awake() { BattleHost::Set(this); }

void WaveFight::OnDestroy() { BattleHost::Clear(this); }

// Read afresh from the squad on each call. Fallen heroes are included, so callers filter them
// where it matters.
std::vector<ActorController*> WaveFight::Heroes() const {
  std::vector<ActorController*> heroes;
  if (PlayerControl* squad = PlayerControl::GetInstance())
    for (const auto& hero : squad->characterSlotBehaviors)
      if (ActorController* actor = hero.get()) heroes.push_back(actor);
  return heroes;
}

bool WaveFight::AllDown(const std::vector<ActorController*>& actors) {
  // A null entry counts as down, and an empty list as all down. Only battleState decides, not
  // health.
  for (ActorController* actor : actors)
    if (actor && actor->battleState != BattleState::WaitingNextEvent) return false;
  return true;
}

void WaveFight::FixedUpdate() {
  const double now = engine::Time::timeAsDouble();
  switch (_phase) {
    case Phase::WaitingToSpawn:
      // An empty squad holds this phase, so the first wave can spawn later than firstSpawnAt.
      if (now >= firstSpawnAt && !Heroes().empty()) SpawnWave();
      break;
    case Phase::Spawned:
      // With the defaults, a wave spawned at 0.5 s starts fighting at the first fixed step at or
      // after 2.5 s.
      if (now >= _phaseTime + fightDelay) StartWave();
      break;
    case Phase::WalkingBack: {
      bool back = true;
      for (ActorController* hero : Heroes())
        if (!hero->IsActorDead() && hero->battleState != BattleState::WaitingNextWave) back = false;
      if (!back) break;
      if (_waveIndex + 1 < static_cast<int>(waves.size())) {
        ++_waveIndex;
        SpawnWave();
      } else {
        _phase = Phase::Finished;
      }
      break;
    }
    case Phase::Fighting:
    case Phase::Finished:
      break;
  }
}

void WaveFight::SpawnWave() {
  _mobs.clear();
  _phaseTime = engine::Time::timeAsDouble();
  _phase = Phase::Spawned;
  // With nothing to fight or nowhere to put it, the squad wins at once.
  if (_waveIndex >= static_cast<int>(waves.size()) || monsterPlaces.empty()) {
    _phase = Phase::Finished;
    _winner = "Player";
    return;
  }
  const auto& wave = waves[static_cast<std::size_t>(_waveIndex)];
  for (std::size_t i = 0; i < wave.size(); ++i) {
    const std::string key(engine::EnumName(wave[i]));
    // Places are reused in turn when a wave is larger than the list: with three places, monster 3
    // stands on place 0 again.
    engine::Transform* place = monsterPlaces[i % monsterPlaces.size()].get();
    if (!place || !engine::Templates::Has(key)) {
      engine::Debug::LogWarning("WaveFight | no template or place for " + key);
      continue;
    }
    engine::GameObject* go =
        engine::Instantiate(engine::Templates::Get(key), place->position(), engine::Quaternion::Euler(0, -60, 0));
    ActorController* mob = go ? go->GetComponent<ActorController>() : nullptr;
    if (!mob) continue;
    _mobs.emplace_back(mob);
    // The label holds the wave index and the position in the wave, so the first monster of the
    // second wave ends in "#1.0". A skipped monster leaves a gap in the numbers.
    Watch(*mob, key + "#" + std::to_string(_waveIndex) + "." + std::to_string(i));
  }
}

void WaveFight::StartWave() {
  _phase = Phase::Fighting;
  std::size_t index = 0;
  for (ActorController* hero : Heroes()) {
    // Heroes carry over from wave to wave. Watching one again would add a second damage handler
    // and log each of its hits twice.
    const bool watched = std::any_of(_watched.begin(), _watched.end(), [&](const auto& w) { return w.get() == hero; });
    if (!watched) Watch(*hero, std::string(engine::EnumName(hero->characterName)) + "#" + std::to_string(index));
    ++index;
    if (hero->IsActorDead()) continue;
    hero->InitFinalStats();
    hero->StartAttack();
  }
  for (const auto& mob : _mobs) {
    if (ActorController* actor = mob.get()) {
      actor->InitFinalStats();
      actor->StartAttack();
    }
  }
}

void WaveFight::SetupAttackAfterSpawn(ActorController& actor) {
  engine::Ref<WaveFight> self(this);
  actor.OnDead += [self] {
    if (WaveFight* fight = self.get()) fight->OnActorDead();
  };
  actor.StartAttack();
}

void WaveFight::AddToMobList(ActorController& actor) {
  _mobs.emplace_back(&actor);
  // The size is read after the actor is added: a minion joining three monsters in the first wave
  // is labelled "#0.m4".
  Watch(actor, std::string(engine::EnumName(actor.characterName)) + "#" + std::to_string(_waveIndex) + ".m" +
                   std::to_string(_mobs.size()));
}

void WaveFight::Watch(ActorController& actor, const std::string& label) {
  _watched.emplace_back(&actor);
  engine::Ref<WaveFight> self(this);
  // The handlers outlive this call, so they hold references and do nothing once the fight or the
  // defender is gone.
  engine::Ref<ActorController> watched(&actor);
  if (Health* health = actor.GetHealth()) {
    health->OnTakeDamage += [self, watched, label](int amount) {
      WaveFight* fight = self.get();
      ActorController* defender = watched.get();
      if (!fight || !defender) return;
      const double now = engine::Time::timeAsDouble();
      fight->_lastHitTime = now;
      fight->_hitLog.push_back({now, label, amount, defender->FinalStats().health});
    };
  }
  actor.OnDead += [self] {
    if (WaveFight* fight = self.get()) fight->OnActorDead();
  };
}

void WaveFight::OnActorDead() {
  // EndWave leaves the fighting phase, so a later death, or a second death handler on the same
  // actor, cannot end the wave twice.
  if (_phase != Phase::Fighting) return;
  std::vector<ActorController*> mobs;
  for (const auto& mob : _mobs) mobs.push_back(mob.get());
  // Monsters are checked first, so the squad wins when both sides are down.
  if (AllDown(mobs)) {
    EndWave(true);
  } else if (AllDown(Heroes())) {
    EndWave(false);
  }
}

void WaveFight::EndWave(bool squadWon) {
  // The time of the last logged hit, not of the death event.
  _endTime = _lastHitTime;
  if (squadWon) {
    for (ActorController* hero : Heroes()) {
      if (hero->IsActorDead()) continue;
      hero->ResetStatsAfterBattle();
      hero->MoveBackOriginPos(true);
    }
    // Set before the walk back, so winner() can already be filled while IsFinished() is still
    // false.
    if (_waveIndex + 1 >= static_cast<int>(waves.size())) _winner = "Player";
    _phase = Phase::WalkingBack;
    return;
  }
  _winner = "Enemy";
  for (const auto& mob : _mobs)
    if (ActorController* actor = mob.get(); actor && !actor->IsActorDead()) actor->MoveBackOriginPos(true);
  _phase = Phase::Finished;
}

}  // namespace OrvaneTeam
