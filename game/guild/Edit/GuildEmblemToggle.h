#pragma once
#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace OrvaneTeam {

// One emblem choice of the hall's emblem editor.
class GuildEmblemToggle : public engine::Toggle {
 public:
  engine::Ref<engine::GameObject> tickIcon;
  engine::Ref<engine::Image> IconAvatar;
  int EmblemID = 0;
  std::function<void(int)> OnToggleSelected;

  void OnPointerClick(engine::PointerEventData& eventData) override;
  // Reports the choice, then shows the tick.
  void OnSelect();
  void DisableToggle();
};

}  // namespace OrvaneTeam
