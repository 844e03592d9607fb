#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "journey/Events/ArcaneTowerEvent.h"
#include "journey/Events/ArcaneTowerPanel.h"
#include "journey/Events/EventInputPanel.h"
#include "journey/Events/EventsManager.h"
#include "journey/Events/FortuneChestEvent.h"
#include "journey/Events/FortuneWheel.h"
#include "journey/Events/FortuneWheelPanel.h"
#include "journey/Events/UnoccupiedHutPanel.h"
#include "journey/SkillChoice/ChooseSkillPanel.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

bool FirstSkillCard(AutoPlayer& player) {
  // Through the panel stack: the journey and the guild raid both show their skill choice there.
  HUDSystem* hud = HUDSystem::Existing();
  ChooseSkillPanel* shown = hud != nullptr ? hud->GetActivePanel<ChooseSkillPanel>() : nullptr;
  if (shown == nullptr || !shown->gameObject().activeInHierarchy()) return false;
  engine::GameObject& panel = shown->gameObject();
  // The first card, not whatever button comes first (the reroll or the deck).
  engine::Button* card = AutoPlayer::FindButtonUnder(panel, "SkillCard1");
  return player.Tap(card != nullptr ? card : AutoPlayer::FirstButtonUnder(panel));
}

// The first option of whichever choice panel X is on screen.
template <class X>
bool FirstOptionOf(AutoPlayer& player) {
  HUDSystem* hud = HUDSystem::Existing();
  X* panel = hud != nullptr ? hud->GetActivePanel<X>() : nullptr;
  return panel != nullptr && player.Tap(AutoPlayer::FirstButtonUnder(panel->gameObject()));
}

bool FirstChoiceOption(AutoPlayer& player) {
  return FirstOptionOf<ArcaneTowerPanel>(player) || FirstOptionOf<EventInputPanel>(player) ||
         FirstOptionOf<UnoccupiedHutPanel>(player);
}

// Spin while the wheel offers it, then confirm the prize (never the reroll).
bool SpinAndConfirm(AutoPlayer& player) {
  HUDSystem* hud = HUDSystem::Existing();
  FortuneWheelPanel* panel = hud != nullptr ? hud->GetActivePanel<FortuneWheelPanel>() : nullptr;
  if (panel == nullptr) return false;
  if (player.Tap(panel->spinBtn.get())) return true;
  FortuneWheel* wheel = panel->fortuneWheel.get();
  return wheel != nullptr && player.Tap(wheel->confirmBtn.get());
}

// The fortune chest's three closed chests sit on the day itself, not on a panel: found through the day's event.
bool FirstChest(AutoPlayer& player) {
  EventsManager* run = EventsManager::GetInstance();
  auto* chest = run != nullptr ? dynamic_cast<FortuneChestEvent*>(run->currentEvent.get()) : nullptr;
  return chest != nullptr && !chest->fortuneBtns.empty() && player.Tap(chest->fortuneBtns.front().get());
}

}  // namespace

void RegisterChoiceAutoRules() {
  AutoPlayer& player = AutoPlayer::Instance();
  player.AddRule({"skill choice: first card", AutoPriority::Choice, FirstSkillCard});
  player.AddRule({"choice: first option", AutoPriority::Choice, FirstChoiceOption});
  player.AddRule({"wheel: spin, confirm", AutoPriority::Choice, SpinAndConfirm});
  player.AddRule({"chest: first", AutoPriority::Choice, FirstChest});
}

}  // namespace OrvaneTeam
