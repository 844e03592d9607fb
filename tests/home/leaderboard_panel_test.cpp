/*
 * Checks the leaderboard panel against a fake server: the texts, icons and list it shows for a
 * reply, what remains after a failed request, and its animations. Board builds the reply, which
 * must be queued before Open because the panel fetches whenever it is shown, and a few frames must
 * run before the result is read. The first three ranks fill the podium, the rest go into a
 * scrolling list, and the player's own entry has a separate row.
 */
#include <string>

#include "account_fixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "home/Account/LeaderBoardFigure.h"
#include "home/Account/LeaderBoardPanel.h"
#include "home/Account/TopItem.h"

using namespace OrvaneTeam;
using accounttest::AccountScene;

namespace {
// A board of `n` entries ranked 1..n; entry 1 has no guild, entry 2 an avatar that names no hero.
std::string Board(int n) {
  std::string rows;
  for (int rank = 1; rank <= n; ++rank) {
    if (!rows.empty()) rows += ",";
    const std::string guild = rank == 1 ? "" : "<b>Club</b>";
    const std::string avatar = rank == 2 ? "Dragon" : "Hamster";
    // Points are 20 minus the rank, so every row differs: rank 1 has 19, which the panel shows as
    // "Chapter 19". The names carry tags to show that they are not treated as markup.
    rows += R"({"userName":"<i>P)" + std::to_string(rank) + R"(</i>","guildName":")" + guild + R"(","avatarId":")" +
            avatar + R"(","leaderBoardPoints":)" + std::to_string(20 - rank) + R"(,"rank":)" + std::to_string(rank) + "}";
  }
  // The player's own entry is ranked 11, outside a board of ten, so its row can only be filled
  // from this separate object.
  return AccountScene::Ok(R"({"leaderBoardId":"j","seasonId":"1","player":{"isPlayer":true,"userName":"Me","guildName":"",)"
                          R"("avatarId":"Rabbit","leaderBoardPoints":12,"rank":11},"leaderBoard":[)" + rows + "]}");
}
// A missing sprite gives an empty name, so a failed icon shows up as a plain mismatch and not as a
// crash.
std::string Icon(const engine::Ref<engine::Image>& image) { return image->sprite() ? image->sprite()->name : ""; }
}  // namespace

TEST_F(AccountScene, LeaderboardRowsAndTheLowerList) {
  fake->Respond("leaderboard", 200, Board(10));
  auto* board = Open<LeaderBoardPanel>();
  h.RunFrames(3);
  EXPECT_NE(fake->last().url().find("type=1&scope=0&seasonId=1"), std::string::npos);
  EXPECT_EQ(board->top1->txtGuildName->text(), TopItem::kNoGuild);
  EXPECT_EQ(board->top1->txtTop->text(), "1");
  EXPECT_EQ(board->top1->txtChapterNo->text(), "Chapter 19");
  EXPECT_EQ(board->mytop->txtChapterNo->text(), "Chapter 12");
  EXPECT_EQ(board->mytop->txtPlayerName->text(), "Me");
  EXPECT_EQ(Icon(board->mytop->avatar), "Avatar_Rabbit");
  EXPECT_EQ(Icon(board->top2->avatar), "Avatar_FennecFox") << "an unknown hero shows the table's first icon";
  EXPECT_EQ(board->top2->txtGuildName->text(), "<b>Club</b>");
  EXPECT_FALSE(board->top2->txtGuildName->supportRichText()) << "other players' texts are never markup";
  EXPECT_FALSE(board->top2->txtPlayerName->supportRichText());
  // Ten entries less the three on the podium leave seven, and the list starts at rank 4.
  ASSERT_EQ(board->GetItemCount(), 7);
  EXPECT_EQ(board->listTop.front().rank, 4);
  engine::GameObject* cell = board->scrollRect->CellForIndex(0);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->GetComponent<TopItem>()->txtTop->text(), "4");
  EXPECT_EQ(board->skeletonGraphic->currentAnimation, "animation");
  EXPECT_FALSE(board->skeletonGraphic->loop);
}

TEST_F(AccountScene, LeaderboardFailureKeepsThePodiumAndEmptiesTheList) {
  fake->Respond("leaderboard", 200, Board(5));
  auto* board = Open<LeaderBoardPanel>();
  h.RunFrames(3);
  EXPECT_EQ(board->GetItemCount(), 2);
  hud->Hide<LeaderBoardPanel>();
  h.RunFrames(1);
  // The second showing gets an error. The podium keeps the values of the first reply, while the
  // list drops from two rows to none.
  fake->Respond("leaderboard", 500, "down");
  board = Open<LeaderBoardPanel>();
  h.RunFrames(3);
  EXPECT_EQ(Sent("leaderboard"), 2u) << "fetched on every showing";
  EXPECT_EQ(board->top1->txtTop->text(), "1");
  EXPECT_EQ(board->GetItemCount(), 0);
}

TEST_F(AccountScene, LeaderboardAnimatesInAndRotatesTheBackgroundOnce) {
  // The panel is opened four times here and fetches each time, so the reply has to be a standing
  // one.
  fake->RespondAlways("leaderboard", 200, Board(3));
  auto* board = Open<LeaderBoardPanel>();
  auto* first = board->smallObjects[0].get();
  const engine::Vector2 rest{0, 150};
  EXPECT_LT(first->anchoredPosition().y, rest.y);
  h.RunFor(1.5);
  EXPECT_NEAR(first->anchoredPosition().y, rest.y, 1e-3);
  EXPECT_TRUE(board->IsRotating());
  const float angle = board->imageYellowBG->transform().localEulerAngles().z;
  // Hides and shows the panel several times in quick succession. If a showing took the current
  // position as the rest position, or started a second rotation, the checks below would catch it.
  for (int i = 0; i < 3; ++i) {
    hud->Hide<LeaderBoardPanel>();
    h.RunFrames(1);
    Open<LeaderBoardPanel>();
    h.RunFor(0.5);
  }
  EXPECT_NEAR(first->anchoredPosition().y, rest.y, 1e-3) << "showing again does not drift the parts";
  // One rotation turns 360 degrees in 4 s; stacked ones would turn faster.
  const float before = board->imageYellowBG->transform().localEulerAngles().z;
  h.RunFor(1.0);
  // Angles wrap at 360, so the difference can be negative: from 350 to 80 it is -270, and adding
  // 360 gives the 90 really turned.
  float turned = board->imageYellowBG->transform().localEulerAngles().z - before;
  while (turned < 0) turned += 360;
  // 360 degrees in 4 s is 90 in one second. Two rotations running together would give 180, far
  // outside the tolerance of 2.
  EXPECT_NEAR(turned, 90 * engine::Time::timeScale(), 2) << "game time";
  (void)angle;
}
