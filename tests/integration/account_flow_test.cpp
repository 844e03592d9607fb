// The account panels against the in-process stand-in server over the real HTTP client: rename, a new avatar, the
// seven-day reward, the leaderboard and the account's deletion, checked in the request log and on disk.
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "backend/Api/ApiExt.h"
#include "backend/Auth/UserPasswordAuthProvider.h"
#include "devserver/DevServer.h"
#include "engine/core/Application.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Prefs.h"
#include "engine/time/DateTime.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/Config/EventRunningData.h"
#include "home/Account/AvatarItem.h"
#include "home/Account/DeleteUserPanel.h"
#include "home/Account/LeaderBoardPanel.h"
#include "home/Account/Login7DaysPanel.h"
#include "home/Account/PlayerInfoPopupUI.h"
#include "home/Account/PlayerRename.h"
#include "home/Account/TopItem.h"
#include "home/account_fixture.h"
#include "items/CurrencyExt.h"
#include "ui_shell/ButtonBase.h"

using namespace OrvaneTeam;
using nlohmann::json;

namespace {

// Walks one player through the account panels in a single run, each step acting through the UI and
// then checking the outcome. SetUp starts the server and records its addresses before
// AccountScene::SetUp runs, then lines up the clocks, installs the curl transport and hands out a
// token. Results are read from the client's own data, from the server's memory through State and
// from its file through StateOnDisk. The steps share one account, so their order matters: deletion
// comes last because it resets the profile that the earlier steps changed.
struct AccountFlow : accounttest::AccountScene {
  // The steady-clock count in the name gives each run its own directory, so the server does not
  // start from a state file that an earlier run left behind.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("account_flow_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::unique_ptr<pallowin::devserver::DevServer> server;

  void SetUp() override {
    std::filesystem::create_directories(dir);
    pallowin::devserver::DevServerOptions serverOptions;
    serverOptions.statePath = dir / "state.json";
    server = std::make_unique<pallowin::devserver::DevServer>(serverOptions);
    server->Start(0);
    serverBase = server->BaseUrl();
    apiRoot = server->ApiRoot();
    AccountScene::SetUp();
    // One calendar for both sides: the server's "today" is the client's virtual one.
    const auto serverNow = std::chrono::duration_cast<std::chrono::seconds>(server->Now().time_since_epoch()).count();
    // The advance is the client's time minus the server's: a server at 1000 s and a client at 5000
    // s give 4000 s. Both are cut to whole seconds, so the two clocks can still differ by a
    // fraction of one.
    server->AdvanceClock(std::chrono::seconds(engine::DateTime::UtcNow().ToUnixTimeSeconds() - serverNow));
    engine::CurlTransport::Options options;
    options.pollWaitMs = 5;
    engine::WebRequest::SetTransport(std::make_shared<engine::CurlTransport>(options));
    // ApiExt and the DBHandler each keep a token, and both are given this same one.
    const std::string token = server->IssueTokens().accessToken;
    ApiExt::SetUserToken(token);
    db->authorizationToken = token;
  }
  void TearDown() override {
    // The transport is taken away before the server stops, and the directory goes last, once the
    // server is done with its state file.
    engine::WebRequest::SetTransport(nullptr);
    server->Stop();
    std::filesystem::remove_all(dir);
  }
  json State() { return json::parse(server->StateJson()); }
  // The file is read anew on each call, so it shows what the server has written by then. The parse
  // throws if the file is missing or is not valid JSON, which fails the test.
  json StateOnDisk() { return json::parse(std::ifstream(dir / "state.json")); }
  bool Wait(std::function<bool()> done) { return h.RunUntil(std::move(done), 30.0); }
  std::size_t Logged(const std::string& path) { return server->RequestsTo(path).size(); }
};

}  // namespace

TEST_F(AccountFlow, RenameAvatarSevenDayLeaderboardThenDelete) {
  // Rename and a new avatar among the owned heroes.
  auto* popup = Open<PlayerInfoPopupUI>();
  Tap(popup->buttonRename);
  popup->playerRename->inputField->SetText("Pallo");
  Tap(popup->playerRename->btnConfirmRename);
  ASSERT_TRUE(Wait([&] { return PlayerData::storageData->profile->displayName == "Pallo"; }));
  // If no cell shows the Hamster nothing is tapped here, and the wait on avatarId below is what
  // fails.
  for (auto& cell : popup->cacheAvt)
    if (cell->characterName == CharacterName::Hamster) Tap(cell);
  Tap(popup->buttonSave);
  ASSERT_TRUE(Wait([&] { return PlayerData::storageData->profile->avatarId == "Hamster"; }));
  EXPECT_EQ(State()["player"]["profile"]["displayName"], "Pallo");
  EXPECT_EQ(StateOnDisk()["player"]["profile"]["avatarId"], "Hamster");
  hud->Hide<PlayerInfoPopupUI>();

  // The seven-day reward, from the event the sign-in would have downloaded.
  EventData sevenDay;
  sevenDay.eventId = "event_sevenday";
  // The event carries its data as text, so the server's JSON value is turned back into a string
  // with dump.
  sevenDay.data = State()["events"][0]["data"].dump();
  EventRunningData::ListEvent = {sevenDay};
  // Starting from zero makes the amount after the claim the reward itself, 100.
  CurrencyExt::SetCurrency(CurrencyId::coin, 0);
  auto* login = Open<Login7DaysPanel>();
  ASSERT_TRUE(login->btnClaim->gameObject().activeSelf());
  Tap(login->btnClaim);
  // The second tap follows at once, before the first claim is waited for; the single logged
  // request below shows that it sent nothing.
  Tap(login->btnClaim);
  ASSERT_TRUE(Wait([&] { return !login->IsRequesting(); }));
  EXPECT_EQ(Logged("/api/pallowin/event/claim-reward"), 1u);
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::coin), 100);
  // Both sides of this comparison are the server's: the coins in its file against the coins in its
  // memory.
  EXPECT_EQ(StateOnDisk()["player"]["dataStorage"]["currencies"]["coin"].get<long long>(),
            State()["player"]["dataStorage"]["currencies"]["coin"].get<long long>());
  EXPECT_FALSE(login->btnClaim->gameObject().activeSelf()) << "today's reward is taken";
  hud->Hide<Login7DaysPanel>();

  // The leaderboard: ten others and the player.
  auto* board = Open<LeaderBoardPanel>();
  ASSERT_TRUE(Wait([&] { return board->GetItemCount() > 0; }));
  EXPECT_EQ(board->GetItemCount(), 8);
  EXPECT_EQ(board->top1->txtPlayerName->text(), "Momo");
  EXPECT_EQ(board->top1->txtChapterNo->text(), "Chapter 12");
  hud->Hide<LeaderBoardPanel>();

  // Deletion: the server forgets the account, the device forgets the save and the credentials.
  std::ofstream(PlayerData::PlayerStorageDataPath()) << "{}";
  // The username and the save file above are planted first, so that their absence at the end
  // proves a removal and not that they were never there.
  engine::Prefs::SetString(Tessmor::UserPasswordAuthProvider::kUsernameKey, "pallo");
  auto* deletion = Open<DeleteUserPanel>();
  deletion->inputField->SetText("Confirm");
  Tap(deletion->confirmButton);
  ASSERT_TRUE(Wait([&] { return Message() == DeleteUserPanel::kExitMessage; }));
  EXPECT_EQ(Logged("/api/pallowin/game/delete-user"), 1u);
  EXPECT_EQ(StateOnDisk()["player"]["profile"]["displayName"], "Player") << "the server's player is new again";
  EXPECT_FALSE(std::filesystem::exists(PlayerData::PlayerStorageDataPath()));
  EXPECT_FALSE(engine::Prefs::HasKey(Tessmor::UserPasswordAuthProvider::kUsernameKey));
  // Quitting is checked only after the exit message has been closed.
  Tap(ShowMessagePanel::Instance->_closeBtn);
  EXPECT_TRUE(engine::Application::quitRequested());
}
