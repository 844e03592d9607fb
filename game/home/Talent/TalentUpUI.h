#pragma once
#include <vector>

#include "engine/content/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

// One talent's button: its level (or "Max"), its bonus per level and its cost.
class TalentUpUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> bgBtn;
  // Normal, maximum.
  std::vector<engine::Sprite> imageBg;
  engine::Ref<engine::Text> levelTxt, buffAddtxt, costTxt;
  engine::Ref<engine::Button> upBtn;
  engine::Ref<engine::GameObject> currentObj, MaxObj;
  bool isMax = false;

  // Level n against the rank's maximum k per talent.
  void Draw(int level, int maxLevel);
};

}  // namespace OrvaneTeam
