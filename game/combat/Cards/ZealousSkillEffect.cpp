#include "combat/Cards/ZealousSkillEffect.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/FixedWait.h"

namespace OrvaneTeam {

void ZealousSkillEffect::ApplyEffect(ActorController* actor) const {
  if (!actor) return;
  auto record = std::make_shared<BoostRecord>();
  engine::Ref<ActorController> hero(actor);
  const float multiplier = attackSpeedMultiplier;
  const float seconds = duration;
  actor->OnStartAttack += [hero, record, multiplier, seconds] {
    if (ActorController* self = hero.get()) self->StartRoutine(BoostAttackSpeed(self, record, multiplier, seconds));
  };
  // A wave's end and a fall rebuild the final copy before the hero fights again: a boost still waiting has
  // nothing left to give back.
  auto forget = [record] { ++record->generation; };
  actor->OnRoundEnd += forget;
  actor->OnDead += forget;
}

engine::Routine ZealousSkillEffect::BoostAttackSpeed(ActorController* actor, std::shared_ptr<BoostRecord> record,
                                                     float multiplier, float seconds) {
  const unsigned mine = ++record->generation;
  Stats& final = actor->FinalStats();
  const float before = final.attackSpeed;
  final.attackSpeed = before * multiplier;
  const float added = final.attackSpeed - before;
  co_await WaitFixedSeconds(seconds);
  if (record->generation == mine) actor->FinalStats().attackSpeed -= added;
}

}  // namespace OrvaneTeam
