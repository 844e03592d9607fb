/*
 * Holds what the card kinds share: finding the squad, filtering it by class and life, rounding,
 * and the art shown on the card. Applying a card without arguments collects the squad and passes
 * it to the kind's own override, which can use ForEachLivingInGroup to reach its targets. The art
 * tables are set by content key, the Initialize steps copy rows from them into cached lists, and
 * most getters read only the first cached row.
 */
#include "combat/Cards/CardSkillBase.h"

#include <algorithm>
#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/Art/ArtTableAssets.h"
#include "combat/Art/CardSkillBG.h"
#include "combat/Art/CardSkillIconApply.h"
#include "combat/Art/ChampClassIcons.h"
#include "combat/Art/CharIconApply.h"
#include "combat/Battle/PlayerControl.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

void CardSkillBase::ApplySkillEffect() { ApplySkillEffect(Squad()); }

std::vector<ChampClass> CardSkillBase::GetApplicableChampClasses(TargetType type) {
  switch (type) {
    case TargetType::RangedHeroes:
      return {ChampClass::Ranger, ChampClass::Wizard, ChampClass::Healer};
    case TargetType::MeeleeHeroes:
      return {ChampClass::Knight, ChampClass::Fencer, ChampClass::Paladin};
    case TargetType::AllHeroes:
      return {ChampClass::Healer, ChampClass::Ranger, ChampClass::Wizard,
              ChampClass::Fencer, ChampClass::Paladin, ChampClass::Knight};
    // None lands here: the empty list matches no hero in ForEachLivingInGroup.
    default:
      return {};
  }
}

std::vector<ActorController*> CardSkillBase::Squad() {
  std::vector<ActorController*> squad;
  PlayerControl* control = PlayerControl::GetInstance();
  if (!control) {
    engine::Debug::LogWarning("No squad to apply a card to");
    return squad;
  }
  // Slot order is kept and the pointers are not owned, so the list is meant for immediate use.
  // Entries can be null and must be checked by whoever walks it.
  for (const auto& hero : control->characterSlotBehaviors) squad.push_back(hero.get());
  return squad;
}

// Null counts as not living, so a caller may dereference the hero once this returns true.
bool CardSkillBase::IsLiving(const ActorController* hero) { return hero && hero->CurrentHealth() > 0.0f; }

int CardSkillBase::RoundHalfEven(float x) {
  // nearbyint rounds ties to even in the default rounding mode.
  return static_cast<int>(std::nearbyint(x));
}

void CardSkillBase::ForEachLivingInGroup(const std::vector<ActorController*>& squad,
                                         const std::function<void(ActorController&)>& apply) const {
  // Looked up once, since the target group is the same for the whole squad.
  const std::vector<ChampClass> classes = GetApplicableChampClasses(targetType);
  for (ActorController* hero : squad) {
    // Must come before the class test, which dereferences the hero.
    if (!IsLiving(hero)) continue;
    if (std::find(classes.begin(), classes.end(), hero->champClass) == classes.end()) continue;
    apply(*hero);
  }
}

// Without its table it logs and returns before touching the cached rows, so the old ones stay. The
// three steps below keep the same rule.
void CardSkillBase::InitializeClassInfos() {
  if (!champClassIcons) {
    engine::Debug::LogError("ChampClassIcons no setup for " + name);
    return;
  }
  // Rows are appended below, so without this a second run would list each class twice.
  classInfos.clear();
  for (ChampClass champClass : GetApplicableChampClasses(targetType))
    classInfos.push_back({champClass, champClassIcons->GetClassIcon(champClass)});
}

void CardSkillBase::InitializeSkillBGs() {
  if (!cardSkillBG) {
    engine::Debug::LogError("CardSkillBG no setup for " + name);
    return;
  }
  // Replaces the whole list with a single row, the one GetSkillBg and GetIconSkill read.
  cardSkillBgs = {{cardSkillType, cardSkillBG->GetBgCardSkill(cardSkillType), cardSkillBG->GetIconCardSkill(cardSkillType)}};
}

void CardSkillBase::InitializeIconType() {
  if (!cardSkillIconApply) {
    engine::Debug::LogError("CardSkillType no setup for " + name);
    return;
  }
  cardSkillIconTypes = {{targetType, cardSkillIconApply->GetIconType(targetType)}};
}

void CardSkillBase::InitializeCharName() {
  if (!charIconApply) {
    engine::Debug::LogError("setup for " + name);
    return;
  }
  CharIconType row;
  row.chamName = characterName;
  row.iconType = charIconApply->GetIconType(characterName);
  charIconTypes = {row};
}

// The steps do not depend on each other, so a missing table in one does not stop the rest.
void CardSkillBase::OnValidate() {
  InitializeClassInfos();
  InitializeSkillBGs();
  InitializeIconType();
  InitializeCharName();
}

std::string CardSkillBase::GetSkillBg() const { return cardSkillBgs.empty() ? std::string() : cardSkillBgs.front().spriteBg; }

std::string CardSkillBase::GetIconSkill() const {
  return cardSkillBgs.empty() ? std::string() : cardSkillBgs.front().iconBg;
}

std::string CardSkillBase::GetIconType() const {
  // A card without a target group shows its named character's icon; any other card shows the icon
  // of its group.
  if (targetType == TargetType::None) return charIconTypes.empty() ? std::string() : charIconTypes.front().iconType;
  return cardSkillIconTypes.empty() ? std::string() : cardSkillIconTypes.front().iconType;
}

// Asks the table directly, so it also answers for classes outside the card's group and does not
// need InitializeClassInfos to have run.
std::string CardSkillBase::GetClassIconByChamp(ChampClass champClass) const {
  return champClassIcons ? champClassIcons->GetClassIcon(champClass) : std::string();
}

std::string CardSkillBase::ChampClassIconsKey() const { return ArtTableAssets::KeyOf(champClassIcons.get()); }
// An empty key drops the table. Rows already cached are not refreshed by a key change; that takes
// another run of the matching Initialize step.
void CardSkillBase::SetChampClassIconsKey(const std::string& key) {
  champClassIcons = key.empty() ? nullptr : ArtTableAssets::Get<ChampClassIcons>(key);
}
std::string CardSkillBase::CardSkillBGKey() const { return ArtTableAssets::KeyOf(cardSkillBG.get()); }
void CardSkillBase::SetCardSkillBGKey(const std::string& key) {
  cardSkillBG = key.empty() ? nullptr : ArtTableAssets::Get<CardSkillBG>(key);
}
std::string CardSkillBase::CardSkillIconApplyKey() const { return ArtTableAssets::KeyOf(cardSkillIconApply.get()); }
void CardSkillBase::SetCardSkillIconApplyKey(const std::string& key) {
  cardSkillIconApply = key.empty() ? nullptr : ArtTableAssets::Get<CardSkillIconApply>(key);
}
std::string CardSkillBase::CharIconApplyKey() const { return ArtTableAssets::KeyOf(charIconApply.get()); }
void CardSkillBase::SetCharIconApplyKey(const std::string& key) {
  charIconApply = key.empty() ? nullptr : ArtTableAssets::Get<CharIconApply>(key);
}

}  // namespace OrvaneTeam
