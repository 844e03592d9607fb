#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "engine/net/WebResponse.h"
#include "engine/time/Routine.h"
#include "foundation/Singletons/PersistantAndSingletonBehavior.h"

namespace engine {
class WebRequest;
}

// The path-table client of the game's REST server: fixed relative paths under a base address, GET and POST
// as routines on this persistent object, the reply body handed as text to a reply or an error action.
// It never parses a reply; callers read the body into their own envelope and check its code.
class DBHandler : public OrvaneTeam::PersistantAndSingletonBehavior<DBHandler> {
 public:
  using TextAction = std::function<void(const std::string&)>;

  static constexpr int CODE_SUCCESS = 20000;
  static constexpr int kTimeoutSeconds = 30;
  static constexpr const char* kDefaultApiAddress = "http://127.0.0.1:8080/";

  // The server's base address, ending in "/" (a setting; reset to kDefaultApiAddress with the statics).
  static std::string API_ADDRESS;

  static constexpr const char* API_LOGIN = "api/pallowin/auth/login";
  static constexpr const char* API_GPGS_LOGIN = "api/pallowin/auth/google";
  static constexpr const char* API_REGISTER = "api/pallowin/auth/register";
  static constexpr const char* API_GOOGLE_REFRESH_TOKEN = "api/pallowin/auth/refresh-token";
  static constexpr const char* API_ADD_HERO_SLOT = "api/pallowin/equip/add-hero-slot";
  static constexpr const char* API_SET_PLACE_IN_MAP = "api/pallowin/equip/set-place-in-map";
  static constexpr const char* API_USER_CHARACTER = "api/pallowin/equip/user-character";
  static constexpr const char* API_UPGRADE_LEVEL = "api/pallowin/equip/upgrade-level?slotNumber={0}";
  static constexpr const char* API_UPGRADE_STAR = "api/pallowin/equip/upgrade-star";
  static constexpr const char* API_DOWNGRADE_STAR = "api/pallowin/equip/downgrade-star?userCharacterId={0}";
  static constexpr const char* API_USER_ITEM = "api/pallowin/equip/user-item";
  static constexpr const char* API_EQUIP_ITEM = "api/pallowin/equip/equip-item";
  static constexpr const char* API_UPGRADE_ITEM = "api/pallowin/equip/upgrade-item?userItemId={0}";
  static constexpr const char* API_UPGRADE_ALL_ITEM = "api/pallowin/equip/upgrade-all-slots?slotIndex={0}";
  static constexpr const char* API_QUICK_EQUIP_ITEM = "api/pallowin/equip/quick-equip-item?slotIndex={0}";
  static constexpr const char* API_INIT_USER_DATA = "api/pallowin/game/init";
  static constexpr const char* API_GET_USER_DATA = "api/pallowin/game/user";
  static constexpr const char* API_DELETE_USER_ACCOUNT = "api/pallowin/game/delete-user";
  static constexpr const char* API_TALENTTREE_BUY = "api/pallowin/talent-tree/buy?stat={0}";
  static constexpr const char* API_TALENTTREE_GET = "api/pallowin/talent-tree";
  static constexpr const char* API_TALENTTREE_CLAIM_REWARD = "api/pallowin/talent-tree/claim-reward?rankPoint={0}";
  static constexpr const char* API_SWEEP_TRAVEL = "api/pallowin/journey/sweep";
  static constexpr const char* API_CLAIM_IDLE = "api/pallowin/idle/claim";
  static constexpr const char* API_QUEST_ADD_EVENT = "api/pallowin/quest/add-event-quest";
  static constexpr const char* API_QUEST_CLAIM_MILESTONE = "api/pallowin/quest/claim-mile-stone";
  static constexpr const char* API_QUEST_CLAIM_QUEST = "api/pallowin/quest/claim-quest";
  static constexpr const char* API_DUNGEON_FINISH = "api/pallowin/Dungeon/finish-dungeon";
  static constexpr const char* API_DUNGEON_SWEEP = "api/pallowin/Dungeon/sweep-dungeon";
  static constexpr const char* API_FORGE = "api/pallowin/equip/roll-stat-line";
  static constexpr const char* API_TUTORIAL_SAVE = "api/pallowin/adventure/save-tutorial";
  static constexpr const char* API_GUILD_ATTACK_BOT = "api/pallowin/guild/attack-bot?damages={0}";
  static constexpr const char* API_GET_INVENTORY = "api/pallowin/inventory";

  // The bearer of this client; empty until the first sign-in. Sent only to API_ADDRESS's own origin and
  // never logged.
  std::string authorizationToken;

  // API_ADDRESS + apiToConfig with "{0}" and "{1}" replaced by the percent-encoded values.
  static std::string ConfigAPI(std::string_view apiToConfig, std::string_view config, std::string_view configData);

  // GET of the full URL `api`. Returns at once; one of the actions runs in a later frame. The bearer is the
  // instance's token at the moment of the call, or the one a token refresh in flight hands out (the argument is
  // kept for callers and not used); a reply refusing a token that a refresh replaced is asked for once more.
  void Get(const std::string& api, TextAction callback, TextAction callbackError,
           const std::string& authorization_token = "", int time_out = kTimeoutSeconds);
  // POST of the JSON text `data` (sent as it is, "Content-Type: application/json", time-out 30 s).
  void Post(const std::string& api, const std::string& data, TextAction callback, TextAction callbackError,
            const std::string& authorization_token = "");
  // Writes `data` as JSON (nulls written, enums as numbers) and posts it.
  template <class T>
    requires(!std::is_convertible_v<const T&, std::string>)
  void Post(const std::string& api, const T& data, TextAction callback, TextAction callbackError,
            const std::string& authorization_token = "") {
    std::string text;
    std::string error;
    if (!engine::json::TrySerialize(data, text, error)) {
      engine::Debug::LogError("DBHandler POST api " + api + " body not written: " + error);
      if (callbackError) callbackError("");
      return;
    }
    Post(api, text, std::move(callback), std::move(callbackError), authorization_token);
  }

  // Whether a request to `url` carries the bearer: only the game server's own origin gets it.
  static bool SendsTokenTo(const std::string& url);

 private:
  engine::Routine GetRoutine(std::string url, int timeout, std::string token, TextAction callback,
                             TextAction callbackError);
  engine::Routine PostRoutine(std::string url, std::string data, std::string token, TextAction callback,
                              TextAction callbackError);
  // Sends what `build` makes with the bearer; a reply that refused a bearer since rotated is sent again once with
  // the new one.
  engine::Routine SendWithToken(std::string url, std::string& token, std::function<engine::WebRequest()> build,
                                engine::WebResponse& response);
  // Waits while a token refresh is in flight; after one (or with `takeCurrent`) a request that carries a bearer
  // takes the current one into `token`, which lives in the awaiting routine's frame.
  engine::Routine WaitForToken(const std::string& url, std::string& token, bool takeCurrent = false);
  // The reply refused the bearer the request carried, and a newer one is there or on its way (rotated by a
  // refresh, or asked for now): the request is worth sending once more.
  bool RefusedForItsToken(const std::string& url, const std::string& token, const engine::WebResponse& response);
};
