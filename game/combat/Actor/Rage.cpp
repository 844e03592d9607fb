/*
 * Fills a meter through Gain, which both IncreaseRage overloads end in, and empties it in
 * ActivateRage. CanUseRage is the check to make before ActivateRage, which tests nothing itself.
 * _isDelayTime blocks the next firing until the cooldown routine, counted in fixed steps, clears
 * it.
 */
#include "combat/Actor/Rage.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/BattleHost.h"
#include "combat/SkillSystem/Ability.h"
#include "engine/core/GameObject.h"
#include "combat/Actor/FixedWait.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"

namespace OrvaneTeam {

void Rage::Init(int startRage, int maxRage, ActorController* player) {
  _player = player;
  _currentRage = static_cast<float>(startRage);
  _maxRage = static_cast<float>(maxRage);
  _isDelayTime = false;
  UpdateBar();
}

void Rage::IncreaseRage(float percentage) { Gain(_maxRage * percentage); }
void Rage::IncreaseRage(int ragePoint) { Gain(static_cast<float>(ragePoint)); }

void Rage::Gain(float amount) {
  ActorController* player = _player.get();
  // Dead actors and those whose stats have no rage gain nothing, and no event fires for them.
  if (!player || player->FinalStats().health <= 0 || !player->FinalStats().hasRage) return;
  if (_currentRage < _maxRage) _currentRage += amount;
  // A gain past the top is cut: 98 of 100 plus 5 gives 100.
  if (_currentRage > _maxRage) _currentRage = _maxRage;
  UpdateBar();
  OnRageChanged.Invoke();
}

bool Rage::CanUseRage() const {
  const ActorController* player = _player.get();
  // A dying actor still ticks its state until its death clip ends; it fires nothing meanwhile.
  return rageAbility != nullptr && _currentRage >= _maxRage && player != nullptr &&
         player->battleState == BattleState::Attack && !_isDelayTime && player->FinalStats().health > 0;
}

void Rage::ActivateRage() {
  OnRageSkillUsed.Invoke();
  _currentRage = 0.0f;
  // Set before the ability runs, so rage gained during the cast cannot make CanUseRage true again.
  _isDelayTime = true;
  UpdateBar();
  OnRageChanged.Invoke();
  ActorController* player = _player.get();
  if (player && player->IsPlayerActor())
    if (IBattleHost* host = BattleHost::Current()) host->ShowRageSkillActive(player->characterName);
  ActivateRageAbility(nullptr, 1.0f);
  const float cooldown = rageAbility ? rageAbility->cooldownTime : 0.0f;
  if (cooldown <= 0.0f) {
    _isDelayTime = false;
    return;
  }
  // A wait left from an earlier firing would otherwise end first and clear the block too soon.
  StopRoutine(_delayRoutine);
  // The lambda captures nothing: parameters are copied into the coroutine, while captures would be
  // lost with the temporary lambda.
  _delayRoutine = StartRoutine([](Rage* self, float seconds) -> engine::Routine {
    co_await WaitFixedSeconds(seconds);
    self->_isDelayTime = false;
  }(this, cooldown));
  // A routine refused on an inactive object would leave the skill blocked for good.
  if (!_delayRoutine.valid()) _isDelayTime = false;
}

void Rage::ActivateRageAbility(engine::Transform* target, float multiplier) {
  if (!rageAbility) return;
  rageAbility->Activate(AbilityContext(_player.get(), target, multiplier));
}

void Rage::UpdateBar() {
  if (engine::Image* bar = rageBar.get()) bar->SetFillAmount(_maxRage > 0.0f ? _currentRage / _maxRage : 0.0f);
}

}  // namespace OrvaneTeam
