/*
 * Routes requests to the endpoint objects of the subsystems, which all work on one PlayerState.
 * The constructor picks the typed request table and fills two maps of handlers, one keyed by path
 * and one by typed kind. For a request, Resolve first turns method and path into a Route without
 * touching the state; Handle then selects the caller's player, advances the state to the request's
 * time, runs the handler and turns its refusals into reply envelopes.
 */
#include "devserver/GameApi.h"

#include "devserver/DevServer.h"

#include <utility>

namespace pallowin::devserver {
namespace {

using wire::ApiError;
using wire::Json;

// One row per path: the method that is accepted and whether a token is needed. A row alone does
// not serve the path; that takes an entry of the same spelling in paths_, or Handle answers
// kNotImplemented, as it does for api/pallowin/journey/sweep.
struct PathRoute {
  const char* path;
  const char* method;
  bool needsToken;
};

// Every path of the path-table client, with the method the game uses.
constexpr PathRoute kPathRoutes[] = {
    {"api/pallowin/auth/login", "POST", false},
    {"api/pallowin/auth/google", "POST", false},
    {"api/pallowin/auth/register", "POST", false},
    {"api/pallowin/auth/refresh-token", "POST", false},
    {"api/pallowin/equip/add-hero-slot", "POST", true},
    {"api/pallowin/equip/set-place-in-map", "POST", true},
    {"api/pallowin/equip/user-character", "GET", true},
    {"api/pallowin/equip/upgrade-level", "POST", true},
    {"api/pallowin/equip/upgrade-star", "POST", true},
    {"api/pallowin/equip/downgrade-star", "POST", true},
    {"api/pallowin/equip/user-item", "GET", true},
    {"api/pallowin/equip/equip-item", "POST", true},
    {"api/pallowin/equip/upgrade-item", "POST", true},
    {"api/pallowin/equip/upgrade-all-slots", "POST", true},
    {"api/pallowin/equip/quick-equip-item", "POST", true},
    {"api/pallowin/game/init", "GET", true},
    {"api/pallowin/game/user", "GET", true},
    {"api/pallowin/game/delete-user", "POST", true},
    {"wallet/connect", "GET", false},
    {"api/pallowin/talent-tree/buy", "POST", true},
    {"api/pallowin/talent-tree", "GET", true},
    {"api/pallowin/talent-tree/claim-reward", "POST", true},
    {"api/pallowin/journey/sweep", "POST", true},
    {"api/pallowin/idle/claim", "POST", true},
    {"api/pallowin/quest/add-event-quest", "POST", true},
    {"api/pallowin/quest/claim-mile-stone", "POST", true},
    {"api/pallowin/quest/claim-quest", "POST", true},
    {"api/pallowin/Dungeon/finish-dungeon", "POST", true},
    {"api/pallowin/Dungeon/sweep-dungeon", "POST", true},
    {"api/pallowin/equip/roll-stat-line", "POST", true},
    {"api/pallowin/adventure/save-tutorial", "POST", true},
    {"api/pallowin/guild/attack-bot", "POST", true},
    {"api/pallowin/inventory", "GET", true},
};

// Kept out of kPathRoutes because it resolves to its own route kind, which Handle passes straight
// to collector_ without a map lookup.
constexpr const char* kCollectorPath = "api/event/Event/post-events";

}  // namespace

// The endpoint members are built from state_ before this body runs, which works because the class
// declares state_ ahead of them. Building guilds_ also reads guilds.json, so a faulty guild file
// stops the construction with a DevServerError.
GameApi::GameApi(Fixtures fixtures, std::filesystem::path contentDir, std::chrono::seconds accessLifetime,
                 std::chrono::seconds refreshLifetime, std::chrono::system_clock::time_point now)
    : state_(std::move(fixtures), std::move(contentDir), accessLifetime, refreshLifetime, now) {
  const auto contentTable = state_.contentDir / "text" / "ApiConfigs.json";
  // The content's own table wins over the fixture. The choice depends on the file's existence
  // alone: a table that is present but is not JSON makes ReadJsonFile throw, and does not fall
  // back to api-configs.json.
  if (std::filesystem::exists(contentTable)) {
    table_ = ApiTable::FromJson(ReadJsonFile(contentTable), contentTable.string());
  } else {
    table_ = ApiTable::FromJson(state_.fixtures.apiConfigs, "api-configs.json");
  }
  // The keys must match kPathRoutes letter for letter, including the capital D of Dungeon, since
  // Handle looks up the name that Resolve copied from there. The handlers capture `this`, so they
  // would point at the wrong object if a GameApi were copied; the class forbids that.
  paths_ = {
      {"api/pallowin/auth/login", [this](const ApiCall& c) { return accounts_.LoginWithPassword(c); }},
      {"api/pallowin/auth/google", [this](const ApiCall& c) { return accounts_.LoginWithGoogle(c); }},
      {"api/pallowin/auth/register", [this](const ApiCall& c) { return accounts_.RegisterAccount(c); }},
      {"api/pallowin/auth/refresh-token", [this](const ApiCall& c) { return accounts_.RefreshToken(c); }},
      {"api/pallowin/game/delete-user", [this](const ApiCall& c) { return accounts_.DeleteUser(c); }},
      {"wallet/connect", [this](const ApiCall& c) { return profile_.WalletConnectPage(c); }},
      {"api/pallowin/game/init", [this](const ApiCall& c) { return downloads_.Init(c); }},
      {"api/pallowin/game/user", [this](const ApiCall& c) { return downloads_.User(c); }},
      {"api/pallowin/inventory", [this](const ApiCall& c) { return downloads_.Inventory(c); }},
      {"api/pallowin/equip/user-character", [this](const ApiCall& c) { return downloads_.Characters(c); }},
      {"api/pallowin/equip/user-item", [this](const ApiCall& c) { return downloads_.Items(c); }},
      {"api/pallowin/talent-tree", [this](const ApiCall& c) { return downloads_.TalentTree(c); }},
      {"api/pallowin/equip/add-hero-slot", [this](const ApiCall& c) { return heroes_.AddHeroSlot(c); }},
      {"api/pallowin/equip/set-place-in-map", [this](const ApiCall& c) { return heroes_.SetPlaceInMap(c); }},
      {"api/pallowin/equip/upgrade-level", [this](const ApiCall& c) { return heroes_.UpgradeLevel(c); }},
      {"api/pallowin/equip/equip-item", [this](const ApiCall& c) { return equip_.EquipItem(c); }},
      {"api/pallowin/equip/quick-equip-item", [this](const ApiCall& c) { return equip_.QuickEquipItem(c); }},
      {"api/pallowin/equip/upgrade-all-slots", [this](const ApiCall& c) { return equip_.UpgradeAllSlots(c); }},
      {"api/pallowin/equip/upgrade-item", [this](const ApiCall& c) { return equip_.UpgradeItem(c); }},
      {"api/pallowin/equip/upgrade-star", [this](const ApiCall& c) { return equip_.UpgradeStar(c); }},
      {"api/pallowin/equip/downgrade-star", [this](const ApiCall& c) { return equip_.DowngradeStar(c); }},
      {"api/pallowin/talent-tree/buy", [this](const ApiCall& c) { return talents_.BuyTalent(c); }},
      {"api/pallowin/idle/claim", [this](const ApiCall& c) { return idle_.ClaimIdle(c); }},
      {"api/pallowin/adventure/save-tutorial",
       [this](const ApiCall& c) { return tutorial_.SaveTutorial(c, [&] { return heroes_.SaveTutorial(c); }); }},
      {"api/pallowin/Dungeon/finish-dungeon", [this](const ApiCall& c) { return dungeons_.FinishDungeon(c); }},
      {"api/pallowin/Dungeon/sweep-dungeon", [this](const ApiCall& c) { return dungeons_.SweepDungeon(c); }},
      {"api/pallowin/equip/roll-stat-line", [this](const ApiCall& c) { return forge_.RollStatLine(c); }},
      {"api/pallowin/quest/add-event-quest", [this](const ApiCall& c) { return quests_.AddEventQuest(c); }},
      {"api/pallowin/quest/claim-quest", [this](const ApiCall& c) { return quests_.ClaimQuest(c); }},
      {"api/pallowin/quest/claim-mile-stone", [this](const ApiCall& c) { return quests_.ClaimMileStone(c); }},
      {"api/pallowin/guild/attack-bot", [this](const ApiCall& c) { return guilds_.AttackBot(c); }},
  };
  // Keyed by the number that table_ finds for a method and path. The order of the entries has no
  // meaning, as the map sorts them; a kind without an entry is still routed but answered with
  // kNotImplemented.
  kinds_ = {
      {4, [this](const ApiCall& c) { return guilds_.AcceptJoinRequest(c); }},
      {6, [this](const ApiCall& c) { return guilds_.BuyShopItem(c); }},
      {7, [this](const ApiCall& c) { return guilds_.ChangeMemberRole(c); }},
      {8, [this](const ApiCall& c) { return guilds_.ClaimGuildBossReward(c); }},
      {9, [this](const ApiCall& c) { return guilds_.Create(c); }},
      {10, [this](const ApiCall& c) { return guilds_.Delete(c); }},
      {11, [this](const ApiCall& c) { return guilds_.Donate(c); }},
      {15, [this](const ApiCall& c) { return guilds_.GetUserGuild(c); }},
      {13, [this](const ApiCall& c) { return guilds_.GetJoinRequests(c); }},
      {17, [this](const ApiCall& c) { return guilds_.KickMember(c); }},
      {19, [this](const ApiCall& c) { return guilds_.RejectJoinRequest(c); }},
      {20, [this](const ApiCall& c) { return guilds_.Search(c); }},
      {21, [this](const ApiCall& c) { return guilds_.SendJoinRequest(c); }},
      {23, [this](const ApiCall& c) { return guilds_.UpdateGuildInfo(c); }},
      {24, [this](const ApiCall& c) { return guilds_.GetAllGuilds(c); }},
      {25, [this](const ApiCall& c) { return guilds_.Leave(c); }},
      {26, [this](const ApiCall& c) { return guilds_.Join(c); }},
      {30, [this](const ApiCall& c) { return equip_.Disintegrate(c); }},
      {27, [this](const ApiCall& c) { return guilds_.ApproveAll(c); }},
      {28, [this](const ApiCall& c) { return guilds_.RejectAll(c); }},
      {33, [this](const ApiCall& c) { return shop_.ShopInfo(c); }},
      {34, [this](const ApiCall& c) { return shop_.ShopBuyPack(c); }},
      {36, [this](const ApiCall& c) { return shop_.ShopOpenChest(c); }},
      {37, [this](const ApiCall& c) { return shop_.ShopChooseItem(c); }},
      {38, [this](const ApiCall& c) { return inventory_.DisintegrateMultiple(c); }},
      {50, [this](const ApiCall& c) { return journey_.JourneyStart(c); }},
      {52, [this](const ApiCall& c) {
         // The journey is closed before the hero is granted. When EndJourney throws, the grant is
         // skipped, and the reply is already built by the time the grant changes the player.
         Json reply = journey_.EndJourney(c);
         quests_.GrantFirstGameHero();
         return reply;
       }},
      {53, [this](const ApiCall& c) { return journey_.FlipCard(c); }},
      {54, [this](const ApiCall& c) { return journey_.SlotMachine(c); }},
      {55, [this](const ApiCall& c) { return journey_.NormalEvent(c); }},
      {70, [this](const ApiCall& c) { return idle_.SweepJourney(c); }},
      {80, [this](const ApiCall& c) { return events_.GetEvent(c); }},
      {81, [this](const ApiCall& c) { return events_.ClaimEventReward(c); }},
      {86, [this](const ApiCall& c) { return events_.LeaderBoard(c); }},
      {101, [this](const ApiCall& c) { return profile_.WalletInfo(c); }},
      {102, [this](const ApiCall& c) { return profile_.ConnectWallet(c); }},
      {104, [this](const ApiCall& c) { return profile_.WebUrlMint(c); }},
      {120, [this](const ApiCall& c) { return profile_.UpdateDisplayName(c); }},
      {121, [this](const ApiCall& c) { return profile_.UpdateAvatar(c); }},
  };
}

// ---- routing -------------------------------------------------------------------------------------------------

GameApi::Route GameApi::Resolve(const std::string& method, const std::string& path) const {
  // Starts as kind None with methodAllowed false and needsToken true, so a branch below has to set
  // whatever it wants to loosen.
  Route route;
  // The typed table comes first: where it reuses a path of the older client, its kind answers.
  if (const auto kind = table_.Find(method, path)) {
    // needsToken keeps its default of true: a typed request needs a token even where it takes over
    // a path that kPathRoutes lists without one.
    route.kind = Route::Kind::Typed;
    route.methodAllowed = true;
    route.typedKind = *kind;
    route.name = ApiTable::KindName(*kind);
    return route;
  }
  for (const auto& entry : kPathRoutes) {
    if (path == entry.path) {
      route.kind = Route::Kind::Path;
      route.name = entry.path;
      // A known path with the wrong method still resolves to its row, with methodAllowed false.
      // That lets the caller tell a wrong method from an unknown path.
      route.methodAllowed = method == entry.method;
      route.needsToken = entry.needsToken;
      return route;
    }
  }
  if (path == kCollectorPath) {
    route.kind = Route::Kind::Collector;
    route.name = kCollectorPath;
    route.methodAllowed = method == "POST";
    route.needsToken = false;
    return route;
  }
  // The path belongs to the typed table but not with this method, as Find has already failed. The
  // route says Typed with methodAllowed false, and typedKind stays -1 because no kind was
  // determined.
  if (table_.HasPath(path)) {
    route.kind = Route::Kind::Typed;
    route.name = path;
  }
  // Reached with kind None when nothing knows the path; Handle answers that with kNotFound.
  return route;
}

// Does not look at route.methodAllowed or route.needsToken; the caller has to apply both before
// calling. Neither catch below rolls the state back, so an endpoint should finish its checks
// before it changes anything.
Json GameApi::Handle(const Route& route, const ApiCall& call) {
  // Cleared first, so that lastChanged() speaks of this request and not of an earlier one.
  state_.changed = false;
  // The endpoints act on the members of the state: they hold the caller's player for this request, and the
  // dev player again at rest (whatever the endpoint threw).
  struct Selection {
    PlayerState& state;
    // Runs on return and on a throw alike. Without it, code that reads the state between requests
    // would see the last caller's player instead of the dev player.
    ~Selection() { state.Select(""); }
  } selection{state_};
  state_.Select(call.account);
  try {
    // Time is advanced after the player is selected and before the endpoint runs, so the endpoint
    // works on an up-to-date player. An unknown path leaves the state alone.
    if (route.kind != Route::Kind::None) state_.Tick(call.now);
    switch (route.kind) {
      case Route::Kind::Path:
        if (const auto it = paths_.find(route.name); it != paths_.end()) return it->second(call);
        throw ApiError(wire::kNotImplemented, "Not available on the development server: " + route.name);
      case Route::Kind::Typed: {
        if (const auto it = kinds_.find(route.typedKind); it != kinds_.end()) return it->second(call);
        // A kind that has no name in the table is reported by its number.
        const std::string name = ApiTable::KindName(route.typedKind);
        throw ApiError(wire::kNotImplemented, "Not available on the development server: " +
                                                  (name.empty() ? std::to_string(route.typedKind) : name));
      }
      case Route::Kind::Collector: return collector_.PostAnalytics(call);
      case Route::Kind::None: break;
    }
    return wire::Envelope(wire::kNotFound, "Unknown path");
  } catch (const ApiError& error) {
    return wire::Envelope(error.code(), error.what());
  } catch (const Json::exception& error) {
    // Endpoints read members without checking each type themselves; a value of the wrong type
    // makes the JSON library throw, and that becomes a bad request here instead of ending the call
    // with an exception.
    return wire::Envelope(wire::kBadRequest, std::string("Malformed request: ") + error.what());
  }
}

}  // namespace pallowin::devserver
