/*
 * Raises one statistic for a class group, for a named hero, or for both in turn, and reports each
 * step to the story. Most lasting buffs add a share of the origin copy to the game copy and then
 * mirror the sum into the final copy. Health, maximum health and rage go through the hero's
 * components instead, and a hero without the component is left unchanged.
 */
#include "combat/Cards/CardCommonBuff.h"

#include <algorithm>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/Health.h"
#include "combat/Actor/Rage.h"
#include "combat/Cards/CardStory.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

namespace {

// The integer product of the maximum health and the percent, over 100, rounded ties to even.
int PercentOfMaxHp(int maxHp, int32_t percent) {
  // 250 at 5 percent is 1250 / 100 = 12.5, which rounds to 12.
  return CardSkillBase::RoundHalfEven(static_cast<float>(maxHp * percent) / 100.0f);
}

}  // namespace

std::optional<RewardType> CardCommonBuff::RewardTypeOf(BuffType type) {
  switch (type) {
    case BuffType::ATK: return RewardType::Atk;
    case BuffType::HP: return RewardType::Hp;
    case BuffType::DEF: return RewardType::Def;
    case BuffType::RAGE_GAINED: return RewardType::RageGained;
    case BuffType::CRIT_CHANGE: return RewardType::CritChance;
    case BuffType::CRIT_DAMAGE: return RewardType::CritDamage;
    case BuffType::MAX_HP: return RewardType::MaxHP;
    case BuffType::SPELL_DAMAGE: return RewardType::Spell;
    case BuffType::SHIELD_BY_MAXHP: return RewardType::ShieldByMaxHp;
    case BuffType::RAGE: return RewardType::Rage;
    case BuffType::SPELL_CRIT: return RewardType::SpellCrit;
  }
  // The enumeration has a fixed underlying type and can hold other numbers, so control can get
  // here; Report checks for it.
  return std::nullopt;
}

// The two steps are independent: a card with both a group and a name runs both, and a hero
// matching both is buffed twice. Clearing the rewards before each step keeps the first step's
// entry out of the second report.
void CardCommonBuff::ApplySkillEffect(const std::vector<ActorController*>& squad) {
  if (targetType != TargetType::None) {
    const std::vector<ChampClass> classes = GetApplicableChampClasses(targetType);
    rewardDatas.clear();
    for (ActorController* hero : squad)
      if (hero && std::find(classes.begin(), classes.end(), hero->champClass) != classes.end()) ApplyBuff(*hero);
    Report();
  }
  if (characterName != CharacterName::None) {
    rewardDatas.clear();
    for (ActorController* hero : squad)
      if (hero && hero->characterName == characterName) ApplyBuff(*hero);
    Report();
  }
}

void CardCommonBuff::ApplyBuff(ActorController& hero) const {
  if (!IsLiving(&hero)) return;
  // The percent as a fraction: 20 gives 0.2, and a negative percent lowers the statistic.
  const float p = static_cast<float>(percentBuff) / 100.0f;
  Stats& origin = hero.OriginStats();
  Stats& game = hero.GameStats();
  Stats& final = hero.FinalStats();
  switch (buffType) {
    case BuffType::ATK:
      // The share comes from the origin copy, so repeated cards add up instead of compounding:
      // with an origin of 100, two 10 percent cards give 110 and then 120.
      game.attack += RoundHalfEven(p * static_cast<float>(origin.attack));
      final.attack = game.attack;
      hero.InvokeAtkDefChange();
      break;
    case BuffType::HP:
      if (Health* health = hero.GetHealth()) {
        int heal = PercentOfMaxHp(game.maxHp, percentBuff);
        // A negative buff takes health but never fells the hero: dying is the fight's business.
        heal = std::max(heal, 1 - final.health);
        health->TakeHeal(heal, false);
      }
      break;
    case BuffType::DEF:
      game.defense += RoundHalfEven(p * static_cast<float>(origin.defense));
      final.defense = game.defense;
      hero.InvokeAtkDefChange();
      break;
    case BuffType::RAGE_GAINED:
      game.ragePerHit += RoundHalfEven(p * static_cast<float>(origin.ragePerHit));
      final.ragePerHit = game.ragePerHit;
      break;
    case BuffType::CRIT_CHANGE:
      // A share of the critical chance itself, not of the critical damage multiplier.
      game.critChance += p * origin.critChance;
      final.critChance = game.critChance;
      break;
    case BuffType::CRIT_DAMAGE:
      game.critMultipleDamage += p * origin.critMultipleDamage;
      final.critMultipleDamage = game.critMultipleDamage;
      break;
    case BuffType::MAX_HP:
      if (Health* health = hero.GetHealth()) health->ApplyMaxHpChange(p);
      break;
    case BuffType::SPELL_DAMAGE:
      game.spellDamage += RoundHalfEven(p * static_cast<float>(origin.spellDamage));
      final.spellDamage = game.spellDamage;
      break;
    case BuffType::SHIELD_BY_MAXHP:
      // Taken from the current game maximum, so earlier changes to maximum health count, and added
      // to the shield already there.
      game.Shield += PercentOfMaxHp(game.maxHp, percentBuff);
      final.Shield = game.Shield;
      if (hero.OnShieldChange) hero.OnShieldChange();
      break;
    case BuffType::RAGE:
      if (Rage* rage = hero.GetRage()) rage->IncreaseRage(p);
      break;
    case BuffType::SPELL_CRIT:
      game.SpellCrit += RoundHalfEven(p * static_cast<float>(origin.SpellCrit));
      final.SpellCrit = game.SpellCrit;
      break;
  }
}

// Expects the caller to have emptied rewardDatas. It runs once per step, even when no hero
// matched, and an unknown type is logged without a story line.
void CardCommonBuff::Report() {
  const std::optional<RewardType> type = RewardTypeOf(buffType);
  if (!type) {
    engine::Debug::LogError("Card " + name + " has an unknown buff type " + std::to_string(static_cast<int>(buffType)));
    return;
  }
  rewardDatas.push_back({*type, static_cast<float>(percentBuff) / 100.0f});
  CardStory::RewardInformNoApply(rewardDatas, "You received skill " + name + ": ");
}

}  // namespace OrvaneTeam
