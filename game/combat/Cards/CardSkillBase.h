#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/Art/ArtRows.h"
#include "combat/Cards/CardSkillTypes.h"
#include "combat/Stats/CharacterName.h"
#include "engine/json/Json.h"
#include "engine/json/JsonPolymorphic.h"

namespace OrvaneTeam {

class ActorController;
class CardSkillBG;
class CardSkillIconApply;
class ChampClassIcons;
class CharIconApply;

// A card the player picks during a run. It acts on the squad's living heroes when applied and keeps no
// per-hero state: what it changes lives in the heroes' stat copies (the game copy for what lasts the run).
//
// Content assets are shared and never changed (CardAssets); a run works on its own copies, which the choice
// may change (an active-skill card's characterName).
class CardSkillBase {
 public:
  virtual ~CardSkillBase() = default;

  std::string name = "Unknown Card Skill";
  std::string notifDes;
  std::string iconCardSkill;  // sprite key
  CardSkillType cardSkillType = CardSkillType::Common;
  TargetType targetType = TargetType::RangedHeroes;
  CharacterName characterName = CharacterName::None;
  std::shared_ptr<ChampClassIcons> champClassIcons;
  std::vector<CardSkillClassInfo> classInfos;
  std::shared_ptr<CardSkillBG> cardSkillBG;
  std::vector<CardSkillBg> cardSkillBgs;
  std::shared_ptr<CardSkillIconApply> cardSkillIconApply;
  std::vector<CardSkillIconType> cardSkillIconTypes;
  std::shared_ptr<CharIconApply> charIconApply;
  std::vector<CharIconType> charIconTypes;
  // Takes this card's place in the choice pool once this one is picked.
  std::shared_ptr<CardSkillBase> skillUpgrade;
  // The content key of skillUpgrade, resolved by CardAssets.
  std::string skillUpgradeKey;

  // Applies the card to the battle scene's squad (the squad spawner's heroes) now; nothing without one.
  void ApplySkillEffect();
  // Applies the card to these heroes, in order (entries may be null).
  virtual void ApplySkillEffect(const std::vector<ActorController*>& squad) = 0;
  // A copy of this card with the same fields (skillUpgrade still shared).
  virtual std::unique_ptr<CardSkillBase> Clone() const = 0;

  static std::vector<ChampClass> GetApplicableChampClasses(TargetType type);
  // The heroes of the battle scene's squad spawner, in its order; empty without one.
  static std::vector<ActorController*> Squad();
  static bool IsLiving(const ActorController* hero);
  // x rounded to the nearest integer, ties to even (2.5 gives 2, 3.5 gives 4).
  static int RoundHalfEven(float x);

  // Art: cached rows from the tables, and what the card widgets show (empty: no sprite).
  void InitializeClassInfos();
  void InitializeSkillBGs();
  void InitializeIconType();
  void InitializeCharName();
  // The edit-time hook: the four steps in order.
  void OnValidate();
  std::string GetSkillBg() const;
  std::string GetIconSkill() const;
  std::string GetIconType() const;
  std::string GetClassIconByChamp(ChampClass champClass) const;

  // Content keys of the art tables (the JSON members); setting one loads that table.
  std::string ChampClassIconsKey() const;
  void SetChampClassIconsKey(const std::string& key);
  std::string CardSkillBGKey() const;
  void SetCardSkillBGKey(const std::string& key);
  std::string CardSkillIconApplyKey() const;
  void SetCardSkillIconApplyKey(const std::string& key);
  std::string CharIconApplyKey() const;
  void SetCharIconApplyKey(const std::string& key);

 protected:
  CardSkillBase() = default;
  CardSkillBase(const CardSkillBase&) = default;
  CardSkillBase& operator=(const CardSkillBase&) = default;

  // Calls `apply` for each living hero of the squad whose class is in the card's target group, in order.
  void ForEachLivingInGroup(const std::vector<ActorController*>& squad,
                            const std::function<void(ActorController&)>& apply) const;
};

ENGINE_JSON_MEMBERS(CardSkillBase, ENGINE_JSON_FIELD(CardSkillBase, name), ENGINE_JSON_FIELD(CardSkillBase, notifDes),
                    ENGINE_JSON_FIELD(CardSkillBase, iconCardSkill), ENGINE_JSON_FIELD(CardSkillBase, cardSkillType),
                    ENGINE_JSON_FIELD(CardSkillBase, targetType), ENGINE_JSON_FIELD(CardSkillBase, characterName),
                    ::engine::json::Property("champClassIcons", &CardSkillBase::ChampClassIconsKey,
                                             &CardSkillBase::SetChampClassIconsKey),
                    ENGINE_JSON_FIELD(CardSkillBase, classInfos),
                    ::engine::json::Property("cardSkillBG", &CardSkillBase::CardSkillBGKey,
                                             &CardSkillBase::SetCardSkillBGKey),
                    ENGINE_JSON_FIELD(CardSkillBase, cardSkillBgs),
                    ::engine::json::Property("cardSkillIconApply", &CardSkillBase::CardSkillIconApplyKey,
                                             &CardSkillBase::SetCardSkillIconApplyKey),
                    ENGINE_JSON_FIELD(CardSkillBase, cardSkillIconTypes),
                    ::engine::json::Property("charIconApply", &CardSkillBase::CharIconApplyKey,
                                             &CardSkillBase::SetCharIconApplyKey),
                    ENGINE_JSON_FIELD(CardSkillBase, charIconTypes),
                    ::engine::json::Field("skillUpgrade", &CardSkillBase::skillUpgradeKey))
ENGINE_JSON_FAMILY(CardSkillBase, "kind")

}  // namespace OrvaneTeam
