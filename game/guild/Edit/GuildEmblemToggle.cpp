/*
 * Handles a left click on an emblem by switching it on without a change event, reporting its id
 * and showing the tick; DisableToggle reverses the switch and the tick without reporting.
 */
#include "guild/Edit/GuildEmblemToggle.h"

#include "engine/core/GameObject.h"

namespace OrvaneTeam {

void GuildEmblemToggle::OnPointerClick(engine::PointerEventData& eventData) {
  if (eventData.button != engine::PointerEventData::InputButton::Left || !IsActiveAndInteractable()) return;
  OnSelect();
}

void GuildEmblemToggle::OnSelect() {
  SetIsOnWithoutNotify(true);
  if (OnToggleSelected) OnToggleSelected(EmblemID);
  if (tickIcon) tickIcon->SetActive(true);
}

void GuildEmblemToggle::DisableToggle() {
  SetIsOnWithoutNotify(false);
  if (tickIcon) tickIcon->SetActive(false);
}

}  // namespace OrvaneTeam
