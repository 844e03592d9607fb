#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class BaseStatusEffect;

// One icon of the status row: the effect's sprite on its category's background, the stacks and a bar that
// shrinks with the remaining time.
class StatusEffectIcon : public engine::Behaviour {
 public:
  // Sprite keys: element 0 for positive, element 1 for negative effects.
  std::vector<std::string> listBg;
  engine::Ref<engine::Text> stacksText;
  engine::Ref<engine::Image> durationBar;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Image> BgIcon;

  void Setup(const BaseStatusEffect& effect, int stacks, float remainingDuration);
  void UpdateDuration(float newRemainingDuration, float totalDuration);

  // The sprite key the icon shows.
  const std::string& iconKey() const { return _iconKey; }

 private:
  std::string _iconKey;
};

}  // namespace OrvaneTeam
