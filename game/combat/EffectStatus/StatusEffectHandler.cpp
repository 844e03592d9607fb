#include "combat/EffectStatus/StatusEffectHandler.h"

#include <algorithm>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/FixedWait.h"
#include "combat/EffectStatus/BaseStatusEffect.h"
#include "combat/EffectStatus/StatusEffectIcon.h"
#include "combat/EffectStatus/StatusEffectUI.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

using OrvaneTeam::BaseStatusEffect;

void StatusEffectHandler::AddStatusEffect(std::shared_ptr<const BaseStatusEffect> effect, int stacks) {
  if (!effect) {
    engine::Debug::LogWarning("StatusEffectHandler: no effect to add to " + gameObject().name());
    return;
  }
  if (effect->HasTicks() && effect->TickInterval <= 0.0f) {
    // A tick every step at no interval would never end; such an asset is a content fault.
    engine::Debug::LogWarning("StatusEffectHandler: " + effect->EffectName + " refused: its TickInterval " +
                              std::to_string(effect->TickInterval) + " is not above 0");
    return;
  }
  auto found = std::find_if(activeEffects.begin(), activeEffects.end(), [&](const ActiveEffect& e) {
    return e.Effect && e.Effect->EffectName == effect->EffectName;
  });
  if (found != activeEffects.end()) {
    if (found->CurrentStacks < effect->MaxStacks) ++found->CurrentStacks;
    found->RemainingDuration = effect->Duration;
    RefreshIcons();
    return;
  }

  const int id = _nextId++;
  activeEffects.push_back(ActiveEffect{effect, effect->Duration, stacks, {}, id});
  // The application may reach back into this list (a stun changes state, a state may clear effects), so it
  // works on its own copy of the entry's state.
  OrvaneTeam::StatusEffectState state;
  effect->ApplyEffect(&gameObject(), stacks, state);
  if (ActiveEffect* entry = FindById(id)) {
    entry->state = state;
  } else if (state.applied) {
    // Cleared during its own application: undo what it just did.
    effect->RemoveEffect(&gameObject(), state);
  }
  if (FindById(id) && effect->HasTicks() && gameObject().activeInHierarchy())
    _tickRoutines.emplace_back(id, StartRoutine(TickRoutine(id)));
  RefreshIcons();
}

engine::Routine StatusEffectHandler::TickRoutine(int id) {
  while (true) {
    ActiveEffect* entry = FindById(id);
    if (entry == nullptr || entry->RemainingDuration <= 0.0f) break;
    co_await OrvaneTeam::WaitFixedSeconds(entry->Effect->TickInterval);
    entry = FindById(id);
    if (entry == nullptr) break;
    // A tick can end the holder's fight and with it this list: keep what it needs.
    std::shared_ptr<const BaseStatusEffect> effect = entry->Effect;
    OrvaneTeam::StatusEffectState state = entry->state;
    effect->TickEffect(&gameObject(), entry->CurrentStacks, state);
  }
  std::erase_if(_tickRoutines, [id](const auto& r) { return r.first == id; });
}

void StatusEffectHandler::SwitchOffActor(float seconds) {
  OrvaneTeam::ActorController* actor = gameObject().GetComponent<OrvaneTeam::ActorController>();
  if (actor == nullptr || !gameObject().activeInHierarchy() || !(seconds > 0.0f)) return;
  actor->SetEnabled(false);
  // A second stun while switched off lasts to whichever end is later.
  _switchOffEnd = std::max(_switchOffEnd, engine::Time::timeAsDouble() + seconds);
}

void StatusEffectHandler::SwitchActorBackOn() {
  _switchOffEnd = 0.0;
  if (auto* actor = gameObject().GetComponent<OrvaneTeam::ActorController>()) actor->SetEnabled(true);
}

void StatusEffectHandler::FixedUpdate() {
  const float dt = engine::Time::deltaTime();
  if (_switchOffEnd > 0.0 && engine::Time::timeAsDouble() >= _switchOffEnd - 1e-6) SwitchActorBackOn();
  for (std::size_t i = activeEffects.size(); i-- > 0;) {
    if (i >= activeEffects.size()) continue;  // a removal shortened the list
    ActiveEffect& entry = activeEffects[i];
    entry.RemainingDuration -= dt;
    if (OrvaneTeam::StatusEffectUI* ui = statusEffectUI.get())
      if (OrvaneTeam::StatusEffectIcon* icon = ui->GetIconForEffect(*entry.Effect))
        icon->UpdateDuration(entry.RemainingDuration, entry.Effect->Duration);
    if (entry.RemainingDuration <= 0.0f) RemoveAt(i);
  }
}

void StatusEffectHandler::RemoveAt(std::size_t index) {
  ActiveEffect entry = std::move(activeEffects[index]);
  activeEffects.erase(activeEffects.begin() + static_cast<std::ptrdiff_t>(index));
  auto routine = std::find_if(_tickRoutines.begin(), _tickRoutines.end(),
                              [&](const auto& r) { return r.first == entry.id; });
  if (routine != _tickRoutines.end()) {
    StopRoutine(routine->second);
    _tickRoutines.erase(routine);
  }
  entry.Effect->RemoveEffect(&gameObject(), entry.state);
  RefreshIcons();
}

void StatusEffectHandler::ClearEffects() {
  // Taken out first: a removal may reach back into the handler (a stun's end finds a new enemy).
  std::vector<ActiveEffect> ending = std::move(activeEffects);
  activeEffects.clear();
  for (auto& [id, handle] : _tickRoutines) StopRoutine(handle);
  _tickRoutines.clear();
  for (ActiveEffect& entry : ending) entry.Effect->RemoveEffect(&gameObject(), entry.state);
  RefreshIcons();
}

void StatusEffectHandler::OnDisable() {
  if (_switchOffEnd > 0.0) SwitchActorBackOn();
  if (!activeEffects.empty()) ClearEffects();
}

const StatusEffectHandler::ActiveEffect* StatusEffectHandler::FindEffect(const std::string& effectName) const {
  for (const ActiveEffect& entry : activeEffects)
    if (entry.Effect && entry.Effect->EffectName == effectName) return &entry;
  return nullptr;
}

StatusEffectHandler::ActiveEffect* StatusEffectHandler::FindById(int id) {
  for (ActiveEffect& entry : activeEffects)
    if (entry.id == id) return &entry;
  return nullptr;
}

void StatusEffectHandler::RefreshIcons() {
  if (OrvaneTeam::StatusEffectUI* ui = statusEffectUI.get()) ui->UpdateStatusEffects(activeEffects);
}
