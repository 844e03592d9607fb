#pragma once
#include <optional>
#include <string>
#include <vector>

#include "foundation/Config/JourneyConfigEntity.h"
#include "foundation/Config/RewardData.h"

namespace OrvaneTeam {

// Steps the choice days share: the HUD's Next button, story lines, applying rewards without their story
// text, and the welcome text a day kind may have in the trade-event table.
struct ChoiceDaySteps {
  static void ShowNext(bool shown);
  static void Story(std::string text, std::vector<RewardData> rewards = {},
                    std::optional<DayConfigEntity> day = std::nullopt, bool isDaily = false);
  static void Apply(const std::vector<RewardData>& rewards);
  // The trade-event text of `type`, or `fallback` when the table has none.
  static std::string TradeText(EventTypes type, const std::string& fallback);
};

}  // namespace OrvaneTeam
