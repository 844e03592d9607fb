// Every request-sending guild control against the stand-in, tapped as an impatient player taps: twice in one
// frame, twice 0.3 s apart while the answer is out, or once and its screens hidden before the answer. One request
// reaches the server, it is charged once, and the client's wallet and guild record agree with the server's. A
// refusal shows the server's message and changes neither side.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "devserver/DevServer.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "fixture_copy.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerResourceExts.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "guild/Edit/GuildEmblemToggle.h"
#include "guild/Edit/GuildRename.h"
#include "guild/Edit/GuildUpdateDescription.h"
#include "guild/GuildCreate.h"
#include "guild/GuildEntry.h"
#include "guild/GuildInfoPanel.h"
#include "guild/ListGuildPanel.h"
#include "guild/MenuGuildPanel.h"
#include "guild/Raid/GuildRaidInfo.h"
#include "guild/Requests/GuildRequestListPanel.h"
#include "guild/Requests/GuildUserRequestItemUI.h"
#include "guild/Shop/GuildPackUI.h"
#include "guild/Shop/ShopGuildPacks.h"
#include "home/Talent/TalentTreePanel.h"
#include "home/Talent/ThreeBtnUpTalent.h"
#include "items/Shop/ShopPanel.h"
#include "stand_in_game.h"
#include "tap_cases.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"
#include "engine/ui/Text.h"
#include "engine/storage/Storage.h"
#include "engine/time/Runtime.h"
#include "foundation/Data/PlayerDataStorage.h"
#include "guild/GuildCoverUserManager.h"
#include "guild/GuildInfoMember.h"
#include "guild/GuildListItemUI.h"

namespace {

using namespace OrvaneTeam;
using nlohmann::json;

using pallowin::testing::Taps;

constexpr const char* kJoiner = "npc-request-1";  // the requester the fixture's guild has taken in

// Start puts this in front of an endpoint's short name: "create" becomes
// "/api/pallowin/guild/create".
constexpr const char* kTyped = "/api/pallowin/guild/";

// Declared ahead because the callbacks in Control take a Flow by reference, while Flow is defined
// further down.
struct Flow;

// One control: whether the player starts in a guild, how its screen is opened, the tap, whether its request is
// out, how its screens are hidden, the server path it posts to, and what the client and the server must agree on.
struct Control {
  // Appears in failure messages and is what the save test looks a control up by, so it has to be
  // unique: the first match is played.
  const char* name;
  bool inGuild;
  const char* path;
  // Returns false as soon as a step on the way to the control is not reached, and the tests assert
  // on it before they tap.
  std::function<bool(Flow&)> open;
  std::function<void(Flow&)> tap;
  // Also polled after `hide`, so the entries read it through pointers kept in Flow and not through
  // the active panel.
  std::function<bool(Flow&)> busy;
  std::function<void(Flow&)> hide;
  // Both halves are read at the time of the call and have the same JSON shape, so a plain
  // comparison fits each control.
  std::function<std::pair<json, json>(Flow&)> agree;  // (client, server)
};

// The message box's text while it is open, "" when it is closed.
std::string Shown() { return pallowin::testing::ShownMessage(); }

long long Gems() { return pallowin::testing::Amount(CurrencyId::gem); }
long long Coins() { return pallowin::testing::Amount(CurrencyId::coin); }

// The state of one case: the harness, the server and the screens found so far. The openers build
// on each other, from OpenGuild to OpenHall, OpenManagement and OpenRequests. Each gives up with
// false when the one before it fails, and leaves what it found in the fields for the control's
// later steps.
struct Flow {
  // Declared before the server and so destroyed after it. The server's fixtures lie under this
  // harness's data path.
  engine::testing::Harness h;
  std::unique_ptr<pallowin::devserver::DevServer> server;
  HUDSystem* hud = nullptr;
  // The screen pointers are borrowed from the HUD and stay null until an opener has found the
  // screen.
  MenuGuildPanel* hub = nullptr;
  GuildInfoPanel* hall = nullptr;
  GuildRaidInfo* lobby = nullptr;
  ShopGuildPacks* packs = nullptr;   // the daily offers
  ShopGuildPacks* weekly = nullptr;  // the weekly offers
  ListGuildPanel* list = nullptr;
  // A reference that is tested before it is read, as the row can go away once its request is
  // answered. An empty one counts as not in flight.
  engine::Ref<GuildUserRequestItemUI> row;
  std::shared_ptr<UserGuilData> record;  // the record the screens share, kept past them

  // Parses a new snapshot on each call, so two calls may show the server at two different moments.
  json State() const { return json::parse(server->StateJson()); }
  long long ServerCurrency(const char* id) const { return State()["player"]["dataStorage"]["currencies"][id]; }
  // The player's guild on the server, or null.
  json ServerGuild() const {
    // Kept in a local because the loops hold references into it. The guild handed back is a copy
    // and outlives the snapshot.
    const json state = State();
    for (const json& guild : state["guilds"])
      for (const json& member : guild["members"])
        if (member["userId"] == state["player"]["userId"]) return guild;
    return nullptr;
  }
  // Looks the player up in his own guild by user id, and is null when he has none.
  json ServerMember() const {
    const json state = State();
    const json guild = ServerGuild();
    if (guild.is_null()) return nullptr;
    for (const json& member : guild["members"])
      if (member["userId"] == state["player"]["userId"]) return member;
    return nullptr;
  }
  void Tap(const engine::Ref<ButtonBase>& button) {
    // A failed assertion here leaves only this method and the caller carries on, which is why the
    // openers check for the next screen after a tap.
    ASSERT_TRUE(button);
    engine::testing::Pointer::Click(button->gameObject());
  }

  // Ends on one of two screens: the hub for a player in a guild, the list for one without. The one
  // not showing is null, and callers check for the one they need.
  bool OpenGuild() {
    auto task = GuildEntry::OpenGuild();
    task.Start();
    if (!h.RunUntil([&] { return task.IsCompleted(); }, 30.0)) return false;
    hub = hud->GetActivePanel<MenuGuildPanel>();
    list = hud->GetActivePanel<ListGuildPanel>();
    // Shares ownership of the record, so it can still be compared after the hub is hidden.
    if (hub != nullptr) record = hub->_guildData;
    return hub != nullptr || list != nullptr;
  }
  bool OpenHall() {
    if (!OpenGuild() || hub == nullptr) return false;
    Tap(hub->guildHallButton);
    // Gives the hall a few frames to open. It counts as open only once it holds guild data, which
    // the later steps read without a check.
    h.RunFrames(3);
    hall = hud->GetActivePanel<GuildInfoPanel>();
    return hall != nullptr && hall->_guildData != nullptr;
  }
  // The hall with its management overlay open, where the leaders' buttons are.
  bool OpenManagement() {
    if (!OpenHall()) return false;
    Tap(hall->btnManageGuild);
    h.RunFrames(1);
    return hall->coverManager && hall->coverManager->activeInHierarchy();
  }
  bool OpenRequests() {
    if (!OpenManagement()) return false;
    Tap(hall->btnJoinRequest);
    GuildRequestListPanel* requests = hall->guildRequestListPanel.get();
    // Waits for exactly one row, the request that Start leaves open, and for the loading popup to
    // go, so that the next tap is not made during a load.
    if (requests == nullptr ||
        !h.RunUntil([&] { return requests->listItem.size() == 1 && !hud->IsShowingPanel<PopupLoading>(); }, 30.0))
      return false;
    row = requests->listItem[0];
    return true;
  }
  GuildRequestListPanel* Requests() const { return hall ? hall->guildRequestListPanel.get() : nullptr; }
  // Finds the first row of a guild with the given approval type. The controls call it again at
  // each step instead of keeping the pointer. It is null when the list was never opened, stays
  // empty for 30 seconds or has no such row.
  GuildListItemUI* ListRow(EAutoApprove type) {
    if (list == nullptr ||
        !h.RunUntil([&] { return !list->_guildListItemsPool.empty() && !hud->IsShowingPanel<PopupLoading>(); }, 30.0))
      return nullptr;
    for (const auto& row : list->_guildListItemsPool)
      if (row && row->gameObject().activeSelf() && row->guildData.type == type) return row.get();
    return nullptr;
  }
  // The hall with the action bar over the member the fixture took in.
  bool SelectJoiner() {
    // Finds the member by id and not by position, taps the avatar, and succeeds only if the action
    // bar is showing one frame later.
    if (!OpenHall()) return false;
    for (const auto& row : hall->_memberRows) {
      if (!row || row->MemberId() != kJoiner) continue;
      Tap(row->btnAvatar);
      h.RunFrames(1);
      return hall->guildCoverUserManager && hall->guildCoverUserManager->IsBarShown();
    }
    return false;
  }
  GuildCoverUserManager* Bar() const { return hall->guildCoverUserManager.get(); }
  // Gives the role as a number, the form the server's state is compared in. A member missing from
  // the record gives null, which matches ServerRole's answer for one missing there.
  json RecordRole(const std::string& userId) const {
    for (const auto& member : record->members)
      if (member && member->userId == userId) return static_cast<int>(member->role);
    return nullptr;
  }
  // Needs the player to be in a guild, since it reads that guild's member list.
  json ServerRole(const std::string& userId) const {
    const json guild = ServerGuild();
    for (const json& member : guild["members"])
      if (member["userId"] == userId) return member["role"];
    return nullptr;
  }
  bool OpenGuildShop() {
    if (!OpenGuild() || hub == nullptr) return false;
    Tap(hub->guildShopButton);
    ShopPanel* shop = nullptr;
    // The panel is looked up again on each step, as it may not be there yet. It must have finished
    // its setup, and the loading popup must be gone.
    if (!h.RunUntil([&] {
          shop = hud->GetActivePanel<ShopPanel>();
          return shop != nullptr && shop->IsDoneSetup() && !hud->IsShowingPanel<PopupLoading>();
        }, 30.0))
      return false;
    // Sorts the offer lists found by their daily flag: the condition picks which of the two
    // pointers is set.
    for (ShopGuildPacks* candidate : engine::FindObjectsOfType<ShopGuildPacks>())
      (candidate->isDailyPack ? packs : weekly) = candidate;
    return packs != nullptr && CoinPack() != nullptr;
  }
  // Null for a missing list as well as for an unknown id, so one check by the caller covers both.
  static GuildPackUI* Tile(ShopGuildPacks* list, const char* id) {
    if (list == nullptr) return nullptr;
    for (const auto& tile : list->dailyPackUIs)
      if (tile && tile->ConfigId() == id) return tile.get();
    return nullptr;
  }
  GuildPackUI* CoinPack() const { return Tile(packs, "daily_guild_coin_pack"); }
  // Names all the guild screens a control may have opened, so an entry need not know which of them
  // is up.
  void HideGuildScreens() {
    hud->Hide<GuildRaidInfo>();
    hud->Hide<GuildInfoPanel>();
    hud->Hide<MenuGuildPanel>();
    hud->Hide<ListGuildPanel>();
  }
  // Gems and the player's donations today, on each side.
  std::pair<json, json> GemsAnd(const char* member, json client) {
    // After the second donation both sides should read [3975, 2]: 5000 gems less 1000 for founding
    // and 25 for donating. A field the server lacks reads as null and so cannot match a number.
    return {json{Gems(), std::move(client)}, json{ServerCurrency("gem"), ServerMember().value(member, json())}};
  }
};

// Each entry fills Control's fields in their declared order. The parameterised test draws its
// cases from this table, so a new entry is tested without further code.
const std::vector<Control> kControls = {
    {"GuildShopBuy", true, "/api/pallowin/guild/buy-shop-item",
     [](Flow& f) { return f.OpenGuildShop(); },
     [](Flow& f) { f.Tap(f.CoinPack()->buyButton); },
     [](Flow& f) { return f.packs->Buying(); },
     [](Flow& f) { f.hud->Hide<ShopPanel>(); },
     [](Flow& f) {
       // One buy should give [20500, 50] on both sides: 500 coins on top of 20000, and 50 of the
       // 100 points from Start's donation spent.
       return std::pair{json{Coins(), f.packs->_clanData->memberData->contributionPoint},
                        json{f.ServerCurrency("coin"), f.ServerMember()["contributionPoint"]}};
     }},
    {"DonateForGems", true, "/api/pallowin/guild/donate",
     [](Flow& f) {
       if (!f.OpenHall()) return false;
       // This button only brings up the confirmation. The request goes out with btnConfirmDonate,
       // which is the control under test.
       f.Tap(f.hall->btnDonate);
       return f.hall->_guildData->memberData->timeDonatedInDay == 1;  // the second of the day: 25 gems
     },
     [](Flow& f) { f.Tap(f.hall->btnConfirmDonate); },
     [](Flow& f) { return f.hall->IsDonating(); },
     [](Flow& f) { f.HideGuildScreens(); },
     [](Flow& f) { return f.GemsAnd("timeDonatedInDay", f.record->memberData->timeDonatedInDay); }},
    {"Rename", true, "/api/pallowin/guild/update-info",
     [](Flow& f) {
       if (!f.OpenManagement()) return false;
       f.Tap(f.hall->btnEditGuildName);
       f.hall->guildRename->inputField->SetText("Quick Hands");
       return true;
     },
     [](Flow& f) { f.Tap(f.hall->guildRename->btnConfirmRename); },
     [](Flow& f) { return f.hall->guildRename->InFlight(); },
     [](Flow& f) { f.HideGuildScreens(); },
     [](Flow& f) {
       // The price and the name are compared together, so a second charge shows even though the
       // name would be the same: one rename leaves 5000 - 1000 - 1000 = 3000 gems.
       return std::pair{json{Gems(), f.record->guild->name}, json{f.ServerCurrency("gem"), f.ServerGuild()["name"]}};
     }},
    {"Description", true, "/api/pallowin/guild/update-info",
     [](Flow& f) {
       if (!f.OpenManagement()) return false;
       f.Tap(f.hall->btnEditDesctiption);
       f.hall->guildUpdateDescription->inputField->SetText("Fast friends");
       return true;
     },
     [](Flow& f) { f.Tap(f.hall->guildUpdateDescription->btnConfirm); },
     [](Flow& f) { return f.hall->guildUpdateDescription->InFlight(); },
     [](Flow& f) { f.HideGuildScreens(); },
     [](Flow& f) { return std::pair{json(f.record->guild->guildDeclaration), f.ServerGuild()["guildDeclaration"]}; }},
    {"Emblem", true, "/api/pallowin/guild/update-info",
     [](Flow& f) {
       if (!f.OpenManagement()) return false;
       f.Tap(f.hall->btnEditGuildAvatar);
       // The toggles arrive some time after the panel opens, and at least two are needed because
       // the one at index 1 is picked.
       if (!f.h.RunUntil([&] { return f.hall->_emblemToggles.size() > 1; }, 30.0)) return false;
       engine::testing::Pointer::Click(f.hall->_emblemToggles[1]->gameObject());  // not the one shown for none
       // Confirms that the pick was taken and that its sprite is loaded before the button is
       // tapped.
       return f.hall->_emblemChoice == 1 && f.hall->_iconSprites.size() > 1;
     },
     [](Flow& f) {
       // The first tap may already have closed the panel, in which case a second one has nothing
       // to press and is left out.
       if (f.hall->panelAvatar && f.hall->panelAvatar->activeInHierarchy()) f.Tap(f.hall->btnModifyAvatar);
     },
     [](Flow& f) { return f.hall->EmblemInFlight(); },
     [](Flow& f) { f.HideGuildScreens(); },
     [](Flow& f) {  // a guild without an emblem shows, and keeps on the device, "Emblem1"
       const std::string server = f.ServerGuild()["guildIcon"];
       return std::pair{json(f.record->guild->guildIcon), json(server.empty() ? "Emblem1" : server)};
     }},
    {"AutoApproveToggle", true, "/api/pallowin/guild/update-info",
     [](Flow& f) { return f.OpenRequests() && f.Requests()->guildAutoApproveToggle; },
     [](Flow& f) {
       engine::Toggle* toggle = f.Requests()->guildAutoApproveToggle.get();
       // Clicked only while it is interactable. The busy step reads the same flag the other way
       // round: a toggle that is switched off has its request out.
       if (toggle->interactable()) engine::testing::Pointer::Click(toggle->gameObject());
     },
     [](Flow& f) { return !f.Requests()->guildAutoApproveToggle->interactable(); },
     [](Flow& f) { f.HideGuildScreens(); },
     [](Flow& f) { return std::pair{json(static_cast<int>(f.record->guild->type)), f.ServerGuild()["type"]}; }},
    {"ClaimBossReward", true, "/api/pallowin/guild/claim-boss-reward",
     [](Flow& f) {
       // There is something to claim because Start has already reported one raid for this player.
       if (!f.OpenGuild() || f.hub == nullptr) return false;
       f.Tap(f.hub->guildRaidButton);
       f.h.RunFrames(3);
       f.lobby = f.hud->GetActivePanel<GuildRaidInfo>();
       return f.lobby != nullptr;
     },
     [](Flow& f) { f.Tap(f.lobby->btnClaimReward); },
     [](Flow& f) { return f.lobby->claimInFlight(); },
     [](Flow& f) { f.HideGuildScreens(); },
     [](Flow& f) { return std::pair{json(Gems()), json(f.ServerCurrency("gem"))}; }},
    {"ApproveOne", true, "/api/pallowin/guild/accept-join-request",
     [](Flow& f) { return f.OpenRequests(); },
     [](Flow& f) { f.Tap(f.row->btnApprove); },
     [](Flow& f) { return f.row && f.row->InFlight(); },
     [](Flow& f) { f.HideGuildScreens(); },
     [](Flow& f) {
       // Start leaves two members, the master and the one taken in. An approved request makes
       // three on both sides.
       return std::pair{json(f.record->members.size()), json(f.ServerGuild()["members"].size())};
     }},
    {"RejectOne", true, "/api/pallowin/guild/reject-join-request",
     [](Flow& f) { return f.OpenRequests(); },
     [](Flow& f) { f.Tap(f.row->btnReject); },
     [](Flow& f) { return f.row && f.row->InFlight(); },
     [](Flow& f) { f.HideGuildScreens(); },
     [](Flow& f) {  // the rows still shown, the server's queue
       std::size_t rows = 0;
       // The list can keep references to rows that are gone, so only the live ones are counted
       // instead of taking the list's size. A rejection takes both numbers from 1 to 0.
       for (const auto& shown : f.Requests()->listItem) rows += shown ? 1 : 0;
       return std::pair{json(rows), json(f.ServerGuild()["requests"].size())};
     }},
    {"ApproveAll", true, "/api/pallowin/guild/approve-all",
     [](Flow& f) { return f.OpenRequests(); },
     [](Flow& f) { f.Tap(f.Requests()->btnApproveAll); },
     [](Flow& f) { return f.Requests()->ListInFlight(); },
     [](Flow& f) { f.HideGuildScreens(); },
     [](Flow& f) {
       // One request is waiting, so approving all of them should also end at three members.
       return std::pair{json(f.record->members.size()), json(f.ServerGuild()["members"].size())};
     }},
    {"RejectAll", true, "/api/pallowin/guild/reject-all",
     [](Flow& f) { return f.OpenRequests(); },
     [](Flow& f) { f.Tap(f.Requests()->btnRejectAll); },
     [](Flow& f) { return f.Requests()->ListInFlight(); },
     [](Flow& f) { f.HideGuildScreens(); },
     [](Flow& f) {
       std::size_t rows = 0;
       for (const auto& shown : f.Requests()->listItem) rows += shown ? 1 : 0;
       return std::pair{json(rows), json(f.ServerGuild()["requests"].size())};
     }},
    {"Create", false, "/api/pallowin/guild/create",
     [](Flow& f) {
       // A player without a guild lands on the list, and the create panel opens from there.
       if (!f.OpenGuild() || f.list == nullptr) return false;
       f.Tap(f.list->createGuildButton);
       f.list->guildCreatePanel->inputField->SetText("Fresh Start");
       return true;
     },
     [](Flow& f) { f.Tap(f.list->guildCreatePanel->btnConfirmRename); },
     [](Flow& f) { return f.list->guildCreatePanel->InFlight(); },
     [](Flow& f) { f.HideGuildScreens(); },
     [](Flow& f) {
       // The player began without a guild, so OpenGuild found no hub to keep and it is looked up
       // now. With no hub, record or guild to read, the name becomes null.
       auto* hub = f.hud->GetActivePanel<MenuGuildPanel>();
       const json shown = hub && hub->_guildData && hub->_guildData->guild ? json(hub->_guildData->guild->name) : json();
       return std::pair{json{Gems(), shown}, json{f.ServerCurrency("gem"), f.ServerGuild()["name"]}};
     }},
    {"AutoJoin", false, "/api/pallowin/guild/join",
     [](Flow& f) { return f.OpenGuild() && f.list != nullptr; },
     [](Flow& f) { f.Tap(f.list->autoJoinButton); },
     [](Flow& f) { return !f.list->autoJoinButton->interactable(); },
     [](Flow& f) { f.HideGuildScreens(); },
     [](Flow& f) {
       auto* hub = f.hud->GetActivePanel<MenuGuildPanel>();
       const json shown = hub && hub->_guildData && hub->_guildData->guild ? json(hub->_guildData->guild->id) : json();
       return std::pair{shown, f.ServerGuild()["id"]};
     }},
    {"JoinOpenGuild", false, "/api/pallowin/guild/join",
     [](Flow& f) { return f.OpenGuild() && f.ListRow(EAutoApprove::Auto) != nullptr; },
     [](Flow& f) { f.Tap(f.ListRow(EAutoApprove::Auto)->btnJoin); },
     [](Flow& f) { return f.ListRow(EAutoApprove::Auto)->InFlight(); },
     [](Flow& f) { f.HideGuildScreens(); },
     [](Flow& f) {
       auto* hub = f.hud->GetActivePanel<MenuGuildPanel>();
       const json shown = hub && hub->_guildData && hub->_guildData->guild ? json(hub->_guildData->guild->id) : json();
       return std::pair{shown, f.ServerGuild()["id"]};
     }},
    {"RequestToJoin", false, "/api/pallowin/guild/send-join-request",
     [](Flow& f) { return f.OpenGuild() && f.ListRow(EAutoApprove::None) != nullptr; },
     [](Flow& f) { f.Tap(f.ListRow(EAutoApprove::None)->btnRequest); },
     [](Flow& f) { return f.ListRow(EAutoApprove::None)->InFlight(); },
     [](Flow& f) { f.HideGuildScreens(); },
     [](Flow& f) {  // pending on the server exactly when the row's button stays off
       long long pending = 0;
       // Kept in a local because the loops refer into it.
       const json state = f.State();
       // Counts over all guilds and expects exactly one. A tap sent twice could leave two
       // requests, which makes this side false while the button is off, and the pair disagrees.
       // Guilds without a request list count as none.
       for (const json& guild : state["guilds"])
         for (const json& request : guild.value("requests", json::array()))
           pending += request.value("userId", json()) == state["player"]["userId"] ? 1 : 0;
       return std::pair{json(!f.ListRow(EAutoApprove::None)->btnRequest->interactable()), json(pending == 1)};
     }},
    {"Kick", true, "/api/pallowin/guild/kick-member",
     [](Flow& f) { return f.SelectJoiner(); },
     [](Flow& f) { f.Tap(f.Bar()->btnKick); },
     [](Flow& f) { return f.Bar()->InFlight(); },
     [](Flow& f) { f.HideGuildScreens(); },
     [](Flow& f) { return std::pair{json(f.record->members.size()), json(f.ServerGuild()["members"].size())}; }},
    {"Promote", true, "/api/pallowin/guild/change-member-role",
     [](Flow& f) { return f.SelectJoiner(); },
     [](Flow& f) { f.Tap(f.Bar()->btnPromote); },
     [](Flow& f) { return f.Bar()->InFlight(); },
     [](Flow& f) { f.HideGuildScreens(); },
     [](Flow& f) { return std::pair{f.RecordRole(kJoiner), f.ServerRole(kJoiner)}; }},
    {"LeaveAsMaster", true, "/api/pallowin/guild/delete",
     [](Flow& f) { return f.OpenHall(); },
     [](Flow& f) { f.Tap(f.hall->btnLeaveGuild); },
     [](Flow& f) { return !f.hall->btnLeaveGuild->interactable(); },
     [](Flow& f) { f.HideGuildScreens(); },
     [](Flow& f) {  // out of the guild on both sides: the list is what the player sees
       return std::pair{json(f.hud->IsShowingPanel<ListGuildPanel>()), json(f.ServerGuild().is_null())};
     }},
};

// Shared by the tap cases and the save tests. Each test calls Start itself instead of relying on
// SetUp, because whether the player begins in a guild differs from case to case.
class GuildTapsBase : public ::testing::Test {
 protected:
  // A player with 5000 gems; when `inGuild`, the master of a guild he founded, donated to once (100 points),
  // raided once (a reward to claim), with one member taken in and one join request left.
  void Start(bool inGuild) {
    pallowin::devserver::DevServerOptions options;
    // The callback edits the player in the copied fixtures before the server is built on them. The
    // gems have to cover founding at 1000 and, in some cases, a rename at another 1000.
    options.fixturesDir = pallowin::testing::CopyFixtures(f.h.dataPath() / "fixtures", [](json& player) {
      player["dataStorage"]["currencies"]["gem"] = 5000;
      player["dataStorage"]["currencies"]["coin"] = 20000;
    });
    f.server = std::make_unique<pallowin::devserver::DevServer>(options);
    if (inGuild) {
      const std::string token = f.server->IssueTokens().accessToken;
      // Hands the request straight to the server's handler, without the network or the client, so
      // the guild is ready before the program under test starts.
      auto post = [&](const std::string& path, const std::string& query, const json& body) {
        pallowin::devserver::RecordedRequest request;
        request.method = "POST";
        request.path = std::string(kTyped) + path;
        request.query = query;
        request.headers = {{"Authorization", "Bearer " + token}, {"Content-Type", "application/json"}};
        request.body = body.dump();
        return json::parse(f.server->HandleRequest(request).body);
      };
      // Founding comes first, since the donation, the raid and the accepted request all need a
      // guild. Each code is checked so that a bad setup is not mistaken for a failing control.
      ASSERT_EQ(post("create", "", {{"name", "Quick Taps"}, {"description", "des"}})["code"], 20000);
      ASSERT_EQ(post("donate", "", json::object())["code"], 20000);
      ASSERT_EQ(post("attack-bot", "damages=100", json::object())["code"], 20000);
      ASSERT_EQ(post("accept-join-request", "", {{"requestId", "request-seed-1"}})["code"], 20000);
    }
    f.server->Start(0);
    pallowin::testing::StartProgramAgainst(f.h, *f.server);
    // The scene's name alone is not enough: the player's data must have loaded too, or the wallet
    // would be read too early.
    ASSERT_TRUE(f.h.RunUntil([] {
      engine::Scene* scene = engine::SceneManager::GetActiveScene();
      return scene != nullptr && scene->name() == "Home" && MainContext::loadedData();
    }, 30.0));
    // Done before the test opens a screen, so these notices are not in front of the guild controls
    // when they are tapped.
    pallowin::testing::CloseHomeEntryNotices(f.h);
    f.hud = HUDSystem::Instance();
  }
  void TearDown() override {
    // The client is cut off before the server stops, so no request goes to a server that is
    // shutting down.
    engine::WebRequest::SetTransport(nullptr);
    f.server->Stop();
  }
  Flow f;
};

// The parameter is an index into kControls and a manner of tapping.
class GuildTaps : public GuildTapsBase, public ::testing::WithParamInterface<std::tuple<int, Taps>> {};

TEST_P(GuildTaps, OneRequestOneChargeAndTheAnswerKept) {
  const Control& control = kControls[std::get<0>(GetParam())];
  const Taps taps = std::get<1>(GetParam());
  Start(control.inGuild);
  ASSERT_TRUE(control.open(f)) << control.name;
  // The control brings its own steps, so this check is the same for all of them. The callback
  // covers the refused case, where the message box must hold the server's refusal text.
  pallowin::testing::CheckTaps(f, control, taps,
                               [&] { EXPECT_EQ(Shown(), pallowin::testing::kRefusalText) << control.name; });
}

// Crosses the control table with the manners of tapping and takes the case names from the same
// table.
INSTANTIATE_TEST_SUITE_P(Controls, GuildTaps, pallowin::testing::EveryCase<kControls>(),
                         pallowin::testing::CaseName<kControls>);

using GuildBooks = GuildTapsBase;

// The buy's answer carries the server's balances as of that answer. The shop closed at once, the player goes on to
// a purchase that spends coins while the buy's inventory load is still out: the wallet keeps that spend.
TEST_F(GuildBooks, ABuyClosedAtOnceNeverUndoesASpendThatLandsAfterIt) {
  Start(true);
  ASSERT_TRUE(f.OpenGuildShop());
  // Forgets the requests made while starting up and opening the shop, so the wait below can only
  // be met by a new inventory load.
  f.server->ClearRequests();
  // Holds the inventory answer for 1.5 seconds, which leaves room for the talent purchase to be
  // made while the guild buy is unfinished.
  f.server->SetReplyDelay("/api/pallowin/inventory", std::chrono::milliseconds(1500));
  f.Tap(f.CoinPack()->buyButton);
  // One frame between the tap and the hiding lets the buy get under way first.
  f.h.RunFrames(1);
  f.hud->Hide<ShopPanel>();
  // From here on the inventory load is known to be out, so the talent purchase overlaps it and
  // does not merely follow the buy.
  ASSERT_TRUE(f.h.RunUntil([&] { return !f.server->RequestsTo("/api/pallowin/inventory").empty(); }, 30.0));

  auto* tree = f.hud->Show<TalentTreePanel>(ShowType::KeepCurrent, true);
  f.h.RunFrames(3);
  ThreeBtnUpTalent* talent = tree ? tree->threeBtnUpTalent.get() : nullptr;
  ASSERT_NE(talent, nullptr);
  engine::testing::Pointer::Click(talent->upHpBtn->gameObject());
  // Waits for both purchases. The shop's list is still asked for its state although its screen is
  // hidden.
  ASSERT_TRUE(f.h.RunUntil([&] { return !talent->Buying() && !f.packs->Buying(); }, 60.0));
  // Leaves time for a late write to the wallet, which the comparison below would then catch.
  f.h.RunFor(1.0);
  EXPECT_EQ(f.server->RequestsTo("/api/pallowin/talent-tree/buy").size(), 1u);
  // The buy brings the coins to 20500 and the talent takes its price from that. If the buy's older
  // balance were put back afterwards, the wallet would read 20500 again and be above the server's.
  EXPECT_EQ(Coins(), f.ServerCurrency("coin"));
}

// The wallet, the inventory and the tower tickets, from the save and from the stand-in, in one shape.
json SavedBooks(const json& save) {
  json out = json::object();
  static const char* kCurrencies[] = {"coin", "gem", "meat", "hammer"};
  for (const json& currency : save["currencies"]) {
    const int id = currency["id"];
    // The id is the position in kCurrencies, so id 1 becomes "currency gem". Ids outside the table
    // are left out, and reordering the names would mislabel the amounts.
    if (id >= 0 && id < 4) out[std::string("currency ") + kCurrencies[id]] = currency["amount"]["value"];
  }
  // Items with an amount of 0 are left out, so a side that lists a used-up item agrees with a side
  // that has dropped it.
  for (const json& item : save["userItems"])
    if (item.value("amount", 0) != 0) out["inventory " + item["configId"].get<std::string>()] = item["amount"];
  // The modes are numbered by position, so both sides must list them in the same order. A save
  // without dungeon data gives no such keys.
  int tower = 0;
  if (save.contains("dungeon") && save["dungeon"].is_object())
    for (const json& mode : save["dungeon"]["modes"]) out["tower " + std::to_string(tower++)] = mode["numberTicket"];
  return out;
}
// Builds the same keys as SavedBooks from the server's layout, where the currencies are stored by
// name and the items lie beside the data storage. A key changed in one function has to change in
// the other.
json ServerBooks(const json& state) {
  const json& storage = state["player"]["dataStorage"];
  json out = json::object();
  for (const char* currency : {"coin", "gem", "meat", "hammer"})
    out[std::string("currency ") + currency] = storage["currencies"][currency];
  for (const json& item : state["player"]["inventory"])
    if (item.value("amount", 0) != 0) out["inventory " + item["configId"].get<std::string>()] = item["amount"];
  int tower = 0;
  // A player without dungeon data is allowed and adds no tower keys, as in the save.
  if (storage.contains("userDungeonData") && storage["userDungeonData"].contains("modes"))
    for (const json& mode : storage["userDungeonData"]["modes"]) out["tower " + std::to_string(tower++)] = mode["numberTicket"];
  return out;
}

// The paid and the rewarded guild flows one after another, each screen closed right after its tap; then the save
// the program leaves and the stand-in's books agree.
TEST_F(GuildBooks, AfterTheGuildFlowsClosedAtOnceTheSaveAndTheStandInAgree) {
  Start(true);
  // Plays one control from the table by name: open, tap, one frame, hide, then wait for the
  // request to end. The return keeps it to one entry, and a name that is not in the table fails
  // the test.
  auto play = [&](const char* name) {
    for (const Control& control : kControls) {
      if (std::string(control.name) != name) continue;
      ASSERT_TRUE(control.open(f)) << name;
      control.tap(f);
      f.h.RunFrames(1);
      control.hide(f);
      // The screens are already hidden here, so this waits for the request itself and for the
      // loading popup to go.
      ASSERT_TRUE(f.h.RunUntil([&] { return !control.busy(f) && !f.hud->IsShowingPanel<PopupLoading>(); }, 60.0))
          << name;
      f.h.RunFor(1.0);
      return;
    }
    FAIL() << name;
  };
  // The points matter for the shop below: 100 from Start and 100 from this donation cover the 150
  // for the ticket and the 50 for the coins.
  play("DonateForGems");  // 25 gems, 100 more points
  play("Rename");         // 1000 gems
  play("ClaimBossReward");
  // The shop: a tower ticket (150 points) with the screen open, then the coins (50 points) and the screen closed.
  ASSERT_TRUE(f.OpenGuildShop());
  // OpenGuildShop only vouches for the daily list. A missing weekly list gives a null tile here,
  // which the next line catches.
  GuildPackUI* ticket = Flow::Tile(f.weekly, "weekly_treasure_tower_ticket");
  ASSERT_NE(ticket, nullptr);
  f.Tap(ticket->buyButton);
  // The first buy must be over before the second tap, so that the two purchases run one after the
  // other.
  ASSERT_TRUE(f.h.RunUntil([&] { return !f.weekly->Buying() && !f.hud->IsShowingPanel<PopupLoading>(); }, 60.0));
  f.Tap(f.CoinPack()->buyButton);
  f.h.RunFrames(1);
  f.hud->Hide<ShopPanel>();
  ASSERT_TRUE(f.h.RunUntil([&] { return !f.packs->Buying() && !f.hud->IsShowingPanel<PopupLoading>(); }, 60.0));
  f.h.RunFor(1.0);
  // Two offers were bought with one tap each, so a third request would mean that a tap was sent
  // twice.
  EXPECT_EQ(f.server->RequestsTo("/api/pallowin/guild/buy-shop-item").size(), 2u);

  engine::Runtime::Instance().SetApplicationPause(true);  // leaving saves the whole state
  // The file is read straight from disk below, so writes still under way have to finish first.
  PlayerDataStorage::WaitForWrites();
  const auto saved = engine::Storage::ReadText(f.h.dataPath() / "PlayerData.dat");
  ASSERT_TRUE(saved.text);
  const json server = ServerBooks(f.State());
  // Comes to 3000 gems. The fixed figure is needed besides the comparison below, which would also
  // pass if both sides were wrong in the same way.
  EXPECT_EQ(server["currency gem"], 5000 - 1000 - 25 - 1000 + 25) << "founded, donated, renamed, claimed";
  EXPECT_EQ(server["currency coin"], 20000 + 500);
  // Compares the whole objects, so an item or ticket found on one side only fails the test just as
  // a differing amount does.
  EXPECT_EQ(SavedBooks(json::parse(*saved.text)), server);
}

}  // namespace
