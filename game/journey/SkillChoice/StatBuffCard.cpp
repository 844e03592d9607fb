/*
 * Raises one stat of the living squad heroes that match the card's target, then reports it as a
 * story line. Each hero of the scene's RunSquad is paired with its IChoiceHero view, which
 * supplies the class and name that Targets checks. Attack and defence changes go through gameStats
 * into finalStats, while a maximum health change is left to the hero itself.
 */
#include "journey/SkillChoice/StatBuffCard.h"

#include "engine/core/Find.h"
#include "journey/Events/RaidManager.h"
#include "journey/SkillChoice/ChoiceHero.h"
#include "journey/Squad/RunSquad.h"
#include "journey/StoryGameUI/StorylineUI.h"

namespace OrvaneTeam {
namespace {
bool IsRanged(ChampClass c) { return c == ChampClass::Ranger || c == ChampClass::Wizard || c == ChampClass::Healer; }

// Null slots and heroes at 0 health or less are skipped.
template <class F>
void ForEachLivingHero(F&& f) {
  RunSquad* squad = engine::FindObjectOfType<RunSquad>();
  if (squad == nullptr) return;
  for (IRunHero* hero : squad->Heroes())
    if (hero != nullptr && hero->CurrentHealth() > 0) f(*hero, IChoiceHero::Of(hero));
}
}  // namespace

bool StatBuffCard::Targets(ChampClass champClass, CharacterName hero) const {
  switch (targetType) {
    case Target::AllHeroes: return true;
    case Target::RangedHeroes: return IsRanged(champClass);
    case Target::MeeleeHeroes: return champClass != ChampClass::None && !IsRanged(champClass);
    // Any other target means the bound hero. The None check keeps a card without one from matching
    // heroes whose name is unknown.
    default: return hero != CharacterName::None && hero == characterName;
  }
}

void StatBuffCard::ApplySkillEffect() {
  ForEachLivingHero([this](IRunHero& hero, IChoiceHero* who) {
    const ChampClass champClass = who ? who->champClass() : ChampClass::None;
    const CharacterName name = who ? who->characterName() : CharacterName::None;
    if (!Targets(champClass, name)) return;
    switch (stat) {
      case RewardType::Def:
        // The share comes from originStats, which is not written here, so repeated cards add equal
        // amounts instead of compounding.
        hero.gameStats().defense += RaidManager::RoundedShare(hero.originStats().defense, percentage);
        hero.finalStats().defense = hero.gameStats().defense;
        hero.InvokeAtkDefChange();
        break;
      case RewardType::MaxHP: hero.ApplyMaxHpChange(percentage); break;
      default:
        hero.gameStats().attack += RaidManager::RoundedShare(hero.originStats().attack, percentage);
        hero.finalStats().attack = hero.gameStats().attack;
        hero.InvokeAtkDefChange();
        break;
    }
  });
  // The buff is already applied: the entry only tells the player.
  if (StorylineUI* story = StorylineUI::GetInstance())
    story->ShowStoryUI("You received skill " + name + ": ", {RewardData{stat, percentage}}, std::nullopt, false);
}

}  // namespace OrvaneTeam
