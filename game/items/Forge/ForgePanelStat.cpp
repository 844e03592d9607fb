/*
 * Writes one stat row's four texts exactly as given, so colour markup and empty strings from the
 * forge view pass through unchanged; a text that isn't assigned is skipped.
 */
#include "items/Forge/ForgePanelStat.h"

#include "engine/ui/Text.h"

namespace OrvaneTeam {

void ForgePanelStat::Show(const std::string& currentStatName, const std::string& currentStatValue,
                          const std::string& newStatName, const std::string& newStatValue) {
  if (_currentStatName) _currentStatName->SetText(currentStatName);
  if (_currentStatValue) _currentStatValue->SetText(currentStatValue);
  if (_newStatName) _newStatName->SetText(newStatName);
  if (_newStatValue) _newStatValue->SetText(newStatValue);
}

}  // namespace OrvaneTeam
