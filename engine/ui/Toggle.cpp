/*
 * Keeps an on/off state, the check graphic's active flag and an optional group in step. A click
 * passes through SetIsOn() to Set(), which may refuse a switch-off, then has the group turn the
 * others off before it updates the graphic and calls listeners. Enabling joins the group and
 * disabling leaves it.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (group_) group_->RegisterToggle(this);
  if (graphic_) graphic_->gameObject().SetActive(isOn_);
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (group_) group_->UnregisterToggle(this);
}

void Toggle::OnDestroy() {
  if (group_) group_->UnregisterToggle(this);
}

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::SetGroup(ToggleGroup* group) {
  // Leaves the old group while group_ still points to it; otherwise that group would keep a
  // pointer to this toggle.
  if (group_) group_->UnregisterToggle(this);
  group_ = group;
  if (group_ && isActiveAndEnabled()) group_->RegisterToggle(this);
  if (group_ && isOn_ && isActiveAndEnabled()) group_->NotifyToggleOn(this);
}

Graphic* Toggle::graphic() const { return graphic_.get(); }
void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  if (graphic_) graphic_->gameObject().SetActive(isOn_);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  // In a group that allows no switch-off, the last member on stays on.
  if (!on && group_ && isActiveAndEnabled() && !group_->allowSwitchOff() && group_->AnyTogglesOn() &&
      group_->ActiveToggles().size() == 1)
    return;
  // Stored before the group is told, so listeners of the members being switched off already see
  // this toggle as on.
  isOn_ = on;
  if (on && group_ && isActiveAndEnabled()) group_->NotifyToggleOn(this, notify);
  if (graphic_) graphic_->gameObject().SetActive(isOn_);
  if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (!IsActiveAndInteractable()) return;
  SetIsOn(!isOn_);
}

}  // namespace engine
