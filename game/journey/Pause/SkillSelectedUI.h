#pragma once
#include <optional>
#include <string>

#include "engine/content/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

// What the description popup shows of one chosen skill.
struct SkillDescriptData {
  std::optional<engine::Sprite> spriteIcon;
  std::string skillName;
  std::string skillDescription;
};

// The description popup of the chosen-skill list.
class SkillSelectedDescriptUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> skillIcon;
  engine::Ref<engine::Text> skillNameTxt;
  engine::Ref<engine::Text> skillDescriptionTxt;

  void Init(const SkillDescriptData& data);
  void ClosePopup();
};

// One icon of the chosen-skill list; a tap opens the description popup.
class SkillSelectedUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> iconSkill;
  engine::Ref<engine::Image> iconSkillBg;
  SkillDescriptData skillDescriptData;
  engine::Ref<engine::GameObject> _descriptUI;
  engine::Ref<SkillSelectedDescriptUI> skillSelectedDescriptUI;

  void Init(std::optional<engine::Sprite> spriteSkill, std::optional<engine::Sprite> spriteSkillBg,
            SkillDescriptData data, engine::GameObject* descriptUI);
  void ShowDescript();
};

}  // namespace OrvaneTeam
