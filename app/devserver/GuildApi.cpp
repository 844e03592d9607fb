/*
 * Serves the guild endpoints on the guild list kept in state_.guilds, which Guilds() fills from
 * the seed file on first use. An endpoint typically finds the caller's guild and member entry,
 * checks the request, changes the JSON in place and sets state_.changed. Daily counters, the shop
 * stock and the boss are not reset by a timer: helpers renew them from call.now just before they
 * are read. References into the list stay valid only until the array holding their target grows or
 * loses an entry.
 */
#include "devserver/GuildApi.h"

#include "devserver/DevServer.h"
#include "devserver/DungeonApi.h"
#include "devserver/Fixtures.h"
#include "devserver/RequestFields.h"
#include "devserver/Utf8.h"

#include <algorithm>
#include <cctype>

namespace pallowin::devserver {

using wire::ApiError;
using wire::Json;

namespace {

// A lower number is a higher rank. RequireLeaderGuild and UpdateGuildInfo compare with `>
// kViceMaster`, so the order matters as well as the values.
enum Role { kMaster = 0, kViceMaster = 1, kOfficer = 2, kMember = 3 };
// Indexed by Role; GuildForWire sends the index as roleEnum next to the name, so both lists must
// keep the same order.
constexpr const char* kRoleNames[] = {"Master", "ViceMaster", "Officer", "Member"};
constexpr int kDefaultPageSize = 20;
constexpr int kMaxPageSize = 100;

// An entry without a role counts as a plain member, the lowest rank.
int RoleOf(const Json& member) { return member.value("role", kMember); }

// Indexing a const Json needs the key to exist, so the guild must have passed IsUsableGuild, which
// guarantees the members list.
bool IsMember(const Json& guild, const std::string& userId) {
  for (const Json& member : guild["members"]) {
    if (member.value("userId", "") == userId) return true;
  }
  return false;
}

// The pointer leads into the members array; adding or removing a member can invalidate it. Null
// when the user is not in the guild.
Json* FindMember(Json& guild, const std::string& userId) {
  for (Json& member : guild["members"]) {
    if (member.value("userId", "") == userId) return &member;
  }
  return nullptr;
}

void RemoveMember(Json& guild, const std::string& userId) {
  Json& members = guild["members"];
  for (auto it = members.begin(); it != members.end(); ++it) {
    if (it->value("userId", "") == userId) {
      // Erasing invalidates the iterator, hence the return right after it instead of another turn
      // of the loop.
      members.erase(it);
      return;
    }
  }
}

// maxMember is stored as text. Text that does not start with a number, a number too large for int,
// or a value that is not a string raises an exception, and the capacity is then 30.
int Capacity(const Json& guild) {
  try {
    return std::stoi(guild.value("maxMember", "30"));
  } catch (const std::exception&) {
    return 30;
  }
}

// A guild already over its capacity counts as full too, because the test is `>=`.
bool IsFull(const Json& guild) { return static_cast<int>(guild["members"].size()) >= Capacity(guild); }

std::string Lower(std::string text) {
  // std::tolower needs a value in the unsigned char range; a negative char from a UTF-8 byte would
  // be undefined behaviour. It works byte by byte, so in the default C locale only A to Z change,
  // and names differing in the case of an accented letter stay different.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Experience needed from `level` to the next.
int ExpRequireFor(int level) { return 500 * std::max(1, level); }

// A guild entry that every endpoint can read without surprises.
bool IsUsableGuild(const Json& guild) {
  // The object test comes first because value() throws on anything else. A missing key yields null
  // here, which then fails the type test.
  if (!guild.is_object() || !guild.value("id", Json()).is_string() || !guild.value("members", Json()).is_array()) {
    return false;
  }
  for (const Json& member : guild["members"]) {
    if (!member.is_object() || !member.value("userId", Json()).is_string()) return false;
  }
  return true;
}

// Returns the text when it has between 1 and maxLength characters. utf8::Length does the counting,
// so the limit is not one of bytes; `what` opens the message, as in "A guild name has 1 to ...".
std::string CheckedText(const Json& input, const char* key, std::size_t maxLength, const char* what) {
  const std::string text = StringField(input, key);
  if (text.empty() || utf8::Length(text) > maxLength) {
    throw ApiError(wire::kBadRequest, std::string(what) + " has 1 to " + std::to_string(maxLength) + " characters");
  }
  return text;
}

}  // namespace

// Strict where Guilds() is lenient: one malformed guild or requester in the seed file stops the
// construction, while a malformed guild in the state is dropped quietly.
GuildApi::GuildApi(PlayerState& state, const std::filesystem::path& seedFile) : state_(state) {
  const Json doc = ReadJsonFile(seedFile);
  if (!doc.is_object() || !doc.value("guilds", Json()).is_array()) {
    throw DevServerError(seedFile.string() + ": needs a \"guilds\" list");
  }
  for (const Json& guild : doc["guilds"]) {
    if (!IsUsableGuild(guild)) throw DevServerError(seedFile.string() + ": every guild needs an id and members");
  }
  seed_ = doc["guilds"];
  // Optional in the file. Create copies this list into a new guild as its pending join requests.
  requesters_ = doc.value("requesters", Json::array());
  if (!requesters_.is_array()) throw DevServerError(seedFile.string() + ": \"requesters\" must be a list");
  for (const Json& request : requesters_) {
    if (!request.is_object() || !request.value("userId", Json()).is_string() ||
        !request.value("requestId", Json()).is_string()) {
      throw DevServerError(seedFile.string() + ": every requester needs a userId and a requestId");
    }
  }
}

// Go through this instead of state_.guilds, which may not be an array yet. Once a call has dropped
// the malformed entries, further calls in the same request remove nothing, so a guild reference
// taken earlier survives them; UpdateGuildInfo and Approve depend on that.
Json& GuildApi::Guilds() {
  Json& guilds = state_.guilds;
  if (!guilds.is_array()) guilds = seed_;
  // A hand-edited state file cannot make an endpoint trip over a malformed entry.
  guilds.erase(std::remove_if(guilds.begin(), guilds.end(), [](const Json& g) { return !IsUsableGuild(g); }),
               guilds.end());
  return guilds;
}

// Refers to the string inside the selected player's record, not to a guild entry, so it stays
// usable while members are erased. A userId that is not a string makes get_ref throw.
const std::string& GuildApi::PlayerId() const { return state_.player["userId"].get_ref<const std::string&>(); }

// Membership is found by searching, as the player's record holds no guild id that is read here.
// The first guild listing the player wins, which is why joining and creating are refused to
// someone already in one.
Json* GuildApi::PlayerGuild() {
  for (Json& guild : Guilds()) {
    if (IsMember(guild, PlayerId())) return &guild;
  }
  return nullptr;
}

Json& GuildApi::RequirePlayerGuild() {
  Json* guild = PlayerGuild();
  if (guild == nullptr) throw ApiError(wire::kNotFound, "You are not in a guild");
  return *guild;
}

// Dereferences without a test: the guild must come from PlayerGuild, or the player must just have
// been added to it.
Json& GuildApi::PlayerMember(Json& guild) { return *FindMember(guild, PlayerId()); }

// Builds an entry for the selected player only, with name, avatar and power copied as they are
// now. The year 1 in lastDonatedTime stands for no donation yet and cannot equal today's date.
Json GuildApi::NewMember(int role, std::chrono::system_clock::time_point now) const {
  const Json& profile = state_.player["profile"];
  Json member = Json::object();
  member["userId"] = PlayerId();
  member["name"] = profile.value("displayName", "");
  member["avatarId"] = profile.value("avatarId", "");
  member["role"] = role;
  member["power"] = state_.player["dataStorage"].value("power", 0);
  member["TotalContribution"] = 0;
  member["contributionPoint"] = 0;
  member["joinedAt"] = wire::IsoUtc(now);
  member["lastOnlineTime"] = wire::IsoUtc(now);
  member["timeDonatedInDay"] = 0;
  member["lastDonatedTime"] = "0001-01-01T00:00:00Z";
  return member;
}

// The guild as the client sees it, without its members' details, its requests or its boss;
// UserGuild adds the boss for the player's own guild.
Json GuildApi::GuildForWire(const Json& guild) const {
  Json out = Json::object();
  for (const char* key : {"id", "name", "guildDeclaration", "masterUserId", "guildIcon", "createdAt"}) {
    out[key] = guild.value(key, "");
  }
  Json ids = Json::array();
  long long power = 0;
  for (const Json& member : guild["members"]) {
    ids.push_back(member["userId"]);
    power += member.value("power", 0LL);
    // The role in the members list overrides a stored masterUserId. Guilds made by Create store
    // none and get theirs here.
    if (RoleOf(member) == kMaster) out["masterUserId"] = member["userId"];
  }
  out["memberUserIds"] = ids;
  // Summed in 64 bits and capped at 2147483647, so the value still fits a 32-bit integer.
  out["power"] = std::min<long long>(power, INT32_MAX);
  out["type"] = guild.value("type", 0);
  Json roles = Json::array();
  for (int i = 0; i < 4; ++i) roles.push_back({{"roleName", kRoleNames[i]}, {"roleEnum", i}});
  out["roles"] = roles;
  out["level"] = guild.value("level", 1);
  out["expRequire"] = guild.value("expRequire", ExpRequireFor(guild.value("level", 1)));
  out["exp"] = guild.value("exp", 0);
  // Type 0 takes members by request and type 1 is open to Join.
  out["guildSetting"] = {{"isPublic", true},
                         {"isApplicationRequired", guild.value("type", 0) == 0},
                         {"isApplicationApproved", false}};
  out["memberCount"] = guild["members"].size();
  out["maxMember"] = guild.value("maxMember", "30");
  return out;
}

// Compares the date part, the first 10 characters, of the last raid with today in UTC. A raid at
// 23:59 no longer counts at 00:01; a member who never raided has an empty text, which differs from
// any date. The time itself is left alone: AttackBot writes it when it counts a raid.
void GuildApi::ResetDailyRaids(Json& member, std::chrono::system_clock::time_point now) const {
  const std::string last = member.value("lastAttackBossTime", "");
  if (last.substr(0, 10) != wire::DateUtc(now)) member["attackBossTimeInDay"] = 0;
}

// Completes the boss stored in the guild and returns it by reference, so damage written to the
// result is kept. Parts that are already there stay; a missing configuration or level gets the
// default.
Json& GuildApi::GuildBoss(Json& guild, std::chrono::system_clock::time_point now) const {
  Json& boss = guild["guildBoss"];
  if (!boss.is_object()) boss = Json::object();
  if (!boss.value("bossConfig", Json()).is_object()) {
    boss["bossConfig"] = {{"id", "boss-crocodile"}, {"characterName", 100}, {"isActive", true}, {"isHero", false},
                          {"hasRage", false}, {"attack", 40.0}, {"physicalDamage", 0.0}, {"spellDamage", 0.0},
                          {"defense", 5.0}, {"spellDefense", 5.0}, {"critChance", 0.05}, {"critDamage", 1.5},
                          {"maxHp", 50000.0}, {"health", 50000.0}, {"hpRegen", 0.0},
                          {"healingAmplification", 0.0}, {"cooldownReduction", 0.0}, {"attackSpeed", 1.0}};
  }
  if (!boss.value("level", Json()).is_number_integer()) boss["level"] = 1;
  // One period a UTC day: the boss is back at full health when a new one starts.
  const std::string periodEnd = wire::DateUtc(now + std::chrono::hours(24)) + "T00:00:00Z";
  // The period is known by its end, the next UTC midnight. The text is the same for the whole day
  // and differs after midnight, which refills the health to maxHp. A boss made just now has no
  // resetTime and passes through here as well.
  if (boss.value("resetTime", "") != periodEnd) {
    boss["resetTime"] = periodEnd;
    boss["bossConfig"]["health"] = boss["bossConfig"].value("maxHp", 0.0);
  }
  return boss;
}

// Has to run before timeDonatedInDay is read, since Donate takes both the daily limit and the
// price from that count.
void GuildApi::ResetDailyDonations(Json& member, std::chrono::system_clock::time_point now) const {
  const std::string last = member.value("lastDonatedTime", "");
  if (last.substr(0, 10) != wire::DateUtc(now)) member["timeDonatedInDay"] = 0;
}

Json GuildApi::MemberRow(const Json& member, std::chrono::system_clock::time_point now) const {
  Json row = Json::object();
  for (const char* key : {"userId", "name", "avatarId"}) row[key] = member.value(key, "");
  row["role"] = RoleOf(member);
  row["joinedAt"] = member.value("joinedAt", Json());
  row["leftAt"] = nullptr;
  row["TotalContribution"] = member.value("TotalContribution", 0);
  row["power"] = member.value("power", 0);
  // Shown as at least 0, even if the stored balance is negative.
  row["contributionPoint"] = std::max(0, member.value("contributionPoint", 0));
  // The caller is online by asking, so their own row shows the present time; the others show the
  // stored one, or null.
  row["lastOnlineTime"] = member.value("userId", "") == PlayerId() ? Json(wire::IsoUtc(now))
                                                                   : member.value("lastOnlineTime", Json());
  return row;
}

// The remaining stock is stored in the member entry, so members do not buy from each other's
// stock. What is on offer comes from the init fixture; the entry only keeps item ids with the
// amounts left.
Json& GuildApi::ShopState(Json& member, std::chrono::system_clock::time_point now) const {
  Json& shop = member["shopGuild"];
  if (!shop.is_object()) shop = Json::object();
  const Json offers = state_.fixtures.init.value("config", Json::object()).value("shopGuild", Json::object());
  // c_encoding counts Sunday as 0, so (day + 6) % 7 is the number of days since Monday: Monday
  // gives 0, Wednesday (3 + 6) % 7 = 2 and Sunday 6.
  const auto today = std::chrono::floor<std::chrono::days>(now);
  // Weeks start on Monday (1970-01-01 was a Thursday).
  const auto monday = today - std::chrono::days((std::chrono::weekday(today).c_encoding() + 6) % 7);
  auto renew = [&](const char* items, const char* resetKey, std::chrono::sys_days periodStart) {
    const std::string start = wire::DateUtc(periodStart) + "T00:00:00Z";
    // Within the same period the list keeps its reduced amounts. A new period, or a list that is
    // not an array, is stocked afresh from the offers.
    if (shop.value(resetKey, "") == start && shop.value(items, Json()).is_array()) return;
    shop[resetKey] = start;
    Json entries = Json::array();
    for (const Json& offer : offers.value(items, Json::array())) {
      entries.push_back({{"itemId", offer.value("Id", "")}, {"amountToBuyLeft", offer.value("maxAmountToBuy", 0)}});
    }
    shop[items] = std::move(entries);
  };
  // The lists have separate reset keys, so a new day refills the daily items without touching the
  // weekly ones.
  renew("dailyItems", "lastDailyItemResetTime", today);
  renew("weeklyItems", "lastWeeklyItemResetTime", monday);
  return shop;
}

// The full answer about the player's own guild; the player must be a member of it. It renews
// counters, shop and boss in the stored guild on the way. That alone does not set state_.changed,
// as the same renewal follows from the clock again next time.
Json GuildApi::UserGuild(Json& guild, std::chrono::system_clock::time_point now) {
  Json members = Json::array();
  for (const Json& member : guild["members"]) members.push_back(MemberRow(member, now));
  Json& own = PlayerMember(guild);
  // Comes before timeDonatedInDay is copied below, as ResetDailyRaids does for the raid count;
  // otherwise yesterday's numbers would be sent on a new day.
  ResetDailyDonations(own, now);
  Json memberData = Json::object();
  memberData["userId"] = PlayerId();
  memberData["guildId"] = guild["id"];
  memberData["joinedAt"] = own.value("joinedAt", Json());
  memberData["role"] = RoleOf(own);
  memberData["leftAt"] = nullptr;
  memberData["contributionPoint"] = own.value("contributionPoint", 0);
  memberData["TotalContribution"] = own.value("TotalContribution", 0);
  memberData["timeDonatedInDay"] = own.value("timeDonatedInDay", 0);
  memberData["lastDonatedTime"] = own.value("lastDonatedTime", "0001-01-01T00:00:00Z");
  ResetDailyRaids(own, now);
  memberData["attackBossTimeInDay"] = own.value("attackBossTimeInDay", 0);
  memberData["lastAttackBossTime"] = own.value("lastAttackBossTime", "0001-01-01T00:00:00Z");
  memberData["botStageRewardReceived"] = 0;
  memberData["shopGuild"] = ShopState(own, now);
  for (const char* key : {"name", "avatarId"}) memberData[key] = own.value(key, "");
  memberData["power"] = own.value("power", 0);
  Json data = Json::object();
  data["guild"] = GuildForWire(guild);
  data["guild"]["guildBoss"] = GuildBoss(guild, now);
  data["members"] = std::move(members);
  data["memberData"] = std::move(memberData);
  return data;
}

// ---- endpoints ---------------------------------------------------------------------------------------------------

Json GuildApi::GetUserGuild(const ApiCall& call) {
  Json* guild = PlayerGuild();
  // Not being in a guild is an answer, not a failure: no message for the player.
  if (guild == nullptr) return wire::Success(nullptr, "You are not in a guild");
  return wire::Success(UserGuild(*guild, call.now));
}

// Shared by GetAllGuilds and Search. Without a limit or offset in the input it starts at the first
// match and returns up to 20; given values must lie in 1 to 100 and in 0 to INT32_MAX.
Json GuildApi::ListPage(const ApiCall& call, const std::string& keyword) {
  const long long limit = IntField(call.input, "limit") ? RequireInt(call.input, "limit", 1, kMaxPageSize)
                                                        : kDefaultPageSize;
  const long long offset = IntField(call.input, "offset") ? RequireInt(call.input, "offset", 0, INT32_MAX) : 0;
  const std::string needle = Lower(keyword);
  Json page = Json::array();
  long long index = 0;
  for (const Json& guild : Guilds()) {
    if (!needle.empty() && Lower(guild.value("name", "")).find(needle) == std::string::npos) continue;
    // Guilds that fail the keyword were skipped before this point, so the offset counts matches:
    // offset 20 with limit 20 returns matches 21 to 40 of the filtered list.
    if (index++ < offset) continue;
    if (static_cast<long long>(page.size()) >= limit) break;
    page.push_back(GuildForWire(guild));
  }
  return wire::Success(std::move(page));
}

// An empty keyword switches the filter off.
Json GuildApi::GetAllGuilds(const ApiCall& call) { return ListPage(call, ""); }

Json GuildApi::Search(const ApiCall& call) {
  const std::string keyword = StringField(call.input, "keyword");
  // Needed because ListPage would take an empty keyword as a request for the whole list.
  if (keyword.empty()) throw ApiError(wire::kBadRequest, "A search needs a keyword");
  return ListPage(call, keyword);
}

Json GuildApi::Create(const ApiCall& call) {
  if (PlayerGuild() != nullptr) throw ApiError(wire::kAlreadyDone, "You are already in a guild");
  const std::string name = CheckedText(call.input, "name", kMaxNameLength, "A guild name");
  std::string description = StringField(call.input, "description");
  // A description that is too long is cut here, whereas a name that is too long is refused.
  if (utf8::Length(description) > kMaxDescriptionLength) description = utf8::Prefix(description, kMaxDescriptionLength);
  for (const Json& guild : Guilds()) {
    if (Lower(guild.value("name", "")) == Lower(name)) throw ApiError(wire::kConflict, "That guild name is taken");
  }
  // Paid after the name has been checked and found free, so a refusal for either costs no gems.
  state_.Spend("gem", kCreatePrice);
  Json guild = Json::object();
  // The counter also numbers join requests and varies the gem packs, so guild numbers can have
  // gaps.
  guild["id"] = "guild-" + std::to_string(++state_.guildCounter);
  guild["name"] = name;
  guild["guildDeclaration"] = description;
  guild["guildIcon"] = "";
  guild["createdAt"] = wire::IsoUtc(call.now);
  guild["type"] = 1;
  guild["level"] = 1;
  guild["exp"] = 0;
  guild["expRequire"] = ExpRequireFor(1);
  guild["maxMember"] = "30";
  guild["members"] = Json::array({NewMember(kMaster, call.now)});
  guild["requests"] = requesters_;
  Guilds().push_back(std::move(guild));
  state_.changed = true;
  // Read back from the list because the local guild was moved into it. The push may also have
  // moved the other guilds in memory, so no reference taken before it may be used.
  return wire::Success(UserGuild(Guilds().back(), call.now));
}

Json GuildApi::Join(const ApiCall& call) {
  if (PlayerGuild() != nullptr) throw ApiError(wire::kAlreadyDone, "You are already in a guild");
  const std::string guildId = StringField(call.input, "guildId");
  Json* target = nullptr;
  for (Json& guild : Guilds()) {
    // With an id, that guild is taken whatever its state, and the checks below give the exact
    // refusal. Without one, the first open guild with room is chosen, which passes both checks by
    // construction.
    if (guildId.empty() ? guild.value("type", 0) == 1 && !IsFull(guild) : guild["id"] == guildId) {
      target = &guild;
      break;
    }
  }
  if (target == nullptr) {
    throw ApiError(wire::kNotFound, guildId.empty() ? "No open guild has room" : "No such guild");
  }
  if (target->value("type", 0) != 1) throw ApiError(wire::kBadRequest, "This guild takes members by request");
  if (IsFull(*target)) throw ApiError(wire::kConflict, "This guild is full");
  (*target)["members"].push_back(NewMember(kMember, call.now));
  state_.changed = true;
  return wire::Success(UserGuild(*target, call.now));
}

// Neither the guild's type nor its room is checked here; room is tested when a leader approves. A
// player can have one pending request per guild, and may ask several guilds at once.
Json GuildApi::SendJoinRequest(const ApiCall& call) {
  if (PlayerGuild() != nullptr) throw ApiError(wire::kAlreadyDone, "You are already in a guild");
  const std::string guildId = StringField(call.input, "guildId");
  for (Json& guild : Guilds()) {
    if (guild["id"] != guildId) continue;
    if (!guild.value("requests", Json()).is_array()) guild["requests"] = Json::array();
    for (const Json& request : guild["requests"]) {
      if (request.value("userId", "") == PlayerId()) throw ApiError(wire::kAlreadyDone, "Your request is pending");
    }
    const Json& profile = state_.player["profile"];
    // The member names must stay as Approve and GetJoinRequests read them. Name, avatar and power
    // are a snapshot taken now, and become the member entry on approval.
    guild["requests"].push_back({{"requestId", "request-" + std::to_string(++state_.guildCounter)},
                                 {"userId", PlayerId()},
                                 {"userDisplayName", profile.value("displayName", "")},
                                 {"userAvatarId", profile.value("avatarId", "")},
                                 {"userPower", state_.player["dataStorage"].value("power", 0)}});
    state_.changed = true;
    return wire::Success(nullptr, "Request sent");
  }
  throw ApiError(wire::kNotFound, "No such guild");
}

Json GuildApi::Leave(const ApiCall&) {
  Json& guild = RequirePlayerGuild();
  // Keeps the guild from being left without a master, as no other endpoint here can appoint one.
  if (RoleOf(PlayerMember(guild)) == kMaster) {
    throw ApiError(wire::kBadRequest, "The master cannot leave; delete the guild instead");
  }
  RemoveMember(guild, PlayerId());
  state_.changed = true;
  return wire::Success(nullptr);
}

Json GuildApi::Delete(const ApiCall&) {
  Json& guild = RequirePlayerGuild();
  if (RoleOf(PlayerMember(guild)) != kMaster) throw ApiError(wire::kBadRequest, "Only the master can delete the guild");
  // A copy, because remove_if moves entries while it compares and would change the id under a
  // reference. After the erase `guild` must not be used.
  const std::string id = guild["id"];
  Json& guilds = Guilds();
  guilds.erase(std::remove_if(guilds.begin(), guilds.end(), [&](const Json& g) { return g["id"] == id; }),
               guilds.end());
  state_.changed = true;
  return wire::Success(nullptr);
}

Json GuildApi::Donate(const ApiCall& call) {
  Json& guild = RequirePlayerGuild();
  Json& own = PlayerMember(guild);
  ResetDailyDonations(own, call.now);
  const int done = own.value("timeDonatedInDay", 0);
  if (done >= kMaxDonatePerDay) throw ApiError(wire::kAlreadyDone, "No donations left today");
  // The first donation of a day is free and the price then grows: the second costs one
  // kDonatePrice, the third two. Spend comes before the entries are written.
  if (done > 0) state_.Spend("gem", static_cast<long long>(done) * kDonatePrice);
  own["timeDonatedInDay"] = done + 1;
  own["lastDonatedTime"] = wire::IsoUtc(call.now);
  own["contributionPoint"] = own.value("contributionPoint", 0) + kDonateExp;
  own["TotalContribution"] = own.value("TotalContribution", 0) + kDonateExp;
  int level = guild.value("level", 1);
  int exp = guild.value("exp", 0) + kDonateExp;
  int require = guild.value("expRequire", ExpRequireFor(level));
  // One donation may pass several levels. With 1600 exp at level 1, 500 are used up for level 2
  // and 1000 more for level 3, leaving 100 of the 1500 needed next. A stored requirement of 0 or
  // less stops the loop instead of giving a level for nothing.
  while (require > 0 && exp >= require) {
    exp -= require;
    require = ExpRequireFor(++level);
  }
  guild["level"] = level;
  guild["exp"] = exp;
  guild["expRequire"] = require;
  state_.changed = true;
  return wire::Success(nullptr);
}

Json GuildApi::ChangeMemberRole(const ApiCall& call) {
  Json& guild = RequirePlayerGuild();
  const std::string targetId = StringField(call.input, "targetUserId");
  const long long newRole = RequireInt(call.input, "newRole", kMaster, kMember);
  if (RoleOf(PlayerMember(guild)) != kMaster) throw ApiError(wire::kBadRequest, "Only the master changes roles");
  Json* target = FindMember(guild, targetId);
  if (target == nullptr) throw ApiError(wire::kNotFound, "No such member");
  if (targetId == PlayerId()) throw ApiError(wire::kBadRequest, "You cannot change your own role");
  const int role = RoleOf(*target);
  // Of the four roles RequireInt lets through, these two moves are the only ones accepted. Master
  // and Officer cannot be handed out, and setting the role a member already has is refused as
  // well.
  const bool promote = role == kMember && newRole == kViceMaster;
  const bool demote = role == kViceMaster && newRole == kMember;
  if (!promote && !demote) throw ApiError(wire::kBadRequest, "A Member becomes ViceMaster, a ViceMaster Member");
  (*target)["role"] = newRole;
  state_.changed = true;
  return wire::Success(nullptr);
}

Json GuildApi::KickMember(const ApiCall& call) {
  Json& guild = RequirePlayerGuild();
  const std::string targetId = StringField(call.input, "targetUserId");
  const int own = RoleOf(PlayerMember(guild));
  Json* target = FindMember(guild, targetId);
  if (target == nullptr) throw ApiError(wire::kNotFound, "No such member");
  const int role = RoleOf(*target);
  // The master may kick anyone but themselves. A vice master or an officer may kick officers and
  // members, but not each other's superiors: the master is out of reach for both, and a vice
  // master falls to the master alone. A plain member kicks nobody.
  if (own == kMember || targetId == PlayerId() || role == kMaster || (role == kViceMaster && own != kMaster)) {
    throw ApiError(wire::kBadRequest, "You cannot kick this member");
  }
  RemoveMember(guild, targetId);
  state_.changed = true;
  return wire::Success(nullptr);
}

Json GuildApi::AttackBot(const ApiCall& call) {
  const long long damages = RequireInt(call.input, "damages", 0, INT32_MAX);
  Json& guild = RequirePlayerGuild();
  Json& own = PlayerMember(guild);
  ResetDailyRaids(own, call.now);
  const int raids = own.value("attackBossTimeInDay", 0);
  if (raids >= kMaxRaidsPerDay) throw ApiError(wire::kBadRequest, "No guild raids left today");
  // GuildBoss runs first so that the first raid of a day hits the refilled boss. Damage beyond the
  // remaining health leaves it at 0.
  Json& config = GuildBoss(guild, call.now)["bossConfig"];
  config["health"] = std::max(0.0, config.value("health", 0.0) - static_cast<double>(damages));
  own["attackBossTimeInDay"] = raids + 1;
  own["lastAttackBossTime"] = wire::IsoUtc(call.now);
  // Counts rewards apart from the daily raids, so unclaimed ones survive midnight. A raid earns
  // its reward whatever damage it did, even 0.
  own["raidRewardsPending"] = own.value("raidRewardsPending", 0) + 1;
  state_.changed = true;
  return wire::Success(true);
}

// Pays all waiting raids at once: three pending give three times the gems and points. The points
// go to the spendable contributionPoint; TotalContribution stays as it was.
Json GuildApi::ClaimGuildBossReward(const ApiCall&) {
  Json& guild = RequirePlayerGuild();
  Json& own = PlayerMember(guild);
  const int pending = own.value("raidRewardsPending", 0);
  if (pending <= 0) throw ApiError(wire::kAlreadyDone, "No guild raid reward to claim");
  const int gems = pending * kRaidRewardGems;
  const int points = pending * kRaidRewardPoints;
  own["raidRewardsPending"] = 0;
  own["contributionPoint"] = own.value("contributionPoint", 0) + points;
  state_.Credit("gem", gems);
  state_.changed = true;
  return wire::Success(Json{{"contributePoint", points}, {"gem", gems}});
}

// Lets roles 0 and 1 through; officers and members are refused.
Json& GuildApi::RequireLeaderGuild() {
  Json& guild = RequirePlayerGuild();
  if (RoleOf(PlayerMember(guild)) > kViceMaster) {
    throw ApiError(wire::kBadRequest, "Only the master and the vice master handle join requests");
  }
  return guild;
}

// Returns the list inside the guild, created if it was missing, so that callers can erase from it
// directly. After this each entry has a userId and a requestId, which the callers index without a
// test.
Json& GuildApi::Requests(Json& guild) {
  Json& requests = guild["requests"];
  if (!requests.is_array()) requests = Json::array();
  // A hand-edited state file cannot make an answer trip over a malformed entry.
  requests.erase(std::remove_if(requests.begin(), requests.end(),
                                [](const Json& r) {
                                  return !r.is_object() || !r.value("userId", Json()).is_string() ||
                                         !r.value("requestId", Json()).is_string();
                                }),
                 requests.end());
  return requests;
}

// Adds the applicant and returns the row for the answer. It throws before changing anything, and
// leaves the request in the list: the caller erases it afterwards, since `request` refers into
// that list.
Json GuildApi::Approve(Json& guild, const Json& request, std::chrono::system_clock::time_point now) {
  if (IsFull(guild)) throw ApiError(wire::kConflict, "This guild is full");
  const std::string userId = request["userId"];
  for (Json& other : Guilds()) {
    // Comparing addresses works because `guild` is itself an element of the same list. The test is
    // needed as the applicant may have entered another guild while this request was pending.
    if (&other != &guild && IsMember(other, userId)) throw ApiError(wire::kConflict, "That player joined another guild");
  }
  Json member = Json::object();
  member["userId"] = userId;
  member["name"] = request.value("userDisplayName", "");
  member["avatarId"] = request.value("userAvatarId", "");
  member["role"] = kMember;
  member["power"] = request.value("userPower", 0);
  member["TotalContribution"] = 0;
  member["contributionPoint"] = 0;
  member["joinedAt"] = wire::IsoUtc(now);
  member["lastOnlineTime"] = nullptr;
  // An applicant who is already a member is not added twice, but the answer and the removal of the
  // request go on as usual.
  if (!IsMember(guild, userId)) guild["members"].push_back(member);
  return MemberRow(member, now);
}

// An empty text means that the field stays as it is, so a description or emblem cannot be blanked
// here. All checks come before the first change, so a refused request leaves the guild untouched.
Json GuildApi::UpdateGuildInfo(const ApiCall& call) {
  Json& guild = RequirePlayerGuild();
  const int role = RoleOf(PlayerMember(guild));
  const std::string name = StringField(call.input, "name");
  const std::string description = StringField(call.input, "description");
  const std::string icon = StringField(call.input, "guildIcon");
  // Tested by presence, not by value, because 0 is a valid type.
  const bool hasType = call.input.is_object() && call.input.contains("type") && !call.input["type"].is_null();
  if ((!name.empty() || !description.empty() || !icon.empty()) && role != kMaster) {
    throw ApiError(wire::kBadRequest, "Only the master edits the guild");
  }
  if (hasType && role > kViceMaster) throw ApiError(wire::kBadRequest, "Only the leaders change the join mode");
  const long long type = hasType ? RequireInt(call.input, "type", 0, 1) : 0;
  // Called for its exception alone; `name` already holds the text.
  if (!name.empty()) CheckedText(call.input, "name", kMaxNameLength, "A guild name");
  if (utf8::Length(description) > kMaxDescriptionLength) {
    throw ApiError(wire::kBadRequest, "A description has at most " + std::to_string(kMaxDescriptionLength) + " characters");
  }
  if (icon.size() > kMaxIconLength) throw ApiError(wire::kBadRequest, "Unknown emblem");
  if (!name.empty()) {
    for (const Json& other : Guilds()) {
      // The player's own guild is left out, so a rename that only changes the capitals is allowed.
      if (&other != &guild && Lower(other.value("name", "")) == Lower(name)) {
        throw ApiError(wire::kConflict, "That guild name is taken");
      }
    }
    state_.Spend("gem", kRenamePrice);  // checked last: a refused rename costs nothing
    guild["name"] = name;
  }
  if (!description.empty()) guild["guildDeclaration"] = description;
  if (!icon.empty()) guild["guildIcon"] = icon;
  if (hasType) guild["type"] = type;
  state_.changed = true;
  return wire::Success(true);
}

Json GuildApi::GetJoinRequests(const ApiCall&) {
  Json& guild = RequireLeaderGuild();
  Json list = Json::array();
  for (const Json& request : Requests(guild)) {
    list.push_back({{"userDisplayName", request.value("userDisplayName", "")},
                    {"userAvatarId", request.value("userAvatarId", "")},
                    {"userPower", request.value("userPower", 0)},
                    {"requestId", request["requestId"]}});
  }
  return wire::Success(std::move(list));
}

Json GuildApi::AcceptJoinRequest(const ApiCall& call) {
  Json& guild = RequireLeaderGuild();
  const std::string requestId = StringField(call.input, "requestId");
  Json& requests = Requests(guild);
  for (auto it = requests.begin(); it != requests.end(); ++it) {
    if ((*it)["requestId"] != requestId) continue;
    // If Approve throws, the request stays pending. On success the row is a value of its own and
    // does not depend on the entry erased next.
    Json row = Approve(guild, *it, call.now);
    requests.erase(it);
    state_.changed = true;
    return wire::Success(Json{{"members", Json::array({std::move(row)})}});
  }
  throw ApiError(wire::kNotFound, "No such join request");
}

Json GuildApi::RejectJoinRequest(const ApiCall& call) {
  Json& guild = RequireLeaderGuild();
  const std::string requestId = StringField(call.input, "requestId");
  Json& requests = Requests(guild);
  for (auto it = requests.begin(); it != requests.end(); ++it) {
    if ((*it)["requestId"] != requestId) continue;
    requests.erase(it);
    state_.changed = true;
    return wire::Success(true);
  }
  throw ApiError(wire::kNotFound, "No such join request");
}

Json GuildApi::ApproveAll(const ApiCall& call) {
  Json& guild = RequireLeaderGuild();
  Json& requests = Requests(guild);
  Json rows = Json::array();
  // As many as there is room for; the rest stay pending.
  while (!requests.empty() && !IsFull(guild)) {
    // The request is erased after Approve has finished reading it. Each approval may fill the last
    // place, so the loop condition tests the room again every time.
    rows.push_back(Approve(guild, requests.front(), call.now));
    requests.erase(requests.begin());
  }
  state_.changed = true;
  return wire::Success(Json{{"members", std::move(rows)}});
}

Json GuildApi::RejectAll(const ApiCall&) {
  Json& guild = RequireLeaderGuild();
  Requests(guild) = Json::array();
  state_.changed = true;
  return wire::Success(true);
}

// Sells one unit of an offer for contribution points. Offer, stock and balance are checked in that
// order before anything is credited.
Json GuildApi::BuyShopItem(const ApiCall& call) {
  Json& guild = RequirePlayerGuild();
  Json& own = PlayerMember(guild);
  const std::string itemId = StringField(call.input, "ItemId");
  const bool daily = BoolField(call.input, "IsDaily");
  const char* list = daily ? "dailyItems" : "weeklyItems";
  const Json offers = state_.fixtures.init.value("config", Json::object()).value("shopGuild", Json::object());
  Json found = nullptr;
  for (const Json& entry : offers.value(list, Json::array())) {
    if (entry.is_object() && entry.value("Id", "") == itemId) {
      found = entry;
      break;
    }
  }
  if (found.is_null() || itemId.empty()) throw ApiError(wire::kNotFound, "Not on sale: " + itemId);
  const Json* offer = &found;
  // Renews the stock first, so that a purchase after midnight or in a new week does not meet the
  // old amounts.
  Json& shop = ShopState(own, call.now);
  Json* left = nullptr;
  for (Json& entry : shop[list]) {
    if (entry.value("itemId", "") == itemId) left = &entry;
  }
  if (left == nullptr || left->value("amountToBuyLeft", 0) <= 0) {
    throw ApiError(wire::kAlreadyDone, "Sold out until the next refresh");
  }
  const long long price = offer->value("price", 0LL);
  const long long points = own.value("contributionPoint", 0LL);
  if (points < price) throw ApiError(wire::kNotEnough, "Not enough contribution points");
  const Json item = offer->value("Item", Json::object());
  const long long amount = std::max(0LL, item.value("amount", 0LL));
  long long gems = 0;
  if (itemId == kRandomGemPack) {
    // Between half and all of the pack's amount, the same for the same purchase count.
    const long long low = amount / 2;
    // For an amount of 100, low is 50 and the remainder by 51 adds 0 to 50. With the counter at 0
    // that is 13 % 51 = 13, so 63 gems; at 1 it is 7932 % 51 = 27, so 77.
    gems = low + (amount > low ? (state_.guildCounter * 7919 + 13) % (amount - low + 1) : 0);
    // Moves the counter on so that the next pack can give a different amount.
    ++state_.guildCounter;
    state_.Credit("gem", gems);
  } else if (item.value("type", -1) == 0) {
    const std::string currency = item.value("configId", "");
    if (currency == "coin" || currency == "gem" || currency == "meat" || currency == "hammer") {
      state_.Credit(currency, amount);
    }
  } else if (item.value("type", -1) == 3) {
    // The position is the mode number handed to DungeonApi::Mode, so the order must not change.
    const char* towers[] = {"weekly_treasure_tower_ticket", "weekly_forge_tower_ticket", "weekly_creepy_tower_ticket"};
    for (std::size_t i = 0; i < 3; ++i) {
      if (itemId != towers[i]) continue;
      // A new player has no tower modes yet: they are made here, as the client makes its own.
      Json& mode = DungeonApi(state_).Mode(static_cast<int>(i), call.now);
      mode["numberTicket"] = mode.value("numberTicket", 0LL) + amount;
    }
  }
  (*left)["amountToBuyLeft"] = left->value("amountToBuyLeft", 0) - 1;
  // Spending lowers the balance but leaves TotalContribution alone.
  own["contributionPoint"] = points - price;
  state_.changed = true;
  Json answer = Json::object();
  answer["code"] = wire::kSuccess;
  answer["message"] = "ok";
  answer["contributionPoint"] = own["contributionPoint"];
  // `shop` refers to the stored entry, so the answer already shows the reduced stock.
  answer["shopGuild"] = shop;
  answer["currencies"] = state_.Currencies();
  answer["rewardGemPack"] = gems;
  return wire::Success(std::move(answer));
}

}  // namespace pallowin::devserver
