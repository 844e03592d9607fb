// The leaders' join-request list: rows, approve and reject, and the auto-approve toggle.
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "guild/Requests/GuildRequestListPanel.h"
#include "guild/Requests/GuildUserRequestItemUI.h"
#include "guild/guild_edit_fixture.h"
#include "ui_shell/ButtonBase.h"

using namespace OrvaneTeam;

namespace {

// The first name contains markup so a test can prove it is displayed literally; the two powers
// fall on either side of the thousands separator.
constexpr const char* kTwoRequests =
    R"({"code":20000,"data":[{"userDisplayName":"<b>Ann</b>","userAvatarId":"Rabbit","userPower":12345,"requestId":"r1"},)"
    R"({"userDisplayName":"Bo","userAvatarId":"Penguin","userPower":900,"requestId":"r2"}]})";

// The hall receives this same record, so a test can set a field before Open and read the changes
// afterwards. The player is a ViceMaster, one of the leaders who may see the list.
struct JoinRequests : guildtest::GuildFakeScene {
  std::shared_ptr<UserGuilData> data = Guild(GuildRoleEnum::ViceMaster);
  GuildInfoPanel* hall = nullptr;
  GuildRequestListPanel* list = nullptr;

  // The answer is queued before OnJoinRequests asks for it, and the frames afterwards let the
  // reply arrive and the rows be built. The hall must come first, because the list panel belongs
  // to it.
  void Open(const char* answer = kTwoRequests) {
    hall = OpenHall(data);
    list = hall->guildRequestListPanel.get();
    fake->Respond(Path(ApiTypes::GuildGetJoinRequests), 200, answer);
    hall->OnJoinRequests();
    h.RunFrames(4);
  }
  // Reads the displayed text in row order, so one comparison checks the content, the order and the
  // number of rows.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (auto* row : list->Rows()) names.push_back(row->txtName->text());
    return names;
  }
};

TEST_F(JoinRequests, OpeningShowsTheRowsAsPlainTextAndTheToggleFromTheRecord) {
  // Set before Open, because the toggle takes its state from the record when the list is shown.
  data->guild->type = EAutoApprove::Auto;
  Open();
  EXPECT_TRUE(list->gameObject().activeSelf());
  EXPECT_TRUE(list->guildAutoApproveToggle->isOn());
  // Setting the toggle from code must not count as a player's change, or opening the list would
  // post an update.
  EXPECT_EQ(Sent(ApiTypes::GuildUpdateGuildInfo), 0u) << "opening changes nothing";
  EXPECT_EQ(Names(), (std::vector<std::string>{"<b>Ann</b>", "Bo"}));
  EXPECT_FALSE(list->Rows()[0]->txtName->supportRichText());
  EXPECT_EQ(list->Rows()[0]->txtPower->text(), "12,345");

  // Opened again, the rows are rebuilt from the new answer.
  fake->Respond(Path(ApiTypes::GuildGetJoinRequests), 200, R"({"code":20000,"data":[]})");
  hall->OnJoinRequests();
  h.RunFrames(4);
  EXPECT_TRUE(Names().empty());
}

TEST_F(JoinRequests, ApprovingARowAddsTheMemberOnceAndRemovesTheRow) {
  Open();
  // The last argument delays the reply, so the second tap arrives while the first request is still
  // waiting.
  fake->Respond(Path(ApiTypes::GuildAcceptJoinRequest), 200,
                R"({"code":20000,"data":{"members":[{"userId":"ann","name":"Ann","power":1500,"role":3}]}})", 3);
  GuildUserRequestItemUI* row = list->Rows()[0];
  Tap(row->btnApprove);
  Tap(row->btnApprove);  // a double tap sends one request
  h.RunFrames(6);
  EXPECT_EQ(Sent(ApiTypes::GuildAcceptJoinRequest), 1u);
  EXPECT_EQ(LastBody(ApiTypes::GuildAcceptJoinRequest), R"({"requestId":"r1"})");
  // Five members in the fixture plus Ann make 6, and 3000 + 1500 gives the new power of 4500.
  EXPECT_EQ(data->members.size(), 6u);
  EXPECT_EQ(data->guild->power, 4500);
  EXPECT_EQ(hall->txtNumberUser->text(), "6/30");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Bo"}));

  fake->Respond(Path(ApiTypes::GuildRejectJoinRequest), 200, kRefused);
  // Row 0 is now Bo, since Ann's row is gone; the row is fetched again instead of reusing the
  // earlier pointer.
  Tap(list->Rows()[0]->btnReject);
  h.RunFrames(4);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Bo"})) << "a refused reject keeps the row";
  h.RunFor(0.6);  // the client paces posts of one kind
  fake->Respond(Path(ApiTypes::GuildRejectJoinRequest), 200, kOk);
  Tap(list->Rows()[0]->btnReject);
  h.RunFrames(4);
  EXPECT_TRUE(Names().empty());
  // Rejecting removes the row but leaves the membership as the approval left it.
  EXPECT_EQ(data->members.size(), 6u);
}

TEST_F(JoinRequests, TheListButtonsAskTheServerEvenWhenEmptyAndSendOnce) {
  Open(R"({"code":20000,"data":[]})");
  // An empty member list is a valid answer to approving all, and the request goes out although
  // there are no rows.
  fake->Respond(Path(ApiTypes::GuildApproveAll), 200, R"({"code":20000,"data":{"members":[]}})");
  Tap(list->btnApproveAll);
  h.RunFrames(4);
  EXPECT_EQ(Sent(ApiTypes::GuildApproveAll), 1u);

  fake->Respond(Path(ApiTypes::GuildGetJoinRequests), 200, kTwoRequests);
  hall->OnJoinRequests();
  h.RunFrames(4);
  h.RunFor(0.6);
  fake->Respond(Path(ApiTypes::GuildApproveAll), 200,
                R"({"code":20000,"data":{"members":[{"userId":"a","power":10},{"userId":"b","power":20}]}})", 3);
  Tap(list->btnApproveAll);
  Tap(list->btnApproveAll);
  h.RunFrames(6);
  // The count runs from the start of the test: one request for the empty list and one for the
  // double tap.
  EXPECT_EQ(Sent(ApiTypes::GuildApproveAll), 2u);
  // Both newcomers are added in one answer: 5 + 2 members, and 3000 + 10 + 20 power.
  EXPECT_EQ(data->members.size(), 7u);
  EXPECT_EQ(data->guild->power, 3030);
  EXPECT_TRUE(Names().empty());

  // Approving all has just emptied the list, so this also shows that rejecting all is sent without
  // rows.
  fake->Respond(Path(ApiTypes::GuildRejectAll), 200, kOk);
  Tap(list->btnRejectAll);
  h.RunFrames(4);
  EXPECT_EQ(Sent(ApiTypes::GuildRejectAll), 1u);
}

TEST_F(JoinRequests, TheToggleSendsTheTypeRestsHalfASecondAndFollowsTheAnswer) {
  Open();
  engine::Toggle* toggle = list->guildAutoApproveToggle.get();
  // The fixture's record leaves the join mode at its default, which shows as off, so the first tap
  // asks for Auto.
  ASSERT_FALSE(toggle->isOn());
  fake->Respond(Path(ApiTypes::GuildUpdateGuildInfo), 200, kOk);
  Tap(toggle);
  h.RunFrames(3);
  // Only the type carries a value; the empty texts accompany it because the record writes all its
  // keys.
  EXPECT_EQ(LastBody(ApiTypes::GuildUpdateGuildInfo), R"({"name":"","description":"","type":1,"guildIcon":""})");
  EXPECT_FALSE(toggle->interactable());
  EXPECT_EQ(data->guild->type, EAutoApprove::Auto) << "the record takes the new mode";
  // Waits past the half-second rest, which also lets the next tap reach an enabled toggle.
  h.RunFor(0.6);
  EXPECT_TRUE(toggle->interactable());

  fake->Respond(Path(ApiTypes::GuildUpdateGuildInfo), 200, kRefused);
  Tap(toggle);
  h.RunFrames(3);
  // The tap first asks for mode 0; only the refusal brings the toggle back on, because the record
  // still holds Auto.
  EXPECT_EQ(LastBody(ApiTypes::GuildUpdateGuildInfo), R"({"name":"","description":"","type":0,"guildIcon":""})");
  EXPECT_TRUE(toggle->isOn()) << "a refused change shows the record's mode again";
  EXPECT_EQ(data->guild->type, EAutoApprove::Auto);
}

}  // namespace
