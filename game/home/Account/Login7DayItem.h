#pragma once
#include <optional>
#include <vector>

#include "backend/Records/EventRecords.h"
#include "engine/content/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

// One day of the seven-day login: up to two rewards, the day's background and the claimed marks.
class Login7DayItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> _bgItem, _iconReward1, _iconReward2;
  engine::Ref<engine::Text> _txtQuantity1, _txtQuantity2;
  engine::Ref<engine::GameObject> _checkBox, _maskObj;

  void SetData(const std::vector<SevenDayReward>& rewards, int day, const std::optional<engine::Sprite>& background,
               bool claimed);

  // The event icon of a reward kind: the reward icon service's when there is one, else the content's event
  // icon, then its general reward icon.
  static std::optional<engine::Sprite> EventIcon(RewardType type);

 private:
  void SetReward(const SevenDayReward& reward, int day, engine::Text* quantity, engine::Image* icon);
};

}  // namespace OrvaneTeam
