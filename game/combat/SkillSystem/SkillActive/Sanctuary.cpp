#include "combat/SkillSystem/SkillActive/Sanctuary.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include <algorithm>

#include "engine/core/GameObject.h"

namespace OrvaneTeam {

void Sanctuary::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const {
  ActorController* caster = cast.caster();
  if (!caster) return;
  State& state = StateOf<State>(cast);
  if (!state._waveHooked) {
    // The caster's heal-once mark lasts one wave: a new wave's start clears it.
    state._waveHooked = true;
    caster->OnStartAttack += [&state, id = caster->GetInstanceID()] { state._shieldBuffs.erase(id); };
  }
  for (ActorController* target : targetActors)
    OpenRegion(cast, regionVfxPrefab, effectDuration, nullptr, target->transform().position(), radius,
               AllyTagOf(caster), 1.0f);
}

void Sanctuary::OnEnterEffectRegion(AbilityRuntime& cast, ActorController* actor, float /*timePassed*/) const {
  ActorController* caster = cast.caster();
  if (!caster) return;
  auto& records = StateOf<State>(cast)._shieldBuffs;
  const int id = actor->GetInstanceID();
  if (actor == caster) {
    if (records.contains(id)) return;
    cast.AddHeal(caster, static_cast<float>(Up(0.2f * static_cast<float>(caster->FinalStats().maxHp))));
    records[id] = caster->FinalStats().health;
    return;
  }
  // The shield is kept at its level rather than grown: this skill's last shield is taken off before the new one.
  Stats& stats = actor->FinalStats();
  const int shield = HeroSkill::Down((buffDefPercentage * static_cast<float>(stats.magic_defense)));
  if (auto it = records.find(id); it != records.end()) stats.Shield = std::max(0, stats.Shield - it->second);
  records[id] = shield;
  stats.Shield += shield;
  if (actor->OnShieldChange) actor->OnShieldChange();
  HitVfxAtSelf(actor);
}

void Sanctuary::OnExitEffectRegion(AbilityRuntime& cast, ActorController* actor) const {
  ActorController* caster = cast.caster();
  if (actor == caster) return;
  auto& records = StateOf<State>(cast)._shieldBuffs;
  auto it = records.find(actor->GetInstanceID());
  if (it == records.end()) return;
  Stats& stats = actor->FinalStats();
  stats.Shield = std::max(0, stats.Shield - it->second);
  records.erase(it);
  if (actor->OnShieldChange) actor->OnShieldChange();
}

}  // namespace OrvaneTeam
