#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combat/Cards/CardCommonBuff.h"
#include "combat/Cards/SaveSkillManager.h"
#include "combat/SkillSystem/Ability.h"
#include "engine/core/Find.h"
#include "engine/time/Time.h"
#include "foundation/UpdateTime/UpdateTimeExt.h"
#include "journey/SkillChoice/ChoiceHero.h"
#include "journey/SkillChoice/ChoicePanels.h"
#include "journey/SkillChoice/ChooseSkillPanel.h"
#include "journey/SkillChoice/SkillCard.h"
#include "journey_fixture.h"
#include "templates/ChoiceTemplates.h"
#include "templates/RunEndTemplates.h"
#include "ui_shell/HUDSystem.h"

namespace choicetest {

// A squad hero that also answers what the skill choice and the campfire ask.
class ChoiceHero : public journeytest::FakeHero, public OrvaneTeam::IChoiceHero {
 public:
  ChoiceHero(OrvaneTeam::CharacterName who, OrvaneTeam::ChampClass cls) : name(who), champ(cls) {}
  OrvaneTeam::CharacterName name;
  OrvaneTeam::ChampClass champ;
  bool holder = true;
  bool maxLevel = false;
  std::vector<std::shared_ptr<const OrvaneTeam::Ability>> abilities;
  ::BattleState state = ::BattleState::WaitingNextWave;
  int revives = 0;
  // The battle actor catalogue cards act on; none unless a test gives one.
  OrvaneTeam::ActorController* actor = nullptr;

  OrvaneTeam::CharacterName characterName() const override { return name; }
  OrvaneTeam::ChampClass champClass() const override { return champ; }
  bool HasAbilityHolder() const override { return holder; }
  std::shared_ptr<const OrvaneTeam::Ability> FirstAbility() const override {
    return abilities.empty() ? nullptr : abilities.front();
  }
  bool HasMaxLevelAbility() const override { return maxLevel; }
  void AddActiveAbility(std::shared_ptr<const OrvaneTeam::Ability> ability) override { abilities.push_back(ability); }
  void Revive() override {
    ++revives;
    health = static_cast<float>(final.maxHp);
    state = ::BattleState::EndBattle;
  }
  ::BattleState battleState() const override { return state; }
  OrvaneTeam::ActorController* Actor() const override { return actor; }
};

// A card that records what it saw when it was applied.
class ProbeCard : public OrvaneTeam::SkillCard {
 public:
  std::shared_ptr<const OrvaneTeam::Ability> ability;
  int* applied = nullptr;
  float* timeScaleSeen = nullptr;
  bool* panelOpenSeen = nullptr;
  // What the run's list of picks records for this card.
  std::shared_ptr<OrvaneTeam::CardSkillBase> catalogue;
  std::shared_ptr<OrvaneTeam::CardSkillBase> CatalogueCard() const override { return catalogue; }
  std::shared_ptr<const OrvaneTeam::Ability> ActiveAbility() const override { return ability; }
  void ApplySkillEffect() override {
    if (applied) ++*applied;
    if (timeScaleSeen) *timeScaleSeen = engine::Time::timeScale();
    if (panelOpenSeen)
      *panelOpenSeen = OrvaneTeam::HUDSystem::Instance()->GetActivePanel<OrvaneTeam::ChooseSkillPanel>() != nullptr;
  }
  std::shared_ptr<OrvaneTeam::SkillCard> Clone() const override { return std::make_shared<ProbeCard>(*this); }
};

inline std::shared_ptr<ProbeCard> Card(std::string name, OrvaneTeam::SkillCard::Rarity rarity =
                                                             OrvaneTeam::SkillCard::Rarity::Common) {
  auto card = std::make_shared<ProbeCard>();
  card->name = std::move(name);
  card->cardSkillType = rarity;
  return card;
}

// A catalogue card for the list of picks.
inline std::shared_ptr<OrvaneTeam::CardCommonBuff> CatalogueBuff(
    std::string name, OrvaneTeam::TargetType target = OrvaneTeam::TargetType::AllHeroes,
    OrvaneTeam::CharacterName hero = OrvaneTeam::CharacterName::None, std::string description = "") {
  auto card = std::make_shared<OrvaneTeam::CardCommonBuff>();
  card->name = std::move(name);
  card->targetType = target;
  card->characterName = hero;
  card->notifDes = std::move(description);
  return card;
}

struct ChoiceFixture : journeytest::JourneyFixture {
  void SetUp() override {
    JourneyFixture::SetUp();
    OrvaneTeam::RegisterChoiceTemplates();
    // The prize popups, as in the game: builders live for the process, so every test sees the same set.
    OrvaneTeam::RegisterRunEndTemplates();
  }
  // Replaces the squad's fake heroes with choice heroes.
  std::vector<ChoiceHero*> Squad(std::vector<std::pair<OrvaneTeam::CharacterName, OrvaneTeam::ChampClass>> who) {
    squad->heroes.clear();
    std::vector<ChoiceHero*> out;
    for (auto [name, cls] : who) {
      auto hero = std::make_unique<ChoiceHero>(name, cls);
      out.push_back(hero.get());
      squad->heroes.emplace_back(hero.release());
    }
    return out;
  }
  OrvaneTeam::HUDSystem& panels() { return *OrvaneTeam::HUDSystem::Instance(); }
  template <class X>
  X* Active() {
    return panels().GetActivePanel<X>();
  }
  OrvaneTeam::ChooseSkillPanel* OpenChoice() {
    return OrvaneTeam::ShowChoicePanel<OrvaneTeam::ChooseSkillPanel>("ChooseSkillPanel");
  }
  bool Paused() { return engine::Time::timeScale() == 0.0f; }
  // A run at game speed 1, so the days' waits read as written.
  void Run(std::vector<OrvaneTeam::DayConfigEntity> days, int heroes = 2) {
    StartRun(std::move(days), heroes);
    OrvaneTeam::UpdateTimeExt::SpeedUp(1.0f);
  }
  void Tap(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    button->onClick().Invoke();
  }
};

}  // namespace choicetest
