#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/content/Sprite.h"
#include "engine/core/Behaviour.h"
#include "items/ItemEnums.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace OrvaneTeam {

// One tile of the choose-a-reward list: a gear or a hero picture, a tick, and its own button.
class ShopChooseOption : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> imgEquipmentIcon;
  engine::Ref<engine::Image> imgCharacterIcon;
  engine::Ref<engine::GameObject> imgTick;
  EChestType chestType = EChestType::character;
  std::function<void()> OnToggleSelected;
  engine::Ref<engine::Button> button;
  std::string rewardConfigId;

  const std::string& RewardConfigId() const { return rewardConfigId; }
  bool IsTicked() const;

  void Awake() override;
  void Setup(EChestType type, std::string configId, std::optional<engine::Sprite> icon);
  void EnableToggle();
  void DisableToggle();
};

}  // namespace OrvaneTeam
