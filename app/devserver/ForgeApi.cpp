/*
 * Re-rolls an owned item for one stone: the item and the stone are looked up in the selected
 * player's record, the stone is paid, then the item is changed in place and returned. The rolls
 * come from one generator that lives as long as the endpoint object and is not part of
 * PlayerState, so restoring the state does not rewind it.
 */
#include "devserver/ForgeApi.h"

#include <cmath>
#include <string>

namespace pallowin::devserver {

using wire::ApiError;

namespace {

std::string Text(const wire::Json& body, const char* key) {
  if (!body.is_object() || !body.contains(key) || !body[key].is_string()) return {};
  return body[key].get<std::string>();
}

}  // namespace

// Rounds to two decimals, so a draw of 12.3456 becomes 12.35.
double ForgeApi::RollValue(double low, double high) {
  const double value = std::uniform_real_distribution<double>(low, high)(random_);
  return std::round(value * 100.0) / 100.0;
}

ForgeApi::Json ForgeApi::RollStatLine(const ApiCall& call) {
  const std::string itemId = Text(call.input, "userEquipmentId");
  const std::string stoneId = Text(call.input, "stoneId");
  if (itemId.empty() || stoneId.empty()) throw ApiError(wire::kBadRequest, "Invalid forge request");
  Json* item = nullptr;
  if (Json& equipment = state_.player["equipment"]; equipment.is_array())
    for (Json& entry : equipment)
      if (entry.is_object() && entry.value("id", std::string()) == itemId) item = &entry;
  if (item == nullptr) throw ApiError(wire::kNotFound, "Item not found");
  Json* stone = nullptr;
  if (Json& inventory = state_.player["inventory"]; inventory.is_array())
    for (Json& entry : inventory)
      if (entry.is_object() && entry.value("type", -1) == 6 && entry.value("configId", std::string()) == stoneId)
        stone = &entry;
  // A stone whose amount is missing, not an integer or zero counts as not owned.
  if (stone == nullptr || !(*stone)["amount"].is_number_integer() || (*stone)["amount"].get<long long>() <= 0)
    throw ApiError(wire::kNotEnough, "Not enough stones");

  (*stone)["amount"] = (*stone)["amount"].get<long long>() - 1;
  Json& mainStats = (*item)["mainStats"];
  if (mainStats.is_array() && !mainStats.empty() && mainStats[0].is_object()) {
    Json& main = mainStats[0];
    const double old = main.value("statValue", 0.0);
    // An old value of 50 rolls between 40 and 65, and the next roll starts from that result.
    main["statValue"] = RollValue(old * 0.8, old * 1.3);
  }
  Json& subStats = (*item)["subStats"];
  if (subStats.is_array()) {
    // The number of sub lines stays the same, but their old members are dropped.
    for (Json& sub : subStats) {
      sub = Json::object();
      sub["statType"] = std::uniform_int_distribution<int>(0, kStatTypes - 1)(random_);
      sub["statValue"] = RollValue(1.0, 20.0);
    }
  }
  state_.changed = true;
  return wire::Success(*item);
}

}  // namespace pallowin::devserver
