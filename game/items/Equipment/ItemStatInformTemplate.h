#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "items/ItemEnums.h"

namespace engine {
class Text;
}

namespace OrvaneTeam {

// One stat row of the item upgrade view: the stat, its value now and at the given level.
class ItemStatInformTemplate : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> txtStatName, txtOldValue, txtNewValue;

  void Setup(ItemStatTypes itemStatTypes, float statValue, int level);
  void ClearData();

  // A value rounded to cents (a half to the even neighbour), always with two decimals: 12.5 -> "12.50".
  static std::string FormatF2(float value);
};

}  // namespace OrvaneTeam
