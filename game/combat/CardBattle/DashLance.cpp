/*
 * Strikes the living targets one after another with a single damage figure, rolled and worked out
 * before the first wait. The routine drops dead targets, runs the cast and the dash as animations
 * spaced by timed waits, then hits at quarter-second intervals. It ends by switching the card's
 * object off, which also happens when there is no character.
 */
#include "combat/CardBattle/DashLance.h"

#include "combat/Actor/ActorController.h"
#include "combat/CardBattle/MobStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "foundation/Config/GameData.h"

namespace OrvaneTeam {

engine::Routine DashLance::ExecuteSkill(ActorController* character, std::vector<engine::Ref<MobStats>> targets) {
  RemoveDead(targets);
  engine::Ref<ActorController> hero(character);
  if (character) {
    const int damage = LanceDamage(character->FinalStats(), RollCritical(*character));
    PlayAnim(character, GameData::ANIM_CAST);
    co_await engine::WaitForSeconds{0.5f};
    co_await engine::WaitForSeconds{0.5f};  // the lance grows
    PlayAnim(hero.get(), GameData::ANIM_STAB_DASH);
    co_await engine::WaitForSeconds{0.5f};
    co_await engine::WaitForSeconds{0.6f};  // the dash
    co_await engine::WaitForSeconds{2.1f};  // back to the start
    for (const auto& target : targets) {
      if (MobStats* mob = target.get()) mob->TakeDamage(damage, DamageTypes::MAGIC);
      co_await engine::WaitForSeconds{0.25f};
    }
    PlayAnim(hero.get(), GameData::ANIM_IDLE);
    co_await engine::WaitForSeconds{0.5f};
    co_await engine::WaitForSeconds{0.5f};  // the lance shrinks
  }
  gameObject().SetActive(false);
}

// With spellDamage 101 and a multiplier of 2, a plain hit is 75.75, cut to 75, plus 1 = 76; a
// critical one is 151.5, cut to 151, plus 1 = 152.
int DashLance::LanceDamage(const Stats& final, bool critical) {
  float damage = 0.75f * static_cast<float>(final.spellDamage);
  if (critical) damage *= final.critMultipleDamage;
  return static_cast<int>(damage) + 1;
}

}  // namespace OrvaneTeam
