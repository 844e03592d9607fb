#include "devserver/GameApi.h"

#include "devserver/Crypto.h"
#include "devserver/DevServer.h"
#include "devserver/Utf8.h"

#include <algorithm>
#include <array>
#include <climits>
#include <utility>

namespace pallowin::devserver {
namespace {

using wire::ApiError;
using wire::Json;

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

constexpr const char* kCollectorPath = "api/event/Event/post-events";

constexpr std::array<const char*, 15> kEventTypes = {
    "EMPTY",   "Normal",         "Battle",        "FortuneWheel",   "FortuneChest",
    "ArcaneTower", "CardSkillEvent", "RestEvent", "UnoccupiedHutEvent", "WildCaveEvent",
    "CampfireEvent", "SlotMachineEvent", "FlipCard", "ListEvents", "BadEvents"};

constexpr const char* kHeroNames[] = {"FennecFox", "Shiba", "Rabbit", "Sloth", "Cat", "Hamster", "RedPanda", "Penguin",
                                      "Panda", "Tiger", "Pig", "Monkey", "Goat", "Hedgehog", "Cheetah"};

constexpr int kEnergyPerStart = 5;
constexpr std::size_t kMaxDisplayName = 32;  // characters, not bytes

// A field of the request as an integer: a JSON number or a decimal text (query and form fields are text).
std::optional<long long> IntField(const Json& input, const char* key) {
  if (!input.is_object()) return std::nullopt;
  const auto it = input.find(key);
  if (it == input.end()) return std::nullopt;
  if (it->is_number_integer()) return it->get<long long>();
  if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
  if (it->is_string()) {
    const auto& text = it->get_ref<const std::string&>();
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::size_t used = 0;
    try {
      const long long value = std::stoll(text, &used);
      if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
  }
  return std::nullopt;
}

long long RequireInt(const Json& input, const char* key, long long min, long long max) {
  const auto value = IntField(input, key);
  if (!value) throw ApiError(wire::kBadRequest, std::string("Missing or invalid field: ") + key);
  if (*value < min || *value > max) throw ApiError(wire::kBadRequest, std::string("Field out of range: ") + key);
  return *value;
}

std::string StringField(const Json& input, const char* key) {
  if (!input.is_object()) return "";
  const auto it = input.find(key);
  if (it == input.end() || !it->is_string()) return "";
  return it->get<std::string>();
}

bool BoolField(const Json& input, const char* key) {
  if (!input.is_object()) return false;
  const auto it = input.find(key);
  if (it == input.end()) return false;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_string()) return it->get<std::string>() == "true" || it->get<std::string>() == "True";
  if (it->is_number_integer()) return it->get<long long>() != 0;
  return false;
}

// The currency that a reward type pays into, "" when it is none of the four (or energy).
std::string RewardCurrency(long long rewardType) {
  switch (rewardType) {
    case 1: return "coin";
    case 2: return "gem";
    case 15: return "energy";
    case 16: return "hammer";
    case 17: return "meat";
    default: return "";
  }
}

int EventTypeNumber(const Json& type) {
  if (type.is_number_integer()) return type.get<int>();
  if (type.is_string()) {
    for (std::size_t i = 0; i < kEventTypes.size(); ++i) {
      if (type.get<std::string>() == kEventTypes[i]) return static_cast<int>(i);
    }
  }
  return 0;
}

}  // namespace

GameApi::GameApi(Fixtures fixtures, std::filesystem::path contentDir, std::chrono::seconds accessLifetime,
                 std::chrono::seconds refreshLifetime, std::chrono::system_clock::time_point now)
    : fixtures_(std::move(fixtures)),
      contentDir_(std::move(contentDir)),
      sessions_(accessLifetime, refreshLifetime) {
  const auto contentTable = contentDir_ / "text" / "ApiConfigs.json";
  if (std::filesystem::exists(contentTable)) {
    table_ = ApiTable::FromJson(ReadJsonFile(contentTable), contentTable.string());
  } else {
    table_ = ApiTable::FromJson(fixtures_.apiConfigs, "api-configs.json");
  }
  ResetPlayer(now);
}

void GameApi::ResetPlayer(std::chrono::system_clock::time_point now) {
  player_ = fixtures_.player;
  // A new player's idle time starts now.
  Json& idle = Storage()["userStateOfflineReward"];
  if (!idle.is_object()) idle = Json::object();
  if (idle.value("lastUpdateTime", "").empty()) idle["lastUpdateTime"] = wire::IsoUtc(now);
  events_ = fixtures_.init["eventSystem"];
  shop_ = fixtures_.shop;
  run_ = nullptr;
}

// ---- routing -------------------------------------------------------------------------------------------------

GameApi::Route GameApi::Resolve(const std::string& method, const std::string& path) const {
  Route route;
  // The typed table comes first: where it reuses a path of the older client, its kind answers.
  if (const auto kind = table_.Find(method, path)) {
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
  if (table_.HasPath(path)) {
    route.kind = Route::Kind::Typed;
    route.name = path;
  }
  return route;
}

Json GameApi::Handle(const Route& route, const ApiCall& call) {
  changed_ = false;
  try {
    switch (route.kind) {
      case Route::Kind::Path: return HandlePath(route.name, call);
      case Route::Kind::Typed: return HandleTyped(route.typedKind, call);
      case Route::Kind::Collector: return PostAnalytics(call);
      case Route::Kind::None: break;
    }
    return wire::Envelope(wire::kNotFound, "Unknown path");
  } catch (const ApiError& error) {
    return wire::Envelope(error.code(), error.what());
  } catch (const Json::exception& error) {
    return wire::Envelope(wire::kBadRequest, std::string("Malformed request: ") + error.what());
  }
}

Json GameApi::HandlePath(const std::string& path, const ApiCall& call) {
  using Handler = Json (GameApi::*)(const ApiCall&);
  static const std::pair<const char*, Handler> kHandlers[] = {
      {"api/pallowin/auth/login", &GameApi::LoginWithPassword},
      {"api/pallowin/auth/google", &GameApi::LoginWithGoogle},
      {"api/pallowin/auth/register", &GameApi::RegisterAccount},
      {"api/pallowin/auth/refresh-token", &GameApi::RefreshToken},
      {"api/pallowin/equip/add-hero-slot", &GameApi::AddHeroSlot},
      {"api/pallowin/equip/set-place-in-map", &GameApi::SetPlaceInMap},
      {"api/pallowin/equip/upgrade-level", &GameApi::UpgradeLevel},
      {"api/pallowin/talent-tree/buy", &GameApi::BuyTalent},
      {"api/pallowin/idle/claim", &GameApi::ClaimIdle},
      {"api/pallowin/adventure/save-tutorial", &GameApi::SaveTutorial},
      {"api/pallowin/game/delete-user", &GameApi::DeleteUser},
  };
  for (const auto& [name, handler] : kHandlers) {
    if (path == name) return (this->*handler)(call);
  }
  if (path == "api/pallowin/game/init") {
    Json data = Json::object();
    data["config"] = fixtures_.init["config"];
    data["userData"] = UserDataWrapper();
    Json events = Json::array();
    for (const auto& event : events_) events.push_back(EventForWire(event));
    data["eventSystem"] = std::move(events);
    return wire::Success(std::move(data));
  }
  if (path == "api/pallowin/game/user") {
    Json reply = Json::object();
    reply["code"] = wire::kSuccess;
    reply["message"] = "Success";
    reply["userId"] = player_["userId"];
    reply["profile"] = PlayerProfile();
    reply["data"] = UserDataWrapper();
    return reply;
  }
  if (path == "api/pallowin/inventory") return wire::Success(player_["inventory"]);
  if (path == "api/pallowin/equip/user-character") return wire::Success(player_["characters"]);
  if (path == "api/pallowin/equip/user-item") return wire::Success(player_["equipment"]);
  if (path == "api/pallowin/talent-tree") return wire::Success(TalentData());
  throw ApiError(wire::kNotImplemented, "Not available on the development server: " + path);
}

Json GameApi::HandleTyped(int kind, const ApiCall& call) {
  switch (kind) {
    case 33: return ShopInfo(call);
    case 34: return ShopBuyPack(call);
    case 50: return JourneyStart(call);
    case 52: return EndJourney(call);
    case 53: return FlipCard(call);
    case 54: return SlotMachine(call);
    case 55: return NormalEvent(call);
    case 70: return SweepJourney(call);
    case 80: return GetEvent(call);
    case 81: return ClaimEventReward(call);
    case 86: return LeaderBoard(call);
    case 101: return WalletInfo(call);
    case 102: return ConnectWallet(call);
    case 120: return UpdateDisplayName(call);
    case 121: return UpdateAvatar(call);
    default: break;
  }
  const std::string name = ApiTable::KindName(kind);
  throw ApiError(wire::kNotImplemented,
                 "Not available on the development server: " + (name.empty() ? std::to_string(kind) : name));
}

// ---- shared helpers ------------------------------------------------------------------------------------------

void GameApi::Credit(const std::string& currency, long long amount) {
  Json& target = currency == "energy" ? Storage()["energy"] : Currencies()[currency];
  const long long value = std::clamp(target.get<long long>() + amount, 0LL, static_cast<long long>(INT32_MAX));
  target = value;
  changed_ = true;
}

void GameApi::Spend(const std::string& currency, long long amount) {
  Json& target = currency == "energy" ? Storage()["energy"] : Currencies()[currency];
  if (target.get<long long>() < amount) throw ApiError(wire::kNotEnough, "Not enough " + currency);
  target = target.get<long long>() - amount;
  changed_ = true;
}

Json GameApi::CurrencyItem(const std::string& currency, long long amount) {
  Json item = Json::object();
  item["id"] = "reward-" + std::to_string(++itemCounter_);
  item["userId"] = player_["userId"];
  item["configId"] = currency;
  item["type"] = currency == "energy" ? 5 : 0;
  item["amount"] = amount;
  item["chestType"] = 0;
  item["chestRarity"] = 0;
  item["rarity"] = nullptr;
  item["mainStats"] = nullptr;
  item["subStats"] = nullptr;
  return item;
}

Json GameApi::PlayerProfile() const {
  const Json& p = player_["profile"];
  Json profile = Json::object();
  profile["userId"] = player_["userId"];
  for (const char* key : {"email", "displayName", "avatarId", "role", "status"}) profile[key] = p.value(key, Json());
  return profile;
}

Json GameApi::UserDataWrapper() const {
  Json data = Json::object();
  data["userId"] = player_["userId"];
  data["profile"] = player_["profile"];
  data["dataStorage"] = player_["dataStorage"];
  return data;
}

Json GameApi::EventForWire(const Json& event) const {
  Json out = event;
  if (out.contains("data") && !out["data"].is_string()) out["data"] = out["data"].dump();
  return out;
}

Json GameApi::TalentData() const {
  const Json& talent = player_["talent"];
  Json data = Json::object();
  data["nextRankReport"] = {{"newRank", talent["userTalent"].value("rankTalent", 0)}, {"nextRankReward", Json::array()}};
  data["currencies"] = player_["dataStorage"]["currencies"];
  data["userTalent"] = talent["userTalent"];
  data["nextStatsPrice"] = talent["nextStatsPrice"];
  data["rewardMidLevelTalent"] = Json::array();
  data["heroSlots"] = player_["dataStorage"]["heroSlots"];
  data["maxEnergy"] = 0;
  return data;
}

Json& GameApi::SlotByNumber(int slotNumber) {
  for (auto& slot : Storage()["heroSlots"]) {
    if (slot["slotNumber"].get<int>() == slotNumber) return slot;
  }
  throw ApiError(wire::kNotFound, "No such hero slot: " + std::to_string(slotNumber));
}

// ---- accounts ------------------------------------------------------------------------------------------------

Json GameApi::LoginReply(std::chrono::system_clock::time_point now) {
  const IssuedTokens tokens = sessions_.Issue(now);
  changed_ = true;
  Json data = Json::object();
  data["accessToken"] = tokens.accessToken;
  data["refreshToken"] = tokens.refreshToken;
  data["accessTokenExpiry"] = tokens.accessTokenExpiry;
  data["refreshTokenExpiry"] = tokens.refreshTokenExpiry;
  return wire::Success(std::move(data));
}

Json GameApi::LoginWithPassword(const ApiCall& call) {
  const std::string username = StringField(call.input, "username");
  const std::string password = StringField(call.input, "password");
  if (username.empty() || password.empty() || !accounts_.Verify(username, password)) {
    throw ApiError(wire::kWrongCredentials, "Wrong username or password");
  }
  return LoginReply(call.now);
}

Json GameApi::LoginWithGoogle(const ApiCall& call) {
  // There is no sign-in provider to ask here: any authorisation code signs the one player in.
  if (StringField(call.input, "serverAuthCode").empty()) {
    throw ApiError(wire::kWrongCredentials, "Missing server authorisation code");
  }
  return LoginReply(call.now);
}

Json GameApi::RegisterAccount(const ApiCall& call) {
  const std::string username = StringField(call.input, "username");
  const std::string password = StringField(call.input, "password");
  if (username.empty() || utf8::Length(username) > 64 || password.empty() || password.size() > 256) {
    throw ApiError(wire::kBadRequest, "A username (at most 64 characters) and a password are required");
  }
  if (!accounts_.Register(username, password)) throw ApiError(wire::kConflict, "Username already taken");
  changed_ = true;
  const std::string displayName = StringField(call.input, "displayName");
  if (!displayName.empty()) player_["profile"]["displayName"] = utf8::Prefix(displayName, kMaxDisplayName);
  const std::string email = StringField(call.input, "email");
  if (!email.empty()) player_["profile"]["email"] = email;
  return LoginReply(call.now);
}

Json GameApi::RefreshToken(const ApiCall& call) {
  const IssuedTokens tokens = sessions_.Refresh(StringField(call.input, "refreshToken"), call.now);
  if (tokens.accessToken.empty()) throw ApiError(wire::kSessionExpired, "Refresh token expired or unknown");
  changed_ = true;
  Json data = Json::object();
  data["accessToken"] = tokens.accessToken;
  data["refreshToken"] = tokens.refreshToken;
  data["accessTokenExpiry"] = tokens.accessTokenExpiry;
  data["refreshTokenExpiry"] = tokens.refreshTokenExpiry;
  return wire::Success(std::move(data));
}

Json GameApi::DeleteUser(const ApiCall& call) {
  ResetPlayer(call.now);
  accounts_.Clear();
  sessions_.Clear();
  changed_ = true;
  return wire::Success(nullptr);
}

// ---- hero slots, talents, idle reward, tutorial -------------------------------------------------------------

Json GameApi::AddHeroSlot(const ApiCall& call) {
  if (!call.input.is_array()) throw ApiError(wire::kBadRequest, "Expected a list of slot and character pairs");
  Json slots = Storage()["heroSlots"];
  std::vector<std::pair<int, const Json*>> placed;
  for (const auto& pair : call.input) {
    const int slotNumber = static_cast<int>(RequireInt(pair, "slotNumber", 0, 3));
    const std::string characterId = StringField(pair, "userCharacterId");
    const auto& owned = player_["characters"];
    const auto hero = std::find_if(owned.begin(), owned.end(), [&](const Json& c) { return c["id"] == characterId; });
    if (hero == owned.end()) throw ApiError(wire::kNotFound, "Hero not owned: " + characterId);
    placed.emplace_back(slotNumber, &*hero);
  }
  for (auto& slot : slots) {
    const int number = slot["slotNumber"].get<int>();
    const auto it = std::find_if(placed.begin(), placed.end(), [&](const auto& p) { return p.first == number; });
    if (it == placed.end()) {
      slot["userCharacterId"] = "";
      slot["characterName"] = "";
      slot["stats"] = nullptr;
      slot["power"] = 0;
      continue;
    }
    const Json& hero = *it->second;
    slot["userCharacterId"] = hero["id"];
    slot["characterName"] = hero.value("characterConfigId", "");
    slot["star"] = hero.value("star", 0);
    slot["stats"] = hero.value("stats", Json());
    const Json& stats = slot["stats"];
    slot["power"] = stats.is_object() ? stats.value("maxHp", 0) + 5 * stats.value("attack", 0) : 0;
  }
  Storage()["heroSlots"] = slots;
  changed_ = true;
  return wire::Success(Storage()["heroSlots"]);
}

Json GameApi::SetPlaceInMap(const ApiCall& call) {
  if (!call.input.is_array()) throw ApiError(wire::kBadRequest, "Expected a list of place pairs");
  for (const auto& pair : call.input) {
    if (!pair.is_object() || !pair.contains("slotNumber") || pair["slotNumber"].is_null()) continue;
    const int slotNumber = static_cast<int>(RequireInt(pair, "slotNumber", 0, 3));
    SlotByNumber(slotNumber)["placeInMap"] = RequireInt(pair, "placeNumber", -1, 64);
  }
  changed_ = true;
  return wire::Success(Storage()["heroSlots"]);
}

Json GameApi::UpgradeLevel(const ApiCall& call) {
  Json& slot = SlotByNumber(static_cast<int>(RequireInt(call.input, "slotNumber", 0, 3)));
  if (slot.value("userCharacterId", "").empty()) throw ApiError(wire::kBadRequest, "The slot holds no hero");
  const long long level = slot.value("level", 1);
  Spend("coin", 100 * level);
  slot["level"] = level + 1;
  if (slot["stats"].is_object()) {
    Json& stats = slot["stats"];
    stats["attack"] = stats.value("attack", 0) + 2;
    stats["maxHp"] = stats.value("maxHp", 0) + 10;
    stats["health"] = stats["maxHp"];
    slot["power"] = stats.value("maxHp", 0) + 5 * stats.value("attack", 0);
  }
  Json data = Json::object();
  data["currencies"] = Currencies();
  data["heroSlot"] = Storage()["heroSlots"];
  return wire::Success(std::move(data));
}

Json GameApi::BuyTalent(const ApiCall& call) {
  static constexpr const char* kLevels[] = {"hpTalentLevel", "atkTalentLevel", "defTalentLevel"};
  static constexpr const char* kTotals[] = {"totalHpBonus", "totalAtkBonus", "totalDefBonus"};
  const auto stat = static_cast<std::size_t>(RequireInt(call.input, "stat", 0, 2));
  Json& talent = player_["talent"];
  Json* price = nullptr;
  for (auto& entry : talent["nextStatsPrice"]) {
    if (entry.value("stat", -1) == static_cast<int>(stat)) price = &entry;
  }
  if (price == nullptr) throw ApiError(wire::kNotFound, "No price for this stat");
  Spend("coin", price->value("price", 0));
  Json& user = talent["userTalent"];
  user[kLevels[stat]] = user.value(kLevels[stat], 0) + 1;
  user[kTotals[stat]] = user.value(kTotals[stat], 0) + price->value("bonus", 0);
  user["countUp"] = user.value("countUp", 0) + 1;
  user["rankTalent"] = user["countUp"].get<int>() / 10;
  (*price)["price"] = price->value("price", 0) + 50;
  return wire::Success(TalentData());
}

Json GameApi::ClaimIdle(const ApiCall& call) {
  Json& idle = Storage()["userStateOfflineReward"];
  const std::string since = idle.value("lastUpdateTime", "");
  long long minutes = 60;
  // Texts this server wrote are "YYYY-MM-DDTHH:MM:SSZ"; anything else counts as an hour.
  std::tm tm{};
  if (since.size() == 20 && strptime(since.c_str(), "%Y-%m-%dT%H:%M:%SZ", &tm) != nullptr) {
    const auto from = std::chrono::system_clock::from_time_t(timegm(&tm));
    minutes = std::chrono::duration_cast<std::chrono::minutes>(call.now - from).count();
  }
  minutes = std::clamp(minutes, 0LL, 12LL * 60);
  const long long coins = minutes * Storage().value("journeyLevel", 1);
  Json rewards = Json::array();
  if (coins > 0) {
    Credit("coin", coins);
    rewards.push_back(CurrencyItem("coin", coins));
  }
  idle["lastUpdateTime"] = wire::IsoUtc(call.now);
  changed_ = true;
  Json data = Json::object();
  data["rewards"] = std::move(rewards);
  data["lastUpdateTime"] = idle["lastUpdateTime"];
  return wire::Success(std::move(data));
}

Json GameApi::SaveTutorial(const ApiCall& call) {
  const std::string id = StringField(call.input, "tutorialId");
  if (id.empty()) throw ApiError(wire::kBadRequest, "Missing tutorialId");
  Json& done = Storage()["tutorial"]["doneTutorials"];
  if (!done.is_array()) done = Json::array();
  if (std::find(done.begin(), done.end(), Json(id)) == done.end()) done.push_back(id);
  changed_ = true;
  return wire::Success(nullptr);
}

Json GameApi::PostAnalytics(const ApiCall& call) {
  if (!call.input.is_array()) throw ApiError(wire::kBadRequest, "Expected a list of events");
  analyticsEvents_ += static_cast<long long>(call.input.size());
  return wire::Success(nullptr);
}

// ---- journeys ------------------------------------------------------------------------------------------------

Json GameApi::JourneyDays(int mode, int dungeonType, std::string& name, double& strength) {
  Json doc;
  if (mode == 1) {
    static constexpr const char* kDungeons[] = {"treasureDungeon", "forgeDungeon", "creepyDungeon"};
    doc = fixtures_.init["config"].value("dungeonConfig", Json::object()).value(kDungeons[dungeonType], Json());
  } else if (mode == 0) {
    int n = Storage().value("journeyLevel", 1) % 6;
    if (n == 0) n = 6;
    const auto file = contentDir_ / "text" / ("journey" + std::to_string(n) + ".json");
    if (std::filesystem::exists(file)) {
      try {
        doc = ReadJsonFile(file);
        CheckJourneyDocument(doc, file.string());
      } catch (const DevServerError&) {
        doc = nullptr;  // another engineer's content in the making: the fixture journey stands in
      }
    }
  }
  if (!doc.is_object() || !doc.contains("days") || !doc["days"].is_array()) doc = fixtures_.journey;
  name = doc.value("journey_name", "Journey");
  strength = doc.contains("monster_strength_rate") && doc["monster_strength_rate"].is_number()
                 ? doc["monster_strength_rate"].get<double>()
                 : 1.0;
  return doc["days"];
}

Json GameApi::JourneyStart(const ApiCall& call) {
  const int mode = static_cast<int>(RequireInt(call.input, "type", 0, 2));
  const int dungeonType = static_cast<int>(RequireInt(call.input, "dungeonType", 0, 2));
  const long long tutorialIndex = RequireInt(call.input, "tutorialIndex", -1, 100);
  if (mode == 1) {
    const Json& modes = Storage()["userDungeonData"]["modes"];
    const int tickets = modes.is_array() && modes.size() > static_cast<std::size_t>(dungeonType)
                            ? modes[static_cast<std::size_t>(dungeonType)].value("numberTicket", 0)
                            : 0;
    if (tickets <= 0) throw ApiError(wire::kNotEnough, "Not enough dungeon tickets");
  } else {
    Spend("energy", kEnergyPerStart);
  }
  std::string name;
  double strength = 1.0;
  Json days = JourneyDays(mode, dungeonType, name, strength);
  const std::string journeyId = "journey-" + std::to_string(++journeyCounter_);
  Json events = Json::array();
  for (std::size_t i = 0; i < days.size(); ++i) {
    Json day = days[i];
    if (!day.contains("id") || !day["id"].is_string() || day["id"].get<std::string>().empty()) {
      day["id"] = journeyId + "-day-" + std::to_string(i + 1);
    }
    day["number"] = static_cast<int>(i + 1);
    day["type"] = EventTypeNumber(day["type"]);
    events.push_back(std::move(day));
  }
  Json data = Json::object();
  data["journeyId"] = journeyId;
  data["journeyName"] = mode == 2 ? "Tutorial " + std::to_string(tutorialIndex + 1) : name;
  data["monsterStrengthRate"] = strength;
  data["events"] = events;
  run_ = {{"journeyId", journeyId}, {"type", mode}, {"dungeonType", dungeonType}, {"days", events},
          {"claimed", Json::array()}};
  changed_ = true;
  return wire::Success(std::move(data));
}

Json GameApi::EndJourney(const ApiCall& call) {
  const int mode = static_cast<int>(RequireInt(call.input, "type", 0, 2));
  RequireInt(call.input, "dungeonType", 0, 2);
  const bool won = BoolField(call.input, "isWinner");
  if (run_.is_null()) throw ApiError(wire::kNoRun, "No journey in progress");
  if (mode == 0 && won) Storage()["journeyLevel"] = Storage().value("journeyLevel", 1) + 1;
  Storage()["numberPlayGame"] = Storage().value("numberPlayGame", 0) + 1;
  run_ = nullptr;
  changed_ = true;
  Json data = Json::object();
  data["journeyLevel"] = Storage()["journeyLevel"];
  data["currencies"] = Currencies();
  return wire::Success(std::move(data));
}

namespace {

// The day of the running journey that a claim names; throws when there is none.
const Json& RunDay(const Json& run, const std::string& eventId) {
  if (run.is_null()) throw ApiError(wire::kNoRun, "No journey in progress");
  for (const auto& day : run["days"]) {
    if (day.value("id", "") == eventId) return day;
  }
  throw ApiError(wire::kNotFound, "No such day in the journey: " + eventId);
}

void ClaimOnce(Json& run, const std::string& eventId) {
  Json& claimed = run["claimed"];
  if (std::find(claimed.begin(), claimed.end(), Json(eventId)) != claimed.end()) {
    throw ApiError(wire::kAlreadyDone, "Already claimed");
  }
  claimed.push_back(eventId);
}

}  // namespace

Json GameApi::FlipCard(const ApiCall& call) {
  static constexpr long long kCoins[] = {100, 200, 500, 1000};
  const std::string eventId = StringField(call.input, "eventId");
  RunDay(run_, eventId);
  const auto type = static_cast<std::size_t>(RequireInt(call.input, "flipCardType", 0, 3));
  const long long coins = kCoins[type] * (BoolField(call.input, "hasDoubleFlip") ? 2 : 1);
  ClaimOnce(run_, eventId);
  Credit("coin", coins);
  return wire::Success(coins);
}

Json GameApi::SlotMachine(const ApiCall& call) {
  static constexpr long long kCoins[] = {50, 100, 200};
  const std::string eventId = StringField(call.input, "eventId");
  RunDay(run_, eventId);
  const auto slots = call.input.is_object() ? call.input.value("slots", Json()) : Json();
  if (!slots.is_array() || slots.empty() || slots.size() > 5) throw ApiError(wire::kBadRequest, "Invalid slots");
  long long coins = 0;
  for (const auto& symbol : slots) {
    if (!symbol.is_number_integer() || symbol.get<int>() < 0 || symbol.get<int>() > 2) {
      throw ApiError(wire::kBadRequest, "Invalid slot symbol");
    }
    coins += kCoins[symbol.get<int>()];
  }
  if (slots.size() >= 3 && std::all_of(slots.begin(), slots.end(), [&](const Json& s) { return s == slots[0]; })) {
    coins *= 3;
  }
  ClaimOnce(run_, eventId);
  Credit("coin", coins);
  return wire::Success(coins);
}

Json GameApi::NormalEvent(const ApiCall& call) {
  const std::string eventId = StringField(call.input, "eventId");
  const Json day = RunDay(run_, eventId);
  ClaimOnce(run_, eventId);
  const Json rewards = day.contains("data") && day["data"].is_object() ? day["data"].value("reward", Json()) : Json();
  if (rewards.is_array()) {
    for (const auto& reward : rewards) {
      if (reward.value("reward_type", -1) == 1 && reward.contains("amount") && reward["amount"].is_number()) {
        Credit("coin", static_cast<long long>(reward["amount"].get<double>()));
      }
    }
  }
  changed_ = true;
  return wire::Success("OK");
}

Json GameApi::SweepJourney(const ApiCall& call) {
  const long long times = RequireInt(call.input, "timeSweep", 1, 10);
  Spend("energy", kEnergyPerStart * times);
  const long long coins = 100 * Storage().value("journeyLevel", 1) * times;
  Credit("coin", coins);
  Json items = Json::array();
  items.push_back(CurrencyItem("coin", coins));
  return wire::Success(std::move(items), "Sweep done");
}

// ---- events and leaderboard ----------------------------------------------------------------------------------

Json GameApi::GetEvent(const ApiCall& call) {
  const std::string eventId = StringField(call.input, "eventId");
  for (const auto& event : events_) {
    if (event.value("eventId", "") == eventId) return wire::Success(EventForWire(event));
  }
  throw ApiError(wire::kNotFound, "No such event: " + eventId);
}

Json GameApi::ClaimEventReward(const ApiCall& call) {
  const std::string eventId = StringField(call.input, "eventId");
  Json* event = nullptr;
  for (auto& candidate : events_) {
    if (candidate.value("eventId", "") == eventId) event = &candidate;
  }
  if (event == nullptr) throw ApiError(wire::kNotFound, "No such event: " + eventId);
  if (eventId != "event_sevenday") throw ApiError(wire::kNotImplemented, "This event has no reward to claim");
  Json& state = (*event)["data"];
  const std::string today = wire::DateUtc(call.now);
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
      if (currency.empty() || value <= 0) continue;
      Credit(currency, value);
      items.push_back(CurrencyItem(currency, value));
    }
  }
  const std::string key = std::to_string(day);
  claimed[key] = claimed.value(key, 0) + 1;
  state["dayToClaim"] = std::min(day + 1, 7);
  (*event)["lastClaimTime"] = wire::IsoUtc(call.now);
  changed_ = true;
  Json data = Json::object();
  data["items"] = std::move(items);
  data["baseEventResponse"] = EventForWire(*event);
  return wire::Success(std::move(data));
}

Json GameApi::LeaderBoard(const ApiCall& call) {
  Json rows = fixtures_.leaderboard["rows"];
  Json me = Json::object();
  me["isPlayer"] = true;
  me["userId"] = player_["userId"];
  me["userName"] = player_["profile"].value("displayName", "");
  me["guildName"] = "";
  me["power"] = Storage().value("power", 0);
  me["avatarId"] = player_["profile"].value("avatarId", "");
  me["leaderBoardPoints"] = Storage().value("journeyLevel", 1) - 1;
  me["rank"] = 0;
  rows.push_back(me);
  std::stable_sort(rows.begin(), rows.end(), [](const Json& a, const Json& b) {
    return a.value("leaderBoardPoints", 0) > b.value("leaderBoardPoints", 0);
  });
  Json player;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i]["rank"] = static_cast<int>(i + 1);
    if (rows[i].value("isPlayer", false)) player = rows[i];
  }
  Json data = Json::object();
  data["leaderBoardId"] = fixtures_.leaderboard["leaderBoardId"];
  data["seasonId"] = fixtures_.leaderboard["seasonId"];
  data["updateAt"] = wire::IsoUtc(call.now);
  data["player"] = player;
  data["leaderBoard"] = rows;
  return wire::Success(std::move(data));
}

// ---- profile and wallet --------------------------------------------------------------------------------------

Json GameApi::WalletInfo(const ApiCall&) {
  Json data = Json::object();
  data["userId"] = player_["userId"];
  data["walletAddress"] = player_["wallet"].value("walletAddress", Json::object());
  return wire::Success(std::move(data));
}

Json GameApi::ConnectWallet(const ApiCall& call) {
  const std::string session = crypto::RandomHex(8);
  Json connect = Json::object();
  connect["status"] = "pending";
  connect["statusCode"] = 200;
  connect["userId"] = player_["userId"];
  connect["sessionId"] = session;
  connect["url"] = call.baseUrl + "wallet/connect?sessionId=" + session;
  // The client reads this payload as text holding JSON.
  return wire::Success(connect.dump());
}

Json GameApi::UpdateDisplayName(const ApiCall& call) {
  const std::string name = StringField(call.input, "stringRequest");
  if (name.empty() || utf8::Length(name) > kMaxDisplayName) {
    throw ApiError(wire::kBadRequest, "A display name has 1 to 32 characters");
  }
  player_["profile"]["displayName"] = name;
  changed_ = true;
  return wire::Success(name);
}

Json GameApi::UpdateAvatar(const ApiCall& call) {
  const std::string avatar = StringField(call.input, "stringRequest");
  if (std::find(std::begin(kHeroNames), std::end(kHeroNames), avatar) == std::end(kHeroNames)) {
    throw ApiError(wire::kBadRequest, "Unknown avatar: " + avatar);
  }
  player_["profile"]["avatarId"] = avatar;
  changed_ = true;
  return wire::Success(avatar);
}

// ---- shop ----------------------------------------------------------------------------------------------------

Json GameApi::ShopInfo(const ApiCall&) {
  Json data = Json::object();
  data["currencies"] = Currencies();
  for (const char* key : {"chest", "chooseCount", "pityCount", "freeChests", "dailyPacks"}) data[key] = shop_[key];
  return wire::Success(std::move(data));
}

Json GameApi::ShopBuyPack(const ApiCall& call) {
  const std::string productId = StringField(call.input, "productId");
  Json* pack = nullptr;
  for (auto& candidate : shop_["dailyPacks"]) {
    if (candidate.value("packId", "") == productId) pack = &candidate;
  }
  if (pack == nullptr) throw ApiError(wire::kNotFound, "No such pack: " + productId);
  if (!pack->value("isCanBuy", false)) throw ApiError(wire::kAlreadyDone, "The pack was already taken today");
  (*pack)["isCanBuy"] = false;
  Credit("coin", 100);
  Credit("energy", 10);
  Json data = Json::object();
  data["currencies"] = Currencies();
  data["dailyPacks"] = shop_["dailyPacks"];
  data["energy"] = Storage()["energy"];
  return wire::Success(std::move(data));
}

// ---- the state file ------------------------------------------------------------------------------------------

Json GameApi::ToStateJson() const {
  Json doc = Json::object();
  doc["format"] = 1;
  doc["player"] = player_;
  doc["events"] = events_;
  doc["shop"] = shop_;
  doc["run"] = run_;
  doc["journeyCounter"] = journeyCounter_;
  doc["itemCounter"] = itemCounter_;
  doc["accounts"] = accounts_.ToJson();
  doc["sessions"] = sessions_.ToJson();
  return doc;
}

void GameApi::LoadStateJson(const Json& doc, const std::string& where) {
  if (!doc.is_object() || doc.value("format", 0) != 1) throw DevServerError(where + ": not a state file of format 1");
  CheckPlayerDocument(doc.value("player", Json()), where + " player");
  if (!doc.value("events", Json()).is_array() || !doc.value("shop", Json()).is_object()) {
    throw DevServerError(where + ": events or shop missing");
  }
  try {
    accounts_.FromJson(doc.value("accounts", Json::array()));
    sessions_.FromJson(doc.value("sessions", Json::array()));
  } catch (const DevServerError& error) {
    throw DevServerError(where + ": " + error.what());
  }
  player_ = doc["player"];
  events_ = doc["events"];
  shop_ = doc["shop"];
  run_ = doc.value("run", Json());
  if (!run_.is_null() && !(run_.is_object() && run_.value("days", Json()).is_array() &&
                           run_.value("claimed", Json()).is_array())) {
    run_ = nullptr;
  }
  journeyCounter_ = doc.value("journeyCounter", 0LL);
  itemCounter_ = doc.value("itemCounter", 0LL);
}

}  // namespace pallowin::devserver
