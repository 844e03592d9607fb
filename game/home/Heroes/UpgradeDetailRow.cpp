/*
 * Fills one row of a stat preview, rounding both values and their difference to cents, taking the
 * colour from the sign of the rounded difference, and skipping any text that is not bound.
 */
#include "home/Heroes/UpgradeDetailRow.h"

#include <charconv>
#include <cmath>

#include "engine/ui/Text.h"
#include "foundation/Config/GameData.h"

namespace OrvaneTeam {

float UpgradeDetailRow::RoundToCents(float value) { return std::nearbyint(value * 100.0f) / 100.0f; }

std::string UpgradeDetailRow::General(float value) {
  if (value == 0.0f) value = 0.0f;  // no "-0"
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

void UpgradeDetailRow::Setup(const std::string& attributeName, float oldValue, float newValue) {
  // The difference is rounded from the raw values, not from the two printed ones: going from 1.004
  // to 1.006 prints 1 and 1.01 with (+0).
  const float d = RoundToCents(newValue - oldValue);
  const float o = RoundToCents(oldValue);
  const float v = RoundToCents(newValue);
  const bool down = d < 0;
  const std::string colour = down ? GameData::redCol : GameData::greenCol;
  if (txtAttributeName) txtAttributeName->SetText(attributeName);
  if (txtOldValue) txtOldValue->SetText(General(o));
  if (txtNewValue)
    txtNewValue->SetText("<color=" + colour + ">" + General(v) + (down ? "(-" : "(+") + General(std::fabs(d)) +
                         ")</color>");
  if (txtArrow) txtArrow->SetText("<color=" + colour + ">></color>");
}

}  // namespace OrvaneTeam
