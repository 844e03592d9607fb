#pragma once
#include <string>

#include "engine/json/Json.h"

namespace OrvaneTeam {

// The body of "api/pallowin/adventure/save-tutorial": the id of the step that finished.
struct TutorialSaveData {
  std::string tutorialId;
};
ENGINE_JSON(TutorialSaveData, tutorialId)

}  // namespace OrvaneTeam
