#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

// One tile of the inventory's hero tab: an icon and a label.
class InventoryCharacterUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _text;
};

}  // namespace OrvaneTeam
