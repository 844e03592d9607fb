/*
 * Offers the player one or two options and runs the callback of the one tapped. Offer opens the
 * panel and hands it the options, ShowBtnInput stores and labels them, and Start wires both
 * buttons to Choose. Both buttons share the flag _isCLicked, so an offer yields at most one
 * choice.
 */
#include "journey/Events/EventInputPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "journey/Battle/MainPanel.h"
#include "journey/SkillChoice/ChoicePanels.h"
#include "ui_shell/ButtonBehaviour/ButtonInputEvent.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {
// Null for an unassigned option or one without a Button; Start then leaves it unwired.
engine::Button* ClickOf(const engine::Ref<ButtonInputEvent>& option) {
  return option ? option->gameObject().GetComponent<engine::Button>() : nullptr;
}
}  // namespace

EventInputPanel* EventInputPanel::Offer(EventInputButtonType typeButton, ButtonInfo optionDataOne,
                                        ButtonInfo optionDataTwo) {
  EventInputPanel* panel = ShowChoicePanel<EventInputPanel>("EventInputPanel");
  if (panel != nullptr) panel->ShowBtnInput(typeButton, std::move(optionDataOne), std::move(optionDataTwo));
  return panel;
}

void EventInputPanel::Start() {
  Panel::Start();
  engine::Ref<EventInputPanel> self(this);
  if (engine::Button* one = ClickOf(OptionBtnOne)) one->onClick().AddListener([self] {
    if (self) self->OnOptionBtnOneClick();
  });
  if (engine::Button* two = ClickOf(OptionBtnTwo)) two->onClick().AddListener([self] {
    if (self) self->OnOptionBtnTwoClick();
  });
  if (MainPanel* hud = MainPanel::GetInstance(); hud && hud->NextBtn) hud->NextBtn->gameObject().SetActive(false);
}

void EventInputPanel::ShowBtnInput(EventInputButtonType typeButton, ButtonInfo optionDataOne,
                                   ButtonInfo optionDataTwo) {
  // Re-arms a panel that was already used, since Choose leaves the flag set.
  _isCLicked = false;
  if (OptionBtnTwo) OptionBtnTwo->gameObject().SetActive(typeButton == EventInputButtonType::TwoChoice);
  _optionDataOne = std::move(optionDataOne);
  _optionDataTwo = std::move(optionDataTwo);
  // The labels are read from the members because the parameters have just been moved from.
  if (OptionBtnOne) OptionBtnOne->UpdateLabel(_optionDataOne.Label, _optionDataOne.Description);
  if (OptionBtnTwo) OptionBtnTwo->UpdateLabel(_optionDataTwo.Label, _optionDataTwo.Description);
}

void EventInputPanel::OnOptionBtnOneClick() { Choose(_optionDataOne); }
void EventInputPanel::OnOptionBtnTwoClick() { Choose(_optionDataTwo); }

void EventInputPanel::Choose(const ButtonInfo& option) {
  // The flag is set before the callback runs, so a further tap is ignored until ShowBtnInput
  // re-arms the panel.
  if (_isCLicked) return;
  _isCLicked = true;
  // The callback may offer the next choice on this same panel: keep it alive past the hide.
  std::function<void()> callback = option.Callback;
  if (callback) callback();
  if (HUDSystem* hud = HUDSystem::Instance()) hud->Hide<EventInputPanel>();
}

}  // namespace OrvaneTeam
