#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

// One tile of the inventory's goods tab: an icon and a label.
class InventoryItemUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _text;
};

}  // namespace OrvaneTeam
