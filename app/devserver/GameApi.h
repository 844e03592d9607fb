#pragma once

#include "devserver/AccountStore.h"
#include "devserver/ApiTable.h"
#include "devserver/Fixtures.h"
#include "devserver/SessionStore.h"
#include "devserver/Wire.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace pallowin::devserver {

// One request as the game logic sees it.
struct ApiCall {
  std::string method;
  std::string path;  // normalised: no leading "/", no query
  // The JSON body when there is one; otherwise an object of the query or form fields (values as text).
  wire::Json input = wire::Json::object();
  std::chrono::system_clock::time_point now;
  std::string baseUrl;  // "http://host:port/"
};

// The game's rules as far as the stand-in serves them: the one player's state, the accounts and sessions, and
// one handler per path of the path-table client and per typed request kind. Not thread-safe: the server holds
// its lock around every call.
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

  Route Resolve(const std::string& method, const std::string& path) const;
  // The reply envelope. Refusals come back as envelopes with their code; never throws ApiError.
  wire::Json Handle(const Route& route, const ApiCall& call);
  // True when the last Handle changed the state.
  bool lastChanged() const { return changed_; }

  SessionStore& sessions() { return sessions_; }
  const ApiTable& table() const { return table_; }
  IssuedTokens IssueTokens(std::chrono::system_clock::time_point now) { return sessions_.Issue(now); }

  wire::Json ToStateJson() const;
  void LoadStateJson(const wire::Json& doc, const std::string& where);  // throws DevServerError

 private:
  using Json = wire::Json;
  Json HandlePath(const std::string& path, const ApiCall& call);
  Json HandleTyped(int kind, const ApiCall& call);

  void ResetPlayer(std::chrono::system_clock::time_point now);
  Json& Storage() { return player_["dataStorage"]; }
  Json& Currencies() { return player_["dataStorage"]["currencies"]; }
  void Credit(const std::string& currency, long long amount);
  void Spend(const std::string& currency, long long amount);
  Json CurrencyItem(const std::string& currency, long long amount);
  Json LoginReply(std::chrono::system_clock::time_point now);
  Json PlayerProfile() const;
  Json UserDataWrapper() const;
  Json EventForWire(const Json& event) const;
  Json TalentData() const;
  Json& SlotByNumber(int slotNumber);
  Json JourneyDays(int mode, int dungeonType, std::string& name, double& strength);

  Json LoginWithPassword(const ApiCall& call);
  Json LoginWithGoogle(const ApiCall& call);
  Json RegisterAccount(const ApiCall& call);
  Json RefreshToken(const ApiCall& call);
  Json AddHeroSlot(const ApiCall& call);
  Json SetPlaceInMap(const ApiCall& call);
  Json UpgradeLevel(const ApiCall& call);
  Json BuyTalent(const ApiCall& call);
  Json ClaimIdle(const ApiCall& call);
  Json SaveTutorial(const ApiCall& call);
  Json DeleteUser(const ApiCall& call);
  Json PostAnalytics(const ApiCall& call);
  Json JourneyStart(const ApiCall& call);
  Json EndJourney(const ApiCall& call);
  Json FlipCard(const ApiCall& call);
  Json SlotMachine(const ApiCall& call);
  Json NormalEvent(const ApiCall& call);
  Json SweepJourney(const ApiCall& call);
  Json GetEvent(const ApiCall& call);
  Json ClaimEventReward(const ApiCall& call);
  Json LeaderBoard(const ApiCall& call);
  Json WalletInfo(const ApiCall& call);
  Json ConnectWallet(const ApiCall& call);
  Json UpdateDisplayName(const ApiCall& call);
  Json UpdateAvatar(const ApiCall& call);
  Json ShopInfo(const ApiCall& call);
  Json ShopBuyPack(const ApiCall& call);

  Fixtures fixtures_;
  std::filesystem::path contentDir_;
  ApiTable table_;
  AccountStore accounts_;
  SessionStore sessions_;
  Json player_;          // the fixture's player record, then the live state
  Json events_;          // the running events, `data` kept as an object
  Json shop_;            // GetInfoShopData without currencies
  Json run_ = nullptr;   // the journey in progress: journeyId, type, dungeonType, days, claimed
  long long journeyCounter_ = 0;
  long long itemCounter_ = 0;
  long long analyticsEvents_ = 0;
  bool changed_ = false;
};

}  // namespace pallowin::devserver
