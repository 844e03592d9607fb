/*
 * Follows the web address of the mint panel through successive openings and the close action of
 * the test net notice. Each opening of the mint panel requests the address anew, while the last
 * known one stays in use until a reply replaces it. The tests therefore hide and reopen the panel
 * on one shared transport, and the counts of opened addresses and requests add up from step to
 * step.
 */
#include "account_fixture.h"
#include "engine/services/Platform.h"
#include "engine/ui/Button.h"
#include "home/Account/MintPanel.h"
#include "home/Account/TestNetPanel.h"

using namespace OrvaneTeam;
using accounttest::AccountScene;

TEST_F(AccountScene, MintAddressBeforeAndAfterItsReply) {
  // The reply is due after 10 frames. Open runs two and the tap one, so the first tap finds no
  // address yet.
  fake->Respond("mint/url", 200, Ok(R"("https://mint.example/p1")"), 10);
  auto* mint = Open<MintPanel>();
  Tap(mint->btnGo);  // the reply is not there yet
  EXPECT_EQ(Message(), MintPanel::kNoLinkMessage);
  EXPECT_TRUE(engine::Platform::openedUrls().empty());
  ShowMessagePanel::Instance->OnCloseButtonClicked();
  h.RunFrames(12);
  Tap(mint->btnGo);
  ASSERT_EQ(engine::Platform::openedUrls().size(), 1u);
  EXPECT_EQ(engine::Platform::openedUrls().back(), "https://mint.example/p1");
  EXPECT_TRUE(mint->gameObject().activeSelf());

  hud->Hide<MintPanel>();
  h.RunFrames(1);
  // This reply does replace the stored address, but with one whose scheme is not opened.
  fake->Respond("mint/url", 200, Ok(R"("intent://evil")"), 10);
  mint = Open<MintPanel>();
  Tap(mint->btnGo);
  EXPECT_EQ(engine::Platform::openedUrls().size(), 2u) << "the previous address stays until the new one arrives";
  h.RunFrames(12);
  Tap(mint->btnGo);
  EXPECT_EQ(engine::Platform::openedUrls().size(), 2u) << "only web addresses are opened";
  // One request per opening: the taps themselves ask for nothing.
  EXPECT_EQ(Sent("mint/url"), 2u);

  hud->Hide<MintPanel>();
  h.RunFrames(1);
  fake->Respond("mint/url", 200, Ok("null"));
  mint = Open<MintPanel>();
  h.RunFrames(3);
  Tap(mint->btnGo);
  EXPECT_EQ(Message(), MintPanel::kNoLinkMessage) << "a reply without an address empties it";
  ShowMessagePanel::Instance->OnCloseButtonClicked();

  // A request that fails before any reply keeps the address the last reply gave.
  hud->Hide<MintPanel>();
  h.RunFrames(1);
  fake->Respond("mint/url", 200, Ok(R"("https://mint.example/p2")"));
  mint = Open<MintPanel>();
  h.RunFrames(3);
  hud->Hide<MintPanel>();
  h.RunFrames(1);
  // A failed transfer is different from a reply with null data: it leaves the stored address
  // alone, where null empties it.
  fake->Respond("mint/url", 500, "down");
  mint = Open<MintPanel>();
  h.RunFrames(3);
  EXPECT_EQ(mint->urlWebMint, "https://mint.example/p2");
}

TEST_F(AccountScene, TestNetCloseActionRunsOncePerClose) {
  auto* notice = Open<TestNetPanel>();
  EXPECT_EQ(notice->urlTestnet, "https://social.example/pallowin/status/testnet");
  int closed = 0;
  notice->SetCallBack([&closed] { ++closed; });
  Tap(notice->btnGo);
  EXPECT_EQ(engine::Platform::openedUrls().back(), notice->urlTestnet);
  EXPECT_TRUE(notice->gameObject().activeSelf()) << "Go does not close the notice";
  EXPECT_EQ(closed, 0);
  // The panel is hidden twice, once through the HUD and once directly. The first hide uses up the
  // callback, so the count stays at 1.
  hud->Hide<TestNetPanel>();
  notice->Hide({});
  EXPECT_EQ(closed, 1);
}
