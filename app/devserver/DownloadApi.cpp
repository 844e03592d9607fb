/*
 * Answers the sign-in download by copying parts of the shared player state and the fixtures into
 * reply envelopes. The handlers ignore their call argument, so a reply depends on the state alone.
 */
#include "devserver/DownloadApi.h"

namespace pallowin::devserver {

using wire::Json;

Json DownloadApi::Init(const ApiCall&) {
  Json data = Json::object();
  data["config"] = state_.fixtures.init["config"];
  data["userData"] = state_.UserDataWrapper();
  // Starting from an array makes a player without events get [] rather than null.
  Json events = Json::array();
  for (const auto& event : state_.events) events.push_back(state_.EventForWire(event));
  data["eventSystem"] = std::move(events);
  return wire::Success(std::move(data));
}

Json DownloadApi::User(const ApiCall&) {
  // Built by hand because userId and profile stand beside data, not inside it.
  Json reply = Json::object();
  reply["code"] = wire::kSuccess;
  reply["message"] = "Success";
  reply["userId"] = state_.player["userId"];
  reply["profile"] = state_.PlayerProfile();
  reply["data"] = state_.UserDataWrapper();
  return reply;
}

Json DownloadApi::Inventory(const ApiCall&) { return wire::Success(state_.player["inventory"]); }
Json DownloadApi::Characters(const ApiCall&) { return wire::Success(state_.player["characters"]); }
Json DownloadApi::Items(const ApiCall&) { return wire::Success(state_.player["equipment"]); }
Json DownloadApi::TalentTree(const ApiCall&) { return wire::Success(state_.TalentData()); }

}  // namespace pallowin::devserver
