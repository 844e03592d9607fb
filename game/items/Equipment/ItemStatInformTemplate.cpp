/*
 * Fills a stat row with the value as given and the value ItemExt computes for a level, both
 * through FormatF2 so they round alike.
 */
#include "items/Equipment/ItemStatInformTemplate.h"

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "home/Heroes/UpgradeDetailRow.h"
#include "items/Equipment/EquipmentOption.h"
#include "items/ItemExt.h"

namespace OrvaneTeam {

std::string ItemStatInformTemplate::FormatF2(float value) {
  float cents = UpgradeDetailRow::RoundToCents(value);
  // Negative zero compares equal to 0.0f, so the assignment replaces it with plain zero and drops
  // the sign.
  if (cents == 0.0f) cents = 0.0f;  // no "-0.00"
  return fmt::format("{:.2f}", static_cast<double>(cents));
}

void ItemStatInformTemplate::Setup(ItemStatTypes itemStatTypes, float statValue, int level) {
  if (txtStatName) txtStatName->SetText(EquipmentOption::StatsAbbreviate(itemStatTypes));
  if (txtOldValue) txtOldValue->SetText(FormatF2(statValue));
  if (txtNewValue) txtNewValue->SetText(FormatF2(ItemExt::CalcItemLevelStat(statValue, level)));
}

void ItemStatInformTemplate::ClearData() {
  for (engine::Text* text : {txtStatName.get(), txtOldValue.get(), txtNewValue.get()})
    if (text != nullptr) text->SetText("");
}

}  // namespace OrvaneTeam
