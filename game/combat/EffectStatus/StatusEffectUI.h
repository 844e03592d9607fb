#pragma once
#include <deque>
#include <string>
#include <vector>

#include "combat/EffectStatus/StatusEffectHandler.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class StatusEffectIcon;

// The row of status-effect icons above an actor. Icons are never destroyed: hidden ones wait for reuse.
class StatusEffectUI : public engine::Behaviour {
 public:
  // Template key of one icon.
  std::string statusEffectPrefab;
  engine::Ref<engine::Transform> statusEffectContainer;

  void UpdateStatusEffects(const std::vector<StatusEffectHandler::ActiveEffect>& effects);
  // The first shown icon that shows the effect's icon sprite, or none.
  StatusEffectIcon* GetIconForEffect(const BaseStatusEffect& effect) const;

  const std::vector<engine::Ref<StatusEffectIcon>>& activeIcons() const { return activeStatusEffectIcons; }

 private:
  StatusEffectIcon* TakeIcon();

  std::vector<engine::Ref<StatusEffectIcon>> activeStatusEffectIcons;
  std::deque<engine::Ref<StatusEffectIcon>> inactiveStatusEffectIcons;
};

}  // namespace OrvaneTeam
