#include "combat/SkillSystem/SkillActive/BattleCrySpell.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

void BattleCrySpell::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& /*targetActors*/) const {
  if (battleCryVfx.empty()) {
    engine::Debug::LogError("battleCryVfx is null");
    return;
  }
  if (ActorController* caster = cast.caster())
    OpenRegion(cast, battleCryVfx, effectDuration, &caster->transform(), {}, radius, AllyTagOf(caster), 1.0f);
}

void BattleCrySpell::OnEnterEffectRegion(AbilityRuntime& cast, ActorController* actor, float /*timePassed*/) const {
  ActorController* caster = cast.caster();
  if (!caster) return;
  if (!EnterOnce(cast, actor)) {
    engine::Debug::Log("[Battle Cry Skill] Actor đã nằm trong region");
    return;
  }
  auto& buffs = StateOf<State>(cast).buffs;
  // An ally still holding a buff of this skill keeps that one; the record says exactly what to take back. A
  // record from before a rebuild of the ally's final copy holds nothing any more.
  if (auto held = buffs.find(actor->GetInstanceID()); held != buffs.end()) {
    if (held->second.version == actor->FinalStatsVersion()) return;
    buffs.erase(held);
  }
  // Worked out from the caster's attack without its own cry, so the order the allies enter in does not matter.
  auto own = buffs.find(caster->GetInstanceID());
  const int casterAttack =
      caster->FinalStats().attack -
      (own == buffs.end() || own->second.version != caster->FinalStatsVersion() ? 0 : own->second.attack);
  const int buff = Trunc(buffAmount * static_cast<float>(casterAttack));
  buffs[actor->GetInstanceID()] = {buff, actor->FinalStatsVersion()};
  actor->FinalStats().attack += buff;
  actor->InvokeAtkDefChange();
  HitListOn(cast, actor);
}

void BattleCrySpell::OnExitEffectRegion(AbilityRuntime& cast, ActorController* actor) const {
  LeaveOnce(cast, actor);
  auto& buffs = StateOf<State>(cast).buffs;
  auto it = buffs.find(actor->GetInstanceID());
  if (it == buffs.end()) return;
  // A rebuild of the final copy since the buff already took it away.
  const bool current = it->second.version == actor->FinalStatsVersion();
  if (current) actor->FinalStats().attack -= it->second.attack;
  buffs.erase(it);
  if (current) actor->InvokeAtkDefChange();
}

}  // namespace OrvaneTeam
