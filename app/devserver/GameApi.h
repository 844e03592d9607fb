#pragma once

#include "devserver/AccountsApi.h"
#include "devserver/ApiCall.h"
#include "devserver/ApiTable.h"
#include "devserver/CollectorApi.h"
#include "devserver/DevServer.h"
#include "devserver/DownloadApi.h"
#include "devserver/DungeonApi.h"
#include "devserver/EventsApi.h"
#include "devserver/GuildApi.h"
#include "devserver/EquipApi.h"
#include "devserver/HeroesApi.h"
#include "devserver/IdleApi.h"
#include "devserver/ForgeApi.h"
#include "devserver/InventoryApi.h"
#include "devserver/JourneyApi.h"
#include "devserver/PlayerState.h"
#include "devserver/ProfileApi.h"
#include "devserver/QuestApi.h"
#include "devserver/ShopApi.h"
#include "devserver/TalentApi.h"
#include "devserver/TutorialApi.h"
#include "devserver/Wire.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace pallowin::devserver {

// The game's rules as far as the stand-in serves them: the routing of every path of the path-table client and
// every typed request kind to the endpoints of its subsystem, all around one shared PlayerState. Not
// thread-safe: the server holds its lock around every call.
class GameApi {
 public:
  struct Route {
    enum class Kind { None, Path, Typed, Collector } kind = Kind::None;
    bool methodAllowed = false;
    bool needsToken = true;
    std::string name;  // the path-table path or the kind's member name
    int typedKind = -1;
  };

  GameApi(Fixtures fixtures, std::filesystem::path contentDir, std::chrono::seconds accessLifetime,
          std::chrono::seconds refreshLifetime, std::chrono::system_clock::time_point now);
  GameApi(const GameApi&) = delete;
  GameApi& operator=(const GameApi&) = delete;

  Route Resolve(const std::string& method, const std::string& path) const;
  // The reply envelope. Refusals come back as envelopes with their code; never throws ApiError.
  wire::Json Handle(const Route& route, const ApiCall& call);
  // True when the last Handle changed the state.
  bool lastChanged() const { return state_.changed; }

  SessionStore& sessions() { return state_.sessions; }
  const AccountStore& accounts() const { return state_.accounts; }
  const ApiTable& table() const { return table_; }
  IssuedTokens IssueTokens(std::chrono::system_clock::time_point now) { return state_.sessions.Issue(now); }

  wire::Json ToStateJson() const { return state_.ToJson(); }
  void LoadStateJson(const wire::Json& doc, const std::string& where) { state_.LoadJson(doc, where); }  // throws
  // The state as it stands becomes the one RestoreState goes back to (the endpoints only cache files they read).
  void KeepState() { kept_ = state_; }
  void RestoreState() {
    if (kept_) state_ = *kept_;
  }

 private:
  using Json = wire::Json;
  using Endpoint = std::function<Json(const ApiCall&)>;

  PlayerState state_;
  std::optional<PlayerState> kept_;
  ApiTable table_;
  AccountsApi accounts_{state_};
  DownloadApi downloads_{state_};
  HeroesApi heroes_{state_};
  EquipApi equip_{state_};
  JourneyApi journey_{state_};
  EventsApi events_{state_};
  ProfileApi profile_{state_};
  ShopApi shop_{state_};
  GuildApi guilds_{state_, DevServerOptions::DefaultFixturesDir() / "guilds.json"};
  CollectorApi collector_{state_};
  TalentApi talents_{state_};
  IdleApi idle_{state_};
  QuestApi quests_{state_};
  DungeonApi dungeons_{state_};
  InventoryApi inventory_{state_};
  ForgeApi forge_{state_};
  TutorialApi tutorial_{state_};
  std::map<std::string, Endpoint, std::less<>> paths_;  // the path-table client's paths that are served
  std::map<int, Endpoint> kinds_;                       // the typed request kinds that are served
};

}  // namespace pallowin::devserver
