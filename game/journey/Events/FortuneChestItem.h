#pragma once
#include <optional>
#include <string>

#include "engine/content/Sprite.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

// The view of one fortune-chest option: its icon and its description.
class FortuneChestItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> description;

  void Initialize(const std::optional<engine::Sprite>& sprite, const std::string& descriptionText);
};

}  // namespace OrvaneTeam
