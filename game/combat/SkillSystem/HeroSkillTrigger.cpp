/*
 * Passes strike and region callbacks on to the bound skill together with the caster's runtime, and
 * keeps a list of timed undos. LiftLater adds an entry, FixedUpdate counts it down and runs it
 * when due, and OnDisable empties the list. Bind has to come first, since the callbacks do nothing
 * without both a skill and a cast.
 */
#include "combat/SkillSystem/HeroSkillTrigger.h"

#include <algorithm>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/HeroSkill.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace OrvaneTeam {
namespace {

// Fifty steps of 0.02 s add up to a hair under 1 s: within this of the end counts as the end.
constexpr float kTimeSlack = 1e-4f;

// Time is tested first, so `over` is not asked once time is up; with an empty `over`, time alone
// ends the lift.
bool Due(float left, const HeroSkillTrigger::Over& over) { return left <= kTimeSlack || (over && over()); }

// The parameters are taken by value so the coroutine frame owns them after OnDisable's local list
// is gone.
engine::Routine RunOnTarget(HeroSkillTrigger::Undo undo, HeroSkillTrigger::Over over, float left) {
  while (!Due(left, over)) {
    co_await engine::WaitForFixedUpdate{};
    left -= engine::Time::deltaTime();
  }
  undo();
}

}  // namespace

// Only addresses are kept, so both objects must outlive the callbacks.
void HeroSkillTrigger::Bind(const HeroSkill& skill, AbilityRuntime& cast) {
  _skill = &skill;
  _cast = &cast;
}

void HeroSkillTrigger::OnTriggerTarget(ActorController* actor) {
  if (_skill && _cast && actor) _skill->OnTriggerTarget(*_cast, actor);
}

void HeroSkillTrigger::OnEnterEffectRegion(ActorController* actor, float timePassed) {
  if (_skill && _cast && actor) _skill->OnEnterEffectRegion(*_cast, actor, timePassed);
}

void HeroSkillTrigger::OnExitEffectRegion(ActorController* actor) {
  if (_skill && _cast && actor) _skill->OnExitEffectRegion(*_cast, actor);
}

void HeroSkillTrigger::LiftLater(std::string key, engine::Behaviour* runner, float seconds, Undo undo, Over over) {
  CancelLift(key);
  _lifts.push_back({std::move(key), engine::Ref<engine::Behaviour>(runner), seconds, std::move(undo), std::move(over)});
}

bool HeroSkillTrigger::CancelLift(const std::string& key) {
  return std::erase_if(_lifts, [&](const Lift& lift) { return lift.key == key; }) > 0;
}

bool HeroSkillTrigger::HasLift(const std::string& key) const {
  return std::any_of(_lifts.begin(), _lifts.end(), [&](const Lift& lift) { return lift.key == key; });
}

void HeroSkillTrigger::FixedUpdate() {
  const float step = engine::Time::deltaTime();
  // An undo may add or cancel lifts: take the due ones out first.
  std::vector<Lift> due;
  for (auto it = _lifts.begin(); it != _lifts.end();) {
    it->left -= step;
    if (Due(it->left, it->over)) {
      due.push_back(std::move(*it));
      it = _lifts.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& lift : due) lift.undo();
}

void HeroSkillTrigger::OnDisable() {
  // An undo may call LiftLater or CancelLift; working on a local list keeps this loop's iterators
  // valid.
  auto lifts = std::move(_lifts);
  _lifts.clear();
  for (auto& lift : lifts) {
    engine::Behaviour* runner = lift.runner.get();
    // A runner on this same object cannot take over from it, so its lift is undone here.
    if (runner && &runner->gameObject() != &gameObject() && runner->gameObject().activeInHierarchy() &&
        !Due(lift.left, lift.over)) {
      runner->StartRoutine(RunOnTarget(std::move(lift.undo), std::move(lift.over), lift.left));
    } else {
      lift.undo();
    }
  }
}

}  // namespace OrvaneTeam
