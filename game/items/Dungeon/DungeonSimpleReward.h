#pragma once
#include <optional>

#include "engine/content/Sprite.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

// One reward of a tower's floor preview; an amount of -1 is unknown and shown as "?".
class DungeonSimpleReward : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _amount;

  void Setup(std::optional<engine::Sprite> icon, int amount);
};

}  // namespace OrvaneTeam
