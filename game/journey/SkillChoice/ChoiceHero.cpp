/*
 * Lets the skill choice treat squad heroes alike. Of returns a hero that already implements the
 * interface as it is, and gives a CombatRunHero an adapter from a shared map, which forwards each
 * call to the battle actor.
 */
#include "journey/SkillChoice/ChoiceHero.h"

#include <map>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "journey/Squad/CombatRunHero.h"

namespace OrvaneTeam {
namespace {

// A battle actor of the squad; every call reads the actor anew, so a destroyed one reads as absent.
class ActorChoiceHero : public IChoiceHero {
 public:
  CombatRunHero* view = nullptr;
  ActorController* actor() const { return view ? view->Actor() : nullptr; }
  // Goes through the actor on each call, so a missing hero, actor or component all end in null.
  AbilityHolder* holder() const { return actor() ? actor()->GetComponent<AbilityHolder>() : nullptr; }

  CharacterName characterName() const override { return actor() ? actor()->characterName : CharacterName::None; }
  ChampClass champClass() const override { return actor() ? actor()->champClass : ChampClass::None; }
  bool HasAbilityHolder() const override { return holder() != nullptr; }
  std::shared_ptr<const Ability> FirstAbility() const override {
    AbilityHolder* h = holder();
    // The holder may exist with no abilities yet, and front() on an empty list would be undefined.
    return h && !h->abilities.empty() ? h->abilities.front() : nullptr;
  }
  bool HasMaxLevelAbility() const override { return holder() && holder()->HasMaxLevelAbility(); }
  void AddActiveAbility(std::shared_ptr<const Ability> ability) override {
    if (AbilityHolder* h = holder()) h->AddActiveAbility(std::move(ability));
  }
  void Revive() override {
    if (ActorController* a = actor()) a->Revive();
  }
  BattleState battleState() const override { return actor() ? actor()->battleState : BattleState::Null; }
  ActorController* Actor() const override { return actor(); }
};

// One adapter per hero, keyed by address. Map nodes don't move, so pointers handed out by Of
// survive later insertions, until the reset hook clears the map.
std::map<const CombatRunHero*, ActorChoiceHero>& Views() {
  static std::map<const CombatRunHero*, ActorChoiceHero> views;
  return views;
}
engine::StaticResetHook resetHook{[] { Views().clear(); }};

}  // namespace

IChoiceHero* IChoiceHero::Of(IRunHero* hero) {
  if (hero == nullptr) return nullptr;
  // Checked first, so a hero's own implementation takes precedence over the adapter.
  if (auto* own = dynamic_cast<IChoiceHero*>(hero)) return own;
  auto* combat = dynamic_cast<CombatRunHero*>(hero);
  if (combat == nullptr) return nullptr;
  // Creates the adapter on first use and finds the same one afterwards, so repeated calls for a
  // hero return the same pointer.
  ActorChoiceHero& view = Views()[combat];
  view.view = combat;
  return &view;
}

}  // namespace OrvaneTeam
