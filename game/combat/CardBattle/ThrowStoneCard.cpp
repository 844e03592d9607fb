/*
 * Has the hero throw at a single enemy, with a physical hit 0.75 seconds after the throw animation
 * starts, then switches the card's object off.
 */
#include "combat/CardBattle/ThrowStoneCard.h"

#include "combat/Actor/ActorController.h"
#include "combat/CardBattle/MobStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "foundation/Config/GameData.h"

namespace OrvaneTeam {

engine::Routine ThrowStoneCard::ExecuteSkill(ActorController* character, std::vector<engine::Ref<MobStats>> targets) {
  RemoveDead(targets);
  engine::Ref<ActorController> hero(character);
  if (!targets.empty() && character) {
    // The emptiness test above must come first, as back() on an empty vector is undefined. The
    // target is not chosen again if it vanishes during the flight.
    engine::Ref<MobStats> target = targets.back();
    PlayAnim(character, GameData::ANIM_THROW);
    co_await engine::WaitForSeconds{0.25f};
    // The stone's flight (0.5 s) ends in the hit.
    co_await engine::WaitForSeconds{0.5f};
    if (MobStats* mob = target.get(); mob && hero) mob->TakeDamage(AttackDamage(*hero), DamageTypes::PHYSICAL);
    co_await engine::WaitForSeconds{1.0f};
  }
  gameObject().SetActive(false);
}

}  // namespace OrvaneTeam
