#pragma once
#include "combat/Stats/CharacterName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
class Toggle;
class Button;
}  // namespace engine

namespace OrvaneTeam {

// One cell of the profile's avatar grid: an owned hero's icon with a toggle in the grid's group. The cell's own
// button (on its object) takes the tap.
class AvatarItem : public engine::Behaviour {
 public:
  CharacterName characterName = CharacterName::None;
  engine::Ref<engine::Image> avatarImage;
  engine::Ref<engine::Toggle> toggle;
  // Kept for the template; the cell's own button takes the tap.
  engine::Ref<engine::Button> buttonSelect;

  // Turns the cell's toggle on; the group turns the others off.
  void SwitchToggle();
};

}  // namespace OrvaneTeam
