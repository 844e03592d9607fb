/*
 * Supplies the ids and days of the two tutorial battles and hands out a stone for one tutorial
 * step. SaveTutorial runs the caller's save between two looks at the player's doneTutorials list,
 * and the stone follows only if the step was absent before and present after.
 */
#include "devserver/TutorialApi.h"

#include "devserver/DevServer.h"
#include "devserver/Fixtures.h"
#include "devserver/RequestFields.h"

#include <algorithm>

namespace pallowin::devserver {

using wire::Json;

namespace {

constexpr int kStoneItemType = 6;

}  // namespace

std::string TutorialApi::JourneyId(long long tutorialIndex) {
  if (tutorialIndex == 0) return kTutorial1JourneyId;
  if (tutorialIndex == 1) return kTutorial2JourneyId;
  return "";
}

void TutorialApi::TutorialJourney(long long tutorialIndex, Json& days, std::string& name, double& strength) const {
  if (tutorialIndex < 0) return;
  // File names count from 1: index 0 reads tutorial1.json.
  const auto file = state_.contentDir / "text" / ("tutorial" + std::to_string(tutorialIndex + 1) + ".json");
  if (!std::filesystem::exists(file)) return;
  Json doc;
  try {
    // Read and checked in a local document, so a failure in either leaves the caller's values
    // untouched.
    doc = ReadJsonFile(file);
    CheckJourneyDocument(doc, file.string());
  } catch (const DevServerError&) {
    return;  // content in the making: the journey's days stand in
  }
  days = doc["days"];
  // A document without a name or a numeric strength keeps what the caller passed in.
  name = doc.value("journey_name", name);
  if (doc.contains("monster_strength_rate") && doc["monster_strength_rate"].is_number())
    strength = doc["monster_strength_rate"].get<double>();
}

// A missing or wrongly shaped list counts as not recorded.
bool TutorialApi::IsRecorded(const std::string& id) const {
  const Json& storage = state_.player["dataStorage"];
  if (!storage.contains("tutorial") || !storage["tutorial"].is_object()) return false;
  const Json& done = storage["tutorial"].value("doneTutorials", Json::array());
  return done.is_array() && std::find(done.begin(), done.end(), Json(id)) != done.end();
}

void TutorialApi::GrantStone(const char* configId) {
  Json& inventory = state_.player["inventory"];
  if (!inventory.is_array()) inventory = Json::array();
  for (Json& item : inventory) {
    // A stone already held grows by one instead of getting a second entry.
    if (item.value("type", -1) == kStoneItemType && item.value("configId", "") == configId) {
      item["amount"] = item.value("amount", 0LL) + 1;
      state_.changed = true;
      return;
    }
  }
  // The shape of any item the inventory lists, as a stone.
  Json stone = state_.CurrencyItem(configId, 1);
  stone["type"] = kStoneItemType;
  inventory.push_back(std::move(stone));
  state_.changed = true;
}

Json TutorialApi::SaveTutorial(const ApiCall& call, const std::function<Json()>& record) {
  const std::string id = StringField(call.input, "tutorialId");
  // Has to be asked before record() runs, since the save itself may add the id.
  const bool first = !id.empty() && !IsRecorded(id);
  Json reply = record();
  // The second look keeps a save that did not record the step from granting anything.
  if (first && id == kGuildStep && IsRecorded(id)) GrantStone(kGuildStepStone);
  return reply;
}

}  // namespace pallowin::devserver
