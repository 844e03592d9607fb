#pragma once
#include "engine/content/Sprite.h"
#include "engine/core/Behaviour.h"
#include "foundation/Data/QuestsConfig.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class QuestPeriodUI;

// One milestone chest of a point bar: glowing and tappable only while reached and not yet claimed.
class QuestSingleChestUI : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _glow;
  engine::Ref<engine::Image> _iconImg;
  engine::Sprite _closeSprite, _openSprite;
  engine::Ref<engine::Text> _pointTxt;
  engine::Ref<engine::Button> _button;

  QuestRewardMarkPoint _config;
  int _index = 0;
  engine::Ref<QuestPeriodUI> _questPeriodUI;

  void Show(QuestPeriodUI* questPeriodUI, int index, bool isFull, bool isClaimed, const QuestRewardMarkPoint& config);
};

}  // namespace OrvaneTeam
