/*
 * Runs the wheel day from the opening heal to the closing of the reward popup. Sequence heals,
 * shows the panel, takes over the panel's wheel, fills and initialises it, and grows it into view.
 * After the player's spin, the wheel writes chosenPiece and, for a card slice, cardCommonBuff,
 * then calls EndEventSequence. That override only opens the popup; the day itself ends in
 * RewardPanelCLose.
 */
#include "journey/Events/FortuneWheelEvent.h"

#include <random>

#include "engine/audio/AudioSource.h"
#include "engine/log/Debug.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "journey/Events/ChoiceDaySteps.h"
#include "journey/Events/CustomEventSystem.h"
#include "journey/Events/FortuneWheel.h"
#include "journey/EndGame/RewardPanel.h"
#include "journey/Events/FortuneWheelPanel.h"
#include "journey/SkillChoice/ChoicePanels.h"
#include "journey/SkillChoice/StatBuffCard.h"
#include "ui_shell/HUDSystem.h"

using OrvaneTeam::ChoiceDaySteps;
using OrvaneTeam::FortuneWheel;
using OrvaneTeam::FortuneWheelPanel;
using OrvaneTeam::FortuneWheelPiece;
using OrvaneTeam::HUDSystem;
using OrvaneTeam::RewardType;

RewardType FortuneWheelEvent::RewardOf(FortuneWheelAttribute attribute) {
  switch (attribute) {
    case FortuneWheelAttribute::hp: return RewardType::Hp;
    case FortuneWheelAttribute::maxHp: return RewardType::MaxHP;
    case FortuneWheelAttribute::def: return RewardType::Def;
    case FortuneWheelAttribute::xp: return RewardType::Exp;
    case FortuneWheelAttribute::commonSkill: return RewardType::CommonSkill;
    default: return RewardType::Atk;
  }
}

void FortuneWheelEvent::Awake() {
  engine::Ref<FortuneWheelEvent> self(this);
  if (spinBtn) spinBtn->onClick().AddListener([self] {
    if (!self) return;
    // Hidden before the spin starts, so the player cannot press it again while the disc turns.
    if (self->spinBtn) self->spinBtn->gameObject().SetActive(false);
    if (self->fortuneWheel) self->fortuneWheel->Spin();
  });
}

void FortuneWheelEvent::OnEnable() {
  BaseEvent::OnEnable();
  ausource = auSource;
  // Scaled to nothing so that Sequence can grow the wheel into view.
  if (fortuneWheel) fortuneWheel->transform().SetLocalScale({0, 0, 0});
  if (spinBtn) spinBtn->gameObject().SetActive(false);
  // EndEventSequence adds this card to the reward whatever the slice, so one left from an earlier
  // wheel would show up beside another prize.
  cardCommonBuff = nullptr;
}

void FortuneWheelEvent::InjectData(DayConfigEntity configEntity) {
  BaseEvent::InjectData(std::move(configEntity));
  // The parameter has been moved from, so the day's data is read from _dayConfigEntity.
  txtGainHP = ChoiceDaySteps::TradeText(_dayConfigEntity.type, txtGainHP);
  // The 0.15 told here must match the heal that Sequence applies.
  ChoiceDaySteps::Story(txtGainHP, {{RewardType::Hp, 0.15f}}, _dayConfigEntity, true);
}

void FortuneWheelEvent::StartEventSequence() { StartRoutine(Sequence()); }

void FortuneWheelEvent::WheelItemsPoolSetup() {
  struct Row {
    const char* label;
    FortuneWheelAttribute attribute;
    // A fraction up to 1, or an absolute number above it. The label is separate text, so change
    // both together.
    float amount;
  };
  // The order matters: a row's position picks its icon from iconReward and its label colour in
  // FortuneWheel::Init.
  static constexpr Row rows[] = {
      {"Skill", FortuneWheelAttribute::commonSkill, 0}, {"DEF +7%", FortuneWheelAttribute::def, 0.07f},
      {"Heal +15%", FortuneWheelAttribute::hp, 0.15f},  {"ATK +7%", FortuneWheelAttribute::atk, 0.07f},
      {"MAXHP -5%", FortuneWheelAttribute::maxHp, -0.05f}, {"EXP +35", FortuneWheelAttribute::xp, 35},
      {"MAXHP +7%", FortuneWheelAttribute::maxHp, 0.07f},  {"EXP +70", FortuneWheelAttribute::xp, 70},
  };
  // Rebuilt, not appended: a wheel played again still holds eight slices.
  wheelPiecePool.clear();
  // Whole-number division: eight slices give 12. The lower bound of 1 prevents a division by zero.
  const float chance = static_cast<float>(100 / std::max(1, wheelPieceAmount));
  // A row without an icon gets an empty sprite. Every row is marked as a buff and a loss lies in
  // the sign, as in -0.05; marking that row as a debuff would make SpinEnd negate it into a gain.
  for (size_t i = 0; i < std::size(rows); ++i)
    wheelPiecePool.emplace_back(i < iconReward.size() ? iconReward[i] : std::nullopt, rows[i].label, 1, chance,
                                FortuneWheelAdjustTypes::buff, rows[i].amount, rows[i].attribute);
  if (fortuneWheel) fortuneWheel->wheelPieces = wheelPiecePool;
  engine::Debug::Log("SETUP DONE");
}

// Takes pieces in pool order, without a draw, and appends them to what the wheel already holds:
// after WheelItemsPoolSetup, eight more would make sixteen.
void FortuneWheelEvent::RandomWheelPieceSetup() {
  if (!fortuneWheel) return;
  for (int i = 0; i < wheelPieceAmount && i < static_cast<int>(wheelPiecePool.size()); ++i)
    fortuneWheel->wheelPieces.push_back(wheelPiecePool[static_cast<size_t>(i)]);
}

engine::Routine FortuneWheelEvent::Sequence() {
  for (int i = 0; i < 3; ++i) co_await engine::NextFrame{};
  if (auto* hub = OrvaneTeam::CustomEventSystem::GetInstance()) hub->ModifyHealthTween(0.15f);
  co_await engine::WaitForSeconds{1.0f};
  FortuneWheelPanel* panel = OrvaneTeam::ShowChoicePanel<FortuneWheelPanel>("FortuneWheelPanel");
  fortuneWheelPanel = panel;
  if (panel != nullptr) {
    panel->SetEvent(this);
    // From here on the panel's wheel is used, so the set-up below has to come after this.
    fortuneWheel = panel->fortuneWheel;
  }
  if (fortuneWheel) {
    fortuneWheel->fortuneWheelEvent = this;
    fortuneWheel->wheelPieces.clear();
  }
  // Init reads the number of pieces and their chances, so the wheel must be filled first.
  WheelItemsPoolSetup();
  if (fortuneWheel) fortuneWheel->Init();
  co_await engine::WaitForSeconds{0.5f};
  if (ausource && chestOpening) ausource->PlayOneShot(chestOpening);
  if (fortuneWheel) {
    engine::Tweens::Scale(fortuneWheel->transform(), 1.3f, 1.0f)
        .SetEase(engine::Ease::InOutElastic)
        .OnComplete([] {
          // The panel is looked up when the growth ends, so the button appears only if a wheel
          // panel is active by then.
          HUDSystem* hud = HUDSystem::Existing();
          if (FortuneWheelPanel* active = hud ? hud->GetActivePanel<FortuneWheelPanel>() : nullptr; active && active->spinBtn)
            active->spinBtn->gameObject().SetActive(true);
        });
    fortuneWheel->OnSpinEnd([](const FortuneWheelPiece& piece) {
      engine::Debug::Log("Wheel landed on " + piece.Label + " x" + std::to_string(piece.Amount));
    });
  }
  co_await engine::WaitForSeconds{1.0f};
  static std::mt19937 generator(std::random_device{}());
  // Drawn from 2 to 11, both included. Spin reads it on starting, and TotalAngle also takes it as
  // the number of turns.
  if (fortuneWheel) fortuneWheel->spinDuration = std::uniform_int_distribution<int>(2, 11)(generator);
}

void FortuneWheelEvent::EndEventSequence() {
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Hide<FortuneWheelPanel>();
  std::vector<OrvaneTeam::RewardPanel::Reward> rewards{{RewardOf(chosenPiece.Attribute), chosenPiece.adjustAmount, cardCommonBuff}};
  OrvaneTeam::RewardPanel* popup = OrvaneTeam::RewardPanel::Open();
  rewardPanel = popup;
  // Without the popup the day still ends, as its closing would end it.
  if (popup == nullptr) {
    RewardPanelCLose();
    return;
  }
  engine::Ref<FortuneWheelEvent> self(this);
  // Set before the rewards are generated, so the popup can already end the day once it shows them.
  popup->onClose = [self] {
    if (self) self->RewardPanelCLose();
  };
  popup->GenerateRewards(rewards);
}

void FortuneWheelEvent::RewardPanelCLose() {
  if (rewardPanel) rewardPanel->onClose = nullptr;
  rewardPanel = nullptr;
  // The base version is named explicitly: the override would open another popup instead of ending
  // the day.
  BaseEvent::EndEventSequence();
}
