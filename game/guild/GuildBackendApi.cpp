/*
 * Runs the guild requests against the server and turns the replies into plain results for the
 * screens. Apart from the boss attack, requests go through Send, which yields an envelope even
 * when sending fails; the operations then test it and parse its payload into records, lists or a
 * bare success. The parser and the shop reloader live in one static state. A purchase also updates
 * the local wallet, tickets and inventory and reloads an open shop, in that order. The boss attack
 * uses DBHandler's callbacks instead and waits until one of them has answered.
 */
#include "guild/GuildBackendApi.h"

#include <exception>
#include <memory>

#include "backend/Api/ApiExt.h"
#include "backend/DB/DBHandler.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/core/StaticRegistry.h"
#include "engine/json/JsonValue.h"
#include "engine/log/Debug.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Parsers/JsonParser.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"
#include "items/Shop/ShopPanel.h"
#include "items/Shop/ShopPostPacer.h"

namespace OrvaneTeam {
namespace {

using Reply = ApiResponseData<engine::json::Value>;
constexpr const char* kJson = "application/json";

// What outlives a single request: the parser shared by the operations and the reload action set
// through SetShopReloader.
struct State {
  JsonParser parser;
  std::function<engine::Task<void>()> shopReloader;
};
State& GetState() {
  static State state;
  return state;
}
// The hook replaces the whole state, so a shop reloader registered earlier is gone afterwards and
// has to be set again.
const engine::StaticResetHook kResetHook{[] { GetState() = State{}; }};

// One request: built from the table, sent, and answered as an envelope. An error raised while sending is
// logged and becomes a failed envelope, so no caller is left waiting with a disabled button. A POST waits out the
// client's interval between two of its kind first, so a deliberate retry right after an answer reaches the server
// instead of being refused on the device.
engine::Task<Reply> Send(ApiTypes type, std::optional<std::string> body,
                         std::vector<std::pair<std::string, std::string>> query = {}) {
  ApiRequestData request = ApiExt::CreateApiRequest(type, std::move(body), kJson);
  for (auto& [key, value] : query) request.parameters.Add(key, std::move(value));
  if (request.configData.apiMethod == ApiMethods::POST) co_await ShopPostPacer::WaitTurn(type);
  try {
    co_return co_await ApiExt::SendRequest<engine::json::Value>(request);
  } catch (const engine::OperationCanceledException&) {
    // Kept ahead of the general handlers: the catch-all below would otherwise turn a cancellation
    // into an ordinary failed reply, and the caller would carry on.
    throw;
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string("GuildBackendApi: sending failed: ") + error.what());
  } catch (...) {
    engine::Debug::LogError("GuildBackendApi: sending failed");
  }
  // Only the message is filled in. GetUrlWebMint depends on the untouched code and data to tell
  // this envelope from a reply that did arrive.
  Reply failed;
  failed.message = GuildBackendApi::kNoMessageText;
  co_return failed;
}

// The server's message in the message box, in front; never an empty box.
void ShowFailure(const Reply& reply) {
  // The conditional yields a temporary string in both cases, and binding it to the const reference
  // keeps it alive until the function ends.
  const std::string& message = reply.message.empty() ? std::string(GuildBackendApi::kNoMessageText) : reply.message;
  // When the box cannot be opened, the message still reaches the log.
  if (!ShowMessagePanel::Open(message)) engine::Debug::LogWarning("GuildBackendApi: " + message);
}

// The payload through the shared parser; false when the data does not read as T.
template <class T>
bool ParseData(const Reply& reply, T& out) {
  // The payload is already a JSON value, but the parser reads text, so it is written out and
  // parsed again. The type of `out` selects what is read; a pointer or optional lets the caller
  // see that no record came.
  return GuildBackendApi::_jsonParser().TryParse(engine::json::Dump(reply.data), out);
}

// The flag tells whether the server accepted the request, and the pointer whether a record came
// with it. Callers must test both: an accepted request can still carry a null guild.
engine::Task<GuildBackendApi::UserGuildResult> UserGuildOperation(ApiTypes type, std::optional<std::string> body) {
  const Reply reply = co_await Send(type, std::move(body));
  if (!ApiExt::IsSuccess(reply)) {
    ShowFailure(reply);
    co_return GuildBackendApi::UserGuildResult{false, nullptr};
  }
  std::shared_ptr<UserGuilData> guild;
  ParseData(reply, guild);  // unreadable data: success without a record
  co_return GuildBackendApi::UserGuildResult{true, std::move(guild)};
}

// A request whose only result is success; a refusal shows the server's message.
engine::Task<bool> PlainOperation(ApiTypes type, std::optional<std::string> body) {
  const Reply reply = co_await Send(type, std::move(body));
  if (ApiExt::IsSuccess(reply)) co_return true;
  ShowFailure(reply);
  co_return false;
}

// Unlike the other helpers, this one shows no message on a refusal; the caller only gets false.
// The list is shared, so it stays alive during the wait and keeps its old rows until the answer
// arrives.
engine::Task<bool> ListOperation(ApiTypes type, GuildBackendApi::GuildList listGuilds,
                                 std::vector<std::pair<std::string, std::string>> query) {
  const Reply reply = co_await Send(type, std::nullopt, std::move(query));
  if (listGuilds) listGuilds->clear();
  if (!ApiExt::IsSuccess(reply)) co_return false;
  // Parsed into a local vector first, so a payload that does not read leaves the caller's list
  // empty rather than partly filled.
  std::vector<GuildJsonData> guilds;
  if (!ParseData(reply, guilds)) co_return false;
  if (listGuilds) listGuilds->insert(listGuilds->end(), guilds.begin(), guilds.end());
  co_return true;
}

// Used by the requests that admit applicants. (true, none) means that the server accepted but sent
// no readable member list, so an absent list must not be taken for a refusal.
engine::Task<GuildBackendApi::MembersResult> MembersOperation(ApiTypes type, std::optional<std::string> body) {
  const Reply reply = co_await Send(type, std::move(body));
  if (!ApiExt::IsSuccess(reply)) {
    ShowFailure(reply);
    co_return GuildBackendApi::MembersResult{false, std::nullopt};
  }
  std::optional<GuildApproveResponse> approved;
  ParseData(reply, approved);
  if (!approved) co_return GuildBackendApi::MembersResult{true, std::nullopt};
  co_return GuildBackendApi::MembersResult{true, std::move(approved->members)};
}

}  // namespace

JsonParser& GuildBackendApi::_jsonParser() { return GetState().parser; }

// Passing an empty function removes the reloader, and purchases made with the shop open go back to
// logging the warning.
void GuildBackendApi::SetShopReloader(std::function<engine::Task<void>()> reloader) {
  GetState().shopReloader = std::move(reloader);
}

engine::Task<GuildBackendApi::UserGuildResult> GuildBackendApi::GuildGetUserGuild() {
  return UserGuildOperation(ApiTypes::GuildGetUserGuild, std::nullopt);
}

engine::Task<bool> GuildBackendApi::GuildGetAllGuilds(GuildList listGuilds, int limit, int offset) {
  return ListOperation(ApiTypes::GuildGetAllGuilds, std::move(listGuilds),
                       {{"limit", std::to_string(limit)}, {"offset", std::to_string(offset)}});
}

engine::Task<bool> GuildBackendApi::GuildSearch(GuildList listGuilds, std::string keyword, int limit, int offset) {
  return ListOperation(ApiTypes::GuildSearch, std::move(listGuilds),
                       {{"keyword", std::move(keyword)},
                        {"limit", std::to_string(limit)},
                        {"offset", std::to_string(offset)}});
}

engine::Task<GuildBackendApi::UserGuildResult> GuildBackendApi::GuildCreate(std::string name,
                                                                            std::string description) {
  return UserGuildOperation(ApiTypes::GuildCreate,
                            ApiExt::WriteBody(CreatGuildRequest{std::move(name), std::move(description)}));
}

engine::Task<GuildBackendApi::UserGuildResult> GuildBackendApi::JoinGuild(std::string guildId) {
  return UserGuildOperation(ApiTypes::JoinGuild, ApiExt::WriteBody(SendJoinClanRequest{std::move(guildId)}));
}

engine::Task<GuildBackendApi::UserGuildResult> GuildBackendApi::AutoJoinGuild() { return JoinGuild(""); }

engine::Task<bool> GuildBackendApi::GuildSendRequestJoinGuild(std::string guildId) {
  return PlainOperation(ApiTypes::GuildSendRequestJoinGuild,
                        ApiExt::WriteBody(SendJoinClanRequest{std::move(guildId)}));
}

engine::Task<bool> GuildBackendApi::GuildLeave() { return PlainOperation(ApiTypes::GuildLeave, std::nullopt); }

engine::Task<bool> GuildBackendApi::GuildDelete() { return PlainOperation(ApiTypes::GuildDelete, std::nullopt); }

engine::Task<bool> GuildBackendApi::GuildDonateGuild() {
  return PlainOperation(ApiTypes::GuildDonateGuild, std::nullopt);
}

engine::Task<bool> GuildBackendApi::GuildUpdateGuildInfo(std::string name, std::string description,
                                                         std::string guildIcon, std::optional<int32_t> type) {
  // The request record takes the type before the icon, while this method's parameters have them
  // the other way round.
  return PlainOperation(
      ApiTypes::GuildUpdateGuildInfo,
      ApiExt::WriteBody(GuildUpdateInfoRequest{std::move(name), std::move(description), type, std::move(guildIcon)}));
}

engine::Task<bool> GuildBackendApi::GuildChangeMemberRole(std::string targetUserId, int newRole) {
  return PlainOperation(ApiTypes::GuildChangeMemberRole,
                        ApiExt::WriteBody(ChangeMemberRoleRequest{std::move(targetUserId), newRole}));
}

engine::Task<bool> GuildBackendApi::GuildKickMember(std::string targetUserId) {
  return PlainOperation(ApiTypes::GuildKickMember, ApiExt::WriteBody(KickMemberRequest{std::move(targetUserId)}));
}

// Follows the same convention as the member operations: a refusal shows its message and gives
// (false, none), while an accepted reply without readable data gives (true, none).
engine::Task<std::pair<bool, std::optional<std::vector<OtherUserProfile>>>> GuildBackendApi::GuildGetJoinRequests() {
  const Reply reply = co_await Send(ApiTypes::GuildGetJoinRequests, std::nullopt);
  if (!ApiExt::IsSuccess(reply)) {
    ShowFailure(reply);
    co_return std::pair{false, std::optional<std::vector<OtherUserProfile>>()};
  }
  std::optional<std::vector<OtherUserProfile>> requests;
  ParseData(reply, requests);
  co_return std::pair{true, std::move(requests)};
}

engine::Task<GuildBackendApi::MembersResult> GuildBackendApi::GuildAcceptJoinRequest(std::string requestId) {
  return MembersOperation(ApiTypes::GuildAcceptJoinRequest,
                          ApiExt::WriteBody(SelectApplicationRequest{std::move(requestId)}));
}

engine::Task<bool> GuildBackendApi::GuildRejectJoinRequest(std::string requestId) {
  return PlainOperation(ApiTypes::GuildRejectJoinRequest,
                        ApiExt::WriteBody(SelectApplicationRequest{std::move(requestId)}));
}

engine::Task<GuildBackendApi::MembersResult> GuildBackendApi::GuildApproveAll() {
  return MembersOperation(ApiTypes::GuildApproveAll, std::nullopt);
}

engine::Task<bool> GuildBackendApi::GuildRejectAll() {
  return PlainOperation(ApiTypes::GuildRejectAll, std::nullopt);
}

// Completes a purchase in stages: the server's answer, the balances, the ticket, the inventory and
// then the shop screen. The result is returned only after the loads, so the caller's wait covers
// them too.
engine::Task<GuildBackendApi::BuyResult> GuildBackendApi::GuildBuyShopItem(std::string itemId, bool isDaily) {
  const BuyResult failure{ShopGuild{}, -1, 0};
  // itemId is copied into the request, not moved, because BoughtPackHandle needs it after the
  // answer.
  const Reply reply =
      co_await Send(ApiTypes::GuildBuyShopItem, ApiExt::WriteBody(BuyItemGuildRequest{itemId, isDaily}));
  if (!ApiExt::IsSuccess(reply)) {
    ShowFailure(reply);
    co_return failure;
  }
  std::optional<BuyItemGuildRespone> bought;
  if (!ParseData(reply, bought) || !bought) co_return failure;

  // The balances are the server's as of this answer: adopted now, before the loads below give other answers
  // (a spend or a credit that lands meanwhile) the time to change the wallet, which the stale copy would undo.
  auto* loader = Tessmor::UserDataLoader::GetInstance();
  if (loader != nullptr) loader->AssignCurrencyData(bought->currencies);
  BoughtPackHandle(itemId);
  if (loader != nullptr) {
    // Awaited before the shop reload below, so that the screen is not rebuilt while the inventory
    // load is still running.
    co_await Tessmor::UserDataLoader::WaitForCoroutine(*loader, loader->LoadInventoryData(nullptr));
  }
  HUDSystem* hud = HUDSystem::Existing();
  // The reload matters only to a shop that is the active panel; without a HUD or with another
  // panel open it is skipped and the purchase still counts.
  if (hud != nullptr && hud->GetActivePanel<ShopPanel>() != nullptr) {
    if (auto& reload = GetState().shopReloader) {
      co_await reload();
    } else {
      engine::Debug::LogWarning("GuildBackendApi: the shop screen has no ResetDataAndUI yet; not reloaded");
    }
  }
  // The shop record is moved out here at the very end, when nothing else reads `bought`.
  co_return BuyResult{std::move(bought->shopGuild), bought->contributionPoint, bought->rewardGemPack};
}

// Ids are compared whole, and one that matches none of the three leaves the player data alone. For
// example, "weekly_forge_tower_ticket" adds one ticket to the Forge mode.
void GuildBackendApi::BoughtPackHandle(const std::string& itemId) {
  std::optional<DungeonType> dungeon;
  if (itemId == "weekly_treasure_tower_ticket") dungeon = DungeonType::Treasure;
  if (itemId == "weekly_forge_tower_ticket") dungeon = DungeonType::Forge;
  if (itemId == "weekly_creepy_tower_ticket") dungeon = DungeonType::Creepy;
  // Without loaded player data there is nothing to credit locally, so the call ends quietly.
  if (!dungeon || !PlayerData::storageData) return;
  auto& state = *PlayerData::storageData;
  // A player without a dungeon record gets one here, since the ticket needs somewhere to be
  // stored.
  if (!state.dungeon) state.dungeon = std::make_shared<PlayerDungeon>();
  state.dungeon->GetMode(*dungeon).EarnTicket(1);
}

engine::Task<std::optional<GuildBossClaimRewardData>> GuildBackendApi::GuildClaimGuildBossReward() {
  const Reply reply = co_await Send(ApiTypes::GuildClaimGuildBossReward, std::nullopt);
  engine::Debug::Log("Response claim reward: " + engine::json::Dump(reply.data));
  if (!ApiExt::IsSuccess(reply)) {
    ShowFailure(reply);  // nothing to claim, or no answer: the player is told, not left tapping
    co_return std::nullopt;
  }
  GuildBossClaimRewardData reward;
  if (!ParseData(reply, reward)) co_return std::nullopt;
  co_return reward;
}

// Turns a callback request into an awaitable one: the callbacks fill a small shared record, and
// the coroutine sleeps until that record is marked done.
engine::Task<bool> GuildBackendApi::AttackGuildBoss(int32_t damages) {
  DBHandler* db = DBHandler::GetInstance();
  if (db == nullptr) {
    engine::Debug::LogError("Attack fail: no server client");
    co_return false;
  }
  struct Answer {
    bool done = false;
    bool accepted = false;
  };
  // Owned jointly by the coroutine and both callbacks, so a late callback still writes to a live
  // record even if the coroutine has already been destroyed.
  auto answer = std::make_shared<Answer>();
  // The damage is passed as text for the path's {0} placeholder; the body is just an empty JSON
  // object.
  db->Post(
      DBHandler::ConfigAPI(API_GUILD_ATTACK_BOT, std::to_string(damages), ""), std::string("{}"),
      [answer](const std::string& body) {
        engine::Debug::Log("Attack bot API CALLBACK: " + body);
        AttackGuildBossCallback reply;
        // The code is looked at only if the body parsed, so an unreadable answer counts as not
        // accepted.
        answer->accepted = _jsonParser().TryParse(body, reply) && reply.code == DBHandler::CODE_SUCCESS;
        engine::Debug::Log(answer->accepted ? "Send attack to back end success!" : "Attack fail!!!!");
        // Set last, because the wait below ends on this flag and the result is read right after
        // it.
        answer->done = true;
      },
      [answer](const std::string& error) {
        engine::Debug::LogError("Attack fail: " + error);
        // `accepted` keeps its initial false, so a transport error and a refusal look the same to
        // the caller.
        answer->done = true;
      });
  co_await engine::WaitUntil([answer] { return answer->done; });
  co_return answer->accepted;
}

engine::Task<std::optional<std::string>> GuildBackendApi::GetUrlWebMint() {
  const Reply reply = co_await Send(ApiTypes::GetWebUrlMint, std::nullopt);
  // No envelope at all (the transfer failed): none, so the caller keeps the address it had.
  if (reply.code == 0 && reply.data.IsNull()) co_return std::nullopt;
  if (reply.data.IsNull()) {
    std::optional<std::string> none(std::in_place);  // a reply without an address: the empty text
    co_return none;
  }
  // A string is returned as it is, since Dump would put JSON quotes around it: data "abc" gives
  // abc, while an object gives its JSON text.
  if (reply.data.IsString()) co_return std::string(reply.data.StringValue());
  co_return engine::json::Dump(reply.data);
}

}  // namespace OrvaneTeam
