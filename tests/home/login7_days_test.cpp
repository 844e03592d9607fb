/*
 * Drives the seven-day login panel inside an account scene. Each test writes the event's state as
 * JSON text, wraps it in an event record, puts that record in the static
 * EventRunningData::ListEvent and opens the panel, then reads its buttons, tiles and flags. The
 * outcome depends on two things together: the offered day against the per-day claim counts, and
 * whether the last claim was made today. The claim tests queue the server's replies before they
 * tap, then run frames so that the replies can arrive.
 */
#include <string>

#include "account_fixture.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Config/EventRunningData.h"
#include "home/Account/Login7DayItem.h"
#include "home/Account/Login7DaysPanel.h"
#include "home/Account/WalletInfoPanel.h"
#include "items/CurrencyExt.h"
#include "ui_shell/ButtonBase.h"

using namespace OrvaneTeam;
using accounttest::AccountScene;

namespace {
constexpr const char* kClaimPath = "event/claim-reward";

// The state text of the event: seven days of one coin reward each (day 3 has two rewards).
std::string State(int dayToClaim, const std::string& claimedDays, int days = 7) {
  // Day n carries a first reward of n x 10, so day 1 shows "x10" and day 2 is worth 20. A days
  // value below seven gives a record with too few days, which the panel must not fill in.
  std::string rewards;
  for (int day = 1; day <= days; ++day) {
    if (!rewards.empty()) rewards += ",";
    rewards += R"({"day":)" + std::to_string(day) + R"(,"data":[{"type":1,"value":)" + std::to_string(day * 10) + "}";
    if (day == 3) rewards += R"(,{"type":2,"value":5})";
    rewards += "]}";
  }
  return R"({"dayToClaim":)" + std::to_string(dayToClaim) + R"(,"claimedDays":)" + claimedDays + R"(,"reward":[)" +
         rewards + R"(],"priceClaimSft":0})";
}

EventData Event(std::string state, engine::DateTime lastClaim) {
  EventData event;
  event.eventId = "EVENT_SEVENDAY";  // the kind is matched without regard to case
  event.data = std::move(state);
  event.lastClaimTime = lastClaim;
  return event;
}

struct SevenDays : AccountScene {
  engine::DateTime yesterday = engine::DateTime::UtcNow().AddDays(-1);
  bool Shown(const engine::Ref<ButtonBase>& b) const { return b->gameObject().activeSelf(); }
  // Replaces the whole event list before opening, because the panel must find the new record when
  // it opens. A panel left from an earlier case is hidden first and one frame is run, so that each
  // case starts from a fresh opening.
  Login7DaysPanel* Show(EventData event) {
    EventRunningData::ListEvent = {std::move(event)};
    if (hud->GetActivePanel<Login7DaysPanel>()) hud->Hide<Login7DaysPanel>();
    h.RunFrames(1);
    return Open<Login7DaysPanel>();
  }
  // The tile index is the day minus one. A tile without a sprite gives an empty string, so a
  // failed comparison prints a name instead of reading through an empty optional.
  std::string Bg(Login7DaysPanel* p, int tile) {
    const auto& sprite = p->listItemsUI[static_cast<std::size_t>(tile)]->_bgItem->sprite();
    return sprite ? sprite->name : "";
  }
};
}  // namespace

TEST_F(SevenDays, LoadTable) {
  // The first three fields are the input, and the last three say which one of the buttons must be
  // visible. In these cases exactly one is shown: the first claim, the repeated claim or the close
  // button.
  struct Case {
    const char* what;
    int dayToClaim;
    const char* claimed;
    bool claimedToday;
    bool claim, again, close;
  } cases[] = {
      {"a new day offers the claim", 2, R"({"1":1})", false, true, false, false},
      {"claimed today: nothing to claim", 2, R"({"1":1})", true, false, false, true},
      {"the offered day claimed once", 2, R"({"1":1,"2":1})", false, false, true, false},
      {"the offered day claimed twice", 2, R"({"1":1,"2":2})", false, false, false, true},
  };
  for (const auto& c : cases) {
    auto* panel = Show(Event(State(c.dayToClaim, c.claimed), c.claimedToday ? engine::DateTime::UtcNow() : yesterday));
    EXPECT_EQ(Shown(panel->btnClaim), c.claim) << c.what;
    EXPECT_EQ(Shown(panel->btnClaimAgain), c.again) << c.what;
    EXPECT_EQ(Shown(panel->btnClose), c.close) << c.what;
    if (c.claim) EXPECT_FALSE(panel->isAllRewardClaimed) << "the home entry waits for the claim";
  }
}

TEST_F(SevenDays, TilesShowRewardsBackgroundsAndMarks) {
  // Six days are claimed and day 7 is offered, with the last claim yesterday. One record therefore
  // shows both kinds of lit tile: the claimed ones with check box and mask, and the claimable
  // seventh without a check.
  auto* panel = Show(Event(State(7, R"({"1":1,"2":1,"3":1,"4":1,"5":1,"6":1})"), yesterday));
  Login7DayItem* first = panel->listItemsUI[0].get();
  EXPECT_EQ(first->_txtQuantity1->text(), "x10");
  EXPECT_EQ(Bg(panel, 0), "Login7Day_CanClaim") << "a claimed day is lit";
  EXPECT_TRUE(first->_checkBox->activeSelf());
  EXPECT_TRUE(first->_maskObj->activeSelf());
  EXPECT_EQ(Bg(panel, 6), "Login7Day_CanClaimDay7") << "the seventh tile, claimable";
  EXPECT_FALSE(panel->listItemsUI[6]->_checkBox->activeSelf());
  EXPECT_EQ(panel->listItemsUI[2]->_txtQuantity2->text(), "x5");
  EXPECT_EQ(panel->listItemsUI[0]->_txtQuantity2->text(), "") << "one reward leaves the second as the template has it";
  EXPECT_FALSE(panel->listItemsUI[0]->_iconReward2->sprite().has_value());
  EXPECT_TRUE(h.HasLog("Reward Day 1 has been set to Gold"));

  // Day 1 is offered, but the last claim is now, so no tile is lit. The seventh tile has its own
  // sprite name in this state too.
  panel = Show(Event(State(1, "{}"), engine::DateTime::UtcNow()));
  EXPECT_EQ(Bg(panel, 6), "Login7Day_NormalDay7");
  EXPECT_EQ(Bg(panel, 0), "Login7Day_Normal");
}

TEST_F(SevenDays, MissingShortOrUnreadableRecordsFillNothing) {
  // Three ways to be unusable: six days instead of seven, text that is not JSON, and a day of the
  // wrong type. Each must leave the tiles unfilled and still show the close button, so that the
  // player can leave.
  for (const std::string& state : {State(1, "{}", 6), std::string("{not json"), std::string(R"({"dayToClaim":"x"})")}) {
    auto* panel = Show(Event(state, yesterday));
    EXPECT_TRUE(Shown(panel->btnClose)) << state;
    EXPECT_FALSE(panel->listItemsUI[0]->_bgItem->sprite().has_value()) << state;
  }
  EventRunningData::ListEvent.clear();
  auto* panel = Show(EventData{});
  EXPECT_TRUE(Shown(panel->btnClose));
}

TEST_F(SevenDays, OneClaimAtATimeReplacesTheRecordAndCreditsTheReward) {
  CurrencyExt::SetCurrency(CurrencyId::coin, 0);
  auto* panel = Show(Event(State(2, R"({"1":1})"), yesterday));
  // The event's data is JSON text held in a JSON string, so its inner quotes are escaped. It moves
  // the offered day from 2 to 3, which lets the test tell the new record from the old.
  const std::string after =
      R"({"eventId":"event_sevenday","data":")" + std::string(R"({\"dayToClaim\":3,\"claimedDays\":{\"1\":1,\"2\":1},\"reward\":[]})") +
      R"(","lastClaimTime":"2020-01-01T00:00:00Z"})";
  fake->Respond(kClaimPath, 200,
                Ok(R"({"items":[{"type":"currency","configId":"coin","amount":20}],"baseEventResponse":)" + after + "}"), 4);
  Tap(panel->btnClaim);
  Tap(panel->btnClaim);  // while the first is under way
  h.RunFrames(6);
  EXPECT_EQ(Sent(kClaimPath), 1u);
  // The request carries the id in lower case although the stored record spells it in capitals.
  EXPECT_EQ(fake->last().body(), R"({"eventId":"event_sevenday"})");
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::coin), 20);
  // Still one entry, now offering day 3: the answer took the place of the old record and was not
  // added beside it.
  ASSERT_EQ(EventRunningData::ListEvent.size(), 1u);
  EXPECT_NE(EventRunningData::ListEvent[0].data.find("\"dayToClaim\":3"), std::string::npos);
  EXPECT_TRUE(panel->isAllRewardClaimed);
  EXPECT_EQ(Message(), "") << "no refusal of a second claim";
}

TEST_F(SevenDays, ClaimAgainNeedsALinkedWallet) {
  auto* panel = Show(Event(State(2, R"({"1":1,"2":1})"), yesterday));
  // A wallet answer with only an "eoa" address does not count as linked. The tap opens the wallet
  // panel with its invitation, and no claim is sent.
  fake->Respond("wallet/info", 200, Ok(R"({"userId":"u1","walletAddress":{"eoa":"0xE0A"}})"));
  Tap(panel->btnClaimAgain);
  h.RunFrames(4);
  EXPECT_EQ(Sent(kClaimPath), 0u);
  auto* wallet = hud->GetActivePanel<WalletInfoPanel>();
  ASSERT_NE(wallet, nullptr);
  EXPECT_EQ(wallet->txtInfo->text(), WalletInfoPanel::kInvitation);
  hud->Hide<WalletInfoPanel>();

  // A failed wallet query is told apart from an unlinked wallet: it ends in a message. That
  // message is closed before the next tap.
  fake->Respond("wallet/info", 500, "oops");
  Tap(panel->btnClaimAgain);
  h.RunFrames(4);
  EXPECT_EQ(Message(), Login7DaysPanel::kWalletError);
  ShowMessagePanel::Instance->OnCloseButtonClicked();

  fake->Respond("wallet/info", 200, Ok(R"({"userId":"u1","walletAddress":{"futurepass":"0xF00D"}})"));
  // With a "futurepass" address the claim goes out. Its answer has no items and an empty record,
  // and the claim still counts as done.
  fake->Respond(kClaimPath, 200, Ok(R"({"items":[],"baseEventResponse":{}})"));
  Tap(panel->btnClaimAgain);
  h.RunFrames(6);
  EXPECT_EQ(Sent(kClaimPath), 1u);
  EXPECT_TRUE(panel->isAllRewardClaimed);
}
