/*
 * Hits up to three living targets in turn with one magic damage figure, fixed at the throw, so all
 * of them share the same critical roll. With no living target or no character, the card's object
 * is simply switched off.
 */
#include "combat/CardBattle/ThrowBombCard.h"

#include "combat/Actor/ActorController.h"
#include "combat/CardBattle/MobStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "foundation/Config/GameData.h"

namespace OrvaneTeam {

engine::Routine ThrowBombCard::ExecuteSkill(ActorController* character, std::vector<engine::Ref<MobStats>> targets) {
  RemoveDead(targets);
  // Must follow RemoveDead, so that dead targets do not use up the three places.
  if (targets.size() > 3) targets.resize(3);
  engine::Ref<ActorController> hero(character);
  if (!targets.empty() && character) {
    const int damage = BlastDamage(character->FinalStats(), RollCritical(*character));
    PlayAnim(character, GameData::ANIM_THROW);
    co_await engine::WaitForSeconds{0.25f};
    co_await engine::WaitForSeconds{1.0f};  // the bomb's flight
    for (const auto& member : targets) {
      if (MobStats* mob = member.get()) {
        mob->TakeDamage(damage, DamageTypes::MAGIC);
        // Jumping to its own position makes the enemy hop on the spot.
        engine::Tweens::Jump(mob->transform(), mob->transform().position(), 2.0f, 1, 1.0f).SetEase(engine::Ease::Linear);
      }
      co_await engine::WaitForSeconds{0.25f};
    }
    co_await engine::WaitForSeconds{2.0f};
  }
  gameObject().SetActive(false);
}

// Both halvings are integer divisions: spellDamage 101 gives 50 + 1 = 51, and a critical hit at
// 1.5 gives 151.5, cut to 151, halved to 75, plus 1 = 76.
int ThrowBombCard::BlastDamage(const Stats& final, bool critical) {
  if (!critical) return final.spellDamage / 2 + 1;
  return static_cast<int>(final.critMultipleDamage * static_cast<float>(final.spellDamage)) / 2 + 1;
}

}  // namespace OrvaneTeam
