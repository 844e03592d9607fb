#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/Stats/CharacterName.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "journey/SkillChoice/SkillCard.h"
#include "ui_shell/Panel.h"

namespace engine {
class Animator;
class Button;
class Text;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class IRunHero;
class SkillPrefabUI;

// Deals up to three card skills by rarity tier and lets the player take one. The pools hold card templates;
// the pool hands are dealt from (`allowedCardSkills`) holds per-run copies, so binding an active card to a
// hero never changes a template.
class ChooseSkillPanel : public Panel {
 public:
  using Card = std::shared_ptr<SkillCard>;
  using CardList = std::vector<Card>;

  // Raised after every choice, whoever opened the panel.
  static engine::Event<Card>& OnSkillChosen();
  // Raised when a deal finds no card at all: the panel has closed without a choice.
  static engine::Event<>& OnNoSkillToChoose();

  std::string SkillUIPrefab = "SkillCardView";
  engine::Ref<engine::Transform> SkillUIParent;
  engine::Ref<engine::Button> DeckBtn;
  engine::Ref<engine::Button> btnReroll;
  engine::Ref<engine::Text> txtReroll;
  engine::Ref<engine::Text> txtRerollTitle;
  // The background's and the buttons' animations ("animation2" on every opening, "fade_in" once a hand is shown).
  engine::Ref<engine::Animator> skgBG, skgButton;
  static constexpr const char* kBackgroundAnimation = "animation2";
  static constexpr const char* kButtonsAnimation = "fade_in";

  CardList forAll;
  CardList forShiba, forFennecFox, forRabbit, forSloth, forCat, forHamter;
  CardList forHealer, forRanger, forWizard, forFencer, forKnight, forPaladin;

  CardList allowedCardSkills;
  // Every card offered by this panel since it was created, in order.
  CardList chosenSkills;
  std::deque<engine::Ref<engine::GameObject>> skillUIPool;

  bool _isForActiveSkillOnly = false;
  IRunHero* _forSingleChar = nullptr;
  std::function<void()> _onDoneChooseSkill;

  int rerollAmount = 3;
  int rerollAmountLeft = 3;
  std::vector<engine::Ref<SkillPrefabUI>> skillObjects;
  // The cards of the hand on show, in dealing order (card i belongs to skillObjects[i]).
  CardList hand;

  // The draws: a uniform value in [0, 1] and a uniform index in [0, count). Tests replace them.
  std::function<float()> randomValue;
  std::function<int(int)> randomIndex;

  void ShowSkillChoices(bool isForActiveSkillOnly, IRunHero* forSingleChar, std::function<void()> onDoneChooseSkill);
  // Holds the game paused until the panel closes (the level-up and the events ask for it; the guild raid not).
  void PauseWhileOpen();
  void OnSkillSelected(Card selectedSkill);
  void OnReRoll();
  void OnDeckBtn();

  Card GetRandomSkill(const CardList& availableSkills);
  Card GetRandomFromList(const CardList& list);
  void ResetListCard();
  void ActiveAbilityToPool(ChampClass targetChampClass, const CardList& lstCardSkill);
  void RandomizeCharForSkillCard(const std::vector<IRunHero*>& sameRoleChar, const Card& cardActiveSkill);
  SkillPrefabUI* CreateSkillUI(const Card& skill, int indexInHand);
  // Lays the hand out left to right around the container's centre; the rise moves only the height.
  void PlaceCardsInARow();
  engine::Routine PlaySkillsEffect();

  // The hero pool and the class pool of the editor lists; none when the hero or class has none.
  const CardList* HeroPool(CharacterName hero) const;
  const CardList* ClassPool(ChampClass champClass) const;
  CardList* HeroPool(CharacterName hero) { return const_cast<CardList*>(std::as_const(*this).HeroPool(hero)); }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static constexpr float kRiseOffset = 100;
  static constexpr float kRiseSeconds = 0.5f;
  static constexpr float kRiseStep = 0.15f;
  // Centre-to-centre distance of the hand's cards, which sit side by side in the container.
  static constexpr float kCardPitch = 330;

 private:
  // The allowed copy made from a template, or none.
  Card CopyOf(const SkillCard* source) const;
  void AllowCopy(const Card& source, const Card& copy);
  void RefreshRerollUI();
  void CloseEmpty();

  // Which template each allowed copy was made from.
  std::vector<std::pair<const SkillCard*, const SkillCard*>> _origins;
};

}  // namespace OrvaneTeam
