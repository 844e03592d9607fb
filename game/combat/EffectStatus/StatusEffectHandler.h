#pragma once
#include <memory>
#include <vector>

#include "combat/EffectStatus/StatusEffectState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace OrvaneTeam {
class BaseStatusEffect;
class StatusEffectUI;
}  // namespace OrvaneTeam

// The actor's list of timed, stackable status effects. Durations count down and ticks come on the fixed step,
// so an effect does the same to a fight at any frame rate. Every entry keeps its own working state; the assets
// are shared and never changed.
class StatusEffectHandler : public engine::Behaviour {
 public:
  struct ActiveEffect {
    std::shared_ptr<const OrvaneTeam::BaseStatusEffect> Effect;
    float RemainingDuration = 0.0f;
    int CurrentStacks = 0;
    // What this entry's application took from the holder.
    OrvaneTeam::StatusEffectState state;
    // Names the entry for its tick routine (entries move inside the list as others end).
    int id = 0;
  };

  engine::Ref<OrvaneTeam::StatusEffectUI> statusEffectUI;

  // Applies `effect`, or refreshes the entry with the same EffectName (one more stack up to MaxStacks, full
  // duration again). A missing effect, or a ticking one with a TickInterval of 0 or less, is refused with a
  // warning.
  void AddStatusEffect(std::shared_ptr<const OrvaneTeam::BaseStatusEffect> effect, int stacks);
  // Removes every effect at once, undoing each.
  void ClearEffects();
  const std::vector<ActiveEffect>& GetActiveEffects() const { return activeEffects; }
  // The entry of the effect named `effectName`, or none.
  const ActiveEffect* FindEffect(const std::string& effectName) const;

  // Switches the holder's actor off for `seconds` of game time (a stun that freezes it outright). The holder
  // times the switch back on itself, so it comes whatever became of the stun's cause; leaving the fight
  // switches it back on at once.
  void SwitchOffActor(float seconds);
  bool actorSwitchedOff() const { return _switchOffEnd > 0.0; }

  void FixedUpdate() override;
  // Leaving the fight (death, deactivation) undoes every effect: a disabled holder counts no time, so nothing
  // it carries could ever end otherwise.
  void OnDisable() override;

 private:
  engine::Routine TickRoutine(int id);
  ActiveEffect* FindById(int id);
  void RemoveAt(std::size_t index);
  void RefreshIcons();
  void SwitchActorBackOn();

  std::vector<ActiveEffect> activeEffects;
  // Tick routine of each entry, by entry id.
  std::vector<std::pair<int, engine::RoutineHandle>> _tickRoutines;
  int _nextId = 1;
  // Game time at which the switched-off actor comes back on; 0 while it is not switched off.
  double _switchOffEnd = 0.0;
};
