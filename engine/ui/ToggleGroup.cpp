/*
 * Tracks the registered toggles and switches the rest off when one turns on. The toggles call in
 * from their own enable, disable and set methods, and the list holds plain pointers, so a toggle
 * must unregister before it is destroyed.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), toggle), toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  // Loops over a copy, because a listener may enable or disable a toggle and so change toggles_.
  auto members = toggles_;
  for (Toggle* t : members) {
    if (t == toggle || !t->isOn_) continue;
    t->isOn_ = false;
    if (t->graphic_) t->graphic_->gameObject().SetActive(false);
    if (sendCallback) t->onValueChanged_.Invoke(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles_)
    if (t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool old = allowSwitchOff_;
  // Toggle::Set() refuses to switch off the last member on while this is false, so it is raised
  // for the loop and then restored.
  allowSwitchOff_ = true;
  auto members = toggles_;
  for (Toggle* t : members) sendCallback ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
  allowSwitchOff_ = old;
}

}  // namespace engine
