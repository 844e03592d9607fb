// The choice's view of real battle actors: the squad's CombatRunHero entries answer who the hero is, take a
// card's buff and come back through the campfire's revive.
#include <gtest/gtest.h>

#include <memory>

#include "backend/Records/JourneyRecords.h"
#include "combat/Actor/ActorController.h"
#include "combat/Battle/PlayerControl.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "foundation/Data/BattleInfo.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/SceneManager/SceneNames.h"
#include "journey/Events/RaidManager.h"
#include "journey/SkillChoice/ChoiceHero.h"
#include "journey/SkillChoice/StatBuffCard.h"
#include "journey/Squad/RunSquad.h"
#include "scenes/GameSetup.h"

namespace {

using namespace OrvaneTeam;

TEST(ChoiceActors, TheSquadsActorsAnswerTheChoiceAndComeBackFromTheCampfire) {
  engine::testing::Harness h;
  GameSetup::RegisterAll();
  auto state = std::make_shared<PlayerStorageDataEntity>();
  Stats stats;
  stats.attack = 100;
  stats.defense = 10;
  stats.maxHp = stats.health = 1000;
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
  PlayerData::storageData = state;
  BattleInfo info(BattleMode::Journey, DungeonType::Treasure, 0);
  info.UpdateBattleJourney(std::make_shared<JourneyStartResponse>());
  PlayerData::battleInfo = std::make_shared<BattleInfo>(info);
  engine::SceneManager::LoadScene(::SceneNames::Battle);
  h.RunFor(1.1);

  RunSquad* squad = engine::FindObjectOfType<RunSquad>();
  ASSERT_NE(squad, nullptr);
  ASSERT_EQ(squad->Heroes().size(), 1u);
  IRunHero* hero = squad->Heroes()[0];
  IChoiceHero* who = IChoiceHero::Of(hero);
  ASSERT_NE(who, nullptr);
  ActorController* actor = PlayerControl::GetInstance()->characterSlotBehaviors[0].get();
  EXPECT_EQ(who->characterName(), CharacterName::Rabbit);
  EXPECT_EQ(who->champClass(), actor->champClass);
  EXPECT_TRUE(who->HasAbilityHolder());

  StatBuffCard card;
  card.name = "Sharpen";
  card.percentage = 0.1f;
  card.targetType = SkillCard::Target::AllHeroes;
  const int attack = hero->gameStats().attack;
  card.ApplySkillEffect();
  EXPECT_EQ(hero->gameStats().attack, attack + RaidManager::RoundedShare(hero->originStats().attack, 0.1f));
  EXPECT_GT(hero->gameStats().attack, attack);

  hero->TakeDamageWithoutAttacker(100000);
  h.RunFor(3.0);
  ASSERT_LE(hero->CurrentHealth(), 0);
  who = IChoiceHero::Of(squad->Heroes()[0]);
  who->Revive();
  EXPECT_FLOAT_EQ(hero->CurrentHealth(), hero->MaxHP());
  h.RunFor(10.0);
  EXPECT_EQ(who->battleState(), BattleState::WaitingNextWave) << "back at its place";
}

}  // namespace
