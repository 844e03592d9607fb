// The journey progress strip: pieces per day with their icons and numbers, the window's walk over six pieces,
// short strips pressed past their end, and no strip in dungeon runs.
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "journey/Progress/JourneyProgressBar.h"
#include "journey/Progress/ProgressPiece.h"
#include "journey_fixture.h"
#include "templates/BattleHudTemplates.h"

using namespace OrvaneTeam;
using namespace journeytest;

namespace {

struct Progress : JourneyFixture {
  void SetUp() override {
    JourneyFixture::SetUp();
    RegisterBattleHudTemplates();
  }
  // Names the days d1 to dn, all of one type. With n = 0 the list is empty, which the short-strip
  // test uses.
  static std::vector<DayConfigEntity> Days(int n, EventTypes type = EventTypes::RestEvent) {
    std::vector<DayConfigEntity> days;
    for (int i = 0; i < n; ++i) days.push_back(Day("d" + std::to_string(i + 1), type));
    return days;
  }
  // Dereferences the instance without a check, so call it only after StartRun has built a strip.
  JourneyProgressBar& strip() { return *JourneyProgressBar::GetInstance(); }
  // Index 0 is the start piece and day i sits at index i. A bad index throws from at() instead of
  // reading past the list.
  ProgressPiece* Piece(int i) { return strip().progressPieces.at(static_cast<std::size_t>(i))->GetComponent<ProgressPiece>(); }
};

TEST_F(Progress, FiveDaysBuildSixPiecesWithTheirNumbersAndIcons) {
  auto days = Days(5);
  // The third day: index 2 in the day list and in eventTypesInJourney, but piece 3 on the strip,
  // because of the start piece.
  days[2].type = EventTypes::Battle;
  StartRun(days);
  // The icons are set before the strip starts.
  ASSERT_NE(JourneyProgressBar::GetInstance(), nullptr);
  ASSERT_EQ(strip().progressPieces.size(), 6u);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(Piece(i)->dayCounter->text(), std::to_string(i));
  EXPECT_EQ(strip().bossDayCounter->text(), "5");
  EXPECT_EQ(strip().eventTypesInJourney[2], EventTypes::Battle);
}

TEST_F(Progress, AKindWithoutIconShowsTheNormalIcon) {
  StartRun({});
  auto& bar = strip();
  bar.eventIcons.clear();
  bar.eventIcons[EventTypes::Normal] = engine::Sprite{"IconNormal"};
  bar.eventIcons[EventTypes::Battle] = engine::Sprite{"IconBattle"};
  // Emptied so that the rebuild numbers from the start piece again: the two kinds below land on
  // pieces 1 and 2.
  bar.progressPieces.clear();
  bar.eventTypesInJourney = {EventTypes::Battle, EventTypes::FortuneWheel};
  bar.ProgressPiecesSetup();
  EXPECT_EQ(Piece(1)->icon->sprite()->name, "IconBattle");
  EXPECT_EQ(Piece(2)->icon->sprite()->name, "IconNormal");
}

TEST_F(Progress, SixPiecesReachTheEndOnTheSecondPress) {
  StartRun(Days(5));
  auto& bar = strip();
  bar.IncreaseProgressBar();
  // Lets the link's fill animation finish before its value is read.
  h.RunFor(0.6);
  EXPECT_FLOAT_EQ(Piece(0)->ProgressBar()->value(), 1.0f) << "the first press fills the start link";
  EXPECT_FALSE(bar.isGoToFinalEvent);
  bar.IncreaseProgressBar();
  h.RunFor(0.6);
  EXPECT_FLOAT_EQ(Piece(1)->ProgressBar()->value(), 1.0f);
  EXPECT_TRUE(bar.isGoToFinalEvent) << "4 >= 6 - 2";
  EXPECT_EQ(bar.thirdPieceIndex, 4);
  // The window has walked on by two pieces: it now begins at piece 2 and its third piece is 4.
  EXPECT_EQ(bar.firstPiece.get(), Piece(2));
  // Three more presses fill links 2, 3 and 4. With the two above that makes five presses for five
  // days.
  for (int press = 0; press < 3; ++press) {
    bar.IncreaseProgressBar();
    h.RunFor(0.6);
  }
  EXPECT_FLOAT_EQ(Piece(2)->ProgressBar()->value(), 1.0f);
  EXPECT_FLOAT_EQ(Piece(3)->ProgressBar()->value(), 1.0f);
  EXPECT_FLOAT_EQ(Piece(4)->ProgressBar()->value(), 1.0f);
  EXPECT_NEAR(bar.bossDayImage->transform().localScale().x, 1.3f, 1e-3) << "the boss day is highlighted";
}

TEST_F(Progress, ShortStripsTakeEveryPressWithoutFault) {
  // Zero days still build one piece, the start.
  for (int days : {0, 1, 2, 3}) {
    SCOPED_TRACE(days);
    StartRun(Days(days));
    auto& bar = strip();
    EXPECT_EQ(bar.progressPieces.size(), static_cast<std::size_t>(days + 1));
    // Three presses more than there are days, so the strip is pushed past its end each time, even
    // the one with no days.
    for (int press = 0; press < days + 3; ++press) {
      bar.IncreaseProgressBar();
      h.RunFor(1.3);
    }
    for (int i = 0; i < days; ++i) EXPECT_FLOAT_EQ(Piece(i)->ProgressBar()->value(), 1.0f) << "link " << i;
  }
}

TEST_F(Progress, TheStripIsInactiveInADungeon) {
  StartRun(Days(2), 2, BattleInfo(BattleMode::Dungeon, DungeonType::Forge, 0));
  auto* bar = JourneyProgressBar::GetInstance();
  // Either outcome is accepted: no strip at all, or one that is switched off somewhere in its
  // hierarchy.
  EXPECT_TRUE(bar == nullptr || !bar->gameObject().activeInHierarchy());
  hud().OnNextBtn();  // the Next press moves no strip
}

}  // namespace
