// The run driver on scripted events: the day order, the counter, the injected copy, moves during a move, days
// whose template is missing, the hand-over, and the tables of journey documents and landscapes.
#include "engine/log/Debug.h"
#include "journey/Events/BaseEvent.h"
#include "journey/Rooms/RoomsManager.h"
#include "journey_fixture.h"

using namespace OrvaneTeam;
using namespace journeytest;

namespace {

// A day that records what the driver did to it and ends only when the test says so.
class ScriptedEvent : public BaseEvent {
 public:
  // The list is static, so every ScriptedEvent writes to the same one and a test can read the
  // order of calls across several days. It outlives a single test, which is why Driver::SetUp has
  // to clear it.
  static inline std::vector<std::string> log;
  // The base call has to stay: StartEventSequence reads _dayConfigEntity, which this class does
  // not fill itself. The number logged is the one in the record handed over, so the log shows
  // whether the driver renumbered it.
  void InjectData(DayConfigEntity day) override {
    BaseEvent::InjectData(day);
    log.push_back("inject " + day.id + " #" + std::to_string(day.number));
  }
  // Nothing here finishes the day. It stays current until the test calls EndEventSequence, which
  // leaves room to check the state in between.
  void StartEventSequence() override { log.push_back("start " + _dayConfigEntity.id); }
};

// The builder runs later, when the template is built, so it captures type and stopMove by value.
// The key decides which days get this object, as the driver looks templates up by the name of the
// event kind.
void RegisterScripted(const char* key, EventTypes type, bool stopMove = true) {
  engine::Templates::Register(key, [type, stopMove](engine::GameObject& root) {
    auto* e = root.AddComponent<ScriptedEvent>();
    e->eventTypes = type;
    e->isStopMove = stopMove;
  });
}

struct Driver : JourneyFixture {
  void SetUp() override {
    JourneyFixture::SetUp();
    ScriptedEvent::log.clear();
    RegisterScripted("ScriptedDay", EventTypes::RestEvent);
    RegisterScripted("RestEvent", EventTypes::RestEvent);
    // Battle is the one template registered with stopMove false, which lets the hand-over test see
    // the squad still walking while the event runs.
    RegisterScripted("Battle", EventTypes::Battle, false);
  }
  // Gives null when the current event is not a ScriptedEvent, so call it once a scripted day has
  // arrived.
  ScriptedEvent* Current() { return dynamic_cast<ScriptedEvent*>(events().currentEvent.get()); }
  int wins = 0;
  // Subscribes on the driver of the current run, so it comes after StartRun and before the press
  // that may win.
  void CountWins() { events().OnJourneyWon += [this] { ++wins; }; }
};

TEST_F(Driver, AnEmptyListWinsAtTheFirstPress) {
  StartRun({});
  CountWins();
  EXPECT_EQ(NextLabel(), "Start");
  PressNext();
  EXPECT_FALSE(events().roomManager->isMove);
  for (auto& hero : squad->heroes) EXPECT_EQ(hero->animations, std::vector<std::string>{"celebrate1"});
  // Game time runs at the scene's speed of 1.2.
  h.RunFor(1.6);
  // 1.6 s at speed 1.2 is 1.92 s of game time and 1.7 s is 2.04 s, so these two checks pin the win
  // to the short span between them.
  EXPECT_EQ(wins, 0);
  h.RunFor(0.1);
  EXPECT_EQ(wins, 1);
}

TEST_F(Driver, DaysPlayInOrderOnePressEach) {
  // The 7 is a number set in the list on purpose: the injected copy must show 1 while the list
  // keeps 7.
  StartRun({Day("d1", EventTypes::RestEvent, {}, 7), Day("d2", EventTypes::RestEvent)});
  CountWins();
  EXPECT_EQ(events().GetCurrentEventId(), "");
  PressNext();
  EXPECT_EQ(NextLabel(), "Running");
  EXPECT_FALSE(NextInteractable());
  EXPECT_TRUE(squad->walking);
  h.RunFrames(2);
  EXPECT_TRUE(events().movingEvent);
  EXPECT_TRUE(events().roomManager->isMove);
  // A press while the move is under way changes nothing.
  events().Move();
  h.RunFor(3.1);
  // Had the extra Move() been accepted, there would be further entries here or the counter below
  // would have passed 1.
  EXPECT_EQ(ScriptedEvent::log, (std::vector<std::string>{"inject d1 #1", "start d1"}));
  // The counter moves on when a day is taken, not when it ends: d1 is still running and the
  // counter already stands at the next index.
  EXPECT_EQ(events()._currentDay, 1);
  EXPECT_EQ(events().currentEventType, EventTypes::RestEvent);
  EXPECT_EQ(events().GetCurrentEventId(), "d1");
  EXPECT_EQ(Current()->DayConfig().number, 1) << "the injected copy carries its position + 1";
  EXPECT_EQ(PlayerData::battleInfo->JourneyData()->events[0].number, 7) << "the server's list is untouched";
  EXPECT_FALSE(squad->walking);
  EXPECT_FALSE(events().roomManager->isMove);
  EXPECT_NEAR(Current()->transform().localPosition().x, -1.0f, 1e-3);

  Current()->EndEventSequence();
  EXPECT_EQ(NextLabel(), "Continue");
  EXPECT_TRUE(NextInteractable());
  // Kept so the old day can be inspected after d2 has replaced it. Reading it later relies on the
  // object being pooled and not destroyed.
  BaseEvent* first = Current();
  PressNext();
  h.RunFor(3.1);
  EXPECT_EQ(events()._currentDay, 2);
  EXPECT_EQ(events().GetCurrentEventId(), "d2");
  EXPECT_FALSE(first->gameObject().activeSelf()) << "the previous day went back to its pool";
  Current()->EndEventSequence();
  // The list is used up, so this press wins. 2.1 s at speed 1.2 is 2.52 s of game time, past the
  // delay measured in the empty-list test.
  PressNext();
  h.RunFor(2.1);
  EXPECT_EQ(wins, 1);
}

TEST_F(Driver, ADayWithoutTemplateIsSkippedAndNextReArmed) {
  engine::Templates::Register("NoEventHere", [](engine::GameObject&) {});
  // No builder ever registers this kind, whatever ran before in this process.
  StartRun({Day("d1", EventTypes::ListEvents), Day("d2", EventTypes::RestEvent)});
  PressNext();
  h.RunFor(0.5);
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Missing event with address ListEvents"));
  // A skipped day still uses up its place. Without that step the next press would try d1 again and
  // the run could not go on.
  EXPECT_EQ(events()._currentDay, 1);
  EXPECT_FALSE(events().movingEvent);
  EXPECT_EQ(NextLabel(), "Start") << "no day has run yet";
  EXPECT_TRUE(NextInteractable());
  EXPECT_FALSE(squad->walking);
  PressNext();
  h.RunFor(3.1);
  // d2 carries #2 although it is the first day to run, because the number comes from the position
  // in the list and not from the days played.
  EXPECT_EQ(ScriptedEvent::log, (std::vector<std::string>{"inject d2 #2", "start d2"}));
}

TEST_F(Driver, ATemplateWithoutEventIsSkippedToo) {
  // Here the template exists but builds an object with no event on it, so the load succeeds and
  // the later component check fails, with its own error text.
  engine::Templates::Register("ListEvents", [](engine::GameObject&) {});
  StartRun({Day("d1", EventTypes::ListEvents)});
  PressNext();
  h.RunFor(0.5);
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Missing event Id ListEvents"));
  EXPECT_EQ(events()._currentDay, 1);
  EXPECT_TRUE(NextInteractable());
}

TEST_F(Driver, AHandedOverBattleKeepsTheDayAndRunsAsBattle) {
  StartRun({Day("cave", EventTypes::RestEvent), Day("d2", EventTypes::RestEvent)});
  PressNext();
  h.RunFor(3.1);
  // Called while the cave day is still current and has not ended. The record's kind is
  // WildCaveEvent, yet the object comes from the Battle template and the driver reports Battle.
  events().GetBattleFromOtherEvent(Day("cave", EventTypes::WildCaveEvent, {}, 9));
  h.RunFor(3.1);
  EXPECT_EQ(ScriptedEvent::log.back(), "start cave");
  // Entries 0 and 1 belong to the first cave day, so index 2 is the hand-over. Its 9 survives,
  // whereas a day taken from the list would get its position + 1.
  EXPECT_EQ(ScriptedEvent::log[2], "inject cave #9") << "the caller's record goes in unchanged";
  // The hand-over takes no day from the list, so the next press below still reaches d2.
  EXPECT_EQ(events()._currentDay, 1);
  EXPECT_EQ(events().currentEventType, EventTypes::Battle);
  EXPECT_TRUE(squad->walking) << "a battle that does not stop the squad";
  Current()->EndEventSequence();
  PressNext();
  h.RunFor(3.1);
  EXPECT_EQ(events().GetCurrentEventId(), "d2");
}

TEST_F(Driver, DungeonRunsRewriteTheStrengthRate) {
  StartRun({}, 1, BattleInfo(BattleMode::Dungeon, DungeonType::Creepy, 3));
  EXPECT_FLOAT_EQ(events().MonsterStrengthRate(), 1.3f);
  EXPECT_EQ(events().GetEnvironmentType(), EnvironmentType::Desert);
  // TemplateIndex is static and takes just the number of templates. The rest comes from
  // PlayerData, so the result depends on the run started above.
  EXPECT_EQ(RoomsManager::TemplateIndex(4), 2);
}

TEST(DriverTables, JourneyDocumentsAndLandscapes) {
  engine::testing::Harness h;
  // Six documents repeat in a cycle, ((level - 1) % 6) + 1: level 6 gives 6, level 7 wraps to 1,
  // level 12 gives 6 and level 13 wraps again.
  const std::pair<int, const char*> documents[] = {{1, "journey1"}, {5, "journey5"}, {6, "journey6"},
                                                   {7, "journey1"}, {12, "journey6"}, {13, "journey1"}};
  for (auto [level, key] : documents) EXPECT_EQ(EventsManager::JourneyConfigKey(level), key) << level;

  // No fixture prepares the player here, so both records must be set before TemplateIndex reads
  // them.
  PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
  PlayerData::battleInfo = std::make_shared<BattleInfo>(BattleMode::Journey, DungeonType::Treasure, 0);
  // With four templates the index is (level - 1) % 4: level 4 gives 3, level 5 wraps to 0 and
  // level 6 gives 1.
  const std::pair<int, int> rooms[] = {{1, 0}, {4, 3}, {5, 0}, {6, 1}};
  for (auto [level, index] : rooms) {
    PlayerData::storageData->JourneyLevel = level;
    EXPECT_EQ(RoomsManager::TemplateIndex(4), index) << level;
  }
  PlayerData::battleInfo = std::make_shared<BattleInfo>(BattleInfo::CreateTutorialBattle(1));
  EXPECT_EQ(RoomsManager::TemplateIndex(4), 1);
}

TEST_F(Driver, TheLandscapeOfTheLevelWritesTheWelcomeLine) {
  // Set before StartRun, because the landscape is picked from the level when the run is set up.
  PlayerData::storageData->JourneyLevel = 6;
  StartRun({});
  EXPECT_EQ(events().GetEnvironmentType(), EnvironmentType::Port);
  h.RunFrames(2);
  // Stops the test before the next line would index an empty list.
  ASSERT_FALSE(StoryLines().empty());
  EXPECT_EQ(StoryLines()[0], events().environmentConfig->Find(EnvironmentType::Port)->WellcomeText);
}

}  // namespace
