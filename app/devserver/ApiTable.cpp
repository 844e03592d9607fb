/*
 * Builds the request table from the client's JSON and answers lookups in it. FromJson checks each
 * entry, resolves its type to a number, its method to "GET" or "POST" and its path to a normalised
 * form under the root's prefix. Find and HasPath then compare plain strings, so they rely on
 * callers passing paths in that same form.
 */
#include "devserver/ApiTable.h"

#include "devserver/DevServer.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace pallowin::devserver {
namespace {

// The numbers have gaps (28 is followed by 30, 38 by 50), so lookups compare the stored number and
// never use it as an index. FromJson also matches the names, ignoring case.
constexpr std::pair<int, const char*> kKinds[] = {
    {0, "None"}, {1, "TelegramLogin"}, {2, "GetUserData"}, {3, "GuildAcceptInvitation"},
    {4, "GuildAcceptJoinRequest"}, {5, "GuildAttackBot"}, {6, "GuildBuyShopItem"}, {7, "GuildChangeMemberRole"},
    {8, "GuildClaimGuildBossReward"}, {9, "GuildCreate"}, {10, "GuildDelete"}, {11, "GuildDonateGuild"},
    {12, "GuildGetInviteRequests"}, {13, "GuildGetJoinRequests"}, {14, "GuildGetJoinRequestsByUserId"},
    {15, "GuildGetUserGuild"}, {16, "GuildInviteMember"}, {17, "GuildKickMember"}, {18, "GuildRejectInvitation"},
    {19, "GuildRejectJoinRequest"}, {20, "GuildSearch"}, {21, "GuildSendRequestJoinGuild"},
    {22, "GuildTransferMaster"}, {23, "GuildUpdateGuildInfo"}, {24, "GuildGetAllGuilds"}, {25, "GuildLeave"},
    {26, "JoinGuild"}, {27, "GuildApproveAll"}, {28, "GuildRejectAll"}, {30, "EquipmentDisintegration"},
    {31, "EquipmentQuickEquip"}, {32, "EquipmentUpgradeAll"}, {33, "ShopGetInfo"}, {34, "ShopBuyPack"},
    {35, "ShopBuyGem"}, {36, "ShopOpenChest"}, {37, "ShopChooseItem"}, {38, "EquipmentDisintegrationMultiple"},
    {50, "JourneyStart"}, {51, "AddReward"}, {52, "EndJourney"}, {53, "FlipCardEvent"}, {54, "SlotMachineEvent"},
    {55, "NormalEvent"}, {70, "SweepJourney"}, {80, "GetEvent"}, {81, "ClaimEventReward"}, {86, "GetLeaderBoard"},
    {100, "EncryptToken"}, {101, "GetWalletInfo"}, {102, "ConnectWallet"}, {103, "DisconnectWallet"},
    {104, "GetWebUrlMint"}, {120, "UserUpdateDisplayName"}, {121, "UserUpdateAvatar"},
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter: std::tolower is undefined for negative values, which a plain char
           // can hold.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The path part of an address such as "http://host:8080/prefix" ("prefix"), "" when it has none.
std::string RootPath(std::string_view root) {
  const auto scheme = root.find("://");
  if (scheme == std::string_view::npos) return "";
  const auto slash = root.find('/', scheme + 3);
  if (slash == std::string_view::npos) return "";
  return NormalisePath(root.substr(slash));
}

}  // namespace

// Strips repeated slashes at both ends too: "//a/b/" gives "a/b", "/a/b?x=1" gives "a/b" and "/"
// gives "".
std::string NormalisePath(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  const auto query = path.find('?');
  if (query != std::string_view::npos) path = path.substr(0, query);
  return std::string(path);
}

std::string ApiTable::KindName(int kind) {
  for (const auto& [number, name] : kKinds) {
    if (number == kind) return name;
  }
  return "";
}

ApiTable ApiTable::FromJson(const wire::Json& doc, const std::string& where) {
  // Always throws, so the code after a failed check never runs and may rely on what was checked.
  auto fail = [&](const std::string& what) { throw DevServerError(where + ": " + what); };
  if (!doc.is_object()) fail("must be a JSON object");
  const auto list = doc.find("apiConfigs");
  if (list == doc.end() || !list->is_array()) fail("missing the \"apiConfigs\" list");
  std::string prefix;
  // The root is optional: when it is missing or not text, the prefix stays empty and paths are
  // used as they are.
  if (auto root = doc.find("apiRoot"); root != doc.end() && root->is_string()) {
    prefix = RootPath(root->get<std::string>());
  }

  ApiTable table;
  for (const auto& item : *list) {
    if (!item.is_object()) fail("every entry of \"apiConfigs\" must be an object");
    Entry entry;
    const auto type = item.find("apiType");
    if (type == item.end()) fail("an entry has no \"apiType\"");
    // A number is taken as it stands, without a lookup in kKinds; only names are resolved there.
    if (type->is_number_integer()) {
      entry.kind = type->get<int>();
    } else if (type->is_string()) {
      const auto name = type->get<std::string>();
      const auto* found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                       [&](const auto& k) { return EqualsIgnoreCase(k.second, name); });
      if (found == std::end(kKinds)) fail("unknown apiType \"" + name + "\"");
      entry.kind = found->first;
    } else {
      fail("\"apiType\" must be a number or a member name");
    }
    const auto method = item.find("apiMethod");
    // A missing or null method means GET.
    if (method == item.end() || method->is_null()) {
      entry.method = "GET";
    } else if (method->is_number_integer()) {
      const int m = method->get<int>();
      if (m != 0 && m != 1) fail("\"apiMethod\" must be 0 (GET) or 1 (POST)");
      entry.method = m == 0 ? "GET" : "POST";
    } else if (method->is_string() && (EqualsIgnoreCase(method->get<std::string>(), "GET") ||
                                       EqualsIgnoreCase(method->get<std::string>(), "POST"))) {
      // Stored in upper case whatever the spelling, because Find compares methods exactly: "post"
      // becomes "POST".
      entry.method = EqualsIgnoreCase(method->get<std::string>(), "GET") ? "GET" : "POST";
    } else {
      fail("\"apiMethod\" must be GET or POST");
    }
    const auto path = item.find("apiPath");
    if (path == item.end() || !path->is_string() || path->get<std::string>().empty()) {
      fail("an entry has no \"apiPath\"");
    }
    const std::string relative = NormalisePath(path->get<std::string>());
    // Neither part has a slash at the join, so exactly one goes between: root path "prefix" and
    // "/a/b" give "prefix/a/b".
    entry.path = prefix.empty() ? relative : prefix + "/" + relative;
    table.entries_.push_back(std::move(entry));
  }
  return table;
}

std::optional<int> ApiTable::Find(std::string_view method, std::string_view path) const {
  for (const auto& entry : entries_) {
    // An exact match, so a path with a leading slash or a query finds nothing; run it through
    // NormalisePath first.
    if (entry.method == method && entry.path == path) return entry.kind;
  }
  return std::nullopt;
}

// After Find returns nothing, true here means that the path is known and only the method is wrong.
bool ApiTable::HasPath(std::string_view path) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.path == path; });
}

}  // namespace pallowin::devserver
