/*
 * Sends the hero to the first living target, lands one physical hit and brings it back. Hero and
 * target are held by reference across the waits and checked again before use, so either may vanish
 * midway without stopping the routine. The card's object is switched off at the end, even when
 * nobody could be hit.
 */
#include "combat/CardBattle/NormalPunchCard.h"

#include "combat/Actor/ActorController.h"
#include "combat/CardBattle/MobStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "foundation/Config/GameData.h"

namespace OrvaneTeam {

engine::Routine NormalPunchCard::ExecuteSkill(ActorController* character, std::vector<engine::Ref<MobStats>> targets) {
  engine::Ref<MobStats> target;
  for (const auto& t : targets)
    if (t && !t->IsDead()) {
      target = t;
      break;
    }
  engine::Ref<ActorController> hero(character);
  if (target && character) {
    const engine::Vector3 home = character->transform().position();
    const engine::Vector3 toTarget = target->transform().position() - home;
    const float distance = toTarget.magnitude();
    // Stops one unit short of the target: at distance 5 the hero covers 4/5 of the way. At
    // distance 1 or less it stays in place, which also keeps a zero distance out of the division.
    const engine::Vector3 spot = distance > 1.0f ? home + toTarget * ((distance - 1.0f) / distance) : home;
    PlayAnim(character, GameData::ANIM_JUMP);
    engine::Tweens::Jump(character->transform(), spot, 1.0f, 1, 0.5f);
    co_await engine::WaitForSeconds{0.5f};
    PlayAnim(hero.get(), GameData::ANIM_ATTACK);
    co_await engine::WaitForSeconds{0.25f};
    if (MobStats* mob = target.get(); mob && hero) mob->TakeDamage(AttackDamage(*hero), DamageTypes::PHYSICAL);
    co_await engine::WaitForSeconds{1.0f};
    if (ActorController* h = hero.get()) {
      PlayAnim(h, GameData::ANIM_JUMP);
      engine::Tweens::Jump(h->transform(), home, 1.0f, 1, 0.5f);
    }
    co_await engine::WaitForSeconds{0.5f};
  }
  gameObject().SetActive(false);
}

}  // namespace OrvaneTeam
