/*
 * Each list icon stores its skill's data in Init and hands it to the popup in ShowDescript, so
 * Init has to run before the first tap.
 */
#include "journey/Pause/SkillSelectedUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace OrvaneTeam {

void SkillSelectedDescriptUI::Init(const SkillDescriptData& data) {
  if (skillIcon) skillIcon->SetSprite(data.spriteIcon);
  if (skillNameTxt) skillNameTxt->SetText(data.skillName);
  if (skillDescriptionTxt) skillDescriptionTxt->SetText(data.skillDescription);
}

void SkillSelectedDescriptUI::ClosePopup() { gameObject().SetActive(false); }

void SkillSelectedUI::Init(std::optional<engine::Sprite> spriteSkill, std::optional<engine::Sprite> spriteSkillBg,
                           SkillDescriptData data, engine::GameObject* descriptUI) {
  if (iconSkill) iconSkill->SetSprite(std::move(spriteSkill));
  if (iconSkillBg) iconSkillBg->SetSprite(std::move(spriteSkillBg));
  skillDescriptData = std::move(data);
  _descriptUI = descriptUI;
  // The reference stays empty when there is no popup object or it lacks the component, and
  // ShowDescript then skips the texts.
  skillSelectedDescriptUI = descriptUI ? descriptUI->GetComponent<SkillSelectedDescriptUI>() : nullptr;
}

void SkillSelectedUI::ShowDescript() {
  // Filled before it is activated, so the popup never opens with another skill's texts.
  if (skillSelectedDescriptUI) skillSelectedDescriptUI->Init(skillDescriptData);
  if (_descriptUI) _descriptUI->SetActive(true);
}

}  // namespace OrvaneTeam
