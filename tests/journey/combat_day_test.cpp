// The battle day's event with bare actors: waves in order, each later wave waiting for the squad to be back,
// one day end; the last day's victory without the day's rewards; simultaneous last deaths; minions; waves
// that cannot load; and the encounter draw.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "backend/Records/JourneyRecords.h"
#include "combat/Actor/ActorController.h"
#include "combat/Actor/BattleHost.h"
#include "combat/Actor/Health.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/BattleInfo.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Pool/ObjectPool.h"
#include "foundation/Pool/ObjectPoolExt.h"
#include "journey/Battle/DamageNumberDisplay.h"
#include "journey/Combat/EnemyPlacement.h"
#include "journey/Events/CombatEvent.h"
#include "journey/Events/EventsManager.h"
#include "engine/ui/Text.h"
#include "templates/BattleHudTemplates.h"

using namespace OrvaneTeam;

namespace {

// Counts the ends of the day instead of carrying them out. The base method is not called, so a
// battle that ends leaves the run on the same day and a second end would show up as a count of
// two.
class CountingCombatEvent : public CombatEvent {
 public:
  int dayEnds = 0;
  void EndEventSequence() override { ++dayEnds; }
};

// Writes the final and the running statistics together, so code reading either one sees the same
// health. Writing zero here does not report a death; Kill does that.
void SetHealth(ActorController& actor, int health) {
  actor.FinalStats().health = health;
  actor.GameStats().health = health;
}

// Health drops to zero before the death is reported, because the checks that follow a death look
// at who still has health.
void Kill(ActorController& actor) {
  SetHealth(actor, 0);
  actor.PlayerDead();
}

// A battle day without the battle scene: bare actors for the squad, an event with a few enemy
// slots, and a run that is only as long as its list of days. A test injects a day, waits with
// WaveFighting, kills with KillWave and lets the squad return with HeroesBack. The harness is
// declared first, so it exists before the constructor body creates any engine object.
struct CombatDay {
  engine::testing::Harness h;
  CountingCombatEvent* event = nullptr;
  EventsManager* run = nullptr;
  std::vector<ActorController*> heroes;
  int wavesStarted = 0;
  std::vector<bool> waveResults;

  // A day counts as the last when the number given to Inject equals totalDays: CombatDay(2) with
  // day 2 is the end of the run, CombatDay(3) with day 1 is not.
  explicit CombatDay(int totalDays, int heroCount = 2) {
    ObjectPoolExt::Init(engine::GameObject::Create("Pool")->AddComponent<ObjectPool>());
    engine::Templates::Register("DayMob", [](engine::GameObject& root) { root.AddComponent<ActorController>(); });
    // The table is static and try_emplace keeps an existing entry, so it is emptied first to make
    // these three encounters the ones in force. "ghost" is a known encounter whose monster has no
    // template registered here, which is how a wave with nobody in it is made.
    GameData::DictEncounters.clear();
    GameData::DictEncounters.try_emplace("two", EncounterEntity{"two", {"DayMob", "DayMob"}});
    GameData::DictEncounters.try_emplace("one", EncounterEntity{"one", {"DayMob"}});
    GameData::DictEncounters.try_emplace("ghost", EncounterEntity{"ghost", {"NoSuchMonster"}});

    run = engine::GameObject::Create("EventsManager")->AddComponent<EventsManager>();
    auto journey = std::make_shared<JourneyStartResponse>();
    // Only the number of entries matters to these tests; the days themselves stay at their
    // defaults.
    journey->events.resize(static_cast<std::size_t>(totalDays));
    run->_journeyConfigEntity = journey;

    auto* root = engine::GameObject::Create("Battle");
    event = root->AddComponent<CountingCombatEvent>();
    event->eventTypes = EventTypes::Battle;
    auto* group = engine::GameObject::Create("EnemyPlacement", &root->transform());
    auto* placement = group->AddComponent<EnemyPlacement>();
    for (int i = 0; i < 3; ++i)
      placement->enemySlots.emplace_back(&engine::GameObject::Create("Slot", &group->transform())->transform());
    event->enemyPlacement = placement;
    for (int i = 0; i < heroCount; ++i) {
      auto* hero = engine::GameObject::Create("Hero")->AddComponent<ActorController>();
      hero->isPlayerActor = true;
      heroes.push_back(hero);
      event->playerCharacter.emplace_back(hero);
    }
    // Both hooks are reached through the class, not through this event, and they count what the
    // battle announces rather than what its fields say.
    CombatEvent::onWaveStarted() += [this](const CombatEvent&) { ++wavesStarted; };
    CombatEvent::onWaveEnded() += [this](const CombatEvent&, bool won) { waveResults.push_back(won); };
    h.RunFrames(2);
    // Set after the two frames, so whatever the components write while starting up comes before
    // these values.
    for (ActorController* hero : heroes) SetHealth(*hero, 100);
  }

  // Each encounter id becomes one wave, in the order given: {"two", "one", "one"} is three waves
  // of two, one and one monsters. An empty list makes the event draw from the difficulty table
  // instead.
  void Inject(int number, std::vector<std::string> encounters, std::vector<RewardData> rewards = {}) {
    DayConfigEntity day;
    day.number = number;
    day.type = EventTypes::Battle;
    day.data.possible_encounter = std::move(encounters);
    day.data.reward = std::move(rewards);
    event->InjectData(day);
  }

  // Waits for the wave's monsters to be spawned and started, giving them health.
  bool WaveFighting(int wave, double limit) {
    // The condition does work as well as testing: it runs again and again until it holds or the
    // limit passes. The wave number must match exactly, so a battle that has run ahead to a later
    // wave does not satisfy it.
    return h.RunUntil(
        [&] {
          // Health is given only before the fight begins. Once it is on, a monster at zero has
          // been killed, and topping it up would bring it back.
          if (!event->mobs.empty() && !event->isBattling)
            for (const auto& mob : event->mobs)
              if (mob && mob->CurrentHealth() <= 0 && !mob->IsActorDead()) SetHealth(*mob, 50);
          return wavesStarted == wave && event->isBattling;
        },
        limit);
  }

  void KillWave() {
    // Iterates over a copy, since a death reported by Kill can lead the event to change its own
    // list. Monsters already at zero are skipped so that no death is reported twice.
    auto mobs = event->mobs;
    for (const auto& mob : mobs)
      if (mob && mob->CurrentHealth() > 0) Kill(*mob);
  }

  // Puts the living heroes in the state the next wave waits for; the bare actors do not get there
  // by themselves. The fallen keep their state, as the wait does not concern them.
  void HeroesBack() {
    for (ActorController* hero : heroes)
      if (hero->CurrentHealth() > 0) hero->battleState = BattleState::WaitingNextWave;
  }
};

}  // namespace

TEST(CombatDay, ThreeWavesInOrderEachWaitingForTheSquadThenOneDayEnd) {
  CombatDay day(3);
  day.Inject(1, {"two", "one", "one"});
  EXPECT_EQ(day.event->_totalWave, 3);
  EXPECT_EQ(BattleHost::Current(), static_cast<IBattleHost*>(day.event));

  // Spawn (a frame), 1 s of arrival, then 5.6 s before the first fight.
  day.h.RunFor(6.0);
  // The waits before the first fight add up to a little over 6.6 s, so at 6 s nothing may have
  // started, and the 2 s allowed next reach past that point.
  EXPECT_EQ(day.wavesStarted, 0) << "the first fight waits for its delay";
  ASSERT_TRUE(day.WaveFighting(1, 2.0));
  ASSERT_EQ(day.event->mobs.size(), 2u);

  // Copies the references, not the monsters, so the list outlives the event's own and each entry
  // turns false once its monster is released.
  std::vector<engine::Ref<ActorController>> firstWave = day.event->mobs;
  for (int wave = 2; wave <= 3; ++wave) {
    day.KillWave();
    // The result is there as soon as the last monster dies, with no frame run in between. Killing
    // wave 1 happens in the pass where wave is 2, hence the minus one here and below.
    ASSERT_EQ(day.waveResults.size(), static_cast<std::size_t>(wave - 1));
    EXPECT_EQ(day.event->_waveCount, wave - 1);
    for (ActorController* hero : day.heroes) EXPECT_EQ(hero->battleState, BattleState::EndBattle) << "walking back";
    // A second death report for the cleared wave changes nothing.
    day.event->CheckEnemyDie();
    EXPECT_EQ(day.waveResults.size(), static_cast<std::size_t>(wave - 1));
    // The next wave waits for every living hero to be back at its place.
    day.h.RunFor(8.0);
    EXPECT_EQ(day.wavesStarted, wave - 1) << "wave " << wave << " started while the squad walked back";
    day.HeroesBack();
    ASSERT_TRUE(day.WaveFighting(wave, 2.0)) << wave;
  }
  for (const auto& mob : firstWave) EXPECT_FALSE(mob) << "the fallen of a wave are released when the next loads";
  // By now the event's list holds the third wave, which has been given health but not yet been
  // fought.
  for (const auto& mob : day.event->mobs) EXPECT_TRUE(mob && mob->CurrentHealth() > 0) << "every wave fights alive";
  day.KillWave();
  day.HeroesBack();
  day.h.RunFor(2.0);
  EXPECT_EQ(day.event->dayEnds, 1);
  EXPECT_EQ(day.waveResults, (std::vector<bool>{true, true, true}));
  // A late death report after the battle is over must not start a second ending, even with time
  // for one to play out.
  day.event->CheckEnemyDie();
  day.h.RunFor(2.0);
  EXPECT_EQ(day.event->dayEnds, 1) << "one end per battle";
}

// Day 2 of 2. The battle finishes, yet EndEventSequence is not reached, because that path belongs
// to days which lead on to another.
TEST(CombatDay, TheLastDaysBattleEndsTheRunWithoutTheDaysRewards) {
  CombatDay day(2);
  day.Inject(2, {"one"}, {RewardData{RewardType::Gold, 30}});
  ASSERT_TRUE(day.WaveFighting(1, 10.0));
  day.KillWave();
  day.HeroesBack();
  day.h.RunFor(5.0);
  EXPECT_EQ(day.event->dayEnds, 0) << "the victory popup settles the last day";
  EXPECT_FALSE(day.event->isBattling);
}

TEST(CombatDay, SimultaneousLastDeathsEndTheRunOnce) {
  // Not the last day: the enemy's death is reported first, the squad falls in the same step.
  CombatDay day(3, 1);
  day.Inject(1, {"one"});
  ASSERT_TRUE(day.WaveFighting(1, 10.0));
  day.KillWave();
  // The wave is already cleared at this point but its day end is still to come, so the squad's
  // fall has to stop an ending that is under way.
  Kill(*day.heroes[0]);
  day.h.RunFor(5.0);
  EXPECT_EQ(day.event->dayEnds, 0) << "a fallen squad ends the run, not the day";

  // The squad first: the enemy's death afterwards clears nothing.
  CombatDay other(3, 1);
  other.Inject(1, {"one"});
  ASSERT_TRUE(other.WaveFighting(1, 10.0));
  Kill(*other.heroes[0]);
  other.KillWave();
  other.h.RunFor(5.0);
  // A single false: the enemy's death after the defeat adds no victory to the list.
  EXPECT_EQ(other.waveResults, (std::vector<bool>{false}));
  EXPECT_EQ(other.event->dayEnds, 0);
}

TEST(CombatDay, ASquadFallenBeforeTheFightLosesTheRunWhenTheFightStarts) {
  // A day's health loss can fell the whole squad outside a battle: no death comes later to end this one.
  CombatDay day(3);
  day.Inject(1, {"one"});
  // The squad falls after the day is injected and before the first fight, while the event is still
  // in its opening wait. The defeat can then only be found by looking at the squad when the fight
  // starts.
  for (ActorController* hero : day.heroes) Kill(*hero);
  ASSERT_TRUE(day.h.RunUntil([&] { return !day.waveResults.empty(); }, 10.0)) << "the battle never ended";
  EXPECT_EQ(day.waveResults, (std::vector<bool>{false}));
  EXPECT_FALSE(day.event->isBattling);
  day.h.RunFor(5.0);
  EXPECT_EQ(day.event->dayEnds, 0) << "a fallen squad ends the run, not the day";
}

TEST(CombatDay, AMinionDelaysTheWavesClear) {
  CombatDay day(3);
  day.Inject(1, {"one"});
  ASSERT_TRUE(day.WaveFighting(1, 10.0));
  auto* minion = engine::GameObject::Create("Minion")->AddComponent<ActorController>();
  // Lets the new actor start before its health is written, as the constructor does for the heroes.
  day.h.RunFrames(1);
  SetHealth(*minion, 10);
  // Kept as a copy, because adding the minion below may move the list's storage and leave a
  // reference to its first element invalid.
  const auto summoner = day.event->mobs.front();
  // Joining the list makes the minion count towards the clear; the second call readies it to fight
  // in a wave that has already begun.
  day.event->AddToMobList(*minion);
  day.event->SetupAttackAfterSpawn(*minion);
  Kill(*summoner);
  EXPECT_TRUE(day.waveResults.empty()) << "the minion still stands";
  EXPECT_TRUE(day.event->isBattling);
  Kill(*minion);
  EXPECT_EQ(day.waveResults, (std::vector<bool>{true}));
}

// A wave can fail in two ways: the encounter id is not in the table, or the encounter is known but
// none of its monsters can be created. Either is logged and passed over, and the day still ends
// exactly once.
TEST(CombatDay, WavesThatCannotLoadArePassedOverAndTheDayEnds) {
  struct Case {
    const char* name;
    std::vector<std::string> encounters;
    const char* log;
  };
  const std::vector<Case> cases{
      {"missing encounter", {"nothere"}, "Missing encounter nothere"},
      {"no enemy spawned", {"ghost"}, "Failed to load enemy with ID: NoSuchMonster"},
      {"then a real wave", {"nothere", "one"}, "Missing encounter nothere"},
  };
  for (const Case& c : cases) {
    CombatDay day(3);
    // An empty difficulty table leaves the drawn list empty too: no waves, the day still ends.
    GameData::DictEncountersDifficult.clear();
    day.Inject(1, c.encounters);
    // Only the last case has a wave that can be fought. It is expected as wave 1, since the wave
    // that failed to load was never announced as started.
    if (c.encounters.size() > 1) {
      ASSERT_TRUE(day.WaveFighting(1, 15.0)) << c.name;
      day.KillWave();
      day.HeroesBack();
    }
    day.h.RunFor(12.0);
    EXPECT_TRUE(day.h.HasLog(c.log)) << c.name;
    EXPECT_EQ(day.event->dayEnds, 1) << c.name;
  }
  CombatDay empty(3);
  GameData::DictEncountersDifficult.clear();
  // With no encounters listed and nothing to draw from, the battle has no waves at all, which has
  // its own log line.
  empty.Inject(1, {});
  empty.h.RunFor(5.0);
  EXPECT_TRUE(empty.h.HasLog("Dont have any enemy wave, check file json config journey"));
  EXPECT_EQ(empty.event->dayEnds, 1);
}

// Checks the draw on its own, without a battle. Journey, tutorial and absent battle info share the
// difficulty table, while a dungeon picks from its own list by day.
TEST(CombatDay, EncounterDrawTable) {
  engine::testing::Harness h;
  GameData::DictEncountersDifficult.clear();
  GameData::DictDungeonBattleEncounters.clear();
  GameData::DictEncountersDifficult.try_emplace(BattleDifficult::NormalBattle,
                                                EncounterDifficultData{{"n1", "n2", "n3"}, {}, {"line"}});
  GameData::DictDungeonBattleEncounters.try_emplace(DungeonType::Forge, EncounterDifficultData{{"f1", "f2"}, {}, {}});
  std::mt19937 random(7);
  const BattleInfo journey(BattleMode::Journey, DungeonType::Treasure, 0);
  const BattleInfo tutorial = BattleInfo::CreateTutorialBattle(1);
  // An empty anyOf means the draw must come back empty. The info pointers refer to locals of this
  // test, and null is a valid case.
  struct Case {
    const BattleInfo* info;
    BattleDifficult difficulty;
    std::vector<std::string> anyOf;
  };
  // The dungeon index is the day modulo the list's size: with two encounters, day 4 gives 4 % 2 =
  // 0, "f1", and day 3 gives 1, "f2". Boss is passed although the journey table has no such group,
  // which shows that the difficulty does not decide here.
  const BattleInfo forge4(BattleMode::Dungeon, DungeonType::Forge, 4);
  const BattleInfo forge3(BattleMode::Dungeon, DungeonType::Forge, 3);
  const BattleInfo creepy(BattleMode::Dungeon, DungeonType::Creepy, 0);
  const std::vector<Case> cases{
      {&journey, BattleDifficult::NormalBattle, {"n1", "n2", "n3"}},
      {&tutorial, BattleDifficult::NormalBattle, {"n1", "n2", "n3"}},
      {nullptr, BattleDifficult::NormalBattle, {"n1", "n2", "n3"}},
      {&forge4, BattleDifficult::Boss, {"f1"}},  // dungeon day 4 of two encounters: index 0
      {&forge3, BattleDifficult::Boss, {"f2"}},
      {&journey, BattleDifficult::Boss, {}},     // a group the tables lack
      {&creepy, BattleDifficult::EasyBattle, {}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Repeated because the journey draw is random, and one lucky draw would prove little. For the
    // dungeon days the repeats show that the generator has no influence.
    for (int draw = 0; draw < 20; ++draw) {
      const auto drawn = CombatEvent::DrawEncounter(cases[i].info, cases[i].difficulty, random);
      if (cases[i].anyOf.empty()) {
        EXPECT_TRUE(drawn.empty()) << i;
        continue;
      }
      ASSERT_EQ(drawn.size(), 1u) << i;
      EXPECT_NE(std::find(cases[i].anyOf.begin(), cases[i].anyOf.end(), drawn[0]), cases[i].anyOf.end()) << i;
    }
  }
}

TEST(CombatDay, HitsAndHealsFloatTheirNumbersOnTheDriversDisplayAndReuseThem) {
  CombatDay day(1);
  RegisterBattleHudTemplates();
  auto* display = engine::GameObject::Create("DamageNumbers")->AddComponent<DamageNumberDisplay>();
  // The event has no display of its own; the battle host hands out the one set on the run.
  day.run->ultimateTextDamageManager = display;
  day.Inject(1, {"one"});
  ASSERT_EQ(BattleHost::Current()->DamageNumbers(), static_cast<IDamageNumberDisplay*>(display));
  // A hero with its health component, as the battle's heroes have.
  auto* hero = engine::GameObject::Create("Healed");
  auto* health = hero->AddComponent<Health>();
  auto* actor = hero->AddComponent<ActorController>();
  day.h.RunFrames(1);
  // 50 of 100 leaves room for the full heal of 20, so the number shown is not cut short by the
  // maximum.
  actor->FinalStats().maxHp = 100;
  SetHealth(*actor, 50);
  health->TakeHeal(20, false);
  ASSERT_EQ(display->Numbers().size(), 1u);
  // Keeps the object itself, so the later checks can tell a reused number from a new one that
  // merely shows the same text.
  engine::GameObject* number = display->Numbers()[0].get();
  EXPECT_TRUE(number->activeSelf());
  EXPECT_EQ(number->GetComponentInChildren<engine::Text>()->plainText(), "20");
  display->Show("99", {}, "critical");
  ASSERT_EQ(display->Numbers().size(), 2u) << "a number still floating is not taken for the next";
  EXPECT_EQ(display->Numbers()[1]->GetComponentInChildren<engine::Text>()->fontSize(), DamageNumberDisplay::kCriticalFontSize);
  day.h.RunFor(1.0);
  EXPECT_FALSE(number->activeSelf()) << "faded out and put away";
  // The second number may have faded as well, but the first is the one expected back: the list
  // stays at two and the object kept above is active again.
  display->Show("7", {}, "default");
  EXPECT_EQ(display->Numbers().size(), 2u) << "a resting number is reused";
  EXPECT_TRUE(number->activeSelf());
}

TEST(CombatDay, WithoutADisplayOrItsTemplateNothingFloats) {
  CombatDay day(1);
  day.Inject(1, {"one"});
  EXPECT_EQ(BattleHost::Current()->DamageNumbers(), nullptr);
  auto* display = engine::GameObject::Create("DamageNumbers")->AddComponent<DamageNumberDisplay>();
  display->numberPrefab = "NoSuchNumber";
  display->Show("5", {}, "default");
  // A template that cannot be created leaves no empty entry behind in the list.
  EXPECT_TRUE(display->Numbers().empty());
}
