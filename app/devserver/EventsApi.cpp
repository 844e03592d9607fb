/*
 * Serves the running events and a leaderboard from the player state and the fixtures. Claiming a
 * seven-day reward credits the wallet, then moves the event's own progress (claimedDays,
 * dayToClaim, lastClaimTime), which decides whether the next claim is allowed. The leaderboard is
 * worked out anew for each request and stores nothing.
 */
#include "devserver/EventsApi.h"

#include "devserver/RequestFields.h"

#include <algorithm>

namespace pallowin::devserver {

using wire::ApiError;
using wire::Json;

namespace {

// The currency that a reward type pays into, "" when it is none of the four (or energy).
std::string RewardCurrency(long long rewardType) {
  // An unlisted type gives "", which makes ClaimEventReward pass over that reward.
  switch (rewardType) {
    case 1: return "coin";
    case 2: return "gem";
    case 15: return "energy";
    case 16: return "hammer";
    case 17: return "meat";
    default: return "";
  }
}

}  // namespace

Json EventsApi::GetEvent(const ApiCall& call) {
  const std::string eventId = StringField(call.input, "eventId");
  for (const auto& event : state_.events) {
    if (event.value("eventId", "") == eventId) return wire::Success(state_.EventForWire(event));
  }
  throw ApiError(wire::kNotFound, "No such event: " + eventId);
}

Json EventsApi::ClaimEventReward(const ApiCall& call) {
  const std::string eventId = StringField(call.input, "eventId");
  Json* event = nullptr;
  for (auto& candidate : state_.events) {
    if (candidate.value("eventId", "") == eventId) event = &candidate;
  }
  if (event == nullptr) throw ApiError(wire::kNotFound, "No such event: " + eventId);
  if (eventId != "event_sevenday") throw ApiError(wire::kNotImplemented, "This event has no reward to claim");
  Json& state = (*event)["data"];
  const std::string today = wire::DateUtc(call.now);
  // Compares only the date part of the stored time, so the next claim opens at midnight UTC and
  // not 24 hours later. An event that was never claimed has an empty time and passes.
  if (event->value("lastClaimTime", "").substr(0, 10) == today) {
    throw ApiError(wire::kAlreadyDone, "Today's reward was already claimed");
  }
  Json& claimed = state["claimedDays"];
  if (claimed.size() >= 7) throw ApiError(wire::kAlreadyDone, "Every day was claimed");
  const int day = state.value("dayToClaim", 1);
  Json items = Json::array();
  for (const auto& entry : state["reward"]) {
    if (entry.value("day", 0) != day || !entry.contains("data") || !entry["data"].is_array()) continue;
    for (const auto& reward : entry["data"]) {
      const std::string currency = RewardCurrency(reward.value("type", -1));
      const long long value = reward.value("value", 0);
      // A skipped reward does not stop the claim: the day is still marked as taken.
      if (currency.empty() || value <= 0) continue;
      state_.Credit(currency, value);
      items.push_back(state_.CurrencyItem(currency, value));
    }
  }
  const std::string key = std::to_string(day);
  claimed[key] = claimed.value(key, 0) + 1;
  // After day 3, claimedDays["3"] is 1 and dayToClaim is 4. After day 7 it stays at 7, and the
  // seven keys in claimedDays then block further claims.
  state["dayToClaim"] = std::min(day + 1, 7);
  (*event)["lastClaimTime"] = wire::IsoUtc(call.now);
  state_.changed = true;
  Json data = Json::object();
  data["items"] = std::move(items);
  // Built after the updates above, so the client gets the new day and claim time.
  data["baseEventResponse"] = state_.EventForWire(*event);
  return wire::Success(std::move(data));
}

Json EventsApi::LeaderBoard(const ApiCall& call) {
  // The journey board is the only one served: type 1, global scope 0, the fixture's season.
  const std::string season = state_.fixtures.leaderboard.value("seasonId", "1");
  if (StringField(call.input, "type") != "1" || StringField(call.input, "scope") != "0" ||
      StringField(call.input, "seasonId") != season) {
    throw ApiError(wire::kBadRequest, "Only the journey leaderboard (type 1, scope 0, season " + season + ") is served");
  }
  // A copy, so the player's row is not added to the fixture again with each request.
  Json rows = state_.fixtures.leaderboard["rows"];
  Json me = Json::object();
  me["isPlayer"] = true;
  me["userId"] = state_.player["userId"];
  me["userName"] = state_.player["profile"].value("displayName", "");
  me["guildName"] = "";
  me["power"] = state_.Storage().value("power", 0);
  me["avatarId"] = state_.player["profile"].value("avatarId", "");
  // Level 1 means nothing cleared yet and gives 0 points; level 12 gives 11.
  me["leaderBoardPoints"] = state_.Storage().value("journeyLevel", 1) - 1;
  me["rank"] = 0;
  rows.push_back(me);
  // The player's row was appended last and the sort is stable, so on equal points the player ranks
  // below the fixture's rows.
  std::stable_sort(rows.begin(), rows.end(), [](const Json& a, const Json& b) {
    return a.value("leaderBoardPoints", 0) > b.value("leaderBoardPoints", 0);
  });
  Json player;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i]["rank"] = static_cast<int>(i + 1);
    // Copied after the rank is set; taken earlier, it would still carry the 0 from above.
    if (rows[i].value("isPlayer", false)) player = rows[i];
  }
  Json data = Json::object();
  data["leaderBoardId"] = state_.fixtures.leaderboard["leaderBoardId"];
  data["seasonId"] = state_.fixtures.leaderboard["seasonId"];
  data["updateAt"] = wire::IsoUtc(call.now);
  data["player"] = player;
  data["leaderBoard"] = rows;
  return wire::Success(std::move(data));
}

}  // namespace pallowin::devserver
