/*
 * Dismantles a list of owned items in two passes: the first checks each entry and collects its id,
 * the second removes the collected items from the equipment and from the hero slots that wear
 * them. The hammers are credited last, and the reply carries the new currencies and slots so that
 * the client can redraw both.
 */
#include "devserver/InventoryApi.h"

#include <algorithm>
#include <set>
#include <string>

namespace pallowin::devserver {

using wire::ApiError;

InventoryApi::Json InventoryApi::DisintegrateMultiple(const ApiCall& call) {
  const Json& body = call.input;
  if (!body.is_array() || body.size() > kMaxItems) throw ApiError(wire::kBadRequest, "Invalid item list");
  Json& equipment = state_.player["equipment"];
  if (!equipment.is_array()) equipment = Json::array();
  std::set<std::string> picked;
  long long hammers = 0;
  for (const Json& entry : body) {
    if (!entry.is_object() || !entry.contains("userItemId") || !entry["userItemId"].is_string())
      throw ApiError(wire::kBadRequest, "Invalid item");
    const std::string id = entry["userItemId"].get<std::string>();
    // The set refuses a repeated id, which would otherwise pay twice for one item, and later
    // serves as the lookup for both removals.
    if (!picked.insert(id).second) throw ApiError(wire::kBadRequest, "Item given twice");
    const Json* found = nullptr;
    for (const Json& item : equipment)
      if (item.value("id", std::string()) == id) found = &item;
    if (found == nullptr) throw ApiError(wire::kNotFound, "Item not found");
    // One hammer per item, as the dismantling screen tells the player before the request.
    ++hammers;
  }
  Json kept = Json::array();
  // Items to keep are moved out, which leaves the old array hollow until it is replaced just
  // below.
  for (Json& item : equipment)
    if (!picked.contains(item.value("id", std::string()))) kept.push_back(std::move(item));
  equipment = std::move(kept);
  Json& slots = state_.Storage()["heroSlots"];
  if (slots.is_array()) {
    for (Json& slot : slots) {
      if (!slot.is_object() || !slot.contains("itemSlots") || !slot["itemSlots"].is_object()) continue;
      Json& items = slot["itemSlots"];
      // Erasing invalidates the current iterator, so the loop goes on from the one erase returns
      // and advances by itself only when nothing was removed.
      for (auto it = items.begin(); it != items.end();) {
        if (it->is_object() && picked.contains(it->value("userItemId", std::string()))) {
          it = items.erase(it);
        } else {
          ++it;
        }
      }
    }
  }
  state_.Credit("hammer", hammers);
  state_.changed = true;
  Json data = Json::object();
  data["currencies"] = state_.Currencies();
  // Reading heroSlots through operator[] creates a null when the key is absent; the client then
  // gets an empty list.
  data["heroSlot"] = slots.is_array() ? slots : Json::array();
  return wire::Success(std::move(data));
}

}  // namespace pallowin::devserver
