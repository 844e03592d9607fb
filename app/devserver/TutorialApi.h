#pragma once

#include "devserver/ApiCall.h"
#include "devserver/PlayerState.h"

#include <functional>
#include <string>

namespace pallowin::devserver {

// The first-time tutorial: the days of its two battles and what the server grants for a finished step.
class TutorialApi {
 public:
  using Json = wire::Json;
  // Recorded once, the guild step grants the stone the forge step needs.
  static constexpr const char* kGuildStep = "Tut_08_Enter_Guild";
  static constexpr const char* kGuildStepStone = "blue_stone";

  explicit TutorialApi(PlayerState& state) : state_(state) {}

  // The ids the client knows its two tutorial journeys by, and the land every tutorial journey is named for.
  static constexpr const char* kTutorial1JourneyId = "tutorial_journey_1";
  static constexpr const char* kTutorial2JourneyId = "tutorial_journey_2";
  static constexpr const char* kTutorialLand = "Tutorial";
  // The journey id of tutorial battle `tutorialIndex` (0 for the first); empty for an index without one.
  static std::string JourneyId(long long tutorialIndex);

  // The days of tutorial battle `tutorialIndex` (0 for the first) from the content's text/tutorial<N>.json,
  // with its name and monster strength; leaves all three as they are when that file is missing or unusable.
  void TutorialJourney(long long tutorialIndex, Json& days, std::string& name, double& strength) const;

  // Records a finished step through `record` (the save itself) and, the first time the guild step is recorded,
  // adds one blue stone to the inventory.
  Json SaveTutorial(const ApiCall& call, const std::function<Json()>& record);

 private:
  bool IsRecorded(const std::string& id) const;
  void GrantStone(const char* configId);

  PlayerState& state_;
};

}  // namespace pallowin::devserver
