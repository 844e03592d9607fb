// The battle scene started for a run: the run's stat changes, rewards and party level reach the spawned
// battle actors through the squad seam, and the scene leaves its own wave fight out.
#include <gtest/gtest.h>

#include <memory>

#include "backend/Records/JourneyRecords.h"
#include "combat/Actor/ActorController.h"
#include "combat/Animation/ActorAnimator.h"
#include "combat/Battle/PlayerControl.h"
#include "engine/animation/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Button.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/BattleInfo.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/SceneManager/SceneNames.h"
#include "journey/Events/EventsManager.h"
#include "journey/Events/RaidManager.h"
#include "journey/LevelSystem/LevelManager.h"
#include "journey/RewardSystem/RewardManager.h"
#include "journey/Squad/RunSquad.h"
#include "scenes/GameSetup.h"

namespace {

using namespace OrvaneTeam;

// One hero (attack 25, defence 10, maximum health 1000) in the first slot, at the first hero place.
std::shared_ptr<PlayerStorageDataEntity> OneHeroState() {
  // The id joins the two halves: the slot refers to the owned character through userCharacterId,
  // so both must carry the same value. The statistics are copied into each, which keeps the
  // expected numbers the same whichever one is read.
  auto state = std::make_shared<PlayerStorageDataEntity>();
  Stats stats;
  stats.attack = 25;
  stats.defense = 10;
  stats.maxHp = 1000;
  stats.health = 1000;
  PlayerCharacter owned;
  owned.id = "char-rabbit";
  owned.characterName = CharacterName::Rabbit;
  owned.stats = stats;
  state->ownedCharacters.push_back(owned);
  PlayerHeroSlotData slot;
  slot.userCharacterId = owned.id;
  slot.characterName = CharacterName::Rabbit;
  slot.level = 1;
  slot.placeInMap = 0;
  slot.stats = stats;
  state->listPlayerHeroSlots.insert_or_assign(FormationSlots::Slot01, slot);
  return state;
}

// Loads the real battle scene for a journey and keeps hold of the one spawned hero. The tests
// change things through the run's managers and then read the actor, so a change that stops at the
// run's side is noticed.
class CombatSquadSeam : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSetup::RegisterAll();
    // The player's data and the battle info are in place before the scene loads, because the squad
    // is spawned from them.
    PlayerData::storageData = OneHeroState();
    auto answer = std::make_shared<JourneyStartResponse>();
    answer->journeyId = "j1";
    answer->monsterStrengthRate = 1.0f;
    BattleInfo info(BattleMode::Journey, DungeonType::Treasure, 0);
    info.UpdateBattleJourney(answer);
    PlayerData::battleInfo = std::make_shared<BattleInfo>(info);
    engine::SceneManager::LoadScene(::SceneNames::Battle);
    h.RunFor(1.1);  // past the actors' start delay
    // A failed assertion here ends the set-up, and the test framework then skips the test body, so
    // the tests can use hero and raid without checking them again.
    ASSERT_NE(PlayerControl::GetInstance(), nullptr);
    ASSERT_EQ(PlayerControl::GetInstance()->characterSlotBehaviors.size(), 1u);
    hero = PlayerControl::GetInstance()->characterSlotBehaviors[0].get();
    ASSERT_NE(hero, nullptr);
    // Counts announcements, not changes: the tests expect one for each attack or defence change,
    // however many fields it touches.
    hero->OnAtkDefChange = [this] { ++atkDefEvents; };
    raid = engine::FindObjectOfType<RaidManager>();
    ASSERT_NE(raid, nullptr);
  }

  engine::testing::Harness h;
  ActorController* hero = nullptr;
  RaidManager* raid = nullptr;
  int atkDefEvents = 0;
};

TEST_F(CombatSquadSeam, TheRunsSquadIsTheSpawnedActorsAndTheSceneHasNoWaveFight) {
  EXPECT_EQ(engine::GameObject::Find("WaveFight"), nullptr);
  ASSERT_NE(EventsManager::GetInstance(), nullptr);
  RunSquad* squad = engine::FindObjectOfType<RunSquad>();
  ASSERT_NE(squad, nullptr);
  const auto heroes = squad->Heroes();
  ASSERT_EQ(heroes.size(), 1u);
  ASSERT_NE(heroes[0], nullptr);
  EXPECT_FLOAT_EQ(heroes[0]->CurrentHealth(), 1000.0f);
  // Compares addresses, not values. The squad must expose the actor's own statistics, since a copy
  // would match now and drift apart at the first change.
  EXPECT_EQ(&heroes[0]->gameStats(), &hero->GameStats());
  // A list handed out earlier stays valid after the next one.
  EXPECT_EQ(squad->Heroes()[0], heroes[0]);
}

TEST_F(CombatSquadSeam, StatChangesReachTheActorsStatistics) {
  raid->ApplyAttackChange(0.1f);  // 2.5 rounds to 2
  EXPECT_EQ(hero->GameStats().attack, 27);
  EXPECT_EQ(hero->FinalStats().attack, 27);
  // The original value stays at 25, so the bonus is not folded into the base it was computed from.
  EXPECT_EQ(hero->OriginStats().attack, 25);
  EXPECT_EQ(atkDefEvents, 1);

  // A flat amount rather than a share: 10 + 5 = 15.
  RewardManager::GetInstance()->RewardDef(5, false, "");
  EXPECT_EQ(hero->FinalStats().defense, 15);
  EXPECT_EQ(atkDefEvents, 2);

  // Maximum health through the actor's health component, then a loss through its damage entry: no defence.
  raid->ApplyMaxHpChange(0.1f);
  // 10% of 1000 is added to the maximum, and current health rises by the same 100, so a hero at
  // full health stays full.
  EXPECT_EQ(hero->FinalStats().maxHp, 1100);
  EXPECT_EQ(hero->FinalStats().health, 1100);
  // 20% of 1100 is 220, leaving 880; the hero's defence of 15 takes nothing off the loss.
  raid->ModifyHealthTween(-0.2f);
  EXPECT_EQ(hero->FinalStats().health, 880);
  // The share is of maximum health, not of what is left: 880 + 110 = 990, where 10% of the current
  // 880 would give 968.
  raid->ModifyHealthTween(0.1f);
  EXPECT_EQ(hero->FinalStats().health, 990);
}

TEST_F(CombatSquadSeam, APartyLevelUpPlaysTheActorsLevelUpEffect) {
  // An empty effect is enough, because the test only counts the objects that appear under the
  // hero.
  engine::Templates::Register("SeamLevelUpFx", [](engine::GameObject&) {});
  hero->vfxKakaBoom = "SeamLevelUpFx";
  const auto effects = [this] {
    int n = 0;
    for (engine::Transform* child : hero->transform().children())
      if (child->gameObject().name().find("SeamLevelUpFx") != std::string::npos) ++n;
    return n;
  };
  LevelManager::GetInstance()->levelSystem.AddExperience(250);
  // Counted before any frame runs, so the effects must be created during the AddExperience call
  // itself.
  EXPECT_EQ(effects(), 2);
  // Each level gained opens the skill choice, which holds the game: answer it as a player does.
  for (int i = 0; i < 8; ++i) {
    h.RunFrames(1);
    engine::GameObject* card = engine::GameObject::Find("SkillCard1");
    auto* button = card != nullptr && card->activeInHierarchy() ? card->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr || !button->interactable()) continue;
    engine::testing::Pointer::Click(*card);
  }
  // Runs only after the choices are answered, as the effects cannot finish their time while the
  // game is held.
  h.RunFor(1.1);
  EXPECT_EQ(effects(), 0);
}

TEST_F(CombatSquadSeam, TheSquadWalksAndHaltsTheActors) {
  RunSquad* squad = engine::FindObjectOfType<RunSquad>();
  // No frame is run between the call and the check, so the animator has to be in the new state as
  // soon as Move or StopMove returns.
  squad->Move(1);
  EXPECT_EQ(hero->Animator->animator()->GetCurrentAnimatorStateInfo().name, GameData::ANIM_RUN);
  squad->StopMove();
  EXPECT_EQ(hero->Animator->animator()->GetCurrentAnimatorStateInfo().name, GameData::ANIM_IDLE);
}

}  // namespace
