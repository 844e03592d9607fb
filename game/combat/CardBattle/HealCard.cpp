/*
 * Plays the cast animation, waits 2.5 seconds, heals the hero that played the card, and then
 * switches the card's object off.
 */
#include "combat/CardBattle/HealCard.h"

#include "combat/Actor/ActorController.h"
#include "combat/CardBattle/MobStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "foundation/Config/GameData.h"
#include "combat/Actor/Health.h"

namespace OrvaneTeam {

engine::Routine HealCard::ExecuteSkill(ActorController* character, std::vector<engine::Ref<MobStats>> targets) {
  (void)targets;
  engine::Ref<ActorController> hero(character);
  if (character) {
    PlayAnim(character, GameData::ANIM_CAST);
    co_await engine::WaitForSeconds{0.5f};  // the cake grows
    co_await engine::WaitForSeconds{1.5f};
    co_await engine::WaitForSeconds{0.5f};  // and shrinks
    // The hero may be gone after the waits, so it is looked up again. Its stats are read here, at
    // the heal: spellDamage 101 at a ratio of 0.5 gives 50.5, cut to 50, plus 1 = 51.
    if (ActorController* h = hero.get()) {
      if (Health* health = h->GetHealth()) health->TakeHeal(HealAmount(h->FinalStats()), false);
      PlayAnim(h, GameData::ANIM_IDLE);
    }
    co_await engine::WaitForSeconds{1.0f};
  }
  gameObject().SetActive(false);
}

}  // namespace OrvaneTeam
