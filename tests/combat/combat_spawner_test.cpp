/*
 * Builds a squad with PlayerControl from saved hero slots and checks who appears, where, in what
 * order and with which statistics. Spawner puts the given player state into the static
 * PlayerData::storageData, fills the control's database and spawn points, and runs two frames so
 * that the squad exists when it returns. Changes to the slots must therefore be made before that
 * call. The tests read the result from characterSlotBehaviors, and the later ones then move, halt,
 * question or destroy the finished squad.
 */
#include "combat/Animation/ActorAnimator.h"
#include "combat/Battle/PlayerControl.h"
#include "engine/animation/Animator.h"
#include "combat_fight_support.h"
#include "combat_fixture.h"
#include "engine/core/Templates.h"
#include "templates/CombatTemplates.h"

namespace combat_test {
namespace {

class CombatSpawner : public ::testing::Test {
 protected:
  void SetUp() override { RegisterCombatTemplates(); }

  // A spawner with `places` spawn points over the given player state.
  PlayerControl* Spawner(std::shared_ptr<PlayerStorageDataEntity> state, int places) {
    PlayerData::storageData = std::move(state);
    // The database and places are filled after AddComponent but before any frame runs, so the
    // control can rely on them only from its first frame on.
    auto* control = engine::GameObject::Create("PlayerControl")->AddComponent<PlayerControl>();
    for (const auto& spec : CombatActorSpecs())
      if (spec.isPlayerActor) control->database.push_back({spec.characterName, std::string(engine::EnumName(spec.characterName))});
    for (int i = 0; i < places; ++i) {
      auto* point = engine::GameObject::Create("Place" + std::to_string(i));
      // Point i stands at x = i, so a hero's position tells which point it was given.
      point->transform().SetPosition({static_cast<float>(i), 0, 0});
      control->placeEnemy.emplace_back(&point->transform());
    }
    harness.RunFrames(2);
    return control;
  }
  std::vector<CharacterName> Names(const PlayerControl& control) {
    std::vector<CharacterName> names;
    // The order of the squad list is kept, so comparing against this vector checks the slot order
    // as well as the members.
    for (const auto& hero : control.characterSlotBehaviors) names.push_back(hero->characterName);
    return names;
  }
  engine::testing::Harness harness;
};

TEST_F(CombatSpawner, AtMostFourInSlotOrderAtTheirPlaces) {
  const std::vector<CharacterName> five = {CharacterName::Rabbit, CharacterName::FennecFox, CharacterName::Hamster,
                                           CharacterName::Penguin, CharacterName::Cheetah};
  // Five places for five heroes: only the limit of four can leave the Cheetah out, not a shortage
  // of points.
  PlayerControl* control = Spawner(SquadState(five), 5);
  EXPECT_EQ(Names(*control), std::vector<CharacterName>(five.begin(), five.begin() + 4));
  ActorController* second = control->characterSlotBehaviors[1].get();
  EXPECT_EQ(second->transform().position(), (engine::Vector3{1, 0, 0}));
  // The hero found its slot through its owned character: the slot's statistics at full health.
  EXPECT_EQ(second->FinalStats().attack, PlayerData::storageData->listPlayerHeroSlots.TryGet(FormationSlots::Slot02)->stats->attack);
  EXPECT_EQ(second->FinalStats().health, second->FinalStats().maxHp);
  EXPECT_FLOAT_EQ(second->OriginStats().returnSlowPercentage, 0.3f);
}

TEST_F(CombatSpawner, PlacesOutsideTheSpawnPointsSpawnNothingAndDoNotCount) {
  auto state = SquadState({CharacterName::Rabbit, CharacterName::FennecFox, CharacterName::Hamster});
  // Places count from zero, so with two points 0 and 1 are valid, and both -1 and 2 fall outside.
  // The hero between the two bad slots must still appear.
  state->listPlayerHeroSlots.TryGet(FormationSlots::Slot01)->placeInMap = -1;
  state->listPlayerHeroSlots.TryGet(FormationSlots::Slot03)->placeInMap = 2;  // only 2 places
  PlayerControl* control = Spawner(state, 2);
  EXPECT_EQ(Names(*control), std::vector<CharacterName>{CharacterName::FennecFox});
}

TEST_F(CombatSpawner, SlotWithoutOwnedHeroOrStatsIsSkippedWithAWarning) {
  auto state = SquadState({CharacterName::Rabbit, CharacterName::FennecFox, CharacterName::Hamster});
  // Each of the first two slots is broken in its own way. The third is intact and there are four
  // places, so a missing hero can only come from the broken data.
  state->listPlayerHeroSlots.TryGet(FormationSlots::Slot01)->userCharacterId = "sold-long-ago";
  state->listPlayerHeroSlots.TryGet(FormationSlots::Slot02)->stats.reset();
  PlayerControl* control = Spawner(state, 4);
  EXPECT_EQ(Names(*control), std::vector<CharacterName>{CharacterName::Hamster});
  EXPECT_TRUE(harness.HasLog(engine::LogLevel::Warning, "hero not owned"));
  EXPECT_TRUE(harness.HasLog(engine::LogLevel::Warning, "no stats"));
}

TEST_F(CombatSpawner, WalkingAndHaltingLeaveTheDeadAlone) {
  PlayerControl* control = Spawner(SquadState({CharacterName::Rabbit, CharacterName::Hamster}), 2);
  harness.RunFor(1.1);
  ActorController* dead = control->characterSlotBehaviors[0].get();
  ActorController* alive = control->characterSlotBehaviors[1].get();
  // Health is written directly instead of through TakeDamage, so no death sequence removes the
  // actor and Move still finds it in the squad with zero health.
  dead->FinalStats().health = 0;
  control->Move(1.5f);
  EXPECT_EQ(alive->Animator->animator()->GetCurrentAnimatorStateInfo().name, GameData::ANIM_RUN);
  EXPECT_NE(dead->Animator->animator()->GetCurrentAnimatorStateInfo().name, GameData::ANIM_RUN);
  control->StopMove();
  EXPECT_EQ(alive->Animator->animator()->GetCurrentAnimatorStateInfo().name, GameData::ANIM_IDLE);
}

TEST_F(CombatSpawner, AnswersTheHubsQuestionForTheSquad) {
  PlayerControl* control = Spawner(SquadState({CharacterName::Rabbit}), 1);
  std::size_t heard = 0;
  BattleHost::onBroadcastPlayerCharactersList() += [&](const std::vector<engine::Ref<ActorController>>& squad) {
    heard = squad.size();
  };
  BattleHost::onQuerryPlayerCharatersList().Invoke();
  EXPECT_EQ(heard, 1u);
  engine::Object::Destroy(&control->gameObject());
  harness.RunFrames(1);
  // Without this reset the 1 from the first answer would remain, and the check would fail even
  // though nobody replied. The frame run before it lets the destruction take effect.
  heard = 0;
  BattleHost::onQuerryPlayerCharatersList().Invoke();
  EXPECT_EQ(heard, 0u) << "unsubscribed with the spawner";
}

}  // namespace
}  // namespace combat_test
