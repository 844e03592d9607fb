/*
 * Drives the guild screens through a scripted transport: the hall with its action bar and
 * donations, the guild list, the creation form, the hub and the ways into them. A test queues
 * replies by API path, taps a button or calls its handler, and runs frames until the answer has
 * been handled. It then compares the shown widgets, the shared guild record and the number of
 * requests sent. Replies must be queued before the action that asks for them, and delayed ones
 * expose double taps and late answers. Two plain tests check the role rules and text formats
 * without a scene.
 */
#include <memory>
#include <string>

#include "engine/content/ContentStore.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "home/Hub/BottomPanel.h"
#include "items/Shop/ShopPanel.h"
#include "engine/net/FakeTransport.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "home/Adventure/AdventurePanel.h"
#include "templates/JourneyTemplates.h"
#include "guild/GuildCoverUserManager.h"
#include "guild/GuildCreate.h"
#include "guild/GuildEntry.h"
#include "guild/GuildFormat.h"
#include "guild/GuildInfoMember.h"
#include "guild/GuildInfoPanel.h"
#include "guild/GuildListItemUI.h"
#include "guild/ListGuildPanel.h"
#include "guild/MenuGuildPanel.h"
#include "guild/Raid/GuildRaidInfo.h"
#include "templates/GuildRaidTemplates.h"
#include "guild_fixture.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/ShowMessagePanel.h"

using namespace OrvaneTeam;
using guildtest::GuildScene;
using Actions = GuildCoverUserManager::Actions;

namespace {

constexpr const char* kRoot = "https://game.example";

// Takes the path from the installed client's own table, so scripted replies and request counts
// follow the configuration. It needs the client, so it can only be used after SetUp has installed
// it.
std::string Path(ApiTypes type) { return ApiExt::Service()->_apiConfigs->Find(type)->apiPath; }

// Adds the scripted transport and the client to the guild scene, with shortcuts for opening the
// hall, counting requests and listing visible rows.
struct GuildScreens : GuildScene {
  // Installed while the fixture is constructed, which is before SetUp creates the client.
  std::shared_ptr<engine::FakeTransport> fake = engine::FakeTransport::Install();
  void SetUp() override {
    // The base scene comes first: it creates the storage, templates and HUD that the rest of a
    // test works with.
    GuildScene::SetUp();
    InstallClient(kRoot);
  }
  // The record is passed by shared pointer, and tests hold on to it to see what the hall changes.
  // Calling this again runs Init on the hall with another record, which is how the donation test
  // simulates a new day.
  GuildInfoPanel* OpenHall(const std::shared_ptr<UserGuilData>& data) {
    auto* hall = hud->Show<GuildInfoPanel>(ShowType::KeepCurrent, true);
    hall->Init(data);
    h.RunFrames(3);
    return hall;
  }
  // Counts over the whole test, not since the last action, by looking for the path inside each
  // URL. A request whose longer path contains this one would be counted too.
  size_t Sent(ApiTypes type) {
    size_t n = 0;
    for (const auto& r : fake->requests()) n += r.url().find(Path(type)) != std::string::npos;
    return n;
  }
  // The pool keeps rows that the current list doesn't need, so inactive ones are skipped. The
  // result holds guild ids, not display names, in pool order.
  std::vector<std::string> VisibleRows(ListGuildPanel& list) {
    std::vector<std::string> names;
    for (auto& row : list._guildListItemsPool) {
      if (row && row->gameObject().activeSelf()) names.push_back(row->guildData.id);
    }
    return names;
  }
};

}  // namespace

// Checks the rule as a pure function of the two roles and whether the target is the player, so no
// scene is needed.
TEST(GuildRoleRule, WhoGetsWhichActions) {
  using R = GuildRoleEnum;
  struct Case {
    R own, target;
    bool self;
    Actions expected;
  };
  // Among these cases only the Master gets the third flag, on a Member, or the fourth, on a
  // ViceMaster. A ViceMaster and an Officer get just the first two, and only on someone of lower
  // rank.
  const Case cases[] = {
      {R::Member, R::Member, false, {}},                         // a Member gets no bar
      {R::Master, R::Master, false, {}},                         // nobody acts on the Master
      {R::ViceMaster, R::ViceMaster, false, {}},                 // a ViceMaster by a non-Master
      {R::Officer, R::ViceMaster, false, {}},
      {R::ViceMaster, R::Member, true, {}},                      // oneself
      {R::Master, R::Officer, false, {true, true, false, false}},  // an Officer can only be kicked
      {R::Master, R::Member, false, {true, true, true, false}},
      {R::Master, R::ViceMaster, false, {true, true, false, true}},
      {R::ViceMaster, R::Officer, false, {true, true, false, false}},
      {R::Officer, R::Member, false, {true, true, false, false}},
  };
  for (const auto& c : cases) {
    // The streamed numbers name the failing pair of roles, since the loop reports the same source
    // line for every case.
    EXPECT_EQ(GuildCoverUserManager::ActionsFor(c.own, c.target, c.self), c.expected)
        << static_cast<int>(c.own) << " on " << static_cast<int>(c.target);
  }
}

TEST(GuildOnline, ThirtyMinutesIsOnlineThirtyOneShowsTheElapsedTime) {
  // The clock is passed in, so the boundary can be tested to the minute without depending on the
  // real time.
  const engine::DateTime now = engine::DateTime(2026, 1, 5, 12, 0, 0, engine::DateTimeKind::Utc);
  // A member with no last-online time counts as online.
  EXPECT_EQ(GuildFormat::OnlineText(std::nullopt, now), "<color=green>Online</color>");
  // The limit is inclusive: exactly 30 minutes still reads as online, and 31 becomes 0h31m.
  EXPECT_EQ(GuildFormat::OnlineText(now - engine::TimeSpan::FromMinutes(30), now), "<color=green>Online</color>");
  EXPECT_EQ(GuildFormat::OnlineText(now - engine::TimeSpan::FromMinutes(31), now), "<color=#A56650>0h31m</color>");
  EXPECT_EQ(GuildFormat::Grouped(1234567), "1,234,567");
  // The minus sign is not counted as a digit when grouping, so no comma follows it.
  EXPECT_EQ(GuildFormat::Grouped(-1000), "-1,000");
  EXPECT_EQ(GuildFormat::Grouped(999), "999");
}

TEST_F(GuildScreens, TheActionBarFollowsTheRoleAndSendsOneRequestPerButton) {
  // The player is Master here, which gives the widest set of actions. The fixture's own "master"
  // is still row 0.
  auto data = Guild(GuildRoleEnum::Master);
  GuildInfoPanel* hall = OpenHall(data);
  GuildCoverUserManager* bar = hall->guildCoverUserManager.get();
  ASSERT_EQ(hall->_memberRows.size(), 5u);
  // Rows follow the record's member order: 0 master, 1 vice, 2 officer, 3 member, 4 me.
  GuildInfoMember* officer = hall->_memberRows[2].get();
  Tap(officer->btnAvatar);
  ASSERT_TRUE(bar->IsBarShown());
  EXPECT_TRUE(bar->btnKick->gameObject().activeSelf());
  EXPECT_FALSE(bar->btnPromote->gameObject().activeSelf());
  EXPECT_FALSE(bar->btnDemote->gameObject().activeSelf());
  // Hidden by hand, so the next check can't pass or fail on the officer's bar still being open.
  bar->HideBar();
  Tap(hall->_memberRows[0]->btnAvatar);  // the Master: no bar
  EXPECT_FALSE(bar->IsBarShown());

  // Promote a Member: two quick taps send one request; the row's tag follows.
  fake->Respond(Path(ApiTypes::GuildChangeMemberRole), 200, R"({"code":20000,"data":null})", 3);
  GuildInfoMember* member = hall->_memberRows[3].get();
  Tap(member->btnAvatar);
  ASSERT_TRUE(bar->btnPromote->gameObject().activeSelf());
  // The handler is called twice with no frame between, so the second call comes before any reply
  // could arrive.
  bar->OnPromote();
  bar->OnPromote();
  h.RunFrames(6);
  EXPECT_EQ(Sent(ApiTypes::GuildChangeMemberRole), 1u);
  // Promotion takes a Member straight to ViceMaster, without stopping at Officer.
  EXPECT_EQ(data->members[3]->role, GuildRoleEnum::ViceMaster);
  EXPECT_EQ(member->txtMemberTag->text(), "Vice Master");
  EXPECT_FALSE(bar->IsBarShown());

  // Kick lowers the count and the guild's power in the record at once.
  fake->Respond(Path(ApiTypes::GuildKickMember), 200, R"({"code":20000,"data":null})", 3);
  // Row 2 is the officer, whose 600 power must leave the guild together with him.
  Tap(hall->_memberRows[2]->btnAvatar);
  bar->OnKick();
  bar->OnKick();
  h.RunFrames(6);
  EXPECT_EQ(Sent(ApiTypes::GuildKickMember), 1u);
  // Five members less one is 4, and the second OnKick must not remove another.
  EXPECT_EQ(data->members.size(), 4u);
  EXPECT_EQ(data->guild->power, 3000 - 600);
  EXPECT_EQ(hall->txtNumberUser->text(), "4/30");
}

TEST_F(GuildScreens, DonationPanelFollowsTheCountAndACachedHallDonatesAfterTheReset) {
  struct Case {
    int done;
    const char* price;
    bool gemIcon;
    bool confirm;
    const char* left;
  };
  // The price matches 25 gems for each donation already made that day, so 3 done costs 75. The
  // first is free and shows no gem icon, and at 5 the button is disabled. Chances left are 5 less
  // the count, as in 5 - 3 = 2.
  const Case cases[] = {{0, "Free", false, true, "Chances Left Today: 5"},
                        {3, "75", true, true, "Chances Left Today: 2"},
                        {5, "Max", false, false, "Chances Left Today: 0"},
                        {0, "Free", false, true, "Chances Left Today: 5"}};  // after the daily reset
  // All passes share one HUD, so the last case must undo what the third left behind: the "Max"
  // text and the disabled button.
  for (const auto& c : cases) {
    GuildInfoPanel* hall = OpenHall(Guild(GuildRoleEnum::Member, c.done));
    hall->OnDonate();
    EXPECT_EQ(hall->txtPriceDonate->text(), c.price) << c.done;
    EXPECT_EQ(hall->iconGemDonate->activeSelf(), c.gemIcon) << c.done;
    EXPECT_EQ(hall->btnConfirmDonate->interactable(), c.confirm) << c.done;
    EXPECT_EQ(hall->txtChangesLeftToday->text(), c.left);
  }
}

TEST_F(GuildScreens, ADonationUpdatesTheRecordAndAFullLevelFetchesTheGuildAgain) {
  auto data = Guild(GuildRoleEnum::Member, 0);
  // With 950 of 1000 experience, a single donation is enough to fill the level and trigger the new
  // fetch.
  data->guild->exp = 950;
  GuildInfoPanel* hall = OpenHall(data);
  hall->OnDonate();
  // Both replies are queued before the tap, because the fetch follows from the donation without
  // further input.
  fake->Respond(Path(ApiTypes::GuildDonateGuild), 200, R"({"code":20000,"data":null})");
  fake->Respond(Path(ApiTypes::GuildGetUserGuild), 200,
                R"({"code":20000,"data":{"guild":{"id":"g1","name":"Owls","level":3,"exp":50,"expRequire":1500,"maxMember":"30"},)"
                R"("members":[{"userId":"me","role":3}],"memberData":{"userId":"me","role":3,"timeDonatedInDay":1}}})");
  Tap(hall->btnConfirmDonate);
  h.RunFrames(6);
  EXPECT_EQ(data->memberData->timeDonatedInDay, 1);
  // The fetched reply has no contributionPoint, so these 100 points come from the donation's own
  // update of the record.
  EXPECT_EQ(data->memberData->contributionPoint, 100);
  EXPECT_EQ(Sent(ApiTypes::GuildGetUserGuild), 1u);
  // The level and experience shown are those of the fetched guild, 3 and 50/1500, not values
  // worked out locally.
  EXPECT_EQ(hall->txtLevel->text(), "3");
  EXPECT_EQ(hall->txtGuildExp->text(), "50/1500");
  EXPECT_EQ(hall->txtPriceDonate->text(), "25");

  // The second costs 25 gems: with fewer nothing is sent.
  SetGems(10);
  // The balance of 10 is below the price of 25, so the request count stays at the one free
  // donation.
  Tap(hall->btnConfirmDonate);
  h.RunFrames(3);
  EXPECT_EQ(Sent(ApiTypes::GuildDonateGuild), 1u);
}

TEST_F(GuildScreens, HallShowsOthersTextsPlainAndTheDefaultEmblem) {
  auto data = Guild(GuildRoleEnum::ViceMaster);
  // Other players choose their names, so markup in them has to appear as typed.
  data->members[1]->name = "<color=red>Vice</color>";
  GuildInfoPanel* hall = OpenHall(data);
  EXPECT_EQ(hall->txtGuildName->text(), "<b>Owls</b>");
  EXPECT_FALSE(hall->txtGuildName->supportRichText());
  EXPECT_FALSE(hall->txtDescription->supportRichText());
  EXPECT_FALSE(hall->_memberRows[1]->txtName->supportRichText());
  // This label keeps rich text on, because the online text is built with color tags by the game
  // itself.
  EXPECT_TRUE(hall->_memberRows[1]->txtTimeLeft->supportRichText());
  // The fixture gives no icon. The hall writes the default into the record as well as showing it,
  // so later screens given this record find a usable name.
  EXPECT_EQ(data->guild->guildIcon, "Emblem1");
  EXPECT_EQ(hall->guildIcon->spriteName(), "Emblem1");
  // One sprite is loaded for each entry under the label; the next check keeps two empty sets from
  // passing as equal.
  EXPECT_EQ(hall->_iconSprites.size(), engine::ContentStore::ReadLabel("guild_icon").size());
  EXPECT_FALSE(hall->_iconSprites.empty());
  // A ViceMaster may handle join requests but is not offered the button for editing the guild's
  // name.
  EXPECT_TRUE(hall->btnJoinRequest->gameObject().activeSelf());
  EXPECT_FALSE(hall->btnEditGuildName->gameObject().activeSelf());
  EXPECT_EQ(hall->_memberRows[0]->txtMemberTag->text(), "Master");
}

TEST_F(GuildScreens, RowsShowJoinOrRequestByTypeAndAPooledRowGetsItsButtonsBack) {
  auto* list = hud->Show<ListGuildPanel>(ShowType::KeepCurrent, true);
  // The two guilds cover both join modes, a known and an unknown icon name, and a member cap that
  // isn't a number.
  fake->Respond(Path(ApiTypes::GuildGetAllGuilds), 200,
                R"({"code":20000,"data":[{"id":"closed","type":0,"guildIcon":"Emblem3","maxMember":"x"},)"
                R"({"id":"open","type":1,"guildIcon":"nope"}]})");
  list->Init();
  h.RunFrames(3);
  ASSERT_EQ(VisibleRows(*list), (std::vector<std::string>{"closed", "open"}));
  // These pointers are kept across the later Init calls, because the pool reuses its rows instead
  // of destroying them.
  GuildListItemUI* closed = list->_guildListItemsPool[0].get();
  GuildListItemUI* open = list->_guildListItemsPool[1].get();
  EXPECT_TRUE(closed->btnRequest->gameObject().activeSelf());
  EXPECT_FALSE(closed->btnJoin->gameObject().activeSelf());
  EXPECT_TRUE(open->btnJoin->gameObject().activeSelf());
  EXPECT_FALSE(open->btnRequest->gameObject().activeSelf());
  // The count is absent from the reply and reads as 0, and the cap is shown as the text it came
  // as.
  EXPECT_EQ(closed->guildMember->text(), "Members: 0/x");
  EXPECT_EQ(closed->guildIcon->spriteName(), "Emblem3");
  // An icon name that matches no loaded sprite falls back to the default emblem.
  EXPECT_EQ(open->guildIcon->spriteName(), "Emblem1");

  fake->Respond(Path(ApiTypes::GuildSendRequestJoinGuild), 200, R"({"code":20000,"data":null})");
  // Asking to join leaves the button disabled on this row, which sets up the reuse check below.
  Tap(closed->btnRequest);
  h.RunFrames(3);
  EXPECT_FALSE(closed->btnRequest->interactable()) << "pending";
  fake->Respond(Path(ApiTypes::GuildGetAllGuilds), 200, R"({"code":20000,"data":[{"id":"other","type":0}]})");
  // The new list has one guild, so row 0 is refilled and row 1 is hidden.
  list->Init();
  h.RunFrames(3);
  EXPECT_EQ(VisibleRows(*list), (std::vector<std::string>{"other"}));
  // The pending state belonged to the earlier guild; without a reset on reuse, the new one could
  // not be asked.
  EXPECT_TRUE(closed->btnRequest->interactable());

  fake->Respond(Path(ApiTypes::GuildGetAllGuilds), 200, R"({"code":20000,"data":[]})");
  list->Init();
  h.RunFrames(3);
  EXPECT_TRUE(VisibleRows(*list).empty());
}

TEST_F(GuildScreens, ALateListAnswerNeverOverwritesALaterSearch) {
  auto* list = hud->Show<ListGuildPanel>(ShowType::KeepCurrent, true);
  // The delay of 10 makes the full list arrive after the search result, although it was requested
  // first.
  fake->Respond(Path(ApiTypes::GuildGetAllGuilds), 200, R"({"code":20000,"data":[{"id":"all"}]})", 10);
  fake->Respond(Path(ApiTypes::GuildSearch), 200, R"({"code":20000,"data":[{"id":"found"}]})");
  list->Init();
  list->searchInput->SetText("fo");
  Tap(list->searchButton);
  // Fifteen frames go past the late answer, so the test sees what happens when it finally arrives.
  h.RunFrames(15);
  EXPECT_EQ(VisibleRows(*list), (std::vector<std::string>{"found"}));
  // The list behind the rows is checked too, since a stale answer could replace it without
  // redrawing.
  EXPECT_EQ(list->_guildList->size(), 1u);

  // An empty search flashes the placeholder and sends nothing.
  list->searchInput->SetText("");
  Tap(list->searchButton);
  // The green channel drops to 0 at once and is back after 0.3 seconds, which shows the flash
  // without waiting through a frame-by-frame fade.
  EXPECT_EQ(list->txtInputTextHolder->color().g, 0);
  h.RunFor(0.3);
  EXPECT_EQ(list->txtInputTextHolder->color().g, 1);
  EXPECT_EQ(Sent(ApiTypes::GuildSearch), 1u);
}

TEST_F(GuildScreens, TheCreationFormNeedsAThousandGemsAndAName) {
  auto* list = hud->Show<ListGuildPanel>(ShowType::KeepCurrent, true);
  GuildCreate* form = list->guildCreatePanel.get();
  // One gem short of the price: the form still opens, but its confirm button is disabled.
  SetGems(999);
  list->OnCreate();
  EXPECT_TRUE(form->gameObject().activeSelf());
  EXPECT_FALSE(form->btnConfirmRename->interactable());
  EXPECT_EQ(form->txtInfo->text(), "20 Characters remaining");
  SetGems(1000);
  // Opening the form again reads the balance anew, so the button recovers without building another
  // form.
  list->OnCreate();
  EXPECT_TRUE(form->btnConfirmRename->interactable());

  // The resting color is saved first, so the check after the flash doesn't depend on what the
  // template uses.
  const engine::Color base = form->txtInputTextHolder->color();
  // The name is still empty, so the tap only flashes the placeholder; the balance alone is not
  // enough to send.
  Tap(form->btnConfirmRename);
  EXPECT_EQ(form->txtInputTextHolder->color().g, 0);
  h.RunFor(0.3);
  EXPECT_EQ(form->txtInputTextHolder->color().g, base.g);
  EXPECT_EQ(Sent(ApiTypes::GuildCreate), 0u);

  form->inputField->SetText("Owls");
  // Four letters out of 20 leave 16, updated as soon as the text changes.
  EXPECT_EQ(form->txtInfo->text(), "16 Characters remaining");
  fake->Respond(Path(ApiTypes::GuildCreate), 200,
                R"({"code":20000,"data":{"guild":{"id":"g9","name":"Owls","level":1},"members":[{"userId":"me"}],)"
                R"("memberData":{"userId":"me","role":0}}})");
  Tap(form->btnConfirmRename);
  h.RunFrames(4);
  // The creation request is also the last one sent, so the hub opens from the reply's record
  // without fetching the guild again.
  EXPECT_EQ(fake->last().body(), R"({"name":"Owls","description":"des"})");
  EXPECT_FALSE(form->gameObject().activeSelf());
  auto* hub = hud->GetActivePanel<MenuGuildPanel>();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->txtGuildLevel->text(), "Lv.1");
  // The list must close along with the form, or a player who now has a guild would still see it.
  EXPECT_FALSE(hud->IsShowingPanel<ListGuildPanel>());
}

TEST_F(GuildScreens, TheGuildButtonOpensTheListWithoutAGuildAndTheHubWithOne) {
  // A success code with null data means the player has no guild. The accompanying "none" must not
  // appear as a message, which the check below covers.
  fake->Respond(Path(ApiTypes::GuildGetUserGuild), 200, R"({"code":20000,"message":"none","data":null})");
  // This reply stays in place for repeated requests, so the test doesn't depend on how often the
  // list is asked for.
  fake->RespondAlways(Path(ApiTypes::GuildGetAllGuilds), 200, R"({"code":20000,"data":[{"id":"a","type":1}]})");
  // The returned object does its work once started and is held in a local while the frames run.
  auto first = GuildEntry::OpenGuild();
  first.Start();
  h.RunFrames(5);
  ASSERT_TRUE(hud->IsShowingPanel<ListGuildPanel>());
  EXPECT_EQ(VisibleRows(*hud->GetActivePanel<ListGuildPanel>()), (std::vector<std::string>{"a"}));
  // The message panel may never have been created, and a missing instance counts as not shown.
  EXPECT_EQ(ShowMessagePanel::Instance ? ShowMessagePanel::Instance->gameObject().activeSelf() : false, false);
  // Clears the list first, so its absence at the end is due to the second opening and not left
  // over from the first.
  hud->HideAll();

  fake->Respond(Path(ApiTypes::GuildGetUserGuild), 200,
                R"({"code":20000,"data":{"guild":{"id":"g1","name":"Owls","level":4,"guildIcon":""},)"
                R"("members":[],"memberData":{"userId":"me","role":3}}})");
  auto second = GuildEntry::OpenGuild();
  second.Start();
  h.RunFrames(5);
  auto* hub = hud->GetActivePanel<MenuGuildPanel>();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->txtGuildLevel->text(), "Lv.4");
  // An empty icon name in the reply is replaced in the hub's record too, as the hall does with its
  // own.
  EXPECT_EQ(hub->_guildData->guild->guildIcon, "Emblem1");
  EXPECT_EQ(hub->guildIcon->spriteName(), "Emblem1");
  EXPECT_FALSE(hud->IsShowingPanel<ListGuildPanel>());
}

TEST_F(GuildScreens, TheHomeScreensGuildButtonOpensTheGuildList) {
  // The home screen is not part of the guild scene, so its templates and panel source are added
  // before it is shown.
  RegisterJourneyTemplates();
  hud->AddPanelSource("AdventurePanel");
  auto* home = hud->Show<AdventurePanel>(ShowType::KeepCurrent, true);
  ASSERT_NE(home, nullptr);
  h.RunFrames(3);
  fake->Respond(Path(ApiTypes::GuildGetUserGuild), 200, R"({"code":20000,"data":null})");
  fake->RespondAlways(Path(ApiTypes::GuildGetAllGuilds), 200, R"({"code":20000,"data":[{"id":"a","type":1}]})");
  // Invokes the click handlers directly, so the test covers the wiring from the button to the
  // guild without depending on where the button is laid out.
  home->clanBtn->onClick().Invoke();
  h.RunFrames(5);
  // One click asks for the player's guild once, and the null answer leads to the list.
  EXPECT_EQ(Sent(ApiTypes::GuildGetUserGuild), 1u);
  EXPECT_TRUE(hud->IsShowingPanel<ListGuildPanel>());
}

namespace {
// A bare panel template for the screens the guild only opens.
template <class P>
void BarePanel(engine::GameObject& root) {
  // The template holds just a root transform and the panel component, enough for the HUD to show
  // it and for a test to inspect its fields.
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<P>();
}
}  // namespace

TEST_F(GuildScreens, TheHubShopButtonOpensTheGuildShopThroughTheTabBarOnce) {
  // Both templates are registered before they are named as panel sources and shown, since the
  // guild scene itself doesn't provide them.
  engine::Templates::Register("ShopPanel", BarePanel<ShopPanel>);
  engine::Templates::Register("BottomPanel", BarePanel<BottomPanel>);
  hud->AddPanelSource("ShopPanel");
  hud->AddPanelSource("BottomPanel");
  auto data = Guild(GuildRoleEnum::Member);
  MenuGuildPanel* hub = MenuGuildPanel::Open(data, ShowType::KeepCurrent);
  ASSERT_NE(hub, nullptr);
  Tap(hub->guildShopButton);  // no tab bar yet: logged, nothing opens
  EXPECT_EQ(hud->GetActivePanel<ShopPanel>(), nullptr);
  EXPECT_TRUE(h.HasLog("no bottom tab bar"));

  // The hub reaches the shop through this pointer, so showing the bar is not enough; it has to be
  // assigned as well.
  hud->bottomPanel = hud->Show<BottomPanel>(ShowType::KeepCurrent, true);
  hub = MenuGuildPanel::Open(data, ShowType::KeepCurrent);
  Tap(hub->guildShopButton);
  auto* shop = hud->GetActivePanel<ShopPanel>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->navigation, ShopNavigation::Guild);
  EXPECT_EQ(shop->selectedTab, 0);
  // The shop is given the very same record, compared by address, so both screens work on one
  // guild.
  EXPECT_EQ(shop->guildData, data.get());
  // Switching tabs closes the hub but leaves the tab bar itself on screen.
  EXPECT_FALSE(hud->IsShowingPanel<MenuGuildPanel>());
  EXPECT_TRUE(hud->IsShowingPanel<BottomPanel>());
  // Puts the hub over the shop while Shop remains the selected tab, which is the state the next
  // tap needs.
  hub = MenuGuildPanel::Open(data, ShowType::KeepCurrent);
  ASSERT_TRUE(hud->IsShowingPanel<MenuGuildPanel>());
  Tap(hub->guildShopButton);  // Shop is already the tab: nothing again
  // The count still comes from the first opening: the second tap neither sets the shop's data
  // again nor closes the hub.
  EXPECT_EQ(shop->setDataCount, 1);
  EXPECT_TRUE(hud->IsShowingPanel<MenuGuildPanel>());

  // The raid screen's templates are needed only from here on, and must exist before the button
  // opens it.
  RegisterGuildRaidTemplates();
  Tap(hub->guildRaidButton);
  EXPECT_TRUE(hud->IsShowingPanel<GuildRaidInfo>());
}

TEST_F(GuildScreens, ApprovedMembersJoinTheHallAndItsPower) {
  auto data = Guild(GuildRoleEnum::Master);
  GuildInfoPanel* hall = OpenHall(data);
  auto newcomer = std::make_shared<ClanMemberData>();
  newcomer->userId = "new";
  newcomer->power = 1500;
  // An answer without members is accepted and changes nothing, so the totals below come from the
  // second call alone.
  hall->AddMemberApprove(std::nullopt);
  hall->AddMemberApprove(std::vector<std::shared_ptr<ClanMemberData>>{newcomer});
  // Five members plus the newcomer make 6, and 3000 + 1500 is 4500 in the record and "4,500" on
  // screen.
  EXPECT_EQ(data->members.size(), 6u);
  EXPECT_EQ(data->guild->power, 4500);
  EXPECT_EQ(hall->txtGuildPower->text(), "4,500");
  EXPECT_EQ(hall->txtNumberUser->text(), "6/30");
  // The new row goes to the end, after the five existing ones at 0 to 4, matching the member order
  // in the record.
  EXPECT_EQ(hall->_memberRows[5]->MemberId(), "new");
}
