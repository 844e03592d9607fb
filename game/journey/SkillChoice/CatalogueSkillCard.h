#pragma once
#include <memory>
#include <string>
#include <vector>

#include "journey/SkillChoice/SkillCard.h"

namespace OrvaneTeam {

class ActorController;
class CardSkillBase;

// A card of the card catalogue as the choice deals it: it wraps a run's own copy of the card, shows the card's
// texts and art, and applies through the card's own effect on the run's squad.
class CatalogueSkillCard : public SkillCard {
 public:
  // The choice's view of a run copy and of its upgrade chain; none for none.
  static std::shared_ptr<CatalogueSkillCard> Of(std::shared_ptr<CardSkillBase> card);
  // The run's squad as battle actors, in squad order (heroes without an actor left out).
  static std::vector<ActorController*> RunSquadActors();
  // The sprite under a card's art key; none for an empty key.
  static std::optional<engine::Sprite> SpriteOf(const std::string& key);

  std::shared_ptr<CardSkillBase> CatalogueCard() const override { return _card; }
  std::shared_ptr<const Ability> ActiveAbility() const override;
  std::optional<engine::Sprite> GetSkillBg() const override;
  std::optional<engine::Sprite> GetIconSkill() const override;
  std::optional<engine::Sprite> GetIconType() const override;
  // Binds the wrapped card to this card's hero, then applies it to the run's squad (the battle scene's squad
  // when there is no run).
  void ApplySkillEffect() override;
  // A copy over its own copy of the wrapped card.
  std::shared_ptr<SkillCard> Clone() const override;

 private:
  std::shared_ptr<CardSkillBase> _card;
};

}  // namespace OrvaneTeam
