#pragma once
#include "engine/core/Behaviour.h"
#include "items/PlayerItemData.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

// One gear tile: the item's catalogue icon; the label stays hidden.
class InventoryEquipmentUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Button> _button;
  PlayerItemData _playerItemData;

  void Show(const PlayerItemData& item);
};

}  // namespace OrvaneTeam
