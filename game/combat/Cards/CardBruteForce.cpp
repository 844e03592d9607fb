/*
 * Applies a lasting trade of spell damage for attack to the living heroes of the card's group,
 * then sends one story line. Both results are rounded in the game copy before being mirrored, so
 * the two copies agree.
 */
#include "combat/Cards/CardBruteForce.h"

#include "combat/Actor/ActorController.h"
#include "combat/Cards/CardStory.h"

namespace OrvaneTeam {

void CardBruteForce::ApplySkillEffectToTargets(const std::vector<ActorController*>& squad) {
  const float atk = static_cast<float>(percentNormalATKBuff) / 100.0f;
  const float spell = static_cast<float>(percentSpellBuff) / 100.0f;
  ForEachLivingInGroup(squad, [&](ActorController& hero) {
    Stats& game = hero.GameStats();
    Stats& final = hero.FinalStats();
    game.attack = RoundHalfEven((1.0f + atk) * static_cast<float>(game.attack));
    // 80 at 25 percent becomes 60, and a second such card takes its share from that 60.
    game.spellDamage = RoundHalfEven((1.0f - spell) * static_cast<float>(game.spellDamage));
    final.attack = game.attack;
    final.spellDamage = game.spellDamage;
    hero.InvokeAtkDefChange();
  });
  CardStory::RewardInformNoApply({{RewardType::Atk, atk}, {RewardType::Spell, -spell}},
                                 "You received from skill card " + name + ": ");
}

}  // namespace OrvaneTeam
