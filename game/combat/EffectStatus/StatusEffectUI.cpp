/*
 * Redraws the whole row of icons for each new list of effects. The shown icons are hidden and
 * queued first, then each listed effect takes an icon from that queue, or a fresh copy of the
 * template once the queue is empty. Looking up an icon by effect compares sprite keys, so the
 * answer reflects the last update.
 */
#include "combat/EffectStatus/StatusEffectUI.h"

#include "combat/EffectStatus/BaseStatusEffect.h"
#include "combat/EffectStatus/StatusEffectIcon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace OrvaneTeam {

void StatusEffectUI::UpdateStatusEffects(const std::vector<StatusEffectHandler::ActiveEffect>& effects) {
  for (auto& shown : activeStatusEffectIcons) {
    if (StatusEffectIcon* icon = shown.get()) {
      icon->gameObject().SetActive(false);
      // Queued at the back and taken from the front: with A and B shown and none hidden, two
      // effects get A and B again in that order.
      inactiveStatusEffectIcons.push_back(shown);
    }
  }
  activeStatusEffectIcons.clear();
  for (const auto& entry : effects) {
    if (!entry.Effect) continue;
    StatusEffectIcon* icon = TakeIcon();
    if (icon == nullptr) return;
    icon->Setup(*entry.Effect, entry.CurrentStacks, entry.RemainingDuration);
    activeStatusEffectIcons.emplace_back(icon);
  }
}

StatusEffectIcon* StatusEffectUI::TakeIcon() {
  while (!inactiveStatusEffectIcons.empty()) {
    // The Ref is copied before the pop, which destroys the queue's own element.
    engine::Ref<StatusEffectIcon> next = inactiveStatusEffectIcons.front();
    inactiveStatusEffectIcons.pop_front();
    if (StatusEffectIcon* icon = next.get()) {
      icon->gameObject().SetActive(true);
      return icon;
    }
  }
  engine::GameObject* prototype = engine::Templates::Get(statusEffectPrefab);
  if (prototype == nullptr) return nullptr;
  engine::Transform* parent = statusEffectContainer ? statusEffectContainer.get() : &transform();
  engine::GameObject* made = engine::Instantiate(prototype, parent, false);
  if (made == nullptr) return nullptr;
  made->SetActive(true);
  return made->GetComponent<StatusEffectIcon>();
}

StatusEffectIcon* StatusEffectUI::GetIconForEffect(const BaseStatusEffect& effect) const {
  for (const auto& shown : activeStatusEffectIcons)
    if (StatusEffectIcon* icon = shown.get())
      if (icon->iconKey() == effect.iconEffect) return icon;
  return nullptr;
}

}  // namespace OrvaneTeam
