/*
 * Holds what one story box will show while its line waits in the queue.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "foundation/Config/JourneyConfigEntity.h"

namespace OrvaneTeam {

// One queued line of the story log.
struct StoryUIElement {
  std::string customDialogue;
  std::vector<RewardData> reward;
  std::optional<DayConfigEntity> dayConfigEntity;
  bool isDaily = false;

  // An empty text becomes "?"; the emptiness test runs before the move, so it sees the original
  // text.
  StoryUIElement(std::string text, std::vector<RewardData> rewards, std::optional<DayConfigEntity> day, bool daily)
      : customDialogue(text.empty() ? "?" : std::move(text)),
        reward(std::move(rewards)),
        dayConfigEntity(std::move(day)),
        isDaily(daily) {}
};

}  // namespace OrvaneTeam
