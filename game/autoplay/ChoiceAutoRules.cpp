#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "journey/Events/ArcaneTowerEvent.h"
#include "journey/Events/ArcaneTowerPanel.h"
#include "journey/Events/EventInputPanel.h"
#include "journey/Events/FortuneWheel.h"
#include "journey/Events/FortuneWheelPanel.h"
#include "journey/Events/UnoccupiedHutPanel.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

bool FirstSkillCard(AutoPlayer& player) {
  // Found by name, so any skill choice panel the run shows is answered the same way.
  engine::GameObject* panel = engine::GameObject::Find("ChooseSkillPanel");
  if (panel == nullptr) panel = engine::GameObject::Find("ChooseSkillPanel(Clone)");
  if (panel == nullptr || !panel->activeInHierarchy()) return false;
  // The first card, not whatever button comes first (the reroll or the deck).
  engine::Button* card = AutoPlayer::FindButtonUnder(*panel, "SkillCard1");
  return player.Tap(card != nullptr ? card : AutoPlayer::FirstButtonUnder(*panel));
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

// The fortune chest's three closed chests sit on the day itself, not on a panel.
bool FirstChest(AutoPlayer& player) { return player.Tap(AutoPlayer::FindButton("FortuneBtn1")); }

}  // namespace

void RegisterChoiceAutoRules() {
  AutoPlayer& player = AutoPlayer::Instance();
  player.AddRule({"skill choice: first card", AutoPriority::Choice, FirstSkillCard});
  player.AddRule({"choice: first option", AutoPriority::Choice, FirstChoiceOption});
  player.AddRule({"wheel: spin, confirm", AutoPriority::Choice, SpinAndConfirm});
  player.AddRule({"chest: first", AutoPriority::Choice, FirstChest});
}

}  // namespace OrvaneTeam
