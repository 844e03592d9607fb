#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}  // namespace engine

namespace OrvaneTeam {

// One row of the forge view: a stat line before and after the re-roll.
class ForgePanelStat : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> _currentStatName, _currentStatValue, _newStatName, _newStatValue;

  void Show(const std::string& currentStatName, const std::string& currentStatValue, const std::string& newStatName,
            const std::string& newStatValue);
};

}  // namespace OrvaneTeam
