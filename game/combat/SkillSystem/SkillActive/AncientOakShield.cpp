#include "combat/SkillSystem/SkillActive/AncientOakShield.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include <algorithm>
#include <array>

#include "combat/Actor/Health.h"
#include "combat/SkillSystem/HeroSkillTrigger.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace OrvaneTeam {
namespace {

// The explosion at the ally: a direct hit on each actor of the ally's enemies within range (at most 20
// colliders, one hit per actor).
void Explode(ActorController* ally, float range, int damage, DamageTypes kind) {
  if (!ally) return;
  std::array<engine::Collider*, 20> buffer{};
  const int count = engine::Physics::OverlapSphereNonAlloc(ally->transform().position(), range, buffer.data(),
                                                           static_cast<int>(buffer.size()));
  const std::string allyTag = HeroSkill::AllyTagOf(ally);
  std::vector<ActorController*> struck;
  for (int i = 0; i < count; ++i) {
    engine::Collider* collider = buffer[static_cast<std::size_t>(i)];
    ActorController* actor = collider ? collider->gameObject().GetComponent<ActorController>() : nullptr;
    if (!actor || actor->gameObject().CompareTag(allyTag)) continue;
    if (std::find(struck.begin(), struck.end(), actor) != struck.end()) continue;
    struck.push_back(actor);
  }
  for (ActorController* actor : struck)
    if (Health* health = actor->GetHealth()) health->TakeDamage(damage, kind, false, 0, nullptr, 0);
}

}  // namespace

void AncientOakShield::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const {
  HeroSkillTrigger* trigger = Trigger(cast);
  if (!trigger) return;
  for (ActorController* ally : targetActors) {
    Stats& stats = ally->FinalStats();
    const int buff = HeroSkill::Down((0.5f * static_cast<float>(stats.maxHp)));
    const int before = stats.Shield;
    // A shield for this fight only: it lives in the final stats, never in the game stats the run carries on.
    stats.Shield += buff;
    if (ally->OnShieldChange) ally->OnShieldChange();
    engine::Ref<ActorController> ref(ally);
    const int damage = Trunc(shieldExploreDamage);
    const float range = shieldExploreRange;
    const DamageTypes kind = shieldExploreDamageType;
    trigger->LiftLater(
        "oak:" + std::to_string(ally->GetInstanceID()) + ":" + std::to_string(cast.impacts()), ally, shieldTimeValue,
        [ref, buff, before, damage, range, kind] {
          ActorController* target = ref.get();
          if (!target) return;
          Stats& now = target->FinalStats();
          // What is left of this shield goes; shields the ally held before it stay.
          now.Shield -= std::clamp(now.Shield - before, 0, buff);
          if (target->OnShieldChange) target->OnShieldChange();
          Explode(target, range, damage, kind);
        },
        [ref, before] {
          ActorController* target = ref.get();
          return !target || target->FinalStats().Shield <= before;
        });
  }
}

}  // namespace OrvaneTeam
