#pragma once
#include <functional>
#include <memory>

#include "combat/Stats/CharacterName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "journey/Hud/RageSkillConfig.h"

namespace engine {
class Animator;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

// The rage-skill banner: the hero's avatar, the skill's icon and name, shown for a second and faded out.
class RageSkillUIItem : public engine::Behaviour {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;
  std::shared_ptr<const RageSkillConfig> config;
  engine::Ref<engine::Image> bg, chamIcon, rageSkillItem;
  engine::Ref<engine::Text> txtSkillName;
  engine::Ref<engine::Animator> animator;

  static constexpr float kShowSeconds = 1.0f;
  static constexpr float kFadeSeconds = 0.5f;

  // `callback` runs once the banner has faded out, or at once for a hero without banner art.
  void ShowRageSkill(CharacterName characterName, std::function<void()> callback);
};

}  // namespace OrvaneTeam
