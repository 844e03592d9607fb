/*
 * Steps an actor through its ability list: cast the current one, hold it active, cool down, then
 * move to the next index. Start fills empty lists from the content table. The active phase
 * switches the actor's attack state off through canAttack, and a running cooldown switches it on
 * again. The on-death ability stands outside this rotation, and the skill level is one number for
 * the whole holder.
 */
#include "combat/SkillSystem/AbilityHolder.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/BattleHost.h"
#include "combat/Actor/Rage.h"
#include "combat/Actor/SkillActive.h"
#include "combat/SkillSystem/Ability.h"
#include "combat/SkillSystem/AbilityAssets.h"
#include "combat/StateMachine/State.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

namespace OrvaneTeam {

void AbilityHolder::Awake() {
  if (!controller) controller = GetComponent<ActorController>();
}

void AbilityHolder::Start() {
  if (loadFromContent) LoadFromContent();
  ResetActiveAbilityLv();
}

void AbilityHolder::LoadFromContent() {
  ActorController* actor = controller.get();
  // Any ability already set by the template rules out the whole table entry, the rage and
  // active-skill keys included.
  if (!actor || !abilities.empty() || onDeadAbility) return;
  const ActorAbilitySet* set = AbilityAssets::ForCharacter(actor->characterName);
  if (!set) return;
  for (const auto& key : set->abilities)
    if (auto ability = AbilityAssets::Get(key)) abilities.push_back(std::move(ability));
  if (!set->onDeadAbility.empty()) onDeadAbility = AbilityAssets::Get(set->onDeadAbility);
  if (!set->rageAbility.empty())
    if (Rage* rage = actor->GetRage())
      if (auto ability = AbilityAssets::Get(set->rageAbility)) rage->rageAbility = std::move(ability);
  if (!set->activeAbility.empty())
    if (SkillActive* slot = actor->GetSkillActive())
      if (auto ability = AbilityAssets::Get(set->activeAbility)) slot->skillActiveAbility = std::move(ability);
}

bool AbilityHolder::InFight() const {
  IBattleHost* host = BattleHost::Current();
  return host && (host->IsGuildRaid() || host->IsBattling());
}

void AbilityHolder::FixedUpdate() {
  ActorController* actor = controller.get();
  if (!actor || abilities.empty() || actor->battleState != BattleState::Attack || !InFight()) return;
  // currentAbilityIndex is a public field, so it is brought back into range before it indexes the
  // list.
  if (currentAbilityIndex < 0 || currentAbilityIndex >= static_cast<int>(abilities.size())) currentAbilityIndex = 0;
  const Ability* current = abilities[static_cast<std::size_t>(currentAbilityIndex)].get();
  const float step = engine::Time::deltaTime();
  switch (state) {
    case AbilityState::Ready:
      if (current) ActivateAbility(*current);
      state = AbilityState::Active;
      activeTime = current ? current->activeTime : 0.0f;
      break;
    case AbilityState::Active:
      // With activeTime 0.05 and a step of 0.02, three steps count down to -0.01 and the fourth
      // starts the cooldown. An activeTime of 0 leaves canAttack untouched.
      if (activeTime > 0.0f) {
        canAttack = false;
        activeTime -= step;
      } else {
        state = AbilityState::Cooldown;
        cooldownTime = current ? current->cooldownTime : 0.0f;
      }
      break;
    case AbilityState::Cooldown:
      if (cooldownTime > 0.0f) {
        canAttack = true;
        cooldownTime -= step;
      } else {
        state = AbilityState::Ready;
        currentAbilityIndex = (currentAbilityIndex + 1) % static_cast<int>(abilities.size());
      }
      break;
  }
  if (State* attack = actor->AttackState()) attack->SetEnabled(canAttack);
}

void AbilityHolder::ActivateAbility(const Ability& ability) {
  ability.Activate(AbilityContext(controller.get(), nullptr, 1.0f));
}

void AbilityHolder::ActivateOnDeadAbility(engine::Transform* target, float multiplier) {
  if (!onDeadAbility) return;
  onDeadAbility->Activate(AbilityContext(controller.get(), target, multiplier));
}

void AbilityHolder::AddActiveAbility(std::shared_ptr<const Ability> newAbility) {
  if (!newAbility) return;
  for (const auto& held : abilities) {
    // Abilities are matched by name, not by pointer, so another asset of the same name counts as
    // an upgrade and is not added.
    if (held && held->name == newAbility->name) {
      engine::Debug::Log("character already has '" + newAbility->name + "', it's time to upgrade the ability!");
      UpgradeActiveAbility();
      return;
    }
  }
  engine::Debug::Log("New ability added: " + newAbility->name);
  abilities.push_back(std::move(newAbility));
}

void AbilityHolder::UpgradeActiveAbility() {
  // From level 1 with a maximum of 2, the first upgrade gives 2 and later ones leave it there.
  if (currentActiveSkillLv < maxActiveSkillLv) ++currentActiveSkillLv;
  engine::Debug::Log("Done upgrading active abilitiy!");
}

}  // namespace OrvaneTeam
