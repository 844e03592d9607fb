/*
 * Presents a catalogue card to the skill choice. Of wraps a card and, by recursion, its upgrade
 * chain, copying the shown fields into the view; art is resolved from keys to sprites on request.
 * The view's characterName is the one that counts and is written back to the wrapped card before
 * its effect runs. The other methods use _card unchecked, so a view has to come from Of or Clone.
 */
#include "journey/SkillChoice/CatalogueSkillCard.h"

#include <string>

#include "combat/Cards/CardActiveSkill.h"
#include "combat/Cards/CardSkillBase.h"
#include "engine/content/ContentStore.h"
#include "engine/core/Find.h"
#include "journey/SkillChoice/ChoiceHero.h"
#include "journey/Squad/RunSquad.h"

namespace OrvaneTeam {
namespace {

// Copies the card's shown fields into the view; the wrapped card stays the truth for its effect.
void Mirror(CatalogueSkillCard& view, const CardSkillBase& card) {
  view.name = card.name;
  view.notifDes = card.notifDes;
  view.iconCardSkill = CatalogueSkillCard::SpriteOf(card.iconCardSkill);
  // The casts go by number, so both enums must keep the same values in step.
  view.cardSkillType = static_cast<SkillCard::Rarity>(card.cardSkillType);
  view.targetType = static_cast<SkillCard::Target>(card.targetType);
  view.characterName = card.characterName;
}

}  // namespace

std::shared_ptr<CatalogueSkillCard> CatalogueSkillCard::Of(std::shared_ptr<CardSkillBase> card) {
  if (!card) return nullptr;
  // The content keeps only the art tables; the run copy caches the rows the card widgets show.
  if (card->cardSkillBG) card->InitializeSkillBGs();
  if (card->cardSkillIconApply) card->InitializeIconType();
  if (card->charIconApply) card->InitializeCharName();
  auto view = std::make_shared<CatalogueSkillCard>();
  Mirror(*view, *card);
  // CardAssets cuts an upgrade chain that comes back on itself, so this ends.
  view->skillUpgrade = Of(card->skillUpgrade);
  // The card is moved away last because the mirror and the upgrade still read it.
  view->_card = std::move(card);
  return view;
}

std::optional<engine::Sprite> CatalogueSkillCard::SpriteOf(const std::string& key) {
  if (key.empty()) return std::nullopt;
  return engine::ContentStore::ReadSprite(key);
}

std::vector<ActorController*> CatalogueSkillCard::RunSquadActors() {
  std::vector<ActorController*> actors;
  RunSquad* squad = engine::FindObjectOfType<RunSquad>();
  if (squad == nullptr) return actors;
  // Heroes that give no choice view, or whose view has no actor, are skipped, so positions here
  // may differ from squad slots.
  for (IRunHero* hero : squad->Heroes())
    if (IChoiceHero* who = IChoiceHero::Of(hero))
      if (ActorController* actor = who->Actor()) actors.push_back(actor);
  return actors;
}

std::shared_ptr<const Ability> CatalogueSkillCard::ActiveAbility() const {
  // Only active skill cards carry an ability; for other cards the cast fails and the result is
  // null.
  const auto* active = dynamic_cast<const CardActiveSkill*>(_card.get());
  return active ? active->ActiveAbility() : nullptr;
}

std::optional<engine::Sprite> CatalogueSkillCard::GetSkillBg() const { return SpriteOf(_card->GetSkillBg()); }
std::optional<engine::Sprite> CatalogueSkillCard::GetIconSkill() const { return SpriteOf(_card->GetIconSkill()); }

std::optional<engine::Sprite> CatalogueSkillCard::GetIconType() const {
  // A card without a target type shows its hero instead. The hero may have changed since Of cached
  // the row, so it is looked up again, which writes to the wrapped card even from this const
  // method.
  if (targetType == Target::None && _card->charIconApply) {
    _card->characterName = characterName;
    _card->InitializeCharName();
  }
  return SpriteOf(_card->GetIconType());
}

void CatalogueSkillCard::ApplySkillEffect() {
  _card->characterName = characterName;
  // A run squad is passed on even if it yields no actors; the call without arguments is used only
  // when there is no squad object.
  if (engine::FindObjectOfType<RunSquad>() != nullptr)
    _card->ApplySkillEffect(RunSquadActors());
  else
    _card->ApplySkillEffect();
}

std::shared_ptr<SkillCard> CatalogueSkillCard::Clone() const {
  auto copy = std::make_shared<CatalogueSkillCard>(*this);
  // The member copy above still shares the wrapped card. Without its own clone, binding a hero on
  // one view would change the other's card too.
  copy->_card = std::shared_ptr<CardSkillBase>(_card->Clone());
  return copy;
}

}  // namespace OrvaneTeam
