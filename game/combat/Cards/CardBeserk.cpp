/*
 * Applies a lasting trade of maximum health for attack to the living heroes of the card's group,
 * then sends one story line. Each game value is computed first and mirrored into the final copy,
 * and the change events fire last so that listeners read the new numbers.
 */
#include "combat/Cards/CardBeserk.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/Health.h"
#include "combat/Cards/CardStory.h"
#include "combat/Cards/MaxHpLoss.h"

namespace OrvaneTeam {

void CardBeserk::ApplySkillEffectToTargets(const std::vector<ActorController*>& squad) {
  const float atk = static_cast<float>(percentATKBuff) / 100.0f;
  const float hp = static_cast<float>(percentMaxHpDeBuff) / 100.0f;
  ForEachLivingInGroup(squad, [&](ActorController& hero) {
    Stats& game = hero.GameStats();
    Stats& final = hero.FinalStats();
    // Scales the current game attack, so repeated cards compound: 100 at 20 percent gives 120,
    // then 144.
    game.attack = RoundHalfEven((1.0f + atk) * static_cast<float>(game.attack));
    LowerMaxHp(game, RoundHalfEven((1.0f - hp) * static_cast<float>(game.maxHp)));
    final.attack = game.attack;
    LowerMaxHp(final, game.maxHp);
    hero.InvokeAtkDefChange();
    if (Health* health = hero.GetHealth()) health->InvokeHpChange();
  });
  CardStory::RewardInformNoApply({{RewardType::Atk, atk}, {RewardType::MaxHP, -hp}},
                                 "You received from skill card " + name + ": ");
}

}  // namespace OrvaneTeam
