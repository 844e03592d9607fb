#pragma once
#include "engine/core/Behaviour.h"
#include "items/PlayerItemData.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace OrvaneTeam {

// A tile of the forge's item picker; worn items show the hero frame.
class ForgePanelSelectItem : public engine::Behaviour {
 public:
  static constexpr const char* kTemplateKey = "ForgePanelSelectItem";

  engine::Ref<engine::Image> _itemIcon, _heroIcon;
  engine::Ref<engine::GameObject> _heroFrame;
  engine::Ref<engine::Button> _button;
  PlayerItemData _item;

  void Show(const PlayerItemData& item);
};

}  // namespace OrvaneTeam
