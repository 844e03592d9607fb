#pragma once
#include <functional>
#include <string>
#include <vector>

#include "foundation/Config/RewardData.h"

namespace OrvaneTeam {

// Where the cards' story lines go: the run's reward manager installs itself as the sink (its story line of
// rewards that are not applied again). Without a sink a line is only logged.
class CardStory {
 public:
  using Sink = std::function<void(const std::vector<RewardData>& rewards, const std::string& beginText)>;

  static void SetSink(Sink sink);
  static void ClearSink();
  static void RewardInformNoApply(const std::vector<RewardData>& rewards, const std::string& beginText);
};

}  // namespace OrvaneTeam
