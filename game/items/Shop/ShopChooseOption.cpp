/*
 * Shows one option as a gear or a hero picture and keeps its ticked state in the tick object's own
 * active flag, so there is no second flag to fall out of step.
 */
#include "items/Shop/ShopChooseOption.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace OrvaneTeam {

// The button is taken from the same object; ShopChoosePanel adds its tap listener only if one was
// found.
void ShopChooseOption::Awake() { button = gameObject().GetComponent<engine::Button>(); }

void ShopChooseOption::Setup(EChestType type, std::string configId, std::optional<engine::Sprite> icon) {
  rewardConfigId = std::move(configId);
  chestType = type;
  const bool gear = type == EChestType::item;
  if (imgEquipmentIcon) imgEquipmentIcon->gameObject().SetActive(gear);
  if (imgCharacterIcon) imgCharacterIcon->gameObject().SetActive(!gear);
  if (engine::Image* shown = gear ? imgEquipmentIcon.get() : imgCharacterIcon.get()) shown->SetSprite(std::move(icon));
}

bool ShopChooseOption::IsTicked() const { return imgTick && imgTick->activeSelf(); }

void ShopChooseOption::EnableToggle() {
  if (imgTick) imgTick->SetActive(true);
}

void ShopChooseOption::DisableToggle() {
  if (imgTick) imgTick->SetActive(false);
}

}  // namespace OrvaneTeam
