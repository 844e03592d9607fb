/*
 * Drives the wallet panel through scripted HTTP replies and checks its text, its buttons, the
 * opened pages and the number of requests sent. A tap on connect consumes one reply from the
 * connect path; if that reply holds a web address the page opens and a poll of the info path
 * begins, which ends when a futurepass address arrives or the panel is hidden. Replies have to be
 * queued before the tap that needs them, and time moves on only when the harness runs frames.
 */
#include "account_fixture.h"
#include "engine/services/Platform.h"
#include "engine/ui/Text.h"
#include "home/Account/WalletInfoPanel.h"
#include "ui_shell/ButtonBase.h"

using namespace OrvaneTeam;
using accounttest::AccountScene;

namespace {
constexpr const char* kInfoPath = "wallet/info";
constexpr const char* kConnectPath = "wallet/connect";

// With withMap false the address map stays unset, which is a different state from a map that is
// present but empty; the panel has to treat both as no wallet.
UserWalletInfo Wallet(std::initializer_list<std::pair<EWalletType, std::string>> entries, bool withMap = true) {
  UserWalletInfo info;
  info.userId = "u1";
  if (withMap) {
    info.walletAddress.emplace();
    for (const auto& [type, address] : entries) (*info.walletAddress)[type] = address;
  }
  return info;
}

// The payload is a JSON string whose content is itself JSON, hence the escaped quotes. The url is
// spliced in as it is, so it must not contain quotes or backslashes.
std::string ConnectReply(const std::string& url) {
  return AccountScene::Ok(R"("{\"status\":\"pending\",\"statusCode\":200,\"sessionId\":\"s1\",\"url\":\")" + url + R"(\"}")");
}
const std::string kLinked = AccountScene::Ok(R"({"userId":"u1","walletAddress":{"futurepass":"0xF00D"}})");
const std::string kNotLinked = AccountScene::Ok(R"({"userId":"u1","walletAddress":{}})");
}  // namespace

TEST_F(AccountScene, WalletTableShowsOnlyTheFuturepassAddress) {
  auto* panel = Open<WalletInfoPanel>();
  struct Case {
    UserWalletInfo info;
    const char* text;
    // An eoa address alone keeps the invitation text, yet it already swaps the connect button for
    // the copy button.
    bool connect, copy;
  } cases[] = {
      {Wallet({}, false), WalletInfoPanel::kInvitation, true, false},
      {Wallet({}), WalletInfoPanel::kInvitation, true, false},
      {Wallet({{EWalletType::eoa, "0xE0A"}}), WalletInfoPanel::kInvitation, false, true},
      {Wallet({{EWalletType::futurepass, "0xF00D"}, {EWalletType::eoa, "0xE0A"}}), "Wallet ID: 0xF00D", false, true},
  };
  for (const auto& c : cases) {
    // The panel is reused for all cases, so the address left by the previous one is dropped first.
    panel->_walletAddress.clear();
    panel->InitData(c.info);
    EXPECT_EQ(panel->txtInfo->text(), c.text);
    EXPECT_EQ(panel->btnConnect->gameObject().activeSelf(), c.connect) << c.text;
    EXPECT_EQ(panel->btnCopy->gameObject().activeSelf(), c.copy) << c.text;
  }
  panel->InitData(std::nullopt);
  EXPECT_EQ(panel->txtInfo->text(), "Wallet ID: 0xF00D") << "no record changes nothing";
  Tap(panel->btnCopy);
  EXPECT_EQ(engine::Platform::clipboard(), "0xF00D");
}

TEST_F(AccountScene, ConnectOpensThePageAndPollsUntilTheWalletIsLinked) {
  auto* panel = Open<WalletInfoPanel>();
  panel->InitData(Wallet({}));
  fake->Respond(kConnectPath, 200, ConnectReply("https://game.example/wallet/connect?sessionId=s1"));
  fake->Respond(kConnectPath, 200, ConnectReply("https://game.example/wallet/connect?sessionId=s2"));
  // The first poll finds no address and the second finds one, so exactly two requests are
  // expected.
  fake->Respond(kInfoPath, 200, kNotLinked);
  fake->Respond(kInfoPath, 200, kLinked);
  Tap(panel->btnConnect);
  Tap(panel->btnConnect);
  h.RunFrames(3);
  EXPECT_EQ(engine::Platform::openedUrls().size(), 2u) << "the browser opens for each tap";
  EXPECT_TRUE(panel->_isWatching);
  EXPECT_EQ(Sent(kInfoPath), 1u) << "one poll for two taps";
  h.RunFor(1.5);  // 1.8 s of game time at the home screen's speed 1.2
  EXPECT_EQ(Sent(kInfoPath), 1u);
  // Adds 0.48 s of game time, about 2.28 s in total, so the second poll falls between 1.8 s and
  // 2.28 s.
  h.RunFor(0.4);
  EXPECT_EQ(Sent(kInfoPath), 2u);
  EXPECT_EQ(panel->txtInfo->text(), "Wallet ID: 0xF00D");
  EXPECT_FALSE(panel->_isWatching);
  h.RunFor(5);
  EXPECT_EQ(Sent(kInfoPath), 2u) << "the poll ended";
}

TEST_F(AccountScene, HidingThePanelCancelsThePoll) {
  auto* panel = Open<WalletInfoPanel>();
  fake->Respond(kConnectPath, 200, ConnectReply("https://game.example/wallet/connect?sessionId=s1"));
  // The wallet never becomes linked here, so nothing but hiding the panel can end the poll.
  fake->RespondAlways(kInfoPath, 200, kNotLinked);
  Tap(panel->btnConnect);
  h.RunFor(2.5);
  EXPECT_EQ(Sent(kInfoPath), 2u);
  hud->Hide<WalletInfoPanel>();
  h.RunFor(6);
  EXPECT_EQ(Sent(kInfoPath), 2u);
  EXPECT_TRUE(h.HasLog("Watching for changes WalletInfo is Cancelled"));
  EXPECT_FALSE(panel->_isWatching);
}

TEST_F(AccountScene, ConnectWithoutAWebAddressOpensNothing) {
  auto* panel = Open<WalletInfoPanel>();
  for (const char* url : {"", "javascript:steal()", "file:///data/secret"}) {
    fake->Respond(kConnectPath, 200, ConnectReply(url));
    Tap(panel->btnConnect);
    h.RunFrames(3);
  }
  // The HTTP status is still 200; the failure shows only in the body's code and its null data.
  fake->Respond(kConnectPath, 200, R"({"code":50000,"message":"down","data":null})");
  Tap(panel->btnConnect);
  h.RunFrames(3);
  EXPECT_TRUE(engine::Platform::openedUrls().empty());
  EXPECT_EQ(Sent(kInfoPath), 0u);
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "LoadWalletInfo: Some thing error"));
}
