/*
 * Plays the chest opening on a timer, then offers skill cards, and ends the day on whichever comes
 * first, a card or a chest option. The routine begun in StartEventSequence drives the visuals,
 * while _wait listens for the card and reports to HandleSkillChosen. Buttons take the other path,
 * through OptionSetup to DoneChoosing. Both paths set _dayOver before ending the day, which keeps
 * a late card or click from ending it twice.
 */
#include "journey/Events/FortuneChestEvent.h"

#include "journey/Events/FortuneChestItem.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "journey/Events/ChoiceDaySteps.h"
#include "journey/Events/CustomEventSystem.h"

using OrvaneTeam::ChoiceDaySteps;
using OrvaneTeam::RewardType;

float FortuneChestEvent::AmountOf(FortuneChestBuffLevels level) {
  switch (level) {
    case FortuneChestBuffLevels::low: return 0.05f;
    case FortuneChestBuffLevels::mid: return 0.1f;
    case FortuneChestBuffLevels::high: return 0.15f;
    default: return 0;
  }
}

RewardType FortuneChestEvent::RewardOf(FortuneChestAttribute attribute) {
  switch (attribute) {
    case FortuneChestAttribute::hp: return RewardType::Hp;
    case FortuneChestAttribute::maxHp: return RewardType::MaxHP;
    case FortuneChestAttribute::def: return RewardType::Def;
    case FortuneChestAttribute::exp: return RewardType::Exp;
    default: return RewardType::Atk;
  }
}

void FortuneChestEvent::Awake() {
  // Of two entries for the same attribute, the later one wins.
  for (const auto& pair : fortuneChestIconsList) fortuneIcons[pair.attributeType] = pair.icon;
  if (chestClose) chestClose->SetActive(true);
  if (chestOpen) chestOpen->SetActive(false);
}

void FortuneChestEvent::OnEnable() {
  BaseEvent::OnEnable();
  _dayOver = false;
  _wait.Start([this] { HandleSkillChosen(nullptr); });
  if (chestClose) chestClose->SetActive(true);
  if (chestOpen) chestOpen->SetActive(false);
  ausource = auSource;
  for (size_t i = 0; i < fortuneBtns.size(); ++i) {
    if (!fortuneBtns[i]) continue;
    // OnEnable can run again on the same buttons; without this, listeners would pile up and one
    // click would call OptionSetup repeatedly.
    fortuneBtns[i]->onClick().RemoveAllListeners();
    engine::Ref<FortuneChestEvent> self(this);
    fortuneBtns[i]->onClick().AddListener([self, i] {
      if (self) self->OptionSetup(static_cast<int>(i));
    });
  }
}

void FortuneChestEvent::OnDisable() {
  BaseEvent::OnDisable();
  _wait.Stop();
}

void FortuneChestEvent::InjectData(DayConfigEntity configEntity) {
  BaseEvent::InjectData(std::move(configEntity));
  _dayOver = false;
}

void FortuneChestEvent::StartEventSequence() {
  // InjectData clears _dayOver even on an event that stayed enabled after its wait was stopped, so
  // the wait is started again here if needed.
  if (!_wait.IsWaiting() && !_dayOver) _wait.Start([this] { HandleSkillChosen(nullptr); });
  StartRoutine(ChestSequence());
}

engine::Routine FortuneChestEvent::ChestSequence() {
  co_await engine::WaitForSeconds{1.0f};
  if (chestClose) chestClose->SetActive(false);
  if (chestOpen) chestOpen->SetActive(true);
  if (ausource && chestOpened) ausource->PlayOneShot(chestOpened);
  co_await engine::WaitForSeconds{0.5f};
  // An option taken meanwhile has ended the day.
  if (!_dayOver) OrvaneTeam::SkillChoiceOffer::Open();
}

// The card itself is ignored, so null will do. _dayOver goes up before the base call, so a call
// back into this method returns at the check.
void FortuneChestEvent::HandleSkillChosen(std::shared_ptr<OrvaneTeam::SkillCard>) {
  _wait.Stop();
  if (_dayOver) return;
  _dayOver = true;
  BaseEvent::EndEventSequence();
}

void FortuneChestEvent::OptionSetup(int index) {
  // The index is checked against the options, not the buttons: with an empty list every click is
  // ignored.
  if (_dayOver || index < 0 || static_cast<size_t>(index) >= randomChestPieces.size()) return;
  const OrvaneTeam::FortuneChestPiece& option = randomChestPieces[static_cast<size_t>(index)];
  if (auto* hub = OrvaneTeam::CustomEventSystem::GetInstance())
    hub->FortuneChestApply(option.AdjustTypes, option.BuffLevels, option.Attribute, option.Exp);
  DisableButtons();
  DoneChoosing(option.Label, index);
}

// The index must already be valid, as OptionSetup ensures. The level gives the size and
// AdjustTypes the sign, so a mid debuff is told as -0.1.
void FortuneChestEvent::DoneChoosing(const std::string& chosenInfo, int index) {
  const OrvaneTeam::FortuneChestPiece& option = randomChestPieces[static_cast<size_t>(index)];
  float amount = AmountOf(option.BuffLevels);
  if (option.AdjustTypes == FortuneChestAdjustTypes::debuff) amount = -amount;
  ChoiceDaySteps::Story("You have received " + chosenInfo, {{RewardOf(option.Attribute), amount}});
  _wait.Stop();
  _dayOver = true;
  BaseEvent::EndEventSequence();
}

void FortuneChestEvent::EnableButtons() {
  // Each button shows the option it stands for: the attribute's icon (else the option's own) and its label.
  for (size_t i = 0; i < fortuneBtns.size() && i < randomChestPieces.size(); ++i) {
    auto* view = fortuneBtns[i] ? fortuneBtns[i]->gameObject().GetComponent<OrvaneTeam::FortuneChestItem>() : nullptr;
    if (view == nullptr) continue;
    const OrvaneTeam::FortuneChestPiece& option = randomChestPieces[i];
    auto icon = fortuneIcons.find(option.Attribute);
    // An attribute mapped to an empty sprite counts as unmapped.
    view->Initialize(icon != fortuneIcons.end() && icon->second ? icon->second : option.Icon, option.Label);
  }
  if (canvas) canvas->SetActive(true);
}

void FortuneChestEvent::DisableButtons() {
  if (canvas) canvas->SetActive(false);
}
