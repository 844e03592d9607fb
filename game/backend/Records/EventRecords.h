/*
 * Holds the records for running events, the state and rewards of the 7-day login, and the journey
 * leaderboard. EventData is the outer record: its type is worked out from eventId, and its data
 * member carries a second layer of JSON that has to be parsed separately, for the 7-day login into
 * EventLogin7Days. Claiming a reward answers with the items and a fresh EventData.
 */
#pragma once
// Running events (the 7-day login) and the journey leaderboard.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/time/DateTime.h"
#include "foundation/Config/RewardData.h"
#include "foundation/Data/OrderedMap.h"
#include "items/ServerItem.h"

namespace OrvaneTeam {

// One running event of the server.
struct EventData {
  enum class EventTypes : int32_t { none = 0, event_sevenday = 1 };

  // The event's type comes from this id alone, so changing the id also changes what eventType()
  // returns.
  std::string eventId;
  std::string userId;
  std::string name;
  // Start and end stay plain text, so reading the record does not check them as times;
  // lastClaimTime below is read into a DateTime.
  std::string startAt;
  std::string endAt;
  std::string data;  // the event's own state as JSON text
  engine::DateTime lastClaimTime;

  // Computed on each call and not stored. The id "event_sevenday" gives event_sevenday, and an id
  // that matches no member gives none.
  EventTypes eventType() const { return ParseEventTypes(eventId); }
  // The member named by the text (letter case ignored; a number in text form is that value), else none.
  static EventTypes ParseEventTypes(const std::string& text);
};
ENGINE_ENUM(EventData::EventTypes, none, event_sevenday)
ENGINE_JSON_MEMBERS(EventData, ENGINE_JSON_FIELD(EventData, eventId), ENGINE_JSON_FIELD(EventData, userId),
                    ENGINE_JSON_FIELD(EventData, name), ENGINE_JSON_FIELD(EventData, startAt),
                    ENGINE_JSON_FIELD(EventData, endAt), ENGINE_JSON_FIELD(EventData, data),
                    ENGINE_JSON_FIELD(EventData, lastClaimTime),
                    engine::json::Property("eventType", &EventData::eventType))

inline EventData::EventTypes EventData::ParseEventTypes(const std::string& text) {
  EventTypes value = EventTypes::none;
  // Returns none explicitly, so the result does not depend on what a failed parse left in value.
  if (!engine::TryParseEnum(text, value, true)) return EventTypes::none;
  return value;
}

struct SevenDayReward {
  RewardType type{};
  int32_t value = 0;
};
ENGINE_JSON(SevenDayReward, type, value)

struct SevenDayRewardItem {
  std::vector<SevenDayReward> data;
  int32_t day = 0;
};
ENGINE_JSON(SevenDayRewardItem, data, day)

// The state of the 7-day login inside EventData::data.
struct EventLogin7Days {
  int32_t dayToClaim = 0;
  OrderedMap<int32_t, int32_t> claimedDays;
  // Each entry carries its own day number, so look a day up by that member and not by its position
  // in the list.
  std::vector<SevenDayRewardItem> reward;
  int32_t priceClaimSft = 0;
};
ENGINE_JSON(EventLogin7Days, dayToClaim, claimedDays, reward, priceClaimSft)

struct GetEventDataRequest {
  std::string eventId;
};
ENGINE_JSON(GetEventDataRequest, eventId)

struct ClaimEventRewardResponse {
  std::vector<ServerItem> items;
  EventData baseEventResponse;
};
ENGINE_JSON(ClaimEventRewardResponse, items, baseEventResponse)

struct PlayerInLeaderboardData {
  bool isPlayer = false;
  std::string userId;
  std::string userName;
  std::string guildName;
  int32_t power = 0;
  std::string avatarId;  // a CharacterName member name
  int32_t leaderBoardPoints = 0;
  int32_t rank = 0;
};
ENGINE_JSON(PlayerInLeaderboardData, isPlayer, userId, userName, guildName, power, avatarId, leaderBoardPoints, rank)

struct LeaderBoardInJourneyDataResponse {
  std::string leaderBoardId;
  std::string seasonId;
  engine::DateTime updateAt;
  // Held apart from the leaderBoard list, so this record can be read without searching the list
  // for it.
  PlayerInLeaderboardData player;
  std::vector<PlayerInLeaderboardData> leaderBoard;
};
ENGINE_JSON(LeaderBoardInJourneyDataResponse, leaderBoardId, seasonId, updateAt, player, leaderBoard)

}  // namespace OrvaneTeam
