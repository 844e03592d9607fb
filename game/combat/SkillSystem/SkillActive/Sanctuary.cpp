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
    // Healed once for the life of this caster's instance of the skill: the mark is never cleared.
    if (records.contains(id)) return;
    cast.AddHeal(caster, static_cast<float>(Up(0.2f * static_cast<float>(caster->FinalStats().maxHp))));
    records[id] = caster->FinalStats().health;
    return;
  }
  // The shield held counts into the new one, so each beat inside roughly doubles it; no OnShieldChange.
  Stats& stats = actor->FinalStats();
  const int shield =
      HeroSkill::Down(buffDefPercentage * static_cast<float>(stats.magic_defense) + static_cast<float>(stats.Shield));
  records[id] = shield;
  stats.Shield += shield;
  HitVfxAtSelf(actor);
}

void Sanctuary::OnExitEffectRegion(AbilityRuntime& cast, ActorController* actor) const {
  ActorController* caster = cast.caster();
  if (actor == caster) return;
  auto& records = StateOf<State>(cast)._shieldBuffs;
  auto it = records.find(actor->GetInstanceID());
  if (it == records.end()) return;
  // The last shield given is taken back, never below none; the record stays.
  Stats& stats = actor->FinalStats();
  stats.Shield = std::max(0, stats.Shield - it->second);
}

}  // namespace OrvaneTeam
