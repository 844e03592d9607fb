/*
 * Runs the GuildBackendApi coroutines against a fake transport and checks three things: the
 * request that goes out, the result handed back, and the text the player sees in the message box.
 * Each test scripts replies by path, passes a call to Run, which steps the engine until the task
 * completes, and then reads the fake's request record and the box. The service, the player data
 * and the HUD are shared global state that the fixture builds anew for each test. The client holds
 * back a second POST of one kind that follows within 0.5 s, so tests that repeat a kind move the
 * wall clock first.
 */
#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <stdexcept>
#include <string>

#include "backend/Api/ApiExt.h"
#include "backend/DB/DBHandler.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/core/GameObject.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/IWebTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Data/PlayerResourceExts.h"
#include "guild/GuildBackendApi.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

using namespace OrvaneTeam;

namespace {

// The member limit is sent as text, and the record keeps it as text.
constexpr const char* kGuildReply =
    R"({"code":20000,"message":"","data":{"guild":{"id":"g1","name":"Owls","maxMember":"30"},)"
    R"("members":[{"userId":"u1","role":0}],"memberData":{"userId":"u1","role":0}}})";

class GuildBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    // The service takes its paths and root from this table, so the root has to be set before a
    // request is sent. Tests compare full addresses against the same root.
    auto table = ApiConfigs::LoadFromContent();
    table->SetApiRoot("https://game.example");
    engine::GameObject::Create("Backend")->AddComponent<BackendApiService>(table);
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    RegisterUiShellTemplates();
    hud = CreateHud();
    h.RunFrames(1);
  }

  // Steps the engine for at most 2 simulated seconds. The task is taken by value and so stays
  // alive here until its result is read. The completion check cannot be an ASSERT, since those
  // need a function that returns void.
  template <class T>
  T Run(engine::Task<T> task) {
    task.Start();
    h.RunUntil([&] { return task.IsCompleted(); }, 2.0);
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
  }
  // Looks the path up in the service's own table, so expected addresses and scripted replies
  // follow the configuration instead of repeating it.
  std::string Path(ApiTypes type) { return ApiExt::Service()->_apiConfigs->Find(type)->apiPath; }
  // The message box's text while it is open, "" when it is closed.
  std::string Shown() {
    // There may be no panel instance yet, which counts as closed, like an inactive one.
    auto* box = ShowMessagePanel::Instance.get();
    return box && box->gameObject().activeSelf() ? box->txtMessage->text() : "";
  }
  // Called between cases so that text left by one failure cannot pass for the next one's.
  void CloseBox() {
    hud->Hide<ShowMessagePanel>();
    h.RunFrames(1);
  }

  // The harness comes before the transport because members are built in order, and the fake is
  // installed into a running engine.
  engine::testing::Harness h;
  std::shared_ptr<engine::FakeTransport> fake = engine::FakeTransport::Install();
  HUDSystem* hud = nullptr;
};

TEST_F(GuildBackend, EachOperationSendsItsKindBodyAndQuery) {
  // One reply with success and null data serves the whole table; only the outgoing requests matter
  // here, so the results of Run are ignored.
  fake->RespondAlways("", 200, R"({"code":20000,"data":null})");
  struct Case {
    std::function<engine::Task<bool>()> call;
    ApiTypes type;
    const char* method;
    const char* body;   // "" for none
    const char* query;  // "" for none
  };
  auto list = std::make_shared<std::vector<GuildJsonData>>();
  // Turns an operation with any result type into a Task of bool so that it fits the table. The
  // task is a by-value parameter, which lives in the coroutine frame across the suspension, and
  // the lambda captures nothing that could go out of scope.
  auto drop = [](auto task) -> engine::Task<bool> {
    co_await task;
    co_return true;
  };
  // Bodies are compared as exact text, so member order and letter case count: the shop kind sends
  // ItemId and IsDaily with capitals. In the update case the arguments end with icon and then
  // type, while the body has type before guildIcon, and a missing type is written as null. The
  // search text "o w" is sent as "o+w".
  const Case cases[] = {
      {[&] { return drop(GuildBackendApi::GuildGetUserGuild()); }, ApiTypes::GuildGetUserGuild, "GET", "", ""},
      {[&] { return GuildBackendApi::GuildGetAllGuilds(list, 20, 0); }, ApiTypes::GuildGetAllGuilds, "GET", "",
       "?limit=20&offset=0"},
      {[&] { return GuildBackendApi::GuildSearch(list, "o w", 20, 0); }, ApiTypes::GuildSearch, "GET", "",
       "?keyword=o+w&limit=20&offset=0"},
      {[&] { return drop(GuildBackendApi::GuildCreate("Owls", "des")); }, ApiTypes::GuildCreate, "POST",
       R"({"name":"Owls","description":"des"})", ""},
      {[&] { return drop(GuildBackendApi::JoinGuild("g1")); }, ApiTypes::JoinGuild, "POST", R"({"guildId":"g1"})", ""},
      {[&] { return GuildBackendApi::GuildSendRequestJoinGuild("g2"); }, ApiTypes::GuildSendRequestJoinGuild, "POST",
       R"({"guildId":"g2"})", ""},
      {[&] { return GuildBackendApi::GuildLeave(); }, ApiTypes::GuildLeave, "POST", "", ""},
      {[&] { return GuildBackendApi::GuildDelete(); }, ApiTypes::GuildDelete, "POST", "", ""},
      {[&] { return GuildBackendApi::GuildDonateGuild(); }, ApiTypes::GuildDonateGuild, "POST", "", ""},
      {[&] { return GuildBackendApi::GuildUpdateGuildInfo("", "", "Emblem3", std::nullopt); },
       ApiTypes::GuildUpdateGuildInfo, "POST", R"({"name":"","description":"","type":null,"guildIcon":"Emblem3"})", ""},
      {[&] { return GuildBackendApi::GuildChangeMemberRole("u2", 1); }, ApiTypes::GuildChangeMemberRole, "POST",
       R"({"targetUserId":"u2","newRole":1})", ""},
      {[&] { return GuildBackendApi::GuildKickMember("u3"); }, ApiTypes::GuildKickMember, "POST",
       R"({"targetUserId":"u3"})", ""},
      {[&] { return drop(GuildBackendApi::GuildGetJoinRequests()); }, ApiTypes::GuildGetJoinRequests, "GET", "", ""},
      {[&] { return drop(GuildBackendApi::GuildAcceptJoinRequest("r1")); }, ApiTypes::GuildAcceptJoinRequest, "POST",
       R"({"requestId":"r1"})", ""},
      {[&] { return GuildBackendApi::GuildRejectJoinRequest("r2"); }, ApiTypes::GuildRejectJoinRequest, "POST",
       R"({"requestId":"r2"})", ""},
      {[&] { return drop(GuildBackendApi::GuildApproveAll()); }, ApiTypes::GuildApproveAll, "POST", "", ""},
      {[&] { return GuildBackendApi::GuildRejectAll(); }, ApiTypes::GuildRejectAll, "POST", "", ""},
      {[&] { return drop(GuildBackendApi::GuildBuyShopItem("d1", true)); }, ApiTypes::GuildBuyShopItem, "POST",
       R"({"ItemId":"d1","IsDaily":true})", ""},
      {[&] { return drop(GuildBackendApi::GetUrlWebMint()); }, ApiTypes::GetWebUrlMint, "GET", "", ""},
  };
  for (const auto& c : cases) {
    Run(c.call());
    // The last request is still the operation's own even for the shop purchase, so a purchase
    // reply with null data starts no inventory reload.
    const auto& sent = fake->last();
    EXPECT_EQ(sent.url(), "https://game.example" + Path(c.type) + c.query) << engine::EnumToString(c.type);
    EXPECT_EQ(sent.method(), c.method) << engine::EnumToString(c.type);
    // An empty expected body means that the body is not compared at all.
    if (*c.body) EXPECT_EQ(sent.body(), c.body) << engine::EnumToString(c.type);
  }
  // Auto join is the join kind with an empty id.
  h.AdvanceWallClock(engine::TimeSpan::FromSeconds(1));
  Run(GuildBackendApi::AutoJoinGuild());
  EXPECT_EQ(fake->last().url(), "https://game.example" + Path(ApiTypes::JoinGuild));
  EXPECT_EQ(fake->last().body(), R"({"guildId":""})");
}

TEST_F(GuildBackend, ARefusalShowsTheServerMessageAndAFailedListLoadShowsNothing) {
  fake->RespondAlways("", 200, R"({"code":40004,"message":"No such guild","data":null})");
  // A code other than 20000 is a refusal even though the HTTP status is 200. The pair then holds
  // false and no guild.
  const auto [joined, guild] = Run(GuildBackendApi::JoinGuild("gx"));
  EXPECT_FALSE(joined);
  EXPECT_FALSE(guild);
  EXPECT_EQ(Shown(), "No such guild");
  CloseBox();

  auto list = std::make_shared<std::vector<GuildJsonData>>();
  // The same refusal on a list load gives false but leaves the box closed.
  EXPECT_FALSE(Run(GuildBackendApi::GuildGetAllGuilds(list, 20, 0)));
  EXPECT_EQ(Shown(), "");

  // Every request the player sends is told when refused, the paid ones and the claim included.
  std::vector<std::pair<const char*, std::function<engine::Task<bool>()>>> requests = {
      {"delete", [] { return GuildBackendApi::GuildDelete(); }},
      {"donate", [] { return GuildBackendApi::GuildDonateGuild(); }},
      {"update info", [] { return GuildBackendApi::GuildUpdateGuildInfo("n", "", "", std::nullopt); }},
      {"kick", [] { return GuildBackendApi::GuildKickMember("u2"); }},
      {"claim", []() -> engine::Task<bool> { co_return (co_await GuildBackendApi::GuildClaimGuildBossReward()).has_value(); }},
  };
  for (auto& [name, request] : requests) {
    h.AdvanceWallClock(engine::TimeSpan::FromSeconds(1));
    EXPECT_FALSE(Run(request())) << name;
    // The box was closed after the case before, so this text belongs to the current request.
    EXPECT_EQ(Shown(), "No such guild") << name;
    CloseBox();
  }
}

TEST_F(GuildBackend, AFailureWithoutMessageShowsAReadableText) {
  // No reply at all, then a POST held back by the client's guard (the second within 0.5 s).
  fake->FailConnection("", "refused");
  // A connection failure carries no server message, so the test asks only that some text is shown.
  EXPECT_FALSE(Run(GuildBackendApi::GuildLeave()));
  EXPECT_NE(Shown(), "");
  CloseBox();
  h.AdvanceWallClock(engine::TimeSpan::FromSeconds(1));  // past the client's guard
  // This time the server does answer, with a refusal whose message is empty, and the box falls
  // back to the fixed text.
  fake->RespondAlways("", 200, R"({"code":40000,"message":"","data":null})");
  EXPECT_FALSE(Run(GuildBackendApi::GuildLeave()));
  EXPECT_EQ(Shown(), GuildBackendApi::kNoMessageText);
}

// A transport that raises while a request is handed to it.
struct ThrowingTransport : engine::IWebTransport {
  void Begin(std::shared_ptr<engine::WebTransfer>) override { throw std::runtime_error("socket exploded"); }
  void Cancel(const engine::WebTransfer&) override {}
  void Poll() override {}
  std::size_t inFlight() const override { return 0; }
};

TEST_F(GuildBackend, AnErrorRaisedWhileSendingIsAFailedResult) {
  // Replaces the fixture's fake for the rest of this test. The exception must end inside the API
  // call, as a false result with a message, and not travel out through Run.
  engine::WebRequest::SetTransport(std::make_shared<ThrowingTransport>());
  const auto [ok, guild] = Run(GuildBackendApi::GuildCreate("Owls", "des"));
  EXPECT_FALSE(ok);
  EXPECT_FALSE(guild);
  EXPECT_NE(Shown(), "");
  EXPECT_FALSE(Run(GuildBackendApi::GuildDonateGuild()));
}

TEST_F(GuildBackend, UnreadableDataIsSuccessWithoutRecordExceptForLists) {
  // The code reports success but members is text where a list is expected. The call still counts
  // as successful, only without a record, so callers have to check both parts of the pair.
  fake->RespondAlways(Path(ApiTypes::GuildGetUserGuild), 200, R"({"code":20000,"data":{"members":"nope"}})");
  const auto [ok, guild] = Run(GuildBackendApi::GuildGetUserGuild());
  EXPECT_TRUE(ok);
  EXPECT_FALSE(guild);

  // Without a guild the server answers success without data: nothing pops up.
  fake->Respond(Path(ApiTypes::GuildGetUserGuild), 200, R"({"code":20000,"message":"Success","data":null})");
  const auto [none, noGuild] = Run(GuildBackendApi::GuildGetUserGuild());
  EXPECT_TRUE(none);
  EXPECT_FALSE(noGuild);
  EXPECT_EQ(Shown(), "");

  fake->Respond(Path(ApiTypes::GuildGetUserGuild), 200, kGuildReply);
  const auto [found, record] = Run(GuildBackendApi::GuildGetUserGuild());
  // An ASSERT, because the next line dereferences both the record and its guild.
  ASSERT_TRUE(found && record && record->guild);
  EXPECT_EQ(record->guild->maxMember, "30");

  // The list starts with two entries to show that a failed load empties it and does not leave old
  // guilds in place. For lists, unreadable data is a failure, unlike the single record above.
  auto list = std::make_shared<std::vector<GuildJsonData>>(2);
  fake->Respond(Path(ApiTypes::GuildGetAllGuilds), 200, R"({"code":20000,"data":{"not":"a list"}})");
  EXPECT_FALSE(Run(GuildBackendApi::GuildGetAllGuilds(list, 20, 0)));
  EXPECT_TRUE(list->empty());

  list->resize(3);
  // Here the data is readable but the code is not success, so the entry "a" must not reach the
  // list.
  fake->Respond(Path(ApiTypes::GuildSearch), 200, R"({"code":50000,"data":[{"id":"a"}]})");
  EXPECT_FALSE(Run(GuildBackendApi::GuildSearch(list, "a", 20, 0)));
  EXPECT_TRUE(list->empty());

  // A successful load replaces the old content: one entry before, two after, not three. The number
  // 1 in type reads as Auto.
  list->resize(1);
  fake->Respond(Path(ApiTypes::GuildSearch), 200, R"({"code":20000,"data":[{"id":"a"},{"id":"b","type":1}]})");
  EXPECT_TRUE(Run(GuildBackendApi::GuildSearch(list, "a", 20, 0)));
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[1].type, EAutoApprove::Auto);
}

TEST_F(GuildBackend, ApprovalsGiveTheAddedMembers) {
  fake->Respond(Path(ApiTypes::GuildApproveAll), 200,
                R"({"code":20000,"data":{"members":[{"userId":"n1","power":50},{"userId":"n2"}]}})");
  // The reply nests the members inside data, and they come back as a vector of pointers in the
  // order sent.
  const auto [ok, members] = Run(GuildBackendApi::GuildApproveAll());
  ASSERT_TRUE(ok && members);
  ASSERT_EQ(members->size(), 2u);
  EXPECT_EQ((*members)[0]->power, 50);
}

TEST_F(GuildBackend, MintAddressIsTheDataTextWhateverTheCode) {
  // Unlike the other calls, this one returns the data text even with code 50000. A reply with null
  // data gives a present but empty text, while a failed request gives no value, so a caller can
  // tell the two apart. None of the three opens the box.
  fake->Respond(Path(ApiTypes::GetWebUrlMint), 200, R"({"code":50000,"message":"x","data":"https://mint.example/p"})");
  EXPECT_EQ(Run(GuildBackendApi::GetUrlWebMint()), std::optional<std::string>("https://mint.example/p"));
  fake->Respond(Path(ApiTypes::GetWebUrlMint), 200, R"({"code":20000,"data":null})");
  EXPECT_EQ(Run(GuildBackendApi::GetUrlWebMint()), std::optional<std::string>("")) << "a reply without an address";
  fake->Respond(Path(ApiTypes::GetWebUrlMint), 500, "down");
  EXPECT_EQ(Run(GuildBackendApi::GetUrlWebMint()), std::nullopt) << "no reply at all";
  EXPECT_EQ(Shown(), "");
}

TEST_F(GuildBackend, AForgeTicketPurchaseReloadsThenReplacesTheWalletThenAddsOneTicket) {
  // A successful purchase also reloads the inventory, so this test needs the loader and DBHandler,
  // which other tests do without. The frame lets them run once before the purchase.
  DBHandler::API_ADDRESS = "https://game.example/";
  engine::GameObject::Create("DBHandler")->AddComponent<DBHandler>();
  engine::GameObject::Create("Loader")->AddComponent<Tessmor::UserDataLoader>();
  h.RunFrames(1);
  // Uses the player's dungeon record if there is one and otherwise creates and stores it, so the
  // starting count of two tickets can be set either way.
  auto& forge = PlayerData::storageData->dungeon ? *PlayerData::storageData->dungeon
                                                 : *(PlayerData::storageData->dungeon = std::make_shared<PlayerDungeon>());
  forge.GetMode(DungeonType::Forge).numberTicket = 2;
  fake->Respond("api/pallowin/inventory", 200, R"({"code":20000,"data":[]})");
  fake->Respond(Path(ApiTypes::GuildBuyShopItem), 200,
                R"({"code":20000,"data":{"contributionPoint":40,"rewardGemPack":0,)"
                R"("currencies":{"coin":5,"gem":6,"meat":7,"hammer":8},)"
                R"("shopGuild":{"weeklyItems":[{"itemId":"weekly_forge_tower_ticket","amountToBuyLeft":0}]}}})");
  // The triple holds the shop, the contribution points and the gems of a gem pack, here 40 points
  // and no gems.
  const auto [shop, points, gems] = Run(GuildBackendApi::GuildBuyShopItem("weekly_forge_tower_ticket", false));
  EXPECT_EQ(points, 40);
  EXPECT_EQ(gems, 0);
  EXPECT_EQ(shop.weeklyItems.at(0).itemId, "weekly_forge_tower_ticket");
  // Two tickets plus the one bought make 3, and the other mode stays at 0. The count is read
  // through storageData again instead of the earlier reference.
  EXPECT_EQ(PlayerData::storageData->dungeon->GetMode(DungeonType::Forge).numberTicket, 3);
  EXPECT_EQ(PlayerData::storageData->dungeon->GetMode(DungeonType::Treasure).numberTicket, 0);
  // The gem amount equals the reply's 6: the server's figures are the new wallet, not amounts to
  // add to it.
  EXPECT_EQ(PlayerResourceExts::GetCurrency(*PlayerData::storageData, CurrencyId::gem).ToString(), "6");
  // The inventory reload went out before the purchase's result was used.
  ASSERT_EQ(fake->requests().size(), 2u);
  EXPECT_NE(fake->requests()[1].url().find("api/pallowin/inventory"), std::string::npos);
}

TEST_F(GuildBackend, AFailedOrUnreadablePurchaseGivesTheFailureTripleAndChangesNothing) {
  // The shop is text instead of an object, so the purchase cannot be read despite the success
  // code.
  fake->Respond(Path(ApiTypes::GuildBuyShopItem), 200, R"({"code":20000,"data":{"shopGuild":"broken"}})");
  const auto [shop, points, gems] = Run(GuildBackendApi::GuildBuyShopItem("weekly_forge_tower_ticket", false));
  EXPECT_EQ(shop, ShopGuild{});
  // Points of -1 mark the failure, since 0 could be a real balance.
  EXPECT_EQ(points, -1);
  EXPECT_EQ(gems, 0);
  // The purchase is the only request, so a failure starts no inventory reload.
  EXPECT_EQ(fake->requests().size(), 1u);
  EXPECT_EQ(Shown(), "");
  const auto& dungeon = PlayerData::storageData->dungeon;
  // The dungeon record may not exist, and either no record or a count of 0 means that no ticket
  // was added.
  EXPECT_TRUE(!dungeon || dungeon->GetMode(DungeonType::Forge).numberTicket == 0);
}

}  // namespace
