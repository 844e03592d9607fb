#pragma once
#include <memory>
#include <optional>
#include <string>

#include "combat/Stats/CharacterName.h"
#include "engine/content/Sprite.h"

namespace OrvaneTeam {

class Ability;
class CardSkillBase;

// A card skill as the skill choice, the pause menu's list and the events see it: its texts and art, its
// rarity tier, whom it targets, the hero it is bound to, its upgrade, and its effect on the squad. Cards in
// the choice's pools are templates; the choice binds and deals per-run copies (Clone), so a binding never
// leaks into another run.
class SkillCard {
 public:
  enum class Rarity : int32_t { Common = 0, Epic = 1, Legendary = 2 };
  enum class Target : int32_t { RangedHeroes = 0, MeeleeHeroes = 1, AllHeroes = 2, None = 3 };

  virtual ~SkillCard() = default;

  std::string name;
  std::string notifDes;
  std::optional<engine::Sprite> iconCardSkill;
  Rarity cardSkillType = Rarity::Common;
  Target targetType = Target::AllHeroes;
  CharacterName characterName = CharacterName::None;
  std::shared_ptr<SkillCard> skillUpgrade;

  // The ability an active-skill card gives its hero; none for every other card.
  virtual std::shared_ptr<const Ability> ActiveAbility() const { return nullptr; }
  bool IsActiveSkill() const { return ActiveAbility() != nullptr; }

  // The rarity background, the rarity icon frame and the target icon ("CardBg_<rarity>", "CardFrame_<rarity>",
  // the bound hero's "Avatar_<hero>" for target None, else "CardTarget_<target>"), none without such a sprite.
  virtual std::optional<engine::Sprite> GetSkillBg() const;
  virtual std::optional<engine::Sprite> GetIconSkill() const;
  virtual std::optional<engine::Sprite> GetIconType() const;
  // The catalogue card behind this one, which the run's list of picks holds; none for a card from elsewhere.
  virtual std::shared_ptr<CardSkillBase> CatalogueCard() const { return nullptr; }
  // Refreshes the hero icon for characterName.
  void InitializeCharName() { _heroIcon = GetIconType(); }
  const std::optional<engine::Sprite>& HeroIcon() const { return _heroIcon; }

  virtual void ApplySkillEffect() = 0;
  virtual std::shared_ptr<SkillCard> Clone() const = 0;

 private:
  std::optional<engine::Sprite> _heroIcon;
};

}  // namespace OrvaneTeam
