#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

namespace OrvaneTeam {

// One row of a stat preview: the name, the old value, the new value with its coloured difference, an arrow.
class UpgradeDetailRow : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> txtAttributeName, txtOldValue, txtNewValue, txtArrow;

  void Setup(const std::string& attributeName, float oldValue, float newValue);

  // A value to two decimals, a half going to the even neighbour.
  static float RoundToCents(float value);
  // The shortest general form of a number: 12, 12.5, 0.25.
  static std::string General(float value);
};

}  // namespace OrvaneTeam
