/*
 * Deals a hand of up to three cards, shows them and applies the one the player takes.
 * ShowSkillChoices refills allowedCardSkills with copies of the pool templates when it is empty or
 * the deal is for one hero, then draws by rarity and builds a view for each card. A click reaches
 * OnSkillSelected, which closes the panel before it applies the card and raises the event; a deal
 * without cards ends in CloseEmpty. Closing leads to OnDisable, which releases the pause and runs
 * the caller's completion. The allowed pool carries over between openings: a taken card leaves it
 * and its upgrade enters.
 */
#include "journey/SkillChoice/ChooseSkillPanel.h"

#include "engine/animation/Animator.h"

#include <algorithm>
#include <random>

#include "combat/Battle/PlayerControl.h"
#include "combat/Cards/SaveSkillManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Find.h"
#include "engine/core/StaticRegistry.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "journey/Pause/PauseCounter.h"
#include "journey/Pause/SkillSelectedPanel.h"
#include "journey/SkillChoice/ChoiceHero.h"
#include "journey/SkillChoice/ChoicePanels.h"
#include "journey/SkillChoice/SkillPrefabUI.h"
#include "journey/Squad/CombatRunHero.h"
#include "journey/Squad/RunSquad.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {
// Seeded once, on first use, and shared by the default draws of every panel.
std::mt19937& Generator() {
  static std::mt19937 generator(std::random_device{}());
  return generator;
}
// A function-local static exists from its first use, so subscribers elsewhere don't depend on the
// initialisation order of source files.
engine::Event<ChooseSkillPanel::Card>& ChosenEvent() {
  static engine::Event<ChooseSkillPanel::Card> event;
  return event;
}
engine::Event<>& EmptyEvent() {
  static engine::Event<> event;
  return event;
}
// Both events outlive any single panel, so their listeners are dropped here and not when a panel
// goes away.
engine::StaticResetHook resetHook{[] {
  ChosenEvent().Clear();
  EmptyEvent().Clear();
}};

std::string RerollText(int left, int total) { return std::to_string(left) + "/" + std::to_string(total); }
}  // namespace

engine::Event<ChooseSkillPanel::Card>& ChooseSkillPanel::OnSkillChosen() { return ChosenEvent(); }
engine::Event<>& ChooseSkillPanel::OnNoSkillToChoose() { return EmptyEvent(); }

// The rerolls left are set here and not in OnEnable, so the three rerolls are shared by all
// openings of one panel object. Draws that were assigned before Awake are kept.
void ChooseSkillPanel::Awake() {
  Panel::Awake();
  rerollAmountLeft = 3;
  if (!randomValue) randomValue = [] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator()); };
  if (!randomIndex) randomIndex = [](int count) { return std::uniform_int_distribution<int>(0, count - 1)(Generator()); };
}

void ChooseSkillPanel::Start() {
  Panel::Start();
  // The listeners hold a Ref and test it, so a click that arrives after the panel is gone does
  // nothing.
  engine::Ref<ChooseSkillPanel> self(this);
  if (DeckBtn) DeckBtn->onClick().AddListener([self] {
    if (self) self->OnDeckBtn();
  });
  if (btnReroll) btnReroll->onClick().AddListener([self] {
    if (self) self->OnReRoll();
  });
}

// Only the total shown after the slash is reset, so a panel with one reroll left reopens with
// "1/3". The deck button stays hidden until PlaySkillsEffect has revealed the hand.
void ChooseSkillPanel::OnEnable() {
  rerollAmount = 3;
  if (txtReroll) txtReroll->SetText(RerollText(rerollAmountLeft, rerollAmount));
  if (DeckBtn) DeckBtn->gameObject().SetActive(false);
  if (skgBG) skgBG->Play(kBackgroundAnimation);
}

void ChooseSkillPanel::OnDisable() {
  PauseCounter::Release(this);
  // A callback that reopens the panel must not find the old one still stored.
  if (auto done = std::exchange(_onDoneChooseSkill, nullptr)) done();
}

// The hold is keyed by this panel and released in OnDisable. An inactive panel takes none, because
// no closing would follow to release it.
void ChooseSkillPanel::PauseWhileOpen() {
  if (isActiveAndEnabled()) PauseCounter::Hold(this);
}

void ChooseSkillPanel::RefreshRerollUI() {
  const bool canReroll = rerollAmountLeft > 0;
  if (btnReroll) btnReroll->SetInteractable(canReroll);
  const engine::Color colour = canReroll ? engine::Color::white() : engine::Color{0.5f, 0.5f, 0.5f, 1.0f};
  if (txtReroll) txtReroll->SetColor(colour);
  if (txtRerollTitle) txtRerollTitle->SetColor(colour);
}

void ChooseSkillPanel::ShowSkillChoices(bool isForActiveSkillOnly, IRunHero* forSingleChar,
                                        std::function<void()> onDoneChooseSkill) {
  engine::Debug::Log("ShowSkillChoices");
  // These fields must be set before ResetListCard, which reads the active-only flag and the single
  // hero while it builds the pool. OnReRoll also passes them on to repeat the same deal.
  _isForActiveSkillOnly = isForActiveSkillOnly;
  _forSingleChar = forSingleChar;
  _onDoneChooseSkill = std::move(onDoneChooseSkill);
  RefreshRerollUI();
  // A pool that still has cards is dealt from again as it is. A deal for one hero rebuilds it,
  // since the active cards have to be bound to that hero.
  if (allowedCardSkills.empty() || forSingleChar != nullptr) ResetListCard();

  // Every view under the container goes back to the pool, whichever hand it came from. The search
  // keeps a view from being queued twice, which would let two cards of one hand share it.
  if (SkillUIParent) {
    for (int i = 0; i < SkillUIParent->childCount(); ++i) {
      engine::GameObject& child = SkillUIParent->GetChild(i)->gameObject();
      child.SetActive(false);
      engine::Ref<engine::GameObject> ref(&child);
      if (std::find(skillUIPool.begin(), skillUIPool.end(), ref) == skillUIPool.end()) skillUIPool.push_back(ref);
    }
  }
  skillObjects.clear();
  hand.clear();

  // Draws remove cards from this working copy only, so a hand has no repeats while the cards that
  // are not taken stay available for rerolls and later deals.
  CardList working = allowedCardSkills;
  for (int draw = 0; draw < 3; ++draw) {
    Card card = GetRandomSkill(working);
    if (!card) continue;
    chosenSkills.push_back(card);
    working.erase(std::find(working.begin(), working.end(), card));
    // A card joins the hand only together with its view, which keeps hand[i] and skillObjects[i]
    // in step. The hand's size before the push is the index of the new card.
    if (SkillPrefabUI* view = CreateSkillUI(card, static_cast<int>(hand.size()))) {
      skillObjects.emplace_back(view);
      hand.push_back(card);
    }
  }
  // Reached when the pool gave no card and also when no view could be made for the drawn ones.
  if (hand.empty()) {
    CloseEmpty();
    return;
  }
  // The rise tweens already run at this point; placing the row changes only x, so it does not
  // disturb them.
  PlaceCardsInARow();
  StartRoutine(PlaySkillsEffect());
}

// Nothing to offer: the panel closes (resuming the game and running the caller's completion) and tells the
// events that wait for a choice, so their day still ends.
void ChooseSkillPanel::CloseEmpty() {
  engine::Debug::LogWarning("No card skill to offer: the choice closes");
  // Hide applies only while this is the active panel of that type; otherwise OnDisable is called
  // directly, so the pause and the completion are still settled before the event is raised.
  if (HUDSystem* hud = HUDSystem::Instance(); hud && hud->GetActivePanel<ChooseSkillPanel>() == this)
    hud->Hide<ChooseSkillPanel>();
  else
    OnDisable();
  OnNoSkillToChoose().Invoke();
}

// Sorts the cards into tiers and rolls once. With all tiers stocked, legendary comes up to 0.05,
// epic up to 0.30 and common above that: about 5, 25 and 70 percent. An empty tier passes its
// share on, so a roll of 0.03 without legendaries gives an epic.
ChooseSkillPanel::Card ChooseSkillPanel::GetRandomSkill(const CardList& availableSkills) {
  if (availableSkills.empty()) return nullptr;
  CardList common, epic, legendary;
  for (const Card& card : availableSkills) {
    if (!card) continue;
    switch (card->cardSkillType) {
      case SkillCard::Rarity::Legendary: legendary.push_back(card); break;
      case SkillCard::Rarity::Epic: epic.push_back(card); break;
      default: common.push_back(card); break;
    }
  }
  // Without a draw function the roll is 1.0, which misses both thresholds and goes straight to the
  // fallback order.
  const float r = randomValue ? randomValue() : 1.0f;
  if (r <= 0.05f && !legendary.empty()) return GetRandomFromList(legendary);
  if (r <= 0.30f && !epic.empty()) return GetRandomFromList(epic);
  // The fallback starts at common but goes on upwards, so a roll of 0.8 with only legendaries in
  // the pool still yields a card.
  for (const CardList* tier : {&common, &epic, &legendary})
    if (!tier->empty()) return GetRandomFromList(*tier);
  return nullptr;
}

ChooseSkillPanel::Card ChooseSkillPanel::GetRandomFromList(const CardList& list) {
  if (list.empty()) return nullptr;
  const int count = static_cast<int>(list.size());
  // The clamp keeps a replaced randomIndex from reading outside the list; a result of 5 for three
  // cards picks index 2.
  const int index = randomIndex ? std::clamp(randomIndex(count), 0, count - 1) : 0;
  return list[static_cast<size_t>(index)];
}

const ChooseSkillPanel::CardList* ChooseSkillPanel::HeroPool(CharacterName hero) const {
  switch (hero) {
    case CharacterName::FennecFox: return &forFennecFox;
    case CharacterName::Shiba: return &forShiba;
    case CharacterName::Rabbit: return &forRabbit;
    case CharacterName::Sloth: return &forSloth;
    case CharacterName::Cat: return &forCat;
    case CharacterName::Hamster: return &forHamter;
    default: return nullptr;
  }
}

const ChooseSkillPanel::CardList* ChooseSkillPanel::ClassPool(ChampClass champClass) const {
  switch (champClass) {
    case ChampClass::Healer: return &forHealer;
    case ChampClass::Ranger: return &forRanger;
    case ChampClass::Wizard: return &forWizard;
    case ChampClass::Fencer: return &forFencer;
    case ChampClass::Paladin: return &forPaladin;
    case ChampClass::Knight: return &forKnight;
    default: return nullptr;
  }
}

// Origins of taken cards stay in the list, so a match counts only while its copy is still in the
// allowed pool. The stored pointers are compared and not dereferenced.
ChooseSkillPanel::Card ChooseSkillPanel::CopyOf(const SkillCard* source) const {
  for (const auto& [copy, origin] : _origins)
    if (origin == source)
      for (const Card& allowed : allowedCardSkills)
        if (allowed.get() == copy) return allowed;
  return nullptr;
}

// Pool and origins grow together here; a copy pushed without its origin could not be found by
// CopyOf and its template might be dealt twice.
void ChooseSkillPanel::AllowCopy(const Card& source, const Card& copy) {
  allowedCardSkills.push_back(copy);
  _origins.emplace_back(copy.get(), source.get());
}

namespace {

// The heroes a deal is for: the run's squad, or without a run the battle scene's own squad (a guild raid's),
// seen through views that live as long as `sceneHeroes`.
std::vector<IRunHero*> DealSquad(std::vector<std::unique_ptr<CombatRunHero>>& sceneHeroes) {
  // The run's heroes belong to the squad, whereas the views made below belong to sceneHeroes,
  // which the caller must keep alive as long as it uses the returned pointers.
  if (RunSquad* squad = engine::FindObjectOfType<RunSquad>()) return squad->Heroes();
  std::vector<IRunHero*> heroes;
  PlayerControl* control = PlayerControl::GetInstance();
  if (control == nullptr) return heroes;
  for (const auto& ref : control->characterSlotBehaviors) {
    ActorController* actor = ref.get();
    if (actor == nullptr) continue;
    auto hero = std::make_unique<CombatRunHero>();
    hero->SetActor(actor);
    heroes.push_back(hero.get());
    sceneHeroes.push_back(std::move(hero));
  }
  return heroes;
}

}  // namespace

// Rebuilds the pool from the general cards, the pool of each squad hero and the pool of each class
// present. An active-only deal leaves the general cards out.
void ChooseSkillPanel::ResetListCard() {
  allowedCardSkills.clear();
  _origins.clear();
  if (!_isForActiveSkillOnly)
    for (const Card& card : forAll)
      if (card) AllowCopy(card, card->Clone());
  std::vector<std::unique_ptr<CombatRunHero>> sceneHeroes;
  std::vector<ChampClass> metClasses;
  for (IRunHero* hero : DealSquad(sceneHeroes)) {
    IChoiceHero* who = IChoiceHero::Of(hero);
    if (who == nullptr) continue;
    if (const CardList* own = HeroPool(who->characterName())) ActiveAbilityToPool(who->champClass(), *own);
    const ChampClass champClass = who->champClass();
    // The class pool is added once per class: with two Knights in the squad, the second still
    // brings its hero pool but skips forKnight.
    if (std::find(metClasses.begin(), metClasses.end(), champClass) != metClasses.end()) continue;
    metClasses.push_back(champClass);
    if (const CardList* pool = ClassPool(champClass); pool && !pool->empty()) ActiveAbilityToPool(champClass, *pool);
  }
}

// Passive cards are copied once, while an active card needs a hero able to take it. With no such
// hero the card stays out of the pool.
void ChooseSkillPanel::ActiveAbilityToPool(ChampClass targetChampClass, const CardList& lstCardSkill) {
  std::vector<std::unique_ptr<CombatRunHero>> sceneHeroes;
  const std::vector<IRunHero*> squad = DealSquad(sceneHeroes);
  for (const Card& card : lstCardSkill) {
    if (!card) continue;
    if (!card->IsActiveSkill()) {
      // The same template can arrive through several pools or through two equal heroes; the lookup
      // keeps it to one copy.
      if (!_isForActiveSkillOnly && !CopyOf(card.get())) AllowCopy(card, card->Clone());
      continue;
    }
    std::vector<IRunHero*> candidates;
    for (IRunHero* hero : squad) {
      IChoiceHero* who = IChoiceHero::Of(hero);
      // A candidate must be of the class, alive and able to hold abilities.
      if (who == nullptr || who->champClass() != targetChampClass || hero->CurrentHealth() <= 0 ||
          !who->HasAbilityHolder())
        continue;
      const std::shared_ptr<const Ability> first = who->FirstAbility();
      // A hero without an ability can take any active card; one that has an ability gets only the
      // card of that same ability, and only below its maximum level.
      if (first == nullptr || (!who->HasMaxLevelAbility() && first == card->ActiveAbility()))
        candidates.push_back(hero);
    }
    RandomizeCharForSkillCard(candidates, card);
  }
}

// Binds the card to one hero: the single hero of the deal if there is one, otherwise a random
// candidate. Only the hero's name is stored, so the copy keeps no pointer to a squad view that
// ends with the deal.
void ChooseSkillPanel::RandomizeCharForSkillCard(const std::vector<IRunHero*>& sameRoleChar,
                                                 const Card& cardActiveSkill) {
  if (sameRoleChar.empty() || !cardActiveSkill) return;
  IRunHero* hero = _forSingleChar;
  if (hero == nullptr) {
    const int count = static_cast<int>(sameRoleChar.size());
    hero = sameRoleChar[static_cast<size_t>(randomIndex ? std::clamp(randomIndex(count), 0, count - 1) : 0)];
  }
  IChoiceHero* who = IChoiceHero::Of(hero);
  if (who == nullptr) return;
  // The binding goes on this run's copy; the template stays unbound.
  Card copy = CopyOf(cardActiveSkill.get());
  // A copy that is already in the pool is bound again instead of being added a second time.
  if (!copy) {
    copy = cardActiveSkill->Clone();
    AllowCopy(cardActiveSkill, copy);
  }
  copy->characterName = who->characterName();
  // The hero icon is cached in the card, so it has to be refreshed after characterName changes.
  copy->InitializeCharName();
}

void ChooseSkillPanel::PlaceCardsInARow() {
  // Half the highest index centres the row: three cards stand at -330, 0 and 330, two at -165 and
  // 165.
  const float middle = (static_cast<float>(skillObjects.size()) - 1) / 2;
  for (std::size_t i = 0; i < skillObjects.size(); ++i) {
    if (!skillObjects[i]) continue;
    auto* rect = skillObjects[i]->gameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) continue;
    rect->SetAnchoredPosition({(static_cast<float>(i) - middle) * kCardPitch, rect->anchoredPosition().y});
  }
}

SkillPrefabUI* ChooseSkillPanel::CreateSkillUI(const Card& skill, int indexInHand) {
  engine::GameObject* object = nullptr;
  // Pooled refs whose object has been destroyed yield null and are dropped until a live view turns
  // up.
  while (object == nullptr && !skillUIPool.empty()) {
    object = skillUIPool.front().get();
    skillUIPool.pop_front();
  }
  if (object == nullptr) {
    engine::GameObject* prefab = SkillUIPrefab.empty() ? nullptr : engine::Templates::Get(SkillUIPrefab);
    if (prefab == nullptr) {
      engine::Debug::LogError("Missing card view template " + SkillUIPrefab);
      return nullptr;
    }
    object = engine::Instantiate(prefab, SkillUIParent.get(), false);
  }
  if (object == nullptr) return nullptr;
  object->SetName("SkillCard" + std::to_string(indexInHand + 1));
  object->SetActive(true);
  auto* view = object->GetComponent<SkillPrefabUI>();
  if (view != nullptr) {
    if (view->nameSkilltxt) view->nameSkilltxt->SetText(skill->name);
    if (view->descripTxt) view->descripTxt->SetText(skill->notifDes);
    if (view->iconSkill) view->iconSkill->SetSprite(skill->iconCardSkill);
    if (view->classIconBg) view->classIconBg->SetSprite(skill->GetIconSkill());
    if (view->classIcon) view->classIcon->SetSprite(skill->GetIconType());
  }
  if (auto* image = object->GetComponent<engine::Image>()) image->SetSprite(skill->GetSkillBg());
  if (auto* rect = object->GetComponent<engine::RectTransform>()) {
    // A reused view may still be rising from the hand before, for instance after a quick reroll;
    // that tween would fight the new one over the height.
    engine::Tween::KillAll(*rect);
    // The card starts 100 below its resting height of 0. The delays are 0.15, 0.30 and 0.45
    // seconds for the first, second and third card.
    const engine::Vector2 place{rect->anchoredPosition().x, 0};
    rect->SetAnchoredPosition({place.x, place.y - kRiseOffset});
    // Counted within the hand: the first card of every hand rises first.
    engine::Tweens::AnchorPosY(*rect, place.y, kRiseSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(kRiseStep * static_cast<float>(indexInHand + 1))
        .SetUpdate(true);
  }
  if (auto* button = object->GetComponent<engine::Button>()) {
    // A reused button still carries the listener for its earlier card.
    button->onClick().RemoveAllListeners();
    engine::Ref<ChooseSkillPanel> self(this);
    button->onClick().AddListener([self, skill] {
      if (self) self->OnSkillSelected(skill);
    });
  }
  return view;
}

engine::Routine ChooseSkillPanel::PlaySkillsEffect() {
  // A short hand is revealed as it is: each card in turn, then the deck button.
  for (size_t i = 0; i < skillObjects.size(); ++i) {
    engine::Ref<SkillPrefabUI> view = skillObjects[i];
    if (!view) continue;
    view->StartRoutine(view->PlayRoutine());
    if (i + 1 == skillObjects.size()) break;
    // The second card waits for the first one's background, fade and avatar move; after that only
    // the background growth separates the cards. The wait uses real time, so it also passes while
    // the game is paused.
    const float wait = i == 0 ? view->bgGrowDuration + view->groupFadeDuration + view->avatarMoveDuration
                              : view->bgGrowDuration;
    co_await engine::WaitForSecondsRealtime{wait};
  }
  if (DeckBtn) DeckBtn->gameObject().SetActive(true);
  if (skgButton) skgButton->Play(kButtonsAnimation);
}

// The card is taken by value, which keeps it alive while the hand and the pool let go of it.
// Clearing the hand first makes a second click, or a click on a card of an earlier hand, fail the
// check above.
void ChooseSkillPanel::OnSkillSelected(Card selectedSkill) {
  if (!selectedSkill || std::find(hand.begin(), hand.end(), selectedSkill) == hand.end()) return;
  hand.clear();
  HUDSystem* hud = HUDSystem::Instance();
  if (hud != nullptr && hud->GetActivePanel<ChooseSkillPanel>() == this)
    hud->Hide<ChooseSkillPanel>();
  else
    OnDisable();
  // From here on the completion has already run, because closing the panel triggers it. The taken
  // card leaves the pool so that later deals cannot offer it again.
  if (auto it = std::find(allowedCardSkills.begin(), allowedCardSkills.end(), selectedSkill);
      it != allowedCardSkills.end())
    allowedCardSkills.erase(it);
  if (selectedSkill->skillUpgrade) {
    // The upgrade stays with the hero the taken card was bound to.
    Card upgrade = selectedSkill->skillUpgrade->Clone();
    if (upgrade->IsActiveSkill()) {
      upgrade->characterName = selectedSkill->characterName;
      upgrade->InitializeCharName();
    }
    // The upgrade joins the pool at once and can appear in the next deal.
    AllowCopy(selectedSkill->skillUpgrade, upgrade);
  }
  selectedSkill->ApplySkillEffect();
  if (auto card = selectedSkill->CatalogueCard()) SaveSkillManager::Ensure()->AddSkill(std::move(card));
  OnSkillChosen().Invoke(selectedSkill);
}

// RefreshRerollUI, called by the new deal, handles only colour and interactivity, so the count is
// written here. The completion is moved out and stored again, so it survives the reroll without
// being run.
void ChooseSkillPanel::OnReRoll() {
  if (rerollAmountLeft <= 0) return;
  rerollAmountLeft -= 1;
  if (txtReroll) txtReroll->SetText(RerollText(rerollAmountLeft, rerollAmount));
  ShowSkillChoices(_isForActiveSkillOnly, _forSingleChar, std::move(_onDoneChooseSkill));
}

void ChooseSkillPanel::OnDeckBtn() {
  if (SkillSelectedPanel* menu = ShowChoicePanel<SkillSelectedPanel>("SkillSelectedPanel")) menu->TurnOnSetting(false);
}

}  // namespace OrvaneTeam
