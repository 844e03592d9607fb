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

  // Redraws name, power and the avatar's hero icon from the live player state.
  void UpdatePlayerInfo();
};

}  // namespace OrvaneTeam
