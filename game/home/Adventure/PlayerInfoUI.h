#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace OrvaneTeam {

// The home screen's player widget: name, power and avatar.
class PlayerInfoUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> displayName;
  engine::Ref<engine::Text> power;
  engine::Ref<engine::Image> userAvatar;

  // Redraws name and power from the live player state; the avatar keeps its image until the hero catalogue
  // can name the avatar's icon.
  void UpdatePlayerInfo();
};

}  // namespace OrvaneTeam
