// The story log's order and row formats, and the days without combat: normal, bad, empty and arcane tower.
#include "engine/net/FakeTransport.h"
#include "engine/time/Time.h"
#include "backend/Api/ApiConfigs.h"
#include "backend/Api/BackendApiService.h"
#include "foundation/Config/GameData.h"
#include "journey/Events/ArcaneTowerEvent.h"
#include "journey/Events/ArcaneTowerPanel.h"
#include "journey/Events/EmptyEvent.h"
#include "journey/RewardSystem/CollectedResourceManager.h"
#include "journey_fixture.h"
#include "ui_shell/HUDSystem.h"

using namespace OrvaneTeam;
using namespace journeytest;

namespace {

TEST(StoryRows, FormatsByKindAndAmount) {
  // Gold and Exp rows carry a plus sign, the stat rows do not. Gold 1 stays a flat amount, whereas
  // fractions of Exp and of the stats become percentages: 0.5 gives +50%, but 1.5 Exp is flat
  // again.
  const std::pair<RewardData, const char*> cases[] = {
      {{RewardType::Hp, 0.6f}, "60% Hp"},     {{RewardType::Gold, 500}, "+500 Gold"},
      {{RewardType::Atk, 0.07f}, "7% Atk"},   {{RewardType::Gold, 1}, "+1 Gold"},
      {{RewardType::Exp, 0.5f}, "+50% Exp"},  {{RewardType::Atk, 0.15f}, "15% Atk"},
      {{RewardType::MaxHP, 0.1f}, "10% MaxHP"}, {{RewardType::Def, 12}, "12 Def"},
      {{RewardType::Exp, 1.5f}, "+1.5 Exp"},
  };
  for (auto& [reward, text] : cases) EXPECT_EQ(StoryBoxUI::RewardRowText(reward), std::string(text)) << text;
  // These kinds have no row, so the function returns an empty result rather than an empty text.
  for (RewardType skipped : {RewardType::Gem, RewardType::Energy, RewardType::Hammer, RewardType::Meat})
    EXPECT_FALSE(StoryBoxUI::RewardRowText({skipped, 3}));
}

struct Story : JourneyFixture {
  // The event tables are static and would carry entries from one test to the next. Emptied here,
  // they hold just what a test inserts, so a table with a single entry makes the draw certain.
  void SetUp() override {
    JourneyFixture::SetUp();
    GameData::DictNormalEvent.clear();
    GameData::DictBadEvent.clear();
  }
  StorylineUI& log() { return *StorylineUI::GetInstance(); }
  std::vector<std::string> RowTexts(StoryBoxUI& box) {
    std::vector<std::string> rows;
    engine::Transform& place = box.placeSpawn->transform();
    // Each child of the spawn place is one row, and its text sits on the row's second child; a
    // change to that layout breaks this helper.
    for (int i = 0; i < place.childCount(); ++i)
      rows.push_back(place.GetChild(i)->GetChild(1)->gameObject().GetComponent<engine::Text>()->text());
    return rows;
  }
};

TEST_F(Story, LinesShowInWrittenOrderOnePerFrame) {
  StartRun({});
  // Lines written by the start of the run are let out first, so that the count taken next is a
  // fixed base.
  h.RunFrames(3);
  const size_t start = StoryLines().size();
  log().ShowStoryUI("first", {}, std::nullopt, false);
  // An empty text is not dropped: it takes its turn in the queue and shows as a question mark.
  log().ShowStoryUI("", {}, std::nullopt, false);
  EXPECT_TRUE(log().isDequeingDialogues);
  h.RunFrames(1);
  // Added while the queue is still draining, this line must join the end and not start a second
  // drain, which would show two lines in one frame.
  log().ShowStoryUI("third", {}, std::nullopt, false);
  EXPECT_EQ(StoryLines().size(), start + 1);
  h.RunFrames(1);
  EXPECT_EQ(StoryLines().size(), start + 2);
  h.RunFrames(2);
  auto lines = StoryLines();
  ASSERT_EQ(lines.size(), start + 3);
  EXPECT_EQ((std::vector<std::string>(lines.end() - 3, lines.end())), (std::vector<std::string>{"first", "?", "third"}));
  EXPECT_FALSE(log().isDequeingDialogues);
}

TEST_F(Story, DayLinesAndRewardRows) {
  StartRun({});
  DayConfigEntity day = Day("d3", EventTypes::Normal, {}, 3);
  day.data.DayLuckyType = LuckyType::Lucky;
  // Of the three rewards the Gem has no row text, so two rows are expected. Passing the day makes
  // the box show its day label; the next line passes none and its label stays hidden.
  log().ShowStoryUI("welcome", {{RewardType::Hp, 0.6f}, {RewardType::Gem, 4}, {RewardType::Gold, 500}}, day, true);
  log().ShowStoryUI("outcome", {{RewardType::Energy, 1}}, std::nullopt, false);
  h.RunFrames(4);
  auto& boxes = log().Boxes();
  ASSERT_GE(boxes.size(), 2u);
  // The boxes are counted from the end, since the run may have written lines of its own before
  // these two.
  StoryBoxUI& daily = *boxes[boxes.size() - 2];
  StoryBoxUI& outcome = *boxes.back();
  EXPECT_TRUE(daily.dayTxt->gameObject().activeSelf());
  EXPECT_EQ(daily.dayTxt->text(), "Day 3");
  EXPECT_EQ(RowTexts(daily), (std::vector<std::string>{"60% Hp", "+500 Gold"}));
  EXPECT_FALSE(outcome.dayTxt->gameObject().activeSelf());
  EXPECT_TRUE(RowTexts(outcome).empty());
}

TEST_F(Story, WaitingForALineEndsAfterItsStepOrAtOnce) {
  StartRun({});
  h.RunFrames(3);
  struct Waiter : engine::Behaviour {};
  auto* waiter = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
  bool idleDone = false;
  // The coroutine reads its captures through the lambda object, so the lambda is kept in a named
  // local that lives until the routine has finished. A temporary would leave the references
  // dangling at the first resume.
  auto waitIdle = [&]() -> engine::Routine {
    co_await log().ShowStoryUIAndWait("a", {}, std::nullopt, false);
    idleDone = true;
  };
  waiter->StartRoutine(waitIdle());
  EXPECT_FALSE(idleDone);
  bool busyDone = false;
  auto waitBusy = [&]() -> engine::Routine {
    co_await log().ShowStoryUIAndWait("b", {}, std::nullopt, false);
    busyDone = true;
  };
  // The first line is still being worked off, so this wait finds the log busy, only queues its
  // text and finishes inside StartRoutine, before any frame runs.
  waiter->StartRoutine(waitBusy());
  EXPECT_TRUE(busyDone);
  h.RunFrames(2);
  EXPECT_TRUE(idleDone);
}

struct Days : Story {
  void SetUp() override {
    Story::SetUp();
    auto table = ApiConfigs::LoadFromContent();
    table->SetApiRoot("https://game.example");
    auto* api = engine::GameObject::Create("Backend");
    api->AddComponent<BackendApiService>(table);
    // Keeps the backend object alive through scene loads, so it is still there when a day makes
    // its claim.
    engine::DontDestroyOnLoad(api);
    fake->RespondAlways("", 200, R"({"code":20000,"data":true})");
  }
  int Claims() {
    // Other requests may pass through the same transport, so only bodies that mention an eventId
    // count as claims.
    int n = 0;
    for (auto& r : fake->requests())
      if (r.body().find("eventId") != std::string::npos) ++n;
    return n;
  }
  // A member initializer runs before SetUp, so the fake transport is in place before the backend
  // service is created.
  std::shared_ptr<engine::FakeTransport> fake = engine::FakeTransport::Install();
};

TEST_F(Days, ANormalDayWritesItsEntryAppliesItAndClaimsCoinsOnce) {
  GameData::DictNormalEvent.insert_or_assign(
      "n1", ConfigEventEntity{"n1", "You find a purse.", {{RewardType::Gold, 10}, {RewardType::Gold, 5}}});
  StartRun({Day("day-1", EventTypes::Normal, {{RewardType::Gold, 3}})});
  PressNext();
  // This stops between the two payments: the drawn entry has given 10 + 5 = 15 coins, and the
  // day's own 3 are still to come. One more second brings them to 18.
  h.RunFor(2.6);
  EXPECT_TRUE(HasStoryLine("You find a purse."));
  EXPECT_EQ(CollectedResourceManager::GetInstance()->collectedCoin, 15);
  h.RunFor(1.0);
  // Three separate gold rewards were paid, yet just one claim goes out, and it carries the id of
  // the day, not that of the drawn entry.
  EXPECT_EQ(Claims(), 1);
  EXPECT_NE(fake->requests().back().body().find("day-1"), std::string::npos);
  EXPECT_EQ(CollectedResourceManager::GetInstance()->collectedCoin, 18) << "the day's own reward comes at its end";
  EXPECT_TRUE(HasStoryLine("You have received: 3 Gold."));
  EXPECT_EQ(NextLabel(), "Continue");
}

TEST_F(Days, ABadDayClaimsNothingAndEmptyTablesEndQuietly) {
  GameData::DictBadEvent.insert_or_assign("b1", ConfigEventEntity{"b1", "A storm.", {{RewardType::Gold, 4}}});
  // The second day is a normal one whose table was left empty by the fixture, so there is nothing
  // to draw. The day must still be counted and give the Next button back, or the run would stop
  // here.
  StartRun({Day("d1", EventTypes::BadEvents), Day("d2", EventTypes::Normal)});
  PressNext();
  h.RunFor(4.0);
  EXPECT_TRUE(HasStoryLine("A storm."));
  EXPECT_EQ(Claims(), 0);
  const size_t lines = StoryLines().size();
  PressNext();
  h.RunFor(4.0);
  EXPECT_EQ(StoryLines().size(), lines) << "no entry to draw: no line";
  EXPECT_EQ(events()._currentDay, 2);
  EXPECT_EQ(NextLabel(), "Continue");
  EXPECT_TRUE(NextInteractable());
}

TEST_F(Days, AnEmptyDayTypesItsMessageThenEnds) {
  StartRun({Day("d1", EventTypes::EMPTY)});
  PressNext();
  ASSERT_TRUE(h.RunUntil([&] { return static_cast<bool>(events().currentEvent); }, 5));
  auto* empty = dynamic_cast<EmptyEvent*>(events().currentEvent.get());
  ASSERT_NE(empty, nullptr);
  const std::string message = empty->message;
  ASSERT_FALSE(message.empty());
  EXPECT_FALSE(empty->emptyText->activeSelf());
  // Game time at the scene's speed 1.2: 2.5 s + 0.05 s a letter (each wait ends on a frame).
  const double total = (2.5 + 0.05 * static_cast<double>(message.size())) / 1.2;
  const double start = engine::Time::realtimeSinceStartup();
  // One game second takes 1 / 1.2 = 0.83 real seconds at this speed; the extra 0.05 covers the
  // frame on which the text appears.
  h.RunFor(1.0 / 1.2 + 0.05);
  EXPECT_TRUE(empty->emptyText->activeSelf());
  ASSERT_TRUE(h.RunUntil([&] { return NextInteractable(); }, 10));
  EXPECT_EQ(NextLabel(), "Start") << "the running kind is EMPTY";
  const double took = engine::Time::realtimeSinceStartup() - start;
  // A wait cannot end early, so the computed time is a strict lower bound, while ending on frames
  // makes each letter a little late. For 20 letters the total is 3.5 / 1.2 = 2.92 s, and up to
  // 3.79 s is accepted.
  EXPECT_GE(took, total);
  EXPECT_LE(took, total * 1.3);
  EXPECT_EQ(empty->text->text(), message);
  EXPECT_FALSE(empty->emptyText->activeSelf());
}

struct Tower : Days {
  // Two tower days are set up so that a test can go on to a second visit. The pointer is checked
  // with EXPECT because gtest's ASSERT needs a function returning void; callers assert on the
  // result themselves.
  ArcaneTowerPanel* Open() {
    StartRun({Day("t1", EventTypes::ArcaneTower), Day("t2", EventTypes::ArcaneTower)});
    squad->heroes[0]->origin.attack = squad->heroes[0]->game.attack = 100;
    PressNext();
    h.RunFor(3.0);
    auto* panel = HUDSystem::Instance()->GetActivePanel<ArcaneTowerPanel>();
    EXPECT_NE(panel, nullptr);
    return panel;
  }
  // Fires the button's click event directly, with no pointer involved, so a repeated tap reaches
  // the handlers even when the button could no longer be pressed on screen.
  void Click(engine::Ref<engine::Button>& button) { button->onClick().Invoke(); }
};

TEST_F(Tower, ExploringAtOnceRaisesAttackThenEndsTheDay) {
  ArcaneTowerPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(HasStoryLine("You discover arcane tower"));
  EXPECT_TRUE(panel->calloutOrExplore->activeSelf());
  EXPECT_FALSE(panel->leaveOrExplore->activeSelf());
  EXPECT_FALSE(hud().NextBtn->gameObject().activeSelf());
  Click(panel->btnExplore);
  EXPECT_EQ(squad->heroes[0]->game.attack, 115) << "the change comes before its line";
  EXPECT_FALSE(HasStoryLine(panel->textExplore));
  Click(panel->btnExplore);  // a second tap changes nothing
  // The line goes through the story queue, so frames have to pass before it shows, the popup
  // closes and the Next button returns.
  h.RunFrames(3);
  EXPECT_EQ(squad->heroes[0]->game.attack, 115);
  EXPECT_TRUE(HasStoryLine(panel->textExplore));
  EXPECT_EQ(HUDSystem::Instance()->GetActivePanel<ArcaneTowerPanel>(), nullptr);
  EXPECT_TRUE(hud().NextBtn->gameObject().activeSelf());
  EXPECT_EQ(NextLabel(), "Continue");

  // The next tower finds the popup at its first choice again.
  PressNext();
  h.RunFor(3.0);
  // The panel is looked up again, since the earlier lookup returned null once the popup had
  // closed.
  panel = HUDSystem::Instance()->GetActivePanel<ArcaneTowerPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->calloutOrExplore->activeSelf());
  EXPECT_FALSE(hud().NextBtn->gameObject().activeSelf());
}

TEST_F(Tower, CallingOutThenExploringOrLeaving) {
  ArcaneTowerPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  Click(panel->btnCallout);
  EXPECT_TRUE(panel->leaveOrExplore->activeSelf());
  // Exploring after the callout gives the smaller attack gain with health on top: 10 percent each,
  // so 110 and 1100, against 115 attack for exploring at once.
  Click(panel->btnExploreAfterCallout);
  h.RunFrames(4);
  EXPECT_TRUE(HasStoryLine(panel->textCallout));
  EXPECT_TRUE(HasStoryLine(panel->textExploreAfter));
  EXPECT_EQ(squad->heroes[0]->game.attack, 110);
  EXPECT_EQ(squad->heroes[0]->game.maxHp, 1100);

  PressNext();
  h.RunFor(3.0);
  panel = HUDSystem::Instance()->GetActivePanel<ArcaneTowerPanel>();
  ASSERT_NE(panel, nullptr);
  Click(panel->btnCallout);
  Click(panel->btnLeave);
  // Callout and leaving each write a line and the log shows one per frame, so several frames are
  // needed. Attack stays at the 110 of the first tower because leaving changes no stats, but the
  // day still counts.
  h.RunFrames(4);
  EXPECT_TRUE(HasStoryLine(panel->textLeave));
  EXPECT_EQ(squad->heroes[0]->game.attack, 110);
  EXPECT_EQ(events()._currentDay, 2);
  EXPECT_EQ(NextLabel(), "Continue");
}

}  // namespace
